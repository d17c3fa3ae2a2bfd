// The value table in a stand-in pane and window, over a stand-in document whose name lookups
// search the table's rows: typing quantities with units and expressions, the values and texts
// that follow, error numbers, Esc, the Return walk, selections by keys and mouse, deleting and
// inserting rows, column widths and the hidden Usik. column, scrolling, stepping by Ctrl+"+", the
// unit dialog, the last row's painting and the selection's tint (the whole picture is in
// tablepicture.cpp).

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/recalcstate.h"
#include "datamodel/valuerow.h"
#include "editing/displaymetrics.h"
#include "support/modalsvar.h"
#include "support/valuetabletest.h"
#include "editing/uniteditdialog.h"
#include "tables/valuetable.h"

namespace {

using VaerdiTabel = tVaerdiTabelTest;

// ---- A new table ----

TEST_F(VaerdiTabel, ANewTableHasItsColumnsWithUsikHidden)
{
    EXPECT_EQ(T->ColWidths[0], 4 * Tegnbredde);
    EXPECT_EQ(T->ColWidths[KNavn], 7 * Tegnbredde);
    EXPECT_EQ(T->ColWidths[KUdtryk], 15 * Tegnbredde);
    EXPECT_EQ(T->ColWidths[KVaerdi], 9 * Tegnbredde);
    EXPECT_EQ(T->ColWidths[KUsik], 0);
    EXPECT_EQ(T->ColWidths[KEnhed], 6 * Tegnbredde);
    EXPECT_EQ(T->NumBredde, T->ColWidths[KVaerdi]);
    EXPECT_EQ(T->EVLen(), 0);
    EXPECT_TRUE(Er(T->CurCell, 1, 1));
    // The Tekst column reaches the right edge of the field.
    EXPECT_EQ(T->ColWidth(KTekst), T->ScrWidth);
    Integer x1, x2;
    T->ColExtent(KTekst, x1, x2);
    EXPECT_EQ(x2, T->ScrWidth);

    // Right walks Navn, Udtryk, Værdi, Enhed (over the hidden Usik.), Tekst and stops there.
    const Integer venstreTilHoejre[] = {KUdtryk, KVaerdi, KEnhed, KTekst, KTekst};
    for (Integer forventet : venstreTilHoejre) {
        Tast(Qt::Key_Right);
        EXPECT_EQ(T->CurCell.col, forventet);
    }
    Tast(Qt::Key_Left);
    Tast(Qt::Key_Left);
    EXPECT_EQ(T->CurCell.col, KVaerdi) << "Left also steps over Usik.";
    // In an empty table Ctrl+End goes to row 1, not onto the header row; Ctrl+Home to the start.
    Tast(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Er(T->CurCell, 1, KTekst));
    Tast(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(Er(T->CurCell, 1, KNavn));
    Tast(Qt::Key_Up);
    EXPECT_TRUE(Er(T->CurCell, 1, KNavn));
}

// ---- The road of an edit ----

TEST_F(VaerdiTabel, AQuantityWithAUnitAndOneComputedFromItFollowEveryChange)
{
    Indtast(1, KNavn, "a");
    Indtast(1, KVaerdi, "5");
    Indtast(1, KEnhed, "km");
    EXPECT_EQ(Tekst(1, KVaerdi), "5");
    EXPECT_DOUBLE_EQ(SI(1), 5000);
    Indtast(2, KNavn, "b");
    Indtast(2, KUdtryk, "a*2");
    EXPECT_EQ(Tekst(2, KUdtryk), "a⋅2") << "a typed * is the multiplication dot";
    EXPECT_EQ(Tekst(2, KVaerdi), "10000") << "b has no unit: its SI value is shown";
    Indtast(2, KEnhed, "km");
    EXPECT_EQ(Tekst(2, KVaerdi), "10");
    EXPECT_DOUBLE_EQ(SI(2), 10000);

    // The third status field shows the SI value of the cell under the cursor.
    GaaTil(2, KVaerdi);
    EXPECT_EQ(V->Status->text(), "10000");

    Indtast(1, KVaerdi, "7");
    EXPECT_DOUBLE_EQ(SI(1), 7000);
    EXPECT_EQ(Tekst(2, KVaerdi), "14");
    EXPECT_TRUE(V->PaintList.contains(T)) << "the changed value asked for a repaint";
    EXPECT_EQ(T->EVLen(), 3);
    EXPECT_GT(V->Modified, 0);
    EXPECT_TRUE(T->Modified());

    // The value of a row with an expression cannot be typed over.
    EXPECT_FALSE(T->EditOk({2, KVaerdi}));
    EXPECT_TRUE(T->EditOk({1, KVaerdi}));
    EXPECT_FALSE(T->EditOk({1, KUdtryk})) << "nor the expression of a typed number";
}

TEST_F(VaerdiTabel, ANumberIsRightAlignedAndATextLeftAligned)
{
    Indtast(1, KVaerdi, "5");
    Indtast(2, KVaerdi, "'ord");
    EXPECT_EQ(Tekst(2, KVaerdi), "ord");
    EXPECT_EQ(T->GetVali(1), va_tal);
    EXPECT_EQ(T->GetVali(2), va_tekst);
    T->HideSelection();
    const QImage img = T->grab().toImage();
    // The column of pixels where ink first appears, from the left and from the right.
    auto blaek = [&img](const QRect& r, bool fraVenstre) {
        for (int i = 0; i < r.width(); ++i) {
            const int x = fraVenstre ? r.left() + i : r.right() - i;
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (qGray(img.pixel(x, y)) < 128)
                    return i;
        }
        return -1;
    };
    QRect tal, ord;
    T->CellRect({1, KVaerdi}, tal);
    T->CellRect({2, KVaerdi}, ord);
    tal.adjust(2, 2, -2, -2);
    ord.adjust(2, 2, -2, -2);
    ASSERT_GE(blaek(tal, false), 0);
    ASSERT_GE(blaek(ord, true), 0);
    EXPECT_LT(blaek(tal, false), blaek(tal, true)) << "the number hugs the right edge";
    EXPECT_LT(blaek(ord, true), blaek(ord, false)) << "the text hugs the left edge";
}

TEST_F(VaerdiTabel, RejectedTextsKeepTheEditorOpenWithTheirErrorNumber)
{
    Indtast(1, KNavn, "a");
    // A name that is no name, a value that is no number, a name already taken.
    const struct {
        Integer row, col;
        const char* tekst;
        Word fejl;
    } tilfaelde[] = {
        {2, KNavn, "x y", FejlINavn},
        {2, KVaerdi, "abc", FejlITal},
        {3, KNavn, "a", FejlINavn},
    };
    for (const auto& t : tilfaelde) {
        GaaTil(t.row, t.col);
        Skriv(QString::fromUtf8(t.tekst));
        Tast(Qt::Key_Return);
        EXPECT_TRUE(Redigerer()) << t.tekst;
        EXPECT_EQ(V->FejlNumre.back(), t.fejl) << t.tekst;
        EXPECT_EQ(Ed()->text(), QString::fromUtf8(t.tekst));
        Tast(Qt::Key_Escape);
        EXPECT_FALSE(T->IsEditing);
        EXPECT_TRUE(T->IsEmpty(Word(t.row))) << "nothing was stored: " << t.tekst;
    }
    EXPECT_EQ(T->EVLen(), 2) << "the rows made for the refused texts went again";
}

TEST_F(VaerdiTabel, EscLeavesTheCellAsItWas)
{
    Indtast(1, KNavn, "a");
    Indtast(1, KVaerdi, "5");
    GaaTil(1, KVaerdi);
    Tast(Qt::Key_F2);
    ASSERT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "5");
    Ed()->selectAll();
    Skriv("99");
    Tast(Qt::Key_Escape);
    EXPECT_FALSE(T->IsEditing);
    EXPECT_EQ(Tekst(1, KVaerdi), "5");
    EXPECT_DOUBLE_EQ(SI(1), 5);
    EXPECT_EQ(Fokus(), T);
}

TEST_F(VaerdiTabel, ACircularDefinitionShowsInTheStatusField)
{
    Indtast(1, KNavn, "p");
    Indtast(2, KNavn, "q");
    Indtast(2, KUdtryk, "p+1");
    Indtast(1, KUdtryk, "q+1");
    GaaTil(1, KVaerdi);
    EXPECT_EQ(V->Status->text(), "cirkeldefinition");
    EXPECT_EQ(Tekst(1, KVaerdi), "");
    // Esc after a change leaves the row set up again, still circular and still shown so.
    GaaTil(1, KUdtryk);
    Tast(Qt::Key_F2);
    Tast(Qt::Key_Escape);
    GaaTil(1, KVaerdi);
    EXPECT_EQ(V->Status->text(), "cirkeldefinition");
}

TEST_F(VaerdiTabel, ClearingEveryFieldOfARowRemovesItsObject)
{
    Indtast(1, KNavn, "a");
    ASSERT_NE(T->Raekke(1), nullptr);
    EXPECT_EQ(T->GetEVName(1), "a");
    GaaTil(1, KNavn);
    Tast(Qt::Key_Delete);
    EXPECT_EQ(T->Raekke(1), nullptr);
    EXPECT_EQ(T->EVLen(), 0);
    // Setting the default number format makes no row; another one does.
    T->SetNumFormat(4, T->DefNumFormat);
    EXPECT_EQ(T->Raekke(4), nullptr);
    T->SetNumFormat(4, 132);
    ASSERT_NE(T->Raekke(4), nullptr);
    EXPECT_EQ(T->GetNumFormat(4), 132);
    EXPECT_EQ(T->GetNumFormat(5), T->DefNumFormat);
}

TEST_F(VaerdiTabel, FindNameComparesWithLetterCase)
{
    Indtast(1, KNavn, "Masse");
    EXPECT_EQ(T->FindName("Masse"), T->Raekke(1));
    EXPECT_EQ(T->FindName("masse"), nullptr);
    EXPECT_EQ(T->FindName(""), nullptr) << "a row without a name does not hold the empty one";
    EXPECT_EQ(T->GetEVInfo(1), "Masse");
    Indtast(2, KNavn, "f(x)");
    EXPECT_EQ(T->GetEVInfo(2), "f(x)");
    T->Sletall();
    EXPECT_EQ(T->EVLen(), 0);
}

// ---- Stepping and the unit dialog ----

TEST_F(VaerdiTabel, CtrlPlusAndCtrlMinusStepTheValue)
{
    Indtast(1, KVaerdi, "5");
    GaaTil(1, KVaerdi);
    const double trin = 0.01;  // the step of a new row
    Tast(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(SI(1), 5 + trin, 1e-12);
    Tast(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_NEAR(SI(1), 5 + 2 * trin, 1e-12);
    Tast(Qt::Key_Minus, Qt::ControlModifier);
    Tast(Qt::Key_Minus, Qt::ControlModifier);
    Tast(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(SI(1), 5 - trin, 1e-12);
    EXPECT_FALSE(Ed()->isVisible());
}

TEST_F(VaerdiTabel, ExtendedEditingOfTheUnitOpensTheUnitDialog)
{
    Indtast(1, KVaerdi, "36");
    GaaTil(1, KEnhed);
    QString faktor;
    tModalSvar<TFDEditEnh> svar([&faktor](TFDEditEnh* d) {
        d->Edit1->setText("km/h");
        faktor = d->LenhedsFactor->text();
        d->accept();
    });
    Tast(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(svar.Svaret());
    EXPECT_EQ(faktor, "0.277778");
    EXPECT_EQ(Tekst(1, KEnhed), "km/h");
    EXPECT_EQ(Tekst(1, KVaerdi), "36") << "a typed number keeps what it shows";
    EXPECT_NEAR(SI(1), 10, 1e-12);
    EXPECT_FALSE(T->IsEditing);
}

// ---- The Return walk ----

TEST_F(VaerdiTabel, ReturnWalksDownTheSelectedRowsAndStartsAgain)
{
    GaaTil(2, KVaerdi);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(Er(T->Selection.back().Cell2, 4, KVaerdi));
    for (const char* v : {"1", "2", "3"}) {
        Skriv(v);
        Tast(Qt::Key_Return);
    }
    EXPECT_DOUBLE_EQ(SI(2), 1);
    EXPECT_DOUBLE_EQ(SI(3), 2);
    EXPECT_DOUBLE_EQ(SI(4), 3);
    EXPECT_TRUE(Er(T->CurCell, 2, KVaerdi)) << "after the last cell the walk starts again";
    ASSERT_EQ(T->Selection.size(), 1u) << "the walk leaves the selection as it is";
    EXPECT_TRUE(Er(T->Selection[0].Cell1, 2, KVaerdi));
    EXPECT_TRUE(Er(T->Selection[0].Cell2, 4, KVaerdi));
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 4, KVaerdi));
    // A selection of one cell keeps the cursor.
    GaaTil(5, KNavn);
    Tast(Qt::Key_Return);
    EXPECT_TRUE(Er(T->CurCell, 5, KNavn));
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 5, KNavn));
}

TEST_F(VaerdiTabel, ReturnInACellBlockGoesDownEachColumnAndSkipsTheHiddenOne)
{
    // Værdi, Usik. (hidden) and Enhed of rows 1-2.
    GaaTil(1, KVaerdi);
    T->ExtendSelTo({2, KEnhed});
    const tCell gang[] = {{2, KVaerdi}, {1, KEnhed}, {2, KEnhed}, {1, KVaerdi}};
    for (const tCell& c : gang) {
        Tast(Qt::Key_Return);
        EXPECT_TRUE(Er(T->CurCell, c.row, c.col)) << c.row << "," << c.col;
    }
}

TEST_F(VaerdiTabel, ReturnCrossesTwoColumnRecordsThenGoesToTheNextRow)
{
    // Ctrl+clicks on the headers of Navn and Enhed: two records of whole columns.
    QTest::mouseClick(T, Qt::LeftButton, {}, Midt({0, KNavn}));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ControlModifier, Midt({0, KEnhed}));
    ASSERT_EQ(T->Selection.size(), 2u);
    EXPECT_EQ(T->Selection[1].SelTyp, slCol);
    ASSERT_TRUE(Er(T->CurCell, 1, KNavn));
    const tCell gang[] = {{1, KEnhed}, {2, KNavn}, {2, KEnhed}, {3, KNavn}};
    for (const tCell& c : gang) {
        Tast(Qt::Key_Return);
        EXPECT_TRUE(Er(T->CurCell, c.row, c.col)) << c.row << "," << c.col;
    }
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 2, KEnhed));
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 2, KNavn));
}

