// The project file in the running window: the 206 bytes of a project with one note, a rich
// project read back into the closed document and written again byte for byte, the sections and
// pages a reader finds or misses, the refused headers, damaged files cut or changed anywhere,
// single-table files opened into the first empty pane and saved back, and saves that fail
// without touching the previous file or the modified marks. Projects with graph panes on a shown
// and a hidden page, with plotted graphs, a fit, a saved graph and a text, read back to the same
// bytes; graph records that cannot be taken; a graph's modified mark after a failed and a whole
// save.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <limits>

#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"
#include "editing/displaymetrics.h"
#include "editing/qe3memo.h"
#include "engine/text/binstream.h"
#include "graphs/axes/akseopl.h"
#include "graphs/fit/fitrecord.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/field/grftext.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"
#include "shell/recentfiles.h"
#include "support/egethjem.h"
#include "support/shelltest.h"
#include "support/traek.h"
#include "shell/streamtest.h"
#include "tables/columntable.h"
#include "tables/tablestream.h"
#include "tables/valuetable.h"

namespace {

// Cell addresses for Put, which takes the row before the column. The K values are columns of a
// value table, the R values head rows of a column table, whose data rows start at 1: Put(s,
// RUdtryk, 2, "x*a") gives column 2 its formula.
constexpr Integer KNavn = 1;
constexpr Integer KUdtryk = 2;
constexpr Integer KVaerdi = 3;
constexpr Integer KEnhed = 5;
constexpr Integer RNavn = -4;
constexpr Integer RUdtryk = -2;

// Runs a window's document through memory: Gem writes it to bytes, Aabn closes it and reads bytes
// back, and a test compares or edits the bytes in between. The font size, the loop limits and
// LoadError are globals, so SetUp resets them; a value left by one test would otherwise enter the
// next one's file.
class Projektfil : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A window that fits every screen, so that reading keeps its size.
        W->resize(760, 540);
        // The window system may carry out a resize later, so the size is waited for. Width and
        // height go into the file at offsets 64 and 68 and have to be the same when a document is
        // saved twice.
        ASSERT_TRUE(QTest::qWaitFor([this] { return W->size() == QSize(760, 540); }, 2000));
        LoadError = false;
        FontSize = 14;
        LoopMax = LoopMaxDefault;
        ColumnIterMax = ColumnIterMaxDefault;
    }

    // Writes the whole document to memory. A failed write is reported with EXPECT, because ASSERT
    // returns without a value and does not compile in a function that returns one; the caller
    // still gets the bytes written so far.
    QByteArray Gem()
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        EXPECT_TRUE(W->write2Stream(b));
        return b.data();
    }
    // The document is closed, as the open command does, and bytes are read into it.
    bool Aabn(const QByteArray& bytes)
    {
        // LukFelter puts the font size and the loop limits back to their defaults, so that the old
        // document's values cannot pass for values read from bytes. LoadError is cleared as well,
        // because the reader's result is compared with the flag.
        W->LukFelter();
        LoadError = false;
        QBuffer b;
        b.setData(bytes);
        b.open(QIODevice::ReadOnly);
        const bool ok = W->ReadFromStream(b);
        EXPECT_EQ(ok, !LoadError);
        return ok;
    }
    // Unlike Aabn this leaves the document open, and the table joins what is there. ft is the kind
    // the caller asks for, 1 for a value table and 2 for a column table; a record of another kind
    // is not taken.
    bool AabnTabel(const QByteArray& bytes, Word ft)
    {
        QBuffer b;
        b.setData(bytes);
        b.open(QIODevice::ReadOnly);
        return W->ReadTableFromStream(b, ft);
    }
    // The result is null when the pane did not end up with a memo, so a test that goes on to use
    // it has to check it first.
    tQe3Memo* Note(Word page, tFeltPos pos, const QString& tekst)
    {
        Pane(page, pos)->OpretNote();
        auto* memo = qobject_cast<tQe3Memo*>(Pane(page, pos)->MyContent.data());
        if (memo)
            memo->setPlainText(tekst);
        return memo;
    }
    // Gives the pane's content as a T, or null both for an empty pane and for content of another
    // type, so one check covers both. Notes and programs are all tQe3Memo, so the cast cannot tell
    // them apart; the registries can. Do not keep the pointer across Aabn, which closes the panes
    // and creates new contents.
    template <class T>
    T* Indhold(Word page, tFeltPos pos) const
    {
        return qobject_cast<T*>(Pane(page, pos)->MyContent.data());
    }
    // A project of several pages: notes, both programs, value tables and column tables with
    // units, formulas and typed columns, renamed captions and moved dividers.
    void RigtProjekt()
    {
        Note(1, Ftopleft, QStringLiteral("første linje\nanden linje"));
        Pane(1, FtopRight)->OpretEnkel();
        auto* e = Indhold<ttbEnkel>(1, FtopRight);
        // The values form a chain: a is 5 km, held as 5000 metres, b = a*2 is 10000, and c = b/2
        // on page 2 is 5000. Reading has to bring back both the texts and the links between tables
        // and pages before c is right again.
        Put(e, 1, KNavn, QStringLiteral("a"));
        Put(e, 1, KVaerdi, QStringLiteral("5"));
        Put(e, 1, KEnhed, QStringLiteral("km"));
        Put(e, 2, KNavn, QStringLiteral("b"));
        Put(e, 2, KUdtryk, QStringLiteral("a*2"));
        Pane(1, FbottomLeft)->OpretSoejle();
        auto* s = Indhold<ttbSoejle>(1, FbottomLeft);
        Put(s, RNavn, 1, QStringLiteral("x"));
        Put(s, 1, 1, QStringLiteral("1"));
        Put(s, 2, 1, QStringLiteral("2"));
        // The apostrophe makes the cell a text and is not shown: the cell reads tre. Column 3 has
        // no name and nothing in rows 1 and 2, so the saved table also has gaps.
        Put(s, 3, 3, QStringLiteral("'tre"));
        Put(s, RNavn, 2, QStringLiteral("y"));
        Put(s, RUdtryk, 2, QStringLiteral("x*a"));
        Pane(1, FbottomRight)->OpretKlar();
        Indhold<tQe3Memo>(1, FbottomRight)->setPlainText(QStringLiteral("k = 1"));
        Pane(2, Ftopleft)->OpretLokke();
        Indhold<tQe3Memo>(2, Ftopleft)->setPlainText(QStringLiteral("k = k + 1\n\nslut"));
        Pane(2, FbottomRight)->OpretEnkel();
        Put(Indhold<ttbEnkel>(2, FbottomRight), 3, KNavn, QStringLiteral("c"));
        Put(Indhold<ttbEnkel>(2, FbottomRight), 3, KUdtryk, QStringLiteral("b/2"));
        // An empty text is an edge case of its own, like the blank line in the loop program above:
        // both must come back as they are and not be dropped.
        Note(2, FtopRight, QString());
        // The fractions are set directly instead of by a drag. 0.25 and 0.75 are exact in a 32-bit
        // float, so no rounding can blur the comparison after the read.
        W->FpTabs[2]->F4Split->Geometry().Fx1 = 0.25f;
        W->FpTabs[2]->F4Split->Geometry().Fy2 = 0.75f;
        W->TabControl1->setTabText(0, QStringLiteral("Første"));
        W->TabControl1->setTabText(1, QStringLiteral("Anden"));
        // Both limits differ from the defaults that LukFelter restores, so finding them after the
        // read proves that the file carried them. The same goes for the active page, index 1
        // instead of 0.
        LoopMax = 77;
        ColumnIterMax = 123;
        W->TabControl1->setCurrentIndex(1);
    }
};

}  // namespace

