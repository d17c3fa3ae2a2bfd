// The column table in a stand-in pane and window, over a stand-in document whose name lookups
// search the table's columns: a new table's header rows, typing names, sequences and formulas
// with real keys, recursive columns, texts and numbers in the data rows, the emptiness of a
// column, the cursor steps and the Return walk, the 2-pixel gap, the scroll bars and the wheel,
// hidden columns, single-value columns, the repaint requests and the picture.

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

#include "datamodel/recalcstate.h"
#include "datamodel/valuerow.h"
#include "editing/displaymetrics.h"
#include "support/columntabletest.h"
#include "tables/columntable.h"

namespace {

// ---- A new table ----

TEST_F(SoejleTabel, ANewTableShowsItsHeaderRowsWithTheCursorOnTheFirstName)
{
    const Integer raekker[] = {RTekst, RNavn, REnhed, RUdtryk, RUsik, 0};
    const char* kinds[] = {"Tekst", "Navn", "Enhed", "Udtryk", "Usik.", "Værdi"};
    const bool vist[] = {true, true, true, true, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(FeltOverskrift(T->RowKind(raekker[i])), QString::fromUtf8(kinds[i]));
        EXPECT_EQ(T->RowOn(raekker[i]), vist[i]) << kinds[i];
    }
    EXPECT_TRUE(Er(T->CurCell, RNavn, 1));
    EXPECT_EQ(T->NumCols(), 0);
    EXPECT_EQ(T->ColWidth(0), 6 * CharWidth);
    EXPECT_EQ(T->ColWidth(1), T->DefColWidth);
    // The band holds five rows (Usik. is hidden) under the strip of column numbers; the data
    // rows start two pixels below it.
    EXPECT_EQ(T->ScrHTop, T->BotHeight);
    EXPECT_EQ(T->ScrHBot, T->ScrHTop + 5 * T->DefRowHeight);
    EXPECT_EQ(T->ScrNTop, T->ScrHBot + 2);
    EXPECT_EQ(T->ScrLeft, T->ColWidth(0));

    // Up and down step over the hidden Usik. row, and between row 0 and the first data row.
    const Integer ned[] = {REnhed, RUdtryk, 0, 1, 2};
    for (Integer r : ned) {
        Tast(Qt::Key_Down);
        EXPECT_EQ(T->CurCell.row, r);
    }
    Tast(Qt::Key_Up);
    Tast(Qt::Key_Up);
    EXPECT_EQ(T->CurCell.row, 0);
    Tast(Qt::Key_Up);
    EXPECT_EQ(T->CurCell.row, RUdtryk);
    // Page down walks the band to row 0, then to the data rows; Ctrl+Page Up back to the top.
    GaaTil(RTekst, 1);
    Tast(Qt::Key_PageDown);
    EXPECT_EQ(T->CurCell.row, 0);
    Tast(Qt::Key_PageDown);
    EXPECT_EQ(T->CurCell.row, 1);
    Tast(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(T->CurCell.row, RTekst);

    // The shown flags rule the band: Usik. shown makes it one row higher and a step reaches it;
    // Enhed hidden under the cursor sends the cursor on to the next shown row.
    T->SetRowHeadOn(RUsik, true);
    EXPECT_EQ(T->ScrHBot, T->ScrHTop + 6 * T->DefRowHeight);
    GaaTil(RUdtryk, 1);
    Tast(Qt::Key_Down);
    EXPECT_EQ(T->CurCell.row, RUsik);
    GaaTil(REnhed, 1);
    T->SetRowHeadOn(REnhed, false);
    EXPECT_EQ(T->CurCell.row, RUdtryk);
    EXPECT_EQ(T->ScrHBot, T->ScrHTop + 5 * T->DefRowHeight);
    T->SetRowHeadOn(0, false);
    EXPECT_TRUE(T->RowOn(0)) << "row 0 is always shown";
}

// ---- Typing ----

TEST_F(SoejleTabel, TypingANameMakesTheColumnAndClearingItRemovesItAgain)
{
    Skriv("t");
    Tast(Qt::Key_Return);
    tSjlDatFelt* t = T->Soejle(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetNavn(), "t");
    EXPECT_EQ(t->FVarNum, 1);
    EXPECT_EQ(t->GetColWidth(), T->DefColWidth);
    EXPECT_EQ(t->FNumFormat, T->DefNumFormat);
    EXPECT_EQ(T->NumCols(), 2);
    EXPECT_EQ(T->GetColName(1), "t");
    EXPECT_EQ(T->FindName("t"), t);
    EXPECT_EQ(T->FindName("T"), nullptr) << "letter case counts";
    EXPECT_TRUE(T->Modified());
    EXPECT_GT(V->Modified, 0);
    top_datt* fundet = nullptr;
    EXPECT_FALSE(Doc.FreeName("t", fundet));
    EXPECT_EQ(fundet, t);

    // Space opens the editor on the name; its only letter goes and the column with it.
    GaaTil(RNavn, 1);
    Tast(Qt::Key_Space);
    ASSERT_TRUE(T->IsEditing);
    EXPECT_EQ(Ed()->text(), "t");
    Tast(Qt::Key_End);
    Tast(Qt::Key_Backspace);
    Tast(Qt::Key_Return);
    EXPECT_EQ(T->Soejle(1), nullptr);
    EXPECT_EQ(T->NumCols(), 0);
    EXPECT_EQ(T->GetColName(1), "");
}

TEST_F(SoejleTabel, ANameGivenThroughTheServiceOrTheCellMakesAndRemovesTheColumnAlike)
{
    const struct {
        const char* hvad;
        void (*gem)(ttbSoejle& t, Integer col, const QString& MR);
    } veje[] = {
        {"SetcolName", [](ttbSoejle& t, Integer col, const QString& MR) { t.SetcolName(Word(col), MR); }},
        {"PutData", [](ttbSoejle& t, Integer col, const QString& MR) {
             Integer select = 0;
             Word err = 0;
             t.PutData({RNavn, col}, MR, select, err);
         }},
    };
    for (const auto& v : veje) {
        T->SetModified(false);
        v.gem(*T, 2, QString());
        EXPECT_EQ(T->Soejle(2), nullptr) << v.hvad << ": nothing to store makes no column";
        EXPECT_FALSE(T->Modified()) << v.hvad;
        v.gem(*T, 2, "n");
        ASSERT_NE(T->Soejle(2), nullptr) << v.hvad;
        EXPECT_EQ(T->GetColName(2), "n") << v.hvad;
        EXPECT_TRUE(T->Modified()) << v.hvad;
        v.gem(*T, 2, QString());
        EXPECT_EQ(T->Soejle(2), nullptr) << v.hvad << ": the emptied column goes";
    }
}

TEST_F(SoejleTabel, AColumnWithAWidthFormatOrStepOfItsOwnKeepsItsObject)
{
    // Emptied of its last text, a column keeps its object while anything of it differs from the
    // table's defaults; it goes as soon as nothing does.
    for (int hvad = 0; hvad < 3; ++hvad) {
        SCOPED_TRACE(hvad);
        Indtast(RTekst, 2, "x");
        tSjlDatFelt* s = T->Soejle(2);
        ASSERT_NE(s, nullptr);
        if (hvad == 0)
            T->SetKolBredde(2, 15 * CharWidth);
        else if (hvad == 1)
            s->FNumFormat = 3212;
        else
            s->FStep = 3;
        EXPECT_FALSE(T->IsEmpty(2));
        Integer select = 0;
        Word err = 0;
        T->PutData({RTekst, 2}, QString(), select, err);
        ASSERT_EQ(T->Soejle(2), s) << "the column keeps its object";
        EXPECT_FALSE(T->IsEmpty(2));
        s->FNumFormat = T->DefNumFormat;
        s->FStep = T->DefStep;
        T->SetKolBredde(2, T->DefColWidth);
        EXPECT_TRUE(T->IsEmpty(2));
        EXPECT_EQ(T->Soejle(2), nullptr) << "back at the defaults it goes";
    }
    // A width given to a column without an object makes one.
    T->SetKolBredde(3, 4 * CharWidth);
    ASSERT_NE(T->Soejle(3), nullptr);
    EXPECT_EQ(T->ColWidth(3), 4 * CharWidth);
    T->SetKolBredde(3, CharWidth - 1);
    EXPECT_EQ(T->ColWidth(3), 0) << "narrower than a character hides it";
}

TEST_F(SoejleTabel, ASequenceFillsItsRowsAndAFormulaColumnFollowsEveryChange)
{
    Indtast(RNavn, 1, "t");
    Indtast(RUdtryk, 1, "0, 0.5 .. 2");
    EXPECT_EQ(Raekker(1, 0, 5), (QStringList{"0", "0.5", "1", "1.5", "2", ""}));
    EXPECT_EQ(Vist(RUdtryk, 1), "0, 0.5 .. 2");
    Indtast(RNavn, 2, "s");
    Indtast(RUdtryk, 2, "t^2");
    EXPECT_EQ(Raekker(2, 0, 5), (QStringList{"0", "0.25", "1", "2.25", "4", ""}));
    // The computed rows cannot be typed over: a key there opens no editor.
    EXPECT_FALSE(T->EditOk({3, 2}));
    EXPECT_FALSE(T->EditOk({3, 1})) << "nor the rows of a sequence";
    GaaTil(3, 2);
    Skriv("7");
    EXPECT_FALSE(T->IsEditing);

    Indtast(RUdtryk, 1, "1, 2 .. 3");
    EXPECT_EQ(Raekker(2, 0, 3), (QStringList{"1", "4", "9", ""})) << "s follows t at once";
    EXPECT_TRUE(V->PaintList.contains(T)) << "the changed cells asked for a repaint";

    // A unit in the Enhed row: the typed rows keep what they show.
    Indtast(REnhed, 1, "km");
    EXPECT_EQ(Raekker(1, 0, 2), (QStringList{"1", "2", "3"}));
    GaaTil(1, 1);
    EXPECT_EQ(V->Status->text(), "2000") << "the information line shows the SI value";
}

TEST_F(SoejleTabel, ARecursiveColumnIteratesUpToTheLimit)
{
    Indtast(RNavn, 1, "x");
    Indtast(RUdtryk, 1, "1, x~*2");
    tSjlDatFelt* x = T->Soejle(1);
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->FTildeformel);
    EXPECT_EQ(Raekker(1, 0, 3), (QStringList{"1", "2", "4", "8"}));
    GaaTil(10, 1);
    EXPECT_EQ(V->Status->text(), "1024");
    EXPECT_EQ(x->SidsteNr(), Integer(ColumnIterMax)) << "the passes stop at the iteration limit";

    // A formula that only reads earlier rows of itself has its start value typed in row 0.
    Indtast(RNavn, 2, "y");
    Indtast(RUdtryk, 2, "y~+1");
    EXPECT_TRUE(T->EditOk({0, 2}));
    EXPECT_FALSE(T->EditOk({1, 2}));
    Indtast(0, 2, "5");
    EXPECT_EQ(Raekker(2, 0, 3), (QStringList{"5", "6", "7", "8"}));

    // Recomputing the recursive columns after a change of the limit reaches the new limit, in
    // every column up to the last one in use.
    T->SetcolName(MaxRaekke, "z");
    Integer select = 0;
    Word err = 0;
    T->PutData({RUdtryk, Integer(MaxRaekke)}, "1, z~+1", select, err);
    ASSERT_EQ(err, 0);
    const Word foer = ColumnIterMax;
    ColumnIterMax = Word(foer + 20);
    T->OpdaterTilder();
    EXPECT_EQ(T->Soejle(MaxRaekke)->SidsteNr(), Integer(ColumnIterMax));
    EXPECT_EQ(x->SidsteNr(), Integer(ColumnIterMax));
    ColumnIterMax = foer;
}

TEST_F(SoejleTabel, TextsAndNumbersInTheDataRowsAreAlignedByTheirKind)
{
    Indtast(1, 1, "'abc");
    Indtast(2, 1, "2*3");
    EXPECT_EQ(Vist(1, 1), "abc");
    EXPECT_EQ(Vist(2, 1), "6");
    tSjlDatFelt* s = T->Soejle(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetVali(1), va_tekst);
    EXPECT_EQ(s->GetVali(2), va_tal);
    Indtast(3, 1, "2*");
    EXPECT_TRUE(T->IsEditing) << "a text that is no number is refused";
    EXPECT_EQ(V->FejlNumre.back(), FejlITal);
    Tast(Qt::Key_Escape);

    T->HideSelection();
    const QImage img = T->grab().toImage();
    auto blaek = [&img](QRect r, bool fraVenstre) {
        r.adjust(2, 2, -2, -2);
        for (int i = 0; i < r.width(); ++i) {
            const int x = fraVenstre ? r.left() + i : r.right() - i;
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (qGray(img.pixel(x, y)) < 128)
                    return i;
        }
        return -1;
    };
    QRect tekst, tal, navn;
    T->CellRect({1, 1}, tekst);
    T->CellRect({2, 1}, tal);
    ASSERT_GE(blaek(tekst, true), 0);
    ASSERT_GE(blaek(tal, false), 0);
    EXPECT_LT(blaek(tekst, true), blaek(tekst, false)) << "the text hugs the left edge";
    EXPECT_LT(blaek(tal, false), blaek(tal, true)) << "the number hugs the right edge";

    // The header band centres its texts.
    Indtast(RTekst, 1, "mmm");
    T->HideSelection();
    const QImage img2 = T->grab().toImage();
    T->CellRect({RTekst, 1}, navn);
    navn.adjust(2, 2, -2, -2);
    int venstre = -1, hoejre = -1;
    for (int x = navn.left(); x <= navn.right(); ++x)
        for (int y = navn.top(); y <= navn.bottom(); ++y)
            if (qGray(img2.pixel(x, y)) < 128) {
                if (venstre < 0)
                    venstre = x - navn.left();
                hoejre = navn.right() - x;
            }
    ASSERT_GE(venstre, 0);
    EXPECT_LE(std::abs(venstre - hoejre), 3) << "centred";
}

TEST_F(SoejleTabel, CtrlHStepsANumberAndLeavesATextAlone)
{
    Indtast(1, 1, "5");
    Indtast(2, 1, "'ord");
    GaaTil(1, 1);
    Tast(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Vist(1, 1), "5.01") << "by the default step";
    EXPECT_FALSE(T->IsEditing);
    GaaTil(2, 1);
    EXPECT_FALSE(T->HasNumValue({2, 1}));
    EXPECT_FALSE(T->StepCellValue({2, 1}, true));
    EXPECT_EQ(Vist(2, 1), "ord");
}

// ---- Steps and the Return walk ----

TEST_F(SoejleTabel, EndGoesToTheFirstFreeColumnAndNeverPastTheLast)
{
    T->SetcolName(3, "c");
    GaaTil(1, 1);
    Tast(Qt::Key_End);
    EXPECT_EQ(T->CurCell.col, 4);
    Tast(Qt::Key_Home);
    EXPECT_EQ(T->CurCell.col, 1);
    T->SetcolName(MaxRaekke, "sidst");
    ASSERT_EQ(T->NumCols(), MaxRaekke + 1);
    Tast(Qt::Key_End);
    EXPECT_EQ(T->CurCell.col, Integer(MaxRaekke)) << "the last column, not one past it";
    EXPECT_GT(T->LeftCol, Integer(MaxRaekke) - 10) << "scrolled as far as it takes";
    QRect r;
    T->CellRect(T->CurCell, r);
    EXPECT_FALSE(r.isEmpty());
    // Ctrl+End: the last used row of the table.
    Integer select = 0;
    Word err = 0;
    T->PutData({7, 3}, "1", select, err);
    Tast(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Er(T->CurCell, 7, Integer(MaxRaekke)));
    Tast(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(Er(T->CurCell, 1, 1)) << "first to the first data row";
    Tast(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(Er(T->CurCell, RTekst, 1)) << "then to the first header row";
}

TEST_F(SoejleTabel, ReturnWalksAcrossTheSelectionThenDown)
{
    GaaTil(1, 1);
    T->ExtendSelTo({3, 2});
    const tCell gang[] = {{1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {1, 1}};
    for (const tCell& c : gang) {
        Tast(Qt::Key_Return);
        EXPECT_TRUE(Er(T->CurCell, c.row, c.col)) << c.row << "," << c.col;
    }
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 3, 2));
    // Typed values follow the walk.
    GaaTil(1, 1);
    T->ExtendSelTo({2, 2});
    for (const char* v : {"1", "2", "3", "4"}) {
        Skriv(v);
        Tast(Qt::Key_Return);
    }
    EXPECT_EQ(Raekker(1, 1, 2), (QStringList{"1", "3"}));
    EXPECT_EQ(Raekker(2, 1, 2), (QStringList{"2", "4"}));
    // A selection of one cell keeps the cursor.
    GaaTil(5, 3);
    Tast(Qt::Key_Return);
    EXPECT_TRUE(Er(T->CurCell, 5, 3));
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 5, 3));
}

