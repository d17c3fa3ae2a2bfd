// The graph-variables dialog driven by keys and clicks: typing a new row, the Return walk into the
// signature column and the choosers, the choosers' wrapping, the cursor's limits, the clipboard
// cells, and the graph field turning the rows back into graphs after OK (a row whose texts were
// both emptied deletes its graph).

#include "graphs/dialogs/farvevalg.h"
#include "graphs/dialogs/grafvardialog.h"
#include "support/graffelt_fixture.h"
#include "support/graftabeltest.h"
#include "support/modalsvar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

namespace {

using GrafVarDialog = tGrafTabelTest<TDGrafVar>;

}  // namespace

TEST(GrafVarDialogSkrift, TheHeadingsFitAtEveryFontSize)
{
    OverskrifterPasserVedHverStoerrelse<TDGrafVar>({"1. koordinat", "2. koordinat", "Signatur"}, QSize(640, 316));
}

TEST_F(GrafVarDialog, TypingAndReturnInAnEmptyRowCreatesIt)
{
    EXPECT_EQ(d->FCurcell.row, 1);
    EXPECT_EQ(d->FCurcell.col, 1);
    EXPECT_EQ(d->GrafAntal(), 0);
    Skriv("t");
    ASSERT_TRUE(d->IsEditing);
    EXPECT_EQ(d->TabEdit->text(), QStringLiteral("t"));
    Tast(Editor(), Qt::Key_Return);
    EXPECT_FALSE(d->IsEditing);
    ASSERT_EQ(d->GrafAntal(), 1);
    const tGrVarFelt* r = d->GetGrVarFelt(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Fvar1, QStringLiteral("t"));
    EXPECT_EQ(r->FVar2, QString());
    EXPECT_EQ(r->FPkt, 0);
    EXPECT_EQ(r->FLin, 0);
    EXPECT_EQ(r->FColor, 0xFF000000u);
    // Return moved the cursor one column right; from column 2 it reaches column 3 and the focus
    // goes to the marker chooser's ">".
    EXPECT_EQ(d->FCurcell.col, 2);
    Skriv("v");
    Tast(Editor(), Qt::Key_Return);
    EXPECT_EQ(r->FVar2, QStringLiteral("v"));
    EXPECT_EQ(d->FCurcell.col, 3);
    EXPECT_TRUE(d->BPktOp->hasFocus());
    // Return in the table itself closes the dialog with OK.
    Tabel()->setFocus();
    Tast(Tabel(), Qt::Key_Return);
    EXPECT_EQ(d->result(), 1);
}

TEST_F(GrafVarDialog, EscapeInTheEditorKeepsTheCellAndInTheTableCancels)
{
    Skriv("x");
    Tast(Editor(), Qt::Key_Escape);
    EXPECT_EQ(d->GrafAntal(), 0);
    EXPECT_FALSE(d->IsEditing);
    Tast(Tabel(), Qt::Key_Escape);
    EXPECT_EQ(d->result(), 2);
}

TEST_F(GrafVarDialog, TheChoosersWrapAndCreateTheCursorRow)
{
    d->BPktNed->click();
    EXPECT_EQ(d->FPktNr, 32);
    ASSERT_NE(d->GetGrVarFelt(0), nullptr);  // a row with empty coordinates
    EXPECT_EQ(d->GetGrVarFelt(0)->FPkt, 32);
    EXPECT_EQ(d->GetGrVarFelt(0)->Fvar1, QString());
    d->BPktOp->click();
    EXPECT_EQ(d->FPktNr, 0);
    d->BLinNed->click();
    EXPECT_EQ(d->FLinNr, 18);
    d->BLinOp->click();
    d->BLinOp->click();
    EXPECT_EQ(d->GetGrVarFelt(0)->FLin, 1);
    // The colour the user picks goes into the row.
    d->CBFarver->setCurrentIndex(0);
    emit d->CBFarver->activated(0);
    EXPECT_EQ(d->GetGrVarFelt(0)->FColor, d->CBFarver->Farve());
}

