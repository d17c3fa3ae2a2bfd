// The graph block: the exact bytes of a new field, every kind of item written and read back to
// the same bytes, the refused header, the text section of another version, damaged blocks (cut,
// counts beyond the bytes, unknown slot kinds, records out of range) that skip or stop with the
// load-error flag, the real ranges of a field too small to be laid out, the modified mark, the
// copy of a whole field, and a range end that equal scale stretched, stored as it was set.

#include "support/exprnavne.h"
#include "support/graffelt_fixture.h"
#include "support/streambytes.h"

#include "datamodel/recalcstate.h"
#include "engine/text/binstream.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/fitgraf.h"
#include "graphs/field/gemtplot.h"
#include "graphs/field/grafblok.h"
#include "graphs/field/grftext.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>
#include <memory>

namespace {

// The tests write a field to bytes with Blok, read bytes into a fresh field with Laes or LaesNy,
// and usually write that field again: equal bytes mean nothing was lost or reordered. Expected
// blocks are put together from small byte helpers, and damaged ones are made by replacing bytes at
// computed offsets. Two results are kept apart: the return value tells whether the read could be
// followed to its end, and the global LoadError whether anything was refused on the way. FuldGraf
// supplies the rich field that most tests start from.
QByteArray Bool(bool b)
{
    return QByteArray(1, b ? '\1' : '\0');
}

// The axis record of a new field's axis with caption tekst.
QByteArray NyAkse(const char* tekst)
{
    // Both ends of the range are stored as text, not as numbers, which is what lets a formula
    // survive as typed. The two empty strings are the unit and the crossing point, then come the
    // caption and six flags.
    return Str(QStringLiteral("-10")) + Str(QStringLiteral("10")) + Str(QString()) + Str(QString()) +
           Str(QString::fromUtf8(tekst)) + Bool(false) + Bool(true) + Bool(true) + Bool(true) + Bool(false) +
           Bool(false);
}

class GrafBlok : public tGrafKurveTest {
protected:
    // Fields made by NyGraf all use this one pane. As a fixture member it outlives the fields,
    // which are locals of the tests.
    tStandInRude rude2;

    static QByteArray Blok(const tTGraf& g)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        EXPECT_TRUE(g.Write2Stream(b));
        return b.data();
    }
    // A new field beside the fixture's, in a pane of its own.
    std::unique_ptr<tTGraf> NyGraf()
    {
        auto g = std::make_unique<tTGraf>();
        g->FMitFelt = &rude2;
        g->show();
        return g;
    }
    // If rest is given, it receives the number of bytes left unread, by which a test can see that
    // the reader ended exactly at the end of the block.
    static bool Laes(tTGraf& g, const QByteArray& bytes, qint64* rest = nullptr)
    {
        // The flag is global and would otherwise still hold the result of an earlier read, for
        // example from the previous turn of a loop.
        LoadError = false;
        QBuffer b;
        b.setData(bytes);
        b.open(QIODevice::ReadOnly);
        const bool ok = g.ReadFromStream(b);
        if (rest)
            *rest = b.bytesAvailable();
        return ok;
    }
    // Reads bytes into a new field; the field.
    std::unique_ptr<tTGraf> LaesNy(const QByteArray& bytes, bool* ok = nullptr)
    {
        // The field is returned even when the read fails, so that a test can look at what was
        // kept; the outcome goes to ok.
        auto g = NyGraf();
        const bool r = Laes(*g, bytes);
        if (ok)
            *ok = r;
        return g;
    }