TEST_F(SoejleTabel, ReturnSkipsHiddenColumnsAndTheHiddenHeaderRow)
{
    T->SetKolBredde(2, 0);
    GaaTil(RUdtryk, 1);
    T->ExtendSelTo({0, 3});  // Udtryk, Usik. (hidden) and row 0 of columns 1-3
    const tCell gang[] = {{RUdtryk, 3}, {0, 1}, {0, 3}, {RUdtryk, 1}};
    for (const tCell& c : gang) {
        Tast(Qt::Key_Return);
        EXPECT_TRUE(Er(T->CurCell, c.row, c.col)) << c.row << "," << c.col;
    }
    // A selection of the hidden column alone leaves the cursor where it is.
    tSelRec rec;
    rec.Cell1 = {1, 2};
    rec.Cell2 = {4, 2};
    T->Selection = {rec};
    T->CurCell = {1, 3};
    Tast(Qt::Key_Return);
    EXPECT_TRUE(Er(T->CurCell, 1, 3));
}

TEST_F(SoejleTabel, ReturnInRecordsOfWholeColumnsAndRowsTakesTheRecordsInTurn)
{
    // Ctrl+clicks on the numbers of columns 2 and 4: two records of whole columns.
    QTest::mouseClick(T, Qt::LeftButton, {}, QPoint(Midt({1, 2}).x(), T->BotHeight / 2));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ControlModifier, QPoint(Midt({1, 4}).x(), T->BotHeight / 2));
    ASSERT_EQ(T->Selection.size(), 2u);
    ASSERT_EQ(T->Selection[1].SelTyp, slCol);
    ASSERT_TRUE(Er(T->CurCell, RTekst, 2));
    const tCell kolonner[] = {{RTekst, 4}, {RNavn, 2}, {RNavn, 4}, {REnhed, 2}};
    for (const tCell& c : kolonner) {
        Tast(Qt::Key_Return);
        EXPECT_TRUE(Er(T->CurCell, c.row, c.col)) << c.row << "," << c.col;
    }
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, RNavn, 4));

    // Rows 2-3 and 6 by clicks on their labels: down the rows, then the next column.
    QTest::mouseClick(T, Qt::LeftButton, {}, QPoint(5, Midt({2, 1}).y()));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, Midt({3, 1}).y()));
    QTest::mouseClick(T, Qt::LeftButton, Qt::ControlModifier, QPoint(5, Midt({6, 1}).y()));
    ASSERT_EQ(T->Selection.size(), 2u);
    ASSERT_EQ(T->Selection[0].SelTyp, slRow);
    ASSERT_TRUE(Er(T->CurCell, 2, 1));
    const tCell raekker[] = {{3, 1}, {6, 1}, {2, 2}, {3, 2}, {6, 2}};
    for (const tCell& c : raekker) {
        Tast(Qt::Key_Return);
        EXPECT_TRUE(Er(T->CurCell, c.row, c.col)) << c.row << "," << c.col;
    }
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(T->CurCell, 3, 2));
}

