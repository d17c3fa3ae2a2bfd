// The axis model with the metrics forced to a digit width of 8 and a line height of 22, so the
// pixel positions are those of a 500 x 340 graph field: subdivision of linear and logarithmic
// axes, the numbers and where they go, the ticks, the layout of the plot area, and the range
// texts.

#include "datamodel/graphobjects.h"
#include "graphs/axes/akseopl.h"
#include "graphs/axes/axisdrawing.h"
#include "graphs/geometry/axishelpers.h"
#include "graphs/axes/plotlayout.h"
#include "support/standin_document.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// The two axes of a 500 x 340 field with title and captions, laid out as the field lays them out.
struct tFelt {
    tAkseOpl vandret{nullptr};
    tAkseOpl lodret{nullptr};
    tPlotLayout g;

    explicit tFelt(Integer W = 500, Integer H = 340)
    {
        vandret.FAkseTekst = QStringLiteral("1. akse");
        lodret.FAkseTekst = QStringLiteral("2. akse");
        lodret.FVandret = false;
        g.ScrWidth = W;
        g.ScrHeight = H;
        g.HarTitel = true;
        g.LH = 22;
        g.CW = 8;
    }
    void Lay() { BeregnPlotOmraade(vandret, lodret, g); }
    tAkseFelt Metrik() const
    {
        tAkseFelt f;
        f.ShortTick = g.ShortTick;
        f.W = g.ScrWidth;
        f.LabelHoejde = g.LabelHoejde;
        f.Cifferbredde = g.Cifferbredde;
        f.LineHeight = g.LH;
        return f;
    }
    tAkseTegning Tegning(bool vandretAkse) const
    {
        tAkseTegning t;
        if (vandretAkse)
            PlanlaegAkse(vandret, lodret, Metrik(), t);
        else
            PlanlaegAkse(lodret, vandret, Metrik(), t);
        return t;
    }
};

QStringList Tekster(const tAkseTegning& t)
{
    QStringList l;
    for (const tAkseTekstBoks& b : t.Tal)
        l << b.Tekst;
    return l;
}

// The centres of the number boxes along the axis.
std::vector<double> Centre(const tAkseTegning& t, bool vandret)
{
    std::vector<double> v;
    for (const tAkseTekstBoks& b : t.Tal)
        v.push_back(vandret ? b.Boks.center().x() : b.Boks.center().y());
    return v;
}

// The ticks along the bottom edge of the plot (horizontal axis): their pixel and length.
std::vector<std::pair<double, double>> BundTicks(const tAkseTegning& t, double bund)
{
    std::vector<std::pair<double, double>> v;
    for (const QLineF& l : t.Ticks)
        if (l.y1() == bund)
            v.emplace_back(l.x1(), l.y1() - l.y2());
    std::sort(v.begin(), v.end());
    return v;
}

// A lone axis of GrWidth pixels, laid out by hand.
tAkseOpl& LodretAkse(tAkseOpl& a, double r1, double r2, Integer bund, Integer top)
{
    a.FVandret = false;
    a.FR1 = r1;
    a.FR2 = r2;
    a.MinPos = bund;
    a.MaxPos = top;
    a.ScrMax = 340;
    a.LabelHoejde = 22;
    a.CifferBredde = 8;
    a.VisFaktiskTal = true;
    a.BeregnInddeling();
    return a;
}

}  // namespace

