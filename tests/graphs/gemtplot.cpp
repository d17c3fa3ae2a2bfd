// Saved graphs: keeping the selected plotted graph as a frozen copy that is drawn, broken at its
// invalid points, hit by its marker box, traced by point numbers, and asked for its closest
// point and limits; a copy of a slot without a graph is empty.

#include "support/graffelt_fixture.h"

#include "graphs/field/gemtplot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GemtGraf = tGrafKurveTest;

TEST_F(GemtGraf, KeepingTheSelectedGraphFreezesItsPoints)
{
    EXPECT_EQ(graf->BevarValgteGraf(), nullptr) << "nothing selected";
    Top_Soejll* t = Sjl("t", {"-5", "0", "5"});
    Top_Soejll* v = Sjl("v", {"0", "4", "0"});
    Sjl("w", {"1", "1", "1"});
    Kurve("t", "w", 0, tgl_t1, 0);
    top_grfPlot* g = Kurve("t", "v", tgp_frect2, tgl_t2, 1);
    g->FSelected = true;
    graf->SetModified(false);

    top_GemtPlot* s = graf->BevarValgteGraf();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(graf->GemtAntal(), 1);
    EXPECT_EQ(graf->FGemtListe->GetGemtPlot(0), s);
    EXPECT_TRUE(graf->Modified());
    EXPECT_EQ(s->Fx, (std::vector<double>{-5, 0, 5}));
    EXPECT_EQ(s->Fy, (std::vector<double>{0, 4, 0}));
    EXPECT_TRUE(s->Ft.empty());
    EXPECT_EQ(s->Flin, tgl_t2);
    EXPECT_EQ(s->FPkt, tgp_frect2);
    EXPECT_EQ(s->FColor, 0xFF0000FFu);
    EXPECT_FALSE(s->FSelected);

    // The source goes on (a loop adds a point, a value changes) and is then removed: the copy
    // keeps what it had and is still drawn.
    Put(t, 3, "8");
    Put(v, 3, "8");
    Put(v, 1, "-4");
    EXPECT_EQ(s->Antal(), 3);
    EXPECT_EQ(s->Fy[1], 4);
    graf->FGrafStyr->OpretNyGraf(1, QString(), QString(), 0, 0, 0);
    const QImage b = Billede();
    EXPECT_EQ(b.pixel(int(PX(0)), int(PY(4))), qRgb(0, 0, 255)) << "the kept marker";
    EXPECT_EQ(QColor(b.pixel(int(PX(2.5)), int(std::nearbyint(PY(2))))).blue(), 255) << "the kept line";
    EXPECT_NE(b.pixel(int(PX(0)), int(PY(-4))), qRgb(0, 0, 255)) << "the later value is not in it";
    EXPECT_EQ(s->fNPkt, 2);
    ASSERT_TRUE(s->FPathLinOk);

    // A reset of the field drops the geometry; the next paint builds it again.
    graf->Nulstilalle();
    EXPECT_FALSE(s->FPathLinOk);
    EXPECT_EQ(s->fNPkt, -1);
    graf->grab();
    EXPECT_TRUE(s->FPathLinOk);
    EXPECT_EQ(s->fNPkt, 2);
}

TEST_F(GemtGraf, InvalidPointsBreakTheLineAndGiveNoTracePosition)
{
    Sjl("t", {"-6", "-3", "0", "3", "6"});
    Sjl("v", {"0", "1", "'tekst", "1", "0"});
    top_grfPlot* g = Kurve("t", "v", 0, tgl_t1);
    g->FSelected = true;
    top_GemtPlot* s = graf->BevarValgteGraf();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->Antal(), 5);
    EXPECT_FALSE(s->Fok[2]);
    s->OpstilPlot();
    EXPECT_EQ(s->fNPkt, -1) << "no marker, no positions";
    const std::vector<tElement> e = Elementer(s->FPathLin);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_TRUE(e[0].flyt);
    EXPECT_FALSE(e[1].flyt);
    EXPECT_TRUE(e[2].flyt);
    EXPECT_NEAR(e[2].x, PX(3), 1e-3);
    EXPECT_FALSE(e[3].flyt);

    // Tracing by point numbers: the middle point is the invalid one.
    Word nr = 0;
    double t = -1, x = 0, y = 0;
    EXPECT_FALSE(s->SetNextSporPkt(nr, t, x, y, 0));
    EXPECT_EQ(nr, 2);
    EXPECT_TRUE(s->SetNextSporPkt(nr, t, x, y, 1));
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(t, -1) << "no parameter values";
    EXPECT_EQ(s->Spor2MR(nr, t, x, y), QStringLiteral("(  3: 3, 1)"));
    // Below 1 is point 0, at or past the end the last point.
    EXPECT_TRUE(s->SetNextSporPkt(nr, t, x, y, -3));
    EXPECT_EQ(nr, 0);
    EXPECT_TRUE(s->SetNextSporPkt(nr, t, x, y, 9));
    EXPECT_EQ(nr, 4);

    double x1 = 100, y1 = 100, x2 = -100, y2 = -100;
    EXPECT_TRUE(s->GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, -6);
    EXPECT_EQ(x2, 6);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 1);
}

