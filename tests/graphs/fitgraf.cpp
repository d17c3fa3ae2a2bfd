// Fit curves in a graph field: how the model is sampled into the path (one chord per interval
// where it is straight, refined where it bends, ending where the model has no value), the
// orthogonal line across the plot, dashes and arrow types, drawing, the hit test and the list's
// order, the trace, and the limits for autoscale.

#include "support/exprnavne.h"
#include "support/grafrude.h"
#include "support/standin_tables.h"

#include "graphs/axes/akseopl.h"
#include "graphs/field/fitgraf.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"
#include "editing/displaymetrics.h"
#include "editing/rude.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

int Flytninger(const std::vector<tElement>& v)
{
    int n = 0;
    for (const tElement& e : v)
        n += e.flyt ? 1 : 0;
    return n;
}

// Pixel of a value on the default axes (-10 .. 10) of a 500 x 340 field: 21.5 pixels per unit
// horizontally, 11.95 vertically.
constexpr double Ax = 21.5;
double PX(double x)
{
    return 40 + Ax * (x + 10);
}
double PY(double y)
{
    return 290 - 11.95 * (y + 10);
}

tFitRes Post(tDreg t, tDblArr v)
{
    tFitRes R;
    R.FTyp = t;
    R.FVals = std::move(v);
    return R;
}

constexpr TAlphaColor Roed = 0xFFFF0000;
const double Pi = std::numbers::pi;

class FitGraf : public tGrafFeltTest {
protected:

    // A fit curve added to the field, sampled as a paint would.
    top_FitGraf* Kurve(const tFitRes& R, Word lin = tgl_t1, TAlphaColor farve = Roed)
    {
        auto* f = new top_FitGraf(graf.get(), R, lin, farve);
        graf->FFitListe->AddOne(f);
        f->OpstilPath();
        return f;
    }
    // The curve's value at pixel column px, in pixels.
    static double KurvePY(const top_FitGraf& f, double px)
    {
        double y = 0;
        EXPECT_TRUE(f.FvalueOK((px - 40) / Ax - 10, y));
        return PY(y);
    }
};

TEST_F(FitGraf, AStraightModelIsOneChordPerInterval)
{
    // y = 0.5x + 1 runs inside the plot from x = -10 to 10; so does a stored proportionality.
    for (const tFitRes& R : {Post(Dreg_lin, {0.5, 0, 1, 0, 1}), Post(Dreg_lin0, {0.4, 0, 1})}) {
        top_FitGraf* f = Kurve(R);
        ASSERT_TRUE(f->FPathLinOk);
        const std::vector<tElement> e = Elementer(f->FPathLin);
        ASSERT_EQ(e.size(), 34u);
        EXPECT_EQ(Flytninger(e), 1);
        double y = 0;
        ASSERT_TRUE(f->FvalueOK(-10, y));
        EXPECT_NEAR(e.front().x, PX(-10), 1e-3);
        EXPECT_NEAR(e.front().y, PY(y), 1e-3);
        ASSERT_TRUE(f->FvalueOK(10, y));
        EXPECT_NEAR(e.back().x, PX(10), 1e-3);
        EXPECT_NEAR(e.back().y, PY(y), 1e-3);
    }
}

TEST_F(FitGraf, ACurvedModelIsRefinedToATenthOfAPixel)
{
    // A parabola through the plot: more chords than intervals, and every chord's middle lies on
    // the curve within a fraction of a pixel.
    top_FitGraf* f = Kurve(Post(Dreg_pol, {-8, 0, 0.16}));
    const std::vector<tElement> e = Elementer(f->FPathLin);
    EXPECT_GT(e.size(), 34u);
    EXPECT_LE(e.size(), 8449u);
    EXPECT_EQ(Flytninger(e), 1);
    for (size_t i = 1; i < e.size(); ++i) {
        const double mx = (e[i - 1].x + e[i].x) / 2;
        const double my = (e[i - 1].y + e[i].y) / 2;
        ASSERT_NEAR(my, KurvePY(*f, mx), 0.15) << i;
    }
    // The path is kept until a reset; then built at the next paint.
    graf->Nulstilalle();
    EXPECT_FALSE(f->FPathLinOk);
    graf->grab();
    EXPECT_TRUE(f->FPathLinOk);
    EXPECT_EQ(Elementer(f->FPathLin).size(), e.size());
}

TEST_F(FitGraf, PowerAndLogarithmStartAtATenthOfAPixelRightOfZero)
{
    const double tol = 0.1 / Ax;
    for (const tFitRes& R : {Post(Dreg_pot, {0.5, 0, 1, 0}), Post(Dreg_Log, {1, 0, 0, 0})}) {
        top_FitGraf* f = Kurve(R);
        const std::vector<tElement> e = Elementer(f->FPathLin);
        ASSERT_FALSE(e.empty()) << int(R.FTyp);
        double y = 0;
        ASSERT_TRUE(f->FvalueOK(tol, y));
        EXPECT_NEAR(e.front().x, PX(tol), 1e-3) << int(R.FTyp);
        EXPECT_NEAR(e.front().y, PY(y), 1e-3) << int(R.FTyp);
        EXPECT_NEAR(e.back().x, PX(10), 1e-3) << int(R.FTyp);
    }
}

