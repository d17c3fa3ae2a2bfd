// The abstract table field and the shared cell editor, driven through a small string grid with
// Qt Test's key and mouse helpers: typing, committing and rejecting, Return walks, Esc, focus
// loss with a kept error, stepping, extended editing, the selection records from keys and mouse,
// column resizing, and the helpers behind deleting and inserting rows.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "editing/editpopup.h"
#include "editing/qe3memo.h"
#include "tables/uniteditdialog.h"
#include "testgrid.h"

namespace {

class TabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        V = std::make_unique<tTestVindue>();
        G = new tTestGrid(V->Rude);
        V->Rude->SetTable(G);
        Anden = new QLineEdit(V.get());  // another control to lose the focus to
        Anden->setGeometry(500, 336, 130, 22);
        V->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(V.get()));
        G->setFocus();
        ASSERT_TRUE(G->hasFocus());
        ASSERT_TRUE(G->IsActive);
    }

    void TearDown() override { V.reset(); }

    QWidget* Fokus() const { return QApplication::focusWidget(); }
    // The middle of a cell; for the row labels the middle of the label.
    QPoint Midt(tCell c) const
    {
        QRect r;
        G->CellRect(c, r);
        if (c.col == 0)
            return QPoint(G->ColWidths[0] / 2, r.center().y());
        return r.center();
    }
    void Klik(tCell c, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(G, Qt::LeftButton, m, Midt(c)); }
    void Tast(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(Fokus(), k, m); }
    // Each character goes to whatever holds the focus then (the first opens the editor).
    void Skriv(const QString& s)
    {
        for (QChar c : s)
            QTest::keyClicks(Fokus(), QString(c));
    }
    tFlyEdit* Ed() const { return V->Edit; }
    bool Redigerer() const { return G->IsEditing && Ed()->isVisible() && Ed()->hasFocus(); }

    std::unique_ptr<tTestVindue> V;
    tTestGrid* G = nullptr;
    QLineEdit* Anden = nullptr;
};

bool Er(const tCell& a, Integer row, Integer col)
{
    return a.row == row && a.col == col;
}

// ---- Typing and committing ----

TEST_F(TabelTest, TypingOpensTheEditorWithTheCharacterAndReturnStoresIt)
{
    G->CurCell = {2, 1};
    G->NewSelection(G->CurCell, slCell);
    Skriv("a");
    ASSERT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "a");
    EXPECT_EQ(Ed()->cursorPosition(), 1);
    EXPECT_FALSE(Ed()->FEditMode);
    // The editor lies over the cursor cell, inside its grid lines.
    QRect r;
    G->CellRect(G->CurCell, r);
    const QRect ed(Ed()->mapTo(V.get(), QPoint(0, 0)), Ed()->size());
    EXPECT_EQ(ed, QRect(G->mapTo(V.get(), r.topLeft()) + QPoint(1, 1), r.size() - QSize(2, 2)));

    Skriv("bc");
    Tast(Qt::Key_Return);
    EXPECT_EQ(G->Celle(2, 1), "abc");
    EXPECT_FALSE(G->IsEditing);
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_EQ(Fokus(), G);
    EXPECT_TRUE(Er(G->CurCell, 2, 1)) << "a single-cell selection keeps the cursor on Return";
    EXPECT_GT(V->Modified, 0);
    ASSERT_FALSE(V->FejlNumre.empty());
    EXPECT_EQ(V->FejlNumre.back(), 0) << "a successful end clears the error text";
}

TEST_F(TabelTest, ReturnWalksThroughASelectionOfSeveralCells)
{
    G->CurCell = {2, 3};
    G->NewSelection(G->CurCell, slCell);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(Er(G->Selection.back().Cell2, 4, 3));
    for (const char* v : {"1", "2", "3"}) {
        Skriv(v);
        Tast(Qt::Key_Return);
    }
    EXPECT_EQ(G->Celle(2, 3), "1");
    EXPECT_EQ(G->Celle(3, 3), "2");
    EXPECT_EQ(G->Celle(4, 3), "3");
    EXPECT_TRUE(Er(G->CurCell, 2, 3)) << "after the last cell the walk starts again";
    ASSERT_EQ(G->Selection.size(), 1u) << "the walk leaves the selection as it is";
    EXPECT_TRUE(Er(G->Selection[0].Cell2, 4, 3));
    Skriv("x");
    Tast(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(Er(G->CurCell, 4, 3)) << "Shift+Return walks backwards";
}

TEST_F(TabelTest, EscLeavesTheCellAsItWas)
{
    G->SetCelle(1, 1, "gammel");
    Tast(Qt::Key_F2);
    ASSERT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "gammel");
    Ed()->selectAll();
    Skriv("ny");
    Tast(Qt::Key_Escape);
    EXPECT_EQ(G->Celle(1, 1), "gammel");
    EXPECT_TRUE(G->Gemt.isEmpty()) << "nothing was handed to the cell";
    EXPECT_EQ(G->Genopstillet, 1);
    EXPECT_FALSE(G->IsEditing);
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_EQ(Fokus(), G);
    EXPECT_EQ(G->Selection.size(), 1u);
}