TEST_F(VaerdiTabel, ShiftReturnFromTheTopOfTwoCellBlocksGoesToTheNearestColumnToTheLeft)
{
    // Two records of cells (as a stream or a paste may leave them): Udtryk-Værdi of rows 3-4
    // and Navn of rows 6-7, the cursor at the top of the first.
    tSelRec a;
    a.Cell1 = {3, KUdtryk};
    a.Cell2 = {4, KVaerdi};
    tSelRec b;
    b.Cell1 = {6, KNavn};
    b.Cell2 = {7, KNavn};
    T->Selection = {a, b};
    T->SelNr = 0;
    T->CurCell = {3, KUdtryk};
    T->DoInvalidate();
    T->ShowSelection();
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 7, KNavn)) << "the bottom of Navn, held by the second record";
    EXPECT_EQ(T->SelNr, 1);
    Tast(Qt::Key_Return);
    EXPECT_TRUE(Er(T->CurCell, 3, KUdtryk)) << "on to the next column to the right, in the first";
    EXPECT_EQ(T->SelNr, 0);
}

// ---- Selections, deleting and inserting ----

TEST_F(VaerdiTabel, RowsSelectedByCtrlClicksAreDeletedAndTheRestMoveUp)
{
    for (Integer r = 1; r <= 7; ++r)
        Indtast(r, KNavn, QStringLiteral("v%1").arg(r));
    Indtast(7, KUdtryk, "v6*2");
    Indtast(6, KVaerdi, "3");
    ASSERT_DOUBLE_EQ(SI(7), 6);
    // Rows 2, 4-5 (a click and a Shift+click) and 4 again, each a record of whole rows.
    QTest::mouseClick(T, Qt::LeftButton, {}, Midt({2, 0}));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ControlModifier, Midt({4, 0}));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ShiftModifier, Midt({5, 0}));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ControlModifier, Midt({4, 0}));
    ASSERT_EQ(T->Selection.size(), 3u);
    for (const tSelRec& rec : T->Selection)
        EXPECT_EQ(rec.SelTyp, slRow);
    Tast(Qt::Key_Delete);
    const char* tilbage[] = {"v1", "v3", "v6", "v7"};
    for (Word r = 1; r <= 4; ++r) {
        EXPECT_EQ(T->GetEVName(r), tilbage[r - 1]) << r;
        EXPECT_EQ(T->Raekke(r)->FVarNum, r) << "renumbered";
    }
    EXPECT_EQ(T->EVLen(), 5);
    EXPECT_FALSE(IOpdatering);
    EXPECT_TRUE(AutoOpdater);
    // The dependency moved with the rows.
    Indtast(3, KVaerdi, "4");
    EXPECT_DOUBLE_EQ(SI(4), 8);
    EXPECT_EQ(T->Selection.size(), 1u);
    EXPECT_EQ(T->MusForm(), crDefault);
}