    static tFitRes Post(tDreg t, tDblArr v)
    {
        tFitRes R;
        R.FTyp = t;
        R.FxNavn = QStringLiteral("t");
        R.Fynavn = QStringLiteral("v");
        R.FVals = std::move(v);
        return R;
    }
    // A user formula over x and the record's values a and b (slots 1 and 2).
    static tFitRes Bruger(const char* tekst, tDblArr v)
    {
        tTestNavne navne;
        navne.Tal("x", 0);
        navne.Tal("a", 0);
        navne.Tal("b", 0);
        tFitRes R = Post(dreg_Brg, std::move(v));
        // For a user formula FxNavn carries the formula's text instead of the column name that
        // Post put there, and FCode is compiled from that same text.
        R.FxNavn = QString::fromUtf8(tekst);
        R.FCode = Kompiler(navne, R.FxNavn);
        EXPECT_FALSE(R.FCode.IsEmpty());
        return R;
    }
    // An empty t means a graph without parameter values. The other three lists run in parallel,
    // one entry a point.
    top_GemtPlot* Gemt(std::vector<double> t, std::vector<double> x, std::vector<double> y, std::vector<bool> ok,
                       Word lin, Word pkt, TAlphaColor c)
    {
        auto* g = new top_GemtPlot(graf.get());
        g->Ft = std::move(t);
        g->Fx = std::move(x);
        g->Fy = std::move(y);
        g->Fok = std::move(ok);
        g->Flin = lin;
        g->FPkt = pkt;
        g->FColor = c;
        graf->FGemtListe->AddOne(g);
        return g;
    }
    top_GrfText* Tekst(const char* x, const char* y, const char* tekst, Integer size, TAlphaColor c)
    {
        auto* t = new top_GrfText(graf.get(), QString::fromUtf8(x), QString::fromUtf8(y), QString::fromUtf8(tekst),
                                  size, c);
        graf->FgrfTxtListe->AddOne(t);
        return t;
    }
    // A field with every kind of item and every setting away from its default.
    void FuldGraf()
    {
        // The axis ends, the text positions and the expected values below build on k = 3: -2*k is
        // -6 and 2*k is 6.
        doc.NyTal("k", 3);
        Sjl("t", {"-5", "0", "5"});
        // The third row is text, so the plotted graph has a point without a valid y.
        Sjl("v", {"0", "4", "'tekst"});
        graf->FTitel = QStringLiteral("Fald");
        graf->FRamme = false;
        graf->FTitelFontName = QStringLiteral("Helvetica");
        graf->FTitelFontSize = 12;
        graf->FTalFontSize = 9;
        graf->FAkse1->SetMRs(QStringLiteral("-2*k"), QStringLiteral("20"), QStringLiteral("km"), QStringLiteral("k"));
        graf->FAkse1->FAkseTekst = QStringLiteral("tid");
        graf->FAkse1->FAutoMed0 = true;
        graf->FAkse2->SetMRs(QStringLiteral("0.01"), QStringLiteral("1000"), QString(), QString());
        graf->FAkse2->FVisLog = true;
        graf->FAkse2->FvisGitter = false;
        graf->FAkse2->FAkse = true;
        graf->FAkse2->FAkseTekst = QStringLiteral("højde");
        graf->FAkseStyr->opdater(0);
        Tekst("k", "2*k", "mærke \U0001F600", 14, 0xFF112233);
        Tekst("", "1", "", 0, 0x80FFFFFF);
        graf->AddFitGraf(Post(Dreg_lin, {2, 0.1, -1, 0.2, 0.99}), tgl_t2, 0xFF00FF00);
        graf->AddFitGraf(Post(Dreg_pol, {1, 2, 3}), tgl_t1s37, 0xFF0000FF);
        graf->AddFitGraf(Bruger("when(x > a, a*sqrt(x - a), b)", {1.5, -2}), tgl_t3, 0xFFFF0000);
        Gemt({}, {1, 2, 3}, {4, 0, 6}, {true, false, true}, tgl_t1, tgp_x3, 0xFF123456);
        Gemt({0.5, 1.5}, {1, 2}, {3, 4}, {true, true}, tgl_nul, tgp_fcircle2, 0xFF654321);
        // A saved graph without points takes a shorter form in the block, so it is included as a
        // case of its own.
        Gemt({}, {}, {}, {}, tgl_t4, tgp_poly1, 0xFFABCDEF);
        Kurve("t", "v", tgp_frect2, tgl_t2, 0);
        // Slot 1 is left empty on purpose: the block has to keep the gap, or this curve would come
        // back in the wrong slot.
        Kurve("sin(s)|s=0..3", "cos(s)", 0, tgl_t1, 2);
        graf->FSkalaTro = true;
    }
};

