// The value-table and column-table streams in the running window: the byte layout of an empty
// table, what a filled table stores (numbers in the display unit, texts without their marker,
// expressions instead of computed values), reading back into a new table of the same pane and
// writing again byte for byte, the version texts of the other kind, and damaged streams, which
// stop with the load-error flag wherever they are cut or changed.

#include <QBuffer>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <limits>

#include "editing/displaymetrics.h"
#include "engine/text/binstream.h"
#include "support/shelltest.h"
#include "shell/streamtest.h"
#include "tables/columntable.h"
#include "tables/tablestream.h"
#include "tables/valuetable.h"

namespace {

// Value-table columns and column-table header rows.
constexpr Integer KNavn = 1;
// These numbers serve as the column of a cell in Put and Tekst, and in a new table columns 1 to 6
// hold the kinds of the same number.
constexpr Integer KUdtryk = 2;
constexpr Integer KVaerdi = 3;
constexpr Integer KEnhed = 5;
constexpr Integer KTekst = 6;
// Header rows have negative numbers, from -5 up to -1, and the values start at row 0.
constexpr Integer RNavn = -4;
constexpr Integer REnhed = -3;
constexpr Integer RUdtryk = -2;
// This header row is hidden in a new table, which is why a test below switches it on to see a
// change stored.
constexpr Integer RUsik = -1;

// Writes a table of either kind to memory and returns the bytes. A failed write is reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value; the bytes written so far
// are then returned.
template <class T>
QByteArray Skriv(T* t)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(t->Write2Stream(b));
    return b.data();
}

// Reads bytes into an existing table and hands back the result without judging it, because the
// tests with damaged streams expect false. The load-error flag is left for the caller to check and
// reset.
template <class T>
bool Laes(T* t, const QByteArray& bytes)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    return t->ReadFromStream(b);
}

class TabelStroemme : public WindowTest {
protected:
    // LoadError is a global that outlives a test, so it is cleared after the base class has set up
    // the window.
    void SetUp() override
    {
        WindowTest::SetUp();
        LoadError = false;
    }

    // Fills the pane with a new value table and returns it. The cast gives null if the pane holds
    // something else, and the pointer must not be used once LukFelt has closed the pane.
    ttbEnkel* NyEnkel(TFelt* pane)
    {
        pane->OpretEnkel();
        return qobject_cast<ttbEnkel*>(pane->MyContent.data());
    }
    // The column-table counterpart of NyEnkel, with the same limit on how long the pointer may be
    // used.
    ttbSoejle* NySoejle(TFelt* pane)
    {
        pane->OpretSoejle();
        return qobject_cast<ttbSoejle*>(pane->MyContent.data());
    }
    // The pane's table is closed and a new one of the same kind reads bytes in its place.
    template <class T>
    T* LaesIgen(TFelt* pane, const QByteArray& bytes)
    {
        // From here on the caller's pointer to the old table is dead. Callers therefore take the
        // bytes before this call and compare with those, not with the old table.
        pane->LukFelt();
        T* t = nullptr;
        // Chosen at compile time, since the two functions return unrelated pointer types and only
        // one of them can be assigned to t. Any type other than ttbEnkel is taken as the column
        // table.
        if constexpr (std::is_same_v<T, ttbEnkel>)
            t = NyEnkel(pane);
        else
            t = NySoejle(pane);
        EXPECT_TRUE(Laes(t, bytes));
        EXPECT_FALSE(LoadError);
        // Reading fills the table through many changes, but must not leave it marked as changed by
        // the user.
        EXPECT_FALSE(t->Modified());
        return t;
    }
};

}  // namespace

TEST_F(TabelStroemme, AnEmptyValueTableIs92BytesAndReadsBackEmpty)
{
    ttbEnkel* t = NyEnkel(Pane(1, Ftopleft));
    const QByteArray b = Skriv(t);
    // The sum is 22 for the version text, 14 for the defaults, 8 for the column kinds, 32 for
    // eight widths, 4 for the number at 76, 8 for the cursor and 4 for the row count: 92.
    ASSERT_EQ(b.size(), 92);
    // A text takes 4 bytes plus 2 for each character: 4 + 2 * 9 = 22 here, and 24 for the ten
    // characters of the column table's version.
    EXPECT_EQ(b.left(22), Str(QStringLiteral("Value 1.0")));
    EXPECT_EQ(I32(b, 22), t->DefRowHeight);
    EXPECT_EQ(I32(b, 26), t->DefColWidth);
    EXPECT_EQ(W16(b, 30), t->DefNumFormat);
    EXPECT_EQ(I32(b, 32), t->DefStep);
    // One byte for each column from 0 to 7. The outer columns hold kinds 7 and 0, and those
    // between hold the kind of their own number.
    EXPECT_EQ(b.mid(36, 8), QByteArray("\x07\x01\x02\x03\x04\x05\x06\x00", 8));
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(I32(b, 44 + 4 * c), t->ColWidth(c)) << c;
    EXPECT_EQ(I32(b, 76), 0);
    EXPECT_EQ(I32(b, 80), t->CurCell.row);
    EXPECT_EQ(I32(b, 84), t->CurCell.col);
    EXPECT_EQ(I32(b, 88), 0) << "no row slots";

    // The pane is closed inside this call, so t is not used again.
    ttbEnkel* igen = LaesIgen<ttbEnkel>(Pane(1, Ftopleft), b);
    EXPECT_EQ(igen->EVLen(), 0);
    EXPECT_EQ(Skriv(igen), b);
}