TEST_F(VaerdiTabel, DeletingCellsClearsOnlyWhatMayBeEdited)
{
    Indtast(1, KNavn, "a");
    Indtast(1, KVaerdi, "2");
    Indtast(2, KNavn, "b");
    Indtast(2, KUdtryk, "a+1");
    Indtast(2, KTekst, "note");
    // Udtryk-Værdi of both rows: a's value and b's expression go; b's value, computed, is no
    // cell of its own; the names and the text stay.
    GaaTil(1, KUdtryk);
    T->ExtendSelTo({2, KVaerdi});
    Tast(Qt::Key_Backspace);
    EXPECT_EQ(T->GetVali(1), va_tom);
    EXPECT_EQ(Tekst(2, KUdtryk), "");
    EXPECT_EQ(T->GetEVName(1), "a");
    EXPECT_EQ(T->GetEVName(2), "b");
    EXPECT_EQ(Tekst(2, KTekst), "note");
    // A single cell clears only itself.
    Indtast(1, KVaerdi, "2");
    GaaTil(1, KNavn);
    Tast(Qt::Key_Delete);
    EXPECT_EQ(T->GetEVName(1), "");
    EXPECT_DOUBLE_EQ(SI(1), 2);
}

TEST_F(VaerdiTabel, InsertOpensAsManyRowsAsTheSelectionSpansAndNoMore)
{
    for (Integer r = 1; r <= 6; ++r)
        Indtast(r, KNavn, QStringLiteral("n%1").arg(r));
    GaaTil(3, KNavn);
    T->ExtendSelTo({5, KVaerdi});
    Tast(Qt::Key_Insert);
    EXPECT_EQ(T->GetEVName(3), "");
    EXPECT_EQ(T->GetEVName(6), "n3");
    EXPECT_EQ(T->GetEVName(9), "n6");
    EXPECT_EQ(T->Raekke(9)->FVarNum, 9);
    EXPECT_EQ(T->EVLen(), 10);

    // A whole column asks for one row.
    QTest::mouseClick(T, Qt::LeftButton, {}, Midt({0, KVaerdi}));
    ASSERT_EQ(T->Selection[0].SelTyp, slCol);
    Tast(Qt::Key_Insert);
    EXPECT_EQ(T->GetEVName(2), "n1");
    EXPECT_EQ(T->GetEVName(3), "n2");
    EXPECT_EQ(T->EVLen(), 11);
}