// ---- The mouse ----

TEST_F(SoejleTabel, APressInTheGapSelectsAndEditsNothing)
{
    Indtast(1, 1, "5");
    GaaTil(1, 1);
    const QPoint gab(Midt({1, 2}).x(), T->ScrHBot + 1);
    QTest::mouseMove(T, gab);
    EXPECT_EQ(T->MusForm(), crVSplit);
    QTest::mouseClick(T, Qt::LeftButton, {}, gab);
    EXPECT_TRUE(Er(T->CurCell, 1, 1));
    EXPECT_FALSE(T->IsEditing);
    ASSERT_EQ(T->Selection.size(), 1u);
    EXPECT_TRUE(Er(T->Selection[0].Cell2, 1, 1));
    QRect r;
    tCell c;
    bool iGab = false;
    T->CellAtPoint(QPoint(gab.x(), T->ScrHBot), r, c, iGab);
    EXPECT_TRUE(iGab);
    T->CellAtPoint(QPoint(gab.x(), T->ScrNTop), r, c, iGab);
    EXPECT_FALSE(iGab);
    EXPECT_TRUE(Er(c, 1, 2));
    T->CellAtPoint(QPoint(gab.x(), T->ScrHBot - 1), r, c, iGab);
    EXPECT_FALSE(iGab);
    EXPECT_TRUE(Er(c, 0, 2));

    // With the editor open the press leaves it open on its cell.
    GaaTil(2, 1);
    Skriv("7");
    ASSERT_TRUE(T->IsEditing);
    QTest::mouseClick(T, Qt::LeftButton, {}, gab);
    EXPECT_TRUE(T->IsEditing);
    EXPECT_TRUE(Er(T->CurCell, 2, 1));
    Tast(Qt::Key_Escape);

    // A click on the cursor cell opens the editor on its text; a click on a column number
    // selects the column from its first header row.
    GaaTil(1, 1);
    QTest::mouseClick(T, Qt::LeftButton, {}, Midt({1, 1}));
    EXPECT_TRUE(T->IsEditing);
    EXPECT_EQ(Ed()->text(), "5");
    Tast(Qt::Key_Escape);
    QTest::mouseClick(T, Qt::LeftButton, {}, QPoint(Midt({1, 3}).x(), T->BotHeight / 2));
    EXPECT_EQ(T->Selection[0].SelTyp, slCol);
    EXPECT_TRUE(Er(T->CurCell, RTekst, 3));
}