TEST_F(Projektfil, AFreshProjectWithOneNoteIs206Bytes)
{
    ASSERT_NE(Note(1, Ftopleft, QStringLiteral("abc")), nullptr);
    ASSERT_EQ(W->FTablast, 2) << "the note on the last page added a page";
    const QByteArray b = Gem();
    ASSERT_EQ(b.size(), 206);
    // A text is a 4-byte length and two bytes for each character, so the version takes 4 + 2 * 17
    // = 38 bytes. Then follow tag 4 at 38 with the font size, tag 3 at 44 with the stop condition,
    // here of length 0, tag 2 at 52 with the two loop limits, and tag 1 at 60, which puts the
    // window's width at 64.
    QByteArray venstre = Str(QStringLiteral("Qemo3 version 2.1")) + I32Bytes(4) + W16Bytes(14)
                         + I32Bytes(3) + I32Bytes(0) + I32Bytes(2) + W16Bytes(LoopMax)
                         + W16Bytes(ColumnIterMax) + I32Bytes(1);
    EXPECT_EQ(b.left(venstre.size()), venstre);
    EXPECT_EQ(I32(b, 64), W->width());
    EXPECT_EQ(I32(b, 68), W->height());
    EXPECT_EQ(b.mid(72, 2), QByteArray(2, '\0')) << "normal, not full screen";
    const QByteArray halv = F32Bytes(0.5f).repeated(4);
    // The 59 bytes are 4 for the active page, 4 for the page mark, 16 for the fractions, 1 for the
    // kind 6, 16 for the title, 2 + 2 for two numbers, of which the first is the note's, 10 for
    // the text, 3 for the empty panes and 1 for the active pane. Page 2 therefore starts at 74 +
    // 59 = 133.
    const QByteArray side1 = I32Bytes(0) + I32Bytes(1) + halv + QByteArray(1, '\x06')
                             + Str(QStringLiteral(" Note1")) + W16Bytes(1) + W16Bytes(1)
                             + Str(QStringLiteral("abc")) + QByteArray(3, '\0') + QByteArray(1, '\0');
    EXPECT_EQ(b.mid(74, side1.size()), side1) << "active page 0, page 1";
    // An empty page is 4 + 16 + 4 + 1 = 25 bytes, so page 2 fills 133 to 157 and the captions
    // start at 158. The tests below cut and copy this file at those offsets; a change of the
    // format has to be carried over to them.
    const QByteArray resten = I32Bytes(1) + halv + QByteArray(4, '\0') + QByteArray(1, '\0')
                              + I32Bytes(2) + I32Bytes(1) + Str(QStringLiteral("Side 1"))
                              + I32Bytes(1) + Str(QStringLiteral("Side 2")) + I32Bytes(0);
    EXPECT_EQ(b.mid(74 + side1.size()), resten);

    ASSERT_TRUE(Aabn(b));
    auto* memo = Indhold<tQe3Memo>(1, Ftopleft);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(W->FDokument.FNoter[1], memo);
    EXPECT_EQ(Gem(), b);
}

