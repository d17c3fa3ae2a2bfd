// Fuzz target: compiles arbitrary UTF-16 text as an expression (or, when the first byte is odd,
// as a column formula) with a small name resolver. The text after the first byte is read as
// UTF-16 code units, or as UTF-8 when bit 1 of the first byte is set (byte mutations of UTF-8
// text reach the vocabulary far more often). The target checks that the code it delivers is well
// formed, evaluates it, and checks that a successful evaluation leaves exactly one value; code of
// plain arithmetic must give the same result, status and bits on a frame of its own.
//
// Names: x and y are numbers; t is a table column; c a program column; p a program variable;
// f(a) doubles its argument; g(a) calls itself a times (nesting without end is bounded by the
// evaluator); h(v) takes a value by reference; q(n) takes a name as text; r, s and u are
// reference parameters (kinds 2, 1 and 4); l is a program local; the running variables of the
// forms get new slots.

#include "engine/expr/codearr.h"
#include "engine/expr/compiler.h"
#include "engine/expr/exprobject.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/identifier.h"
#include "engine/expr/stackarr.h"
#include "engine/numlib/guarded.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace {

class tFuzzObjekt : public tDataObjekt {
public:
    tFuzzObjekt(tObjSlags slags, char rolle) : mSlags(slags), mRolle(rolle) {}
    tObjSlags GetSlags() const override { return mSlags; }
    bool SjlTalOk(Word nr, double& v) override
    {
        if (nr > 100)
            return false;
        v = nr * 0.25;
        return true;
    }
    bool LoekkTalOk(double& v) override
    {
        v = 7;
        return true;
    }
    QString ParamTyper() const override
    {
        return mRolle == 'h' ? QStringLiteral("v") : mRolle == 'q' ? QStringLiteral("n") : QString();
    }
    void CallFunc(tStackArr& stack, Integer& err) override;

    tCodeArr gKode;  // g's body

private:
    tObjSlags mSlags;
    char mRolle;
};

// Slots of the frame (base 0).
enum : Word { sX, sY, sT, sF, sG, sH, sQ, sP, sR, sS, sU, sC, sLokaler };

tFuzzObjekt gT(soejll, 't'), gC(LoekkSjl, 'c'), gP(Loekk, 'p');
tFuzzObjekt gF(funkk, 'f'), gG(funkk, 'g'), gH(funkk, 'h'), gQ(funkk, 'q');

class tFuzzNavne : public tIdentifier {
public:
    int lokale = 0;
    bool iG = false;  // compiling g's body: a is its parameter, g its parent

    Word IdHandle(const QString& n, Word& Err, tIndirection Indir, Integer& k,
                  tDataObjekt*& avar) override
    {
        Err = 0;
        avar = nullptr;
        if (Indir == dirLokall) {
            k = 0;
            return Word(sLokaler + lokale++);
        }
        if (Indir == dirTekst || Indir == DirColf || Indir == dirDiff)
            return Indir == dirDiff ? sF : sX;
        if (iG) {
            if (n == QLatin1String("a")) {
                k = 'u';
                return 0;
            }
            if (n == QLatin1String("g")) {
                avar = &gG;
                k = 1;
                return 1;
            }
        }
        struct tNavn {
            const char* navn;
            Word slot;
            tFuzzObjekt* obj;
            Integer k;
        };
        static const tNavn navne[] = {
            {"x", sX, nullptr, 'u'}, {"y", sY, nullptr, 'u'}, {"t", sT, &gT, 0},
            {"c", sC, &gC, 0},       {"p", sP, &gP, 0},       {"f", sF, &gF, 1},
            {"g", sG, &gG, 1},       {"h", sH, &gH, 1 | 0x10000},
            {"q", sQ, &gQ, 1 | 0x10000}, {"r", sR, nullptr, 'v'}, {"s", sS, nullptr, 'v'},
            {"u", sU, nullptr, 'v'}, {"l", 0, nullptr, 'u' | 0x10000}, {"col", sT, nullptr, 's'},
            {"big", 300, nullptr, 'u'},
        };
        for (const tNavn& e : navne) {
            if (n == QLatin1String(e.navn)) {
                avar = e.obj;
                k = e.obj == nullptr || Indir == NoBracket ? e.k : 0;
                return e.slot;
            }
        }
        Err = 10;
        return 0;
    }
};

void FyldRamme(tStackArr& stack)
{
    tJpAdr r;
    const double vaerdier[sLokaler] = {
        0.5, 2.0, ObjektTilTal(&gT), ObjektTilTal(&gF), ObjektTilTal(&gG), ObjektTilTal(&gH),
        ObjektTilTal(&gQ), ObjektTilTal(&gP), 0, 0, 0, ObjektTilTal(&gC)};
    for (double v : vaerdier)
        stack.Push(v);
    r.Fmet = 2;
    r.ad1 = sY;
    stack.SetDVal(sR, RefTilTal(r));
    r = tJpAdr();
    r.Fmet = 1;
    r.Fdatt = &gP;
    stack.SetDVal(sS, RefTilTal(r));
    r = tJpAdr();
    r.Fmet = 4;
    r.ad1 = sC;
    r.ad2 = 3;
    stack.SetDVal(sU, RefTilTal(r));
}

void tFuzzObjekt::CallFunc(tStackArr& stack, Integer& err)
{
    if (stack.Cnt() == 0) {
        err = 14;
        return;
    }
    if (mRolle != 'g') {
        const double a = stack.Pop();
        stack.Push(mRolle == 'f' ? a * 2 : 1);
        return;
    }
    // g(a) = when(a > 0, g(a - 1) + 1, 0): its frame is the argument and g itself.
    const Word base = Word(stack.Cnt() - 1);
    stack.Push(ObjektTilTal(this));
    if (!UdregnKodeOk(gKode, stack, base, err))
        return;
    const double v = stack.Pop();
    stack.dummyPop(Word(stack.Cnt() - base));
    stack.Push(v);
}

