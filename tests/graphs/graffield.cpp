// The graph field and its plotted graphs on a stand-in document, headless: creation, the graph
// controller's slots, the cached geometry and the paths it holds (dashes, pen lifts, arrows),
// growing point by point as rows arrive, the cached layer, the trace, and closing a graph that
// holds items bound to quantities.

#include "datamodel/graphobjects.h"
#include "datamodel/recalcstate.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/field/grftext.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"
#include "editing/displaymetrics.h"
#include "support/graffelt_fixture.h"
#include "support/grafrude.h"
#include "support/standin_tables.h"
#include "editing/rude.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using GrafFelt = tGrafKurveTest;

}  // namespace

TEST_F(GrafFelt, ANewFieldIsAnEmptyGraphLaidOut)
{
    EXPECT_EQ(graf->FTitel, QStringLiteral("En Graf"));
    EXPECT_EQ(graf->FAkse1->FAkseTekst, QStringLiteral("1. akse"));
    EXPECT_EQ(graf->FAkse2->FAkseTekst, QStringLiteral("2. akse"));
    EXPECT_TRUE(graf->FAkse1->FVandret);
    EXPECT_FALSE(graf->FAkse2->FVandret);
    for (const tAkseOpl* a : {graf->FAkse1, graf->FAkse2}) {
        EXPECT_EQ(a->FR1, -10);
        EXPECT_EQ(a->FR2, 10);
    }
    EXPECT_EQ(graf->size(), QSize(500, 340));
    EXPECT_EQ(graf->FAkse1->MinPos, 40);
    EXPECT_EQ(graf->FAkse1->MaxPos, 470);
    EXPECT_EQ(graf->FitAntal(), 0);
    EXPECT_EQ(graf->GemtAntal(), 0);
    EXPECT_EQ(tTGraf::GetGrafTekst(1), QStringLiteral("Gemt graf"));
    EXPECT_EQ(tTGraf::GetGrafTekst(3), QStringLiteral(" og "));
    EXPECT_EQ(tTGraf::GetGrafTekst(0), QString());

    // The painted field: white, the frame about the plot area, numbers below it.
    const QImage b = Billede();
    EXPECT_EQ(b.pixel(250, 5), qRgb(255, 255, 255));
    EXPECT_EQ(b.pixel(40, 150), qRgb(0x60, 0x60, 0x60));
    EXPECT_EQ(b.pixel(300, 290), qRgb(0x60, 0x60, 0x60));
}