TEST_F(TabelTest, SpaceF2AndAClickOpenOnTheTextWhereArrowsMoveTheCaret)
{
    G->SetCelle(1, 2, "tekst");
    G->CurCell = {1, 2};
    G->NewSelection(G->CurCell, slCell);
    const std::function<void()> aabn[] = {
        [this] { Tast(Qt::Key_Space); },
        [this] { Tast(Qt::Key_F2); },
        [this] { Klik({1, 2}); },
    };
    for (const auto& aabner : aabn) {
        aabner();
        ASSERT_TRUE(Redigerer());
        EXPECT_EQ(Ed()->text(), "tekst");
        EXPECT_TRUE(Ed()->FEditMode);
        const int caret = Ed()->cursorPosition();
        Tast(Qt::Key_Left);
        EXPECT_TRUE(Redigerer()) << "Left moves inside the text";
        EXPECT_EQ(Ed()->cursorPosition(), caret - 1);
        Tast(Qt::Key_Escape);
        ASSERT_FALSE(G->IsEditing);
    }
    // After a typed character the arrows end the edit and move the cursor.
    Skriv("z");
    Tast(Qt::Key_Left);
    EXPECT_FALSE(G->IsEditing);
    EXPECT_EQ(G->Celle(1, 2), "z");
    EXPECT_TRUE(Er(G->CurCell, 1, 1));
}

TEST_F(TabelTest, F2InsideTheEditorTogglesInTextMode)
{
    Skriv("ab");
    Tast(Qt::Key_F2);
    EXPECT_TRUE(Ed()->FEditMode);
    Tast(Qt::Key_Left);
    EXPECT_TRUE(Redigerer());
    Tast(Qt::Key_F2);
    Tast(Qt::Key_Right);
    EXPECT_FALSE(G->IsEditing);
    EXPECT_EQ(G->Celle(1, 1), "ab");
    EXPECT_TRUE(Er(G->CurCell, 1, 2));
}

// ---- Rejected texts ----

TEST_F(TabelTest, ARejectedTextKeepsTheEditorOpenWithTheError)
{
    G->SetCelle(1, 1, "god");
    Skriv("!fejl");
    Tast(Qt::Key_Return);
    EXPECT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "!fejl");
    EXPECT_EQ(Ed()->cursorPosition(), 1) << "the caret goes to the error position";
    EXPECT_EQ(V->FejlNumre.back(), 7);
    EXPECT_EQ(G->Celle(1, 1), "god");
    EXPECT_TRUE(Er(G->CurCell, 1, 1));
    // A press on another cell commits first; the rejection keeps everything where it was.
    Klik({3, 2});
    EXPECT_TRUE(Redigerer());
    EXPECT_TRUE(Er(G->CurCell, 1, 1));
    EXPECT_EQ(G->Celle(1, 1), "god");
    EXPECT_EQ(V->FejlNumre.back(), 7);
    Ed()->setText("rettet");
    Klik({3, 2});
    EXPECT_FALSE(G->IsEditing);
    EXPECT_EQ(G->Celle(1, 1), "rettet");
    EXPECT_TRUE(Er(G->CurCell, 3, 2)) << "after the commit the press selects";
}

TEST_F(TabelTest, FocusLossKeepsARejectedTextAndTheTableReopensIt)
{
    Skriv("!x");
    Tast(Qt::Key_Return);
    ASSERT_TRUE(Redigerer());
    Anden->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(G->IsEditing);
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_FALSE(G->IsActive);
    EXPECT_EQ(G->FEditErrNr, 7);
    EXPECT_EQ(G->FEditText, "!x");
    EXPECT_TRUE(G->Celle(1, 1).isEmpty());
    EXPECT_GE(V->Rude->Exits, 1);
    const size_t fejlFoer = V->FejlNumre.size();

    // A press anywhere on the table reopens the editor with the kept text and its error.
    Klik({4, 3});
    EXPECT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "!x");
    EXPECT_EQ(Ed()->selectedText(), "!x");
    EXPECT_TRUE(Ed()->FEditMode);
    EXPECT_TRUE(Er(G->CurCell, 1, 1)) << "the press does nothing else";
    ASSERT_GT(V->FejlNumre.size(), fejlFoer);
    EXPECT_EQ(V->FejlNumre.back(), 7);
    EXPECT_EQ(G->FEditErrNr, 0);
    Tast(Qt::Key_Escape);
    EXPECT_TRUE(G->Celle(1, 1).isEmpty());
}

