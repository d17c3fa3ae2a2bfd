// The value table's clipboard, driven by the keys: copying cell blocks, columns and rows with
// their header lines, pasting by header names and as blocks with room made below, numbers with
// decimal commas, "E" exponents and powers of ten, text values, and the messages of faulty
// texts, after which the table keeps what was stored and counts as changed.

#include <QClipboard>
#include <QGuiApplication>

#include "engine/text/besked.h"
#include "support/valuetabletest.h"

namespace {

class VaerdiClip : public tVaerdiTabelTest {
protected:
    void SetUp() override
    {
        tVaerdiTabelTest::SetUp();
        Gammel = SetBeskedHandler([this](const QString& s) { Beskeder << s; });
    }
    void TearDown() override
    {
        SetBeskedHandler(Gammel);
        tVaerdiTabelTest::TearDown();
    }

    QClipboard* Clip() const { return QGuiApplication::clipboard(); }
    // The text goes to the clipboard and is pasted at the cell with Ctrl+V.
    void SaetInd(Integer row, Integer col, const QString& tekst)
    {
        Clip()->setText(tekst);
        GaaTil(row, col);
        Tast(Qt::Key_V, Qt::ControlModifier);
    }
    // The copy text of a cell (what a copy of it would put on the clipboard).
    QString Kopi(Integer row, Integer col)
    {
        QString s;
        if (tEVTDatFelt* r = T->Raekke(row))
            r->GetCopyMR(T->Felt(col), s);
        return s;
    }
    // The cells of the row in the columns Navn to Tekst, as they show.
    QStringList Raekke(Integer row)
    {
        QStringList l;
        for (Integer c = KNavn; c <= KTekst; ++c)
            if (c != KUsik)
                l << Tekst(row, c);
        return l;
    }

    BeskedHandler Gammel;
    QStringList Beskeder;
};

const QString DataKanIkke = QStringLiteral("Data kan ikke indsættes her ");

// ---- Copy ----

TEST_F(VaerdiClip, ACellBlockIsCopiedUnderAHeaderLineOfItsFields)
{
    Indtast(1, KNavn, "a");
    Indtast(2, KNavn, "b");
    Indtast(2, KUdtryk, "2");
    Indtast(3, KNavn, "c");
    Indtast(3, KUdtryk, "b+1");
    GaaTil(2, KNavn);
    Tast(Qt::Key_Right, Qt::ShiftModifier);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), "#Navn\t#Udtryk\r\nb\t2\r\nc\tb+1\r\n");

    // Ctrl+Insert copies too; a block reaching below the last row stops at it.
    GaaTil(3, KVaerdi);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Tast(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), QString::fromUtf8("#Værdi\r\n3\r\n"));
}

TEST_F(VaerdiClip, RowsAreCopiedWithAllSixFieldsAndColumnsRecordByRecord)
{
    Indtast(1, KNavn, "a");
    Indtast(1, KVaerdi, "2");
    Indtast(1, KEnhed, "m");
    Indtast(1, KTekst, "hej");
    Indtast(2, KNavn, "t");
    Indtast(2, KVaerdi, "'ord");
    T->NewSelection({1, 1}, slRow);
    T->ExtendSelTo({2, 1});
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), QString::fromUtf8("#Navn\t#Udtryk\t#Værdi\t#Usik.\t#Enhed\t#Tekst\r\n"
                                                "a\t\t2\t\tm\thej\r\n"
                                                "t\t\t'ord\t\t\t\r\n"));

    // Two column records: the cells of the second follow those of the first on every line.
    T->NewSelection({1, KTekst}, slCol);
    T->AddSelection({1, KNavn}, slCol);
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), "#Tekst\t#Navn\r\nhej\ta\r\n\tt\r\n");
}

TEST_F(VaerdiClip, AnEmptyCellOfARowLeavesTheClipboardAlone)
{
    Indtast(1, KNavn, "a");
    Clip()->setText("uændret");
    GaaTil(1, KUdtryk);
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), "uændret");
    // Cells of several records are not copied either.
    Indtast(1, KUdtryk, "1");
    T->NewSelection({1, KNavn}, slCell);
    T->Selection.push_back(T->Selection.front());
    T->Selection.back().Cell1.col = T->Selection.back().Cell2.col = KUdtryk;
    Tast(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clip()->text(), "uændret");
}