TEST_F(TabelStroemme, AValueTableStoresNumbersInTheirUnitTextsAndExpressionsAndReadsThemBack)
{
    TFelt* pane = Pane(1, Ftopleft);
    ttbEnkel* t = NyEnkel(pane);
    Put(t, 1, KNavn, QStringLiteral("a"));
    // The value is typed before its unit, and the unit then applies to it: 5 becomes 5000 once km
    // is entered.
    Put(t, 1, KVaerdi, QStringLiteral("5"));
    Put(t, 1, KEnhed, QStringLiteral("km"));
    Put(t, 2, KNavn, QStringLiteral("b"));
    Put(t, 2, KUdtryk, QStringLiteral("a*2"));
    // Row 3 is skipped, so that the stream has an empty slot between filled ones as well as the
    // empty slot 0.
    Put(t, 4, KNavn, QStringLiteral("s"));
    // The leading apostrophe marks the value as a text; without it abc would be read as a name in
    // an expression.
    Put(t, 4, KVaerdi, QStringLiteral("'abc"));
    Put(t, 4, KTekst, QStringLiteral("en tekst"));
    t->SetStepValue(4, 12);
    t->SetNumFormat(4, 0x0305);
    t->SetKolBredde(KUdtryk, 20 * CharWidth);
    t->CurCell = {4, KVaerdi};
    tValiditet vali;
    double v = 0;
    ASSERT_TRUE(t->GetTalOk(1, vali, v));
    // Inside the table the number is kept in the base unit, which the stream must not show: 5 km
    // is 5000 here but is stored as 5.
    ASSERT_DOUBLE_EQ(v, 5000);

    const QByteArray b = Skriv(t);
    // The count follows from the highest row in use, 4, and includes slot 0 and the empty row 3.
    EXPECT_EQ(I32(b, 88), 5) << "row slots 0..4";
    EXPECT_TRUE(b.contains(TalCelle(5))) << "the number as shown, in km";
    EXPECT_FALSE(b.contains(TalCelle(5000)));
    // 10000 is the value of b, a * 2 = 2 * 5000. The stream holds the expression alone, and
    // reading has to compute the number again.
    EXPECT_FALSE(b.contains(TalCelle(10000))) << "a computed value is not stored";
    // The byte 1 in front is the kind of a text cell, and the text follows with its length.
    EXPECT_TRUE(b.contains(QByteArray(1, '\x01') + Str(QStringLiteral("a*2"))));
    EXPECT_TRUE(b.contains(QByteArray(1, '\x01') + Str(QStringLiteral("abc")))) << "without its marker";
    // The row count ends at 92, so this is the first slot. An empty slot is its kind byte 3 and
    // nothing more, which puts row 1 at 93.
    EXPECT_EQ(b[92], '\x03') << "slot 0 is empty";
    EXPECT_EQ(b[93], '\x01') << "row 1 follows";

    ttbEnkel* igen = LaesIgen<ttbEnkel>(pane, b);
    ASSERT_TRUE(igen->GetTalOk(1, vali, v));
    EXPECT_DOUBLE_EQ(v, 5000) << "5 km after reading";
    EXPECT_EQ(Tekst(igen, 1, KVaerdi), QStringLiteral("5"));
    ASSERT_TRUE(igen->GetTalOk(2, vali, v));
    EXPECT_DOUBLE_EQ(v, 10000) << "recomputed from the expression";
    // The apostrophe is not in the stream, so the reader must rely on the cell kind to keep abc a
    // text.
    EXPECT_EQ(igen->GetVali(4), va_tekst) << "a text value, not the name abc";
    EXPECT_EQ(Tekst(igen, 4, KVaerdi), QStringLiteral("abc"));
    EXPECT_EQ(Tekst(igen, 4, KTekst), QStringLiteral("en tekst"));
    EXPECT_EQ(igen->GetStepValue(4), 12);
    EXPECT_EQ(igen->GetNumFormat(4), 0x0305);
    // The empty slot must come back as an empty row and must not pull row 4 up into its place.
    EXPECT_TRUE(igen->IsEmpty(3));
    EXPECT_EQ(igen->ColWidths[KUdtryk], 20 * CharWidth);
    EXPECT_EQ(igen->CurCell.row, 4);
    EXPECT_EQ(igen->CurCell.col, KVaerdi);
    EXPECT_EQ(Skriv(igen), b) << "written again byte for byte";
}

