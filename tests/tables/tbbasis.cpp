// The abstract table field and the shared cell editor, driven with Qt Test's key and mouse
// helpers. The base's routing runs through a small string grid: typing, committing and
// rejecting, Esc, focus loss with a kept error, extended editing, the key map, Ctrl+clicks, and
// the helpers behind deleting and inserting rows. Where the table's own answer matters (its
// steps, its cell under a point, its step values, its widths and cursor shapes) the checks run on
// the real value table: movement keys, keyboard and mouse selections, drags past the edges,
// column resizing, Ctrl+H stepping and the values put into a row.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "editing/editpopup.h"
#include "editing/qe3memo.h"
#include "support/modalsvar.h"
#include "support/testgrid.h"
#include "support/valuetabletest.h"
#include "editing/uniteditdialog.h"

namespace {

// Each test gets a new window with a small string grid in its pane and a plain line edit beside
// it. The grid holds the focus when a test body starts, so keys sent through Fokus() reach it
// first and move on to the shared editor once that opens.
class TabelTest : public ::testing::Test {
protected:
    // The order matters: a widget reports hasFocus() only in the active window, so the window is
    // shown and waited for before the grid takes the focus. A failed ASSERT here stops the test
    // before its body runs.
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

    // Also called by hand, followed by SetUp, where one test needs a new window for each case.
    // Until SetUp has run again, G and Anden point to widgets that went with the window.
    void TearDown() override { V.reset(); }

    // Asked anew at each key, since a key may itself move the focus: the first typed character
    // goes to the grid, the next to the editor it opened.
    QWidget* Fokus() const { return QApplication::focusWidget(); }
    // The middle of a cell; for the row labels the middle of the label.
    QPoint Midt(tCell c) const
    {
        QRect r;
        G->CellRect(c, r);
        // The label's x comes from the width of column 0 and its y from the cell's rectangle, so
        // {2, 0} gives a point on the label of row 2.
        if (c.col == 0)
            return QPoint(G->ColWidths[0] / 2, r.center().y());
        return r.center();
    }
    // The event goes straight to the grid, in the grid's own coordinates, even when the editor
    // lies over that point or holds the focus.
    void Klik(tCell c, Qt::KeyboardModifiers m = {}) { QTest::mouseClick(G, Qt::LeftButton, m, Midt(c)); }
    void Tast(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(Fokus(), k, m); }
    // Each character goes to whatever holds the focus then (the first opens the editor).
    void Skriv(const QString& s)
    {
        for (QChar c : s)
            QTest::keyClicks(Fokus(), QString(c));
    }
    tFlyEdit* Ed() const { return V->Edit; }
    // All three must hold, so a false answer does not tell which one failed. Tests of a closed
    // editor therefore check IsEditing and isVisible() separately.
    bool Redigerer() const { return G->IsEditing && Ed()->isVisible() && Ed()->hasFocus(); }

