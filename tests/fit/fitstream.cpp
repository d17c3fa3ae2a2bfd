// The stored fit record: written and read back to the same bytes and values, unsound records read
// past and refused, and the word-by-word check of stored user-formula code, which takes what the
// compiler makes of a formula and refuses every word that could reach beyond the record.

#include "support/exprnavne.h"
#include "engine/expr/vocabulary.h"
#include "graphs/fit/fitstream.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Skriv(const std::function<void(tBinSkriver&)>& f)
{
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    tBinSkriver s(b);
    f(s);
    EXPECT_TRUE(s.Ok());
    return b.data();
}

// x is slot 0 and the record's values a, b, c the slots 1, 2, 3, as a user-formula fit makes
// them; the running variables get the slots from 4 on.
tCodeArr Formel(const char* tekst)
{
    tTestNavne navne;
    navne.Tal("x", 0);
    navne.Tal("a", 0);
    navne.Tal("b", 0);
    navne.Tal("c", 0);
    const tCodeArr code = Kompiler(navne, QString::fromUtf8(tekst));
    EXPECT_FALSE(code.IsEmpty()) << tekst;
    return code;
}

tFitRes Bruger(const char* tekst, tDblArr v)
{
    tFitRes R;
    R.FTyp = dreg_Brg;
    R.FxNavn = QString::fromUtf8(tekst);
    R.Fynavn = QStringLiteral("y");
    R.FCode = Formel(tekst);
    R.FVals = std::move(v);
    return R;
}

tFitRes Post(tDreg t, tDblArr v)
{
    tFitRes R;
    R.FTyp = t;
    R.FxNavn = QStringLiteral("t");
    R.Fynavn = QStringLiteral("s");
    R.FVals = std::move(v);
    return R;
}

TEST(FitStream, RecordsReadBackAsWrittenAndStayInStep)
{
    const tFitRes poster[] = {
        Post(Dreg_lin, {2, 0.1, -1, 0.2, 0.99}),
        Post(Dreg_Geo, {0.5, 0, 1, 0, 1, 2, 3}),
        Post(Dreg_pol, {1, 2, 3}),
        Post(Dreg_pol, {4}),
        Bruger("a*x^2 + b", {1.5, -2}),
        Bruger("when(x > a, sqrt(x - a), b)", {1, 2}),
        Bruger("integrate(a*t, t, 0, x)", {2, 0, 0, 0}),
        Bruger("zero(t*t - a, t, 0, 10) + minpos(sqr(t - b), t, -5, 5)", {2, 3, 0, 0, 0}),
    };
    for (const tFitRes& R : poster)
        EXPECT_TRUE(FitResStoetOk(R)) << qPrintable(R.FxNavn);

    const QByteArray bytes = Skriv([&](tBinSkriver& s) {
        for (const tFitRes& R : poster)
            SkrivFitRes(s, R);
        s.SkrivWord(0xBEEF);
    });
    // The first record byte by byte: model, names, no code, five doubles.
    EXPECT_EQ(bytes.left(1 + 6 + 6 + 2 + 2).toHex(), QByteArray("0001000000740001000000730000000500"));

    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    tBinLaeser l(b);
    for (const tFitRes& R : poster) {
        tFitRes laest;
        ASSERT_TRUE(LaesFitRes(l, laest)) << qPrintable(R.FxNavn);
        EXPECT_EQ(laest.FTyp, R.FTyp);
        EXPECT_EQ(laest.FxNavn, R.FxNavn);
        EXPECT_EQ(laest.Fynavn, R.Fynavn);
        EXPECT_EQ(laest.FCode, R.FCode);
        EXPECT_EQ(laest.FVals, R.FVals);
    }
    EXPECT_EQ(l.LaesWord(), 0xBEEF);
    EXPECT_TRUE(l.Ok());

    // The code read back runs: a*x^2 + b at x = 2.
    tBinLaeser igen(b);
    b.seek(0);
    tFitRes R;
    for (int i = 0; i < 5; ++i)
        LaesFitRes(igen, R);
    double y = 0;
    ASSERT_TRUE(FvalueOK(R, 2, y));
    EXPECT_DOUBLE_EQ(y, 4);
}

