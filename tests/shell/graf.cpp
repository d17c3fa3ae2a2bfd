// Graphs in the running window: made from the insert menu, numbered by their registry, found by
// the programs' drawing statements, a value-table function plotted across the visible range, two
// columns of a column table as curves, a loop program's curve growing while it runs (and keeping
// every point when the window is resized during the run), and closing. With QEMO_VIS_MS set the
// window with the plotted graphs stays up that many milliseconds (to take a screenshot of it).

#include <QAction>
#include <QLabel>

#include <vector>

#include "datamodel/programdrawing.h"
#include "datamodel/recalcstate.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/grafpopup.h"
#include "graphs/field/grafstyr.h"
#include "graphs/dialogs/grafvardialog.h"
#include "graphs/field/grfplot.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"
#include "editing/qe3memo.h"
#include "shell/questions.h"
#include "shell/showvalue.h"
#include "support/modalsvar.h"
#include "support/shelltest.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

class Graf : public WindowTest {
protected:
    void TearDown() override
    {
        LoopMax = 10000;
        WindowTest::TearDown();
    }

    tTGraf* NyGraf(TFelt* pane)
    {
        ChooseInInsertMenu(W.get(), pane, W->MIGraf);
        return qobject_cast<tTGraf*>(pane->MyContent.data());
    }

    // The set-up and loop programs typed into two panes, prepared (Klargør).
    void Programmer(const QString& klar, const QString& lokke)
    {
        Pane(1, FbottomLeft)->OpretKlar();
        Pane(1, FbottomRight)->OpretLokke();
        W->FDokument.FKlar->setPlainText(klar);
        W->FDokument.FLokke->setPlainText(lokke);
        W->FDokument.FKlar->FTextModified = W->FDokument.FLokke->FTextModified = true;
        W->TestRunReady();
        W->MenuItem12->trigger();
        ASSERT_TRUE(W->FDokument.FKlarLokke->Ready());
    }

    static void Vis()
    {
        if (const QByteArray ms = qgetenv("QEMO_VIS_MS"); !ms.isEmpty())
            QTest::qWait(ms.toInt());
    }
};

}  // namespace

TEST_F(Graf, TheInsertMenuCreatesANumberedGraphWithItsAxes)
{
    TFelt* pane = Pane(1, Ftopleft);
    tTGraf* g = NyGraf(pane);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(pane->GetMyLabelText(), QStringLiteral(" Graf1"));
    EXPECT_EQ(pane->FeltType(), Flt_Graf);
    EXPECT_EQ(W->FDokument.FGrafFelt.At(1), g);
    EXPECT_EQ(g->FMitFelt, pane);
    EXPECT_EQ(g->size(), pane->size() - QSize(0, TFelt::HeaderHoejde));
    // Laid out for the pane's size: the frame about the plot area is painted.
    const QImage b = g->grab().toImage();
    const int midt = (g->FAkse2->MinPos + g->FAkse2->MaxPos) / 2;
    EXPECT_EQ(b.pixel(g->FAkse1->MinPos, midt), qRgb(0x60, 0x60, 0x60));
    EXPECT_EQ(b.pixel(g->FAkse1->MaxPos, midt), qRgb(0x60, 0x60, 0x60));
    EXPECT_EQ(g->FAkse1->MaxPos, g->ScrWidth - 30);

    TFelt* anden = Pane(1, FtopRight);
    EXPECT_NE(NyGraf(anden), nullptr);
    EXPECT_EQ(anden->GetMyLabelText(), QStringLiteral(" Graf2"));
    tTGraf* fundet = nullptr;
    ASSERT_TRUE(W->FDokument.FindGraf(QStringLiteral("Graf2"), fundet));
    EXPECT_EQ(fundet, anden->MyContent.data());

    ClosePane(pane);
    EXPECT_EQ(W->FDokument.FGrafFelt.At(1), nullptr);
    EXPECT_EQ(W->FDokument.FGrafFelt.Count(), 2);
}