TEST_F(GrafBlok, ANewFieldWritesItsExact202Bytes)
{
    const QByteArray b = Blok(*graf);
    // A string takes 4 bytes of length and 2 a character, so "Graf 1.0" is 20 bytes. Header,
    // fonts, sizes, frame and title make 89, the two axes 50 each and the equal-scale flag 1, in
    // all 190. The version and five zero words add 12, giving 202.
    const QByteArray forventet = Str(QStringLiteral("Graf 1.0")) + Str(QStringLiteral("Arial")).repeated(3) +
                                 I32Bytes(10) + I32Bytes(8) + Bool(true) + Str(QStringLiteral("En Graf")) +
                                 NyAkse("1. akse") + NyAkse("2. akse") + Bool(false) + W16Bytes(1) +
                                 W16Bytes(0).repeated(5);
    EXPECT_EQ(b.size(), 202);
    // Hex text makes a mismatch readable in the test's output.
    EXPECT_EQ(b.toHex(), forventet.toHex());

    auto g = LaesNy(b);
    EXPECT_FALSE(LoadError);
    EXPECT_EQ(Blok(*g), b);
}

TEST_F(GrafBlok, EveryKindOfItemReadsBackToTheSameBytes)
{
    FuldGraf();
    const QByteArray b = Blok(*graf);
    bool ok = false;
    auto g = LaesNy(b, &ok);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(LoadError);
    EXPECT_EQ(Blok(*g).toHex(), b.toHex());

    EXPECT_EQ(g->FTitel, QStringLiteral("Fald"));
    EXPECT_FALSE(g->FRamme);
    EXPECT_TRUE(g->FSkalaTro);
    EXPECT_EQ(g->FTitelFontName, QStringLiteral("Helvetica"));
    EXPECT_EQ(g->FTitelFontSize, 12);
    EXPECT_EQ(g->FTalFontSize, 9);
    EXPECT_EQ(g->FAkse1->FGR1->FUdtryk, QStringLiteral("-2*k")) << "a formula stays as typed";
    // The unit applies to the plain number but not to the formula: 20 with km becomes 20000, while
    // -2*k gives -6 and not -6000.
    EXPECT_DOUBLE_EQ(g->FAkse1->FR1, -6);
    EXPECT_DOUBLE_EQ(g->FAkse1->FR2, 20000) << "20 km in SI";
    EXPECT_EQ(g->FAkse1->FEnhed, QStringLiteral("km"));
    EXPECT_EQ(g->FAkse1->FGAkseVed->FUdtryk, QStringLiteral("k"));
    EXPECT_TRUE(g->FAkse1->FAutoMed0);
    EXPECT_TRUE(g->FAkse2->FVisLog);
    EXPECT_FALSE(g->FAkse2->FvisGitter);
    EXPECT_TRUE(g->FAkse2->FAkse);
    EXPECT_EQ(g->FAkse2->FAkseTekst, QStringLiteral("højde"));

    ASSERT_EQ(g->FgrfTxtListe->Flen(), 2);
    const top_GrfText* t = g->FgrfTxtListe->GetGrfText(0);
    EXPECT_EQ(t->FText, QString::fromUtf8("mærke \U0001F600"));
    EXPECT_EQ(t->FVar2, QStringLiteral("2*k"));
    EXPECT_EQ(t->FSize, 14);
    EXPECT_EQ(t->FColor, 0xFF112233u);
    double y = 0;
    ASSERT_NE(t->Fdy, nullptr);
    // The coordinate is evaluated, not just stored: 2*k with k = 3 is 6. This works because the
    // field read back finds k in the same document.
    EXPECT_TRUE(t->Fdy->GetTalOk(y));
    EXPECT_EQ(y, 6) << "the coordinate follows its expression";

    ASSERT_EQ(g->FitAntal(), 3);
    const top_FitGraf* f = g->FFitListe->GetFitGraf(2);
    EXPECT_EQ(f->FKFit.FTyp, dreg_Brg);
    EXPECT_EQ(f->FKFit.FCode, graf->FFitListe->GetFitGraf(2)->FKFit.FCode);
    EXPECT_EQ(f->Flin, tgl_t3);
    // With a = 1.5 and b = -2, x = 5.5 takes the first branch of the formula: 1.5 * sqrt(4) = 3.
    EXPECT_TRUE(f->FvalueOK(5.5, y));
    EXPECT_DOUBLE_EQ(y, 3) << "the stored code runs";

    ASSERT_EQ(g->GemtAntal(), 3);
    const top_GemtPlot* s = g->FGemtListe->GetGemtPlot(0);
    EXPECT_EQ(s->Fok, (std::vector<bool>{true, false, true}));
    // The y after the invalid point shows that the reader stayed in step. The invalid point's own
    // coordinates are not checked, since the record leaves them out.
    EXPECT_EQ(s->Fy[2], 6);
    EXPECT_TRUE(s->Ft.empty());
    EXPECT_EQ(g->FGemtListe->GetGemtPlot(1)->Ft, (std::vector<double>{0.5, 1.5}));
    EXPECT_EQ(g->FGemtListe->GetGemtPlot(2)->Antal(), 0);

    // The length counts slots up to the last one used, not graphs: slots 0 and 2 are filled, which
    // gives 3 with a null in between.
    ASSERT_EQ(g->FGrafStyr->GrafLen(), 3);
    EXPECT_EQ(g->FGrafStyr->GetGrafAt(1), nullptr);
    auto* p = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Fpkt, tgp_frect2);
    double x = 0;
    EXPECT_TRUE(p->PunktOk(1, x, y));
    EXPECT_EQ(y, 4);
    // Reading fills the field through many settings, yet a field just loaded must not ask to be
    // saved.
    EXPECT_FALSE(g->Modified());
}