TEST_F(VaerdiTabel, InsertNeverPushesARowPastTheLast)
{
    T->SetEVName(15998, "naestsidst");
    T->SetEVName(16000, "sidst");
    GaaTil(15990, KNavn);
    T->ExtendSelTo({15999, KNavn});
    Tast(Qt::Key_Insert);
    EXPECT_EQ(T->GetEVName(16000), "sidst") << "the table is full: nothing moves";
    T->SetEVName(16000, "");
    T->RydVar(16000);
    GaaTil(15990, KNavn);
    T->ExtendSelTo({15999, KNavn});
    Tast(Qt::Key_Insert);
    EXPECT_EQ(T->GetEVName(16000), "naestsidst") << "two rows were free below the last one";
    EXPECT_EQ(T->EVLen(), 16001);
}

// ---- Widths ----

TEST_F(VaerdiTabel, DraggingAHeaderBorderResizesTheColumn)
{
    const Integer kant = Hoejrekant(KNavn);
    const QPoint tryk(kant - 2, T->BotHeight / 2);
    QTest::mouseMove(T, tryk);
    EXPECT_EQ(T->MusForm(), crSizeWE);
    QTest::mousePress(T, Qt::LeftButton, {}, tryk);
    QTest::mouseMove(T, tryk + QPoint(30, 0));
    QTest::mouseRelease(T, Qt::LeftButton, {}, tryk + QPoint(30, 0));
    EXPECT_NEAR(T->ColWidths[KNavn], 7 * Tegnbredde + 30, 2);
    EXPECT_TRUE(T->Modified());
    // Narrower than one character hides it.
    T->SetKolBredde(KNavn, CharWidth - 1);
    EXPECT_EQ(T->ColWidths[KNavn], 0);
}

