// The extended-editing dialog: inserting at the caret and over a selection, the grid of special
// characters by mouse and keys, the names list from the document, the tree of categories with one
// open at a time, and ShowEditHelp's OK and cancel, also as the handler that Ctrl+E of a program
// field reaches.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "datamodel/documentservices.h"
#include "editing/edithelpdialog.h"
#include "editing/qe3memo.h"
#include "engine/expr/vocabulary.h"
#include "support/modalsvar.h"
#include "support/qtadvarsler.h"
#include "support/qtprint.h"

namespace {

// A document that has nothing but its list of names.
class tNavneDokument : public tDocumentServices {
public:
    // The list is passed by value and moved into FNavne, so a test can build it in place. Make the
    // document before the dialog whose list should show its names.
    explicit tNavneDokument(QStringList navne)
        : FNavne(std::move(navne))
    {
    }
    // LukDokument runs in this destructor's body, where FNavne and the overrides are still alive.
    // A base destructor would no longer reach the overrides through virtual calls.
    ~tNavneDokument() override { LukDokument(); }

    // The lookups fail through Ingen, so a test sees nothing of the document but its names.
    bool FindSojle(const QString&, top_datt*& v) override { return Ingen(v); }
    bool FindEv(const QString&, top_datt*& v) override { return Ingen(v); }
    bool FindKL(const QString&, top_datt*& v) override { return Ingen(v); }
    bool FindKLSjl(const QString&, top_datt*& v) override { return Ingen(v); }
    bool FindKLFunc(const QString&, top_datt*& v) override { return Ingen(v); }
    bool FindKLProc(const QString&, top_datt*& v) override { return Ingen(v); }
    // Written out because Ingen takes a top_datt pointer; the rule is the same: null the
    // out-parameter, then answer false.
    bool FindGraf(const QString&, tGrafFelt*& g) override
    {
        g = nullptr;
        return false;
    }
    Word GetNumVars() override { return Word(FNavne.size()); }
    // An index at or past the end gives an empty text instead of reading outside the list.
    QString GetVarInfo(Word i) override { return i < FNavne.size() ? FNavne.at(i) : QString(); }

private:
    // Nulling v before answering false keeps a caller from going on with a pointer left from an
    // earlier lookup.
    static bool Ingen(top_datt*& v)
    {
        v = nullptr;
        return false;
    }
    // Kept in the order given, unsorted and with any empty texts, so that sorting and skipping are
    // left to the dialog.
    QStringList FNavne;
};

// Drives a dialog that is shown but not run, so a test can act on its controls step by step. D
// goes with the fixture, after the locals of the test body, so a tNavneDokument made in a test is
// gone before the dialog is.
class EditHelp : public ::testing::Test {
protected:
    // Opens a dialog (without running it) on text with the caret at caret.
    void Aabn(const QString& text, int caret)
    {
        // Without a parent widget the unique_ptr is the only owner. A second call replaces the
        // dialog of the first.
        D = std::make_unique<TFDEditHelp>(nullptr);
        D->setText(text);
        // The caret comes after the text, since a position means something only in text that is
        // already there.
        D->SetCaretPos(caret);
        D->show();
        // Keyboard focus needs an active window, so this wait comes before the focus check. The
        // ASSERT macros need a function returning void, which is why Aabn hands nothing back.
        ASSERT_TRUE(QTest::qWaitForWindowActive(D.get()));
        ASSERT_TRUE(D->Edit1->hasFocus());
    }