TEST_F(GrafBlok, TheRecordsOfSavedGraphsAreLaidOutByTheirPoints)
{
    // A record is the point count, a flag for parameter values, then a validity flag for each
    // point with its numbers only if it is valid. So {1, 2}, {3, 4} with the second point invalid
    // stores 1 and 3 and then a single zero byte; the 2 and the 4 are lost. With no points even
    // the parameter flag is left out.
    const struct {
        const char* hvad;
        std::vector<double> t, x, y;
        std::vector<bool> ok;
        QByteArray punkter;
    } cases[] = {
        {"no points: the count, then the style", {}, {}, {}, {}, W16Bytes(0)},
        {"no parameter: two Doubles a valid point",
         {}, {1, 2}, {3, 4}, {true, false},
         W16Bytes(2) + Bool(false) + Bool(true) + Bytes([](tBinSkriver& s) { s.SkrivDouble(1); s.SkrivDouble(3); }) +
             Bool(false)},
        {"a parameter: three",
         {7}, {1}, {3}, {true},
         W16Bytes(1) + Bool(true) + Bool(true) +
             Bytes([](tBinSkriver& s) { s.SkrivDouble(7); s.SkrivDouble(1); s.SkrivDouble(3); })},
    };
    for (const auto& c : cases) {
        top_GemtPlot g(graf.get());
        g.Ft = c.t;
        g.Fx = c.x;
        g.Fy = c.y;
        g.Fok = c.ok;
        g.Flin = tgl_t2;
        g.FPkt = tgp_x2;
        g.FColor = 0xFF010203;
        const QByteArray b = Bytes([&](tBinSkriver& s) { g.Write2Stream(s); });
        EXPECT_EQ(b.toHex(), (c.punkter + W16Bytes(tgl_t2) + W16Bytes(tgp_x2) + I32Bytes(Integer(0xFF010203))).toHex())
            << c.hvad;
        QBuffer buf;
        buf.setData(b);
        buf.open(QIODevice::ReadOnly);
        tBinLaeser l(buf);
        // CreateR hands back an object that the caller must delete, hence the unique_ptr.
        std::unique_ptr<top_GemtPlot> r(top_GemtPlot::CreateR(graf.get(), l));
        ASSERT_NE(r, nullptr) << c.hvad;
        EXPECT_EQ(r->Fok, c.ok) << c.hvad;
        EXPECT_EQ(r->Ft.empty(), c.t.empty()) << c.hvad;
        // The record carries no length of its own, so a reader that took a byte too few or too
        // many would throw off whatever follows it in the block.
        EXPECT_EQ(buf.bytesAvailable(), 0) << c.hvad;
    }
}