TEST_F(TabelStroemme, AnEmptyColumnTableIs64BytesAndReadsBackEmpty)
{
    ttbSoejle* t = NySoejle(Pane(1, Ftopleft));
    const QByteArray b = Skriv(t);
    ASSERT_EQ(b.size(), 64);
    EXPECT_EQ(b.left(24), Str(QStringLiteral("Soejle 1.0")));
    // Tekst, Navn, Enhed, Udtryk, Usik. (hidden), Værdi.
    EXPECT_EQ(b.mid(24, 12), QByteArray("\x00\x01\x01\x01\x05\x01\x02\x01\x04\x00\x03\x01", 12));
    EXPECT_EQ(I32(b, 40), t->DefColWidth);
    EXPECT_EQ(W16(b, 50), 1) << "the width block";
    // With no widths stored the cursor follows at once at 54. With n widths it moves to 54 + 4 *
    // n, and all that follows moves with it.
    EXPECT_EQ(W16(b, 52), 0);
    // A new column table has its cursor in the name row of column 1, not in a value row.
    EXPECT_EQ(I32(b, 54), RNavn);
    EXPECT_EQ(I32(b, 58), 1);
    EXPECT_EQ(W16(b, 62), 0) << "no column slots";

    ttbSoejle* igen = LaesIgen<ttbSoejle>(Pane(1, Ftopleft), b);
    EXPECT_EQ(igen->NumCols(), 0);
    EXPECT_EQ(Skriv(igen), b);
}

TEST_F(TabelStroemme, AColumnTableStoresTypedColumnsFormulasWidthsAndHeaderRows)
{
    TFelt* pane = Pane(1, Ftopleft);
    ttbSoejle* t = NySoejle(pane);
    Put(t, RNavn, 1, QStringLiteral("x"));
    Put(t, REnhed, 1, QStringLiteral("km"));
    // The column's unit applies to its numbers: 2 is kept as 2000 and 4.5 as 4500.
    Put(t, 1, 1, QStringLiteral("2"));
    // A text in the middle of a number column, made of digits so that only its stored kind can
    // tell it from the number 12.
    Put(t, 2, 1, QStringLiteral("'12"));
    Put(t, 3, 1, QStringLiteral("4.5"));
    Put(t, RNavn, 2, QStringLiteral("y"));
    Put(t, RUdtryk, 2, QStringLiteral("x*2"));
    const Integer bredde = 3 * t->DefColWidth;
    t->SetKolBredde(4, bredde);  // a column with nothing but its width
    // Both header rows are set to the opposite of a new table's state, so defaults left in place
    // by the reader would be noticed.
    t->SetRowHeadOn(RUsik, true);
    t->SetRowHeadOn(REnhed, false);
    t->CurCell = {2, 1};
    double v = 0;
    // Row 3 is used because row 2 of x is a text: 4.5 km is 4500, and twice that is 9000.
    ASSERT_TRUE(t->Soejle(2)->GetVaerdiOk(3, v));
    ASSERT_DOUBLE_EQ(v, 9000);

    const QByteArray b = Skriv(t);
    // The width count goes one past column 4, the last one with a width of its own, although only
    // columns 1 and 2 have contents.
    EXPECT_EQ(W16(b, 52), 5) << "widths of columns 1..5";
    // Widths start with column 1 at 54, so column 4 lies at 54 + 4 * 3 = 66.
    EXPECT_EQ(I32(b, 54 + 4 * 3), bredde);
    EXPECT_TRUE(b.contains(TalCelle(2))) << "in the column's unit";
    EXPECT_TRUE(b.contains(TalCelle(4.5)));
    EXPECT_FALSE(b.contains(TalCelle(2000)));
    // 4000 is what the formula gives in row 1, 2 * 2000. Only the formula itself is in the stream.
    EXPECT_FALSE(b.contains(TalCelle(4000))) << "a formula column stores no rows";
    EXPECT_TRUE(b.contains(QByteArray(1, '\x01') + Str(QStringLiteral("12"))));

    ttbSoejle* igen = LaesIgen<ttbSoejle>(pane, b);
    EXPECT_EQ(igen->GetColName(1), QStringLiteral("x"));
    ASSERT_TRUE(igen->Soejle(1)->GetVaerdiOk(1, v));
    EXPECT_DOUBLE_EQ(v, 2000);
    // The digits 12 must not be turned into a number on the way back.
    EXPECT_EQ(igen->Soejle(1)->GetVali(2), va_tekst) << "a text that looks like a number";
    ASSERT_TRUE(igen->Soejle(2)->GetVaerdiOk(3, v));
    EXPECT_DOUBLE_EQ(v, 9000) << "recomputed from the formula";
    EXPECT_EQ(igen->ColWidth(4), bredde);
    EXPECT_TRUE(igen->RowOn(RUsik));
    EXPECT_FALSE(igen->RowOn(REnhed));
    EXPECT_EQ(igen->CurCell.row, 2);
    EXPECT_EQ(igen->CurCell.col, 1);
    EXPECT_EQ(Skriv(igen), b) << "written again byte for byte";
}