    void KlikCelle(int i)
    {
        // CelleRect is in the grid's own coordinates, which are also those mouseClick expects for
        // its target widget. The centre stays clear of the cell borders.
        QTest::mouseClick(D->Rectangle1, Qt::LeftButton, {}, tTegnGitter::CelleRect(i).center());
    }
    // Takes a raw point, for clicks that should miss the cells.
    void KlikPunkt(QPoint p) { QTest::mouseClick(D->Rectangle1, Qt::LeftButton, {}, p); }
    void KlikListe(int row)
    {
        // The row must exist, as the item is dereferenced for its rectangle. That rectangle is
        // relative to the viewport, so the click goes there and not to the list box itself.
        QListWidgetItem* item = D->ListBox1->item(row);
        QTest::mouseClick(D->ListBox1->viewport(), Qt::LeftButton, {},
                          D->ListBox1->visualItemRect(item).center());
    }
    QTreeWidgetItem* Kategori(int k) const { return D->TreeView1->topLevelItem(k); }
    void KlikTrae(QTreeWidgetItem* node)
    {
        // Scrolling comes first: the rectangle of an item outside the visible part would send the
        // click past the viewport. An item under a category also needs that category open, or it
        // has no place on the screen.
        D->TreeView1->scrollToItem(node);
        QTest::mouseClick(D->TreeView1->viewport(), Qt::LeftButton, {},
                          D->TreeView1->visualItemRect(node).center());
    }
    void Tast(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
    int Caret() const { return D->CaretPos(); }

    std::unique_ptr<TFDEditHelp> D;
};

}  // namespace

TEST_F(EditHelp, LaidOutWithItsCaptionsAndTabOrder)
{
    Aabn("x", 1);
    EXPECT_EQ(D->windowTitle(), "Udvidet redigering");
    EXPECT_EQ(D->size(), QSize(699, 480));
    EXPECT_EQ(D->Label1->text(), "Variable");
    EXPECT_EQ(D->Label2->text(), "Funktioner");
    EXPECT_EQ(D->Label3->text(), "Specialtegn");
    EXPECT_EQ(D->Label4->text(), "Skriv teksten, klik for at indsætte fra listerne nedenfor");
    EXPECT_EQ(D->Button1->text(), "Annuller");
    EXPECT_EQ(D->Button2->text(), "OK");
    EXPECT_TRUE(D->Button2->isDefault());
    EXPECT_EQ(D->Edit1->FMyMode, me_normal);

    // The controls in the order Tab should visit them. The step from the last one back to the
    // first is not tried.
    const std::vector<QWidget*> orden = {D->Edit1, D->ListBox1, D->TreeView1, D->Rectangle1,
                                         D->Button2, D->Button1};
    for (size_t i = 0; i + 1 < orden.size(); ++i) {
        // Focus is set anew for each step, so one wrong link in the chain fails alone and does not
        // shift the steps after it.
        orden[i]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(orden[i], Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), orden[i + 1]) << "after control " << i;
    }
}

TEST_F(EditHelp, TheTreeHoldsSevenCategoriesOf164Items)
{
    Aabn("", 0);
    // The counts add up to the 164 of the test's name: 21 + 15 + 5 + 16 + 22 + 8 + 77.
    const std::pair<const char*, int> kategorier[] = {
        {"Standardfunktioner", 21}, {"Sandsynlighed", 15},        {"Numeriske metoder", 5},
        {"Søjlefunktioner", 16},    {"Søjlegeneratorer", 22},     {"Specielle funktioner", 8},
        {"Programmering", 77},
    };
    // An ASSERT, because with fewer categories Kategori(k) would be null in the loop below.
    ASSERT_EQ(D->TreeView1->topLevelItemCount(), 7);
    for (int k = 0; k < 7; ++k) {
        // The table holds UTF-8 bytes, and names such as "Søjlefunktioner" compare equal only when
        // decoded as such.
        EXPECT_EQ(Kategori(k)->text(0), QString::fromUtf8(kategorier[k].first));
        EXPECT_EQ(Kategori(k)->childCount(), kategorier[k].second) << k;
        EXPECT_FALSE(Kategori(k)->isExpanded());
    }
    // Spot checks of the texts, first and last of each end of the table.
    EXPECT_EQ(Kategori(0)->child(0)->text(0), "Abs(x)");
    EXPECT_EQ(Kategori(1)->child(7)->text(0), "Φ⁻¹(x)");
    EXPECT_EQ(Kategori(2)->child(0)->text(0), "∫(u, x, a, b)");
    EXPECT_EQ(Kategori(4)->child(21)->text(0), "Spektrum(S,w)");
    EXPECT_EQ(Kategori(6)->child(47)->text(0), "clblack");
    // Children count from 0, so 76 is the last of the 77 in this category.
    EXPECT_EQ(Kategori(6)->child(76)->text(0), "clhvid");
}

