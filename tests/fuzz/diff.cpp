// Fuzz target: compiles arbitrary UTF-8 text as an expression and builds its derivative with
// respect to x (or y when the first byte is odd), then the derivative of that derivative. Each
// derivative that is built must be well-formed code that, when it runs to its end, leaves exactly
// one value; one that is not built must leave an error in the error word. Where the expression
// is smooth about the point where it is differentiated (its central differences of two step
// sizes agree, and its one-sided ones nearly so), the first derivative must give the slope they
// give.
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

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// Runs code on the frame with x = 0.5 and y = 2 (the slot given the value v instead); true with
// its value when it ran to its end.
bool Koer(const tCodeArr& code, int lokale, Word slot = sX, double v = 0.5, double* vaerdi = nullptr)
{
    tStackArr stack;
    double ramme[sLokaler] = {0.5, 2.0, ObjektTilTal(&gT), ObjektTilTal(&gF),
                              ObjektTilTal(&gFd), ObjektTilTal(&gG), ObjektTilTal(&gGu),
                              ObjektTilTal(&gGv)};
    ramme[slot] = v;
    for (double r : ramme)
        stack.Push(r);
    for (int i = 0; i < lokale; ++i)
        stack.Push(0);
    const int foer = stack.Cnt();
    Integer err = 0;
    const bool ok = UdregnKodeOk(code, stack, 0, err);
    Kraev(ok == (err == 0));
    if (ok) {
        Kraev(stack.Cnt() == foer + 1);
        if (vaerdi != nullptr)
            *vaerdi = stack.Pop();
    }
    return ok;
}

// The slope of code in slot at x0 by differences, when the code is smooth there: false when a
// value fails, is not finite or is large, or when the differences disagree.
bool Haeldning(const tCodeArr& code, int lokale, Word slot, double x0, double& haeldning)
{
    const double h = 1e-4 * std::max(1.0, std::fabs(x0));
    const double skridt[5] = {-h, -h / 2, 0, h / 2, h};
    double f[5];
    for (int i = 0; i < 5; ++i)
        if (!Koer(code, lokale, slot, x0 + skridt[i], &f[i]) || !(std::fabs(f[i]) < 1e6))
            return false;
    const double central = (f[4] - f[0]) / (2 * h);
    const double centralHalv = (f[3] - f[1]) / h;
    const double frem = (f[4] - f[2]) / h;
    const double tilbage = (f[2] - f[0]) / h;
    const double skala = 1 + std::fabs(centralHalv);
    if (std::fabs(central - centralHalv) > 1e-6 * skala || std::fabs(frem - tilbage) > 1e-2 * skala)
        return false;
    haeldning = centralHalv;
    return true;
}

// Whether the slope of the expression text can be compared with its derivative's value. Not for
// the random functions, which give a new value at every run; nor where the column t stands as
// a number: its value is the column's reference, a number so small that a product with it
// comes to 0 in the guarded arithmetic, which the derivative (t a constant) cannot see; nor with
// a number of seven digits or more or with an exponent: beside it x may fall below the precision
// of a double (x - 1e17 is -1e17 for every x near 0.5), where the derivative still sees it.
bool HarHaeldning(const QString& tekst)
{
    static const QRegularExpression uden(QStringLiteral("rand|[0-9]{7}|[0-9.][eE][-+]?[0-9]"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (tekst.contains(uden))
        return false;
    for (qsizetype i = 0; i < tekst.size();) {
        if (!tekst[i].isLetter()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < tekst.size() && (tekst[i].isLetterOrNumber() || tekst[i] == QLatin1Char('_')))
            ++i;
        if (i - start == 1 && tekst[start] == QLatin1Char('t'))
            return false;
    }
    return true;
}

// The derivative d of code by slot gives the slope of code at a point away from the frame's
// round values (where kinks of the fuzzed expressions gather), where code is smooth.
void TjekHaeldning(const tCodeArr& code, const tCodeArr& d, int lokale, Word slot)
{
    const double x0 = slot == sX ? 0.5371 : 2.0371;
    double haeldning = 0;
    double afledt = 0;
    if (!Haeldning(code, lokale, slot, x0, haeldning) || !Koer(d, lokale, slot, x0, &afledt))
        return;
    if (!(std::fabs(afledt - haeldning) <= 1e-4 * (1 + std::fabs(haeldning)))) {
        std::fprintf(stderr, "the derivative gives %.17g where the differences give %.17g\n", afledt, haeldning);
        std::abort();
    }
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
    if (Afled(code, slot, navne, d1)) {
        if (HarHaeldning(tekst))
            TjekHaeldning(code, d1, navne.lokale, slot);
        Afled(d1, slot, navne, d2);
    }
    return 0;
}