TEST_F(Projektfil, ARichProjectReadsBackToTheSameDocumentAndTheSameBytes)
{
    RigtProjekt();
    const QByteArray b = Gem();
    ASSERT_TRUE(Aabn(b));

    EXPECT_EQ(W->FTablast, 2);
    EXPECT_EQ(W->TabControl1->currentIndex(), 1);
    EXPECT_EQ(W->TabControl1->tabText(0), QStringLiteral("Første"));
    EXPECT_EQ(W->TabControl1->tabText(1), QStringLiteral("Anden"));
    EXPECT_EQ(LoopMax, 77);
    EXPECT_EQ(ColumnIterMax, 123);
    EXPECT_FLOAT_EQ(W->FpTabs[2]->F4Split->Geometry().Fx1, 0.25f);
    EXPECT_FLOAT_EQ(W->FpTabs[2]->F4Split->Geometry().Fy2, 0.75f);
    auto* note = Indhold<tQe3Memo>(1, Ftopleft);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("første linje\nanden linje"));
    EXPECT_EQ(Pane(1, Ftopleft)->GetMyLabelText(), QStringLiteral(" Note1"));
    EXPECT_EQ(W->FDokument.FKlar, Indhold<tQe3Memo>(1, FbottomRight));
    EXPECT_EQ(Pane(1, FbottomRight)->GetMyLabelText(), QStringLiteral(" Klar program"));
    ASSERT_NE(W->FDokument.FLokke, nullptr);
    EXPECT_EQ(W->FDokument.FLokke->toPlainText(), QStringLiteral("k = k + 1\n\nslut"));
    EXPECT_EQ(W->FDokument.FNoter[2], Indhold<tQe3Memo>(2, FtopRight));
    auto* e = Indhold<ttbEnkel>(1, FtopRight);
    auto* s = Indhold<ttbSoejle>(1, FbottomLeft);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(s, nullptr);
    // The tables must get back the numbers they were saved under, page 1 before page 2, because
    // the numbers are written into the file again and the byte comparison at the end depends on
    // them.
    EXPECT_EQ(W->FDokument.FTabEnkel.At(1), e);
    EXPECT_EQ(W->FDokument.FTabEnkel.At(2), Indhold<ttbEnkel>(2, FbottomRight));
    EXPECT_EQ(W->FDokument.FTabSoejle.At(1), s);
    tValiditet vali;
    double v = 0;
    ASSERT_TRUE(e->GetTalOk(2, vali, v));
    EXPECT_DOUBLE_EQ(v, 10000) << "recomputed from the expression";
    ASSERT_TRUE(s->Soejle(2)->GetVaerdiOk(2, v));
    EXPECT_DOUBLE_EQ(v, 10000);
    EXPECT_EQ(Tekst(s, 3, 3), QStringLiteral("tre"));
    ASSERT_TRUE(Indhold<ttbEnkel>(2, FbottomRight)->GetTalOk(3, vali, v));
    EXPECT_DOUBLE_EQ(v, 5000) << "across the pages";
    // Reading fills the cells but must not count as a change by the user, or closing a project
    // just opened would ask whether to save it.
    EXPECT_FALSE(e->Modified());
    EXPECT_FALSE(s->Modified());

    EXPECT_EQ(Gem(), b) << "saved again byte for byte";
}

TEST_F(Projektfil, SectionsAndPagesTheFileLeavesOutKeepWhatTheDocumentHas)
{
    Note(1, Ftopleft, QStringLiteral("abc"));
    const QByteArray b = Gem();
    // The font size is read; a stop condition is created from its text.
    QByteArray medFont = b;
    // The font size is replaced in place. At 48 the four length bytes give way to 4 + 2 * 5 = 14
    // bytes, which moves the rest of the file by 10, so the reader must go from section to section
    // and cannot rely on fixed offsets.
    medFont.replace(42, 2, W16Bytes(18));
    medFont.replace(48, 4, Str(QStringLiteral("2 > 3")));
    ASSERT_TRUE(Aabn(medFont));
    EXPECT_EQ(FontSize, 18);
    ASSERT_NE(StopBetingelse, nullptr);
    EXPECT_EQ(*StopBetingelse->FormelTekst(), QStringLiteral("2 > 3"));

    // An empty text keeps the stop condition there is.
    Top_Beregnn* stop = StopBetingelse;
    // The note's pane alone is emptied, to make room for the one in the file. Aabn would close the
    // whole document first, and here the stop condition and the font size 18 must still be in
    // place when the read begins.
    Pane(1, Ftopleft)->LukFelt();
    QBuffer buf;
    buf.setData(b);
    buf.open(QIODevice::ReadOnly);
    ASSERT_TRUE(W->ReadFromStream(buf));
    EXPECT_EQ(StopBetingelse, stop);
    EXPECT_EQ(*StopBetingelse->FormelTekst(), QStringLiteral("2 > 3"));
    EXPECT_EQ(FontSize, 14);

    // From tag 2 on: the font size stays as it is.
    W->LukFelter();
    // Set after LukFelter, which puts 14 back. 16 is neither the default nor the size in the file,
    // so finding it afterwards shows that nothing wrote to it.
    FontSize = 16;
    QBuffer fra2;
    // Keeps the version and leaves out bytes 38 to 51: 6 bytes of tag 4 with the font size and 8
    // bytes of tag 3 with the empty text. The next tag the reader meets is 2.
    fra2.setData(b.left(38) + b.mid(52));
    fra2.open(QIODevice::ReadOnly);
    ASSERT_TRUE(W->ReadFromStream(fra2));
    EXPECT_EQ(FontSize, 16);
    ASSERT_NE(Indhold<tQe3Memo>(1, Ftopleft), nullptr);

    // More pages than the document has: they are added, captioned Side3 without the caption
    // section. (Page 2 was added by the content on the last page.)
    const QByteArray tre = b.left(158) + b.mid(133, 25) + I32Bytes(0);
    // The bytes hold the two pages, the 25 bytes of page 2 once more, and a 0 where the captions
    // would start. Page 2 therefore shows the caption the window gave it, with a space, and page 3
    // the one the reader makes, without.
    ASSERT_TRUE(Aabn(tre));
    EXPECT_EQ(W->FTablast, 3);
    EXPECT_EQ(W->TabControl1->tabText(1), QStringLiteral("Side 2"));
    EXPECT_EQ(W->TabControl1->tabText(2), QStringLiteral("Side3"));
}

TEST_F(Projektfil, AHeaderWithoutTheProgramsNameIsRefused)
{
    Note(1, Ftopleft, QStringLiteral("abc"));
    const QByteArray b = Gem();
    // Both replaced texts have 17 characters and fill the same 38 bytes, so nothing behind them
    // moves and the text alone decides. QEMO in capitals passes even after other words and with
    // another version; qemo3 in small letters does not.
    QByteArray qemo = b;
    qemo.replace(0, 38, Str(QStringLiteral("XX QEMO version 9")));
    EXPECT_TRUE(Aabn(qemo));
    EXPECT_TRUE(Beskeder.isEmpty());
    QByteArray lille = b;
    lille.replace(0, 38, Str(QStringLiteral("qemo3 version 2.1")));
    EXPECT_FALSE(Aabn(lille));
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Dette er ikke en Qemo fil")});
    EXPECT_TRUE(Pane(1, Ftopleft)->Ertom());
}