TEST(EditHelpTree, EveryItemNamesAWordOfTheLanguage)
{
    // The name before "(" is a built-in function, keyword or colour name; the exceptions are the
    // forms written with a sign, and "Spektrum", which the language knows as "spectrum".
    const QStringList undtagelser = {"√(x)", "Φ(x)", "Φ⁻¹(x)", "∫(u, x, a, b)", "Spektrum(S,w)"};
    QStringList ukendte;
    for (int k = 0; k < TFDEditHelp::KategoriAntal; ++k)
        for (const QString& punkt : TFDEditHelp::KategoriPunkter(k)) {
            // "Abs(x)" gives "Abs". Without a "(" indexOf answers -1, and left(-1) returns the
            // whole text, so "Stop" stays "Stop".
            const QString navn = punkt.left(punkt.indexOf(u'('));
            // Each lookup answers 0 for a word it does not know; an item is collected only when
            // all six do.
            if (FunkNr(navn) == 0 && SpcFunkNr(navn) == 0 && SjlAFunkNr(navn) == 0
                && SjlFunkNr(navn) == 0 && KeywNr(navn) == 0 && FarveNr(navn) == 0)
                ukendte << punkt;
        }
    // The lists are compared whole and in order, so the exceptions must stand in the order of the
    // categories. An exception that becomes a known word fails the test just as a new unknown item
    // does.
    EXPECT_EQ(ukendte, undtagelser);
}

TEST_F(EditHelp, InsertTextAtTheCaretOverASelectionOrAtTheEnd)
{
    Aabn("ab", 1);
    // Two characters at caret 1 split "ab" into "aXYb" and move the caret to 1 + 2 = 3.
    D->InsertText("XY");
    EXPECT_EQ(D->text(), "aXYb");
    EXPECT_EQ(Caret(), 3);

    // Position 4 is the end of "aXYb", the last place a caret can have.
    D->SetCaretPos(4);
    D->InsertText("!");
    EXPECT_EQ(D->text(), "aXYb!");
    EXPECT_EQ(Caret(), 5);

    // Selects "XY", the characters at 1 and 2. The "z" takes their place, and the caret ends right
    // after it, at 2.
    D->Edit1->setSelection(1, 2);
    D->InsertText("z");
    EXPECT_EQ(D->text(), "azb!");
    EXPECT_EQ(Caret(), 2);
    EXPECT_FALSE(D->Edit1->hasSelectedText());

    // An empty text takes nothing away; the selection goes, the caret stays.
    D->Edit1->setSelection(0, 2);
    D->InsertText("");
    EXPECT_EQ(D->text(), "azb!");
    EXPECT_FALSE(D->Edit1->hasSelectedText());
    EXPECT_TRUE(D->Edit1->hasFocus());
}

TEST_F(EditHelp, ASelectionMadeBeforeClickingTheGridIsReplaced)
{
    Aabn("a+b+c", 0);
    D->Edit1->setSelection(4, -2);  // "b+" selected backwards, caret at 2
    // Cell 13 lies in row 1, column 4, as 13 = 1 * 9 + 4. The click lands outside the line, yet
    // the selection must still be there to be replaced.
    KlikCelle(13);                  // ν
    EXPECT_EQ(D->text(), "a+νc");
    EXPECT_EQ(Caret(), 3);
    EXPECT_TRUE(D->Edit1->hasFocus());
}

