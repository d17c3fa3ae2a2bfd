// The oscillation model, its start values and the whole fit.

#include "graphs/fit/mrqmodel.h"
#include "graphs/fit/oscillation.h"

#include "support/fitdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Pi = std::numbers::pi;

double Svg(double A, double w, double phi, double B, double x)
{
    return A * std::sin(w * x + phi) + B;
}

TEST(SvgModel, ValueAndDerivatives)
{
    const tDblArr a{2, 1.3, 0.4, -1};
    for (double x : {-2.0, 0.0, 0.7, 5.0}) {
        tDblArr V(5);
        ASSERT_EQ(SvgModel(x, a, V), va_tal);
        EXPECT_DOUBLE_EQ(V[0], Svg(2, 1.3, 0.4, -1, x));
        const double h = 1e-6;
        EXPECT_NEAR(V[1], (Svg(2 + h, 1.3, 0.4, -1, x) - Svg(2 - h, 1.3, 0.4, -1, x)) / (2 * h), 1e-8);
        EXPECT_NEAR(V[2], (Svg(2, 1.3 + h, 0.4, -1, x) - Svg(2, 1.3 - h, 0.4, -1, x)) / (2 * h), 1e-7);
        EXPECT_NEAR(V[3], (Svg(2, 1.3, 0.4 + h, -1, x) - Svg(2, 1.3, 0.4 - h, -1, x)) / (2 * h), 1e-8);
        EXPECT_EQ(V[4], 1);
    }
    tDblArr V(5);
    EXPECT_EQ(SvgModel(1, {1e308, 1, 0, 1e308}, V), va_na);
}

TEST(SvgStartGaet, SeveralPeriodsGiveThePeriodFromTheMeanSpacing)
{
    // Seven periods of 2 sin(3x + 0.5) + 1, twenty points each: seven peaks, more than the five
    // the lists start with.
    tFitData d;
    for (int i = 0; i < 140; ++i) {
        const double x = i * (2 * Pi / 3) / 20;
        d.x.push_back(x);
        d.y.push_back(Svg(2, 3, 0.5, 1, x));
    }
    double A = 0, w = 0, phi = 0, B = 0;
    ASSERT_EQ(SvgStartGaet(d.P(), A, w, phi, B), 0);
    EXPECT_NEAR(A, 2, 0.05);  // the extremes of the samples
    EXPECT_NEAR(B, 1, 0.05);
    EXPECT_NEAR(w, 3, 0.01);
    // The first peak, at 3x + 0.5 = pi/2, sets the phase.
    EXPECT_NEAR(std::remainder(phi - 0.5, 2 * Pi), 0, 0.05);

    tFitRes R;
    Byte start = 99;
    const tMrqResultat r = MrqModelFit(d.P(), dreg_svg, R, start);
    ASSERT_EQ(start, 0);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(R.FTyp, dreg_svg);
    EXPECT_NEAR(R.FVals[0], 2, 1e-10);
    EXPECT_NEAR(R.FVals[1], 3, 1e-10);
    EXPECT_NEAR(std::remainder(R.FVals[2] - 0.5, 2 * Pi), 0, 1e-9);
    EXPECT_NEAR(R.FVals[3], 1, 1e-10);
}

TEST(SvgStartGaet, ARisingSeriesTakesTheSlopeBetweenTheExtremes)
{
    // y = x at x = 0 .. 9: A = B = 4.5, no peak (the run above 8.1 is still open at the end), so
    // w = (9 / 9) / 4.5 and the phase is taken at the point between the extremes, x = 4.
    tFitData d;
    for (int i = 0; i < 10; ++i) {
        d.x.push_back(i);
        d.y.push_back(i);
    }
    double A = 0, w = 0, phi = 0, B = 0;
    ASSERT_EQ(SvgStartGaet(d.P(), A, w, phi, B), 0);
    EXPECT_EQ(A, 4.5);
    EXPECT_EQ(B, 4.5);
    EXPECT_DOUBLE_EQ(w, 1 / 4.5);
    EXPECT_DOUBLE_EQ(phi, Pi / 2 - 4 / 4.5);
}

TEST(SvgStartGaet, AConstantSeriesIsAFlatStartAndAnExactFit)
{
    const tFitData d{{0, 1, 2, 3, 4, 5}, {3, 3, 3, 3, 3, 3}};
    double A = 1, w = 1, phi = 1, B = 0;
    ASSERT_EQ(SvgStartGaet(d.P(), A, w, phi, B), 0);
    EXPECT_EQ(A, 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(phi, 0);
    EXPECT_EQ(B, 3);
    // The flat line fits already; its equations would be singular, but no step is needed.
    tFitRes R;
    Byte start = 99;
    ASSERT_TRUE(MrqModelFit(d.P(), dreg_svg, R, start).Ok());
    EXPECT_EQ(R.FVals, (tDblArr{0, 0, 0, 3}));
}

TEST(SvgStartGaet, Failures)
{
    double A = 0, w = 0, phi = 0, B = 0;
    EXPECT_EQ(SvgStartGaet(ArrayPunkter({0, 1, 2, 3}, {0, 1, 0, 1}), A, w, phi, B), 7);
    EXPECT_EQ(SvgStartGaet(ArrayPunkter({NaN, NaN, NaN, NaN, NaN}, {0, 1, 0, 1, 0}), A, w, phi, B), 7);
    // The lowest and the highest y at the same x.
    EXPECT_EQ(SvgStartGaet(ArrayPunkter({1, 1, 2, 3, 4}, {0, 2, 1, 1, 1}), A, w, phi, B), 7);
    tFitRes R;
    Byte start = 0;
    EXPECT_FALSE(MrqModelFit(ArrayPunkter({0, 1, 2, 3}, {0, 1, 0, 1}), dreg_svg, R, start).Ok());
    EXPECT_EQ(start, 7);
}

} // namespace