TEST_F(FitGraf, AUserFormulaEndsWhereItHasNoValue)
{
    tTestNavne navne;
    navne.Tal("x", 0);
    navne.Tal("a", 0);
    tFitRes R = Post(dreg_Brg, {2});
    R.FCode = Kompiler(navne, QStringLiteral("a*sqrt(x)"));
    ASSERT_FALSE(R.FCode.IsEmpty());
    R.FxNavn = QStringLiteral("a*sqrt(x)");
    top_FitGraf* f = Kurve(R);
    const std::vector<tElement> e = Elementer(f->FPathLin);
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(Flytninger(e), 1);
    // The boundary x = 0 is found within span/16000 of the range.
    EXPECT_GE(e.front().x, PX(0) - 1e-3);
    EXPECT_LE(e.front().x, PX(20.0 / 16000));
    for (const tElement& p : e)
        ASSERT_GE(p.x, PX(0) - 1e-3);
    EXPECT_NEAR(e.back().x, PX(10), 1e-3);
    EXPECT_NEAR(e.back().y, PY(2 * std::sqrt(10.0)), 1e-3);

    // A record without code draws nothing.
    R.FCode.Clear();
    EXPECT_TRUE(Elementer(Kurve(R)->FPathLin).empty());
}

TEST_F(FitGraf, TheOrthogonalLineIsOneSegmentAcrossThePlot)
{
    // Slope 0.5 through (0, 1): from the left edge to the right edge.
    const double th = std::atan(0.5);
    std::vector<tElement> e = Elementer(Kurve(Post(Dreg_Geo, {th, 0, 0, 0, 1, 0, 1}))->FPathLin);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NEAR(e[0].x, PX(-10), 1e-3);
    EXPECT_NEAR(e[0].y, PY(-4), 1e-3);
    EXPECT_NEAR(e[1].x, PX(10), 1e-3);
    EXPECT_NEAR(e[1].y, PY(6), 1e-3);

    // A vertical line at x = 2: from the bottom to the top of the plot.
    e = Elementer(Kurve(Post(Dreg_Geo, {Pi / 2, 0, 2, 0, 1, 2, 0}))->FPathLin);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NEAR(e[0].x, PX(2), 1e-3);
    EXPECT_NEAR(e[0].y, PY(-10), 1e-3);
    EXPECT_NEAR(e[1].x, PX(2), 1e-3);
    EXPECT_NEAR(e[1].y, PY(10), 1e-3);
}

TEST_F(FitGraf, DashesRunOnAcrossChordsAndArrowTypesDrawNoArrowheads)
{
    // y = 0 dashed 8 of every 14 pixels: the chords are 430/33 pixels long, so the pattern runs
    // across their ends, every dash starting 14 pixels after the one before.
    std::vector<tElement> e = Elementer(Kurve(Post(Dreg_lin, {0, 0, 0, 0, 1}), tgl_t1s814)->FPathLin);
    int streger = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        if (!e[i].flyt)
            continue;
        EXPECT_NEAR(e[i].x, 40 + 14 * streger, 1e-2) << i;
        ++streger;
    }
    EXPECT_EQ(streger, 31);  // 430 / 14

    e = Elementer(Kurve(Post(Dreg_lin, {0, 0, 0, 0, 1}), tgl_t2p)->FPathLin);
    EXPECT_EQ(e.size(), 34u);
    for (const tElement& p : e)
        EXPECT_NEAR(p.y, PY(0), 1e-3);
}

TEST_F(FitGraf, DrawnInItsColourOverThePlotAndNotWithoutALine)
{
    Kurve(Post(Dreg_lin, {0, 0, 2, 0, 1}), tgl_t3);
    QImage b = graf->grab().toImage();
    EXPECT_EQ(QColor(b.pixel(int(PX(3)), int(std::lround(PY(2))))).red(), 255);
    EXPECT_EQ(QColor(b.pixel(int(PX(3)), int(std::lround(PY(2))))).green(), 0);

    graf->FFitListe->RemoveOne(0);
    Kurve(Post(Dreg_lin, {0, 0, 2, 0, 1}), tgl_nul);
    b = graf->grab().toImage();
    EXPECT_NE(QColor(b.pixel(int(PX(3)), int(std::lround(PY(2))))).rgb(), QColor(Roed).rgb());
}