TEST_F(TabelStroemme, EachTableRefusesTheOtherKindsStreamWithItsMessage)
{
    ttbEnkel* e = NyEnkel(Pane(1, Ftopleft));
    ttbSoejle* s = NySoejle(Pane(1, FtopRight));
    // Both streams are taken before the first refused read, so they come from undamaged tables.
    const QByteArray enkel = Skriv(e);
    const QByteArray soejle = Skriv(s);

    EXPECT_FALSE(Laes(e, soejle));
    EXPECT_TRUE(LoadError);
    // The value table's message quotes the version text it found, while the column table's message
    // is fixed and quotes nothing.
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Fejl i Værditabel: Læste Soejle 1.0")});
    // The flag and the message list keep what they hold between reads, so both are reset before
    // the next table is tried.
    LoadError = false;
    Beskeder.clear();
    EXPECT_FALSE(Laes(s, enkel));
    EXPECT_TRUE(LoadError);
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Der er fejl i søjletabel")});

    // Any version number is read.
    LoadError = false;
    Beskeder.clear();
    QByteArray ny = enkel;
    // The replacement has the same length, so only the version digits change and all offsets stay
    // where they were.
    ny.replace(Str(QStringLiteral("Value 1.0")), Str(QStringLiteral("Value 7.3")));
    EXPECT_TRUE(Laes(e, ny));
    EXPECT_FALSE(LoadError);
    EXPECT_TRUE(Beskeder.isEmpty());
}

TEST_F(TabelStroemme, AStreamCutAnywhereStopsWithTheLoadErrorFlag)
{
    ttbEnkel* e = NyEnkel(Pane(1, Ftopleft));
    Put(e, 1, KNavn, QStringLiteral("a"));
    Put(e, 1, KVaerdi, QStringLiteral("5"));
    // With a name, a number and a text in the stream, the cuts fall inside every one of these cell
    // forms.
    Put(e, 2, KVaerdi, QStringLiteral("'tekst"));
    ttbSoejle* s = NySoejle(Pane(1, FtopRight));
    Put(s, RNavn, 1, QStringLiteral("x"));
    Put(s, 1, 1, QStringLiteral("3"));
    Put(s, 2, 1, QStringLiteral("'t"));
    const QByteArray enkel = Skriv(e);
    const QByteArray soejle = Skriv(s);
    Pane(1, Ftopleft)->LukFelt();
    Pane(1, FtopRight)->LukFelt();
    // Runs from the empty stream up to the stream that lacks only its last byte; the whole stream
    // is left out because it can be read.
    for (int n = 0; n < enkel.size(); ++n) {
        // The table has no pane and is new for each cut, so nothing from one failed read can help
        // the next one along.
        ttbEnkel t(nullptr);
        LoadError = false;
        EXPECT_FALSE(Laes(&t, enkel.left(n))) << n;
        // Both signs of failure are needed: a false result alone would not raise the flag that the
        // rest of the load looks at.
        EXPECT_TRUE(LoadError) << n;
    }
    for (int n = 0; n < soejle.size(); ++n) {
        ttbSoejle t(nullptr);
        LoadError = false;
        EXPECT_FALSE(Laes(&t, soejle.left(n))) << n;
        EXPECT_TRUE(LoadError) << n;
    }
    EXPECT_TRUE(Beskeder.isEmpty()) << "a cut stream is no wrong version";
}