TEST_F(TabelTest, FocusLossStoresAChangedTextAndNothingElse)
{
    Skriv("v");
    Anden->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(G->Celle(1, 1), "v");
    EXPECT_EQ(G->FEditErrNr, 0);
    EXPECT_FALSE(G->IsActive);
    EXPECT_TRUE(V->Status->text().isEmpty()) << "leaving the table clears the third field";

    // An editor opened on the cell's text and left untouched closes without storing.
    G->setFocus();
    G->SetCelle(2, 1, "0.333333333333333333");
    G->CurCell = {2, 1};
    G->NewSelection(G->CurCell, slCell);
    Tast(Qt::Key_F2);
    ASSERT_TRUE(Redigerer());
    G->Gemt.clear();
    Anden->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_FALSE(G->IsEditing);
    EXPECT_TRUE(G->Gemt.isEmpty());
}

TEST_F(TabelTest, FocusGivenToTheTableWhileEditingGoesToTheEditor)
{
    Skriv("ab");
    G->setFocus(Qt::MouseFocusReason);  // as a click on the pane's title does
    EXPECT_TRUE(Redigerer());
    Skriv("c");
    EXPECT_EQ(Ed()->text(), "abc");
}

TEST_F(TabelTest, ThePressOnTheCellBeingEditedDoesNothing)
{
    Skriv("q");
    Klik({1, 1});
    EXPECT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "q");
    EXPECT_TRUE(G->Gemt.isEmpty());
}

// ---- Stepping and extended editing ----