TEST(FitStream, UnsoundRecordsAreReadPastAndRefused)
{
    tFitRes kodeUdenBruger = Post(Dreg_lin, {1, 0, 0, 0, 1});
    kodeUdenBruger.FCode = Formel("a*x");
    tFitRes udenKode = Bruger("a*x", {1});
    udenKode.FCode.Clear();
    const struct {
        const char* hvad;
        tFitRes R;
        Byte model;  // written instead of the record's own, when not 255
    } cases[] = {
        {"a model byte beyond the ten", Post(Dreg_lin, {1, 0, 0, 0, 1}), 10},
        {"a line with four values", Post(Dreg_lin, {1, 0, 0, 0}), 255},
        {"a logistic with seven", Post(dreg_lgs, {1, 0, 1, 0, 1, 0, 0}), 255},
        {"a polynomial without coefficients", Post(Dreg_pol, {}), 255},
        {"a polynomial of degree 6", Post(Dreg_pol, {1, 1, 1, 1, 1, 1, 1}), 255},
        {"code in a record of another model", kodeUdenBruger, 255},
        {"a user formula without code", udenKode, 255},
        {"a user formula whose code reads a slot beyond its values", Bruger("a*x + b", {1}), 255},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = Skriv([&](tBinSkriver& s) {
            tFitRes R = c.R;
            SkrivFitRes(s, R);
            s.SkrivWord(0xBEEF);
        });
        QByteArray b2 = bytes;
        if (c.model != 255)
            b2[0] = char(c.model);
        QBuffer b;
        b.setData(b2);
        b.open(QIODevice::ReadOnly);
        tBinLaeser l(b);
        tFitRes R;
        EXPECT_FALSE(LaesFitRes(l, R)) << c.hvad;
        EXPECT_TRUE(l.Ok()) << c.hvad;
        EXPECT_EQ(l.LaesWord(), 0xBEEF) << c.hvad << ": the next record is found";
    }
}

TEST(FitStream, CountsBeyondTheBytesFailTheReader)
{
    const QByteArray hel = Skriv([](tBinSkriver& s) { SkrivFitRes(s, Bruger("a*x + b", {1, 2})); });
    const int kodeOrd = 1 + 4 + 14 + 4 + 2;  // the code count after "a*x + b" and "y"
    for (const int at : {kodeOrd, int(hel.size()) - 2 * 8 - 2}) {
        QByteArray b2 = hel;
        b2[at] = char(0xFF);
        b2[at + 1] = char(0x7F);
        QBuffer b;
        b.setData(b2);
        b.open(QIODevice::ReadOnly);
        tBinLaeser l(b);
        tFitRes R;
        EXPECT_FALSE(LaesFitRes(l, R));
        EXPECT_FALSE(l.Ok()) << "count at byte " << at;
        EXPECT_TRUE(R.FVals.size() < 3 && R.FCode.Length() < 100) << "nothing reserved for it";
    }
    // A record cut short anywhere fails the reader.
    for (int n = 0; n < hel.size(); ++n) {
        QBuffer b;
        b.setData(hel.left(n));
        b.open(QIODevice::ReadOnly);
        tBinLaeser l(b);
        tFitRes R;
        EXPECT_FALSE(LaesFitRes(l, R)) << n;
        EXPECT_FALSE(l.Ok()) << n;
    }
}

// The words of code with word i replaced by w.
tCodeArr Med(tCodeArr code, int i, Word w)
{
    code.Set(i, w);
    return code;
}