TEST_F(VaerdiTabel, UsikIsDraggedOpenAtTheBorderAfterIt)
{
    const Integer kant = Hoejrekant(KVaerdi);  // where Usik. (width 0) and Enhed begin
    const QPoint tryk(kant + 3, T->BotHeight / 2);
    QTest::mouseMove(T, tryk);
    EXPECT_EQ(T->MusForm(), crHSplit);
    QTest::mousePress(T, Qt::LeftButton, {}, tryk);
    QTest::mouseMove(T, tryk + QPoint(40, 0));
    QTest::mouseRelease(T, Qt::LeftButton, {}, tryk + QPoint(40, 0));
    EXPECT_GE(T->ColWidths[KUsik], 40);
    EXPECT_EQ(T->ColWidths[KVaerdi], 9 * Tegnbredde) << "Værdi keeps its width";
    GaaTil(1, KVaerdi);
    Tast(Qt::Key_Right);
    EXPECT_EQ(T->CurCell.col, KUsik) << "an open Usik. is a column like the others";
    Indtast(1, KUsik, "0.1");
    EXPECT_EQ(Tekst(1, KUsik), "0.1");
}

TEST_F(VaerdiTabel, ADragSelectsToTheCellUnderThePointAndStepsAtTheEdges)
{
    GaaTil(1, KVaerdi);
    QTest::mousePress(T, Qt::LeftButton, {}, Midt({2, KNavn}));
    ASSERT_TRUE(Er(T->CurCell, 2, KNavn));
    struct tTrin {
        const char* hvad;
        QPoint til;
        tCell hjoerne;  // Cell2 of the record afterwards
    } trin[] = {
        {"the cell under the point", Midt({4, KUdtryk}), {4, KUdtryk}},
        {"at the right edge one column on", QPoint(T->ScrWidth, Midt({4, KUdtryk}).y()), {4, KVaerdi}},
        {"at the header band one row up", QPoint(Midt({4, KNavn}).x(), T->BotHeight), {3, KVaerdi}},
        {"at the row labels one column back", QPoint(T->ColWidths[0], Midt({3, KNavn}).y()), {3, KUdtryk}},
    };
    for (const tTrin& t : trin) {
        QTest::mouseMove(T, t.til);
        ASSERT_EQ(T->Selection.size(), 1u) << t.hvad;
        EXPECT_TRUE(Er(T->Selection[0].Cell1, 2, KNavn)) << t.hvad;
        EXPECT_TRUE(Er(T->Selection[0].Cell2, t.hjoerne.row, t.hjoerne.col)) << t.hvad;
    }
    QTest::mouseRelease(T, Qt::LeftButton, {}, QPoint(T->ColWidths[0], Midt({3, KNavn}).y()));

    // A record of whole rows takes no column step: past the right edge it follows the row.
    QTest::mousePress(T, Qt::LeftButton, {}, Midt({2, 0}));
    ASSERT_EQ(T->Selection[0].SelTyp, slRow);
    QTest::mouseMove(T, QPoint(T->ScrWidth, Midt({5, 0}).y()));
    QTest::mouseRelease(T, Qt::LeftButton, {}, QPoint(T->ScrWidth, Midt({5, 0}).y()));
    EXPECT_EQ(T->Selection[0].Cell2.row, 5);
    EXPECT_EQ(T->LeftCol, KNavn);
}