TEST(AxisModel, TheDefaultFieldIsLaidOutAndSubdividedAsDrawn)
{
    tFelt f;
    f.Lay();
    EXPECT_EQ(f.vandret.MinPos, 40);
    EXPECT_EQ(f.vandret.MaxPos, 470);
    EXPECT_EQ(f.lodret.MinPos, 290);
    EXPECT_EQ(f.lodret.MaxPos, 51);
    EXPECT_EQ(f.g.ShortTick, 5);
    EXPECT_TRUE(f.g.FVisTitel);
    EXPECT_EQ(f.vandret.Labtyp, tLabelType::Tilvaekst);
    EXPECT_DOUBLE_EQ(f.vandret.dLil, 1);
    EXPECT_DOUBLE_EQ(f.vandret.dMel, 5);
    EXPECT_DOUBLE_EQ(f.vandret.dStor, 5);

    const tAkseTegning t = f.Tegning(true);
    EXPECT_EQ(Tekster(t), QStringList({"-10", "-5", "0", "5", "10"}));
    // 362.5 rounds to even.
    EXPECT_EQ(Centre(t, true), (std::vector<double>{40, 148, 255, 362, 470}));
    for (const tAkseTekstBoks& b : t.Tal)
        EXPECT_EQ(b.Boks.top(), 291);

    // A short tick at every integer inside the range and a long one at -5, 0 and 5, inwards from
    // the bottom edge (and the same from the top edge).
    std::vector<std::pair<double, double>> forventet;
    for (int v = -9; v <= 9; ++v) {
        const double p = std::nearbyint(40 + 21.5 * (v + 10));
        forventet.emplace_back(p, 5);
        if (v % 5 == 0)
            forventet.emplace_back(p, 10);
    }
    std::sort(forventet.begin(), forventet.end());
    EXPECT_EQ(BundTicks(t, 290), forventet);
    EXPECT_EQ(t.Ticks.size(), 2 * forventet.size());

    // Grid lines at the small steps, from just below the bottom edge to the top edge.
    ASSERT_EQ(t.Gitter.size(), 19u);
    EXPECT_EQ(t.Gitter.front(), QLineF(61.5, 288, 61.5, 51));

    // The caption centred below the numbers; no power label.
    EXPECT_FALSE(t.HarPotens);
    ASSERT_TRUE(t.HarTekst);
    EXPECT_EQ(t.Tekst.Tekst, QStringLiteral("1. akse"));
    EXPECT_EQ(t.Tekst.Boks, QRectF(QPointF(40, 312), QPointF(470, 334)));

    const tAkseTegning v = f.Tegning(false);
    EXPECT_EQ(Tekster(v), QStringList({"-10", "0", "10"}));
    EXPECT_EQ(v.Tal.front().Boks, QRectF(40 - 4 - 24, 290 - 11, 24, 22));
    EXPECT_EQ(v.Tekst.Boks, QRectF(QPointF(40, 51 - 22 - 1), QPointF(470, 50)));
}

TEST(AxisModel, AtEveryFontSizeTheTextsStandInsideTheField)
{
    // The metrics of the font sizes 14, 18 and 24 (line height, digit width) in a field the size
    // of the default window's graph pane, in a lower and in a taller one; ranges whose numbers
    // have up to five characters, and one with a power label.
    struct Metrik {
        Integer LH, CW;
    };
    const Metrik metrikker[] = {{22, 8}, {25, 10}, {34, 16}};
    const QSize felter[] = {{520, 251}, {520, 200}, {520, 340}, {300, 251}};
    const std::pair<double, double> omraader[] = {{-10, 10}, {0, 5000}, {-0.25, 0.25}, {0, 20000}, {-1000, 1000}};
    for (const Metrik& m : metrikker)
        for (QSize s : felter)
            for (const auto& omraade : omraader) {
                const double r1 = omraade.first, r2 = omraade.second;
                tFelt f(s.width(), s.height());
                f.g.LH = m.LH;
                f.g.CW = m.CW;
                f.vandret.FR1 = f.lodret.FR1 = r1;
                f.vandret.FR2 = f.lodret.FR2 = r2;
                f.Lay();
                const QRectF felt(0, 0, s.width(), s.height());
                const auto hvor = [&] {
                    return testing::Message() << "LH " << m.LH << ", " << s.width() << " x " << s.height() << ", " << r1
                                              << ".." << r2;
                };
                // The low default pane keeps its horizontal numbers and caption at every size
                // (only the title goes), and they stand below the plot.
                if (s.height() >= 251) {
                    EXPECT_TRUE(f.vandret.VisFaktiskTal) << hvor();
                    EXPECT_TRUE(f.vandret.VisAkseTekst) << hvor();
                }
                if (f.g.FVisTitel) {
                    EXPECT_GE(f.lodret.MaxPos - m.LH - 1, m.LH + 4) << hvor() << ": the title above the caption";
                }
                for (bool vandretAkse : {true, false}) {
                    const tAkseTegning t = f.Tegning(vandretAkse);
                    std::vector<tAkseTekstBoks> bokse = t.Tal;
                    if (t.HarPotens)
                        bokse.push_back(t.Potens);
                    if (t.HarTekst)
                        bokse.push_back(t.Tekst);
                    for (const tAkseTekstBoks& b : bokse) {
                        EXPECT_TRUE(felt.contains(b.Boks)) << hvor() << ": " << b.Tekst.toStdString() << " in "
                                                           << b.Boks.left() << "," << b.Boks.top() << " - "
                                                           << b.Boks.right() << "," << b.Boks.bottom();
                        if (vandretAkse) {
                            EXPECT_GT(b.Boks.top(), f.lodret.MinPos) << hvor() << ": " << b.Tekst.toStdString();
                        }
                    }
                }
            }
}