TEST_F(TabelStroemme, AKindCountOrValueOutsideItsLimitsStopsTheRead)
{
    // Small tables with few cells keep the offsets in the lists below easy to count; adding a cell
    // here can move them.
    ttbEnkel* e = NyEnkel(Pane(1, Ftopleft));
    Put(e, 1, KNavn, QStringLiteral("a"));
    ttbSoejle* s = NySoejle(Pane(1, FtopRight));
    Put(s, RNavn, 1, QStringLiteral("x"));
    Put(s, 1, 1, QStringLiteral("3"));
    const QByteArray enkel = Skriv(e);
    const QByteArray soejle = Skriv(s);
    Pane(1, Ftopleft)->LukFelt();
    Pane(1, FtopRight)->LukFelt();
    // Overwrites bytes at a fixed offset. The array comes in by value, so the original stream
    // stays whole, and as many bytes are removed as are put in, so later fields keep their places.
    auto med = [](QByteArray b, int at, const QByteArray& bytes) { return b.replace(at, bytes.size(), bytes); };
    // Little-endian 0x012D is 301, one more than the largest step of 300.
    const QByteArray i32_301("\x2d\x01\x00\x00", 4);
    // Little-endian 0x7FFFFFFF, the largest signed 32-bit number, which a reader must refuse
    // before it uses it as a size or count.
    const QByteArray i32_stor("\xff\xff\xff\x7f", 4);
    // Value table: defaults at 22, kinds at 36, widths at 44, n at 88, slot 0 at 92, row 1 at 93
    // (kind, step at 94, format, cells from 100: column 0 empty, then the name).
    const struct {
        const char* hvad;
        QByteArray bytes;
    } enkelSager[] = {
        {"row height", med(enkel, 22, i32_stor)},
        {"default width 0", med(enkel, 26, QByteArray(4, '\0'))},
        {"default step", med(enkel, 32, i32_301)},
        {"column kinds", med(enkel, 36, QByteArray("\x07\x01\x01", 3))},
        {"column kind 9", med(enkel, 36, QByteArray("\x09", 1))},
        {"width", med(enkel, 48, i32_stor)},
        {"negative width", med(enkel, 48, QByteArray("\xff\xff\xff\xff", 4))},
        {"row count", med(enkel, 88, i32_stor)},
        {"negative row count", med(enkel, 88, QByteArray("\xff\xff\xff\xff", 4))},
        {"row kind 2", med(enkel, 93, QByteArray("\x02", 1))},
        {"row step", med(enkel, 94, i32_301)},
        {"cell kind 2", med(enkel, 100, QByteArray("\x02", 1))},
        {"a number in the name column", med(enkel, 101, QByteArray("\x00", 1))},
    };
    for (const auto& sag : enkelSager) {
        // A refused read may leave a table partly filled, so each case gets its own.
        ttbEnkel t(nullptr);
        LoadError = false;
        EXPECT_FALSE(Laes(&t, sag.bytes)) << sag.hvad;
        // The flag was cleared just above, so it can only have been raised by this case.
        EXPECT_TRUE(LoadError) << sag.hvad;
    }
    // Column table: header rows at 24, widths block n at 52 (two widths from 54), cursor at 62,
    // m at 70, slot 0 at 72, column 1 at 73 (kind, step at 74, format, headings from 80).
    const struct {
        const char* hvad;
        QByteArray bytes;
    } soejleSager[] = {
        {"row 0 not the value", med(soejle, 34, QByteArray("\x01", 1))},
        {"a value heading", med(soejle, 24, QByteArray("\x03", 1))},
        {"shown flag 2", med(soejle, 25, QByteArray("\x02", 1))},
        {"width count", med(soejle, 52, QByteArray("\xff\xff", 2))},
        {"width", med(soejle, 54, i32_stor)},
        {"column count", med(soejle, 70, QByteArray("\x82\x3e", 2))},
        {"column kind 0", med(soejle, 73, QByteArray("\x00", 1))},
        {"column step", med(soejle, 74, i32_301)},
        {"a number in a heading", med(soejle, 80, QByteArray("\x00", 1))},
    };
    for (const auto& sag : soejleSager) {
        // As with the value table, every damaged stream meets an untouched table and a cleared
        // flag.
        ttbSoejle t(nullptr);
        LoadError = false;
        EXPECT_FALSE(Laes(&t, sag.bytes)) << sag.hvad;
        EXPECT_TRUE(LoadError) << sag.hvad;
    }
    // The cursor is clamped into the table.
    ttbEnkel t(nullptr);
    LoadError = false;
    // The row at 80 becomes the largest 32-bit number and the column at 84 the most negative one,
    // so one read tries the upper and the lower clamp. Unlike a bad count, a cursor outside the
    // table does not stop the read.
    EXPECT_TRUE(Laes(&t, med(med(enkel, 80, i32_stor), 84, QByteArray("\x00\x00\x00\x80", 4))));
    EXPECT_EQ(t.CurCell.row, t.RowMax);
    EXPECT_EQ(t.CurCell.col, t.ColMin);
    // Widths earlier versions wrote beyond the limit are read as the limit.
    EXPECT_TRUE(Laes(&t, med(med(enkel, 26, I32Bytes(5000)), 48, I32Bytes(MaxGemtBreddePx))));
    // The flag has not been reset since the cursor case, so this covers both reads.
    EXPECT_FALSE(LoadError);
    EXPECT_EQ(t.DefColWidth, MaxBreddePx);
    // Offset 48 is 44 + 4 * 1, the width of column 1, which is the name column.
    EXPECT_EQ(t.ColWidths[KNavn], MaxBreddePx);
    ttbSoejle* u = NySoejle(Pane(1, FbottomLeft));
    // 54 is the first stored width and belongs to column 1.
    EXPECT_TRUE(Laes(u, med(soejle, 54, I32Bytes(2099))));
    EXPECT_EQ(u->ColWidth(1), MaxBreddePx);
    Pane(1, FbottomLeft)->LukFelt();
    // A fresh table, so that the limited width seen above cannot come from the read before.
    u = NySoejle(Pane(1, FbottomLeft));
    // The four bytes at 40 are the default width, which has the same limit as a column's own
    // width.
    EXPECT_TRUE(Laes(u, med(soejle, 40, I32Bytes(2144))));
    EXPECT_EQ(u->DefColWidth, MaxBreddePx);
    EXPECT_FALSE(LoadError);
}

