// A value-table function, tabulated in a column table, plotted in a graph and fitted with a
// straight line from the graph's popup: the result lines of "Kurvefit" as the user reads them,
// and the fit curve drawn after OK. (A fit takes data series; a function drawn as a curve of its
// own is not offered for fitting.) A traced fit curve deleted from its result dialog takes its
// equation out of the status bar.

#include "scenarios/scenario.h"

#include "support/glyffer.h"

#include "graphs/dialogs/dfiteq.h"
#include "graphs/dialogs/dregress.h"
#include "graphs/dialogs/fitflade.h"
#include "graphs/field/fitgraf.h"
#include "graphs/field/grfplot.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class FitRegression : public Scenario {};

}  // namespace

TEST_F(FitRegression, AStraightLineThroughAPlottedFunction)
{
    ttbEnkel* vt = VaerdiTabel(FtopRight);
    ASSERT_NE(vt, nullptr);
    Indtast(vt, {1, 1}, QStringLiteral("f(x)"));
    Indtast(vt, {1, 2}, QStringLiteral("x/2 - 3"));
    ttbSoejle* st = SoejleTabel(FbottomLeft);
    ASSERT_NE(st, nullptr);
    Indtast(st, {-4, 1}, QStringLiteral("t"));
    Indtast(st, {-2, 1}, QStringLiteral("-8, -7 .. 8"));
    Indtast(st, {-4, 2}, QStringLiteral("s"));
    Indtast(st, {-2, 2}, QStringLiteral("f(t)"));
    ASSERT_EQ(Celle(st, {16, 2}), QStringLiteral("1"));
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    // A dashed line (line type 12: dashes of 3 in 7 pixels), so the fit curve shows in its gaps.
    NyKurve(g, QStringLiteral("t"), QStringLiteral("s"), 0, 12);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    const auto sort = Naer(Qt::black);
    const int foer = Antal(Billede(g), PlotOmraade(g).adjusted(3, 3, -3, -3), sort);

    // A click on the curve selects it, and "Regression" fits it.
    KlikPaa(g, 0, -3);
    ASSERT_TRUE(kurve->FSelected);
    QStringList linjer;
    tModalSvar<TDregres> svar([&](TDregres* d) {
        for (int i = 0; i < 4; ++i)
            linjer << d->Linje(i);
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    GrafPunkt(g, W->PopupMenuGrf->MIRegres);
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_EQ(linjer, (QStringList{QStringLiteral("Lineær regression: y = a·x + b"), QStringLiteral("a = 0.5"),
                                   QStringLiteral("b = -3"), QStringLiteral("Korrelation: 1.000")}));

    // The fit curve, a solid black line, fills the dashes' gaps.
    ASSERT_EQ(g->FitAntal(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0; }, 2000));
    const QImage b = Billede(g);
    EXPECT_GT(Antal(b, PlotOmraade(g).adjusted(3, 3, -3, -3), sort), foer + 100);
    EXPECT_GT(Antal(b, Omkring(g, 5, -0.5, 1), sort), 0);
    EXPECT_EQ(Antal(b, Omkring(g, 5, 3, 3), sort), 0);
    GemSkaermbillede("fit_regression");
}

TEST_F(FitRegression, DeletingATracedFitCurveClearsItsEquationFromTheStatus)
{
    ttbSoejle* st = SoejleTabel(FbottomLeft);
    ASSERT_NE(st, nullptr);
    Indtast(st, {-4, 1}, QStringLiteral("x"));
    Indtast(st, {0, 1}, QStringLiteral("1"));
    Indtast(st, {1, 1}, QStringLiteral("2"));
    Indtast(st, {-4, 2}, QStringLiteral("y"));
    Indtast(st, {0, 2}, QStringLiteral("1"));
    Indtast(st, {1, 2}, QStringLiteral("3"));
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    NyKurve(g, QStringLiteral("x"), QStringLiteral("y"), 1, 0);  // markers, no line

    // The user clicks what the window shows: the markers once painted.
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kurve->fNPkt == 1; }, 2000));
    KlikPaa(g, 1, 1);
    ASSERT_TRUE(kurve->FSelected);
    tModalSvar<TDregres> fit([](TDregres* d) {
        QTest::mouseClick(d->Knap(Dreg_lin), Qt::LeftButton);
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    GrafPunkt(g, W->PopupMenuGrf->MIRegres);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fit.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    ASSERT_EQ(g->FitAntal(), 1);
    top_FitGraf* f = g->FFitListe->GetFitGraf(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->FPathLinOk; }, 2000));

    // The fit line, away from the markers, selected and traced.
    KlikPaa(g, 4, 7);
    ASSERT_TRUE(f->FSelected);
    GrafPunkt(g, W->PopupMenuGrf->MISproGrf);
    ASSERT_TRUE(g->FSporing);
    EXPECT_EQ(W->LabelStatus2->text(), QString::fromUtf8("y = 2·x-1"));

    // A double click on it opens its result dialog; "Slet" deletes the curve.
    Integer px = 0, py = 0;
    ASSERT_TRUE(g->Vaerdi2Pix(4, 7, px, py));
    tModalSvar<TDFitRes> slet([](TDFitRes* d) { QTest::mouseClick(d->BSlet, Qt::LeftButton); });
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(px, py));
    QTest::mouseDClick(g, Qt::LeftButton, {}, QPoint(px, py));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slet.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_EQ(g->FitAntal(), 0);
    EXPECT_FALSE(g->FSporing);
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral(" ")) << "nothing is traced or selected";
    GemSkaermbillede("fit_deleted");
}

TEST_F(FitRegression, TheExponentialsHeaderDrawsItsExponentLetter)
{
    // y = 2^x at x = 0 .. 3, fitted with "Eksponentiel": the header writes the exponent as a
    // combining small x, which must be drawn as a letter, not as the box of a missing glyph.
    ttbSoejle* st = SoejleTabel(FbottomLeft);
    ASSERT_NE(st, nullptr);
    Indtast(st, {-4, 1}, QStringLiteral("x"));
    Indtast(st, {-2, 1}, QStringLiteral("0, 1 .. 3"));
    Indtast(st, {-4, 2}, QStringLiteral("y"));
    Indtast(st, {-2, 2}, QStringLiteral("2^x"));
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    NyKurve(g, QStringLiteral("x"), QStringLiteral("y"), 1, 0);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kurve->fNPkt == 3; }, 2000));
    KlikPaa(g, 2, 4);
    ASSERT_TRUE(kurve->FSelected);
    QString hoved;
    int mangler = -1;
    tModalSvar<TDregres> svar([&](TDregres* d) {
        QTest::mouseClick(d->Knap(Dreg_exp), Qt::LeftButton, {}, QPoint(8, d->Knap(Dreg_exp)->height() / 2));
        hoved = d->Linje(0);
        mangler = ManglendeGlyffer(hoved, d->WorkRect->TekstFont(d->WorkRect->FontStoerrelse()));
        GemSkaermbillede("kurvefit_eksponentiel", d);
        QTest::mouseClick(d->BCancel, Qt::LeftButton);
    });
    GrafPunkt(g, W->PopupMenuGrf->MIRegres);
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_EQ(hoved, QString::fromUtf8("Eksponentiel:  y = b·a ͯ = b·exp(k·x) = b·2^(x/x2)"));
    EXPECT_EQ(mangler, 0);
}