TEST(FitKode, EveryWordIsCheckedBeforeTheCodeRuns)
{
    // "a*x + b": Slot 1; Slot 0; Mul; Slot 2; Add; Slut (no constants).
    // "sin(a*x) + b": Slot 1; Slot 0; Mul; Funk sin; Slot 2; Add; Slut (no constants). Each
    // change below keeps the stack effect of the word it replaces where it can, so that only
    // the operation itself is refused.
    const tCodeArr lin = Formel("sin(a*x) + b");
    ASSERT_EQ(KodeTekst(lin), QStringLiteral("Slot 1; Slot 0; Mul 0; Funk %1; Slot 2; Add 0; Slut").arg(int(tf_sin)));
    EXPECT_TRUE(FitKodeOk(lin, 2));
    // "when(x > a, 2.5, b)": the when region with its two jumps, and one constant.
    const tCodeArr naar = Formel("when(x > a, 2.5, b)");
    ASSERT_TRUE(FitKodeOk(naar, 2)) << qPrintable(KodeTekst(naar));
    const int naarN = naar.KonstOrd();
    int springNul = 0;
    for (int i = 1; i < naarN; ++i)
        if (OrdOp(naar.At(i)) == op_SpringNul)
            springNul = i;
    ASSERT_GT(springNul, 0);

    const struct {
        const char* hvad;
        tCodeArr code;
        size_t vaerdier;
    } afvist[] = {
        {"a slot beyond the values", lin, 1},
        {"a reference to an object", Med(lin, 1, LavOrd(op_RefObj, 1)), 2},
        {"a reference through a slot", Med(lin, 1, LavOrd(op_Deref, 1)), 2},
        {"a call", Med(lin, 1, LavOrd(op_Kald, 1)), 2},
        {"a store", Med(lin, 6, LavOrd(op_Gem, 1)), 2},
        {"a program local", Med(lin, 1, LavOrd(op_Lokal, 1)), 2},
        {"a column element", Med(lin, 4, LavOrd(op_SjlElem, 0)), 2},
        {"an element of a program column", Med(lin, 4, LavOrd(op_LokSjlElem, 0)), 2},
        {"a column function", Med(lin, 1, LavOrd(op_SjlFunk, 1)), 2},
        {"the stopwatch", Med(lin, 1, LavOrd(op_RunTime, 0)), 2},
        {"an operation beyond the set", Med(lin, 1, LavOrd(200, 0)), 2},
        {"a function number beyond the table", Med(lin, 4, LavOrd(op_Funk, 99)), 2},
        {"a constant beyond the pool", Med(lin, 1, LavOrd(op_Konst, 0)), 2},
        {"a jump of its own", Med(lin, 5, LavOrd(op_Spring, 0)), 2},
        {"two values left", Med(lin, 6, LavOrd(op_Tom, 0)), 2},
        {"a value taken that was never pushed", Med(lin, 1, LavOrd(op_Neg, 0)), 2},
        {"an end of sub-code outside a region", Med(lin, 6, LavOrd(op_SlutSub, 0)), 2},
        {"no end word", Med(lin, 7, LavOrd(op_Add, 0)), 2},
        {"a when whose jump goes elsewhere", Med(naar, springNul, LavOrd(op_Spring, OrdOperand(naar.At(springNul)))), 2},
        {"empty code", tCodeArr(), 2},
    };
    for (const auto& c : afvist)
        EXPECT_FALSE(FitKodeOk(c.code, c.vaerdier)) << c.hvad << ": " << qPrintable(KodeTekst(c.code));

    // A jump record that leads out of the code.
    tCodeArr ud = naar;
    const Word pulje = OrdOperand(naar.At(springNul));
    tJpAdr j = TalTilJpAdr(naar.Konstant(pulje));
    j.ad3 = 5000;
    ud.SkrivTal(naarN + 1 + 4 * pulje, JpAdrTilTal(j));
    EXPECT_FALSE(FitKodeOk(ud, 2));
}

TEST(FitKode, RegionsNestedBeyondReasonAreRefusedWithoutRecursingOn)
{
    // when(x > 0, when(x > 0, ... 1 ..., 2), 2), nested deeper than any typed formula.
    QString s;
    for (int i = 0; i < 80; ++i)
        s += QStringLiteral("when(x > 0, ");
    s += QStringLiteral("1");
    for (int i = 0; i < 80; ++i)
        s += QStringLiteral(", 2)");
    tTestNavne navne;
    navne.Tal("x", 0);
    const tCodeArr dyb = Kompiler(navne, s);
    ASSERT_FALSE(dyb.IsEmpty());
    EXPECT_FALSE(FitKodeOk(dyb, 1));
    const tCodeArr lav = Formel("when(x > 0, when(x > a, 1, 2), 3)");
    EXPECT_TRUE(FitKodeOk(lav, 1));
}

}  // namespace