    // The window owns the widgets; G and Anden are plain pointers into it and are not deleted by
    // the fixture.
    std::unique_ptr<tTestVindue> V;
    tTestGrid* G = nullptr;
    QLineEdit* Anden = nullptr;
};

// ---- Typing and committing ----

TEST_F(TabelTest, TypingOpensTheEditorWithTheCharacterAndReturnStoresIt)
{
    // Placing the cursor by hand takes two steps: the cell is set, then the selection is made to
    // match it. Without the second, the selection would still lie where it was before.
    G->CurCell = {2, 1};
    G->NewSelection(G->CurCell, slCell);
    Skriv("a");
    ASSERT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "a");
    EXPECT_EQ(Ed()->cursorPosition(), 1);
    // FEditMode tells how the arrow keys act. It is false after a typed character, so an arrow
    // would end the edit; it is true when the editor opens on the existing text.
    EXPECT_FALSE(Ed()->FEditMode);
    // The editor lies over the cursor cell, inside its grid lines.
    QRect r;
    G->CellRect(G->CurCell, r);
    // Both rectangles are taken in window coordinates so they can be compared. The editor is inset
    // one pixel on each side: a cell of 80 by 20 at (60, 20) gives an editor of 78 by 18 at (61,
    // 21).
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

TEST_F(TabelTest, EscLeavesTheCellAsItWas)
{
    // A new grid has its cursor in row 1, column 1, so F2 opens this cell without a move. SetCelle
    // writes the text directly and leaves no entry in Gemt, which the check below relies on.
    G->SetCelle(1, 1, "gammel");
    Tast(Qt::Key_F2);
    ASSERT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "gammel");
    Ed()->selectAll();
    Skriv("ny");
    Tast(Qt::Key_Escape);
    EXPECT_EQ(G->Celle(1, 1), "gammel");
    EXPECT_TRUE(G->Gemt.isEmpty()) << "nothing was handed to the cell";
    // Genopstillet counts cancelled edits, so 1 shows that Esc went through the table's restore
    // and not through a commit of the old text.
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
    // The three ways are tried in turn on one cell. Each round ends with Esc, which leaves text
    // and cursor as they were, so the next round starts alike. The click counts as an opening
    // because the cell already holds the cursor.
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
        // The openings may place the caret differently, so the check is relative: one step left of
        // wherever it stood.
        const int caret = Ed()->cursorPosition();
        Tast(Qt::Key_Left);
        EXPECT_TRUE(Redigerer()) << "Left moves inside the text";
        EXPECT_EQ(Ed()->cursorPosition(), caret - 1);
        Tast(Qt::Key_Escape);
        ASSERT_FALSE(G->IsEditing);
    }
    // After a typed character the arrows end the edit and move the cursor.
    Skriv("z");
    // The typed z replaced "tekst" and did not extend it. Left stores it in column 2 and then
    // moves the cursor to column 1.
    Tast(Qt::Key_Left);
    EXPECT_FALSE(G->IsEditing);
    EXPECT_EQ(G->Celle(1, 2), "z");
    EXPECT_TRUE(Er(G->CurCell, 1, 1));
}

TEST_F(TabelTest, F2InsideTheEditorTogglesInTextMode)
{
    // Typing opens with the in-text mode off. The first F2 turns it on and Left moves the caret;
    // the second turns it off, so Right stores "ab" and moves on to column 2.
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
    // The test grid refuses this text with error number 7 and error position 1, which gives the
    // rejection a known number and caret position to check.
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
    // The same click is repeated with an acceptable text in the editor, so the text alone decides
    // whether the press goes on to select {3, 2}.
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
    // With the focus gone the editor cannot stay open, so the refused text and its error number
    // are kept in the table while the cell stays empty.
    EXPECT_EQ(G->FEditErrNr, 7);
    EXPECT_EQ(G->FEditText, "!x");
    EXPECT_TRUE(G->Celle(1, 1).isEmpty());
    EXPECT_GE(V->Rude->Exits, 1);
    // The last number is 7 already, so comparing it alone would prove nothing. The list must also
    // grow, which shows that reopening reports the error again.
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
    // Reopening uses up the kept error. From here the text is an ordinary edit, and Esc drops it.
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
    // Emptied so that the check below sees just what the second focus loss hands over, and not the
    // "v" stored in the first half.
    G->Gemt.clear();
    Anden->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_FALSE(G->IsEditing);
    EXPECT_TRUE(G->Gemt.isEmpty());
}