// ---- Paste ----

TEST_F(VaerdiClip, AHeaderPastePutsEachColumnIntoTheFieldItNames)
{
    SaetInd(4, KTekst, "#Navn\t#Udtryk\r\nb\t2*3\r\nc\tb+1\r\n");
    EXPECT_TRUE(Beskeder.isEmpty());
    EXPECT_EQ(Raekke(4), QStringList({"b", "2*3", "6", "", ""}));
    EXPECT_EQ(Raekke(5), QStringList({"c", "b+1", "7", "", ""}));
    EXPECT_EQ(T->EVLen(), 6) << "the line end after the last line adds no row";
    EXPECT_TRUE(T->Modified());

    // A value column takes numbers as numbers, texts as typed; "#Tekst" is the text column.
    SaetInd(1, KNavn, QString::fromUtf8("#Værdi\t#Tekst\t#Enhed\r\n2.5\tny\tm\r\n'ord\t\t\r\n"));
    EXPECT_EQ(Raekke(1), QStringList({"", "", "2.5", "m", "ny"}));
    EXPECT_EQ(Kopi(2, KVaerdi), "'ord");
}

TEST_F(VaerdiClip, AHeaderPasteMakesRoomBeforeOccupiedRows)
{
    Indtast(2, KNavn, "fast");
    Indtast(2, KVaerdi, "8");
    // One column that is the cursor's own: room in that column only.
    SaetInd(1, KVaerdi, QString::fromUtf8("#Værdi\r\n1\r\n2\r\n"));
    EXPECT_EQ(Tekst(1, KVaerdi), "1");
    EXPECT_EQ(Tekst(2, KVaerdi), "2");
    EXPECT_EQ(Tekst(3, KNavn), "fast") << "the occupied row moved down by one";
    // Several columns: whole empty rows are used, then rows inserted.
    SaetInd(1, KNavn, "#Navn\t#Udtryk\r\nx\t1\r\ny\t2\r\n");
    EXPECT_EQ(Raekke(1), QStringList({"x", "1", "1", "", ""}));
    EXPECT_EQ(Raekke(2), QStringList({"y", "2", "2", "", ""}));
    EXPECT_EQ(Tekst(3, KVaerdi), "1");
    EXPECT_EQ(Tekst(4, KVaerdi), "2");
    EXPECT_EQ(Tekst(5, KNavn), "fast");
}

TEST_F(VaerdiClip, ABlockGoesToTheCursorAndRowsAreInsertedBeforeAnOccupiedOne)
{
    SaetInd(5, KVaerdi, "1\r\n2");
    EXPECT_EQ(Tekst(5, KVaerdi), "1");
    EXPECT_EQ(Tekst(6, KVaerdi), "2");

    Indtast(11, KNavn, "fast");
    Indtast(11, KVaerdi, "8");
    SaetInd(10, KVaerdi, "3\n4");
    EXPECT_EQ(Tekst(10, KVaerdi), "3");
    EXPECT_EQ(Tekst(11, KVaerdi), "4");
    EXPECT_EQ(Tekst(11, KNavn), "") << "one empty row was inserted before the occupied one";
    EXPECT_EQ(Tekst(12, KNavn), "fast");
}

TEST_F(VaerdiClip, ABlockLineWalksTheVisibleColumnsFromTheCursor)
{
    SaetInd(1, KNavn, "x\t5\r\ny\t\t7\tm\r\n");
    EXPECT_EQ(Raekke(1), QStringList({"x", "5", "5", "", ""}));
    EXPECT_EQ(Raekke(2), QStringList({"y", "", "7", "m", ""})) << "past the hidden Usik. to Enhed";
    // In the Tekst column the rest of the line is one text.
    SaetInd(3, KEnhed, "s\tsidste\tdel\r\n");
    EXPECT_EQ(Raekke(3), QStringList({"", "", "", "s", "sidstedel"}));
}

