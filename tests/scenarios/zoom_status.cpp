// Zoom mode as the status bar tells it: Z on a graph says "Zoom ind/ud med +/-, Centrer med klik";
// a command that repaints the graph in zoom mode shows the selection's status, which in zoom mode
// reads "Zoom ind/ud med +/-, centrer med klik"; Escape ends the mode.

#include "scenarios/scenario.h"

#include "graphs/field/grfplot.h"

namespace {

class ZoomStatus : public Scenario {};

}  // namespace

TEST_F(ZoomStatus, EnteringZoomAndARepaintInItShowTheirTexts)
{
    ttbSoejle* st = SoejleTabel(FbottomLeft);
    ASSERT_NE(st, nullptr);
    Indtast(st, {-4, 1}, QStringLiteral("x"));
    Indtast(st, {-2, 1}, QStringLiteral("-8, -7 .. 8"));
    Indtast(st, {-4, 2}, QStringLiteral("y"));
    Indtast(st, {-2, 2}, QStringLiteral("x/2"));
    tTGraf* g = Graf(Ftopleft);
    ASSERT_NE(g, nullptr);
    NyKurve(g, QStringLiteral("x"), QStringLiteral("y"), 0, 1);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return W->FKoeer.nPaintList() == 0 && kurve->FPathLinOk; }, 2000));

    // The curve selected and kept as a saved graph ("Bevar valgte graf").
    KlikPaa(g, 2, 1);
    ASSERT_TRUE(kurve->FSelected);
    GrafPunkt(g, W->PopupMenuGrf->MIGemGrf);
    ASSERT_EQ(g->GemtAntal(), 1);

    g->setFocus();
    QTest::keyClick(g, Qt::Key_Z);
    ASSERT_TRUE(g->FZoom);
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral("Zoom ind/ud med +/-, Centrer med klik"));
    GemSkaermbillede("zoom_entered");

    // "Slet alle gemte grafer" repaints the graph and shows the status of zoom mode.
    GrafPunkt(g, W->PopupMenuGrf->MISltAll);
    EXPECT_EQ(g->GemtAntal(), 0);
    ASSERT_TRUE(g->FZoom);
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral("Zoom ind/ud med +/-, centrer med klik"));
    GemSkaermbillede("zoom_status");

    g->setFocus();
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(g->FZoom);
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral(" "));
}
