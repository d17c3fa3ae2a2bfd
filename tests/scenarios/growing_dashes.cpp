// A dashed curve that a loop program grows point by point: the window is resized while it runs,
// and the curve the user sees at the end is the one a full redraw of the same points gives, one
// unbroken dash pattern from the first point to the last.

#include "scenarios/scenario.h"

#include "graphs/dialogs/akserdialog.h"
#include "graphs/field/grfplot.h"
#include "graphs/geometry/markers.h"

#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

class GrowingDashes : public Scenario {
protected:
    // "Koordinatakser": both ranges typed into the axes dialog, then "OK".
    void Akser(tTGraf* g, const QString& fra, const QString& til)
    {
        tModalSvar<TFDAkser> svar([&](TFDAkser* d) {
            for (auto [boks, tekst] : {std::pair{d->Editx1, fra}, {d->Editx2, til}, {d->Edity1, fra}, {d->Edity2, til}}) {
                boks->setFocus();
                boks->selectAll();
                QTest::keyClicks(boks, tekst);
            }
            QTest::mouseClick(d->Button1, Qt::LeftButton);
        });
        GrafPunkt(g, W->PopupMenuGrf->MIKoord);
        ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    }

    // The index of the first element where a and b differ (kind or position to a thousandth of
    // a pixel); -1 when they hold the same elements.
    static int ForsteForskel(const QPainterPath& a, const QPainterPath& b)
    {
        const int n = std::min(a.elementCount(), b.elementCount());
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element ea = a.elementAt(i);
            const QPainterPath::Element eb = b.elementAt(i);
            if (ea.type != eb.type || std::abs(ea.x - eb.x) > 1e-3 || std::abs(ea.y - eb.y) > 1e-3)
                return i;
        }
        return a.elementCount() == b.elementCount() ? -1 : n;
    }
};

}  // namespace

TEST_F(GrowingDashes, AResizeDuringTheRunKeepsThePatternOfAFullRedraw)
{
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    Skriv(KlarProgram(FbottomLeft), QStringLiteral("k := 0"));
    Skriv(LoekkeProgram(FbottomRight), QStringLiteral("k := k + 1\nA[k] := k\nB[k] := k\npause(0.05)"));
    Klargoer();
    NyKurve(g, QStringLiteral("A"), QStringLiteral("B"), 0, tgl_t1s814);
    Akser(g, QStringLiteral("0"), QStringLiteral("21"));
    ASSERT_EQ(g->FAkse1->FR2, 21);
    ASSERT_EQ(g->FAkse2->FR1, 0);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    ASSERT_EQ(kurve->Flin, tgl_t1s814);

    // Every pass waits in its pause, where the window serves its events; in the pause of the
    // pass whose rows reach 10 the window grows, and the graph with it.
    constexpr Word Passer = 20;
    const QSize foer = g->size();
    Integer vedResize = -1;
    QTimer vagt;
    vagt.setInterval(0);
    QObject::connect(&vagt, &QTimer::timeout, [&] {
        if (vedResize < 0 && W->FDokument.FKlarLokke->Koerer() && kurve->GrafSidstenr() >= 10) {
            vedResize = kurve->GrafSidstenr();
            W->resize(W->width() + 120, W->height() + 80);
        }
    });
    vagt.start();
    Koer(Passer);
    vagt.stop();
    ASSERT_GE(vedResize, 10);
    ASSERT_LT(vedResize, Integer(Passer)) << "the resize came during the run";
    ASSERT_NE(g->size(), foer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0; }, 2000));
    ASSERT_EQ(kurve->GrafSidstenr(), Passer);
    ASSERT_TRUE(kurve->FPathLinOk);
    GemSkaermbillede("growing_dashes");

    const QImage groet = Billede(g);
    const QPainterPath sti = kurve->FPathLin;

    // A full redraw of the same points.
    g->Nulstilalle();
    const QImage fuld = Billede(g);
    ASSERT_TRUE(kurve->FPathLinOk);
    // The same elements: a move at the start of every dash and nowhere else.
    EXPECT_EQ(ForsteForskel(sti, kurve->FPathLin), -1)
        << sti.elementCount() << " elements grown, " << kurve->FPathLin.elementCount() << " drawn anew";
    int forskellige = 0;
    for (int y = 0; y < fuld.height(); ++y)
        for (int x = 0; x < fuld.width(); ++x)
            forskellige += groet.pixel(x, y) != fuld.pixel(x, y);
    EXPECT_EQ(forskellige, 0);
}