TEST_F(GrafFelt, AFieldTooSmallPaintsOnlyWhite)
{
    graf->resize(44, 200);
    const QImage b = Billede();
    for (int y = 0; y < b.height(); y += 7)
        for (int x = 0; x < b.width(); ++x)
            ASSERT_EQ(b.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST_F(GrafFelt, TheFirstPaintLaysOutAgainWhenTheMetricsDiffer)
{
    // Laid out with 8-pixel digits; other metrics are found at the paint.
    EXPECT_EQ(graf->FAkse1->MinPos, 8 * 5);
    CharWidth = 11;
    graf->grab();
    EXPECT_EQ(graf->FAkse1->MinPos, 11 * 5);
    MetricsValid = false;
    graf->grab();
    ASSERT_TRUE(MetricsValid);
    EXPECT_EQ(graf->Cifferbredde, CharWidth);
    EXPECT_EQ(graf->FAkse1->MinPos, std::max<Integer>(5 * CharWidth, graf->FAkse2->LabelBredde + 4));
}

TEST_F(GrafFelt, TheGraphControllersSlots)
{
    bool foer = false;
    StopAutoOpdater(foer);
    SetAutoOpdater(foer);
    graf->FGrafStyr->OpretNyGraf(0, QString(), QString(), 0, 0, 0);
    EXPECT_EQ(graf->FGrafStyr->GrafLen(), 0);
    EXPECT_EQ(AutoOpdater, foer);

    Sjl("t", {"1", "2", "3"});
    Sjl("v", {"1", "4", "9"});
    top_grfPlot* g = Kurve("t", "v", tgp_fcircle2, tgl_t1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->FSlags, plott);
    graf->grab();
    ASSERT_TRUE(g->FPathLinOk);
    EXPECT_EQ(g->fNPkt, 2);

    // The same texts: only the style changes; a new colour keeps the path, a new line type
    // drops it.
    graf->FGrafStyr->OpretNyGraf(0, QStringLiteral("t"), QStringLiteral("v"), tgp_fcircle2, tgl_t1, 0xFF00FF00);
    EXPECT_EQ(graf->FGrafStyr->GetGrafAt(0), g);
    EXPECT_TRUE(g->FPathLinOk);
    EXPECT_EQ(g->FClr, 0xFF00FF00);
    graf->FGrafStyr->OpretNyGraf(0, QStringLiteral("t"), QStringLiteral("v"), tgp_fcircle2, tgl_t2, 0xFF00FF00);
    EXPECT_FALSE(g->FPathLinOk);

    // Other texts: a new graph in the slot; all empty: the slot is emptied.
    top_grfPlot* h = Kurve("v", "t");
    EXPECT_NE(h, nullptr);
    graf->FGrafStyr->OpretNyGraf(0, QString(), QString(), 0, 0, 0);
    EXPECT_EQ(graf->FGrafStyr->GetGrafAt(0), nullptr);
}

TEST_F(GrafFelt, DashesRunOnAcrossSegmentsAndRestartAfterABreak)
{
    // Points 3 pixels apart along the horizontal axis.
    const double dx = 3 / 21.5;
    QStringList xs, ys;
    std::vector<QByteArray> xt, yt;
    Top_Soejll* t = Sjl("t", {});
    Top_Soejll* v = Sjl("v", {});
    for (int i = 0; i < 20; ++i) {
        Put(t, Word(i), QByteArray::number(-9 + i * dx, 'g', 17).constData());
        Put(v, Word(i), "0");
    }
    top_grfPlot* g = Kurve("t", "v", 0, tgl_t1s814);
    graf->grab();
    const std::vector<tElement> e = Elementer(g->FPathLin);
    ASSERT_FALSE(e.empty());
    const double x0 = e.front().x;
    EXPECT_NEAR(x0, PX(-9), 1e-3);
    // Every dash starts 14 pixels after the one before and is 8 pixels long.
    int dashes = 0;
    for (size_t i = 0; i + 1 < e.size(); ++i) {
        if (!e[i].flyt)
            continue;
        EXPECT_NEAR(std::fmod(e[i].x - x0 + 0.01, 14.0), 0.01, 0.02) << i;
        double slut = e[i].x;
        size_t j = i + 1;
        while (j < e.size() && !e[j].flyt)
            slut = e[j++].x;
        if (j < e.size()) {
            EXPECT_NEAR(slut - e[i].x, 8, 0.02) << i;
            ++dashes;
        }
    }
    EXPECT_GE(dashes, 3);

    // An invalid point breaks the line; the pattern starts again with a dash after it.
    Put(v, 10, "'tekst");
    graf->grab();
    const std::vector<tElement> f = Elementer(g->FPathLin);
    const double efter = PX(-9 + 11 * dx);
    const auto start = std::find_if(f.begin(), f.end(), [&](const tElement& a) { return a.flyt && a.x > efter - 0.01; });
    ASSERT_NE(start, f.end());
    EXPECT_NEAR(start->x, efter, 1e-3);
    ASSERT_NE(start + 1, f.end());
    EXPECT_NEAR((start + 1)->x, efter + 3, 1e-3) << "a dash continues across the next segment";
}

TEST_F(GrafFelt, ASegmentWhollyOutsideLiftsThePen)
{
    Sjl("t", {"0", "1", "2", "3"});
    Sjl("v", {"0", "50", "60", "0"});
    top_grfPlot* g = Kurve("t", "v");
    graf->grab();
    const std::vector<tElement> e = Elementer(g->FPathLin);
    // 0 -> 1 leaves through the top edge; 1 -> 2 is wholly outside; 2 -> 3 starts anew where
    // it enters.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_TRUE(e[0].flyt);
    EXPECT_FALSE(e[1].flyt);
    EXPECT_NEAR(e[1].y, 51, 1e-3);
    EXPECT_TRUE(e[2].flyt);
    EXPECT_NEAR(e[2].y, 51, 1e-3);
    EXPECT_NEAR(e[3].x, PX(3), 1e-3);
    EXPECT_NEAR(e[3].y, PY(0), 1e-3);
}

TEST_F(GrafFelt, ArrowheadsOnlyOnSegmentsLongerThanSixPixels)
{
    // 5 pixels, then 7 pixels along the horizontal axis.
    Sjl("t", {"0", QByteArray::number(5 / 21.5, 'g', 17).constData(), QByteArray::number(12 / 21.5, 'g', 17).constData()});
    Sjl("v", {"0", "0", "0"});
    top_grfPlot* g = Kurve("t", "v", 0, tgl_t1p);
    graf->grab();
    const std::vector<tElement> e = Elementer(g->FPathLin);
    // move, line (no head), line, head stroke, move, head stroke
    ASSERT_EQ(e.size(), 6u);
    EXPECT_NEAR(e[1].x, PX(0) + 5, 1e-3);
    EXPECT_NEAR(e[3].x, PX(0) + 12 - 6, 1e-3);
    EXPECT_NEAR(e[3].y, PY(0) + 4, 1e-3);
    EXPECT_TRUE(e[4].flyt);
    EXPECT_NEAR(e[5].x, PX(0) + 12, 1e-3);

    // Dashed lines get none.
    top_grfPlot* h = Kurve("t", "v", 0, tgl_t1s24, 1);
    graf->grab();
    for (const tElement& a : Elementer(h->FPathLin))
        EXPECT_NEAR(a.y, PY(0), 1e-3);
}

TEST_F(GrafFelt, AGraphGrowsPointByPointIntoTheCachedLayer)
{
    Top_Soejll* t = Sjl("t", {"-5", "0"});
    Top_Soejll* v = Sjl("v", {"0", "0"});
    top_grfPlot* g = Kurve("t", "v", tgp_frect2, tgl_t1);
    graf->grab();
    const Int64 lag = graf->LagTegninger();
    ASSERT_TRUE(graf->LagGyldigt());
    EXPECT_EQ(g->FSidstePunkt, 1);
    const int elementer = g->FPathLin.elementCount();

    Put(t, 2, "5");
    Put(v, 2, "5");
    EXPECT_EQ(g->FSidstePunkt, 2);
    EXPECT_EQ(g->FPathLin.elementCount(), elementer + 1);
    EXPECT_EQ(g->fNPkt, 2);
    const QImage b = Billede();
    EXPECT_EQ(graf->LagTegninger(), lag) << "no new layer for a new point";
    // The new marker and a point on the new segment are in the picture.
    EXPECT_EQ(b.pixel(int(PX(5)), int(PY(5))), qRgb(0, 0, 255));
    EXPECT_EQ(QColor(b.pixel(int(PX(2.5)), int(std::nearbyint(PY(2.5))))).blue(), 255);

    // A skipped row: its marker, but no line to it; the next point draws from it.
    Put(t, 4, "7");
    Put(v, 4, "-5");
    EXPECT_EQ(g->FSidstePunkt, 4);
    EXPECT_EQ(g->FPathLin.elementCount(), elementer + 1);
    EXPECT_EQ(g->fNPkt, 3);
    Put(t, 5, "8");
    Put(v, 5, "-6");
    const std::vector<tElement> e = Elementer(g->FPathLin);
    ASSERT_EQ(e.size(), size_t(elementer) + 3);
    EXPECT_TRUE(e[e.size() - 2].flyt);
    EXPECT_NEAR(e[e.size() - 2].x, PX(7), 1e-3);
}

TEST_F(GrafFelt, ANewRowExtendsTheCurveAndADrawnRowThatChangesResetsIt)
{
    Top_Soejll* t = Sjl("t", {"1", "2", "3"});
    Top_Soejll* v = Sjl("v", {"1", "4", "9"});
    top_grfPlot* g = Kurve("t", "v", tgp_frect2, tgl_t1);
    graf->grab();
    ASSERT_TRUE(g->FPathLinOk);
    EXPECT_EQ(g->FSidstePunkt, 2);
    EXPECT_EQ(g->fNPkt, 2);
    const int elementer = g->FPathLin.elementCount();
    const Int64 lag = graf->LagTegninger();

    // A row on one side only is no point yet.
    Put(t, 3, "4");
    EXPECT_EQ(g->FSidstePunkt, 2);
    EXPECT_EQ(g->FPathLin.elementCount(), elementer);
    // Two whole rows: two points and two segments more, the geometry and the layer kept.
    // (Every point lies inside the default axes, so no segment is cut.)
    Put(v, 3, "2");
    Put(t, 4, "5");
    Put(v, 4, "3");
    EXPECT_EQ(g->FSidstePunkt, 4);
    EXPECT_EQ(g->FPathLin.elementCount(), elementer + 2);
    EXPECT_EQ(g->fNPkt, 4);
    EXPECT_TRUE(graf->LagGyldigt());
    graf->grab();
    EXPECT_EQ(graf->LagTegninger(), lag) << "growing draws no new layer";

    // A row already drawn changes: the geometry and the layer go, and the next paint builds
    // them from every point.
    Put(t, 1, "2.5");
    EXPECT_FALSE(g->FPathLinOk);
    EXPECT_LT(g->fNPkt, 0);
    EXPECT_FALSE(graf->LagGyldigt());
    // Until that paint a new row does not extend a geometry that is not there.
    Put(t, 5, "6");
    Put(v, 5, "-1");
    EXPECT_FALSE(g->FPathLinOk);
    EXPECT_LT(g->fNPkt, 0);
    graf->grab();
    ASSERT_TRUE(g->FPathLinOk);
    EXPECT_EQ(g->FSidstePunkt, 5);
    EXPECT_EQ(g->fNPkt, 5);
    const std::vector<tElement> e = Elementer(g->FPathLin);
    ASSERT_EQ(e.size(), 6u);
    EXPECT_NEAR(e[1].x, PX(2.5), 1e-3) << "the changed row";
    EXPECT_NEAR(e[5].y, PY(-1), 1e-3) << "the row that came before the paint";
    EXPECT_GT(graf->LagTegninger(), lag);

    // After it the curve grows again.
    Put(t, 6, "7");
    Put(v, 6, "-2");
    EXPECT_EQ(g->FPathLin.elementCount(), 7);
    EXPECT_EQ(g->fNPkt, 6);
}

TEST_F(GrafFelt, ARowThatIsNoNumberAddsNoPoint)
{
    Top_Soejll* t = Sjl("t", {"1", "2"});
    Top_Soejll* v = Sjl("v", {"1", "4"});
    top_grfPlot* g = Kurve("t", "v", tgp_frect2, tgl_t1);
    graf->grab();
    ASSERT_TRUE(g->FPathLinOk);
    const int elementer = g->FPathLin.elementCount();
    Put(t, 2, "3");
    Put(v, 2, "'tekst");
    double x, y;
    EXPECT_FALSE(g->PunktOk(2, x, y));
    EXPECT_EQ(g->FSidstePunkt, 1);
    EXPECT_EQ(g->FPathLin.elementCount(), elementer) << "nothing to draw, nothing extended";
    EXPECT_TRUE(g->FPathLinOk) << "and nothing reset";
    EXPECT_EQ(g->fNPkt, 1);
}

TEST_F(GrafFelt, APaintBeforeTheLastRowIsANumberLeavesThePenDownForIt)
{
    // The last row has both cells but is no point yet when the paths are built (a loop has
    // written it, its value is still to come); when it becomes one, each line goes on from the
    // point before it as a full build through every point does: a solid line in one subpath,
    // a dashed one with its dashes unbroken.
    Sjl("t", {"-8", "-5", "-2", "1"});
    Top_Soejll* v = Sjl("v", {"0", "1", "0", "'tekst"});
    top_grfPlot* hel = Kurve("t", "v", 0, tgl_t1, 0);
    top_grfPlot* stiplet = Kurve("t", "v", 0, tgl_t1s814, 1);
    graf->grab();
    for (top_grfPlot* g : {hel, stiplet}) {
        ASSERT_TRUE(g->FPathLinOk);
        EXPECT_EQ(g->FSidstePunkt, 2);
    }
    Put(v, 3, "1");
    std::vector<std::vector<tElement>> groet;
    for (top_grfPlot* g : {hel, stiplet}) {
        ASSERT_TRUE(g->FPathLinOk) << "extended, not rebuilt";
        EXPECT_EQ(g->FSidstePunkt, 3);
        groet.push_back(Elementer(g->FPathLin));
    }
    EXPECT_EQ(std::count_if(groet[0].begin(), groet[0].end(), [](const tElement& a) { return a.flyt; }), 1);
    EXPECT_EQ(groet[0].size(), 4u);

    graf->Nulstilalle();
    graf->grab();
    for (size_t k = 0; k < 2; ++k) {
        const top_grfPlot* g = k == 0 ? hel : stiplet;
        ASSERT_TRUE(g->FPathLinOk);
        const std::vector<tElement> fuld = Elementer(g->FPathLin);
        const std::vector<tElement>& e = groet[k];
        ASSERT_EQ(e.size(), fuld.size()) << "curve " << k;
        for (size_t i = 0; i < e.size(); ++i) {
            EXPECT_EQ(e[i].flyt, fuld[i].flyt) << "curve " << k << ", element " << i;
            EXPECT_NEAR(e[i].x, fuld[i].x, 1e-3) << "curve " << k << ", element " << i;
            EXPECT_NEAR(e[i].y, fuld[i].y, 1e-3) << "curve " << k << ", element " << i;
        }
    }
}

TEST_F(GrafFelt, EveryPointStaysWhenTheFieldIsResizedWhileItGrows)
{
    Top_Soejll* t = Sjl("t", {"-8", "-6"});
    Top_Soejll* v = Sjl("v", {"0", "1"});
    top_grfPlot* g = Kurve("t", "v", tgp_fcircle2, tgl_t1);
    graf->grab();
    // The size changes: the geometry goes, then a row arrives before the next paint.
    graf->resize(400, 300);
    EXPECT_FALSE(g->FPathLinOk);
    Put(t, 2, "-4");
    Put(v, 2, "2");
    EXPECT_FALSE(g->FPathLinOk) << "not a path of the new segment alone";
    EXPECT_LT(g->fNPkt, 0);
    graf->grab();
    ASSERT_TRUE(g->FPathLinOk);
    const std::vector<tElement> e = Elementer(g->FPathLin);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(g->fNPkt, 2);
    // And it grows again after that paint.
    Put(t, 3, "-2");
    Put(v, 3, "3");
    EXPECT_EQ(g->FPathLin.elementCount(), 4);
    EXPECT_EQ(g->fNPkt, 3);
}

TEST_F(GrafFelt, InvalidationKeepsThePathOnlyForNewRowsOfASeries)
{
    Sjl("t", {"1", "2"});
    Top_Soejll* v = Sjl("v", {"1", "4"});
    top_grfPlot* g = Kurve("t", "v");
    graf->grab();
    g->Ugyldiggoer(5);
    EXPECT_TRUE(g->FPathLinOk);
    Put(v, 0, "2");
    EXPECT_FALSE(g->FPathLinOk);

    doc.NyTal("a", 1);
    doc.NyTal("b", 2);
    top_grfPlot* h = Kurve("a", "b", 0, tgl_t1, 1);
    graf->grab();
    ASSERT_TRUE(h->FPathLinOk);
    h->Ugyldiggoer(5);
    EXPECT_FALSE(h->FPathLinOk) << "single values: every change resets";
}

TEST_F(GrafFelt, TraceAndClosestPoint)
{
    Sjl("t", {"1", "3", "5", "7"});
    Sjl("v", {"1", "9", "25", "49"});
    top_grfPlot* g = Kurve("t", "v");
    graf->grab();
    double t = 0, x = 0, y = 0;
    Word nr = 0;
    ASSERT_TRUE(g->SetNextSporPkt(t, x, y, nr, 0));
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(x, 3);
    ASSERT_TRUE(g->SetNextSporPkt(t, x, y, nr, 5));
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(g->Spor2MR(nr, t, x, y), QStringLiteral("(  3: 7, 49)"));

    Word n = 9;
    double tt = 0, xx = 0, yy = 0;
    ASSERT_TRUE(g->GetClosest(20, 60, n, tt, xx, yy));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(xx, 7) << "beyond the last sample: the sample itself";

    // No valid point: no trace position.
    Sjl("p", {"'a", "'b"});
    Sjl("q", {"1", "2"});
    top_grfPlot* h = Kurve("p", "q", 0, tgl_t1, 1);
    EXPECT_FALSE(h->SetNextSporPkt(t, x, y, nr, 0));
}

TEST_F(GrafFelt, ARepaintRequestDuringAnUpdateOfAHiddenFieldDoesNothing)
{
    graf->grab();
    rude.Synlig = false;
    IOpdatering = true;
    graf->Gentegn();
    IOpdatering = false;
    EXPECT_FALSE(graf->LagGyldigt()) << "the layer goes with the request";
    // Being set up: no repaint at all.
    graf->grab();
    graf->FGrafStyr->FOpstiller = true;
    graf->Gentegn();
    EXPECT_TRUE(graf->LagGyldigt());
    graf->FGrafStyr->FOpstiller = false;
}

TEST_F(GrafFelt, ClosingAGraphFreesItsItemsBeforeTheControllers)
{
    // Items bound to quantities: a text with formula coordinates, a parametric curve bound to
    // the axis controller and a curve of columns. The sanitizers see every access.
    doc.NyTal("a", 2);
    Sjl("t", {"1", "2"});
    Sjl("v", {"1", "4"});
    graf->FgrfTxtListe->AddOne(new top_GrfText(graf.get(), QStringLiteral("a"), QStringLiteral("2*a"),
                                               QStringLiteral("mærke"), 14, 0xFF000000));
    Kurve("t", "v");
    Kurve("s | s = 0..a", "s*s", 0, tgl_t1, 1);
    graf->grab();
    top_GrfText* tekst = graf->FgrfTxtListe->GetGrfText(0);
    ASSERT_NE(tekst, nullptr);
    EXPECT_TRUE(tekst->Fok);
    EXPECT_EQ(tekst->Fx, 2);
    EXPECT_EQ(tekst->Fy, 4);
    graf.reset();
    // The quantities live on and recalculate without the graph.
    tStandInRaekke* a = doc.NyTal("a2", 1);
    a->PutTal(3);
    SUCCEED();
}
