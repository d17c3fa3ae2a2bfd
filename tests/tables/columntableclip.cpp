// The column table's block commands, driven by the keys: copying whole columns and cell blocks
// with their row labels, pasting them back by label, plain blocks of numbers and texts with room
// made below and before computed columns, the paste messages, inserting cells and columns, and
// deleting cells, rows and columns chosen by Ctrl+click.

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

#include "engine/text/besked.h"
#include "support/columntabletest.h"

namespace {

// Adds a message log and clipboard helpers to the table fixture. While a test runs, each message
// the table raises is appended to Beskeder, so a test can check the exact texts and that there
// were no others.
class SoejleClip : public SoejleTabel {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The handler that was in place is kept in Gammel so
        // that TearDown can put it back.
        SoejleTabel::SetUp();
        Gammel = SetBeskedHandler([this](const QString& s) { Beskeder << s; });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it must be taken out before the fixture
        // goes away. It is done before the base tears down, so messages raised there no longer
        // land in Beskeder.
        SetBeskedHandler(Gammel);
        SoejleTabel::TearDown();
    }

    QClipboard* Clip() const { return QGuiApplication::clipboard(); }
    // Pastes as a user would: the text goes on the clipboard as plain text, the cursor moves to
    // the cell, then Ctrl+V. The text argument is evaluated before any of this, so a caller may
    // copy from the table inside the call.
    void SaetInd(Integer row, Integer col, const QString& tekst)
    {
        Clip()->setText(tekst);
        GaaTil(row, col);
        Tast(Qt::Key_V, Qt::ControlModifier);
    }
    // Column col named navn with the numbers in rows 1, 2, ...
    void Soejle(Integer col, const QString& navn, const QList<double>& tal)
    {
        Indtast(RNavn, col, navn);
        // The first number goes in row 1, so row 0 stays empty. The numbers are put in directly,
        // not through the keys.
        for (int i = 0; i < tal.size(); ++i)
            T->PutInTal({i + 1, col}, tal[i]);
    }
    double Tal(Integer row, Integer col)
    {
        tValiditet v;
        double x = 0;
        tSjlDatFelt* s = T->Soejle(col);
        // A missing column or a cell without a valid number gives -1e300, which no test expects,
        // so a failed read shows up as a wrong value.
        return s != nullptr && s->GetTalOk(Word(row), v, x) ? x : -1e300;
    }
    QStringList Navne()
    {
        QStringList l;
        // NumCols is one more than the last column number: a table with only column 1 gives 2 and
        // thus one name. An empty table gives 0 and the loop does not run.
        for (Word c = 1; c < T->NumCols(); ++c)
            l << T->GetColName(c);
        return l;
    }
    // Column col selected whole; another one added as by Ctrl+click.
    void VaelgSoejle(Integer col) { T->NewSelection({RNavn, col}, slCol); }
    void TilfoejSoejle(Integer col) { T->AddSelection({RNavn, col}, slCol); }

    BeskedHandler Gammel;
    QStringList Beskeder;
};

// Ends with a blank. Messages that themselves start with a blank, such as " for mange søjler",
// therefore have two blanks in the joined text.
const QString DataKanIkke = QStringLiteral("Data kan ikke indsættes her ");

// ---- Copy ----

TEST_F(SoejleClip, WholeColumnsAreCopiedFromTheFirstHeaderRowToTheLastUsedRow)
{
    Soejle(1, "a", {1, 2e-15});
    Indtast(RNavn, 2, "b");
    Indtast(REnhed, 2, "m");
    Indtast(1, 2, "'ord");
    // The lines run to row 2, the last used row of a, so b gets an empty cell there although it
    // ends at row 1. Empty header rows and row 0 are written too, which keeps every line at a
    // label and two cells.
    const QString forventet = QString::fromUtf8("#Tekst\t\t\r\n#Navn\ta\tb\r\n#Enhed\t\tm\r\n#Udtryk\t\t\r\n"
                                                "#Usik.\t\t\r\n#0\t\t\r\n#1\t1\t'ord\r\n#2\t2⋅10⁻¹⁵\t\r\n");
    GaaTil(RNavn, 1);
    // Shift+Space selects the whole column and Shift+Right extends that selection to column 2.
    Tast(Qt::Key_Space, Qt::ShiftModifier);
    Tast(Qt::Key_Right, Qt::ShiftModifier);
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), forventet);
    // From right to left the same.
    GaaTil(RNavn, 2);
    Tast(Qt::Key_Space, Qt::ShiftModifier);
    Tast(Qt::Key_Left, Qt::ShiftModifier);
    Tast(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), forventet);
}