TEST_F(SoejleTabel, ADragStepsAtTheEdgesAndCrossesFromTheDataRowsIntoTheHeaderBandRowByRow)
{
    GaaTil(3, 2);
    const QPoint fra = Midt({3, 1});
    QTest::mousePress(T, Qt::LeftButton, {}, fra);
    ASSERT_TRUE(Er(T->CurCell, 3, 1));
    const Integer x = fra.x();
    struct tTrin {
        const char* hvad;
        QPoint til;
        tCell hjoerne;  // Cell2 of the record afterwards
    } trin[] = {
        {"the cell under the point", Midt({4, 2}), {4, 2}},
        {"at the bottom one row down", QPoint(Midt({4, 2}).x(), T->ScrNBot), {5, 2}},
        {"into the header band one data row up", Midt({RNavn, 1}), {4, 2}},
        {"again one row up", Midt({REnhed, 1}), {3, 2}},
        {"and once more", Midt({RUdtryk, 1}), {2, 2}},
        {"across the gap one row up", QPoint(x, T->ScrHBot), {1, 2}},
        {"across the gap into the band", QPoint(x, T->ScrHBot + 1), {0, 2}},
        {"from the band the cell under the point", Midt({RNavn, 1}), {RNavn, 1}},
        {"at the column numbers one row up", QPoint(x, T->ScrHTop), {RTekst, 1}},
    };
    for (const tTrin& t : trin) {
        QTest::mouseMove(T, t.til);
        ASSERT_EQ(T->Selection.size(), 1u) << t.hvad;
        EXPECT_TRUE(Er(T->Selection[0].Cell1, 3, 1)) << t.hvad;
        EXPECT_TRUE(Er(T->Selection[0].Cell2, t.hjoerne.row, t.hjoerne.col)) << t.hvad;
    }
    QTest::mouseRelease(T, Qt::LeftButton, {}, QPoint(x, T->ScrHTop));
}

