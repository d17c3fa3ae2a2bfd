// The drawing statements of a set-up program in a graph beside it: each kind in its own colour is
// found where it must be in the picture of the graph, and not where it must not be; autoscale
// takes the drawings' limits; a loop program's markers appear while it runs.

#include "scenarios/scenario.h"

#include <cmath>
#include <numbers>

namespace {

class ProgramDrawings : public Scenario {};

// A drawing and a point of it in axis values, by its colour.
struct tTegnetPunkt {
    const char* Hvad;
    QColor Farve;
    double X, Y;
};

}  // namespace

TEST_F(ProgramDrawings, EachKindIsPaintedInItsColourWhereItLies)
{
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    Skriv(KlarProgram(FbottomLeft),
          QStringLiteral("setcolor(9)\ncircle(0, 0, 2)\n"
                         "setcolor(12)\nline(0, 0, 3, 4)\n"
                         "setcolor(2)\nplot(1, 1, 19)\n"
                         "setrgb(255, 0, 255)\nfullline(0, -3, 1, 0)\n"
                         "setcolor(4)\nsetline(3)\narc(0, 0, 3, 0, pi/2)\n"
                         "px[0] := -6\npy[0] := 6\npx[1] := -2\npy[1] := 8\n"
                         "setcolor(6)\nsetline(1)\npolyline(px, py)\n"));
    Klargoer();
    ASSERT_EQ(g->FKLDrawListe.Flen(), 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0; }, 2000));

    const QImage b = Billede(g);
    const double d = 3 / std::numbers::sqrt2;
    const tTegnetPunkt punkter[] = {
        {"circle", QColor(255, 0, 0), 2, 0},
        {"circle", QColor(255, 0, 0), 0, -2},
        {"line", QColor(0, 0, 255), 1.5, 2},
        {"plot", QColor(0, 128, 0), 1, 1},
        {"fullline", QColor(255, 0, 255), -9.5, -3},
        {"fullline", QColor(255, 0, 255), 9.5, -3},
        {"arc", QColor(0, 0, 128), d, d},
        {"polyline", QColor(0, 128, 128), -4, 7},
    };
    for (const tTegnetPunkt& p : punkter)
        EXPECT_GT(Antal(b, Omkring(g, p.X, p.Y), Naer(p.Farve)), 0) << p.Hvad << " at " << p.X << ", " << p.Y;
    // The arc runs counter-clockwise from the positive horizontal axis: nothing below it.
    EXPECT_EQ(Antal(b, Omkring(g, d, -d), Naer(QColor(0, 0, 128))), 0);
    // The circle is no disc, and nothing red lies outside it.
    EXPECT_EQ(Antal(b, Omkring(g, 0, 0), Naer(QColor(255, 0, 0))), 0);
    EXPECT_EQ(Antal(b, Omkring(g, -6, -6, 6), Naer(QColor(255, 0, 0))), 0);

    // "a" fits the axes to the drawings: the full line takes no part, the rest reach -3 .. 4
    // across and -2 .. 8 up.
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_LE(g->FAkse1->FR1, -6);
    EXPECT_GE(g->FAkse1->FR2, 3);
    EXPECT_LE(g->FAkse2->FR1, -2);
    EXPECT_GE(g->FAkse2->FR2, 8);
    GemSkaermbillede("program_drawings");
    EXPECT_GT(Antal(Billede(g), Omkring(g, 2, 0), Naer(QColor(255, 0, 0))), 0) << "the circle follows the axes";
}

TEST_F(ProgramDrawings, ALoopsMarkersAppearWhileItRuns)
{
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    Skriv(KlarProgram(FbottomLeft), QStringLiteral("t := -9\nk := 0\nsetcolor(9)"));
    Skriv(LoekkeProgram(FbottomRight),
          QStringLiteral("k := k + 1\nt := t + 0.01\nplot(t, 5*sin(t), 1)\nif k = 900 then showvalue k"));
    Klargoer();

    // Halfway through the run (pass 900, t = 0) the graph already shows the markers drawn so
    // far, and none of those still to come.
    int tegnet = -1, endnuIkke = -1;
    KoerOgSeUndervejs(1800, [&] {
        EXPECT_EQ(g->FKLDrawListe.Flen(), 900);
        const QImage b = Billede(g);
        tegnet = Antal(b, Omkring(g, -8, 5 * std::sin(-8.0)), Naer(QColor(255, 0, 0)));
        endnuIkke = Antal(b, Omkring(g, 8.9, 5 * std::sin(8.9)), Naer(QColor(255, 0, 0)));
        GemSkaermbillede("loop_drawings_halfway");
    });
    EXPECT_GT(tegnet, 0);
    EXPECT_EQ(endnuIkke, 0);
    GemSkaermbillede("loop_drawings");
    EXPECT_EQ(g->FKLDrawListe.Flen(), 1800);
    EXPECT_GT(Antal(Billede(g), Omkring(g, 8.9, 5 * std::sin(8.9)), Naer(QColor(255, 0, 0))), 0);
}