TEST_F(VaerdiClip, PastedNumbersTakeDecimalCommasExponentsAndPowersOfTen)
{
    SaetInd(1, KVaerdi, QString::fromUtf8("1,5\r\n2E-15\r\n3*10^2\r\n4⋅10⁻³\r\n12abc\r\n"));
    EXPECT_EQ(SI(1), 1.5);
    EXPECT_EQ(SI(2), 2e-15);
    EXPECT_EQ(SI(3), 300);
    EXPECT_DOUBLE_EQ(SI(4), 0.004);
    EXPECT_EQ(Tekst(2, KVaerdi), QString::fromUtf8("2⋅10⁻¹⁵"));
    EXPECT_EQ(Kopi(2, KVaerdi), QString::fromUtf8("2⋅10⁻¹⁵"));
    EXPECT_EQ(Tekst(5, KVaerdi), "12abc");
    EXPECT_EQ(Kopi(5, KVaerdi), "'12abc") << "a cell that is no number becomes a text value";
    EXPECT_EQ(T->GetVali(5), va_tekst);
}

TEST_F(VaerdiClip, CopiedRowsPasteBackAsTheyWere)
{
    Indtast(1, KNavn, "a");
    Indtast(1, KEnhed, "m");
    T->PutInTal(1, 2e-15);
    Indtast(2, KNavn, "b");
    Indtast(2, KUdtryk, "a*2");
    Indtast(2, KTekst, "dobbelt");
    Indtast(3, KVaerdi, "'ord");
    const QStringList foer[] = {Raekke(1), Raekke(2), Raekke(3)};
    T->NewSelection({1, 1}, slRow);
    T->ExtendSelTo({3, 1});
    // Shift+Delete cuts: the rows are copied and go.
    Tast(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(T->EVLen(), 0);
    GaaTil(1, KEnhed);
    Tast(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_TRUE(Beskeder.isEmpty());
    for (Integer r = 1; r <= 3; ++r)
        EXPECT_EQ(Raekke(r), foer[r - 1]) << "row " << r;
    EXPECT_EQ(Tekst(1, KVaerdi), QString::fromUtf8("2⋅10⁻¹⁵"));
    EXPECT_EQ(SI(2), 4e-15);
}

TEST_F(VaerdiClip, ASelectionOfSeveralCellsIsClearedFirst)
{
    Indtast(1, KVaerdi, "1");
    Indtast(2, KVaerdi, "2");
    Indtast(3, KVaerdi, "3");
    GaaTil(1, KVaerdi);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Tast(Qt::Key_Down, Qt::ShiftModifier);
    Clip()->setText("9");
    Tast(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Tekst(1, KVaerdi), "9");
    EXPECT_EQ(Tekst(2, KVaerdi), "");
    EXPECT_EQ(Tekst(3, KVaerdi), "");
    EXPECT_EQ(T->EVLen(), 2) << "the emptied rows lost their objects";
}

TEST_F(VaerdiClip, AOneLineBlockWithoutALineEndMovesItsNeighboursDown)
{
    Indtast(2, KUdtryk, "7");
    SaetInd(2, KNavn, "a\t3");
    EXPECT_EQ(Raekke(2), QStringList({"a", "3", "3", "", ""}));
    EXPECT_EQ(Tekst(3, KUdtryk), "7") << "the neighbour was moved down, not overwritten";
}

// ---- Faulty texts ----

struct tFejlTilfaelde {
    const char* navn;
    const char* tekst;
    const char* besked;  // after "Data kan ikke indsættes her "
};

class VaerdiClipFejl : public VaerdiClip, public ::testing::WithParamInterface<tFejlTilfaelde> {};

TEST_P(VaerdiClipFejl, IsRefusedWithItsMessageBeforeAnythingIsStored)
{
    const tFejlTilfaelde& c = GetParam();
    Indtast(1, KNavn, "a");
    const int aendringer = V->Modified;
    SaetInd(1, KNavn, QString::fromUtf8(c.tekst));
    EXPECT_EQ(Beskeder, QStringList{DataKanIkke + QString::fromUtf8(c.besked)});
    EXPECT_EQ(Raekke(1), QStringList({"a", "", "", "", ""}));
    EXPECT_EQ(T->EVLen(), 2);
    EXPECT_EQ(V->Modified, aendringer) << "nothing changed";
}

INSTANTIATE_TEST_SUITE_P(
    Tekster, VaerdiClipFejl,
    ::testing::Values(
        tFejlTilfaelde{"SevenHeaders", "#Navn\t#Udtryk\t#Værdi\t#Usik.\t#Enhed\t#Tekst\t#Navn\r\nx\r\n", ""},
        tFejlTilfaelde{"ColumnTableText", "#Tekst\tnote\r\n#Navn\tx\r\n#0\t1\r\n", ", søjletabel?"},
        tFejlTilfaelde{"TextInHeaderLine", "#Navn\tx\r\n", ", søjletabel?"}),
    [](const auto& info) { return std::string(info.param.navn); });

TEST_F(VaerdiClip, AShortLineStopsTheHeaderPasteButKeepsWhatWasStored)
{
    const int aendringer = V->Modified;
    SaetInd(1, KNavn, "#Navn\t#Udtryk\r\na\t1\r\nb\r\nc\t3\r\n");
    EXPECT_EQ(Beskeder, QStringList{DataKanIkke + ", der mangler data i en linje"});
    EXPECT_EQ(Raekke(1), QStringList({"a", "1", "1", "", ""}));
    EXPECT_EQ(Tekst(2, KNavn), "b");
    EXPECT_EQ(Tekst(3, KNavn), "");
    EXPECT_TRUE(T->Modified());
    EXPECT_GT(V->Modified, aendringer) << "the document counts as changed";
    // An empty line with two columns is a short line too.
    Beskeder.clear();
    SaetInd(5, KNavn, "#Navn\t#Udtryk\r\nd\t1\r\n\r\ne\t2\r\n");
    EXPECT_EQ(Beskeder, QStringList{DataKanIkke + ", der mangler data i en linje"});
    EXPECT_EQ(Tekst(5, KNavn), "d");
    EXPECT_EQ(Tekst(7, KNavn), "");
}

TEST_F(VaerdiClip, ABlockThatDoesNotFitIsRefusedAndNothingBelowIsOverwritten)
{
    // Past the last row of the table.
    QString lang;
    for (int i = 0; i < 20; ++i)
        lang += QString::number(i) + "\r\n";
    SaetInd(15990, KVaerdi, lang);
    EXPECT_EQ(Beskeder, QStringList{DataKanIkke});
    EXPECT_EQ(T->EVLen(), 0);

    // Room that cannot be made: the last row in use would be pushed past row 16000.
    Beskeder.clear();
    Indtast(16000, KNavn, "sidst");
    Indtast(1, KVaerdi, "5");
    SaetInd(1, KVaerdi, "1\r\n2\r\n");
    EXPECT_EQ(Beskeder, QStringList{DataKanIkke});
    EXPECT_EQ(Tekst(1, KVaerdi), "5");
    EXPECT_EQ(Tekst(16000, KNavn), "sidst");
}

TEST_F(VaerdiClip, TextsThatAreNoTableDataStoreNothingAndNeverHang)
{
    const char* tekster[] = {"", "\x01\x02", "   ", "\t\t\t", "#", "\r\n\r\n", "#Navn", "#Navn\t"};
    for (const char* t : tekster) {
        SaetInd(1, KNavn, QString::fromUtf8(t));
        EXPECT_EQ(T->EVLen(), 0) << t;
    }
    // Whatever the bytes, a paste ends; what it stores stays inside the table.
    const QString tegn = QString::fromUtf8("0123456789#\t\r\n,.Ee+-*^⋅·⁻⁺¹²' aNavnUdtrykVærdi");
    QString affald;
    for (int i = 0; i < 4000; ++i)
        affald += tegn[(i * 7919 + i / 7) % tegn.size()];
    SaetInd(1, KVaerdi, affald);
    EXPECT_LE(T->EVLen(), 16001);
}

}  // namespace