TEST_F(GemtGraf, TheMarkerBoxHasNoMargin)
{
    Sjl("t", {"0"});
    Sjl("v", {"0"});
    top_grfPlot* g = Kurve("t", "v", tgp_frect3, tgl_nul);
    g->FSelected = true;
    ASSERT_NE(graf->BevarValgteGraf(), nullptr);
    graf->grab();
    const top_GemtPlot* s = graf->FGemtListe->GetGemtPlot(0);
    const float h = float(PktStoerrelse(tgp_frect3));
    const float px = float(PX(0)), py = float(PY(0));
    Word nr = 9;
    EXPECT_TRUE(graf->FGemtListe->HittestOk(px + h, py - h, nr));
    EXPECT_EQ(nr, 0);
    EXPECT_TRUE(s->ClickedOk(px - h, py));
    EXPECT_FALSE(s->ClickedOk(px + h + 2, py));
    EXPECT_FALSE(graf->FGemtListe->HittestOk(px, py + h + 2, nr));
    EXPECT_TRUE(g->HitTestOk(px + h + 2, py)) << "the plotted graph is still hit there";

    // Selection runs through the list as through the fit list.
    Integer sel = -1;
    EXPECT_FALSE(graf->FGemtListe->GetNextSelOK(sel));
    EXPECT_EQ(sel, -1);
    graf->FGemtListe->GetGemtPlot(0)->FSelected = true;
    EXPECT_TRUE(graf->FGemtListe->GetNextSelOK(sel));
    EXPECT_EQ(sel, 0);
    EXPECT_FALSE(graf->FGemtListe->GetNextSelOK(sel));
}

TEST_F(GemtGraf, TheClosestPointLiesOnTheLineAtTheCursor)
{
    Sjl("t", {"0", "4", "8"});
    Sjl("v", {"0", "2", "2"});
    top_grfPlot* g = Kurve("t", "v", 0, tgl_t1);
    g->FSelected = true;
    const top_GemtPlot* s = graf->BevarValgteGraf();
    ASSERT_NE(s, nullptr);
    Word nr = 9;
    double tt = 0, xx = 0, yy = 0;
    // Nearest point (4, 2); the segment from the one before holds the cursor, and the horizontal
    // distance dominates: the position at the cursor's x on that segment.
    ASSERT_TRUE(s->GetClosest(3, 1.8, nr, tt, xx, yy));
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(xx, 3);
    EXPECT_DOUBLE_EQ(yy, 1.5);
    EXPECT_DOUBLE_EQ(tt, 3);
    // Beyond the last point: the point itself.
    ASSERT_TRUE(s->GetClosest(9, 2, nr, tt, xx, yy));
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(xx, 8);
    EXPECT_EQ(yy, 2);
}

TEST_F(GemtGraf, ACopyOfAnEmptySlotHasNoPointsAndDrawsNothing)
{
    top_GemtPlot s(graf.get(), 3);
    EXPECT_EQ(s.Antal(), 0);
    s.OpstilPlot();
    EXPECT_TRUE(s.FPathLin.isEmpty());
    EXPECT_EQ(s.fNPkt, -1);
    double x1 = 1, y1 = 1, x2 = 2, y2 = 2;
    EXPECT_FALSE(s.GetLimitsOk(x1, y1, x2, y2));
    EXPECT_EQ(x1, 1);
    Word nr = 7;
    double t = 0, x = 0, y = 0;
    EXPECT_TRUE(s.SetNextSporPkt(nr, t, x, y, 1));
    EXPECT_EQ(nr, 7) << "nothing moves";
    EXPECT_EQ(s.Spor2MR(0, 0, 0, 0), QString());
    Word n = 0;
    double tt = 0, xx = 0, yy = 0;
    EXPECT_FALSE(s.GetClosest(0, 0, n, tt, xx, yy));
    EXPECT_FALSE(s.ClickedOk(float(PX(0)), float(PY(0))));
}

}  // namespace