TEST_F(Graf, TheDrawingStatementsFindTheFirstRegisteredGraph)
{
    tTGraf* g1 = NyGraf(Pane(1, Ftopleft));
    tTGraf* g2 = NyGraf(Pane(1, FtopRight));
    tTGraf* g3 = NyGraf(Pane(1, FbottomLeft));
    ClosePane(Pane(1, FtopRight));
    ASSERT_EQ(W->FDokument.FGrafFelt.At(2), nullptr);
    (void)g2;
    KLGraf = nullptr;
    ASSERT_TRUE(KLGrafOk());
    EXPECT_EQ(KLGraf, g1);
    g1->FKLDrawListe.AddOne0(new top_DrawPkt(g1, 1, 1, 1, SortFarve));
    g3->FKLDrawListe.AddOne0(new top_DrawPkt(g3, 1, 1, 1, SortFarve));
    NulstilAlleKLTegninger();
    EXPECT_EQ(g1->FKLDrawListe.Flen(), 0);
    EXPECT_EQ(g3->FKLDrawListe.Flen(), 0);

    ClosePane(Pane(1, Ftopleft));
    EXPECT_EQ(KLGraf, nullptr) << "the field that goes stops being the program's";
    ASSERT_TRUE(KLGrafOk());
    EXPECT_EQ(KLGraf, g3);
}

TEST_F(Graf, AValueTableFunctionIsPlottedAcrossTheVisibleRange)
{
    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MIEnkel);
    auto* tabel = qobject_cast<ttbEnkel*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(tabel, nullptr);
    Integer select = 0;
    Word err = 0;
    tabel->PutData({1, 1}, QStringLiteral("f(x)"), select, err);
    tabel->PutData({1, 2}, QStringLiteral("x^2/5 - 6"), select, err);
    ASSERT_EQ(err, 0);

    tTGraf* g = NyGraf(Pane(1, Ftopleft));
    g->FGrafStyr->OpretNyGraf(0, QStringLiteral("x|x"), QStringLiteral("f(x)"), 0, tgl_t2, 0xFFFF0000);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    ASSERT_EQ(kurve->FSlags, paramm);
    const QImage b = g->grab().toImage();
    ASSERT_TRUE(kurve->FPathLinOk);
    // f(0) = -6 at the middle of the plot, in red; f(+-10) = 14 lies above the range, so the
    // curve leaves the plot at the top.
    Integer px = 0, py = 0;
    ASSERT_TRUE(g->Vaerdi2Pix(0, -6, px, py));
    bool roed = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            roed = roed || b.pixel(px + dx, py + dy) == qRgb(255, 0, 0);
    EXPECT_TRUE(roed);
    double x = 0, y = 0;
    ASSERT_TRUE(kurve->PunktOk(0, x, y));
    EXPECT_DOUBLE_EQ(x, -10);
    EXPECT_DOUBLE_EQ(y, 14);

    // A change of the function redraws the curve.
    tabel->PutData({1, 2}, QStringLiteral("x^2/5 - 8"), select, err);
    EXPECT_TRUE(QTest::qWaitFor([&] { return kurve->FPathLinOk; }, 2000));
    ASSERT_TRUE(kurve->ParPunktOk(0, x, y));
    EXPECT_DOUBLE_EQ(y, -8);
    Vis();
}

TEST_F(Graf, ColumnsOfAColumnTableArePlottedAndFollowTheirCells)
{
    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MISoejle);
    auto* tabel = qobject_cast<ttbSoejle*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(tabel, nullptr);
    constexpr Integer RNavn = -4;
    constexpr Integer RUdtryk = -2;
    Integer select = 0;
    Word err = 0;
    const auto saet = [&](Integer row, Integer col, const char* mr) {
        tabel->PutData({row, col}, QString::fromUtf8(mr), select, err);
        ASSERT_EQ(err, 0) << mr;
    };
    saet(RNavn, 1, "t");
    saet(RUdtryk, 1, "-8, -7 .. 8");
    saet(RNavn, 2, "v");
    saet(RUdtryk, 2, "6*sin(t/3)");
    saet(RNavn, 3, "w");
    saet(RUdtryk, 3, "t^2/8 - 7");

    tTGraf* g = NyGraf(Pane(1, Ftopleft));
    g->FGrafStyr->OpretNyGraf(0, QStringLiteral("t"), QStringLiteral("v"), tgp_fcircle3, tgl_t1s37, 0xFF008000);
    g->FGrafStyr->OpretNyGraf(1, QStringLiteral("t"), QStringLiteral("w"), tgp_frect2, tgl_t2, 0xFF0000FF);
    auto* v = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    auto* w = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(1));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(v->FSlags, plott);
    EXPECT_EQ(v->Fx->FSlags, soejll) << "the curve reads the table's column itself";
    EXPECT_EQ(v->GrafSidstenr(), 16);
    g->grab();
    EXPECT_EQ(v->fNPkt, 16);
    EXPECT_EQ(w->fNPkt, 16);
    double x = 0, y = 0;
    ASSERT_TRUE(w->PunktOk(16, x, y));
    EXPECT_DOUBLE_EQ(y, 1);

    // A column's formula changes: the curve follows at its next paint.
    saet(RUdtryk, 3, "t^2/8 - 8");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !g->LagGyldigt() || w->FPathLinOk; }, 2000));
    g->grab();
    ASSERT_TRUE(w->PunktOk(16, x, y));
    EXPECT_DOUBLE_EQ(y, 0);
    Integer px = 0, py = 0;
    ASSERT_TRUE(g->Vaerdi2Pix(8, 0, px, py));
    EXPECT_EQ(g->grab().toImage().pixel(px, py), qRgb(0, 0, 255));
    Vis();
}