TEST_F(SoejleTabel, AHiddenColumnIsDraggedOpenAtTheBorderAfterIt)
{
    T->SetKolBredde(2, 0);
    Integer x1, x2, a1, a2;
    T->ColExtent(1, a1, a2);
    T->ColExtent(3, x1, x2);
    EXPECT_EQ(x1, a1 + T->ColWidth(1)) << "column 3 starts at column 1's grid line";
    const QPoint tryk(x1 + 3, T->BotHeight / 2);
    QTest::mouseMove(T, tryk);
    EXPECT_EQ(T->MusForm(), crHSplit);
    QTest::mousePress(T, Qt::LeftButton, {}, tryk);
    QTest::mouseMove(T, tryk + QPoint(40, 0));
    QTest::mouseRelease(T, Qt::LeftButton, {}, tryk + QPoint(40, 0));
    EXPECT_GE(T->ColWidth(2), 40);
    EXPECT_EQ(T->ColWidth(1), T->DefColWidth) << "column 1 keeps its width";
    // The right border of a column in the strip resizes it.
    T->ColExtent(1, x1, x2);
    QTest::mouseMove(T, QPoint(x2 - 3, T->BotHeight / 2));
    EXPECT_EQ(T->MusForm(), crSizeWE);
}

// ---- Scrolling ----

