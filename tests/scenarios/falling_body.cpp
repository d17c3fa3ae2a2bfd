// A falling body: the set-up program gives the start values, the loop program integrates a model
// one step a pass, and a graph plots the program variables y against t while the loop runs. The
// curve's points are the passes' values, and its pixels grow during the run.

#include "scenarios/scenario.h"

#include "graphs/field/grfplot.h"

namespace {

class FallingBody : public Scenario {};

// The fall from y = 8 at t = -8 with g = 1: the height after the time s has passed.
constexpr double G = 1;
double Hoejde(double s)
{
    return 8 - G * s * s / 2;
}

}  // namespace

TEST_F(FallingBody, ALoopIntegratesAModelAndItsCurveGrowsWhileItRuns)
{
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    Skriv(KlarProgram(FbottomLeft),
          QStringLiteral("g := 1\ny := 8\nv := 0\nt := -8\ndt := 0.002\nn := 0\n"
                         "model fald\n  y' := v\n  v' := -g\nendmodel"));
    Skriv(LoekkeProgram(FbottomRight),
          QStringLiteral("integrate fald(t, dt)\nt := t + dt\nn := n + 1\nif n = 1000 then showvalue t"));
    Klargoer();
    NyKurve(g, QStringLiteral("t"), QStringLiteral("y"), 1, 1);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);

    // After 1000 of the 2000 passes (t = -6) the curve is drawn up to there and no further.
    constexpr Word Pas = 2000;
    int vedMidten = -1, forbiMidten = -1;
    KoerOgSeUndervejs(Pas, [&] {
        EXPECT_EQ(W->FDokument.FKlarLokke->LoekkNr(), Pas / 2);
        const QImage b = Billede(g);
        vedMidten = Antal(b, Omkring(g, -7, Hoejde(1)), Naer(Qt::black));
        forbiMidten = Antal(b, Omkring(g, -4.6, Hoejde(3.4)), Naer(Qt::black));
    });
    EXPECT_GT(vedMidten, 0) << "the curve is drawn while the loop runs";
    EXPECT_EQ(forbiMidten, 0) << "and only as far as it has come";

    // Every pass's point: t after n passes and y of the free fall, which the fourth-order
    // integration gives exactly up to rounding.
    ASSERT_EQ(kurve->GrafSidstenr(), Pas);
    for (Word n : {Word(1), Word(500), Pas}) {
        double x = 0, y = 0;
        ASSERT_TRUE(kurve->PunktOk(n, x, y)) << n;
        const double tid = n * 0.002;
        EXPECT_NEAR(x, -8 + tid, 1e-9) << n;
        EXPECT_NEAR(y, Hoejde(tid), 1e-9) << n;
    }
    EXPECT_GT(Antal(Billede(g), Omkring(g, -4.6, Hoejde(3.4)), Naer(Qt::black)), 0);
    GemSkaermbillede("falling_body");
}