TEST_F(Graf, ALoopProgramsCurveGrowsWhileItRunsAndKeepsEveryPointThroughAResize)
{
    tTGraf* g = NyGraf(Pane(1, Ftopleft));
    constexpr int Pas = 1600;
    LoopMax = Pas;
    // At a quarter of the run the loop shows a value and waits in "Vis værdi".
    Programmer(QStringLiteral("i := 0"),
               QStringLiteral("i := i + 1\nt[i] := i/160 - 5\ny[i] := 8*sin(t[i])\nif i = 400 then showvalue i"));
    g->FGrafStyr->OpretNyGraf(0, QStringLiteral("t"), QStringLiteral("y"), tgp_fcircle1, tgl_t1, 0xFF0000C0);
    auto* kurve = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(kurve, nullptr);
    g->grab();
    const Int64 foer = g->LagTegninger();

    // A quarter into the run, while the loop waits in the real dialog, the window grows, and
    // with it the graph; then the run goes on.
    int vedResize = -1;
    tSpoergsmaal* stedfortraeder = SetSpoergsmaal(nullptr);
    tModalSvar<TDShowValue> svar(
        [&](TDShowValue* d) {
            EXPECT_EQ(W->FDokument.FKlarLokke->LoekkNr(), Pas / 4);
            // The window paints the curve so far while the dialog waits, however few paints
            // came during the passes before it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return kurve->FSidstePunkt > 0; }, 10000)) << "no paint of the curve";
            vedResize = kurve->FSidstePunkt;
            const QSize foer = g->size();
            W->resize(W->width() + 200, W->height() + 100);
            EXPECT_TRUE(QTest::qWaitFor([&] { return g->size() != foer; }, 10000)) << "the graph did not grow";
            QTest::mouseClick(d->ButtonFortsaet, Qt::LeftButton);
        },
        30000);
    W->MenuItem15->trigger();
    SetSpoergsmaal(stedfortraeder);
    ASSERT_TRUE(svar.Svaret());
    ASSERT_EQ(W->FDokument.FKlarLokke->LoekkOpdNr(), Pas);
    EXPECT_GT(vedResize, 0) << "the resize came during the run";
    const QImage b = g->grab().toImage();

    // One line through every point, a marker at each: every point is a corner of the path, and
    // where the path starts anew (a paint came between the two columns' rows of a pass) it
    // starts where it stopped.
    EXPECT_EQ(kurve->GrafSidstenr(), Pas);
    ASSERT_TRUE(kurve->FPathLinOk);
    EXPECT_EQ(kurve->fNPkt, Pas - 1);
    std::vector<QPointF> hjoerner;
    for (int i = 0; i < kurve->FPathLin.elementCount(); ++i) {
        const QPainterPath::Element e = kurve->FPathLin.elementAt(i);
        if (e.isMoveTo() && i > 0)
            EXPECT_EQ(QPointF(e), hjoerner.back()) << "a gap in the line at element " << i;
        else
            hjoerner.push_back(QPointF(e));
    }
    EXPECT_EQ(hjoerner.size(), size_t(Pas));
    // The first point is still in the picture (t = -4.99375, y = 8 sin t).
    Integer px = 0, py = 0;
    ASSERT_TRUE(g->Vaerdi2Pix(1.0 / 160 - 5, 8 * std::sin(1.0 / 160 - 5), px, py));
    EXPECT_EQ(QColor(b.pixel(px, py)).blue(), 0xC0);
    // A point cost no new layer: the layer was drawn anew only after the resize.
    EXPECT_LT(g->LagTegninger() - foer, 10);
    Vis();
}

