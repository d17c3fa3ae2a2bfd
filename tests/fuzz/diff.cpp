// Fuzz target: compiles arbitrary UTF-8 text as an expression and builds its derivative with
// respect to x (or y when the first byte is odd), then the derivative of that derivative. Each
// derivative that is built must be well-formed code that, when it runs to its end, leaves exactly
// one value; one that is not built must leave an error in the error word.
//
// Names: x and y are numbers; t is a table column; f(a) = a² with f' in the slot after it;
// g(a, b) = a·b with its partial derivatives in the two slots after it; the running variables of
// the forms get new slots.

#include "engine/expr/codearr.h"
#include "engine/expr/compiler.h"
#include "engine/expr/exprobject.h"
#include "engine/expr/derivative.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/identifier.h"
#include "engine/expr/stackarr.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

enum : Word { sX, sY, sT, sF, sFd, sG, sGu, sGv, sLokaler };

class tFuzzFunk : public tDataObjekt {
public:
    tFuzzFunk(tObjSlags slags, Word slot) : mSlags(slags), mSlot(slot) {}
    tObjSlags GetSlags() const override { return mSlags; }
    bool SjlTalOk(Word nr, double& v) override
    {
        v = nr * 0.5;
        return nr <= 100;
    }
    void CallFunc(tStackArr& stack, Integer& err) override
    {
        const int n = mSlot >= sG ? 2 : 1;
        if (stack.Cnt() < n) {
            err = 14;
            return;
        }
        const double b = stack.Pop();
        const double a = n == 2 ? stack.Pop() : b;
        switch (mSlot) {
        case sF: stack.Push(a * a); break;
        case sFd: stack.Push(2 * a); break;
        case sG: stack.Push(a * b); break;
        case sGu: stack.Push(b); break;
        default: stack.Push(a); break;
        }
    }

private:
    tObjSlags mSlags;
    Word mSlot;
};

tFuzzFunk gT(soejll, sT), gF(funkk, sF), gFd(funkk, sFd), gG(funkk, sG), gGu(funkk, sGu),
    gGv(funkk, sGv);

class tFuzzNavne : public tIdentifier, public tDIdHandle {
public:
    int lokale = 0;

    Word IdHandle(const QString& n, Word& Err, tIndirection Indir, Integer& k,
                  tDataObjekt*& avar) override
    {
        Err = 0;
        avar = nullptr;
        if (Indir == dirLokall) {
            k = 0;
            return Word(sLokaler + lokale++);
        }
        struct tNavn {
            const char* navn;
            Word slot;
            tFuzzFunk* obj;
            Integer k;
        };
        static const tNavn navne[] = {
            {"x", sX, nullptr, 'u'}, {"y", sY, nullptr, 'u'}, {"t", sT, &gT, 0},
            {"f", sF, &gF, 1},       {"g", sG, &gG, 2},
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
    tDIdHandle* SoegeDiffHandle() override { return this; }

    // The other slots are constant; f and g answer with their derivatives.
    Word DIdHandle(Word ayvarnr, Word& Err) override
    {
        if (ayvarnr == sF && Err == 0) {
            Err = 1;
            return sFd;
        }
        if (ayvarnr == sG) {
            if (Err == 0) {
                Err = 2;
                return sGu;
            }
            return sGv;
        }
        return 0;
    }
};

void Kraev(bool ok)
{
    if (!ok)
        std::abort();
}

// The layout of code: the words after the constants, every pool operand within the constants,
// every when-form's jump record inside the instructions.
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
    }
}

void Koer(const tCodeArr& code, int lokale)
{
    tStackArr stack;
    const double ramme[sLokaler] = {0.5, 2.0, ObjektTilTal(&gT), ObjektTilTal(&gF),
                                    ObjektTilTal(&gFd), ObjektTilTal(&gG), ObjektTilTal(&gGu),
                                    ObjektTilTal(&gGv)};
    for (double v : ramme)
        stack.Push(v);
    for (int i = 0; i < lokale; ++i)
        stack.Push(0);
    const int foer = stack.Cnt();
    Integer err = 0;
    const bool ok = UdregnKodeOk(code, stack, 0, err);
    Kraev(ok == (err == 0));
    if (ok)
        Kraev(stack.Cnt() == foer + 1);
}

// Builds the derivative of code by slot; true (and d checked and run) when it was built.
bool Afled(const tCodeArr& code, Word slot, tFuzzNavne& navne, tCodeArr& d)
{
    const bool ok = MakeDiffKode(code, slot, navne, d);
    Kraev(ok != d.IsEmpty());
    Kraev(ok == (UdtrFejlNr() == 0));
    if (ok) {
        TjekKode(d);
        Koer(d, navne.lokale);
    }
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Word slot = (data[0] & 1) ? sY : sX;
    const QString tekst =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    tFuzzNavne navne;
    Word errpos = 0;
    bool notAll = false;
    tCodeArr code;
    if (!CompileUdtrykOk(tekst, navne, errpos, notAll, code))
        return 0;
    tCodeArr d1, d2;
    if (Afled(code, slot, navne, d1))
        Afled(d1, slot, navne, d2);
    return 0;
}