TEST_F(SoejleClip, ACellBlockStopsAtTheLastUsedRowOfItsColumns)
{
    Soejle(1, "a", {1, 2, 3});
    Soejle(2, "b", {4});
    GaaTil(RNavn, 1);
    // The block starts at the name row, so there is no #Tekst line. It reaches row 40 but the copy
    // ends at row 3, where the longer column a ends.
    T->ExtendSelTo({40, 2});
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), QString::fromUtf8("#Navn\ta\tb\r\n#Enhed\t\t\r\n#Udtryk\t\t\r\n#Usik.\t\t\r\n"
                                                "#0\t\t\r\n#1\t1\t4\r\n#2\t2\t\r\n#3\t3\t\r\n"));
    // An empty cell of a column leaves the clipboard alone.
    Clip()->setText("uændret");
    GaaTil(RUdtryk, 1);
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), "uændret");
}

// ---- Paste by row labels ----

TEST_F(SoejleClip, CutColumnsPastedAtAHeaderRowAreMadeAgain)
{
    Soejle(1, "a", {1, 2e-15});
    Indtast(REnhed, 1, "s");
    Indtast(RNavn, 2, "b");
    Indtast(RUdtryk, 2, "a*2");
    Indtast(RNavn, 3, "c");
    Indtast(1, 3, "'ord");
    // Header rows from -5 and data rows up to 3 are read before the cut, to be compared with the
    // columns the paste makes.
    const QStringList foer[] = {Raekker(1, -5, 3), Raekker(2, -5, 3), Raekker(3, -5, 3)};
    VaelgSoejle(1);
    T->ExtendSelTo({RNavn, 3});
    Tast(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(T->NumCols(), 0);
    SaetInd(RTekst, 1, Clip()->text());
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join("|").toStdString();
    for (Integer c = 1; c <= 3; ++c)
        EXPECT_EQ(Raekker(c, -5, 3), foer[c - 1]) << "column " << c;
    EXPECT_EQ(Vist(2, 2), QString::fromUtf8("4⋅10⁻¹⁵")) << "b is computed from a again";

    // Pasted again beside them, the names in use stay unset; the rest comes along.
    SaetInd(RNavn, 5, [&] {
        VaelgSoejle(1);
        Tast(Qt::Key_C, Qt::ControlModifier);
        return Clip()->text();
    }());
    EXPECT_EQ(Navne(), QStringList({"a", "b", "c", "", ""}));
    EXPECT_EQ(Raekker(5, REnhed, 2), QStringList({"s", "", "", "", "1", QString::fromUtf8("2⋅10⁻¹⁵")}));
}

TEST_F(SoejleClip, APasteByLabelsAtADataRowPushesTheValuesBelowDown)
{
    Soejle(1, "a", {1, 2, 3});
    // The labels do not pick the target rows: #1 and #2 land in rows 2 and 3, counted from the
    // cursor. The old 2 and 3 move down by exactly two rows, with no empty row between as in a
    // plain paste.
    SaetInd(2, 1, "#1\t7\r\n#2\t8\r\n");
    EXPECT_EQ(Raekker(1, 1, 5), QStringList({"1", "7", "8", "2", "3"}));
}

// One refused paste: the cell it starts at, the clipboard text and the message. navn becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct tFejlTilfaelde {
    const char* navn;
    Integer row;
    Integer col;
    const char* tekst;
    const char* besked;  // after "Data kan ikke indsættes her "
};

// A class of its own, so that only the refusal test takes parameters and the other tests can stay
// plain TEST_F on SoejleClip.
class SoejleClipFejl : public SoejleClip, public ::testing::WithParamInterface<tFejlTilfaelde> {};

TEST_P(SoejleClipFejl, IsRefusedWithItsMessageBeforeAnythingIsStored)
{
    const tFejlTilfaelde& c = GetParam();
    Soejle(1, "a", {1});
    // Read after column a is made, so that only the paste could change the count.
    const int aendringer = V->Modified;
    SaetInd(c.row, c.col, QString::fromUtf8(c.tekst));
    EXPECT_EQ(Beskeder, QStringList{DataKanIkke + QString::fromUtf8(c.besked)});
    EXPECT_EQ(Navne(), QStringList{"a"});
    EXPECT_EQ(Raekker(1, 0, 2), QStringList({"", "1", ""}));
    EXPECT_EQ(V->Modified, aendringer) << "nothing changed";
}