TEST_F(Projektfil, AFileCutAnywhereStopsWithTheLoadErrorFlagKeepingWhatWasRead)
{
    RigtProjekt();
    const QByteArray b = Gem();
    // (The final 0 is not needed.)
    for (int n = 0; n < b.size() - 4; n += 7) {
        // Steps of 7 bytes fall at shifting places within fields of 2 and 4 bytes, so the cuts
        // come between fields as well as inside lengths, numbers and characters. n = 0 is the
        // empty file.
        EXPECT_FALSE(Aabn(b.left(n))) << n;
        EXPECT_GE(W->FTablast, 1);
    }
    // The reader reports a cut through its result and LoadError alone. This holds for the cuts
    // inside the version text too: too few bytes are not the same as another program's file, which
    // does bring a message.
    EXPECT_TRUE(Beskeder.isEmpty());
    // The first page whole: it stays readable.
    ASSERT_FALSE(Aabn(b.left(b.indexOf(Str(QStringLiteral("k = k + 1"))) + 9)));
    // The cut lies 9 bytes into the loop program's first line, after its 4-byte length and two and
    // a half characters. Page 1 was complete by then, and a still gives 5 km as 5000.
    ASSERT_NE(Indhold<ttbEnkel>(1, FtopRight), nullptr);
    tValiditet vali;
    double v = 0;
    EXPECT_TRUE(Indhold<ttbEnkel>(1, FtopRight)->GetTalOk(1, vali, v));
    EXPECT_DOUBLE_EQ(v, 5000);
}

TEST_F(Projektfil, AValueOutsideItsLimitsSetsTheLoadErrorFlag)
{
    Note(1, Ftopleft, QStringLiteral("abc"));
    const QByteArray b = Gem();
    // Changes a copy and keeps its length, so b stays whole for the next case and the offsets
    // above hold for each of them.
    auto med = [&b](int at, const QByteArray& bytes) { return QByteArray(b).replace(at, bytes.size(), bytes); };
    // Offsets in the 206 bytes: font size 42, loop limits 56 and 58, window state 72, active page
    // 74, page 1 at 78 (fractions 82..97, the note's kind 98, its number 115, the second pane's
    // kind 129), its active pane 132.
    const struct {
        const char* hvad;
        QByteArray bytes;
    } sager[] = {
        {"font size 13", med(42, W16Bytes(13))},
        {"font size 25", med(42, W16Bytes(25))},
        {"loop limit 0", med(56, W16Bytes(0))},
        {"column iterations 16001", med(58, W16Bytes(16001))},
        {"window state 3", med(72, QByteArray("\x03", 1))},
        {"active page 2", med(74, I32Bytes(2))},
        {"fraction NaN", med(86, F32Bytes(std::numeric_limits<float>::quiet_NaN()))},
        {"fraction infinite", med(94, F32Bytes(std::numeric_limits<float>::infinity()))},
        {"field kind 7", med(98, QByteArray("\x07", 1))},
        {"field kind 3, a graph", med(129, QByteArray("\x03", 1))},
        {"note number 15", med(115, W16Bytes(15))},
        {"note number 0", med(115, W16Bytes(0))},
        {"active pane 4", med(132, QByteArray("\x04", 1))},
    };
    // Aabn closes the document and clears LoadError before it reads, so a flag that is up comes
    // from this case's bytes and the order of the cases does not matter.
    for (const auto& sag : sager) {
        EXPECT_FALSE(Aabn(sag.bytes)) << sag.hvad;
        EXPECT_TRUE(LoadError) << sag.hvad;
    }

    // A number already taken: the second note is not read, the first stays.
    W->LukFelter();
    Note(1, Ftopleft, QStringLiteral("en"));
    Note(1, FtopRight, QStringLiteral("to"));
    // The notes were given the numbers 1 and 2. Overwriting the second pane's number makes Gem
    // write a file with number 1 twice; Gem runs while the document is still open, because an
    // argument is evaluated before Aabn closes it.
    Pane(1, FtopRight)->MyTabNr = 1;
    EXPECT_FALSE(Aabn(Gem()));
    EXPECT_TRUE(Pane(1, FtopRight)->Ertom());
    ASSERT_NE(W->FDokument.FNoter[1], nullptr);
    EXPECT_EQ(W->FDokument.FNoter[1]->toPlainText(), QStringLiteral("en"));

    // A second set-up program.
    W->LukFelter();
    Pane(1, Ftopleft)->OpretKlar();
    QByteArray klar = Gem();
    // A program record has neither title nor number: an empty one is the kind 4 and two zero
    // bytes, at 98 to 100. Byte 101 is thus the second pane's kind, and 4, 0, 0 in its place gives
    // that pane a program as well.
    ASSERT_EQ(klar[98], '\x04');
    klar.replace(101, 1, QByteArray("\x04\x00\x00", 3));
    EXPECT_FALSE(Aabn(klar));
    EXPECT_NE(W->FDokument.FKlar, nullptr);
    EXPECT_TRUE(Pane(1, FtopRight)->Ertom());

    // An eleventh page.
    EXPECT_FALSE(Aabn(b.left(158) + b.mid(133, 25).repeated(9) + I32Bytes(0)));
    // The file holds 2 + 9 = 11 pages. Those that fit have been added when the read stops, so the
    // document ends at its limit and not beyond it.
    EXPECT_EQ(W->FTablast, Tform1::MaxTabs);
}