TEST_F(VaerdiTabel, ARecordCoversItsCellsAndWholeRowsOrColumnsReachTheEdgesOfTheDataArea)
{
    const Integer hoejre = T->ScrWidth - 1;
    const Integer bund = T->ScrHeight - 1;
    const tPostTilfaelde poster[] = {
        {"cells, the corners in either order", slCell, {4, KVaerdi}, {2, KNavn},
         QRect(Celle({2, KNavn}).topLeft(), Celle({4, KVaerdi}).bottomRight())},
        {"whole rows from the row labels to the right edge", slRow, {3, KNavn}, {2, KNavn},
         QRect(QPoint(T->ColWidths[0], Celle({2, KNavn}).top()), QPoint(hoejre, Celle({3, KNavn}).bottom()))},
        {"whole columns from the header band to the bottom", slCol, {1, KUdtryk}, {16000, KVaerdi},
         QRect(QPoint(Celle({1, KUdtryk}).left(), T->BotHeight), QPoint(Celle({1, KVaerdi}).right(), bund))},
        {"everything", slAll, {1, KNavn}, {16000, KTekst},
         QRect(Celle({1, KNavn}).topLeft(), QPoint(Celle({1, KTekst}).right(), bund))},
    };
    TjekPoster(poster);

    // Scrolled down to row 5: rows above the field are cut at the header band, and a record of
    // them alone is empty (and so not drawn).
    T->TopRow = 5;
    EXPECT_EQ(PostRect(slRow, {2, KNavn}, {7, KNavn}),
              QRect(QPoint(T->ColWidths[0], T->BotHeight), QPoint(hoejre, Celle({7, KNavn}).bottom())));
    EXPECT_TRUE(PostRect(slCell, {2, KNavn}, {3, KVaerdi}).isEmpty());
    EXPECT_EQ(T->SelStruct, SlZero);
}