TEST_F(EditHelp, TheGridInsertsTheClickedCharacterAndIgnoresClicksOutsideItsCells)
{
    Aabn("x", 1);
    KlikCelle(1 * 9 + 2);  // the third cell of the second row
    EXPECT_EQ(D->text(), "xλ");
    KlikCelle(42);  // shown as x², puts in the superscript alone
    EXPECT_EQ(D->text(), "xλ²");
    // The last cell: row 6, column 6, as 6 * 9 + 6 = 60.
    KlikCelle(60);
    EXPECT_EQ(D->text(), "xλ²₉");
    EXPECT_EQ(Caret(), 4);
    EXPECT_EQ(D->Rectangle1->LastChPos, 60);

    using G = tTegnGitter;
    // One point for each way to miss. The fourth lies in the last row, which has cells only in
    // columns 0 to 6; column 8 there would be cell 6 * 9 + 8 = 62, past the last one, 60.
    const QPoint udenfor[] = {
        {G::Kant - 1, G::Kant + 5},                                    // the left margin
        {G::Kant + 5, G::Kant - 1},                                    // the top margin
        {G::Kant + G::Kolonner * G::CelleBredde, G::Kant + 5},        // right of the last column
        {G::Kant + 8 * G::CelleBredde + 5, G::Kant + 6 * G::CelleHoejde + 5},  // past cell 60
        {G::Kant + 5, G::Kant + G::Raekker * G::CelleHoejde + 5},      // below the last row
    };
    // The lowest point must still be inside the widget, or its click would not show that the grid
    // ignores it.
    ASSERT_GT(D->Rectangle1->height(), G::Kant + G::Raekker * G::CelleHoejde + 5);
    for (QPoint p : udenfor) {
        KlikPunkt(p);
        EXPECT_EQ(D->text(), "xλ²₉") << p.x() << "," << p.y();
    }
    // A miss leaves the grid's cursor alone too, not just the text.
    EXPECT_EQ(D->Rectangle1->LastChPos, 60);

    std::vector<QChar> tegn;
    for (int i = 0; i < G::Antal; ++i)
        tegn.push_back(G::Tegn(i));
    // Each cell stands for one UTF-16 unit, so the collected QChars form the string directly. This
    // pins the order, on which the cell numbers used in these tests depend.
    EXPECT_EQ(QString(tegn.data(), qsizetype(tegn.size())),
              "αβγδεφηθιοκλμνπςρστωχψζΓΔΦΘΞΛΠΣΩΨ≤≥≠±∫°√⁰¹²³⁴⁵⁶⁷⁸⁹⁻₀₁₂₃₄₅₆₇₈₉");
}

TEST_F(EditHelp, TheGridsCursorMovesWithinItsRowsAndColumns)
{
    Aabn("", 0);
    tTegnGitter* g = D->Rectangle1;
    g->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(g->RectFocus);
    // Sideways moves stop at the row's ends: 8 does not go on to 9, nor 9 back to 8. Down adds 9
    // but stops at the last cell: 45 gives 54, 51 gives 60, and 53 would give 62 and so gives 60.
    // Down from 60 stays.
    const struct {
        int fra;
        Qt::Key key;
        int til;
    } trin[] = {
        {0, Qt::Key_Left, 0},   {0, Qt::Key_Up, 0},     {0, Qt::Key_Right, 1},
        {8, Qt::Key_Right, 8},  {9, Qt::Key_Left, 9},   {10, Qt::Key_Up, 1},
        {1, Qt::Key_Down, 10},  {60, Qt::Key_Down, 60}, {60, Qt::Key_Right, 60},
        {53, Qt::Key_Down, 60}, {51, Qt::Key_Down, 60}, {45, Qt::Key_Down, 54},
        {60, Qt::Key_Up, 51},   {54, Qt::Key_Left, 54},
    };
    for (const auto& t : trin) {
        // The start is set directly, so no step depends on where the one before it ended.
        g->LastChPos = t.fra;
        Tast(g, t.key);
        EXPECT_EQ(g->LastChPos, t.til) << t.fra << " key " << t.key;
    }
    EXPECT_EQ(D->text(), "") << "moving inserts nothing";

    g->LastChPos = 34;  // ≥
    Tast(g, Qt::Key_Return);
    EXPECT_EQ(D->text(), "≥");
    EXPECT_TRUE(D->Edit1->hasFocus());
    EXPECT_FALSE(g->RectFocus);
    // Inserting moved the focus to the line, so the grid needs it back before the next key.
    // LastChPos is still 34, which is why Space puts in a second "≥".
    g->setFocus(Qt::TabFocusReason);
    Tast(g, Qt::Key_Space);
    EXPECT_EQ(D->text(), "≥≥");
}