TEST_F(Projektfil, ATableFileOpensIntoTheFirstEmptyPaneAndSavesBackTheSameBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Pane(1, Ftopleft)->OpretEnkel();
    auto* e = Indhold<ttbEnkel>(1, Ftopleft);
    Put(e, 1, KNavn, QStringLiteral("q"));
    Put(e, 1, KVaerdi, QStringLiteral("7"));
    Pane(1, Ftopleft)->SetMyLabelText(QStringLiteral(" Mine tal"));
    const QString qev = dir.filePath(QStringLiteral("t.qev"));
    ASSERT_TRUE(W->GemTabel(Pane(1, Ftopleft), qev));
    EXPECT_FALSE(e->Modified());
    QFile f(qev);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A table file is the pane's record alone, without version text or sections, and starts with
    // the kind byte.
    EXPECT_EQ(bytes[0], '\x01');

    // Value tables 1 and 2 exist: the file's table becomes number 3 with its stored title.
    Pane(1, FtopRight)->OpretEnkel();
    Put(Indhold<ttbEnkel>(1, FtopRight), 1, KNavn, QStringLiteral("andet"));
    // Closing the pane frees number 1, and the new empty table takes it. Numbers 1 and 2 are then
    // in use, and the name q is found in the file's table alone.
    Pane(1, Ftopleft)->LukFelt();
    Pane(1, Ftopleft)->OpretEnkel();
    ASSERT_TRUE(AabnTabel(bytes, 1));
    TFelt* ny = Pane(1, FbottomLeft);
    ASSERT_EQ(ny->FeltType(), Flt_Enkel);
    EXPECT_EQ(ny->MyTabNr, 3);
    EXPECT_EQ(W->FDokument.FTabEnkel.At(3), Indhold<ttbEnkel>(1, FbottomLeft));
    EXPECT_EQ(ny->GetMyLabelText(), QStringLiteral(" Mine tal"));
    QBuffer igen;
    igen.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ny->Write2Stream(igen));
    // The number lies behind the kind byte, the 4-byte length and the 9 characters of the title,
    // at 1 + 4 + 18 = 23. There 1 has become 3; the rest must be unchanged.
    QByteArray forventet = bytes;
    forventet.replace(1 + 4 + 2 * 9, 2, W16Bytes(3));  // the number is the table's own
    EXPECT_EQ(igen.data(), forventet);

    // A column-table file the same way; a file of the wrong kind is refused.
    Pane(1, FbottomRight)->OpretSoejle();
    Put(Indhold<ttbSoejle>(1, FbottomRight), RNavn, 1, QStringLiteral("z"));
    const QString qes = dir.filePath(QStringLiteral("t.qes"));
    ASSERT_TRUE(W->GemTabel(Pane(1, FbottomRight), qes));
    QFile fs(qes);
    ASSERT_TRUE(fs.open(QIODevice::ReadOnly));
    const QByteArray sbytes = fs.readAll();
    // Emptying the pane makes it the first free one again and releases the table's number. The
    // table read back gets the same number, so its bytes are compared without the correction
    // needed above.
    Pane(1, FbottomRight)->LukFelt();
    // The refusal has to come before the pane is filled, since the next read needs this same pane.
    EXPECT_FALSE(AabnTabel(bytes, 2));
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Forkert filtype")});
    EXPECT_TRUE(Pane(1, FbottomRight)->Ertom());
    ASSERT_TRUE(AabnTabel(sbytes, 2));
    EXPECT_EQ(Indhold<ttbSoejle>(1, FbottomRight)->GetColName(1), QStringLiteral("z"));
    QBuffer s2;
    s2.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Pane(1, FbottomRight)->Write2Stream(s2));
    EXPECT_EQ(s2.data(), sbytes);
    // The message from the refused file is still in the list and would make the check below fail.
    Beskeder.clear();
    EXPECT_FALSE(AabnTabel(QByteArray(1, '\x06') + Str(QStringLiteral(" Note1")), 1));
    EXPECT_TRUE(Beskeder.isEmpty()) << "a note record is ignored without a message";
}

TEST_F(Projektfil, ATableFileFindsNoPlaceInAFullRegistryOrAFullDocument)
{
    Pane(1, Ftopleft)->OpretEnkel();
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Pane(1, Ftopleft)->Write2Stream(b));
    const QByteArray bytes = b.data();
    // One table exists already, so the fourteen made here bring the count to 15 and use up the
    // numbers. NewNumber then gives 0, which means that none is free.
    for (Word n = 2; n <= 15; ++n) {
        ShowPage(W->FTablast);
        TFelt* f = W->GetNytFelt();
        ASSERT_NE(f, nullptr);
        f->OpretEnkel();
    }
    ASSERT_EQ(W->FDokument.FTabEnkel.NewNumber(), 0);
    EXPECT_FALSE(AabnTabel(bytes, 1));
    EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Kunne ikke placere indholdet")});
    // The count shows that the failed read neither added a table nor removed one.
    EXPECT_EQ(W->FDokument.FTabEnkel.Count(), 15);
}

TEST_F(Projektfil, AFailedSaveLeavesThePreviousFileAndTheModifiedMarks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("p.qer"));
    Note(1, Ftopleft, QStringLiteral("abc"));
    Pane(1, FtopRight)->OpretEnkel();
    auto* e = Indhold<ttbEnkel>(1, FtopRight);
    Put(e, 1, KNavn, QStringLiteral("a"));
    // A whole save comes first: it gives the file that must survive and clears the marks, so that
    // the marks checked later stem from the change made below.
    ASSERT_TRUE(W->GemProjekt(path));
    EXPECT_FALSE(W->FDokument.ProjectChanged());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray foer = f.readAll();
    // Closed before the next save, because an open handle can keep a file from being replaced on
    // Windows. The object keeps its path and is opened again afterwards.
    f.close();

    // A program too long for its record, after the table has changed: nothing is saved.
    Put(e, 2, KNavn, QStringLiteral("b"));
    Pane(1, FbottomLeft)->OpretKlar();
    // MaxLinjer + 1 line breaks make MaxLinjer + 2 lines. The program's pane comes after the
    // table's, so the table's record has been written when the save fails; its modified mark must
    // not have been cleared on the way.
    W->FDokument.FKlar->setPlainText(QString(QChar(u'\n')).repeated(tQe3Memo::MaxLinjer + 1));
    EXPECT_FALSE(W->GemProjekt(path));
    EXPECT_TRUE(e->Modified());
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), foer);
    f.close();
    // The project is the single file in the folder, so a failed save leaves no half-written file
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.qer")});
}

// ---- Projects that hold graphs ----