// ---- Scrolling ----

TEST_F(VaerdiTabel, MovingPastTheRightEdgeScrollsByColumnsAndKeepsAWideColumnOnScreen)
{
    V->resize(320, 300);
    QCoreApplication::processEvents();  // the resize and the layout it posts are served
    T->SetKolBredde(KUdtryk, 600);  // wider than the field
    GaaTil(1, KNavn);
    Tast(Qt::Key_Right);
    EXPECT_EQ(T->CurCell.col, KUdtryk);
    EXPECT_EQ(T->LeftCol, KUdtryk) << "the wide column starts at the left edge";
    Tast(Qt::Key_Right);
    EXPECT_EQ(T->LeftCol, KVaerdi);
    QRect r;
    T->CellRect(T->CurCell, r);
    EXPECT_EQ(r.left(), T->ColWidths[0]);
    Tast(Qt::Key_Home);
    EXPECT_EQ(T->CurCell.col, KNavn);
    EXPECT_EQ(T->LeftCol, KNavn);
}

TEST_F(VaerdiTabel, ACellIsScrolledIntoViewMinimallyToBeSeenAndWithRoomToBeEdited)
{
    V->resize(320, 300);
    QTest::qWait(10);
    T->SetKolBredde(KUdtryk, 600);  // wider than the field
    T->SetEVName(60, "langt");
    T->OpdaterScrollbars();  // the bar shows, and the field is what is left
    QTest::qWait(10);
    // Rows are equally high: a row below the field becomes the last one wholly on screen.
    const Integer synlige = (T->ScrHeight - T->BotHeight) / T->DefRowHeight;
    struct tRul {
        const char* hvad;
        Integer fraLeftCol;
        tCell celle;
        bool tilRedigering;
        Integer leftCol, topRow;  // afterwards
    } rul[] = {
        {"a cell on screen scrolls nothing", KNavn, {2, KNavn}, false, KNavn, 1},
        {"a wide column to be seen starts at the left edge", KNavn, {1, KUdtryk}, false, KUdtryk, 1},
        {"a wide column to be edited shows its start beside the column before", KNavn, {1, KUdtryk}, true,
         KNavn, 1},
        {"a column left of the field becomes the first", KEnhed, {1, KVaerdi}, false, KVaerdi, 1},
        {"a row below the field becomes the last", KNavn, {40, KNavn}, false, KNavn, 40 - synlige + 1},
        {"a row below the field to be edited alike", KNavn, {40, KNavn}, true, KNavn, 40 - synlige + 1},
    };
    GaaTil(2, KNavn);
    for (const tRul& r : rul) {
        T->LeftCol = r.fraLeftCol;
        T->TopRow = 1;
        RulTil(r.celle, r.tilRedigering);
        EXPECT_EQ(T->LeftCol, r.leftCol) << r.hvad;
        EXPECT_EQ(T->TopRow, r.topRow) << r.hvad;
        // The selection follows the scroll: it is drawn where its cell shows now.
        EXPECT_EQ(T->Selection[0].TheRect, Celle({2, KNavn})) << r.hvad;
    }
}