TEST_F(FitGraf, HitWithinThreePixelsAndTheFirstCurveWins)
{
    top_FitGraf* a = Kurve(Post(Dreg_lin, {1, 0, 0, 0, 1}));
    top_FitGraf* b = Kurve(Post(Dreg_lin, {1, 0, 0, 0, 1}), tgl_t2);
    const float px = float(PX(2));
    const float py = float(PY(2));
    EXPECT_TRUE(a->ClickedOk(px, py + 2));
    EXPECT_FALSE(a->ClickedOk(px, py + 4));
    Word nr = 9;
    ASSERT_TRUE(graf->FFitListe->HittestOk(px, py - 2, nr));
    EXPECT_EQ(nr, 0);
    EXPECT_FALSE(graf->FFitListe->HittestOk(px, py + 30, nr));
    EXPECT_EQ(graf->FFitListe->GetFitGraf(1), b);
    EXPECT_EQ(graf->FFitListe->GetFitGraf(2), nullptr);

    // A steep orthogonal line is hit horizontally.
    top_FitGraf* v = Kurve(Post(Dreg_Geo, {Pi / 2 - 0.1, 0, 0, 0, 1, -5, 0}));
    EXPECT_TRUE(v->ClickedOk(float(PX(-5)) + 2, float(PY(0))));
    EXPECT_FALSE(v->ClickedOk(float(PX(-5)) + 4, float(PY(0))));

    // The next selected curve.
    Integer n = -1;
    EXPECT_FALSE(graf->FFitListe->GetNextSelOK(n));
    EXPECT_EQ(n, -1);
    b->FSelected = true;
    v->FSelected = true;
    ASSERT_TRUE(graf->FFitListe->GetNextSelOK(n));
    EXPECT_EQ(n, 1);
    ASSERT_TRUE(graf->FFitListe->GetNextSelOK(n));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(graf->FFitListe->GetNextSelOK(n));
    EXPECT_EQ(n, -1);
}

TEST_F(FitGraf, TheTraceStepsOnePixelAndStopsAtTheEdge)
{
    top_FitGraf* f = Kurve(Post(Dreg_lin, {2, 0.1, -1, 0.1, 1}));
    double t = 0, x = 0, y = 0;
    ASSERT_TRUE(f->SetNextSporPkt(t, x, y, 0));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -1);
    ASSERT_TRUE(f->SetNextSporPkt(t, x, y, 43));
    EXPECT_NEAR(x, 2, 1e-12);
    EXPECT_NEAR(y, 3, 1e-12);
    EXPECT_EQ(t, x);
    x = 10;
    t = 10;
    ASSERT_TRUE(f->SetNextSporPkt(t, x, y, 5));
    EXPECT_EQ(x, 10);
    EXPECT_FALSE(f->Spor2MR(2, 3).isEmpty());
    EXPECT_TRUE(f->Spor2MR(2, 3).startsWith(QStringLiteral("( ")));
    EXPECT_TRUE(f->Spor2MR(2, 3).contains(QStringLiteral(" , ")));
    EXPECT_TRUE(f->Spor2MR(2, 3).endsWith(QStringLiteral(" )")));

    // The point under a click, and for a position in values.
    f->ClosePnt(float(PX(1)), 0, t, x, y);
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);
    ASSERT_TRUE(f->GetClosest(4, 0, t, x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 7);

    // The orthogonal line is traced along its own parameter, from t = xm.
    top_FitGraf* g = Kurve(Post(Dreg_Geo, {0, 0, 0, 0, 1, 3, 2}));
    ASSERT_TRUE(g->SetNextSporPkt(t, x, y, 0));
    EXPECT_EQ(t, 3);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 2);
    ASSERT_TRUE(g->GetClosest(-1, 5, t, x, y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 2);
}

TEST_F(FitGraf, OnlyLogisticAndOscillationFitsLimitTheVerticalAxis)
{
    top_FitGraf* lgs = Kurve(Post(dreg_lgs, {8, 0, 1, 0, 2, 0}));
    top_FitGraf* svg = Kurve(Post(dreg_svg, {2, 1, 0, 3}));
    top_FitGraf* lin = Kurve(Post(Dreg_lin, {1, 0, 0, 0, 1}));
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    ASSERT_TRUE(lgs->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 8);
    ASSERT_TRUE(svg->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(y1, 1);
    EXPECT_EQ(y2, 5);
    x1 = y1 = 4;
    x2 = y2 = 6;
    EXPECT_FALSE(lin->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(y1, 4);

    // The list widens the box by each and never touches x.
    x1 = 2;
    x2 = 3;
    y1 = 4;
    y2 = 6;
    ASSERT_TRUE(graf->FFitListe->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, 2);
    EXPECT_EQ(x2, 3);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 8);
}

TEST_F(FitGraf, OnALogarithmicAxisAnExponentialIsStraight)
{
    tAkseOpl& a = *graf->FAkse2;
    a.FVisLog = true;
    a.FR1 = 0.01;
    a.FR2 = 1000;
    graf->BeregnPlotOmraade();
    graf->Nulstilalle();
    const std::vector<tElement> e = Elementer(Kurve(Post(Dreg_exp, {1.5, 0, 1, 0, 0, 0, 0, 0}))->FPathLin);
    EXPECT_EQ(e.size(), 34u);
    EXPECT_EQ(Flytninger(e), 1);
}

}  // namespace