TEST_F(SoejleTabel, TheScrollBarsWaitForARowHeightAndAColumnWidth)
{
    tTestVindue v;
    auto* t = new ttbSoejle(v.Rude);
    t->DefColWidth = 0;
    t->DefRowHeight = 0;
    t->FMitFelt = v.Rude;
    t->SetcolName(200, "langt");
    t->OpdaterScrollbars();
    EXPECT_FALSE(v.Rude->BarH->isVisibleTo(v.Rude));
    EXPECT_FALSE(v.Rude->Bar->isVisibleTo(v.Rude));
    delete t;
}

TEST_F(SoejleTabel, TheBarsScrollDataRowsAndColumnsAndTheHeaderBandFollowsOnlyAcross)
{
    EXPECT_FALSE(V->Rude->Bar->isVisibleTo(V->Rude));
    EXPECT_FALSE(V->Rude->BarH->isVisibleTo(V->Rude));
    Integer select = 0;
    Word err = 0;
    T->PutData({80, 1}, "1", select, err);
    T->SetcolName(40, "langt");
    T->OpdaterScrollbars();
    EXPECT_TRUE(V->Rude->Bar->isVisibleTo(V->Rude));
    EXPECT_TRUE(V->Rude->BarH->isVisibleTo(V->Rude));
    QCoreApplication::processEvents();  // the layout the scroll bars post is served

    QRect navn;
    T->CellRect({RNavn, 1}, navn);
    Hjul(-120);
    Hjul(-120);
    Hjul(-120);
    EXPECT_EQ(T->TopNRow, 4);
    EXPECT_EQ(T->TopHRow, RTekst);
    QRect efter;
    T->CellRect({RNavn, 1}, efter);
    EXPECT_EQ(efter, navn) << "the header band stays";
    for (int i = 0; i < 10; ++i)
        Hjul(120);
    EXPECT_EQ(T->TopNRow, 1) << "never above row 1";

    // The vertical bar at its end shows the last row; the horizontal one moves the band along.
    V->Rude->Bar->setValue(V->Rude->Bar->maximum());
    QRect sidst;
    T->CellRect({80, 1}, sidst);
    EXPECT_FALSE(sidst.isEmpty()) << "row 80 is on screen";
    V->Rude->BarH->setValue(V->Rude->BarH->maximum());
    EXPECT_GT(T->LeftCol, 20);
    T->CellRect({RNavn, 40}, efter);
    EXPECT_FALSE(efter.isEmpty()) << "column 40's name is on screen";
    T->CellRect({RNavn, 1}, efter);
    EXPECT_TRUE(efter.isEmpty()) << "column 1 has left the band with the data";
    EXPECT_TRUE(T->hasFocus());
    V->Rude->BarH->setValue(0);
    EXPECT_EQ(T->LeftCol, 1);

    // The cursor moved below the data area scrolls the data rows only.
    V->Rude->Bar->setValue(0);
    GaaTil(1, 1);
    for (int i = 0; i < 3; ++i)
        Tast(Qt::Key_PageDown);
    QRect r;
    T->CellRect(T->CurCell, r);
    EXPECT_FALSE(r.isEmpty());
    EXPECT_LE(r.bottom(), T->ScrNBot);
    EXPECT_GT(T->TopNRow, 1);
    EXPECT_EQ(T->TopHRow, RTekst);
}