TEST_F(Graf, SelectionTraceZoomAndThePopupInTheWindow)
{
    ChooseInInsertMenu(W.get(), Pane(1, FtopRight), W->MISoejle);
    auto* tabel = qobject_cast<ttbSoejle*>(Pane(1, FtopRight)->MyContent.data());
    ASSERT_NE(tabel, nullptr);
    Integer select = 0;
    Word err = 0;
    tabel->PutData({-4, 1}, QStringLiteral("t"), select, err);
    tabel->PutData({-2, 1}, QStringLiteral("0, 1 .. 8"), select, err);
    tabel->PutData({-4, 2}, QStringLiteral("v"), select, err);
    tabel->PutData({-2, 2}, QStringLiteral("t^2/8"), select, err);
    ASSERT_EQ(err, 0);
    tTGraf* g = NyGraf(Pane(1, Ftopleft));
    g->FGrafStyr->OpretNyGraf(0, QStringLiteral("t"), QStringLiteral("v"), tgp_fcircle3, tgl_t1, 0xFF008000);
    QTest::keyClick(g, Qt::Key_A, {});
    EXPECT_EQ(g->FAkse1->FR1, -1);
    EXPECT_EQ(g->FAkse1->FR2, 9);
    g->grab();
    Integer px = 0, py = 0;
    ASSERT_TRUE(g->Vaerdi2Pix(4, 2, px, py));
    // The mouse position and the selection in the first two status fields.
    QTest::mouseMove(g, QPoint(px, py));
    EXPECT_TRUE(W->LabelStatus1->text().startsWith(QStringLiteral("( 4")));
    // A first click on empty space makes sure the field is active (a click on an inactive field
    // only activates it); the next one selects.
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(px - 60, py - 60));
    EXPECT_TRUE(g->IsActive);
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(px, py));
    EXPECT_TRUE(dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0))->FSelected);
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral("( t , v )"));

    // The popup opens at the field's top right, with trace and delete enabled for the selection.
    QTest::mouseClick(g, Qt::RightButton, {}, QPoint(px, py));
    tGrafPopup* m = W->PopupMenuGrf;
    ASSERT_TRUE(QTest::qWaitFor([m] { return m->isVisible(); }, 1000));
    EXPECT_TRUE(m->MISproGrf->isEnabled());
    EXPECT_TRUE(m->MISletGrf->isEnabled());
    EXPECT_FALSE(m->MISltAll->isEnabled());
    Vis();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(m->MISproGrf).center());
    ASSERT_TRUE(QTest::qWaitFor([m] { return !m->isVisible(); }, 1000));
    EXPECT_TRUE(g->FSporing);
    QTest::keyClick(g, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(g->FSpnr, 8);  // from the middle point 4, five steps stop at the last
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral("( t , v )"));
    Vis();

    // Zoom mode: its text, and "+" zooms in.
    QTest::keyClick(g, Qt::Key_Z, {});
    EXPECT_FALSE(g->FSporing);
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral("Zoom ind/ud med +/-, Centrer med klik"));
    QTest::keyClick(g, Qt::Key_Escape, {});
    EXPECT_EQ(W->LabelStatus2->text(), QStringLiteral(" "));

    // "Grafvariable" opens the dialog of the field's graphs, captioned with the pane's title.
    QString titel;
    tModalSvar<TDGrafVar> svar([&](TDGrafVar* d) {
        titel = d->windowTitle();
        Vis();
        d->done(2);
    });
    g->MySpeedClick();
    m->MIGrafVar->trigger();
    m->hide();
    EXPECT_TRUE(svar.Svaret());
    EXPECT_EQ(titel, QStringLiteral("Grafvariable i  Graf1"));
}

TEST_F(Graf, ThePopupOfAClosedPaneReachesNothing)
{
    tTGraf* g = NyGraf(Pane(1, Ftopleft));
    tTGraf* anden = NyGraf(Pane(1, FtopRight));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(anden, nullptr);
    g->MySpeedClick();
    W->PopupMenuGrf->hide();
    ClosePane(Pane(1, Ftopleft));
    ASSERT_TRUE(QTest::qWaitFor([this] { return W->FDokument.FGrafFelt.At(1) == nullptr; }, 2000));
    // The bindings went with the field (a command reaching it would use freed memory), and no
    // other field took them over.
    W->PopupMenuGrf->MIZoom->trigger();
    W->PopupMenuGrf->MIBegge->trigger();
    EXPECT_FALSE(anden->FZoom);
}