TEST_F(TabelTest, AnEditorLeftWithoutAChangeStoresNothingFromTheFirstOnward)
{
    // Each case is the first edit of a new window, whose editor has ended no edit before. The
    // keys between opening and leaving move the caret and toggle the in-text mode, nothing else.
    const std::function<void()> aabn[] = {
        [this] { Tast(Qt::Key_Space); },
        [this] { Tast(Qt::Key_F2); },
        [this] { Klik({1, 2}); },
    };
    const std::function<void()> forlad[] = {
        [this] { Tast(Qt::Key_Return); },
        [this] { Klik({3, 1}); },
        [this] { Anden->setFocus(Qt::MouseFocusReason); },
    };
    // Three openings times three ways of leaving give nine cases, each with its own window; the
    // trace names the pair that failed.
    for (size_t a = 0; a < std::size(aabn); ++a) {
        for (size_t f = 0; f < std::size(forlad); ++f) {
            SCOPED_TRACE(testing::Message() << "opening " << a << ", leaving " << f);
            TearDown();
            // A fatal failure inside SetUp returns from SetUp alone. Without this wrapper the loop
            // would go on with a half-built fixture.
            ASSERT_NO_FATAL_FAILURE(SetUp());
            G->SetCelle(1, 2, "0.333333333333333333");
            G->CurCell = {1, 2};
            G->NewSelection(G->CurCell, slCell);
            aabn[a]();
            ASSERT_TRUE(Redigerer());
            Tast(Qt::Key_Left);
            // Two presses of F2 cancel out, so the way of leaving meets the same mode as right
            // after opening, though the caret has moved and the mode has changed in between.
            Tast(Qt::Key_F2);
            Tast(Qt::Key_F2);
            ASSERT_TRUE(Redigerer());
            forlad[f]();
            EXPECT_FALSE(G->IsEditing);
            EXPECT_FALSE(Ed()->isVisible());
            EXPECT_TRUE(G->Gemt.isEmpty()) << G->Gemt.join('|').toStdString();
            EXPECT_EQ(V->Modified, 0);
        }
    }
    // A key that only switches the special-key mode opens the editor empty: Return does not
    // empty the cell with it.
    G->setFocus();
    // This runs in the window of the ninth case, which was left by giving the focus to Anden; the
    // cursor and the long number are still in {1, 2}. The empty editor differs from the cell's
    // text, yet it counts as unchanged.
    Tast(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(Redigerer());
    EXPECT_TRUE(Ed()->text().isEmpty());
    Tast(Qt::Key_Return);
    EXPECT_EQ(G->Celle(1, 2), "0.333333333333333333");
    EXPECT_TRUE(G->Gemt.isEmpty());
}

TEST_F(TabelTest, FocusGivenToTheTableWhileEditingGoesToTheEditor)
{
    Skriv("ab");
    G->setFocus(Qt::MouseFocusReason);  // as a click on the pane's title does
    EXPECT_TRUE(Redigerer());
    // The character goes to whatever holds the focus, so "abc" shows both that the focus came back
    // and that the text and caret survived the detour.
    Skriv("c");
    EXPECT_EQ(Ed()->text(), "abc");
}

TEST_F(TabelTest, ThePressOnTheCellBeingEditedDoesNothing)
{
    Skriv("q");
    // The editor covers this point, so the click is sent to the grid itself to reach its handling
    // of a press on the cell being edited.
    Klik({1, 1});
    EXPECT_TRUE(Redigerer());
    EXPECT_EQ(Ed()->text(), "q");
    EXPECT_TRUE(G->Gemt.isEmpty());
}

// ---- Stepping and extended editing ----

TEST_F(TabelTest, ExtendedEditingCommitsAChangeAndCancelsOtherwise)
{
    QString modtaget;
    // The handler stands in for the dialog and appends to the text it is given. It is shared
    // beyond this test and holds references to a local variable, so the former one is kept and put
    // back at the end.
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
    // The handler gets the editor's current text, not the stored "x+1", so the result is "y+1".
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
    // The answer is prepared before the key is sent, because the dialog runs inside the key's
    // handling: the line after Tast is reached once accept() has closed it.
    tModalSvar<TFDEditEnh> svar([&vist](TFDEditEnh* d) {
        vist = d->text();
        d->Edit1->setText("km/h");
        d->accept();
    });
    Tast(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(svar.Svaret());
    EXPECT_EQ(vist, "km");
    EXPECT_EQ(G->Celle(1, tTestGrid::EnhedKol), "km/h");
    EXPECT_FALSE(G->IsEditing);
}

TEST_F(TabelTest, AnUneditableCellOpensNoEditor)
{
    // Laast holds the cells the grid refuses to edit. Both ways in, a typed character and F2, have
    // to ask it.
    G->Laast.insert({1, 1});
    Skriv("a");
    Tast(Qt::Key_F2);
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_FALSE(G->IsEditing);
    EXPECT_TRUE(G->Gemt.isEmpty());
}

TEST_F(TabelTest, RedigerPlusOfTheEditorsMenuAndOfTheTablesMenuEditTheCell)
{
    // The menu is a local object reached through a shared pointer, which is why that pointer is
    // set back to null before the test ends.
    tEditPopup menu;
    SetSharedEditPopup(&menu);
    tEditHelpHandler gammel = SetEditHelpHandler([](QString& t, int&) { t = "[" + t + "]"; });
    Skriv("q");
    ASSERT_EQ(menu.Control(), Ed()) << "the editor serves the shared menu while it has the focus";
    // The first edit goes through the open editor and turns "q" into "[q]". The second starts from
    // the table with the editor closed and reads the stored text, giving "[[q]]".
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
    // The second pane is a child of the same window and so shares its editor. The panes are placed
    // one above the other, so each grid has an area of its own.
    auto* rude2 = new tTestRude(V.get());
    auto* g2 = new tTestGrid(rude2);
    rude2->SetTable(g2);
    V->Rude->setGeometry(0, 0, 640, 160);
    rude2->setGeometry(0, 170, 640, 160);
    // A child added to a window that is already showing stays hidden until it is shown itself.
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
    // The editor belongs to one table at a time. Typing in the second grid moves it there, and
    // Return then stores in that grid's cell alone.
    EXPECT_EQ(Ed()->FMyTable.data(), g2);
    Tast(Qt::Key_Return);
    EXPECT_EQ(g2->Celle(2, 2), "to");
    EXPECT_TRUE(G->Celle(2, 2).isEmpty());
    // The editor is placed over the second table's cell.
    Skriv("x");
    // Return left the cursor in {2, 2}, so the rectangle taken before the click still gives the
    // expected place.
    EXPECT_EQ(Ed()->mapTo(V.get(), QPoint(0, 0)), g2->mapTo(V.get(), r.topLeft()) + QPoint(1, 1));
}

TEST_F(TabelTest, ATableFreedWhileEditingLeavesTheEditorHidden)
{
    Skriv("tabt");
    ASSERT_TRUE(Redigerer());
    // The editor lives in the window and outlives the grid. Its own pointer to the table must turn
    // null by itself, while G and the pane's pointer are cleared here by hand.
    delete G;
    G = nullptr;
    V->Rude->Table = nullptr;
    EXPECT_FALSE(Ed()->isVisible());
    EXPECT_TRUE(Ed()->FMyTable.isNull());
    Anden->setFocus(Qt::MouseFocusReason);  // nothing is stored anywhere
    EXPECT_EQ(Fokus(), Anden);
}

// ---- The key map and keyboard selections ----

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
    // The key is passed by reference and carries the answer back: 0 means the grid used it, an
    // unchanged value means the caller may still act on it.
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
    // Each case gives the expected number of copies and pastes and whether the cell ends up empty.
    // Ctrl+X, for example, is one copy, no paste and an emptied cell. Pasting is only counted, so
    // the "x" stays.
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
        // The cell is filled and the counters cleared in every round, since a deletion in one case
        // would otherwise make the next look emptied.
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
    // Two window actions compete with the grid for their keys. Ctrl+S must reach its action;
    // Ctrl+C must not, because the grid with the focus claims it before the shortcut is tried.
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

TEST_F(TabelTest, CtrlClickCollectsWholeColumnsOrRowsNeverCells)
{
    // The row just above the first data row is the header, where a click selects a column.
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
    // A row after a cell selection replaces it, as a column does. That is why the two row clicks
    // end with two records and not three.
    Klik({2, 0}, Qt::ControlModifier);
    Klik({5, 0}, Qt::ControlModifier);
    ASSERT_EQ(G->Selection.size(), 2u);
    EXPECT_EQ(G->Selection[1].SelTyp, slRow);
}

TEST_F(TabelTest, TheCornerSelectsEverythingWithoutADrag)
{
    Skriv("x");
    Tast(Qt::Key_Return);
    // Press and release are sent apart so the state can be read while the button is down:
    // everything is selected, but no drag has begun.
    QTest::mousePress(G, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(G->IsCapturing);
    ASSERT_EQ(G->Selection.size(), 1u);
    EXPECT_EQ(G->Selection[0].SelTyp, slAll);
    QTest::mouseRelease(G, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(G->IsEditing);
    EXPECT_FALSE(Ed()->isVisible());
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

// ---- Focus and metrics ----

TEST_F(TabelTest, EnteringAndLeavingTellThePane)
{
    // SetUp has already entered the pane, so the count is compared with this starting value and
    // not with a fixed number.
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
    // The results agree with rounding half a pixel less than the width: 401 gives 400.5 and so
    // 400, 402 gives 401.5 and so 402, 403 gives 402.5 and so 402. The height 200 stays 200 in the
    // same way.
    const std::pair<int, Integer> cases[] = {{401, 400}, {402, 402}, {403, 402}, {404, 404}};
    for (auto [w, scr] : cases) {
        G->resize(w, 200);
        EXPECT_EQ(G->ScrWidth, scr) << w;
        EXPECT_EQ(G->ScrHeight, 200);
    }
}

TEST_F(TabelTest, MetricsAreMeasuredWhenInvalid)
{
    // The measures are shared and not kept per grid. Clearing the flag makes UseFontSize measure
    // again, and the row height, header height and label width must then follow the new values.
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
    // The record 12 to 10 is given backwards and counts as 10 to 12; with 11 to 15 it makes 10 to
    // 15. Rows 5 to 6 and 7 make 5 to 7. The column record is left out. With the highest run
    // first, removing one does not shift the rows of those still to come.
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
    // Row 4 closes the hole between 3 and 5 to 7, so three runs become two.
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
    // Each expected number is the smaller of the wanted count and the room left, 16000 minus the
    // last used row, and it is 0 when the place lies below the data. With the last row at 15998,
    // five wanted rows become two.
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
    // The corners are given bottom first, and the count is still the rows spanned: 3, 4 and 5.
    tSelRec celler;
    celler.Cell1 = {5, 2};
    celler.Cell2 = {3, 4};
    EXPECT_EQ(g.IndsaetOensket(celler), 3);
}

// ---- The base's keys, clicks and drags over the real value table ----
// Where the answer comes from the table (its steps, its cells under a point, its step values,
// its widths), the checks run on the value table itself.

class EnkelTabel : public tVaerdiTabelTest {
protected:
    // Rows 1..n named v1..vn.
    void Navne(Integer n)
    {
        // A named row counts as in use, so after Navne(9) the first free row is 10.
        for (Integer r = 1; r <= n; ++r)
            T->SetEVName(Word(r), QStringLiteral("v%1").arg(r));
    }
};

TEST_F(EnkelTabel, MovementKeysStepWithinTheColumnsAndTheRowsInUse)
{
    Navne(9);
    GaaTil(5, KVaerdi);
    // The steps form one chain: each starts in the cell where the one before ended, so moving or
    // removing an entry changes what the later ones should expect.
    struct Trin {
        Qt::Key key;
        Qt::KeyboardModifiers m;
        Integer row, col;
    } trin[] = {
        {Qt::Key_Up, {}, 4, KVaerdi},
        {Qt::Key_Left, {}, 4, KUdtryk},
        {Qt::Key_Home, {}, 4, KNavn},
        {Qt::Key_End, {}, 4, KTekst},
        {Qt::Key_Left, {}, 4, KEnhed},
        {Qt::Key_Left, {}, 4, KVaerdi},  // over the hidden Usik.
        // Ctrl+End: the first free row below the rows in use, in the last column.
        {Qt::Key_End, Qt::ControlModifier, 10, KTekst},
        {Qt::Key_Down, {}, 11, KTekst},
        {Qt::Key_Home, Qt::ControlModifier, 1, KNavn},
        // A page down stops one past the first free row; a page up goes back to row 1.
        {Qt::Key_PageDown, {}, 11, KNavn},
        {Qt::Key_PageUp, {}, 1, KNavn},
    };
    for (const Trin& t : trin) {
        Tast(t.key, t.m);
        EXPECT_TRUE(Er(T->CurCell, t.row, t.col))
            << t.key << ": " << T->CurCell.row << "," << T->CurCell.col << " for " << t.row << "," << t.col;
        EXPECT_EQ(T->Selection.size(), 1u);
        EXPECT_TRUE(Er(T->Selection[0].Cell1, t.row, t.col)) << "a move selects the cell it reaches";
    }
}

TEST_F(EnkelTabel, ShiftExtendsAndEscCollapsesTheSelection)
{
    Navne(6);
    GaaTil(3, KUdtryk);
    // The first Right reaches Værdi, the second passes the hidden column to Enhed, and Down takes
    // the far corner from row 3 to row 4. The near corner and the cursor stay.
    Tast(Qt::Key_Right, Qt::ShiftModifier);
    Tast(Qt::Key_Right, Qt::ShiftModifier);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(T->Selection.size(), 1u);
    EXPECT_TRUE(Er(T->Selection[0].Cell1, 3, KUdtryk));
    EXPECT_TRUE(Er(T->Selection[0].Cell2, 4, KEnhed)) << "the extension steps over the hidden Usik.";
    EXPECT_TRUE(Er(T->CurCell, 3, KUdtryk)) << "extending leaves the cursor";
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Each round first extends the selection by a row, so Esc has something to collapse both
        // with and without Shift.
        Tast(Qt::Key_Down, Qt::ShiftModifier);
        Tast(Qt::Key_Escape, m);
        ASSERT_EQ(T->Selection.size(), 1u);
        EXPECT_EQ(T->Selection[0].SelTyp, slCell);
        EXPECT_TRUE(Er(T->Selection[0].Cell1, 3, KUdtryk));
        EXPECT_TRUE(Er(T->Selection[0].Cell2, 3, KUdtryk));
    }
}

TEST_F(EnkelTabel, SpaceWithModifiersSelectsColumnsRowsAndEverything)
{
    GaaTil(3, KUdtryk);
    // The cursor stays in row 3 of Udtryk through all the cases; the row case depends on that,
    // since it comes after a whole column was selected. Space without a modifier would open the
    // editor, hence the check on IsEditing.
    struct Case {
        Qt::KeyboardModifiers m;
        tSelTyp kind;
        tCell c1, c2;
    } cases[] = {
        {Qt::ShiftModifier, slCol, {1, KUdtryk}, {16000, KUdtryk}},
        {Qt::ControlModifier, slRow, {3, 1}, {3, KTekst}},
        {Qt::ControlModifier | Qt::ShiftModifier, slAll, {1, 1}, {16000, KTekst}},
    };
    for (const Case& c : cases) {
        Tast(Qt::Key_Space, c.m);
        ASSERT_EQ(T->Selection.size(), 1u);
        EXPECT_EQ(T->Selection[0].SelTyp, c.kind);
        EXPECT_TRUE(Er(T->Selection[0].Cell1, c.c1.row, c.c1.col));
        EXPECT_TRUE(Er(T->Selection[0].Cell2, c.c2.row, c.c2.col));
        EXPECT_FALSE(T->IsEditing);
    }
}

TEST_F(EnkelTabel, ClicksSelectCellsRowsAndColumns)
{
    Klik({4, KVaerdi});
    EXPECT_TRUE(Er(T->CurCell, 4, KVaerdi));
    EXPECT_EQ(T->Selection[0].SelTyp, slCell);
    Klik({0, KUdtryk});
    EXPECT_EQ(T->Selection[0].SelTyp, slCol);
    EXPECT_TRUE(Er(T->Selection[0].Cell1, 1, KUdtryk));
    EXPECT_TRUE(Er(T->Selection[0].Cell2, 16000, KUdtryk));
    Klik({6, 0});
    EXPECT_EQ(T->Selection[0].SelTyp, slRow);
    EXPECT_TRUE(Er(T->Selection[0].Cell1, 6, 1));
    EXPECT_TRUE(Er(T->Selection[0].Cell2, 6, KTekst));
    // The plain click sets the fixed corner and the cursor. The click with Shift moves the far
    // corner alone.
    Klik({3, KUdtryk});
    Klik({5, KEnhed}, Qt::ShiftModifier);
    EXPECT_EQ(T->Selection.size(), 1u);
    EXPECT_TRUE(Er(T->Selection[0].Cell1, 3, KUdtryk));
    EXPECT_TRUE(Er(T->Selection[0].Cell2, 5, KEnhed));
    EXPECT_TRUE(Er(T->CurCell, 3, KUdtryk));
}

TEST_F(EnkelTabel, DraggingExtendsTheSelectionAndScrollsPastTheEdges)
{
    Klik({2, KUdtryk});
    // The cell already holds the cursor, so press and release here without a move would open the
    // editor. Moving to another cell in between makes it a drag instead.
    QTest::mousePress(T, Qt::LeftButton, {}, Midt({2, KUdtryk}));
    EXPECT_EQ(T->MusForm(), crIBeam);
    QTest::mouseMove(T, Midt({4, KVaerdi}));
    QTest::mouseRelease(T, Qt::LeftButton, {}, Midt({4, KVaerdi}));
    EXPECT_FALSE(T->IsEditing) << "a drag from the cursor cell does not edit";
    EXPECT_TRUE(Er(T->Selection[0].Cell2, 4, KVaerdi));
    EXPECT_TRUE(Er(T->CurCell, 2, KUdtryk));

    // Past the bottom edge the drag steps one row on and scrolls it into view; over the row
    // labels it steps one column back.
    QTest::mousePress(T, Qt::LeftButton, {}, Midt({6, KVaerdi}));
    // The number of whole rows below the header. With a height of 200, a header of 20 and rows of
    // 20 it is 9, and the drag then starts its way past the edge from row 8.
    const Integer synlige = (T->ScrHeight - T->BotHeight) / T->DefRowHeight;
    QTest::mouseMove(T, Midt({synlige - 1, KVaerdi}));
    const Integer nederst = T->Selection[0].Cell2.row;
    // Each mouse move past the edge is one step, so two moves end two rows below the row reached
    // inside the view.
    QTest::mouseMove(T, QPoint(Midt({6, KVaerdi}).x(), T->ScrHeight + 5));
    EXPECT_EQ(T->Selection[0].Cell2.row, nederst + 1);
    QTest::mouseMove(T, QPoint(Midt({6, KVaerdi}).x(), T->ScrHeight + 6));
    EXPECT_EQ(T->Selection[0].Cell2.row, nederst + 2);
    EXPECT_GT(T->TopRow, 1) << "the rows dragged over are scrolled into view";
    QRect r;
    T->CellRect(T->Selection[0].Cell2, r);
    EXPECT_FALSE(r.isEmpty());
    // This point lies over the labels as well as below the edge. The column goes back one step
    // from Værdi to Udtryk; the row is not checked here.
    QTest::mouseMove(T, QPoint(2, T->ScrHeight + 7));
    EXPECT_EQ(T->Selection[0].Cell2.col, KUdtryk);
    QTest::mouseRelease(T, Qt::LeftButton, {}, QPoint(2, T->ScrHeight + 7));
    EXPECT_TRUE(Er(T->Selection[0].Cell1, 6, KVaerdi));
    EXPECT_TRUE(Er(T->CurCell, 6, KVaerdi));
}

TEST_F(EnkelTabel, APressNearAColumnBorderResizesTheColumnLeftOfIt)
{
    Integer x1, x2;
    T->ColExtent(KVaerdi, x1, x2);  // the left border of Værdi is at x1
    const Integer y = T->BotHeight / 2;
    const Integer udtryk = T->ColWidths[KUdtryk];
    // The offsets are counted from the border: 5 pixels right and 4 left of it still grip the
    // border, 7 right does not.
    struct Form {
        Integer dx;
        tMusForm form;
    } former[] = {{5, crSizeWE}, {-4, crSizeWE}, {7, crDefault}};
    for (const Form& f : former) {
        QTest::mouseMove(T, QPoint(x1 + f.dx, y));
        EXPECT_EQ(T->MusForm(), f.form) << f.dx;
    }
    QTest::mouseMove(T, Midt({3, KNavn}));
    EXPECT_EQ(T->MusForm(), crDefault) << "a cell that is not the cursor's";
    QTest::mouseMove(T, QPoint(x1 + 5, y));
    QTest::mousePress(T, Qt::LeftButton, {}, QPoint(x1 + 5, y));
    // The press lies inside the header of Værdi, yet the column to the left of the border is the
    // one being sized.
    EXPECT_EQ(T->SizeCol, KUdtryk);
    QTest::mouseMove(T, QPoint(x1 + 25, y));
    QTest::mouseRelease(T, Qt::LeftButton, {}, QPoint(x1 + 25, y));
    Integer a1, a2;
    T->ColExtent(KUdtryk, a1, a2);
    // The new width runs from the column's left edge to the point of release, not by the distance
    // dragged, so the 5 pixels between border and press count too.
    EXPECT_EQ(T->ColWidths[KUdtryk], x1 + 25 - a1);
    EXPECT_GT(T->ColWidths[KUdtryk], udtryk);
    EXPECT_TRUE(T->Modified());

    // Seven pixels right of the border the press selects the column.
    T->ColExtent(KVaerdi, x1, x2);
    // The border was read again just above, because widening Udtryk has moved Værdi to the right.
    QTest::mouseMove(T, QPoint(x1 + 7, y));
    QTest::mouseClick(T, Qt::LeftButton, {}, QPoint(x1 + 7, y));
    EXPECT_EQ(T->Selection[0].SelTyp, slCol);
    EXPECT_EQ(T->Selection[0].Cell1.col, KVaerdi);
}

TEST_F(EnkelTabel, AHiddenColumnIsDraggedOpenAndANarrowOneHides)
{
    T->SetKolBredde(KUdtryk, CharWidth - 1);  // below one character width: hidden
    ASSERT_EQ(T->ColWidths[KUdtryk], 0);
    GaaTil(1, KNavn);
    Tast(Qt::Key_Right);
    EXPECT_TRUE(Er(T->CurCell, 1, KVaerdi)) << "the cursor steps over a hidden column";
    Integer x1, x2;
    T->ColExtent(KVaerdi, x1, x2);
    const Integer y = T->BotHeight / 2;
    QTest::mouseMove(T, QPoint(x1 + 2, y));
    // The hidden column has no width, so its right border falls together with the left border of
    // Værdi. The split shape shows that a drag from here will open the hidden column.
    EXPECT_EQ(T->MusForm(), crHSplit);
    QTest::mousePress(T, Qt::LeftButton, {}, QPoint(x1 + 2, y));
    QTest::mouseMove(T, QPoint(x1 + 60, y));
    QTest::mouseRelease(T, Qt::LeftButton, {}, QPoint(x1 + 60, y));
    // The border is pulled about 60 pixels out from nothing; the limit of 55 leaves room for a few
    // pixels of difference.
    EXPECT_GE(T->ColWidths[KUdtryk], 55);
    Tast(Qt::Key_Home);
    Tast(Qt::Key_Right);
    EXPECT_TRUE(Er(T->CurCell, 1, KUdtryk)) << "the opened column takes the cursor again";
}

TEST_F(EnkelTabel, CtrlHAndCtrlLStepAValueByTheRowsStepAndOpenTheEditorOnText)
{
    // The step index of a row and the step it gives: 1, 2, 5 times a power of ten.
    const std::pair<Integer, double> trin[] = {{0, 1}, {1, 2}, {2, 5}, {3, 10}, {-1, 0.5},
                                               {-3, 0.1}, {-6, 0.01}, {-7, 0.005}};
    Indtast(1, KVaerdi, "5");
    GaaTil(1, KVaerdi);
    // The index divided by 3, rounded down, gives the power of ten, and the remainder picks 1, 2
    // or 5. Index -7 gives power -3 and remainder 2, so the step is 0.005.
    for (auto [indeks, stoerrelse] : trin) {
        T->SetStepValue(1, indeks);
        EXPECT_EQ(T->GetStepValue(1), indeks);
        const double foer = SI(1);
        // One step up, two down and one up again visit both sides of the value and return to it,
        // so each index starts from 5. The tolerance is there because steps such as 0.1 are not
        // exact in binary.
        Tast(Qt::Key_H, Qt::ControlModifier);
        EXPECT_NEAR(SI(1), foer + stoerrelse, 1e-12) << indeks;
        Tast(Qt::Key_L, Qt::ControlModifier);
        Tast(Qt::Key_L, Qt::ControlModifier);
        EXPECT_NEAR(SI(1), foer - stoerrelse, 1e-12) << indeks;
        Tast(Qt::Key_H, Qt::ControlModifier);
        EXPECT_FALSE(Ed()->isVisible()) << indeks;
    }
    EXPECT_NEAR(SI(1), 5, 1e-12);

    // A cell that shows no number: the editor opens, empty, and the cell keeps its text.
    T->SetEVName(1, "x");
    GaaTil(1, KNavn);
    Tast(Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(Redigerer());
    EXPECT_TRUE(Ed()->text().isEmpty());
    Tast(Qt::Key_Escape);
    EXPECT_EQ(Tekst(1, KNavn), "x");
}

TEST_F(EnkelTabel, PutTalStoresSIAndPutInTalTheRowsUnit)
{
    Indtast(1, KEnhed, "km");
    // The number is taken as metres here, so 5 is shown as 0.005 in a row whose unit is km.
    // PutInTal reads the same 5 as kilometres and stores 5000.
    T->PutTal(1, 5);
    EXPECT_DOUBLE_EQ(SI(1), 5);
    EXPECT_EQ(Tekst(1, KVaerdi), "0.005");
    T->PutInTal(1, 5);
    EXPECT_DOUBLE_EQ(SI(1), 5000);
    EXPECT_EQ(Tekst(1, KVaerdi), "5");
    EXPECT_TRUE(T->Modified());
    // A row without an object gets one.
    T->PutInTal(3, 2.5);
    ASSERT_NE(T->Raekke(3), nullptr);
    EXPECT_DOUBLE_EQ(SI(3), 2.5);
    // Row 3 is now the last one in use, and the length is one more than that.
    EXPECT_EQ(T->EVLen(), 4);
}

}  // namespace