TEST(AxisModel, ALogarithmicAxisListsDecadesAndTheirMinorTicks)
{
    tFelt f;
    f.vandret.FVisLog = true;
    f.vandret.FR1 = 1;
    f.vandret.FR2 = 1e6;
    f.Lay();
    ASSERT_EQ(f.vandret.Labtyp, tLabelType::ArrayLogTen);
    const tAkseTegning t = f.Tegning(true);
    EXPECT_EQ(Tekster(t), QStringList({"1", "10", "100", "10³", "10⁴", "10⁵", "10⁶"}));
    std::vector<double> minors;
    for (int e = 0; e < 6; ++e)
        for (int j : {2, 4, 6, 8})
            minors.push_back(j * std::pow(10.0, e));
    ASSERT_EQ(f.vandret.Minors.size(), minors.size());
    for (size_t i = 0; i < minors.size(); ++i)
        EXPECT_NEAR(f.vandret.Minors[i], minors[i], minors[i] * 1e-12);
    // The decade numbers sit at equal distances.
    const std::vector<double> c = Centre(t, true);
    for (size_t i = 1; i < c.size(); ++i)
        EXPECT_NEAR(c[i] - c[i - 1], 430.0 / 6, 1);
}

TEST(AxisModel, ThousandsAreShownWithASeparatePowerOfTen)
{
    tFelt f;
    f.vandret.FR1 = 0;
    f.vandret.FR2 = 20000;
    f.Lay();
    EXPECT_EQ(f.vandret.Exp3, 3);
    ASSERT_TRUE(f.vandret.Sep10Pot());
    const tAkseTegning t = f.Tegning(true);
    ASSERT_TRUE(t.HarPotens);
    EXPECT_EQ(t.Potens.Tekst, QStringLiteral("10³"));
    EXPECT_TRUE(t.PotensVenstre);
    // At the right end below the plot: three digit widths and 2 pixels from the field's edge.
    EXPECT_EQ(t.Potens.Boks, QRectF(QPointF(500 - 24 - 2, 290), QPointF(500, 311)));
    // The plot's bottom was raised to make room for it.
    EXPECT_EQ(f.lodret.MinPos, 340 - 13 * 22 / 6 - 4);
    // "20" at the right end would reach into the last 8 digit widths, under the power label.
    EXPECT_EQ(Tekster(t), QStringList({"0", "5", "10", "15"}));

    // Below 9999.99 the numbers are shown in full.
    tFelt g;
    g.vandret.FR1 = 0;
    g.vandret.FR2 = 9999;
    g.Lay();
    EXPECT_EQ(g.vandret.Exp3, 0);
    EXPECT_FALSE(g.vandret.Sep10Pot());
}