TEST_F(SoejleTabel, ACellIsScrolledIntoViewMinimallyAndTheStripAndTheRowLabelsScrollOneWayOnly)
{
    V->resize(320, 300);
    QTest::qWait(10);
    T->SetcolName(40, "langt");
    T->SetKolBredde(35, 600);  // wider than the data area
    Integer select = 0;
    Word err = 0;
    T->PutData({80, 1}, "1", select, err);
    T->OpdaterScrollbars();  // both bars show, and the data area is what is left
    QTest::qWait(10);
    // Columns 1..34 and the data rows are of one width and height: the cell scrolled to becomes
    // the last that fits wholly.
    const Integer kolonner = (T->ScrRight - T->ScrLeft) / T->DefColWidth;
    const Integer raekker = (T->ScrNBot - T->ScrNTop) / T->DefRowHeight;
    constexpr Integer Strimmel = ttbSoejle::TalStrimmel;
    struct tRul {
        const char* hvad;
        Integer fraLeftCol;
        tCell celle;
        bool tilRedigering;
        Integer leftCol, topNRow;  // afterwards; the header band never scrolls here
    } rul[] = {
        {"a cell on screen scrolls nothing", 1, {2, 1}, false, 1, 1},
        {"a column right of the field becomes the last", 1, {1, 30}, false, 30 - kolonner + 1, 1},
        {"a column to be edited alike", 1, {1, 30}, true, 30 - kolonner + 1, 1},
        {"a wide column to be seen starts at the left edge", 1, {1, 35}, false, 35, 1},
        {"a wide column to be edited shows its start beside the columns before", 1, {1, 35}, true,
         35 - (T->ScrRight - T->ScrLeft) / 2 / T->DefColWidth, 1},
        {"a data row below the field becomes the last", 1, {60, 1}, false, 1, 60 - raekker + 1},
        {"a header row scrolls no data row", 1, {RNavn, 1}, false, 1, 1},
        {"the strip of column numbers scrolls only across", 1, {Strimmel, 30}, false, 30 - kolonner + 1, 1},
        {"a row label scrolls only down", 5, {60, 0}, false, 5, 60 - raekker + 1},
        {"a row label to be edited alike", 5, {60, 0}, true, 5, 60 - raekker + 1},
    };
    GaaTil(2, 1);
    for (const tRul& r : rul) {
        T->LeftCol = r.fraLeftCol;
        T->TopNRow = 1;
        RulTil(r.celle, r.tilRedigering);
        EXPECT_EQ(T->LeftCol, r.leftCol) << r.hvad;
        EXPECT_EQ(T->TopNRow, r.topNRow) << r.hvad;
        EXPECT_EQ(T->TopHRow, RTekst) << r.hvad;
        // The selection follows the scroll: it is drawn where its cell shows now.
        EXPECT_EQ(T->Selection[0].TheRect, Celle({2, 1})) << r.hvad;
    }
}

TEST_F(SoejleTabel, ARecordCoversItsCellsAcrossTheGapAndWholeRowsOrColumnsReachTheEdges)
{
    const Integer hoejre = T->ScrRight - 1;
    const Integer bund = T->ScrNBot - 1;
    const tPostTilfaelde poster[] = {
        {"cells from the header band into the data rows, across the gap", slCell, {3, 2}, {RNavn, 1},
         QRect(Celle({RNavn, 1}).topLeft(), Celle({3, 2}).bottomRight())},
        {"whole data rows across the data area", slRow, {4, 1}, {2, 1},
         QRect(QPoint(T->ScrLeft, Celle({2, 1}).top()), QPoint(hoejre, Celle({4, 1}).bottom()))},
        {"whole header rows across the data area", slRow, {RNavn, 1}, {REnhed, 1},
         QRect(QPoint(T->ScrLeft, Celle({RNavn, 1}).top()), QPoint(hoejre, Celle({REnhed, 1}).bottom()))},
        {"whole columns from below the strip to the bottom", slCol, {RTekst, 3}, {MaxRaekke, 2},
         QRect(QPoint(Celle({1, 2}).left(), T->BotHeight), QPoint(Celle({1, 3}).right(), bund))},
        {"everything", slAll, {RTekst, 1}, {MaxRaekke, MaxRaekke},
         QRect(QPoint(T->ScrLeft, Celle({RTekst, 1}).top()), QPoint(hoejre, bund))},
    };
    TjekPoster(poster);

    // Scrolled down to data row 5: rows above the data area are cut at its top, and a record of
    // them alone is empty (and so not drawn).
    T->TopNRow = 5;
    EXPECT_EQ(PostRect(slRow, {2, 1}, {7, 1}),
              QRect(QPoint(T->ScrLeft, T->ScrNTop), QPoint(hoejre, Celle({7, 1}).bottom())));
    EXPECT_TRUE(PostRect(slCell, {2, 1}, {3, 2}).isEmpty());
    EXPECT_EQ(T->SelStruct, SlZero);
}

// ---- Repaints and painting ----