TEST_F(EditHelp, TheGridFramesItsCursorOnlyWhileItHasTheFocus)
{
    Aabn("", 0);
    tTegnGitter* g = D->Rectangle1;
    g->LastChPos = 10;
    const QRect c = tTegnGitter::CelleRect(10);
    // At half the cell's height the point meets the left line well away from the corners.
    const QPoint kant(c.left() + 1, c.center().y());  // on the frame's left line
    // Taken while the line has the focus. LastChPos is already 10, so white here shows that the
    // cursor's place alone draws no frame.
    const QColor uden = g->grab().toImage().pixelColor(kant);
    EXPECT_EQ(uden, QColor(Qt::white));
    g->setFocus(Qt::TabFocusReason);
    const QColor med = g->grab().toImage().pixelColor(kant);
    EXPECT_NE(med, QColor(Qt::white));
    // Compares blue with red and not with a fixed colour, so the exact shade may change.
    EXPECT_GT(med.blue(), med.red()) << "a blue frame";
}

TEST_F(EditHelp, TypedKeysGoThroughTheSpecialKeys)
{
    Aabn("", 0);
    QTest::keyClick(D->Edit1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(D->Edit1->FMyMode, me_Greek);
    // Greek mode holds for one character: "a" becomes "α" and ends it, "*" becomes the dot as it
    // does in normal mode, and "b" goes in as typed.
    QTest::keyClicks(D->Edit1, "a*b");
    EXPECT_EQ(D->text(), "α⋅b");
    EXPECT_EQ(D->Edit1->FMyMode, me_normal);
}

TEST(EditHelpNames, NameWithoutItsKind)
{
    // Names may hold parentheses and blanks of their own, so a cut at the first "(" would turn
    // "f(x, y)" into "f". A text without a kind comes back whole, and one that is only a kind
    // leaves nothing.
    const std::pair<const char*, const char*> tilfaelde[] = {
        {"v    (værdi)", "v"},
        {"f(x, y)    (KLfunc)", "f(x, y)"},
        {"p(v t)    (KLproc)", "p(v t)"},
        {"uden art", "uden art"},
        {"(ukendt)", ""},
    };
    for (auto [item, navn] : tilfaelde)
        EXPECT_EQ(TFDEditHelp::NavnUdenArt(QString::fromUtf8(item)), QString::fromUtf8(navn)) << item;
}

TEST_F(EditHelp, TheNamesListShowsTheDocumentsNamesSortedAndInsertsTheChosenOne)
{
    // Given unsorted and with an empty text. The document exists before Aabn builds the dialog,
    // and five entries become four rows.
    tNavneDokument dok({"vægt    (værdi)", "", "a    (værdi)", "f(x)    (KLfunc)", "T    (søjle)"});
    Aabn("1+", 2);
    ASSERT_EQ(D->ListBox1->count(), 4) << "an empty text is no name";
    // "T" comes before "a": capitals sort ahead of small letters here, as by character code.
    EXPECT_EQ(D->ListBox1->item(0)->text(), "T    (søjle)");
    EXPECT_EQ(D->ListBox1->item(1)->text(), "a    (værdi)");
    EXPECT_EQ(D->ListBox1->item(2)->text(), "f(x)    (KLfunc)");
    EXPECT_EQ(D->ListBox1->item(3)->text(), "vægt    (værdi)");

    KlikListe(2);
    // The kind is left off: "f(x)    (KLfunc)" puts in four characters, which takes the caret from
    // 2 to 6.
    EXPECT_EQ(D->text(), "1+f(x)");
    EXPECT_EQ(Caret(), 6);
    EXPECT_TRUE(D->Edit1->hasFocus());
    EXPECT_EQ(D->LastVar, 2) << "the list remembers the item as it loses the focus";
    EXPECT_TRUE(D->ListBox1->selectedItems().isEmpty());

    // Entering the list again selects that item; Return and Space put it in.
    D->ListBox1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(D->ListBox1->currentRow(), 2);
    EXPECT_TRUE(D->ListBox1->item(2)->isSelected());
    // Moves from row 2 to row 3, so Return puts in "vægt" and row 3 is the one remembered next.
    Tast(D->ListBox1, Qt::Key_Down);
    Tast(D->ListBox1, Qt::Key_Return);
    EXPECT_EQ(D->text(), "1+f(x)vægt");
    D->ListBox1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(D->ListBox1->currentRow(), 3);
    Tast(D->ListBox1, Qt::Key_Space);
    EXPECT_EQ(D->text(), "1+f(x)vægtvægt");

    // Nothing selected: nothing happens.
    D->ListBox1->clearSelection();
    // Called directly, since a real click on a row would select it first.
    D->ListBox1Click();
    EXPECT_EQ(D->text(), "1+f(x)vægtvægt");
}

TEST_F(EditHelp, AnEmptyNamesListDoesNothing)
{
    // The list is empty only when no document is open, so one left over from another test would
    // show up here.
    ASSERT_EQ(Dokument, nullptr);
    Aabn("abc", 1);
    EXPECT_EQ(D->ListBox1->count(), 0);
    D->ListBox1->setFocus(Qt::TabFocusReason);
    Tast(D->ListBox1, Qt::Key_Return);
    Tast(D->ListBox1, Qt::Key_Space);
    D->ListBox1Click();
    QTest::mouseClick(D->ListBox1->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(D->text(), "abc");
    EXPECT_TRUE(D->isVisible()) << "Return in the list does not close the dialog";

    // With names but none under the click.
    D.reset();
    // The first dialog is gone by now. The one opened next finds this document and lists its
    // single name.
    tNavneDokument dok({"a    (værdi)"});
    Aabn("abc", 1);
    // Five pixels above the bottom of the viewport, far below the only row.
    QTest::mouseClick(D->ListBox1->viewport(), Qt::LeftButton, {},
                      QPoint(10, D->ListBox1->viewport()->height() - 5));
    EXPECT_EQ(D->text(), "abc");
}

TEST_F(EditHelp, OneCategoryIsOpenAtATime)
{
    Aabn("", 0);
    D->TreeView1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(D->TreeView1->currentItem(), Kategori(0)) << "entering selects the first category";
    Kategori(0)->setExpanded(true);
    // LastExpanded counts from 1: category 0 gives 1 and category 1 gives 2.
    EXPECT_EQ(D->LastExpanded, 1);
    // Opening the second category is what closes the first; the test never collapses one itself.
    Kategori(1)->setExpanded(true);  // Sandsynlighed
    EXPECT_FALSE(Kategori(0)->isExpanded());
    EXPECT_TRUE(Kategori(1)->isExpanded());
    EXPECT_EQ(D->LastExpanded, 2);

    // Leaving the tree closes it and deselects; entering selects the category opened last.
    D->Edit1->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Kategori(1)->isExpanded());
    EXPECT_TRUE(D->TreeView1->selectedItems().isEmpty());
    // Entered backwards this time, to show that the direction does not matter.
    D->TreeView1->setFocus(Qt::BacktabFocusReason);
    EXPECT_EQ(D->TreeView1->currentItem(), Kategori(1));
    EXPECT_TRUE(Kategori(1)->isSelected());
    // The category is selected again but stays closed, so a test that wants its items must open it
    // after each return to the tree.
    EXPECT_FALSE(Kategori(1)->isExpanded());
}

TEST_F(EditHelp, ATreeItemInsertsItsTextByClickReturnOrSpace)
{
    Aabn("y:=", 3);
    KlikTrae(Kategori(5));  // Specielle funktioner
    EXPECT_TRUE(D->TreeView1->hasFocus());
    EXPECT_EQ(D->TreeView1->currentItem(), Kategori(5));
    EXPECT_EQ(D->text(), "y:=") << "a category puts nothing in";
    Tast(D->TreeView1, Qt::Key_Return);  // opens it
    // Must hold before the next click, since an item of a closed category cannot be hit.
    ASSERT_TRUE(Kategori(5)->isExpanded());
    EXPECT_TRUE(D->isVisible());

    KlikTrae(Kategori(5)->child(0));
    EXPECT_EQ(D->text(), "y:=erf(x)");
    // "erf(x)" has six characters, so the caret goes from 3 to 9.
    EXPECT_EQ(Caret(), 9);
    EXPECT_TRUE(D->Edit1->hasFocus());
    EXPECT_FALSE(Kategori(5)->child(0)->isSelected());

    D->TreeView1->setFocus(Qt::TabFocusReason);
    // The insertion took the focus from the tree, which closes its categories. Focus first and
    // then opening is therefore repeated for each item chosen by key.
    Kategori(6)->setExpanded(true);
    D->TreeView1->setCurrentItem(Kategori(6)->child(1));  // Stop
    Tast(D->TreeView1, Qt::Key_Space);
    EXPECT_EQ(D->text(), "y:=erf(x)Stop");
    D->TreeView1->setFocus(Qt::TabFocusReason);
    Kategori(6)->setExpanded(true);
    D->TreeView1->setCurrentItem(Kategori(6)->child(47));
    Tast(D->TreeView1, Qt::Key_Return);
    EXPECT_EQ(D->text(), "y:=erf(x)Stopclblack");
    EXPECT_TRUE(D->isVisible());
}

namespace {

// Does what opens the dialog and answers it; true when it came.
bool MedSvar(const std::function<void(TFDEditHelp*)>& svar, const std::function<void()>& aabn)
{
    // Set up before aabn is called, because that call returns only when the dialog has closed.
    // Each svar in these tests ends by closing the dialog, with a button, a key or accept.
    tModalSvar<TFDEditHelp> modal([&svar](TFDEditHelp* d) {
        EXPECT_EQ(d, TFDEditHelp::Open());
        svar(d);
    });
    aabn();
    return modal.Svaret();
}

// ShowEditHelp on the text and caret, the dialog answered by svar; true when it came.
bool VisMedSvar(QString& text, int& caret, const std::function<void(TFDEditHelp*)>& svar)
{
    // Both are passed on by reference, so the caller sees in its own variables what OK wrote back
    // and what cancel left alone.
    return MedSvar(svar, [&] { TFDEditHelp::ShowEditHelp(text, caret); });
}

}  // namespace

TEST(EditHelpRun, OkReturnsTheTextAndCaretCancelAndEscapeLeaveThem)
{
    QString text = "a+b";
    int caret = 1;
    EXPECT_TRUE(VisMedSvar(text, caret, [](TFDEditHelp* d) {
        EXPECT_EQ(d->text(), "a+b");
        EXPECT_EQ(d->CaretPos(), 1);
        EXPECT_FALSE(d->Edit1->hasSelectedText()) << "opening does not select the text";
        // Put in at caret 1, "π" makes "a+b" into "aπ+b" with the caret at 2. The later rounds
        // start from these values.
        d->InsertText("π");
        QTest::mouseClick(d->Button2, Qt::LeftButton);
    }));
    EXPECT_EQ(text, "aπ+b");
    EXPECT_EQ(caret, 2);
    // Once the dialog has closed, none counts as open.
    EXPECT_EQ(TFDEditHelp::Open(), nullptr);

    EXPECT_TRUE(VisMedSvar(text, caret, [](TFDEditHelp* d) {
        d->InsertText("zz");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(text, "aπ+b");
    EXPECT_EQ(caret, 2);

    EXPECT_TRUE(VisMedSvar(text, caret, [](TFDEditHelp* d) {
        d->InsertText("zz");
        QTest::keyClick(d->Edit1, Qt::Key_Escape);
    }));
    EXPECT_EQ(text, "aπ+b");
    EXPECT_EQ(caret, 2);

    // Return in the line is OK.
    EXPECT_TRUE(VisMedSvar(text, caret, [](TFDEditHelp* d) {
        // The dialog opens with the caret at 2, so End moves it to 4 first. "*2" then goes in as
        // "⋅2" and leaves the caret at 6.
        QTest::keyClick(d->Edit1, Qt::Key_End);
        QTest::keyClicks(d->Edit1, "*2");
        QTest::keyClick(d->Edit1, Qt::Key_Return);
    }));
    EXPECT_EQ(text, "aπ+b⋅2");
    EXPECT_EQ(caret, 6);
}

TEST(EditHelpRun, AVeryLongLineComesBackWhole)
{
    // Longer than the 32767 characters a QLineEdit holds by default, so a line with that limit
    // would cut the text.
    QString text(40000, u'a');
    // Just before the last "a". The "b" lands at index 39999 and the caret after it, at 40000.
    int caret = 39999;
    EXPECT_TRUE(VisMedSvar(text, caret, [](TFDEditHelp* d) {
        d->InsertText("b");
        d->accept();
    }));
    EXPECT_EQ(text.size(), 40001);
    EXPECT_EQ(text.at(39999), u'b');
    EXPECT_EQ(caret, 40000);
}

namespace {

// A program field in a window, whose Ctrl+E opens the dialog.
class EditHelpField : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ctrl+E reaches the dialog through an installed handler. TearDown puts an empty one in
        // its place, so later tests do not inherit it.
        InstallEditHelpDialog();
        vindue.resize(400, 300);
        // The window owns the memo as its child and deletes it, so the fixture keeps a plain
        // pointer.
        memo = new tQe3Memo(&vindue);
        memo->resize(400, 300);
        vindue.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindue));
    }
    void TearDown() override { SetEditHelpHandler({}); }

    QWidget vindue;
    tQe3Memo* memo = nullptr;
};

}  // namespace