// Each text breaks one rule. The limits are tried just past the edge: three columns from 15999
// would need column 16001, and two lines from row 16000 would need row 16001. Too many columns
// gives a different message with labels than in a plain block.
INSTANTIATE_TEST_SUITE_P(
    Tekster, SoejleClipFejl,
    ::testing::Values(
        tFejlTilfaelde{"ValueTableText", RNavn, 2, "#Navn\t#Udtryk\r\nb\t2\r\n", ", værditabel?"},
        tFejlTilfaelde{"SevenHeaderLines", RNavn, 2,
                       "#Navn\tb\r\n#Tekst\t\r\n#Enhed\t\r\n#Udtryk\t\r\n#Usik.\t\r\n#Navn\tc\r\n#Tekst\tx\r\n#0\t1\r\n",
                       ", mange hovedceller"},
        tFejlTilfaelde{"ALineWithoutLabel", RNavn, 2, "#Navn\tb\r\nx\t1\r\n", ", noget bliver ikke læst"},
        tFejlTilfaelde{"AnEmptyLineInside", RNavn, 2, "#Navn\tb\r\n\r\n#0\t1\r\n", ", noget bliver ikke læst"},
        tFejlTilfaelde{"ALineWiderThanTheFirst", RNavn, 2, "#Navn\tb\r\n#0\t1\t2\r\n", " for mange søjler"},
        tFejlTilfaelde{"PastTheLastColumn", RNavn, 15999, "#Navn\tb\tc\td\r\n", " for mange søjler"},
        tFejlTilfaelde{"PastTheLastRow", 16000, 2, "1\r\n2\r\n", " Fejl ved indsættelse"},
        tFejlTilfaelde{"PlainPastTheLastColumn", 1, 15999, "1\t2\t3", " Fejl ved indsættelse"}),
    [](const auto& info) { return std::string(info.param.navn); });

// ---- Plain paste ----

TEST_F(SoejleClip, TwoLinesOfTwoNumbersPushBothColumnsDownByThreeRows)
{
    Soejle(1, "a", {1, 2});
    Soejle(2, "b", {3, 4});
    // The block fills rows 1 and 2 and row 3 is left empty as a separator, so the old values start
    // again in row 4.
    SaetInd(1, 1, "10\t20\r\n30\t40\r\n");
    EXPECT_TRUE(Beskeder.isEmpty());
    EXPECT_EQ(Raekker(1, 1, 5), QStringList({"10", "30", "", "1", "2"}));
    EXPECT_EQ(Raekker(2, 1, 5), QStringList({"20", "40", "", "3", "4"}));
    EXPECT_TRUE(T->Modified());
    // With QEMO_VIS_MS set the window stays up that long, to look at it.
    if (const QByteArray ms = qgetenv("QEMO_VIS_MS"); !ms.isEmpty())
        QTest::qWait(ms.toInt());
}

TEST_F(SoejleClip, PlainCellsAreNumbersInDataRowsAndTypedInHeaderRows)
{
    Indtast(RNavn, 1, "a");
    // Decimal comma, point with exponent and the table's own power-of-ten form are all read as
    // numbers. 12abc only begins like a number and is kept whole as text.
    SaetInd(1, 1, "1,5\r\n1.5E-3\r\n4⋅10⁻³\r\n12abc\r\n1E999");
    EXPECT_EQ(Tal(1, 1), 1.5);
    EXPECT_DOUBLE_EQ(Tal(2, 1), 1.5e-3);
    EXPECT_DOUBLE_EQ(Tal(3, 1), 0.004);
    EXPECT_EQ(Raekker(1, 4, 5), QStringList({"12abc", "1E999"}));
    EXPECT_EQ(T->Soejle(1)->GetVali(4), va_tekst);
    EXPECT_EQ(T->Soejle(1)->GetVali(5), va_tekst) << "a number too large for a double is a text";
    // Numbers separated by blanks spread over the columns.
    SaetInd(7, 1, "1 2  3\r\n");
    EXPECT_EQ(Vist(7, 1), "1");
    EXPECT_EQ(Vist(7, 2), "2");
    EXPECT_EQ(Vist(7, 3), "3");
    // In a header row the text is stored as typed: 1,5 as a text, not 1.5.
    SaetInd(RTekst, 1, "1,5");
    EXPECT_EQ(Vist(RTekst, 1), "1,5");
}

TEST_F(SoejleClip, APlainBlockAtAHeaderRowTakesEmptyColumns)
{
    Soejle(2, "b", {1});
    // Names, then the Enhed and Udtryk rows left empty, then row 0 (Usik. is hidden).
    SaetInd(RNavn, 1, "x\ty\tz\r\n\r\n\r\n5\t6\t7\r\n");
    EXPECT_EQ(Navne(), QStringList({"x", "y", "z", "b"})) << "b moved on to make room";
    EXPECT_EQ(Raekker(3, 0, 1), QStringList({"7", ""}));
    EXPECT_EQ(Vist(1, 4), "1");
}