TEST_F(TabelTest, CtrlHStepsANumberAndOpensTheEditorOnText)
{
    G->SetCelle(1, 1, "5");
    Tast(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(G->Celle(1, 1), "6");
    EXPECT_FALSE(Ed()->isVisible());
    Tast(Qt::Key_L, Qt::ControlModifier);
    Tast(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(G->Celle(1, 1), "4");
    Tast(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(G->Celle(1, 1), "3");

    G->SetCelle(1, 1, "tekst");
    Tast(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(Redigerer());
    EXPECT_TRUE(Ed()->text().isEmpty());
    EXPECT_EQ(G->Celle(1, 1), "tekst");
}

TEST_F(TabelTest, ExtendedEditingCommitsAChangeAndCancelsOtherwise)
{
    QString modtaget;
    tEditHelpHandler gammel = SetEditHelpHandler([&](QString& t, int& caret) {
        modtaget = t;
        EXPECT_EQ(caret, 0);
        t += "+1";
    });
    G->SetCelle(1, 2, "x");
    G->CurCell = {1, 2};
    G->NewSelection(G->CurCell, slCell);
    Tast(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(modtaget, "x");
    EXPECT_EQ(G->Celle(1, 2), "x+1");
    EXPECT_FALSE(G->IsEditing);
    EXPECT_FALSE(Ed()->isVisible());

    // From inside the editor, with what has been typed so far.
    Skriv("y");
    Tast(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(modtaget, "y");
    EXPECT_EQ(G->Celle(1, 2), "y+1");

    // A dialog that gives the text back unchanged is Esc.
    SetEditHelpHandler([](QString&, int&) {});
    G->Gemt.clear();
    Tast(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(G->Gemt.isEmpty());
    EXPECT_EQ(G->Genopstillet, 1);
    EXPECT_FALSE(G->IsEditing);
    SetEditHelpHandler(gammel);
}

TEST_F(TabelTest, ExtendedEditingOfAUnitCellOpensTheUnitDialog)
{
    G->CurCell = {1, tTestGrid::EnhedKol};
    G->NewSelection(G->CurCell, slCell);
    G->SetCelle(1, tTestGrid::EnhedKol, "km");
    QString vist;
    QTimer::singleShot(0, [&vist] {
        auto* d = qobject_cast<TFDEditEnh*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        vist = d->text();
        d->Edit1->setText("km/h");
        d->accept();
    });
    Tast(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(vist, "km");
    EXPECT_EQ(G->Celle(1, tTestGrid::EnhedKol), "km/h");
    EXPECT_FALSE(G->IsEditing);
}

TEST_F(TabelTest, AnUneditableCellOpensNoEditor)
{
    G->Laast.insert({1, 1});
    Skriv("a");
    Tast(Qt::Key_F2);
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_FALSE(G->IsEditing);
    EXPECT_TRUE(G->Gemt.isEmpty());
}

TEST_F(TabelTest, RedigerPlusOfTheEditorsMenuAndOfTheTablesMenuEditTheCell)
{
    tEditPopup menu;
    SetSharedEditPopup(&menu);
    tEditHelpHandler gammel = SetEditHelpHandler([](QString& t, int&) { t = "[" + t + "]"; });
    Skriv("q");
    ASSERT_EQ(menu.Control(), Ed()) << "the editor serves the shared menu while it has the focus";
    menu.MIredex->trigger();
    EXPECT_EQ(G->Celle(1, 1), "[q]");
    EXPECT_FALSE(G->IsEditing);
    G->MyRedEx();
    EXPECT_EQ(G->Celle(1, 1), "[[q]]");
    SetEditHelpHandler(gammel);
    SetSharedEditPopup(nullptr);
}

TEST_F(TabelTest, OneEditorServesEveryTable)
{
    auto* rude2 = new tTestRude(V.get());
    auto* g2 = new tTestGrid(rude2);
    rude2->SetTable(g2);
    V->Rude->setGeometry(0, 0, 640, 160);
    rude2->setGeometry(0, 170, 640, 160);
    rude2->show();
    Skriv("en");
    ASSERT_TRUE(Redigerer());
    QRect r;
    g2->CellRect({2, 2}, r);
    QTest::mouseClick(g2, Qt::LeftButton, {}, r.center());
    EXPECT_EQ(G->Celle(1, 1), "en") << "the first table stored its edit when the second took the focus";
    EXPECT_FALSE(G->IsActive);
    EXPECT_TRUE(g2->IsActive);
    EXPECT_TRUE(Er(g2->CurCell, 2, 2));
    Skriv("to");
    EXPECT_EQ(Ed()->FMyTable.data(), g2);
    Tast(Qt::Key_Return);
    EXPECT_EQ(g2->Celle(2, 2), "to");
    EXPECT_TRUE(G->Celle(2, 2).isEmpty());
    // The editor is placed over the second table's cell.
    Skriv("x");
    EXPECT_EQ(Ed()->mapTo(V.get(), QPoint(0, 0)), g2->mapTo(V.get(), r.topLeft()) + QPoint(1, 1));
}

TEST_F(TabelTest, ATableFreedWhileEditingLeavesTheEditorHidden)
{
    Skriv("tabt");
    ASSERT_TRUE(Redigerer());
    delete G;
    G = nullptr;
    V->Rude->Table = nullptr;
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_TRUE(Ed()->FMyTable.isNull());
    Anden->setFocus(Qt::MouseFocusReason);  // nothing is stored anywhere
    EXPECT_EQ(Fokus(), Anden);
}

// ---- The key map and keyboard selections ----

TEST_F(TabelTest, ShiftExtendsAndEscCollapsesTheSelection)
{
    G->CurCell = {3, 2};
    G->NewSelection(G->CurCell, slCell);
    Tast(Qt::Key_Right, Qt::ShiftModifier);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(G->Selection.size(), 1u);
    EXPECT_TRUE(Er(G->Selection[0].Cell1, 3, 2));
    EXPECT_TRUE(Er(G->Selection[0].Cell2, 4, 3));
    EXPECT_TRUE(Er(G->CurCell, 3, 2)) << "extending leaves the cursor";
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        Tast(Qt::Key_Down, Qt::ShiftModifier);
        Tast(Qt::Key_Escape, m);
        ASSERT_EQ(G->Selection.size(), 1u);
        EXPECT_EQ(G->Selection[0].SelTyp, slCell);
        EXPECT_TRUE(Er(G->Selection[0].Cell1, 3, 2));
        EXPECT_TRUE(Er(G->Selection[0].Cell2, 3, 2));
    }
}

TEST_F(TabelTest, SpaceWithModifiersSelectsColumnsRowsAndEverything)
{
    G->CurCell = {3, 2};
    G->NewSelection(G->CurCell, slCell);
    struct Case {
        Qt::KeyboardModifiers m;
        tSelTyp kind;
        tCell c1, c2;
    } cases[] = {
        {Qt::ShiftModifier, slCol, {1, 2}, {16000, 2}},
        {Qt::ControlModifier, slRow, {3, 1}, {3, 5}},
        {Qt::ControlModifier | Qt::ShiftModifier, slAll, {1, 1}, {16000, 5}},
    };
    for (const Case& c : cases) {
        Tast(Qt::Key_Space, c.m);
        ASSERT_EQ(G->Selection.size(), 1u);
        EXPECT_EQ(G->Selection[0].SelTyp, c.kind);
        EXPECT_TRUE(Er(G->Selection[0].Cell1, c.c1.row, c.c1.col));
        EXPECT_TRUE(Er(G->Selection[0].Cell2, c.c2.row, c.c2.col));
        EXPECT_FALSE(G->IsEditing);
    }
}

TEST_F(TabelTest, MovementKeys)
{
    G->CurCell = {5, 3};
    G->NewSelection(G->CurCell, slCell);
    Tast(Qt::Key_Up);
    EXPECT_TRUE(Er(G->CurCell, 4, 3));
    Tast(Qt::Key_Left);
    EXPECT_TRUE(Er(G->CurCell, 4, 2));
    Tast(Qt::Key_Home);
    EXPECT_TRUE(Er(G->CurCell, 4, 1));
    Tast(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(Er(G->CurCell, 1, 5)) << "Cmd+End in an empty grid goes to row 1";
    Tast(Qt::Key_Down);
    Tast(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(Er(G->CurCell, 1, 1));
}

TEST_F(TabelTest, TabModifiersAndUndoReachNeitherEditingNorMovement)
{
    G->CurCell = {2, 2};
    G->NewSelection(G->CurCell, slCell);
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_CapsLock}) {
        Tast(k);
        EXPECT_FALSE(G->IsEditing) << k;
        EXPECT_TRUE(Er(G->CurCell, 2, 2)) << k;
        EXPECT_EQ(Fokus(), G) << "Tab stays in the table";
    }
    Tast(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(G->IsEditing);
    // The grid leaves the keys it ignores unconsumed, and consumes what it handles.
    Word key = VKey::Tab;
    QChar ch;
    G->MyKeyDown(key, ch, 0);
    EXPECT_EQ(key, VKey::Tab);
    key = 16;
    G->MyKeyDown(key, ch, 0);
    EXPECT_EQ(key, 16);
    key = VKey::Down;
    G->MyKeyDown(key, ch, 0);
    EXPECT_EQ(key, 0);
}

TEST_F(TabelTest, ClipboardAndDeletionKeys)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers m;
        int kopieret, indsat;
        bool slettet;
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, 1, 0, false},
        {Qt::Key_X, Qt::ControlModifier, 1, 0, true},
        {Qt::Key_V, Qt::ControlModifier, 0, 1, false},
        {Qt::Key_Insert, Qt::ControlModifier, 1, 0, false},
        {Qt::Key_Insert, Qt::ShiftModifier, 0, 1, false},
        {Qt::Key_Delete, Qt::ShiftModifier, 1, 0, true},
        {Qt::Key_Delete, {}, 0, 0, true},
        {Qt::Key_Backspace, {}, 0, 0, true},
    };
    for (const Case& c : cases) {
        G->SetCelle(1, 1, "x");
        G->Kopieret = G->Indsat = 0;
        Tast(c.key, c.m);
        EXPECT_EQ(G->Kopieret, c.kopieret) << c.key;
        EXPECT_EQ(G->Indsat, c.indsat) << c.key;
        EXPECT_EQ(G->Celle(1, 1).isEmpty(), c.slettet) << c.key;
        EXPECT_FALSE(G->IsEditing) << c.key;
    }
}

TEST_F(TabelTest, TheTableTakesItsCommandKeysAndLeavesOthersToTheWindow)
{
    int gem = 0, kopier = 0;
    auto* a = new QAction(V.get());
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(a, &QAction::triggered, [&gem] { ++gem; });
    auto* b = new QAction(V.get());
    b->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(b, &QAction::triggered, [&kopier] { ++kopier; });
    V->addAction(a);
    V->addAction(b);
    Tast(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(gem, 1);
    EXPECT_FALSE(G->IsEditing);
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(kopier, 0);
    EXPECT_EQ(G->Kopieret, 1);
    // A special character typed on the grid opens the editor with it.
    Tast(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "π");
}

// ---- Mouse selections ----

TEST_F(TabelTest, ClicksSelectCellsRowsAndColumns)
{
    const Integer hoved = G->Rowmin - 1;
    Klik({4, 3});
    EXPECT_TRUE(Er(G->CurCell, 4, 3));
    EXPECT_EQ(G->Selection[0].SelTyp, slCell);
    Klik({hoved, 2});
    EXPECT_EQ(G->Selection[0].SelTyp, slCol);
    EXPECT_TRUE(Er(G->Selection[0].Cell1, 1, 2));
    EXPECT_TRUE(Er(G->Selection[0].Cell2, 16000, 2));
    Klik({6, 0});
    EXPECT_EQ(G->Selection[0].SelTyp, slRow);
    EXPECT_TRUE(Er(G->Selection[0].Cell1, 6, 1));
    EXPECT_TRUE(Er(G->Selection[0].Cell2, 6, 5));
    Klik({3, 2});
    Klik({5, 4}, Qt::ShiftModifier);
    EXPECT_EQ(G->Selection.size(), 1u);
    EXPECT_TRUE(Er(G->Selection[0].Cell1, 3, 2));
    EXPECT_TRUE(Er(G->Selection[0].Cell2, 5, 4));
    EXPECT_TRUE(Er(G->CurCell, 3, 2));
}

TEST_F(TabelTest, CtrlClickCollectsWholeColumnsOrRowsNeverCells)
{
    const Integer hoved = G->Rowmin - 1;
    Klik({2, 2});
    Klik({hoved, 3}, Qt::ControlModifier);
    ASSERT_EQ(G->Selection.size(), 1u) << "a column after a cell selection replaces it";
    EXPECT_EQ(G->Selection[0].SelTyp, slCol);
    Klik({hoved, 5}, Qt::ControlModifier);
    ASSERT_EQ(G->Selection.size(), 2u);
    EXPECT_EQ(G->Selection[1].SelTyp, slCol);
    EXPECT_TRUE(Er(G->Selection[1].Cell1, 1, 5));
    EXPECT_EQ(G->SelStruct, SlComplex);
    EXPECT_TRUE(Er(G->CurCell, 1, 3)) << "an added record leaves the cursor";
    Klik({4, 1}, Qt::ControlModifier);
    ASSERT_EQ(G->Selection.size(), 1u) << "Ctrl+click on a cell always replaces";
    EXPECT_EQ(G->Selection[0].SelTyp, slCell);
    Klik({2, 0}, Qt::ControlModifier);
    Klik({5, 0}, Qt::ControlModifier);
    ASSERT_EQ(G->Selection.size(), 2u);
    EXPECT_EQ(G->Selection[1].SelTyp, slRow);
}

TEST_F(TabelTest, TheCornerSelectsEverythingWithoutADrag)
{
    Skriv("x");
    Tast(Qt::Key_Return);
    QTest::mousePress(G, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(G->IsCapturing);
    ASSERT_EQ(G->Selection.size(), 1u);
    EXPECT_EQ(G->Selection[0].SelTyp, slAll);
    QTest::mouseRelease(G, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(G->IsEditing);
    EXPECT_FALSE(Ed()->isVisible());
}

TEST_F(TabelTest, DraggingExtendsTheSelectionAndADragFromTheCursorCellDoesNotEdit)
{
    Klik({2, 2});
    QTest::mousePress(G, Qt::LeftButton, {}, Midt({2, 2}));
    EXPECT_EQ(G->MusForm(), crIBeam);
    QTest::mouseMove(G, Midt({4, 3}));
    QTest::mouseRelease(G, Qt::LeftButton, {}, Midt({4, 3}));
    EXPECT_FALSE(G->IsEditing);
    EXPECT_TRUE(Er(G->Selection[0].Cell2, 4, 3));
    EXPECT_TRUE(Er(G->CurCell, 2, 2));

    QTest::mousePress(G, Qt::LeftButton, {}, Midt({6, 1}));
    QTest::mouseMove(G, Midt({7, 2}));
    QTest::mouseRelease(G, Qt::LeftButton, {}, Midt({7, 2}));
    EXPECT_TRUE(Er(G->Selection[0].Cell1, 6, 1));
    EXPECT_TRUE(Er(G->Selection[0].Cell2, 7, 2));
}

// ---- Column widths ----

TEST_F(TabelTest, APressInAGapBetweenBandsDoesNothing)
{
    // The line of pixels through the middle of row 3 stands for a gap that holds no cell.
    G->CurCell = {2, 1};
    G->NewSelection(G->CurCell, slCell);
    const QPoint gab(Midt({3, 2}).x(), Midt({3, 2}).y());
    G->GabY = gab.y();
    QTest::mouseMove(G, gab);
    EXPECT_EQ(G->MusForm(), crVSplit);
    QTest::mouseClick(G, Qt::LeftButton, {}, gab);
    EXPECT_TRUE(Er(G->CurCell, 2, 1));
    EXPECT_TRUE(Er(G->Selection.back().Cell2, 2, 1));
    EXPECT_FALSE(G->IsEditing);
    // While editing, a press there neither commits nor moves: the editor stays open.
    Skriv("x");
    ASSERT_TRUE(Redigerer());
    QTest::mouseClick(G, Qt::LeftButton, {}, gab);
    EXPECT_TRUE(Redigerer());
    EXPECT_EQ(G->Celle(2, 1), "");
    Tast(Qt::Key_Return);
    EXPECT_EQ(G->Celle(2, 1), "x");
}

TEST_F(TabelTest, APressNearAColumnBorderResizesTheColumnLeftOfIt)
{
    Integer x1, x2;
    G->ColExtent(3, x1, x2);  // the left border of column 3 is at x1
    const Integer y = G->BotHeight / 2;
    const Integer bredde2 = G->ColWidths[2];
    QTest::mouseMove(G, QPoint(x1 + 5, y));
    EXPECT_EQ(G->MusForm(), crSizeWE);
    QTest::mousePress(G, Qt::LeftButton, {}, QPoint(x1 + 5, y));
    EXPECT_EQ(G->SizeCol, 2);
    QTest::mouseMove(G, QPoint(x1 + 25, y));
    QTest::mouseRelease(G, Qt::LeftButton, {}, QPoint(x1 + 25, y));
    Integer a1, a2;
    G->ColExtent(2, a1, a2);
    EXPECT_EQ(G->ColWidths[2], x1 + 25 - a1);
    EXPECT_GT(G->ColWidths[2], bredde2);
    EXPECT_TRUE(G->Modified());

    // Seven pixels right of the border the press selects the column.
    G->ColExtent(3, x1, x2);
    QTest::mouseMove(G, QPoint(x1 + 7, y));
    QTest::mouseClick(G, Qt::LeftButton, {}, QPoint(x1 + 7, y));
    EXPECT_EQ(G->Selection[0].SelTyp, slCol);
    EXPECT_EQ(G->Selection[0].Cell1.col, 3);
}

TEST_F(TabelTest, AHiddenColumnIsDraggedOpenAndANarrowOneHides)
{
    G->SetKolBredde(2, 3);  // below one character width: hidden
    ASSERT_EQ(G->ColWidths[2], 0);
    Integer x1, x2;
    G->ColExtent(3, x1, x2);
    const Integer y = G->BotHeight / 2;
    QTest::mouseMove(G, QPoint(x1 + 2, y));
    EXPECT_EQ(G->MusForm(), crHSplit);
    QTest::mousePress(G, Qt::LeftButton, {}, QPoint(x1 + 2, y));
    QTest::mouseMove(G, QPoint(x1 + 60, y));
    QTest::mouseRelease(G, Qt::LeftButton, {}, QPoint(x1 + 60, y));
    EXPECT_GE(G->ColWidths[2], 55);
    Tast(Qt::Key_Home);
    Tast(Qt::Key_Right);
    EXPECT_TRUE(Er(G->CurCell, 1, 2)) << "the opened column takes the cursor again";
}

// ---- Focus and metrics ----

TEST_F(TabelTest, EnteringAndLeavingTellThePane)
{
    const int ind = V->Rude->Enters;
    Anden->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(G->IsActive);
    EXPECT_FALSE(G->SelectOn);
    EXPECT_EQ(G->MusForm(), crDefault);
    Klik({2, 2});
    EXPECT_TRUE(G->IsActive);
    EXPECT_TRUE(G->SelectOn);
    EXPECT_EQ(V->Rude->Enters, ind + 1);
    EXPECT_TRUE(Er(G->CurCell, 2, 2)) << "the press that enters the table also selects";
}

TEST_F(TabelTest, TheFieldSizeRoundsHalvesToEven)
{
    const std::pair<int, Integer> cases[] = {{401, 400}, {402, 402}, {403, 402}, {404, 404}};
    for (auto [w, scr] : cases) {
        G->resize(w, 200);
        EXPECT_EQ(G->ScrWidth, scr) << w;
        EXPECT_EQ(G->ScrHeight, 200);
    }
}

TEST_F(TabelTest, MetricsAreMeasuredWhenInvalid)
{
    MetricsValid = false;
    G->UseFontSize();
    EXPECT_TRUE(MetricsValid);
    EXPECT_GT(LineHeight, FontSize);
    EXPECT_GT(CharWidth, 1);
    EXPECT_EQ(TenChars, 10 * CharWidth);
    EXPECT_EQ(G->DefRowHeight, LineHeight);
    EXPECT_EQ(G->BotHeight, LineHeight);
    EXPECT_EQ(G->BotWidth, 6 * CharWidth);
}

// ---- Deleting and inserting rows over the selection ----

TEST_F(TabelTest, RowsOfSeveralCtrlClickRecordsAreDeletedExactly)
{
    for (Integer r = 1; r <= 9; ++r)
        G->SetCelle(r, 1, QString::number(r));
    // Ctrl+click rows 5, 2, 3 and, again, 5 (a duplicate record).
    Klik({5, 0});
    for (Integer r : {2, 3, 5})
        Klik({r, 0}, Qt::ControlModifier);
    ASSERT_EQ(G->Selection.size(), 4u);
    Tast(Qt::Key_Delete);
    QStringList rest;
    for (Integer r = 1; r <= G->SidsteRaekke(); ++r)
        rest << G->Celle(r, 1);
    EXPECT_EQ(rest, QStringList({"1", "4", "6", "7", "8", "9"}));
}

TEST(TabelHjaelp, SelectionRecordsMergeIntoDescendingRuns)
{
    tTestVindue v;
    tTestGrid g(nullptr);
    auto post = [](tSelTyp kind, Integer a, Integer b) {
        tSelRec r;
        r.SelTyp = kind;
        r.Cell1 = {a, a};
        r.Cell2 = {b, b};
        return r;
    };
    g.Selection = {post(slRow, 12, 10), post(slRow, 3, 3), post(slRow, 11, 15), post(slRow, 5, 6),
                   post(slRow, 7, 7), post(slCol, 1, 2)};
    const auto runs = g.FaldendeIntervaller(slRow);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, 10);
    EXPECT_EQ(runs[0].last, 15) << "overlapping records merge";
    EXPECT_EQ(runs[1].first, 5);
    EXPECT_EQ(runs[1].last, 7) << "touching records merge";
    EXPECT_EQ(runs[2].first, 3) << "3 stands alone: 4 is not selected";
    EXPECT_EQ(runs[2].last, 3);
    g.Selection.push_back(post(slRow, 4, 4));
    const auto samlet = g.FaldendeIntervaller(slRow);
    ASSERT_EQ(samlet.size(), 2u);
    EXPECT_EQ(samlet[1].first, 3);
    EXPECT_EQ(samlet[1].last, 7);
    const auto kol = g.FaldendeIntervaller(slCol);
    ASSERT_EQ(kol.size(), 1u);
    EXPECT_EQ(kol[0].first, 1);
    EXPECT_EQ(kol[0].last, 2);
    EXPECT_TRUE(g.FaldendeIntervaller(slAll).empty());
}

TEST(TabelHjaelp, InsertionsAreBoundedByTheLastRow)
{
    tTestVindue v;
    tTestGrid g(nullptr);
    struct Case {
        Integer at, wanted, lastUsed, expected;
    } cases[] = {
        {3, 3, 10, 3},        // an ordinary insertion
        {11, 3, 10, 0},       // below the data nothing moves
        {1, 16000, 10, 15990},  // never past row 16000
        {1, 5, 16000, 0},     // the table is full
        {1, 5, 15998, 2},
        {1, 0, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.BegraensetIndsaetAntal(c.at, c.wanted, c.lastUsed), c.expected)
            << c.at << " " << c.wanted << " " << c.lastUsed;

    tSelRec kol;
    kol.SelTyp = slCol;
    kol.Cell1 = {1, 2};
    kol.Cell2 = {16000, 2};
    EXPECT_EQ(g.IndsaetOensket(kol), 1) << "a whole column asks for one row, not 16000";
    tSelRec celler;
    celler.Cell1 = {5, 2};
    celler.Cell2 = {3, 4};
    EXPECT_EQ(g.IndsaetOensket(celler), 3);
}

TEST_F(TabelTest, InsertOverAWholeColumnOpensOneRowAndKeepsTheLastRow)
{
    G->SetCelle(2, 1, "a");
    G->SetCelle(15999, 1, "b");
    G->CurCell = {2, 1};
    G->NewSelection(G->CurCell, slCol);
    Tast(Qt::Key_Insert);
    EXPECT_EQ(G->Indsaettelser, 1);
    EXPECT_EQ(G->Celle(3, 1), "a");
    EXPECT_EQ(G->Celle(16000, 1), "b");
    // With row 16000 in use nothing can be pushed further down.
    Klik({2, 0});
    Tast(Qt::Key_Insert);
    EXPECT_EQ(G->Indsaettelser, 0);
    EXPECT_EQ(G->Celle(16000, 1), "b");
}

}  // namespace