TEST_F(SoejleTabel, AChangedCellAsksForARepaintOnlyWhenItIsOnScreen)
{
    Indtast(RNavn, 1, "t");
    Indtast(0, 1, "1");
    Indtast(RNavn, 2, "s");
    Indtast(RUdtryk, 2, "t*2");
    V->PaintList.clear();
    Indtast(0, 1, "2");
    EXPECT_TRUE(V->PaintList.contains(T));
    // Scrolled away from column 2, or on a page not shown, a change asks for nothing.
    V->PaintList.clear();
    T->LeftCol = 3;
    T->VisFrem(2, 0);
    EXPECT_TRUE(V->PaintList.isEmpty());
    T->LeftCol = 1;
    V->Rude->Synlig = false;
    T->VisFrem(2, 0);
    EXPECT_TRUE(V->PaintList.isEmpty());
    V->Rude->Synlig = true;
    T->VisFrem(2, 0);
    EXPECT_TRUE(V->PaintList.contains(T));
}

TEST_F(SoejleTabel, AColumnOfOneValueShowsItInEveryRowDownToTheBottom)
{
    Indtast(RNavn, 1, "k");
    Indtast(RUdtryk, 1, "3");
    tSjlDatFelt* k = T->Soejle(1);
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->FEnkSoejll);
    EXPECT_EQ(Raekker(1, 0, 2), (QStringList{"3", "3", "3"}));
    EXPECT_EQ(Vist(500, 1), "3");
    T->HideSelection();
    const QImage img = T->grab().toImage();
    // The last data row that is whole on screen.
    const Integer sidst = T->TopNRow + (T->ScrNBot - T->ScrNTop) / T->DefRowHeight - 1;
    QRect r;
    T->CellRect({sidst, 1}, r);
    ASSERT_FALSE(r.isEmpty());
    int moerke = 0;
    for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
        for (int x = r.left() + 2; x < r.right() - 1; ++x)
            moerke += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(moerke, 5) << "the value is drawn in row " << sidst;
}

TEST_F(SoejleTabel, ThePictureHasItsLabelsLinesGapAndSelection)
{
    Indtast(RNavn, 1, "t");
    Indtast(RUdtryk, 1, "0, 1 .. 9");
    GaaTil(1, 1);
    T->ExtendSelTo({3, 2});
    T->ShowSelection();
    const QImage img = T->grab().toImage();
    if (const QByteArray path = qgetenv("QEMO_GRAB_PNG"); !path.isEmpty())
        img.save(QString::fromLocal8Bit(path));
    const QColor gitter(0xD3, 0xD3, 0xD3);
    const QColor kant(0x80, 0x80, 0x80);
    const QColor blaa(0x1E, 0x90, 0xFF);
    const int x = Midt({5, 3}).x();
    EXPECT_EQ(img.pixelColor(x, T->ScrHTop), kant) << "the line under the column numbers";
    EXPECT_EQ(img.pixelColor(T->ScrLeft, Midt({5, 3}).y()), kant) << "the line right of the labels";
    EXPECT_EQ(img.pixelColor(x, T->ScrHBot), gitter) << "the band's line, two pixels";
    EXPECT_EQ(img.pixelColor(x, T->ScrHBot + 1), gitter);
    QRect c;
    T->CellRect({5, 3}, c);
    EXPECT_EQ(img.pixelColor(x, c.bottom()), gitter) << "the grid under a data row";
    EXPECT_EQ(img.pixelColor(c.right(), c.center().y()), gitter) << "the grid right of a column";
    // Labels: ink in the label cells of the header rows and the data rows.
    auto harBlaek = [&img](const QRect& r) {
        for (int yy = r.top() + 1; yy < r.bottom(); ++yy)
            for (int xx = r.left() + 1; xx < r.right(); ++xx)
                if (qGray(img.pixel(xx, yy)) < 128)
                    return true;
        return false;
    };
    Integer y1, y2;
    T->RowExtent(RNavn, y1, y2);
    EXPECT_TRUE(harBlaek(QRect(0, y1, T->ScrLeft, y2 - y1))) << "the label Navn";
    T->RowExtent(4, y1, y2);
    EXPECT_TRUE(harBlaek(QRect(0, y1, T->ScrLeft, y2 - y1))) << "the label 4";
    EXPECT_TRUE(harBlaek(QRect(c.left(), 0, c.width(), T->BotHeight))) << "the column number 3";
    // The selection: its outline, the tinted cells and the white cursor cell.
    const QRect sel = T->Selection[0].TheRect;
    EXPECT_EQ(img.pixelColor(sel.left(), sel.center().y()), blaa);
    EXPECT_EQ(img.pixelColor(sel.center().x(), sel.bottom() - 1), blaa);
    QRect tonet;
    T->CellRect({2, 2}, tonet);
    const QColor t = img.pixelColor(tonet.center().x(), tonet.top() + 2);
    EXPECT_LT(t.red(), 235);
    EXPECT_GT(t.blue(), 245);
    QRect cur;
    T->CellRect({1, 1}, cur);
    EXPECT_EQ(img.pixelColor(cur.left() + 3, cur.top() + 3), QColor(Qt::white)) << "the cursor cell stays white";
}

}  // namespace