namespace {

// Adds graphs to the projects of the base fixture. They lean on other panes, as a plotted graph
// takes its points from a column table, so reading has to restore these links along with the
// graph's own settings.
class GrafProjekt : public Projektfil {
protected:
    // Page 1: a column table of t and v and graph 1 plotting them, with a fit, a saved graph and
    // a text; page 2 (never shown): graph 2 with ranges of its own.
    void ToGrafer()
    {
        Pane(1, Ftopleft)->OpretSoejle();
        auto* s = qobject_cast<ttbSoejle*>(Pane(1, Ftopleft)->MyContent.data());
        Put(s, RNavn, 1, QStringLiteral("t"));
        Put(s, 1, 1, QStringLiteral("1"));
        Put(s, 2, 1, QStringLiteral("2"));
        Put(s, 3, 1, QStringLiteral("3"));
        Put(s, RNavn, 2, QStringLiteral("v"));
        Put(s, 1, 2, QStringLiteral("2"));
        Put(s, 2, 2, QStringLiteral("4"));
        Put(s, 3, 2, QStringLiteral("5"));
        Pane(1, FtopRight)->OpretGraf();
        tTGraf* g = Indhold<tTGraf>(1, FtopRight);
        g->FTitel = QStringLiteral("Målinger");
        g->FGrafStyr->OpretNyGraf(0, QStringLiteral("t"), QStringLiteral("v"), tgp_frect2, tgl_t1, 0xFF0000FF);
        auto* p = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
        // BevarValgteGraf works on the selected graphs, so the mark has to be set before the call;
        // without it there would be no saved graph to write.
        p->FSelected = true;
        g->BevarValgteGraf();
        // The fit is entered by hand, so the test does not depend on the fitting code. The figures
        // suit the data: least squares through (1, 2), (2, 4) and (3, 5) gives the slope 1.5, the
        // intercept 0.67 and the correlation 0.98.
        tFitRes R;
        R.FTyp = Dreg_lin;
        R.FxNavn = QStringLiteral("t");
        R.Fynavn = QStringLiteral("v");
        R.FVals = {1.5, 0.1, 0.7, 0.2, 0.98};
        g->AddFitGraf(R, tgl_t2, 0xFF00FF00);
        g->FgrfTxtListe->AddOne(new top_GrfText(g, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("top"), 12,
                                                0xFF000000));
        g->FAkse1->SetMRs(QStringLiteral("0"), QStringLiteral("4"), QString(), QString());

        Pane(2, FbottomRight)->OpretGraf();
        tTGraf* h = Indhold<tTGraf>(2, FbottomRight);
        h->FAkse2->SetMRs(QStringLiteral("-0.5"), QStringLiteral("3.14159"), QString(), QString());
        h->FAkse2->FVisTick = false;
        // Page 1 is the active page when the project is saved, so graph 2 is also read into a page
        // that is not on the screen.
        ShowPage(1);
    }
};

}  // namespace

TEST_F(GrafProjekt, AProjectWithGraphsReadsBackToTheSameBytes)
{
    ToGrafer();
    // Taken before the save, because Aabn closes the pane and the title then has to come from the
    // file.
    const QString titel = Pane(1, FtopRight)->GetMyLabelText();
    const QByteArray b = Gem();
    ASSERT_TRUE(Aabn(b));
    EXPECT_FALSE(LoadError);

    tTGraf* g = Indhold<tTGraf>(1, FtopRight);
    tTGraf* h = Indhold<tTGraf>(2, FbottomRight);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(W->FDokument.FGrafFelt.At(1), g);
    EXPECT_EQ(W->FDokument.FGrafFelt.At(2), h);
    EXPECT_EQ(g->FMitFelt, Pane(1, FtopRight));
    EXPECT_EQ(Pane(1, FtopRight)->GetMyLabelText(), titel);
    EXPECT_EQ(g->FTitel, QStringLiteral("Målinger"));
    EXPECT_EQ(g->FitAntal(), 1);
    EXPECT_EQ(g->GemtAntal(), 1);
    EXPECT_EQ(g->FgrfTxtListe->Flen(), 1);
    auto* p = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(p, nullptr);
    double x = 0, y = 0;
    // Points count from 1: point 3 is data row 3, with t = 3 and v = 5. Getting it shows that the
    // graph found its columns in the new table, as the old one went when the document was closed.
    ASSERT_TRUE(p->PunktOk(3, x, y)) << "the plotted graph reads the table read with it";
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 5);
    EXPECT_DOUBLE_EQ(h->FAkse2->FR1, -0.5);
    EXPECT_NEAR(h->FAkse2->FR2, 3.14159, 0.01);
    EXPECT_FALSE(h->FAkse2->FVisTick);
    EXPECT_FALSE(g->Modified());
    EXPECT_FALSE(W->FDokument.ProjectChanged());

    // As hex text, bytes that differ can be read in the failure message.
    EXPECT_EQ(Gem().toHex(), b.toHex()) << "saved again byte for byte";
}

TEST_F(GrafProjekt, AGraphRecordThatCannotBeTakenStopsTheRead)
{
    Pane(1, Ftopleft)->OpretGraf();
    Pane(1, FtopRight)->OpretGraf();
    const QByteArray b = Gem();
    // The head of the second graph's record: the kind 3, the title and the number 2. Searching for
    // all three keeps the first graph, which has number 1, from being found instead.
    const QByteArray graf2 = QByteArray(1, '\3') + Str(Pane(1, FtopRight)->GetMyLabelText()) + W16Bytes(2);
    const qsizetype at = b.indexOf(graf2);
    ASSERT_GT(at, 0);

    // The second graph claims the number of the first.
    QByteArray samme = b;
    // The number is the last two bytes of the head, so it starts two bytes before the head ends. A
    // number already in use is refused before the pane gets a graph.
    samme.replace(at + graf2.size() - 2, 2, W16Bytes(1));
    EXPECT_FALSE(Aabn(samme));
    EXPECT_TRUE(LoadError);
    EXPECT_NE(Indhold<tTGraf>(1, Ftopleft), nullptr) << "what was read before stays";
    EXPECT_EQ(Indhold<tTGraf>(1, FtopRight), nullptr);

    // Its block begins with another version text.
    QByteArray version = b;
    // The block starts right behind the head. Both version texts have 8 characters, so the length
    // is unchanged. Here the graph is already in its pane when the block is refused, and it stays
    // there with the title of a new graph.
    version.replace(at + graf2.size(), Str(QStringLiteral("Graf 1.0")).size(), Str(QStringLiteral("Grxx 1.0")));
    EXPECT_FALSE(Aabn(version));
    EXPECT_TRUE(LoadError);
    ASSERT_NE(Indhold<tTGraf>(1, FtopRight), nullptr);
    EXPECT_EQ(Indhold<tTGraf>(1, FtopRight)->FTitel, QStringLiteral("En Graf"));
}