void Kraev(bool ok)
{
    if (!ok)
        std::abort();
}

// The layout of compiled code: the words after the constants, every pool operand within the
// constants, every jump record inside the instructions.
void TjekKode(const tCodeArr& code)
{
    Kraev(code.LayoutOk());
    const int n = code.KonstOrd();
    const int c = code.KonstAntal();
    Kraev(code.Length() == n + 1 + 4 * c + 1);
    for (int i = 1; i < n; ++i) {
        const Word w = code.At(i);
        const Byte op = OrdOp(w);
        Kraev(op < OpAntal);
        if (OpInfo(op).Flag & OpPulje)
            Kraev(OrdOperand(w) < c);
        if (op == op_When) {
            const tJpAdr j = TalTilJpAdr(code.Konstant(OrdOperand(w)));
            const int springNul = i + j.ad1;
            const int spring = springNul + j.ad2;
            Kraev(OrdOp(code.At(springNul)) == op_SpringNul && OrdOp(code.At(spring)) == op_Spring);
            Kraev(spring + 1 + j.ad3 <= n - 1);
        }
        if (op == op_Integral) {
            const tJpAdr j = TalTilJpAdr(code.Konstant(OrdOperand(w)));
            Kraev(OrdOp(code.At(i + j.ad1 - 1)) == op_SlutSub);
            Kraev(OrdOp(code.At(i + j.ad2 - 1)) == op_SlutSub && i + j.ad2 <= n - 1);
        }
    }
}

// The same bits: a NaN only equals a NaN of the same payload.
bool Samme(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Code that runs without a stack, run on a frame of the caller's own (UdregnRammeOk, and
// UdregnRammeTal for one value): each must give what UdregnKodeOk gave on the stack (its result
// ok with status err, and the antal values it left, the top one last), bit for bit.
void KoerPaaRamme(const tCodeArr& code, const std::vector<double>& ramme, int antal, bool ok, Integer err,
                  const std::vector<double>& vaerdier)
{
    const auto samme = [&](bool ok2, Integer err2, const double* v2) {
        Kraev(ok2 == ok && err2 == err);
        for (std::size_t i = 0; ok && i < vaerdier.size(); ++i)
            Kraev(Samme(v2[i], vaerdier[i]));
    };
    std::vector<double> v(std::size_t(antal), -1.0);
    Integer err2 = -1;
    CalcErr = 0;
    const bool ok2 = UdregnRammeOk(code, ramme.data(), std::span<double>(v), err2);
    samme(ok2, err2, v.data());
    if (antal == 1) {
        CalcErr = 0;
        const tRammeTal r = UdregnRammeTal(code, ramme.data());
        Kraev(r.ok == ok);
        Kraev(!ok || Samme(r.v, vaerdier[0]));
    }
}

bool Koer(const tCodeArr& code, int forventet, Byte mode)
{
    tStackArr stack;
    FyldRamme(stack);
    for (int i = 0; i < 20; ++i)
        stack.Push(0);
    const int foer = stack.Cnt();
    std::vector<double> ramme(static_cast<std::size_t>(foer));
    for (int i = 0; i < foer; ++i)
        ramme[std::size_t(i)] = stack.GetDVal(Word(i));
    Integer err = 0;
    CalcErr = 0;
    const bool ok = UdregnKodeOk(code, stack, 0, err);
    Kraev(ok == (err == 0));
    if (ok && mode == 0)
        Kraev(stack.Cnt() == foer + forventet);
    // A code of plain arithmetic computes the same on a frame of the caller's own.
    if (mode == 0 && KanKoereUdenStak(code)) {
        std::vector<double> vaerdier;
        for (int i = foer; ok && i < stack.Cnt(); ++i)
            vaerdier.push_back(stack.GetDVal(Word(i)));
        if (!ok || int(vaerdier.size()) == forventet)
            KoerPaaRamme(code, ramme, forventet, ok, err, vaerdier);
    }
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tStackArr lokaler;
    static bool klar = false;
    if (!klar) {
        tFuzzNavne g;
        g.iG = true;
        Word pos = 0;
        bool notAll = false;
        Kraev(CompileUdtrykOk(QStringLiteral("when(a > 0, g(a - 1) + 1, 0)"), g, pos, notAll,
                              gG.gKode));
        klar = true;
    }
    if (size == 0)
        return 0;
    const Byte mode = data[0] & 1;
    QString tekst;
    if (data[0] & 2) {
        tekst = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    } else {
        const size_t enheder = (size - 1) / 2;
        tekst.resize(qsizetype(enheder));
        for (size_t i = 0; i < enheder; ++i)
            tekst[qsizetype(i)] = QChar(char16_t(data[1 + 2 * i] | (data[2 + 2 * i] << 8)));
    }

    tFuzzNavne navne;
    Word errpos = 0;
    bool notAll = false;
    tCodeArr code;
    const bool ok = CompileUdtrykExOk(tekst, navne, errpos, notAll, code, mode);
    Kraev(ok == (UdtrFejlNr() == 0));
    Kraev(ok != code.IsEmpty());
    if (!ok)
        return 0;
    TjekKode(code);
    SetProgramLokalStak(&lokaler);
    Koer(code, 1, mode);
    // The fit-code joiner on the code and itself: both values are left.
    tCodeArr dobbelt = code;
    if (MakeFitKode(dobbelt, code)) {
        TjekKode(dobbelt);
        Koer(dobbelt, 2, mode);
    }
    SetProgramLokalStak(nullptr);
    return 0;
}