TEST_F(GrafVarDialog, TheCursorsLimits)
{
    Tast(Tabel(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(d->FCurcell.row, 1);
    EXPECT_EQ(d->FCurcell.col, 3);
    Tast(Tabel(), Qt::Key_Home);
    EXPECT_EQ(d->FCurcell.col, 1);
    for (int i = 0; i < 520; ++i)
        Tast(Tabel(), Qt::Key_Down);
    EXPECT_EQ(d->FCurcell.row, 500);
    EXPECT_GT(d->FTopRow, 490);
    Tast(Tabel(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(d->FCurcell.row, 1);
    EXPECT_EQ(d->FTopRow, 1);
    Tast(Tabel(), Qt::Key_Left);
    EXPECT_EQ(d->FCurcell.col, 1);
}

TEST_F(GrafVarDialog, ClipboardCells)
{
    QClipboard* c = QApplication::clipboard();
    c->setText(QStringLiteral("12"));
    Tast(Tabel(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d->GrafAntal(), 0);  // a number is not pasted
    c->setText(QStringLiteral("x\tmore\r\n"));
    Tast(Tabel(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(d->GrafAntal(), 1);
    EXPECT_EQ(d->GetGrVarFelt(0)->Fvar1, QStringLiteral("x"));
    c->setText(QString());
    Tast(Tabel(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(c->text(), QStringLiteral("x"));
    // Delete empties the text and keeps the row.
    Tast(Tabel(), Qt::Key_Delete);
    ASSERT_NE(d->GetGrVarFelt(0), nullptr);
    EXPECT_EQ(d->GetGrVarFelt(0)->Fvar1, QString());
}

TEST_F(GrafVarDialog, AClickOnTheCursorCellOpensTheEditorOnItsText)
{
    auto* r = new tGrVarFelt;
    r->Fvar1 = QStringLiteral("abc");
    d->SetGrVarFelt(0, r);
    const QRect celle = d->CelleRect(1, 1);
    QTest::mouseClick(Tabel(), Qt::LeftButton, {}, celle.center());
    ASSERT_TRUE(d->IsEditing);
    EXPECT_EQ(d->TabEdit->text(), QStringLiteral("abc"));
    EXPECT_TRUE(d->TabEditMode);
    // A click on another cell ends the edit and moves the cursor there.
    d->TabEdit->setText(QStringLiteral("abcd"));
    d->TabIsSaved = false;
    QTest::mouseClick(Tabel(), Qt::LeftButton, {}, d->CelleRect(2, 2).center());
    EXPECT_FALSE(d->IsEditing);
    EXPECT_EQ(r->Fvar1, QStringLiteral("abcd"));
    EXPECT_EQ(d->FCurcell.row, 2);
    EXPECT_EQ(d->FCurcell.col, 2);
}

// ============================== The graph field's side ==============================

using GrafVarFelt = tGrafKurveTest;

TEST_F(GrafVarFelt, TheDialogChoosesStylesAndDeletesGraphs)
{
    Sjl("t", {"0", "1"});
    Sjl("v", {"2", "3"});
    Kurve("t", "v", 3, tgl_t1, 0);
    Kurve("v", "t", 0, tgl_t1, 1);
    bool svaret = false;
    tModalSvar<TDGrafVar> svar([&](TDGrafVar* dlg) {
        svaret = true;
        EXPECT_TRUE(dlg->windowTitle().startsWith(QStringLiteral("Grafvariable i ")));
        ASSERT_EQ(dlg->GrafAntal(), 2);
        EXPECT_EQ(dlg->GetGrVarFelt(0)->Fvar1, QStringLiteral("t"));
        EXPECT_EQ(dlg->GetGrVarFelt(0)->FPkt, 3);
        dlg->GetGrVarFelt(0)->FPkt = 5;
        dlg->GetGrVarFelt(1)->Fvar1.clear();  // both texts emptied: the graph goes
        dlg->GetGrVarFelt(1)->FVar2.clear();
        auto* ny = new tGrVarFelt;
        ny->Fvar1 = QStringLiteral("t");
        ny->FVar2 = QStringLiteral("t");
        dlg->SetGrVarFelt(2, ny);
        dlg->done(1);
    });
    graf->GrafVarClick();
    EXPECT_TRUE(svaret);
    auto* g0 = dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(g0, nullptr);
    EXPECT_EQ(g0->Fpkt, 5);
    EXPECT_EQ(graf->FGrafStyr->GetGrafAt(1), nullptr);
    ASSERT_NE(graf->FGrafStyr->GetGrafAt(2), nullptr);
    EXPECT_TRUE(graf->Modified());
}

TEST_F(GrafVarFelt, CancelChangesNothingAndADoubleClickStartsOnTheFirstFreeRow)
{
    Sjl("t", {"0", "1"});
    Kurve("t", "t", 0, tgl_t1, 0);
    Integer startRaekke = 0;
    tModalSvar<TDGrafVar> svar([&](TDGrafVar* dlg) {
        startRaekke = dlg->FCurcell.row;
        dlg->GetGrVarFelt(0)->FPkt = 7;
        dlg->done(2);
    });
    graf->IsActive = true;
    QTest::mouseDClick(graf.get(), Qt::LeftButton, {}, QPoint(int(PX(-8)), int(PY(8))));
    EXPECT_TRUE(svar.Svaret());
    EXPECT_EQ(startRaekke, 2);
    EXPECT_EQ(GrafVarStartRaekke, 1);
    EXPECT_EQ(dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(0))->Fpkt, 0);
}
