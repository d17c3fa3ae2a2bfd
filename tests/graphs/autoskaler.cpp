// Automatic scaling and the zoom of a range: the nice step of a span, the limit arithmetic with
// its clamping, the zoom intervals, and the graph field's Autoskaler over plotted graphs and loop
// drawings, written into the range formulas.

#include "datamodel/programdrawing.h"
#include "graphs/axes/akseopl.h"
#include "graphs/axes/autoskaler.h"
#include "graphs/geometry/axishelpers.h"
#include "support/graffelt_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

TEST(PaentTrin, StepsByTheLeadingDigitOfTheSpan)
{
    struct Tilfaelde {
        double span, trin;
        Integer e;
    };
    const Tilfaelde tilfaelde[] = {
        {10.3149, 2, 0}, {25, 5, 0}, {3, 1, 0}, {99, 10, 1}, {0.07, 0.01, -2}, {1.96e-5, 5e-6, -6},
        {-4, 1, 0},  // the digit of the magnitude
    };
    for (const Tilfaelde& c : tilfaelde) {
        double trin = 0;
        Integer e = 99;
        EXPECT_TRUE(PaentTrin(trin, e, c.span)) << c.span;
        EXPECT_NEAR(trin, c.trin, c.trin * 1e-12) << c.span;
        EXPECT_EQ(e, c.e) << c.span;
    }
    // No digit to go by: step and exponent stay as the caller set them.
    for (double span : {0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        double trin = 7;
        Integer e = 3;
        EXPECT_FALSE(PaentTrin(trin, e, span)) << span;
        EXPECT_EQ(trin, 7);
        EXPECT_EQ(e, 3);
    }
}

TEST(Autoskalering, LinearRangesGetAMarginAndNiceEnds)
{
    struct Tilfaelde {
        double lo, hi;
        bool med0, blo, bhi;
        double lo2, hi2;
    };
    const Tilfaelde tilfaelde[] = {
        {0, 10, false, false, false, -2, 12},
        {5, 10, true, false, false, 0, 12},     // 0 included
        {-10, -5, true, false, false, -12, 0},  // 0 included from below
        {5, 10, false, false, false, 4, 11},
        {0, 10, false, false, true, -5, 20},    // a whole span of room after a growing end
        {0, 10, false, true, false, -15, 15},   // ... and before one
        {-1e308, 1e308, false, false, false, -1e300, 1e300},  // held inside the range of Double
    };
    for (const Tilfaelde& c : tilfaelde) {
        double lo = c.lo;
        double hi = c.hi;
        AutoskalerInterval(lo, hi, false, c.med0, c.blo, c.bhi);
        EXPECT_NEAR(lo, c.lo2, std::fabs(c.lo2) * 1e-12 + 1e-12) << c.lo << " " << c.hi;
        EXPECT_NEAR(hi, c.hi2, std::fabs(c.hi2) * 1e-12 + 1e-12) << c.lo << " " << c.hi;
    }
    // The pushed ends before rounding: a 64th of the span at the top, then a 64th of the
    // widened span at the bottom.
    double hi = 10;
    AutoskalerKant(hi, false, false, 0);
    EXPECT_EQ(hi, 10.15625);
    double lo = 0;
    AutoskalerKant(lo, false, false, hi);
    EXPECT_DOUBLE_EQ(lo, -10.15625 / 64);
}

TEST(Autoskalering, LogRangesWidenByAnEighthAndAreNotRounded)
{
    double lo = 0.001;
    double hi = 1000;
    AutoskalerInterval(lo, hi, true, false, false, false);
    EXPECT_NEAR(std::log10(hi), 3.75, 1e-12);
    EXPECT_NEAR(std::log10(lo), -3 - 0.125 * 6.75, 1e-12);
    // A lower limit of 0 or less starts two decades below the top; nothing positive: 1 to 100.
    lo = -5;
    hi = 100;
    AutoskalerInterval(lo, hi, true, false, false, false);
    EXPECT_NEAR(std::log10(hi), 2 + 0.125 * 2, 1e-12);
    EXPECT_NEAR(std::log10(lo), -0.125 * 2.25, 1e-12);
    lo = -5;
    hi = 0;
    AutoskalerInterval(lo, hi, true, false, false, false);
    EXPECT_NEAR(std::log10(hi), 2.25, 1e-12);
    // Limits beyond the arithmetic are held at 1e300 and 1e-300.
    lo = 1e-299;
    hi = 1e299;
    AutoskalerInterval(lo, hi, true, false, false, true);
    EXPECT_EQ(hi, 1e300);
    EXPECT_EQ(lo, 1e-300);
}

TEST(Zoomomraade, ScalingAboutTheCentreRoundsLinearEndsOutwards)
{
    struct Tilfaelde {
        double f, lo2, hi2;
    };
    // In by 1.5 and by 2, out by 1.5, from -10..10.
    for (const Tilfaelde& c : {Tilfaelde{1 / 1.5, -8, 8}, Tilfaelde{0.5, -6, 6}, Tilfaelde{1.5, -20, 20}}) {
        double lo = -10;
        double hi = 10;
        EXPECT_TRUE(ZoomSkalerInterval(lo, hi, false, c.f)) << c.f;
        EXPECT_NEAR(lo, c.lo2, 1e-12) << c.f;
        EXPECT_NEAR(hi, c.hi2, 1e-12) << c.f;
    }
    // A log range shrinks in logarithms, unrounded.
    double lo = 1;
    double hi = 100;
    EXPECT_TRUE(ZoomSkalerInterval(lo, hi, true, 0.5));
    EXPECT_NEAR(std::log10(lo), 0.5, 1e-12);
    EXPECT_NEAR(std::log10(hi), 1.5, 1e-12);
    // A span Double cannot hold changes nothing.
    lo = -1e308;
    hi = 1e308;
    EXPECT_FALSE(ZoomSkalerInterval(lo, hi, false, 2));
    EXPECT_EQ(lo, -1e308);
    EXPECT_EQ(hi, 1e308);
}

TEST(Zoomomraade, CentringKeepsTheSpan)
{
    double lo = -10;
    double hi = 10;
    EXPECT_TRUE(ZoomCentrerInterval(lo, hi, false, 3));
    EXPECT_EQ(lo, -7);
    EXPECT_EQ(hi, 13);
    lo = 1;
    hi = 100;
    EXPECT_TRUE(ZoomCentrerInterval(lo, hi, true, 1000));
    EXPECT_NEAR(lo, 100, 1e-9);
    EXPECT_NEAR(hi, 10000, 1e-7);
    // A centre of 0 or below on a log axis is refused and leaves the range.
    for (double c : {0.0, -5.0}) {
        EXPECT_FALSE(ZoomCentrerInterval(lo, hi, true, c));
        EXPECT_NEAR(lo, 100, 1e-9);
    }
}

using Autoskaler = tGrafKurveTest;

TEST_F(Autoskaler, PointsFrom0To10GiveMinus2To12OnBothAxes)
{
    Sjl("x", {"0", "5", "10"});
    Sjl("y", {"0", "5", "10"});
    ASSERT_NE(Kurve("x", "y"), nullptr);
    graf->SetModified(false);
    graf->Autoskaler(true, true);
    for (const tAkseOpl* a : {graf->FAkse1, graf->FAkse2}) {
        EXPECT_EQ(a->FR1, -2);
        EXPECT_EQ(a->FR2, 12);
        EXPECT_EQ(a->FGR1->Udtryk(), QStringLiteral("-2"));
        EXPECT_EQ(a->FGR2->Udtryk(), QStringLiteral("12"));
    }
    EXPECT_TRUE(graf->Modified());
}

TEST_F(Autoskaler, OneAxisAloneAndAnAxisThatIncludesZero)
{
    Sjl("x", {"5", "10"});
    Sjl("y", {"5", "10"});
    ASSERT_NE(Kurve("x", "y"), nullptr);
    graf->FAkse2->FAutoMed0 = true;
    graf->Autoskaler(false, true);
    EXPECT_EQ(graf->FAkse1->FR1, -10);
    EXPECT_EQ(graf->FAkse1->FR2, 10);
    EXPECT_EQ(graf->FAkse2->FR1, 0);
    EXPECT_EQ(graf->FAkse2->FR2, 12);
    graf->Autoskaler(true, false);
    EXPECT_EQ(graf->FAkse1->FR1, 4);
    EXPECT_EQ(graf->FAkse1->FR2, 11);
}

TEST_F(Autoskaler, AnEmptyFieldKeepsItsRangesButIsMarkedModified)
{
    graf->SetModified(false);
    graf->Autoskaler(true, true);
    EXPECT_EQ(graf->FAkse1->FR1, -10);
    EXPECT_EQ(graf->FAkse2->FR2, 10);
    EXPECT_TRUE(graf->Modified());
    // One point has no extent either.
    Sjl("x", {"3"});
    Sjl("y", {"4"});
    ASSERT_NE(Kurve("x", "y"), nullptr);
    graf->Autoskaler(true, true);
    EXPECT_EQ(graf->FAkse1->FR1, -10);
    EXPECT_EQ(graf->FAkse2->FR2, 10);
}

TEST_F(Autoskaler, ASemicircleOfTheLoopGetsItsHeight)
{
    graf->FKLDrawListe.AddOne0(new top_DrawArc(graf.get(), 0, 0, 1, 0, std::numbers::pi, 1, 0xFF000000));
    graf->Autoskaler(true, true);
    EXPECT_NEAR(graf->FAkse1->FR1, -1.5, 1e-12);
    EXPECT_NEAR(graf->FAkse1->FR2, 1.5, 1e-12);
    EXPECT_NEAR(graf->FAkse2->FR1, -0.2, 1e-12);
    EXPECT_NEAR(graf->FAkse2->FR2, 1.2, 1e-12);
}