// ---- Every field at its extremes ----

namespace {

// A field of a stream set to one of its extremes through the table, and what reading it back
// must give.
template <class T>
struct tYderpunkt {
    // Shown by SCOPED_TRACE, so a failure tells which field it was.
    const char* hvad;
    // Runs on a new table that already has its first name, before the table is written.
    std::function<void(T*)> saet;
    // Runs on the table that was read back, never on the one that saet changed.
    std::function<void(T*)> tjek;
};

// The largest finite double; anything that scales it upwards on the way would overflow to
// infinity.
const double Stoerst = std::numeric_limits<double>::max();
// The smallest positive double, about 4.9e-324. It is subnormal, so a detour through a narrower
// type or a short decimal text would turn it into 0 or another number.
const double Mindst = std::numeric_limits<double>::denorm_min();

}  // namespace

TEST_F(TabelStroemme, EveryFieldOfAValueTableReadsBackAtItsExtremes)
{
    // 255 is also the length that Tekst asks for, so the whole text can be compared. It must
    // outlive the lambdas below, which hold it by reference.
    const QString lang(255, u'x');
    const tYderpunkt<ttbEnkel> sager[] = {
        {"row height 0", [](ttbEnkel* t) { t->DefRowHeight = 0; }, [](ttbEnkel* t) { EXPECT_EQ(t->DefRowHeight, 0); }},
        {"row height at its limit", [](ttbEnkel* t) { t->DefRowHeight = MaxRaekkeHoejdePx; },
         [](ttbEnkel* t) { EXPECT_EQ(t->DefRowHeight, MaxRaekkeHoejdePx); }},
        {"default width 1", [](ttbEnkel* t) { t->DefColWidth = 1; }, [](ttbEnkel* t) { EXPECT_EQ(t->DefColWidth, 1); }},
        {"default width at the limit", [](ttbEnkel* t) { t->DefColWidth = MaxBreddePx; },
         [](ttbEnkel* t) { EXPECT_EQ(t->DefColWidth, MaxBreddePx); }},
        {"default format 0xFFFF", [](ttbEnkel* t) { t->DefNumFormat = 0xFFFF; },
         [](ttbEnkel* t) { EXPECT_EQ(t->DefNumFormat, 0xFFFF); }},
        {"default step -300", [](ttbEnkel* t) { t->DefStep = -MaxTrin; }, [](ttbEnkel* t) { EXPECT_EQ(t->DefStep, -MaxTrin); }},
        {"default step 300", [](ttbEnkel* t) { t->DefStep = MaxTrin; }, [](ttbEnkel* t) { EXPECT_EQ(t->DefStep, MaxTrin); }},
        {"the kinds reversed", [](ttbEnkel* t) { std::reverse(t->ColContents.begin(), t->ColContents.end()); },
         [](ttbEnkel* t) { EXPECT_EQ(t->ColContents[0], 0); EXPECT_EQ(t->ColContents[7], 7); }},
        {"a hidden column", [](ttbEnkel* t) { t->SetKolBredde(KNavn, 0); },
         [](ttbEnkel* t) { EXPECT_EQ(t->ColWidths[KNavn], 0); }},
        {"one character wide", [](ttbEnkel* t) { t->SetKolBredde(KUdtryk, CharWidth); },
         [](ttbEnkel* t) { EXPECT_EQ(t->ColWidths[KUdtryk], CharWidth); }},
        {"wider than the limit", [](ttbEnkel* t) { t->SetKolBredde(KEnhed, 5000); },
         [](ttbEnkel* t) { EXPECT_EQ(t->ColWidths[KEnhed], MaxBreddePx); }},
        {"the first cursor cell", [](ttbEnkel* t) { t->CurCell = {t->Rowmin, t->ColMin}; },
         [](ttbEnkel* t) { EXPECT_EQ(t->CurCell.row, 1); EXPECT_EQ(t->CurCell.col, 1); }},
        {"the last cursor cell", [](ttbEnkel* t) { t->CurCell = {t->RowMax, t->ColMax}; },
         [](ttbEnkel* t) { EXPECT_EQ(t->CurCell.row, 16000); EXPECT_EQ(t->CurCell.col, 6); }},
        {"the last row", [](ttbEnkel* t) { Put(t, 16000, KNavn, QStringLiteral("z")); },
         [](ttbEnkel* t) { EXPECT_EQ(t->EVLen(), 16001); EXPECT_EQ(Tekst(t, 16000, KNavn), QStringLiteral("z")); }},
        {"a row's step and format", [](ttbEnkel* t) { t->SetStepValue(1, -MaxTrin); t->SetNumFormat(1, 0xFFFF); },
         [](ttbEnkel* t) { EXPECT_EQ(t->GetStepValue(1), -MaxTrin); EXPECT_EQ(t->GetNumFormat(1), 0xFFFF); }},
        {"the largest number", [](ttbEnkel* t) { t->PutInTal(1, -Stoerst); },
         [](ttbEnkel* t) { tValiditet v; double x = 0; EXPECT_TRUE(t->GetTalOk(1, v, x)); EXPECT_EQ(x, -Stoerst); }},
        {"the smallest number", [](ttbEnkel* t) { t->PutInTal(1, Mindst); },
         [](ttbEnkel* t) { tValiditet v; double x = 0; EXPECT_TRUE(t->GetTalOk(1, v, x)); EXPECT_EQ(x, Mindst); }},
        {"a text of 255 characters", [&lang](ttbEnkel* t) { Put(t, 1, KTekst, lang); },
         [&lang](ttbEnkel* t) { EXPECT_EQ(Tekst(t, 1, KTekst), lang); }},
    };
    TFelt* pane = Pane(1, Ftopleft);
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.hvad);
        // Closes the table of the case before, so each extreme is tried alone on a new table.
        pane->LukFelt();
        ttbEnkel* t = NyEnkel(pane);
        // Gives the table a row 1, which the cases that set a row's step, format or number work
        // on.
        Put(t, 1, KNavn, QStringLiteral("a"));
        sag.saet(t);
        // Must come before LaesIgen, which closes the pane and with it the table t.
        const QByteArray b = Skriv(t);
        ttbEnkel* igen = LaesIgen<ttbEnkel>(pane, b);
        // The field is checked by itself before the bytes are compared, since a value lost in the
        // write would give equal bytes both times.
        sag.tjek(igen);
        // The last two widths (at 68 and 72) are the field's own and follow its scroll bar.
        const auto udenFeltbredder = [](const QByteArray& x) { return x.left(68) + x.mid(76); };
        // Leaves out bytes 68 to 75, which are 44 + 4 * 6 and the four after them: the widths of
        // columns 6 and 7.
        EXPECT_EQ(udenFeltbredder(Skriv(igen)), udenFeltbredder(b));
    }
}