TEST_F(VaerdiTabel, TheScrollBarAppearsWithMoreRowsThanFitAndTheWheelScrollsByRows)
{
    EXPECT_FALSE(V->Rude->Bar->isVisibleTo(V->Rude));
    T->SetEVName(60, "langt");
    T->OpdaterScrollbars();
    EXPECT_TRUE(V->Rude->Bar->isVisibleTo(V->Rude));
    QCoreApplication::processEvents();  // the layout the scroll bar posts is served
    QWheelEvent ned(QPointF(50, 50), T->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(T, &ned);
    QApplication::sendEvent(T, &ned);
    EXPECT_EQ(T->TopRow, 3);
    QWheelEvent op(QPointF(50, 50), T->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    for (int i = 0; i < 5; ++i)
        QApplication::sendEvent(T, &op);
    EXPECT_EQ(T->TopRow, 1) << "never above row 1";

    // The bar at its end (its value and its page reach 100) shows the last rows.
    V->Rude->Bar->setValue(100 - V->Rude->Bar->pageStep());
    const Integer synlige = (T->ScrHeight - T->BotHeight) / T->DefRowHeight;
    EXPECT_LE(T->TopRow, 61);
    EXPECT_GE(T->TopRow + synlige - 1, 61) << "row 61 is on screen";
    // Moving the cursor below the field scrolls it into view.
    V->Rude->Bar->setValue(0);
    GaaTil(1, KNavn);
    Tast(Qt::Key_PageDown);
    Tast(Qt::Key_PageDown);
    Tast(Qt::Key_PageDown);
    QRect r;
    T->CellRect(T->CurCell, r);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_LE(r.bottom(), T->ScrHeight);
}

// ---- Painting ----

TEST_F(VaerdiTabel, TheLastRowIsPaintedLikeTheOthers)
{
    T->SetEVName(16000, "WWWW");
    GaaTil(16000, KUdtryk);
    T->HideSelection();
    const QImage img = T->grab().toImage();
    QRect r;
    T->CellRect({16000, KNavn}, r);
    ASSERT_FALSE(r.isEmpty());
    int moerke = 0;
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
        for (int x = r.left() + 2; x < r.right() - 1; ++x)
            moerke += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(moerke, 10) << "the name in row 16000 is drawn";
}

TEST_F(VaerdiTabel, SelectionsAreTintedWithTheCursorCellWhite)
{
    const QColor tint = QColor::fromRgba(0x2F2A96FFu);
    auto blandet = [&tint](const QColor& bund) {
        const double a = tint.alphaF();
        return QColor(int(tint.red() * a + bund.red() * (1 - a) + 0.5),
                      int(tint.green() * a + bund.green() * (1 - a) + 0.5),
                      int(tint.blue() * a + bund.blue() * (1 - a) + 0.5));
    };
    auto naer = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    // Whole rows 2-3: their labels are tinted, the cursor cell stays white.
    QTest::mouseClick(T, Qt::LeftButton, {}, Midt({2, 0}));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ShiftModifier, Midt({3, 0}));
    QImage img = T->grab().toImage();
    QRect r;
    T->CellRect({3, 0}, r);
    EXPECT_TRUE(naer(img.pixelColor(2, r.top() + 2), blandet(Qt::white))) << "row label";
    T->CellRect({3, KUdtryk}, r);
    EXPECT_TRUE(naer(img.pixelColor(r.left() + 3, r.top() + 3), blandet(Qt::white))) << "cell";
    T->CellRect({2, KNavn}, r);
    EXPECT_EQ(img.pixelColor(r.left() + 3, r.top() + 3), QColor(Qt::white)) << "cursor cell";
    T->CellRect({4, KUdtryk}, r);
    EXPECT_EQ(img.pixelColor(r.left() + 3, r.top() + 3), QColor(Qt::white)) << "outside";

    // A whole column: its header is tinted.
    QTest::mouseClick(T, Qt::LeftButton, {}, Midt({0, KEnhed}));
    img = T->grab().toImage();
    T->CellRect({1, KEnhed}, r);
    EXPECT_TRUE(naer(img.pixelColor(r.left() + 2, 2), blandet(Qt::white))) << "header";
    EXPECT_EQ(img.pixelColor(r.left() + 3, r.top() + 3), QColor(Qt::white)) << "cursor cell";
    T->CellRect({5, KEnhed}, r);
    EXPECT_TRUE(naer(img.pixelColor(r.left() + 3, r.top() + 3), blandet(Qt::white)));
}

}  // namespace