TEST_F(SoejleClip, AComputedColumnGetsAnEmptyColumnBeforeIt)
{
    Soejle(1, "a", {1, 2});
    Indtast(RNavn, 2, "d");
    Indtast(RUdtryk, 2, "a*2");
    // Column 2 holds a formula, so the 9 cannot be stored there. A new column 2 takes it and d
    // moves to column 3, still computing 2 and 4 from a.
    SaetInd(1, 2, "9\r\n");
    EXPECT_EQ(Navne(), QStringList({"a", "", "d"}));
    EXPECT_EQ(Vist(1, 2), "9");
    EXPECT_EQ(Raekker(3, 1, 2), QStringList({"2", "4"}));
}

TEST_F(SoejleClip, AFaultAfterStoringKeepsWhatWasStoredAndCountsAsAChange)
{
    const int aendringer = V->Modified;
    // Cells are stored from left to right: x is accepted as a name, 1abc is refused, and y is
    // never reached. Unlike the refusals above, this fault is found only after something has been
    // stored.
    SaetInd(RNavn, 1, "x\t1abc\ty");
    EXPECT_EQ(Beskeder, QStringList{DataKanIkke + " Fejl ved indsættelse"});
    EXPECT_EQ(Navne(), QStringList{"x"}) << "the refused name left no column behind";
    EXPECT_TRUE(T->Modified());
    EXPECT_GT(V->Modified, aendringer);
}

TEST_F(SoejleClip, NineThousandRowsOfTwoColumnsReachTheirDependantOnce)
{
    Indtast(RNavn, 1, "a");
    Indtast(RNavn, 2, "b");
    Indtast(RNavn, 3, "c");
    Indtast(RUdtryk, 3, "a+b");
    QString tekst;
    // Row i holds i and 2i, so the computed column must show 3i. These are whole numbers up to
    // 27000, exact in a double, so they can be compared with !=.
    for (int i = 1; i <= 9000; ++i)
        tekst += QString::number(i) + '\t' + QString::number(2 * i) + "\r\n";
    SaetInd(1, 1, tekst);
    EXPECT_TRUE(Beskeder.isEmpty());
    tSjlDatFelt* c = T->Soejle(3);
    ASSERT_NE(c, nullptr);
    int forkerte = 0;
    for (Word r = 1; r <= 9000; ++r) {
        tValiditet v;
        double x = 0;
        // Wrong rows are counted instead of checked one by one, so a failure gives one message and
        // not up to 9000.
        forkerte += !c->GetTalOk(r, v, x) || x != 3.0 * r;
    }
    EXPECT_EQ(forkerte, 0);
    EXPECT_EQ(c->SidsteNr(), 9000);
}

// ---- Insert and delete ----

TEST_F(SoejleClip, InsertOpensCellsAtADataCellAndColumnsElsewhere)
{
    Soejle(1, "a", {1, 2, 3});
    GaaTil(2, 1);
    // The selection covers rows 2 and 3, so Insert opens two cells and the old 2 moves from row 2
    // to row 4.
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Tast(Qt::Key_Insert);
    EXPECT_EQ(Raekker(1, 1, 5), QStringList({"1", "", "", "2", "3"}));
    // On a computed column an empty column goes before it.
    Indtast(RNavn, 2, "d");
    Indtast(RUdtryk, 2, "a*2");
    GaaTil(4, 2);
    Tast(Qt::Key_Insert);
    EXPECT_EQ(Navne(), QStringList({"a", "", "d"}));
    // In a header row as many columns as the selection spans.
    GaaTil(RNavn, 1);
    Tast(Qt::Key_Right, Qt::ShiftModifier);
    Tast(Qt::Key_Insert);
    EXPECT_EQ(Navne(), QStringList({"", "", "a", "", "d"}));
    // d has moved from column 2 to column 5. Row 4 of a now holds 2, so d shows 4 there.
    EXPECT_EQ(Vist(4, 5), "4");
}