TEST_F(GrafBlok, ABlockWithoutATextSectionReadsOnFromTheFitCount)
{
    graf->AddFitGraf(Post(Dreg_lin, {2, 0, -1, 0, 1}), tgl_t1, SortFarve);
    QByteArray b = Blok(*graf);
    // The default block's first 190 bytes are the settings and axes; then version and count.
    ASSERT_EQ(W16(b, 190), 1);
    ASSERT_EQ(W16(b, 192), 0);
    // Four bytes become two: the version is now 2 and the text count is gone, so the next word is
    // the fit count. A reader that still expected a text count would take the 1 of the single fit
    // for one text.
    b.replace(190, 4, W16Bytes(2));
    bool ok = false;
    auto g = LaesNy(b, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(LoadError);
    EXPECT_EQ(g->FgrfTxtListe->Flen(), 0);
    ASSERT_EQ(g->FitAntal(), 1);
    EXPECT_EQ(g->FFitListe->GetFitGraf(0)->FKFit.FVals[0], 2);
}

TEST_F(GrafBlok, AWrongHeaderLeavesTheDefaults)
{
    FuldGraf();
    QByteArray b = Blok(*graf);
    // The replacement is as long as the original, so everything after the header is still sound
    // and only the header can cause the refusal.
    b.replace(Str(QStringLiteral("Graf 1.0")), Str(QStringLiteral("Grxx 1.0")));
    bool ok = true;
    auto g = LaesNy(b, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(LoadError);
    EXPECT_EQ(g->FTitel, QStringLiteral("En Graf"));
    EXPECT_EQ(g->FAkse1->FR1, -10);
    EXPECT_EQ(g->FAkse2->FR2, 10);
    // None of the counts can be negative, so a sum of 0 means that all four lists are empty.
    EXPECT_EQ(g->FitAntal() + g->GemtAntal() + g->FgrfTxtListe->Flen() + g->FGrafStyr->GrafLen(), 0);
}

TEST_F(GrafBlok, UnsoundRecordsAreSkippedAndTheRestIsRead)
{
    FuldGraf();
    // Records no dialog makes, put straight into the lists, as a damaged file would hold them.
    graf->AddFitGraf(Post(Dreg_lin, {1, 2, 3, 4}), tgl_t1, SortFarve);
    // The formula compiles normally, then its first instruction is overwritten with an object
    // reference. Stored code may use only its own slots, so this record has to be refused although
    // its layout is intact.
    tFitRes ref = Bruger("a*x + b", {1, 2});
    ref.FCode.Set(1, LavOrd(op_RefObj, 1));
    graf->AddFitGraf(ref, tgl_t1, SortFarve);
    graf->AddFitGraf(Post(Dreg_lin, {1, 0, 0, 0, 1}), SidsteLinjeType + 1, SortFarve);
    // Line types and point signatures have a last valid number; one past it is the smallest value
    // that must be refused.
    Gemt({}, {1}, {1}, {true}, tgl_t1, SidsteSignatur + 1, SortFarve);
    Tekst("1", "1", "stor", -3, SortFarve);
    Kurve("t", "v", 0, SidsteLinjeType + 1, 3);
    // A sound graph behind the bad one in slot 3 shows that skipping neither ends the read nor
    // moves later graphs to other slots.
    graf->FGrafStyr->OpretNyGraf(4, QStringLiteral("t"), QStringLiteral("v"), tgp_x2, tgl_t1, SortFarve);

    const QByteArray b = Blok(*graf);
    bool ok = false;
    qint64 rest = -1;
    auto g = NyGraf();
    ok = Laes(*g, b, &rest);
    // A bad record whose extent can still be followed is read to its end and dropped. The result
    // is therefore true with nothing left over, and LoadError alone tells that something is
    // missing.
    EXPECT_TRUE(ok) << "the block is whole";
    EXPECT_TRUE(LoadError) << "records were skipped";
    EXPECT_EQ(rest, 0);
    // These are the counts that FuldGraf made: three fits, three saved graphs and two texts. The
    // three fits, the saved graph and the text added above are gone.
    EXPECT_EQ(g->FitAntal(), 3);
    EXPECT_EQ(g->GemtAntal(), 3);
    EXPECT_EQ(g->FgrfTxtListe->Flen(), 2);
    EXPECT_EQ(g->FGrafStyr->GetGrafAt(3), nullptr);
    EXPECT_NE(g->FGrafStyr->GetGrafAt(4), nullptr) << "the slot after the skipped one";
}

TEST_F(GrafBlok, DamageThatCannotBeFollowedStopsTheRead)
{
    FuldGraf();
    const QByteArray hel = Blok(*graf);
    // The last slot's kind byte, and the three counts of the block.
    const QByteArray sidsteSlot = QByteArray(1, '\1') + Str(QStringLiteral("sin(s)|s=0..3"));
    // The search goes from the end and includes the kind byte in front of the curve's x
    // expression, so the offset found is that of the kind byte itself.
    const qsizetype slotAt = hel.lastIndexOf(sidsteSlot);
    ASSERT_GT(slotAt, 0);
    // The pattern is version 1, count 2 and the first text's x expression, k; adding 2 steps over
    // the version to the count. A failed search gives -1 + 2 = 1, which the check below catches.
    const qsizetype tekstAntal = hel.indexOf(W16Bytes(1) + W16Bytes(2) + Str(QStringLiteral("k"))) + 2;
    ASSERT_GT(tekstAntal, 2);
    // Here the reader cannot know where the next record starts, so unlike a skipped record this
    // must end the read and return false. The last case overwrites the length of the first text's
    // first string, which directly follows the count.
    const struct {
        const char* hvad;
        qsizetype at;
        QByteArray bytes;
    } cases[] = {
        {"an unknown slot kind", slotAt, QByteArray(1, '\2')},
        {"a text count beyond the bytes", tekstAntal, W16Bytes(0xFFFF)},
        {"a text of a string longer than the block", tekstAntal + 2, I32Bytes(0x7FFFFFF0)},
    };
    for (const auto& c : cases) {
        QByteArray b = hel;
        b.replace(c.at, c.bytes.size(), c.bytes);
        bool ok = true;
        auto g = LaesNy(b, &ok);
        EXPECT_FALSE(ok) << c.hvad;
        EXPECT_TRUE(LoadError) << c.hvad;
        EXPECT_EQ(g->FTitel, QStringLiteral("Fald")) << c.hvad << ": what came before is kept";
    }

    // Cut anywhere: never more than the bytes, never a crash, always the flag.
    for (qsizetype n = 0; n < hel.size(); n += 7) {
        bool ok = true;
        auto g = LaesNy(hel.left(n), &ok);
        EXPECT_FALSE(ok) << n;
        EXPECT_TRUE(LoadError) << n;
    }
}

TEST_F(GrafBlok, ABooleanIsTrueForAnyByteButZero)
{
    QByteArray b = Blok(*graf);
    // The frame flag follows the header (20 bytes), three font names (14 each) and two 4-byte
    // sizes, so it lies at offset 70.
    const qsizetype ramme = Str(QStringLiteral("Graf 1.0")).size() + 3 * Str(QStringLiteral("Arial")).size() + 8;
    ASSERT_EQ(b[ramme], '\1');
    b[ramme] = '\x7F';
    // Twelve bytes follow the equal-scale flag, the version and five words, so it is the 13th from
    // the end, at 189 of 202. A new field has this flag off, so a true result can only come from
    // the byte.
    b[b.size() - 13] = '\x80';  // equal scale
    auto g = LaesNy(b);
    EXPECT_FALSE(LoadError);
    EXPECT_TRUE(g->FRamme);
    EXPECT_TRUE(g->FSkalaTro);
}

TEST_F(GrafBlok, AFieldTooSmallToLayOutWritesItsRealRanges)
{
    // Too small for either axis to be subdivided: the scale of the last layout no longer
    // matches the ranges.
    graf->resize(10, 10);
    // The two ranges differ greatly in size and neither is the default -10 to 10, so an end taken
    // from an old layout would show up in the comparison.
    graf->FAkse1->SetMRs(QStringLiteral("0"), QStringLiteral("0.000001"), QString(), QString());
    graf->FAkse2->SetMRs(QStringLiteral("5"), QStringLiteral("7"), QString(), QString());
    graf->FAkseStyr->opdater(0);
    auto g = LaesNy(Blok(*graf));
    EXPECT_FALSE(LoadError);
    EXPECT_DOUBLE_EQ(g->FAkse1->FR1, 0);
    EXPECT_DOUBLE_EQ(g->FAkse1->FR2, 1e-6);
    EXPECT_DOUBLE_EQ(g->FAkse2->FR1, 5);
    EXPECT_DOUBLE_EQ(g->FAkse2->FR2, 7);
}

TEST_F(GrafBlok, WritingLeavesTheModifiedMarkToTheSave)
{
    graf->SetModified(true);
    Blok(*graf);
    EXPECT_TRUE(graf->Modified());
}

TEST_F(GrafBlok, ACopyKeepsEverythingButTheFonts)
{
    FuldGraf();
    // The copy leaves fonts out, so the source goes back to the values of a new field; otherwise
    // the two blocks would differ in the font settings alone.
    graf->FTitelFontName = QStringLiteral("Arial");
    graf->FTitelFontSize = 10;
    graf->FTalFontSize = 8;
    graf->KLClr = 0xFF00AA00;
    graf->KLLin = 7;
    graf->KLpkt = 5;
    graf->KLX = 1.5;
    graf->KLY = -2;
    std::vector<double> px{1, 2, 3};
    std::vector<double> py{3, 1, 2};
    // The colours count up from 0xFF000001 in the order of adding, so the loop below can check the
    // order of the copied objects by their colour.
    graf->FKLDrawListe.AddOne0(new top_DrawPkt(graf.get(), 1, 2, 3, 0xFF000001));
    graf->FKLDrawListe.AddOne0(new top_DrawLine(graf.get(), 0, 0, 4, 5, 2, 0xFF000002));
    graf->FKLDrawListe.AddOne0(new top_FullLine(graf.get(), 1, 1, 1, 2, 3, 0xFF000003));
    graf->FKLDrawListe.AddOne0(new top_DrawCircle(graf.get(), 0, 0, 3, 4, 0xFF000004));
    graf->FKLDrawListe.AddOne0(new top_DrawArc(graf.get(), 1, 1, 2, 0.5, 2, 5, 0xFF000005));
    graf->FKLDrawListe.AddOne0(new top_DrawPoly(graf.get(), px, py, 6, 0xFF000006));
    graf->SetModified(true);
    const QByteArray foer = Blok(*graf);

    auto g = NyGraf();
    KopierGraf(*graf, *g);
    EXPECT_EQ(Blok(*g).toHex(), foer.toHex()) << "settings, axes, texts, fits, saved and plotted graphs";
    EXPECT_TRUE(g->Modified());
    // Now the source differs from the default size of 10, which makes it visible that a second
    // copy does not take the 12 over.
    graf->FTitelFontSize = 12;
    auto h = NyGraf();
    KopierGraf(*graf, *h);
    EXPECT_EQ(h->FTitelFontSize, 10) << "fonts keep the new field's defaults";

    EXPECT_EQ(g->KLClr, 0xFF00AA00u);
    EXPECT_EQ(g->KLLin, 7);
    EXPECT_EQ(g->KLpkt, 5);
    EXPECT_EQ(g->KLX, 1.5);
    EXPECT_EQ(g->KLY, -2);
    ASSERT_EQ(g->FKLDrawListe.Flen(), 6);
    for (Word i = 0; i < 6; ++i) {
        // Each copied object must point to its new field; one that still pointed to the source
        // would be left dangling when the source is deleted.
        EXPECT_EQ(g->FKLDrawListe.GetDrawobj(i)->FGrafWin, g.get()) << i;
        EXPECT_EQ(g->FKLDrawListe.GetDrawobj(i)->Fclr, 0xFF000001u + i) << i;
    }
    auto* pkt = dynamic_cast<top_DrawPkt*>(g->FKLDrawListe.GetDrawobj(0));
    ASSERT_NE(pkt, nullptr);
    EXPECT_EQ(pkt->FPkt, 3);
    auto* linje = dynamic_cast<top_DrawLine*>(g->FKLDrawListe.GetDrawobj(1));
    ASSERT_NE(linje, nullptr);
    EXPECT_EQ(linje->Fy2, 5);
    EXPECT_EQ(linje->Flin, 2);
    auto* fuld = dynamic_cast<top_FullLine*>(g->FKLDrawListe.GetDrawobj(2));
    ASSERT_NE(fuld, nullptr);
    EXPECT_EQ(fuld->Fdy, 2);
    EXPECT_NE(dynamic_cast<top_DrawCircle*>(g->FKLDrawListe.GetDrawobj(3)), nullptr);
    auto* bue = dynamic_cast<top_DrawArc*>(g->FKLDrawListe.GetDrawobj(4));
    auto* bue0 = dynamic_cast<top_DrawArc*>(graf->FKLDrawListe.GetDrawobj(4));
    ASSERT_NE(bue, nullptr);
    // The arc is compared with the source's object, not with the numbers given to the constructor,
    // so the check holds however the angles are kept.
    EXPECT_EQ(bue->Fv1, bue0->Fv1);
    EXPECT_EQ(bue->Fsweep, bue0->Fsweep);
    auto* poly = dynamic_cast<top_DrawPoly*>(g->FKLDrawListe.GetDrawobj(5));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->Fy, py);

    // The copy's parametric curve sampled itself, and its items belong to it.
    auto* par = dynamic_cast<top_grfPlot*>(g->FGrafStyr->GetGrafAt(2));
    ASSERT_NE(par, nullptr);
    double x = 0, y = 0;
    EXPECT_TRUE(par->PunktOk(0, x, y));
    EXPECT_EQ(g->FFitListe->GetFitGraf(0)->FGrafWin, g.get());
    EXPECT_EQ(g->FGemtListe->GetGemtPlot(0)->FGrafWin, g.get());

    // The source can go: the copy stands alone.
    graf.reset();
    // Writing goes through the copy's axes, texts, fits and graphs once more, now that the source
    // is destroyed, and must still give the bytes taken before the copy.
    EXPECT_EQ(Blok(*g).toHex(), foer.toHex());
}

// Equal scale stretches the range of the axis with the larger scale when the field is laid out;
// the dialog shows the stretched end, the block stores the range as set (a formula as typed),
// so that the field read back and laid out shows the same range and writes the same bytes.
TEST_F(GrafBlok, AnEndStretchedByEqualScaleIsStoredAsSet)
{
    doc.NyTal("k", 5);
    struct tTilfaelde {
        bool log;
        const char* fra;
        const char* til;
        const char* gemtFra;  // the range as laid out before the stretch
        const char* gemtTil;
    };
    // A log axis takes 1 to 100 for a range that holds no positive end.
    for (const tTilfaelde& c : {tTilfaelde{false, "-10", "2*k", "-10", "2*k"},
                                tTilfaelde{true, "0.1", "10", "0.1", "10"}, tTilfaelde{true, "-2", "0", "1", "100"}}) {
        SCOPED_TRACE(c.til);
        auto g = NyGraf();
        // Equal scale and the log flags are set before the ranges, and the update and the grab
        // come last, so that the layout doing the stretching sees all the settings.
        g->FSkalaTro = true;
        g->FAkse1->FVisLog = g->FAkse2->FVisLog = c.log;
        g->FAkse1->SetMRs(QString::fromUtf8(c.fra), QString::fromUtf8(c.til), QString(), QString());
        g->FAkse2->SetMRs(c.log ? QStringLiteral("0.1") : QStringLiteral("-10"), QStringLiteral("10"), QString(),
                          QString());
        g->FAkseStyr->opdater(0);
        g->grab();
        const double strakt = g->FAkse1->FR2;
        // The margin of 1e-9 keeps a mere rounding difference from passing as a stretch. In the
        // last case the range starts out at 100, so there it is the comparison of mr2 below that
        // proves the stretching.
        ASSERT_GT(strakt, 10 * (1 + 1e-9)) << "the horizontal axis has the larger scale";
        QString mr1, mr2, enhed, akse;
        bool enable = false;
        g->FAkse1->GetMRs(mr1, mr2, enhed, akse, enable);
        EXPECT_NE(mr2, QString::fromUtf8(c.gemtTil)) << "the dialog shows the stretched end";

        const QByteArray b = Blok(*g);
        // The five strings are searched for as one run ending in the caption, so a match can only
        // be the first axis and not the second with its similar range.
        EXPECT_TRUE(b.contains(Str(QString::fromUtf8(c.gemtFra)) + Str(QString::fromUtf8(c.gemtTil)) +
                               Str(QString()) + Str(QString()) + Str(QStringLiteral("1. akse"))));
        auto h = LaesNy(b);
        h->grab();
        // Exact equality is meant: the same texts laid out in a field of the same size must
        // stretch to the same end. Had the stretched end been stored, the field would no longer
        // have its range as set.
        EXPECT_EQ(h->FAkse1->FR2, strakt);
        EXPECT_EQ(Blok(*h).toHex(), b.toHex());
    }
}

}  // namespace
