// A fit curve's result dialog at the largest font size: an exponential fitted from the graph's
// popup, the fit curve double-clicked, and a value-table entry named in the box the user sees
// beside "a = ...". The header takes two rows at this size, and every box moves down with its
// line, so the entry receives a, not the coefficient of the line below.

#include "scenarios/scenario.h"

#include "editing/displaymetrics.h"
#include "editing/speclineedit.h"
#include "graphs/dialogs/dfiteq.h"
#include "graphs/dialogs/dregress.h"
#include "graphs/dialogs/fitflade.h"
#include "graphs/field/grfplot.h"

#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

class FitResult : public Scenario {
protected:
    // The graph's popup, "Automatisk områdevalg", "Begge akser": both axes take in the curves.
    void BeggeAkser(tTGraf* g)
    {
        TFelt* pane = qobject_cast<TFelt*>(g->parentWidget());
        ASSERT_NE(pane, nullptr);
        QTest::mouseClick(pane->MySpeedTools, Qt::LeftButton);
        tGrafPopup* m = W->PopupMenuGrf;
        ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 2000));
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(m->MIAuto->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([m] { return m->MIAuto->isVisible(); }, 2000));
        QTest::mouseClick(m->MIAuto, Qt::LeftButton, {}, m->MIAuto->actionGeometry(m->MIBegge).center());
        ASSERT_TRUE(QTest::qWaitFor([m] { return !m->isVisible(); }, 2000));
    }
};

}  // namespace

TEST_F(FitResult, AtSize24TheBoxBesideAReceivesA)
{
    Skriftstoerrelse(24);
    ttbSoejle* st = SoejleTabel(FbottomLeft);
    ASSERT_NE(st, nullptr);
    Indtast(st, {-4, 1}, QStringLiteral("t"));
    Indtast(st, {-2, 1}, QStringLiteral("0, 1 .. 5"));
    Indtast(st, {-4, 2}, QStringLiteral("N"));
    const QStringList n = {QStringLiteral("100"), QStringLiteral("50"),   QStringLiteral("25"),
                           QStringLiteral("12.5"), QStringLiteral("6.25"), QStringLiteral("3.125")};
    // From the first cell on by the keys: at this size the pane shows only the first data rows,
    // and the cursor moved down with the arrow key scrolls the table where a click could not
    // reach.
    Indtast(st, {0, 2}, n[0]);
    for (int r = 1; r < n.size(); ++r) {
        Tast(Qt::Key_Down);
        SkrivHer(n[r]);
        Tast(Qt::Key_Return);
    }
    ASSERT_EQ(Celle(st, {5, 1}), QStringLiteral("5"));
    ASSERT_EQ(Celle(st, {5, 2}), QStringLiteral("3.125"));
    ttbEnkel* vt = VaerdiTabel(FtopRight);
    ASSERT_NE(vt, nullptr);
    Indtast(vt, {1, 1}, QStringLiteral("k1"));
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    NyKurve(g, QStringLiteral("t"), QStringLiteral("N"), 0, 12);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    BeggeAkser(g);
    ASSERT_LE(g->FAkse2->FR1, 3.125);
    ASSERT_GE(g->FAkse2->FR2, 100);
    // The curve is where the user sees it once the field has painted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0; }, 2000));

    // "Regression", "Eksponentiel", OK.
    KlikPaa(g, 1, 50);
    ASSERT_TRUE(kurve->FSelected);
    tModalSvar<TDregres> fit([](TDregres* d) {
        QTest::mouseClick(d->Knap(Dreg_exp), Qt::LeftButton, {}, QPoint(8, d->Knap(Dreg_exp)->height() / 2));
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    GrafPunkt(g, W->PopupMenuGrf->MIRegres);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fit.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    ASSERT_EQ(g->FitAntal(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0; }, 2000));

    // A double click on the fit curve between the points, where only the curve runs; "k1" typed
    // into the box level with "a = ...", then "Ok".
    QString a, hoved;
    int hovedRaekker = 0;
    tModalSvar<TDFitRes> res([&](TDFitRes* d) {
        hoved = d->Linje(0);
        a = d->Linje(1);
        hovedRaekker = int(d->WorkRect->Raekker(0).size());
        const QRect linje = d->WorkRect->RaekkeRect(1, 0).translated(d->WorkRect->pos());
        // The box level with that text, in the boxes' column at the area's right edge.
        const QPoint ved(d->Edits[0]->geometry().center().x(), linje.center().y());
        auto* kasse = qobject_cast<tSpecLineEdit*>(d->childAt(ved));
        ASSERT_NE(kasse, nullptr) << "no box beside " << a.toStdString();
        // The keys go to the box the user clicked (without a window manager the dialog does
        // not take the keyboard from the main window).
        QTest::mouseClick(kasse, Qt::LeftButton);
        QTest::keyClicks(kasse, QStringLiteral("k1"));
        GemSkaermbillede("fit_result", d);
        QTest::mouseClick(d->BOk, Qt::LeftButton);
    });
    QTest::mouseDClick(g, Qt::LeftButton, {}, Omkring(g, 2.5, 100 * std::pow(0.5, 2.5), 0).topLeft());
    ASSERT_TRUE(QTest::qWaitFor([&] { return res.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(hoved.startsWith(QStringLiteral("Eksponentiel: N = b"))) << hoved.toStdString();
    EXPECT_GT(hovedRaekker, 1) << "the header fits one row: nothing moves";
    EXPECT_TRUE(a.startsWith(QStringLiteral("a = 0.5"))) << a.toStdString();
    EXPECT_EQ(Celle(vt, {1, 3}), QStringLiteral("0.5"));
}