// Calls the table's insert methods directly, since their return value is checked along with the
// message. A refused insertion must leave both columns as they were, even when the rectangle also
// covers the typed column.
TEST_F(SoejleClip, InsertingCellsRefusesAComputedColumnWithItsMessage)
{
    const QString Beregnet = QStringLiteral("Kan ikke indsætte i et beregnet felt");
    const struct {
        const char* hvad;
        std::function<bool(ttbSoejle*)> indsaet;
        bool ok;
        QStringList a, d;  // rows 1..5 of the typed column a and the computed column d after it
    } tilfaelde[] = {
        {"one cell", [](ttbSoejle* t) { return t->IndsaetFelt({2, 1}); }, true,
         {"1", "", "2", "3", ""}, {"2", "", "4", "6", ""}},
        {"a count", [](ttbSoejle* t) { return t->IndsaetFeltned({1, 1}, 3); }, true,
         {"", "", "", "1", "2"}, {"", "", "", "2", "4"}},
        {"a rectangle from a header row: its data rows 0 and 1",
         [](ttbSoejle* t) { return t->IndsaetFelter({RNavn, 1}, {1, 1}); }, true,
         {"", "", "1", "2", "3"}, {"", "", "2", "4", "6"}},
        {"a computed column", [](ttbSoejle* t) { return t->IndsaetFelt({2, 2}); }, false,
         {"1", "2", "3", "", ""}, {"2", "4", "6", "", ""}},
        {"a rectangle reaching the computed column", [](ttbSoejle* t) { return t->IndsaetFelter({3, 2}, {1, 1}); },
         false, {"1", "2", "3", "", ""}, {"2", "4", "6", "", ""}},
    };
    for (const auto& c : tilfaelde) {
        SCOPED_TRACE(c.hvad);
        // Each case starts from an emptied table with the same two columns. Beskeder is cleared
        // after they are built, so only the insertion's own messages are compared.
        T->Sletall();
        Soejle(1, "a", {1, 2, 3});
        Indtast(RNavn, 2, "d");
        Indtast(RUdtryk, 2, "a*2");
        Beskeder.clear();
        EXPECT_EQ(c.indsaet(T), c.ok);
        EXPECT_EQ(Beskeder, c.ok ? QStringList() : QStringList{Beregnet});
        EXPECT_EQ(Raekker(1, 1, 5), c.a);
        EXPECT_EQ(Raekker(2, 1, 5), c.d);
        EXPECT_EQ(Vist(0, 1), "") << "row 0 stays";
    }
}

TEST_F(SoejleClip, DeletingColumnsChosenByCtrlClickRemovesExactlyThose)
{
    const char* navne[] = {"a", "b", "c", "d", "e"};
    for (Integer c = 1; c <= 5; ++c)
        Soejle(c, navne[c - 1], {double(c)});
    // Chosen out of order on purpose. Deleting 4, 1 and 2 one by one in that order, with the
    // columns renumbered each time, would take c instead of b and leave b and e.
    VaelgSoejle(4);
    TilfoejSoejle(1);
    TilfoejSoejle(2);
    Tast(Qt::Key_Delete);
    EXPECT_EQ(Navne(), QStringList({"c", "e"}));
    // A range made from right to left.
    GaaTil(RNavn, 2);
    Tast(Qt::Key_Space, Qt::ShiftModifier);
    Tast(Qt::Key_Left, Qt::ShiftModifier);
    Tast(Qt::Key_Delete);
    EXPECT_EQ(T->NumCols(), 0);
}

TEST_F(SoejleClip, DeletingCellsAndRowsMovesTheCellsBelowUp)
{
    Soejle(1, "a", {1, 2, 3, 4, 5});
    Soejle(2, "b", {6, 7, 8, 9, 10});
    // Rows 2 and 4, chosen one after the other.
    T->NewSelection({2, 1}, slRow);
    T->AddSelection({4, 1}, slRow);
    Tast(Qt::Key_Delete);
    EXPECT_EQ(Raekker(1, 1, 4), QStringList({"1", "3", "5", ""}));
    EXPECT_EQ(Raekker(2, 1, 4), QStringList({"6", "8", "10", ""}));
    // A block over the name and the first rows of column 1: the name is cleared, the rows go.
    GaaTil(RNavn, 1);
    // The block runs from the name row to row 1. Header rows can only be cleared, while data rows
    // 0 and 1 are removed, so 3 moves up from row 2 to row 0 and 5 from row 3 to row 1.
    T->ExtendSelTo({1, 1});
    Tast(Qt::Key_Backspace);
    EXPECT_EQ(Raekker(1, RNavn, 2), QStringList({"", "", "", "", "3", "5", ""})) << "rows 0 and 1 went";
    // Everything.
    GaaTil(1, 1);
    // Ctrl+Shift+Space selects the whole table, so Delete removes the columns themselves and not
    // just their contents.
    Tast(Qt::Key_Space, Qt::ShiftModifier | Qt::ControlModifier);
    Tast(Qt::Key_Delete);
    EXPECT_EQ(T->NumCols(), 0);
}

}  // namespace
