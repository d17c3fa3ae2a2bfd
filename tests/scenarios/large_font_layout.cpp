// The largest font size in the default window: "Skriftstørrelse ..." 24, a column plotted in the
// graph pane, and the horizontal axis's numbers and caption are drawn below the plot and inside
// the pane, where the low pane had hidden them and cut the vertical numbers at its ends;
// "Grafvariable" then shows its three headings whole.

#include "scenarios/scenario.h"

#include "graphs/axes/axisdrawing.h"
#include "graphs/dialogs/farvevalg.h"

#include <QFontMetrics>
#include <QPushButton>

namespace {

class LargeFontLayout : public Scenario {
protected:
    // What the field draws of its horizontal axis, with the metrics it was laid out with.
    static tAkseTegning VandretAkse(const tTGraf* g)
    {
        tAkseFelt felt;
        felt.ShortTick = g->ShortTick;
        felt.W = g->ScrWidth;
        felt.LabelHoejde = g->LabelHoejde;
        felt.Cifferbredde = g->Cifferbredde;
        felt.LineHeight = LineHeight;
        tAkseTegning t;
        PlanlaegAkse(*g->FAkse1, *g->FAkse2, felt, t);
        return t;
    }

    static bool Moerk(QColor c) { return qGray(c.rgb()) < 128; }
    static std::string Hvor(const QRectF& r)
    {
        return QStringLiteral("(%1, %2) - (%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
    }
};

}  // namespace

TEST_F(LargeFontLayout, AtSize24TheBottomAxisStandsInsideThePaneAndTheHeadingsFit)
{
    Skriftstoerrelse(24);
    ttbSoejle* st = SoejleTabel(FbottomLeft);
    ASSERT_NE(st, nullptr);
    Indtast(st, {-4, 1}, QStringLiteral("t"));
    Indtast(st, {-2, 1}, QStringLiteral("0, 1 .. 5"));
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    NyKurve(g, QStringLiteral("t"), QStringLiteral("t"), 3, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0; }, 2000));
    const QImage b = Billede(g);
    ASSERT_EQ(g->LabelHoejde, LineHeight) << "laid out with the metrics of size 24";
    GemSkaermbillede("large_font_window");
    GemSkaermbillede("large_font_graph", g->parentWidget());

    // The pane's field, below its header, holds the numbers and the caption below the plot.
    EXPECT_TRUE(g->parentWidget()->rect().contains(g->geometry()));
    ASSERT_TRUE(g->FAkse1->VisFaktiskTal);
    ASSERT_TRUE(g->FAkse1->VisAkseTekst);
    const tAkseTegning t = VandretAkse(g);
    ASSERT_FALSE(t.Tal.empty());
    ASSERT_TRUE(t.HarTekst);
    EXPECT_EQ(t.Tekst.Tekst, QStringLiteral("1. akse"));
    std::vector<tAkseTekstBoks> bokse = t.Tal;
    bokse.push_back(t.Tekst);
    for (const tAkseTekstBoks& k : bokse) {
        const std::string hvad = k.Tekst.toStdString() + " in " + Hvor(k.Boks);
        EXPECT_TRUE(QRectF(g->rect()).contains(k.Boks)) << hvad;
        EXPECT_GT(k.Boks.top(), g->FAkse2->MinPos) << hvad;
        // The text is there to be seen in its box.
        EXPECT_GT(Antal(b, k.Boks.toAlignedRect(), Moerk), 0) << hvad;
    }
    // Nothing is cut at the field's edges: no text reaches its first or last row or column.
    const QRect kanter[] = {{0, 0, b.width(), 1}, {0, b.height() - 1, b.width(), 1}, {0, 0, 1, b.height()},
                            {b.width() - 1, 0, 1, b.height()}};
    for (const QRect& r : kanter)
        EXPECT_EQ(Antal(b, r, Moerk), 0) << Hvor(r);

    // "Grafvariable": each heading fits its column at this size, and the choosers beside the
    // table moved along with its right edge.
    QStringList klippet;
    bool inde = true;
    tModalSvar<TDGrafVar> svar([&](TDGrafVar* d) {
        GemSkaermbillede("large_font_grafvariable", d);
        const QFontMetrics fm(d->TabelSkrift());
        const QString overskrifter[] = {QStringLiteral("1. koordinat"), QStringLiteral("2. koordinat"),
                                        QStringLiteral("Signatur")};
        for (Integer c = 1; c <= 3; ++c) {
            QRect r = d->CelleRect(0, c);
            if (c == 1)
                r.setLeft(d->Fwbot + 1);
            if (fm.horizontalAdvance(overskrifter[c - 1]) > r.width())
                klippet << overskrifter[c - 1];
        }
        for (QWidget* w : {static_cast<QWidget*>(d->BPktNed), static_cast<QWidget*>(d->CBFarver),
                           static_cast<QWidget*>(d->BOK)})
            inde = inde && w->x() > d->Panel1->geometry().right() && d->rect().contains(w->geometry());
        QTest::mouseClick(d->BAnnuller, Qt::LeftButton);
    });
    GrafPunkt(g, W->PopupMenuGrf->MIGrafVar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return svar.Svaret() && QApplication::activeModalWidget() == nullptr; }, 5000));
    EXPECT_TRUE(klippet.isEmpty()) << klippet.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(inde);
}
