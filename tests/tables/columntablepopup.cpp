// The column table's popup and its dialogs: the menu's items, separators and enabled states,
// the shown header rows of "Tabelhoved", the widths of "Søjlebredde", sorting a column with
// "Sorter søjle" (Danish order, data rows from row 0, typed columns only) and the number format
// of the selected columns.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "support/columntabletest.h"
#include "support/modalsvar.h"
#include "support/popuptest.h"
#include "tables/columnwidthdialog.h"
#include "tables/headingrowsdialog.h"
#include "tables/numberformatdialog.h"
#include "tables/sortdialog.h"
#include "tables/tablepopups.h"

namespace {

// These tests set up cells in the table T, open its popup or call the same command directly, and
// compare cell texts, widths, formats and the modified flag afterwards. A dialog runs inside the
// call that opens it, so a tModalSvar with the handler that answers it is created before that
// call, and Svaret() is asked after it. The handler checks the dialog's controls, changes them and
// clicks a button; the effect on T can only be read once the call has returned. Tests that loop
// over cases empty the table between them with Sletall.
class SoejlePopup : public SoejleTabel {
protected:
    // Calling trigger() on an item runs it without closing the menu, so a test can end with the
    // popup still open. It is hidden first, before the base class takes its part down.
    void TearDown() override
    {
        Menu()->hide();
        SoejleTabel::TearDown();
    }
    tSolPopup* Menu() const { return V->PopSol; }
    // Stores s the way PutData does and demands that it reports no error. The ASSERT leaves only
    // this helper, so after a failure the calling test runs on with the cell not stored.
    void Gem(Integer row, Integer col, const QString& s)
    {
        Integer sel = 0;
        Word err = 0;
        T->PutData({row, col}, s, sel, err);
        ASSERT_EQ(err, 0) << s.toStdString();
    }
    // A column named navn holding the cells from row 1 on (an empty text leaves a row empty).
    void Soejle(Integer col, const QString& navn, const QStringList& celler)
    {
        Gem(RNavn, col, navn);
        // Index 0 goes to row 1, so row 0 is never written here; a test that wants a value there
        // calls Gem itself. With {"5", "", "7"} row 1 gets 5, row 2 is skipped and row 3 gets 7.
        for (qsizetype i = 0; i < celler.size(); ++i)
            if (!celler[i].isEmpty())
                Gem(Integer(i + 1), col, celler[i]);
    }
};

TEST_F(SoejlePopup, TheMenuHasItsItemsAndPasteFollowsTheClipboard)
{
    const QStringList ventet = {"Tabelhoved...", "Talformat...", "Kolonne bredde...", "-", "Sorter ...", "-",
                                "Klip",          "Kopier",       "Sæt ind",           "Slet", "-",        "Rediger+",
                                "-",             "Billede"};
    EXPECT_EQ(MenuPunkter(Menu()), ventet);
    TjekAabnetMedTekst(T, Menu());
    // The clipboard is emptied before the click, so the paste item is judged on a menu opened with
    // nothing to paste.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(T, Qt::RightButton, {}, Midt({1, 1}));
    ASSERT_TRUE(Menu()->isVisible()) << "the right button opens it too";
    EXPECT_FALSE(Menu()->MISolPaste->isEnabled());
    // Without this the menu would still be visible from the right click, and the check below could
    // not tell whether MySpeedClick had opened it during the edit.
    Menu()->hide();

    // Not while a cell is being edited.
    GaaTil(RNavn, 1);
    Skriv("x");
    ASSERT_TRUE(Redigerer());
    T->MySpeedClick();
    EXPECT_FALSE(Menu()->isVisible());
    Tast(Qt::Key_Escape);
}

TEST_F(SoejlePopup, TheItemsReachTheTableCommands)
{
    Soejle(1, "a", {"1", "2"});
    T->NewSelection({1, 1}, slCol);
    T->MySpeedClick();
    Menu()->MISolCut->trigger();
    // The copied text holds the name row as a line of its own, the row's label and the name parted
    // by a tab.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("#Navn\ta"));
    EXPECT_EQ(T->Soejle(1), nullptr) << "the cut column is gone";
    T->MySpeedClick();
    // Nothing is selected anew after the cut, so the paste has to bring the column back where it
    // was taken, with its cells in rows 1 and 2 again.
    Menu()->MISolPaste->trigger();
    ASSERT_NE(T->Soejle(1), nullptr);
    EXPECT_EQ(Raekker(1, 1, 2), (QStringList{"1", "2"}));
}

// ---- "Tabelhoved" ----

TEST_F(SoejlePopup, TheBoxesShowTheHeaderRowsAndOkTakesThemBack)
{
    // The cursor starts on the very row that the handler hides, which forces the table to move
    // both the cursor and the selection.
    GaaTil(RNavn, 1);
    tModalSvar<TDSjlHoved> svar([](TDSjlHoved* d) {
        EXPECT_EQ(d->windowTitle(), "Tabelhoved");
        EXPECT_EQ(d->Label1->text(), "Angiv, hvilke felter, der skal være synlige");
        QStringList tekster;
        std::vector<bool> tjek;
        for (QCheckBox* b : d->Bokse()) {
            tekster << b->text();
            tjek.push_back(b->isChecked());
        }
        EXPECT_EQ(tekster, (QStringList{"Tekst", "Navn", "Enhed", "Udtryk", "Usikkerhed"}));
        // The flags stand in the same order as the captions above: all header rows are shown at
        // the start except "Usikkerhed". The handler then flips one box each way, so both hiding
        // and showing are covered.
        EXPECT_EQ(tjek, (std::vector<bool>{true, true, true, true, false}));
        EXPECT_EQ(d->Button1->text(), "Annuller");
        EXPECT_EQ(d->Button2->text(), "Ok");
        d->CBNavn->setChecked(false);
        d->CBUsik->setChecked(true);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    T->MySpeedClick();
    Menu()->MISHoved->trigger();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_FALSE(T->RowOn(RNavn));
    EXPECT_TRUE(T->RowOn(RUsik));
    EXPECT_TRUE(Er(T->CurCell, REnhed, 1)) << "the cursor left the hidden name row downwards";
    ASSERT_EQ(T->Selection.size(), 1u);
    EXPECT_TRUE(Er(T->Selection[0].Cell1, REnhed, 1));
    EXPECT_TRUE(T->Modified());
}

TEST_F(SoejlePopup, ACursorBelowWhichEveryHeaderRowIsHiddenGoesToRowZero)
{
    // From the unit row the only header rows further down are the expression and the uncertainty.
    // The handler hides the unit and the expression, and the uncertainty row is hidden from the
    // start, so the next visible row below is data row 0. The column stays 2.
    GaaTil(REnhed, 2);
    tModalSvar<TDSjlHoved> svar([](TDSjlHoved* d) {
        d->CBEnhed->setChecked(false);
        d->CBUdtryk->setChecked(false);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    T->TabHovedClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_TRUE(Er(T->CurCell, 0, 2));
}

TEST_F(SoejlePopup, CancellingTheHeaderRowsChangesNothing)
{
    // No cell is written before the dialog opens, so a modified flag set afterwards could only
    // come from the cancelled command.
    tModalSvar<TDSjlHoved> svar([](TDSjlHoved* d) {
        d->CBTekst->setChecked(false);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    });
    T->TabHovedClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_TRUE(T->RowOn(RTekst));
    EXPECT_FALSE(T->Modified());
}

// ---- "Søjlebredde" ----

TEST_F(SoejlePopup, AWidthOfNoCharactersHidesTheSelectedColumnsAndTheCursorMovesRight)
{
    Soejle(1, "a", {"1"});
    // Columns 2 and 3 are selected as two separate parts, with the cursor in the first. Both must
    // get width 0, and the cursor, moving right from 2, has to pass the hidden 3 as well and end
    // in 4.
    T->NewSelection({1, 2}, slCol);
    T->AddSelection({1, 3}, slCol);
    T->CurCell = {1, 2};
    tModalSvar<TDSjlBredde> svar([this](TDSjlBredde* d) {
        EXPECT_EQ(d->windowTitle(), "Søjlebredde");
        // The table keeps widths in pixels while the boxes count characters, hence the division by
        // CharWidth. The column box goes down to 0, which hides a column; the default box stops at
        // 2.
        EXPECT_EQ(d->SpinBox1->value(), T->DefColWidth / CharWidth);
        EXPECT_EQ(d->SpinBox2->value(), T->DefColWidth / CharWidth);
        EXPECT_EQ(d->SpinBox1->minimum(), 0);
        EXPECT_EQ(d->SpinBox2->minimum(), 2);
        EXPECT_EQ(d->SpinBox1->maximum(), 60);
        EXPECT_EQ(d->SpinBox2->maximum(), 60);
        d->SpinBox1->setValue(0);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    const Integer standard = T->DefColWidth;
    T->MySpeedClick();
    Menu()->MISColW->trigger();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(T->ColWidth(2), 0);
    EXPECT_EQ(T->ColWidth(3), 0);
    EXPECT_EQ(T->ColWidth(1), standard);
    EXPECT_EQ(T->ColWidth(4), standard);
    EXPECT_EQ(T->CurCell.col, 4);
}

TEST_F(SoejlePopup, WithEverythingSelectedTheWidthBecomesTheDefaultFromTwoCharactersOn)
{
    // With all selected, a width of 1 character goes to columns 1 and 2 but leaves the default
    // alone, since the default may not be below 2. A width of 4 also becomes the default, and
    // column 9, which has no width of its own, follows it.
    const struct {
        int tegn;
        bool nyStandard;
    } tilfaelde[] = {{1, false}, {4, true}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.tegn);
        Soejle(1, "a", {"1"});
        Soejle(2, "b", {"2"});
        const Integer standard = T->DefColWidth;
        T->NewSelection({1, 1}, slAll);
        tModalSvar<TDSjlBredde> svar([&t](TDSjlBredde* d) {
            d->SpinBox1->setValue(t.tegn);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        T->KolBreddeClick();
        ASSERT_TRUE(svar.Svaret());
        const Integer w = t.tegn * Integer(CharWidth);
        EXPECT_EQ(T->ColWidth(1), w);
        EXPECT_EQ(T->ColWidth(2), w);
        EXPECT_EQ(T->DefColWidth, t.nyStandard ? w : standard);
        EXPECT_EQ(T->ColWidth(9), t.nyStandard ? w : standard);
        // NumCols is one more than the last column in use, so 3 stands for columns 1 and 2.
        // Reading the width of column 9 must not have made an object for it.
        EXPECT_EQ(T->NumCols(), 3) << "no objects are made for the columns after the last in use";
        T->Sletall();
        // The default is put back by hand so that a case placed after {4, true} does not start
        // from the changed width.
        T->DefColWidth = standard;
    }
}

TEST_F(SoejlePopup, TheDefaultWidthOfItsOwnBox)
{
    Soejle(1, "a", {"1"});
    T->NewSelection({1, 1}, slCell);
    tModalSvar<TDSjlBredde> svar([](TDSjlBredde* d) {
        // The two boxes act independently when only a cell is selected: its column takes 12
        // characters, while the default of 3 shows in column 2, which has no object.
        d->SpinBox1->setValue(12);
        d->SpinBox2->setValue(3);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    });
    T->KolBreddeClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(T->ColWidth(1), 12 * Integer(CharWidth));
    EXPECT_EQ(T->DefColWidth, 3 * Integer(CharWidth));
    EXPECT_EQ(T->ColWidth(2), 3 * Integer(CharWidth));
}

TEST(SoejleBreddeDialog, WidthsAreWholeCharactersAndTheDefaultAtLeastTwo)
{
    TDSjlBredde d(nullptr);
    const Integer cw = CharWidth;
    // The same pixel value goes into both boxes. One pixel short of a character counts as 0, which
    // the default raises to 2; 5 characters and 3 pixels are cut to 5; 99 characters are held at
    // the maximum of 60.
    const struct {
        Integer px;
        Integer bredde;
        Integer standard;
    } tilfaelde[] = {{0, 0, 2 * cw}, {cw - 1, 0, 2 * cw}, {5 * cw + 3, 5 * cw, 5 * cw}, {99 * cw, 60 * cw, 60 * cw}};
    for (const auto& t : tilfaelde) {
        d.SetWidth(t.px);
        d.SetDefWidth(t.px);
        EXPECT_EQ(d.Width(), t.bredde) << t.px;
        EXPECT_EQ(d.DefWidth(), t.standard) << t.px;
    }
}

// ---- "Sorter søjle" ----

TEST_F(SoejlePopup, SortingPutsNumbersFirstAndTextsInDanishOrderFromRowZero)
{
    // Row 0 is a data row like the others: typed rows below an empty row 0 move up into it.
    const QStringList celler = {"3", "'øl", "1", "", "'zebra", "'år", "'æble", "2"};
    // Seven cells are typed in rows 1 to 8, so ascending they fill rows 0 to 6 and leave two empty
    // rows at the end. Descending is the exact reverse, with the empty rows first. In the third
    // case 100 comes after 3, so it is compared as a number, and eight values reach row 7. The
    // Danish alphabet ends in æ, ø, å, which puts "år" last.
    const struct {
        bool voksende;
        const char* raekke0;  // typed into row 0 first, "" for none
        QStringList ventet;   // rows 0..8
    } tilfaelde[] = {
        {true, "", {"1", "2", "3", "zebra", "æble", "øl", "år", "", ""}},
        {false, "", {"", "", "år", "øl", "æble", "zebra", "3", "2", "1"}},
        {true, "100", {"1", "2", "3", "100", "zebra", "æble", "øl", "år", ""}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.voksende);
        SCOPED_TRACE(t.raekke0);
        Soejle(1, "a", celler);
        if (*t.raekke0 != '\0')
            Gem(0, 1, QString::fromUtf8(t.raekke0));
        // The cursor's row plays no part: it stands in row 3, yet the whole column is sorted from
        // row 0.
        GaaTil(3, 1);
        tModalSvar<TDSort> svar([&t](TDSort* d) {
            EXPECT_EQ(d->windowTitle(), "Sorter søjle");
            EXPECT_EQ(d->Label1->text(), "Sorter den aktuelle søjle");
            EXPECT_EQ(d->CheckBox1->text(), "Voksende");
            // The third case opens the dialog after the second has chosen descending and still
            // finds the box ticked, so the choice is not carried over from one sort to the next.
            EXPECT_TRUE(d->CheckBox1->isChecked());
            EXPECT_EQ(d->Button2->text(), "OK");
            d->CheckBox1->setChecked(t.voksende);
            QTest::mouseClick(d->Button2, Qt::LeftButton);
        });
        T->MySpeedClick();
        Menu()->MISSort->trigger();
        ASSERT_TRUE(svar.Svaret());
        EXPECT_EQ(Raekker(1, 0, 8), t.ventet);
        EXPECT_TRUE(T->Modified());
        T->Sletall();
    }
}

TEST_F(SoejlePopup, AColumnOfFewerThanTwoRowsShowsTheDialogToo)
{
    // The single 5 is typed in row 1 and must still move up to row 0, so one value is not a reason
    // to skip the sort. A column with just a name gets the dialog as well and stays empty.
    const struct {
        const char* hvad;
        QStringList celler;   // rows 1..
        QStringList ventet;   // rows 0..2 after an ascending sort
    } tilfaelde[] = {
        {"one row under an empty row 0", {"5"}, {"5", "", ""}},
        {"no data rows", {}, {"", "", ""}},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        Soejle(1, "a", t.celler);
        GaaTil(1, 1);
        tModalSvar<TDSort> svar([](TDSort* d) { QTest::mouseClick(d->Button2, Qt::LeftButton); });
        T->MySpeedClick();
        Menu()->MISSort->trigger();
        EXPECT_TRUE(svar.Svaret());
        EXPECT_EQ(Raekker(1, 0, 2), t.ventet);
        T->Sletall();
    }
}

TEST_F(SoejlePopup, WhatReadsTheSortedColumnFollowsIt)
{
    Soejle(1, "a", {"3", "1", "2"});
    Gem(RNavn, 2, "b");
    Gem(RUdtryk, 2, "a*10");
    ASSERT_EQ(Raekker(2, 1, 3), (QStringList{"30", "10", "20"}));
    // The sort is called directly, without the dialog. The values of a move from rows 1 to 3 up to
    // rows 0 to 2, and b, computed from them, must be worked out again there: 1, 2, 3 give 10, 20,
    // 30, and row 3 is left empty.
    ASSERT_TRUE(T->SorterSoejle(1, true));
    EXPECT_EQ(Raekker(2, 0, 3), (QStringList{"10", "20", "30", ""}));
}

TEST_F(SoejlePopup, OnlyATypedColumnWithAnObjectIsSorted)
{
    Soejle(1, "a", {"3", "1", "2"});
    Gem(RNavn, 2, "b");
    Gem(RUdtryk, 2, "a*10");
    Gem(RNavn, 3, "s");
    // The sequence runs downwards on purpose for this check: an ascending sort, had it been done,
    // would show as a difference from the rows saved in foer.
    Gem(RUdtryk, 3, "5, 4 .. 1");
    Gem(RNavn, 4, "r");
    Gem(RUdtryk, 4, "3, r~-1");
    const struct {
        Integer col;
        const char* hvad;
    } tilfaelde[] = {{2, "a computed column"}, {3, "a sequence"}, {4, "a recursive column"}, {6, "no object"}};
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        const QStringList foer = Raekker(t.col, 0, 4);
        EXPECT_FALSE(T->KanSorteres(t.col));
        GaaTil(2, t.col);
        if (T->Soejle(t.col) != nullptr) {
            // The dialog comes for any column with an object; "OK" leaves a computed one alone.
            tModalSvar<TDSort> svar([](TDSort* d) { QTest::mouseClick(d->Button2, Qt::LeftButton); });
            T->SorterClick();
            EXPECT_TRUE(svar.Svaret());
        } else {
            // No dialog is expected here. The handler is there so that one opening by mistake
            // would be cancelled instead of blocking the test, and Svaret() would then reveal it.
            tModalSvar<TDSort> svar([](TDSort* d) { QTest::mouseClick(d->Button1, Qt::LeftButton); });
            T->SorterClick();
            EXPECT_FALSE(svar.Svaret()) << "no dialog without an object";
        }
        // The direct call has to refuse as well, so the rows are compared after both ways into the
        // sort have been tried.
        EXPECT_FALSE(T->SorterSoejle(t.col, true));
        EXPECT_EQ(Raekker(t.col, 0, 4), foer);
    }
    EXPECT_TRUE(T->KanSorteres(1));
}

TEST_F(SoejlePopup, CancellingTheSortChangesNothing)
{
    Soejle(1, "a", {"3", "1", "2"});
    // Filling the column counts as a change, so the flag is cleared first; otherwise the last
    // check would say nothing about the cancelled sort.
    T->SetModified(false);
    GaaTil(1, 1);
    tModalSvar<TDSort> svar([](TDSort* d) { QTest::mouseClick(d->Button1, Qt::LeftButton); });
    T->SorterClick();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(Raekker(1, 1, 3), (QStringList{"3", "1", "2"}));
    EXPECT_FALSE(T->Modified());
}

// ---- "Talformat..." ----

TEST_F(SoejlePopup, TheFormatGoesToTheSelectedColumnsAndWithEverythingToTheDefault)
{
    for (Integer col = 1; col <= 4; ++col)
        Soejle(col, QStringLiteral("k%1").arg(col), {"1.23456"});
    T->NewSelection({1, 2}, slCol);
    // The selection now spans columns 2 and 3, leaving 1 and 4 outside as controls. One decimal
    // turns 1.23456 into 1.2 in the selected columns, while the others keep showing 1.235.
    T->ExtendSelTo({1, 3});
    Word nyt = 0;
    tModalSvar<TDTalformat> svar([&nyt](TDTalformat* d) {
        d->RBDec->setChecked(true);
        d->SBDec->setValue(1);
        QTest::mouseClick(d->BStepNed, Qt::LeftButton);
        nyt = d->FTF;
        QTest::mouseClick(d->Button3, Qt::LeftButton);
    });
    const Word standard = T->DefNumFormat;
    T->MySpeedClick();
    Menu()->MISTalF->trigger();
    ASSERT_TRUE(svar.Svaret());
    EXPECT_EQ(Raekker(1, 1, 1), QStringList{"1.235"});
    EXPECT_EQ(Raekker(2, 1, 1), QStringList{"1.2"});
    EXPECT_EQ(Raekker(3, 1, 1), QStringList{"1.2"});
    EXPECT_EQ(Raekker(4, 1, 1), QStringList{"1.235"});
    // The step goes with the format to the selected columns: one click on "<" lowers it by one,
    // and column 4 keeps the default step.
    EXPECT_EQ(T->Soejle(2)->FStep, T->DefStep - 1);
    EXPECT_EQ(T->Soejle(4)->FStep, T->DefStep);
    EXPECT_EQ(T->DefNumFormat, standard);

    // With everything selected the format also becomes the default, which a partial selection left
    // untouched above.
    T->NewSelection({1, 1}, slAll);
    tModalSvar<TDTalformat> alt([](TDTalformat* d) {
        d->RBDec->setChecked(true);
        d->SBDec->setValue(2);
        QTest::mouseClick(d->Button3, Qt::LeftButton);
    });
    T->TalformatClick();
    ASSERT_TRUE(alt.Svaret());
    EXPECT_EQ(Raekker(4, 1, 1), QStringList{"1.23"});
    EXPECT_NE(T->DefNumFormat, standard);
    EXPECT_EQ(T->NumCols(), 5) << "no objects are made for the columns after the last in use";
    // Column 7 is first made after the default has changed, so its two decimals, 3.14159 shown as
    // 3.14, prove that new columns take the format from the default.
    Soejle(7, "ny", {"3.14159"});
    EXPECT_EQ(Raekker(7, 1, 1), QStringList{"3.14"});
}

}  // namespace