TEST(AxisModel, NumbersAndTheirDecimals)
{
    struct Tilfaelde {
        double r1, r2;
        Integer bund, top;
        QStringList tal;
    };
    const Tilfaelde tilfaelde[] = {
        // No multiple of the medium step 0.1 in range: the numbers at the outermost small ticks.
        {0.52, 0.58, 100, 40, {"0.52", "0.58"}},
        // 0.1 + 0.1 + 0.1 is above 0.3: the last number stays (the loop runs by index).
        {0, 0.3, 290, 51, {"0.0", "0.1", "0.2", "0.3"}},
        {-0.3, 0.3, 530, 51, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        {-0.3, 0.3, 290, 51, {"-0.2", "0.0", "0.2"}},
        {0, 1, 290, 51, {"0.0", "0.5", "1.0"}},
        {0, 100, 290, 51, {"0", "50", "100"}},
    };
    for (const Tilfaelde& c : tilfaelde) {
        tAkseOpl a{nullptr};
        tAkseOpl anden{nullptr};
        anden.MinPos = 40;
        anden.MaxPos = 470;
        LodretAkse(a, c.r1, c.r2, c.bund, c.top);
        tAkseFelt m;
        m.ShortTick = 5;
        m.W = 500;
        tAkseTegning t;
        PlanlaegAkse(a, anden, m, t);
        EXPECT_EQ(Tekster(t), c.tal) << c.r1 << ".." << c.r2;
    }
}

TEST(AxisModel, RangesThatCannotBeSubdivided)
{
    // A span beyond the range of Double: no subdivision and no numbers, but a mapping.
    tFelt f;
    f.vandret.FR1 = -1e308;
    f.vandret.FR2 = 1e308;
    f.Lay();
    EXPECT_FALSE(f.vandret.FInddelt);
    EXPECT_FALSE(f.vandret.VisFaktiskTal);
    EXPECT_EQ(f.vandret.dLil, 0);
    const tAkseTegning t = f.Tegning(true);
    EXPECT_TRUE(t.Tal.empty());
    EXPECT_TRUE(t.Ticks.empty());
    EXPECT_TRUE(t.Gitter.empty());
    Integer p = 0;
    ASSERT_TRUE(f.vandret.tpOk(0, p));
    EXPECT_EQ(p, 255);
    EXPECT_FALSE(f.vandret.tpOk(1e308, p)) << "1e308 - (-1e308) overflows";
    EXPECT_EQ(p, 1);

    // A logarithmic range end near the largest Double ends its decade walk.
    for (double r1 : {1e300, 1e307, 1.7e308}) {
        tFelt g;
        g.vandret.FVisLog = true;
        g.vandret.FR1 = r1;
        g.vandret.FR2 = DBL_MAX;
        g.Lay();
        for (double v : g.vandret.Majors)
            EXPECT_TRUE(std::isfinite(v));
        g.Tegning(true);
    }

    // An axis shorter than 2 pixels is not subdivided.
    tAkseOpl a{nullptr};
    a.MinPos = a.MaxPos = 10;
    a.BeregnInddeling();
    EXPECT_FALSE(a.FInddelt);
}

TEST(AxisModel, ALogAxisOfManyDecadesOnANarrowMarginListsEveryTick)
{
    // D = 2: numbers at 1, 2 and 5 and six minor ticks in every decade, more than 30 in all.
    tAkseOpl a{nullptr};
    a.FVisLog = true;
    LodretAkse(a, 1, 5e5, 340, 0);
    ASSERT_EQ(a.Labtyp, tLabelType::ArrayLogTen);
    EXPECT_EQ(a.Minors.size(), 5u * 6 + 2);
    EXPECT_EQ(a.Majors.size(), 5u * 3 + 3);
}

TEST(AxisModel, ARangeTooSmallForLogDecadesIsSubdividedLinearly)
{
    tAkseOpl a{nullptr};
    a.FVisLog = true;
    LodretAkse(a, 10, 30, 290, 51);
    EXPECT_EQ(a.Labtyp, tLabelType::Tilvaekst);
    // A log axis with FR1 <= 0 shows FR2/100 to FR2.
    tAkseOpl b{nullptr};
    b.FVisLog = true;
    LodretAkse(b, -5, 50, 290, 51);
    EXPECT_DOUBLE_EQ(b.FR1, 0.5);
    tAkseOpl c{nullptr};
    c.FVisLog = true;
    LodretAkse(c, -5, 1e-300, 290, 51);
    EXPECT_DOUBLE_EQ(c.FR1, 1);
    EXPECT_DOUBLE_EQ(c.FR2, 100);
}

TEST(AxisModel, MappingsReportFailureInsteadOfFaulting)
{
    tAkseOpl a{nullptr};
    LodretAkse(a, -10, 10, 290, 51);
    Integer p = 0;
    float s = 0;
    ASSERT_TRUE(a.tpOk(10, p));
    EXPECT_EQ(p, 51);
    EXPECT_TRUE(a.tpxOk(0, s));
    EXPECT_FLOAT_EQ(s, 170.5f);
    // Pixels beyond 32 bits, infinities and NaN fail with p = 1.
    for (double r : {1e12, -1e12, double(INFINITY), double(NAN)}) {
        p = 7;
        EXPECT_FALSE(a.tpOk(r, p)) << r;
        EXPECT_EQ(p, 1);
        EXPECT_FALSE(a.tpxOk(r, s));
        EXPECT_EQ(s, 1.0f);
    }
    EXPECT_EQ(a.tpMinus(1e12, 0), 1);
    double r = 0;
    ASSERT_TRUE(a.InvTpOk(51, r));
    EXPECT_DOUBLE_EQ(r, 10);
    // Strictly inside the pixel range shrunk by d.
    EXPECT_TRUE(a.tpInOk(0, 3, s));
    EXPECT_FALSE(a.tpInOk(10, 0, s));
    EXPECT_FALSE(a.tpInOk(9.9, 3, s));
}

TEST(AxisModel, Helpers)
{
    EXPECT_EQ(RundSikkert(2.9999999999), 3);
    EXPECT_EQ(RundSikkert(2.99), 2);
    EXPECT_EQ(RundSikkert(-2.5), -3);
    EXPECT_EQ(RundSikkert(3e9), 2147483647);
    EXPECT_EQ(RundSikkert(-3e9), -2147483646);
    EXPECT_EQ(RundSikkert(NAN), -2147483646);
    EXPECT_DOUBLE_EQ(AfrundTilTrin(7, 5), 10);
    EXPECT_DOUBLE_EQ(AfrundTilTrin(5.000001, 5), 5);
    EXPECT_DOUBLE_EQ(-AfrundTilTrin(-7, 5), 5);
    EXPECT_DOUBLE_EQ(AfrundTilTrin(1e300, 1e-300), 1e300);
    EXPECT_DOUBLE_EQ(RelEpsilon(5), 5e-6);
    EXPECT_DOUBLE_EQ(RelEpsilon(1e-299), 1e-303);
    Integer v = 3;
    EXPECT_TRUE(KlemPos(5, v, 0));
    EXPECT_EQ(v, 5);
    v = 30;
    EXPECT_TRUE(KlemPos(5, v, 20));
    EXPECT_EQ(v, 20);
    EXPECT_FALSE(KlemPos(5, v, 0));
    EXPECT_TRUE(MellemTol(12.5f, 0, 10));
    EXPECT_FALSE(MellemTol(13.5f, 0, 10));
    EXPECT_NEAR(Ti2Pot(3), 1000, 1e-9);
    EXPECT_EQ(FastTekst(-1e-17, 2), QStringLiteral("0.00"));
    EXPECT_EQ(FastTekst(-0.25, 1), QStringLiteral("-0.2"));
}

// ---- The range ends as data objects ----

class AxisRanges : public ::testing::Test {
protected:
    tStandInDokument doc;
    top_AkseStyrr* styr = new top_AkseStyrr;
    tAkseOpl* akse = new tAkseOpl(styr);

    ~AxisRanges() override
    {
        delete akse;
        SletDataObjekt(styr);
    }
    void Saet(const char* r1, const char* r2, const char* enhed = "")
    {
        akse->SetMRs(QString::fromUtf8(r1), QString::fromUtf8(r2), QString::fromUtf8(enhed), QString());
    }
};

TEST_F(AxisRanges, EmptyRangesAreWidened)
{
    Saet("0", "0");
    EXPECT_EQ(akse->FR1, 0);
    EXPECT_EQ(akse->FR2, 1e-300);
    Saet("5", "5");
    EXPECT_EQ(akse->FR1, 5);
    EXPECT_DOUBLE_EQ(akse->FR2, 5.000005);
    Saet("8", "2");
    EXPECT_EQ(akse->FR1, 2);
    EXPECT_EQ(akse->FR2, 8);
}

TEST_F(AxisRanges, RangeTextsForTheAxesDialog)
{
    QString m1, m2, enh, ved;
    bool enable = true;
    // Never laid out: the ends in full precision, not a made-up default.
    Saet("0.123456789", "3");
    akse->GetMRs(m1, m2, enh, ved, enable);
    EXPECT_EQ(m1, QStringLiteral("0.123456789"));
    EXPECT_EQ(m2, QStringLiteral("3"));
    EXPECT_FALSE(enable);

    // Laid out: as many digits as a pixel resolves.
    akse->MinPos = 40;
    akse->MaxPos = 470;
    akse->ScrMax = 500;
    akse->BeregnInddeling();
    akse->GetMRs(m1, m2, enh, ved, enable);
    EXPECT_EQ(m1, QStringLiteral("0.123"));

    // A unit: typed numbers are stored in SI and shown in the unit.
    Saet("2", "5", "km");
    EXPECT_EQ(akse->FEnhFaktor, 1000);
    EXPECT_EQ(akse->FR2, 5000);
    EXPECT_EQ(akse->FGR2->FUdtryk, QStringLiteral("5000"));
    akse->BeregnInddeling();
    akse->GetMRs(m1, m2, enh, ved, enable);
    EXPECT_EQ(m2, QStringLiteral("5"));
    EXPECT_EQ(enh, QStringLiteral("km"));
    QString mr;
    ASSERT_TRUE(akse->Pos2MRe(2500, mr));
    EXPECT_EQ(mr, QStringLiteral("2.5 km"));

    // A formula stays as typed.
    doc.NyTal("q", 7);
    Saet("q-1", "q");
    EXPECT_EQ(akse->FR1, 6);
    akse->GetMRs(m1, m2, enh, ved, enable);
    EXPECT_EQ(m2, QStringLiteral("q"));
}