TEST_F(GrafProjekt, AGraphCountsAsSavedOnlyOnceTheWholeProjectIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ToGrafer();
    tTGraf* g = Indhold<tTGraf>(1, FtopRight);
    ASSERT_TRUE(g->Modified());
    // The graph's block is written before the program after it fails its record.
    Pane(1, FbottomLeft)->OpretKlar();
    W->FDokument.FKlar->setPlainText(QString(QChar(u'\n')).repeated(tQe3Memo::MaxLinjer + 1));
    const QString path = dir.filePath(QStringLiteral("p.qer"));
    EXPECT_FALSE(W->GemProjekt(path));
    // A mark cleared as soon as the block was written would be wrong here: the graph would count
    // as saved while its changes were in no file, and closing could lose them without a question.
    EXPECT_TRUE(g->Modified()) << "the block was written, the file was not";
    EXPECT_TRUE(W->FDokument.ProjectChanged());
    W->FDokument.FKlar->setPlainText(QStringLiteral("k = 1"));
    ASSERT_TRUE(W->GemProjekt(path));
    EXPECT_FALSE(g->Modified());
    EXPECT_FALSE(W->FDokument.ProjectChanged());
}

// ---- What the user can drag is saved and opened again ----

namespace {

// The window with a home folder of its own, saving and opening through the file commands.
class TraekGemAabn : public Projektfil {
protected:
    // The folder is checked before the window is set up. If it is missing, ASSERT ends SetUp and
    // the test body is not run, so no file command works without a folder of the test's own.
    void SetUp() override
    {
        ASSERT_TRUE(Hjem.isValid());
        Projektfil::SetUp();
    }
    // "Gem som ..." to name in the home folder; the file's bytes.
    QByteArray GemSom(const QString& name)
    {
        // FilSvar answers the save dialog with this path, so the command runs as it does for a
        // user. If the file cannot be opened afterwards the result is empty, which a caller has to
        // tell from a saved project.
        FilSvar.Svar = {Hjem.filePath(name)};
        EXPECT_TRUE(W->MenuItemSaveasClick());
        QFile f(Hjem.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // "Åbn" of name through the system's dialog.
    void AabnSom(const QString& name)
    {
        // Without a list of recent files the command goes to the system's dialog, where the answer
        // queued in FilSvar is used.
        QFile::remove(RecentListPath());
        FilSvar.Svar = {Hjem.filePath(name)};
        W->MenuItemOpenClick();
    }
    // WriteOnly empties a file that exists, so the cases can share one name. The QFile closes when
    // the function ends, which puts the bytes on disk before the caller opens the file.
    void SkrivFil(const QString& name, const QByteArray& bytes)
    {
        QFile f(Hjem.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The :: is needed: inside the class the name means this member with two parameters, and the
    // call with three would not compile.
    void TraekKnude(int dx, int dy) { ::TraekKnude(W->FpTabs[1]->F4Split, dx, dy); }
    // Fetches the geometry at each call, so after an open it shows what was read.
    const tSplitGeometry& Side1() const { return W->FpTabs[1]->F4Split->Geometry(); }

    // As a member it is constructed before SetUp runs, so the folder is there before the window
    // starts.
    tEgetHjem Hjem;
};

}  // namespace

TEST_F(TraekGemAabn, DividersOffThePageAndColumnsWiderThanTheLimitSaveAndOpenAgain)
{
    Pane(1, FtopRight)->OpretEnkel();
    auto* e = Indhold<ttbEnkel>(1, FtopRight);
    Put(e, 1, KNavn, QStringLiteral("a"));
    Pane(1, FbottomLeft)->OpretSoejle();
    auto* s = Indhold<ttbSoejle>(1, FbottomLeft);
    Put(s, RNavn, 1, QStringLiteral("x"));
    // A pull of 3000 pixels goes past the limit for both tables. The width stops at MaxBreddePx,
    // which is also the value that goes into the file.
    TraekKant(e, KNavn, 3000);
    TraekKant(s, 1, 3000);
    EXPECT_EQ(e->ColWidths[KNavn], MaxBreddePx);
    EXPECT_EQ(s->ColWidth(1), MaxBreddePx);
    // Past the right edge, then back above the top.
    TraekKnude(3 * W->width(), 0);
    // Three window widths to the right put the divider beyond the edge; its fraction stops at 1.
    // The drag had no vertical part, so Fy1 is still 0.5.
    EXPECT_EQ(Side1().Fx1, 1.0f);
    EXPECT_EQ(Side1().Fy1, 0.5f);
    // y1 is the divider's place in pixels and is not limited, while Fy1 is the fraction that is
    // saved and stays within 0 and 1. The pixel place is kept here to measure the way back.
    const qreal y = Side1().y1;
    TraekKnude(0, -3 * W->height());
    EXPECT_LT(Side1().y1, 0) << "the divider follows the pointer off the page";
    EXPECT_EQ(Side1().Fy1, 0.0f);
    // The way back is measured from where the divider really is. In a window 540 pixels high the
    // pull was 1620 upwards, so a divider that followed it in full needs 1620 down again; counted
    // from the edge it would be too short.
    TraekKnude(0, int(y - Side1().y1));
    EXPECT_EQ(Side1().Fy1, 0.5f) << "and back";

    const QByteArray gemt = GemSom(QStringLiteral("kant.qer"));
    ASSERT_FALSE(gemt.isEmpty());
    AabnSom(QStringLiteral("kant.qer"));
    EXPECT_TRUE(Beskeder.isEmpty()) << Beskeder.join(u'|').toStdString();
    EXPECT_FALSE(LoadError);
    ASSERT_NE(Indhold<ttbEnkel>(1, FtopRight), nullptr);
    EXPECT_EQ(Indhold<ttbEnkel>(1, FtopRight)->ColWidths[KNavn], MaxBreddePx);
    ASSERT_NE(Indhold<ttbSoejle>(1, FbottomLeft), nullptr);
    EXPECT_EQ(Indhold<ttbSoejle>(1, FbottomLeft)->ColWidth(1), MaxBreddePx);
    EXPECT_EQ(Side1().Fx1, 1.0f);
    EXPECT_EQ(GemSom(QStringLiteral("igen.qer")), gemt);

    // What earlier versions wrote for the same drags: fractions beyond 0..1 and widths beyond the
    // limit open as the edge and the limit; what no version wrote is a damaged file.
    const QByteArray broeker = F32Bytes(1.0f) + F32Bytes(0.5f) + F32Bytes(1.0f) + F32Bytes(0.5f);
    // The four fractions must occur once in the file, or the search could hit other bytes. Fx1
    // comes first and Fy1 four bytes later.
    ASSERT_EQ(gemt.count(broeker), 1);
    const qsizetype fx = gemt.indexOf(broeker);
    // Both widths were dragged to the limit, so the same four bytes occur twice. The value table's
    // pane is written before the column table's, which makes b1 the width in the value table and
    // b2 the one in the column table.
    const qsizetype b1 = gemt.indexOf(I32Bytes(MaxBreddePx));
    const qsizetype b2 = gemt.indexOf(I32Bytes(MaxBreddePx), b1 + 1);
    ASSERT_GT(b1, 0);
    ASSERT_GT(b2, b1);
    // Takes several changes at once, each an offset and its new bytes. The lengths stay the same,
    // so a change does not move the place of the next, and gemt itself is left alone.
    const auto med = [&gemt](std::initializer_list<std::pair<qsizetype, QByteArray>> ind) {
        QByteArray b = gemt;
        for (const auto& [at, bytes] : ind)
            b.replace(at, bytes.size(), bytes);
        return b;
    };
    const struct {
        const char* hvad;
        QByteArray bytes;
        // When this is true the open must fail with the message, and the four expected values
        // after it are not used.
        bool skadet;
        float fx1, fy1;
        Integer bredde1, bredde2;
    } sager[] = {
        {"1.58, 2099 and 2144 px", med({{fx, F32Bytes(1.58f)}, {b1, I32Bytes(2099)}, {b2, I32Bytes(2144)}}), false,
         1.0f, 0.5f, MaxBreddePx, MaxBreddePx},
        {"-0.3 and a huge fraction", med({{fx, F32Bytes(-0.3f)}, {fx + 4, F32Bytes(1e30f)}}), false, 0.0f, 1.0f,
         MaxBreddePx, MaxBreddePx},
        {"the widest 16-bit width", med({{b1, I32Bytes(MaxGemtBreddePx)}}), false, 1.0f, 0.5f, MaxBreddePx,
         MaxBreddePx},
        {"a fraction NaN", med({{fx, F32Bytes(std::numeric_limits<float>::quiet_NaN())}}), true, 0, 0, 0, 0},
        {"a fraction infinite", med({{fx + 4, F32Bytes(-std::numeric_limits<float>::infinity())}}), true, 0, 0, 0, 0},
        {"a width past 16 bits", med({{b1, I32Bytes(MaxGemtBreddePx + 1)}}), true, 0, 0, 0, 0},
        {"a negative width", med({{b2, I32Bytes(-1)}}), true, 0, 0, 0, 0},
    };
    for (const auto& sag : sager) {
        SCOPED_TRACE(sag.hvad);
        SkrivFil(QStringLiteral("gammel.qer"), sag.bytes);
        // Messages add up in the list, so those of the case before are removed first.
        Beskeder.clear();
        AabnSom(QStringLiteral("gammel.qer"));
        if (sag.skadet) {
            EXPECT_EQ(Beskeder, QStringList{QStringLiteral("Der er sket en fejl ved indlæsningen")});
            // A damaged file may have been read in part, so its panes are not checked. The next
            // case opens a file of its own, which replaces what is left.
            continue;
        }
        EXPECT_TRUE(Beskeder.isEmpty());
        // A fraction beyond the page is brought to the nearest edge: 1.58 becomes 1, -0.3 becomes
        // 0 and 1e30 becomes 1. NaN and infinity have no such place and count as damage.
        EXPECT_EQ(Side1().Fx1, sag.fx1);
        EXPECT_EQ(Side1().Fy1, sag.fy1);
        ASSERT_NE(Indhold<ttbEnkel>(1, FtopRight), nullptr);
        EXPECT_EQ(Indhold<ttbEnkel>(1, FtopRight)->ColWidths[KNavn], sag.bredde1);
        ASSERT_NE(Indhold<ttbSoejle>(1, FbottomLeft), nullptr);
        EXPECT_EQ(Indhold<ttbSoejle>(1, FbottomLeft)->ColWidth(1), sag.bredde2);
        // Saved again, it opens as it was.
        GemSom(QStringLiteral("rettet.qer"));
        // The new file was written from the limited values, so opening it must give the same
        // numbers again; limiting twice changes nothing.
        AabnSom(QStringLiteral("rettet.qer"));
        EXPECT_TRUE(Beskeder.isEmpty());
        EXPECT_EQ(Side1().Fy1, sag.fy1);
        ASSERT_NE(Indhold<ttbEnkel>(1, FtopRight), nullptr);
        EXPECT_EQ(Indhold<ttbEnkel>(1, FtopRight)->ColWidths[KNavn], sag.bredde1);
    }
}