TEST_F(EditHelpField, CtrlEOfAProgramFieldOpensTheDialog)
{
    memo->setPlainText("a:=1\nx:=2");
    QTextCursor c = memo->textCursor();
    c.setPosition(8);  // line 1 after "x:="
    memo->setTextCursor(c);

    EXPECT_TRUE(MedSvar(
        [](TFDEditHelp* d) {
        EXPECT_EQ(d->text(), "x:=2");
        EXPECT_EQ(d->CaretPos(), 3);
        // Cell 14 holds "π".
        QTest::mouseClick(d->Rectangle1, Qt::LeftButton, {}, tTegnGitter::CelleRect(14).center());
        d->accept();
        },
        [this] { QTest::keyClick(memo, Qt::Key_E, Qt::ControlModifier); }));
    EXPECT_EQ(memo->toPlainText(), "a:=1\nx:=π2");
    // Back in the whole text: the line's start at 5 plus the dialog's caret, now 4.
    EXPECT_EQ(memo->textCursor().position(), 5 + 4);
}

TEST_F(EditHelpField, RowsPastedIntoTheDialogBecomeLinesWithTheCaretAfterThem)
{
    // Rows copied from a table end in CR LF; pasted into the dialog's line and confirmed, each
    // becomes one line break of the field, and the caret stays where the dialog had it.
    const QString lang = QStringLiteral("k := k + 1; ") + QString(140, QLatin1Char('x'));
    memo->setPlainText(QStringLiteral("a := 1\n") + lang);
    QTextCursor c = memo->textCursor();
    c.movePosition(QTextCursor::End);
    memo->setTextCursor(c);
    // Ten characters as copied, but only eight once each CR LF is a single break. A caret counted
    // on the ten would end two places too far.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));

    // Stands before the dialog opens so that it covers the whole exchange. Qt prints a warning
    // when a text cursor is set outside its document, which the check for an empty list would
    // show.
    tQtAdvarsler advarsler;
    EXPECT_TRUE(MedSvar(
        [](TFDEditHelp* d) {
        // Shift+Insert pastes, so the rows come in the way a user would bring them.
        QTest::keyClick(d->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(d->Edit1, Qt::Key_Return);
        },
        [this] { QTest::keyClick(memo, Qt::Key_E, Qt::ControlModifier); }));
    EXPECT_EQ(tQtAdvarsler::Alle(), QString());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a := 1\n") + lang + QStringLiteral("1\t2\n3\t4\n"));
    // characterCount includes the closing paragraph mark, so one less is the end of the text.
    EXPECT_EQ(memo->textCursor().position(), memo->document()->characterCount() - 1);
}