TEST_F(TabelStroemme, EveryFieldOfAColumnTableReadsBackAtItsExtremes)
{
    const QString lang(255, u'x');
    const tYderpunkt<ttbSoejle> sager[] = {
        {"every header row hidden",
         [](ttbSoejle* t) { for (Integer r = -5; r < 0; ++r) t->SetRowHeadOn(r, false); },
         [](ttbSoejle* t) { for (Integer r = -5; r < 0; ++r) EXPECT_FALSE(t->RowOn(r)) << r; }},
        {"every header row shown",
         [](ttbSoejle* t) { for (Integer r = -5; r < 0; ++r) t->SetRowHeadOn(r, true); },
         [](ttbSoejle* t) { for (Integer r = -5; r <= 0; ++r) EXPECT_TRUE(t->RowOn(r)) << r; }},
        // The row height is written too, but the layout that ends the reading takes the font's.
        {"default width 1", [](ttbSoejle* t) { t->DefColWidth = 1; }, [](ttbSoejle* t) { EXPECT_EQ(t->DefColWidth, 1); }},
        {"default width at the limit", [](ttbSoejle* t) { t->DefColWidth = MaxBreddePx; },
         [](ttbSoejle* t) { EXPECT_EQ(t->DefColWidth, MaxBreddePx); }},
        {"default format and step", [](ttbSoejle* t) { t->DefNumFormat = 0xFFFF; t->DefStep = MaxTrin; },
         [](ttbSoejle* t) { EXPECT_EQ(t->DefNumFormat, 0xFFFF); EXPECT_EQ(t->DefStep, MaxTrin); }},
        {"a hidden column", [](ttbSoejle* t) { t->SetKolBredde(1, 0); }, [](ttbSoejle* t) { EXPECT_EQ(t->ColWidth(1), 0); }},
        {"wider than the limit", [](ttbSoejle* t) { t->SetKolBredde(1, 5000); },
         [](ttbSoejle* t) { EXPECT_EQ(t->ColWidth(1), MaxBreddePx); }},
        {"the last column's width", [](ttbSoejle* t) { t->SetKolBredde(MaxRaekke, MaxBreddePx); },
         [](ttbSoejle* t) { EXPECT_EQ(t->ColWidth(MaxRaekke), MaxBreddePx); }},
        {"the first cursor cell", [](ttbSoejle* t) { t->CurCell = {t->Rowmin, t->ColMin}; },
         [](ttbSoejle* t) { EXPECT_EQ(t->CurCell.row, -5); EXPECT_EQ(t->CurCell.col, 1); }},
        {"the last cursor cell", [](ttbSoejle* t) { t->CurCell = {t->RowMax, t->ColMax}; },
         [](ttbSoejle* t) { EXPECT_EQ(t->CurCell.row, MaxRaekke); EXPECT_EQ(t->CurCell.col, MaxRaekke); }},
        {"a column's step and format",
         [](ttbSoejle* t) { t->Soejle(1)->FStep = -MaxTrin; t->Soejle(1)->FNumFormat = 0xFFFF; },
         [](ttbSoejle* t) { EXPECT_EQ(t->Soejle(1)->FStep, -MaxTrin); EXPECT_EQ(t->Soejle(1)->FNumFormat, 0xFFFF); }},
        {"a heading of 255 characters", [&lang](ttbSoejle* t) { Put(t, -5, 1, lang); },
         [&lang](ttbSoejle* t) { EXPECT_EQ(Tekst(t, -5, 1), lang); }},
        {"the last row", [](ttbSoejle* t) { t->PutInTal({MaxRaekke, 1}, 7); },
         [](ttbSoejle* t) { double x = 0; EXPECT_TRUE(t->Soejle(1)->GetVaerdiOk(MaxRaekke, x)); EXPECT_EQ(x, 7); }},
        {"the largest and the smallest number",
         [](ttbSoejle* t) { t->PutInTal({0, 1}, Stoerst); t->PutInTal({1, 1}, -Mindst); },
         [](ttbSoejle* t) {
             // Reused for both rows; the check on the first is finished before the second value is
             // fetched.
             double x = 0;
             EXPECT_TRUE(t->Soejle(1)->GetVaerdiOk(0, x));
             // Compared exactly, because a column without a unit stores the double as it is and
             // any rounding would be an error.
             EXPECT_EQ(x, Stoerst);
             EXPECT_TRUE(t->Soejle(1)->GetVaerdiOk(1, x));
             // The negative sign is tried along with the smallest size, as row 0 has already
             // covered the positive side.
             EXPECT_EQ(x, -Mindst);
         }},
    };
    TFelt* pane = Pane(1, Ftopleft);
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.hvad);
        pane->LukFelt();
        ttbSoejle* t = NySoejle(pane);
        // The name brings column 1 into being, which the cases that use Soejle(1) need.
        Put(t, RNavn, 1, QStringLiteral("x"));
        sag.saet(t);
        const QByteArray b = Skriv(t);
        ttbSoejle* igen = LaesIgen<ttbSoejle>(pane, b);
        sag.tjek(igen);
        // All bytes are compared here, with no widths left out as for the value table.
        EXPECT_EQ(Skriv(igen), b);
    }
}
