#include "graphs/fit/fitstream.h"

#include "engine/expr/vocabulary.h"
#include "graphs/fit/fitmodels.h"

namespace {

// Inline regions nest no deeper than this; a deeper nesting is no formula anyone typed, and the
// check must not recurse without bound on words from a file.
constexpr int MaxRegionDybde = 64;

class tKodeTjek {
public:
    tKodeTjek(const tCodeArr& code, size_t antalVaerdier)
        : FCode(code), FKonst(code.KonstAntal()), FSlots(antalVaerdier + 1)
    {
    }

    // The words fra .. til - 1 are one part of an expression that leaves ud values on the stack
    // and takes none it did not push itself.
    bool Del(int fra, int til, int ud, int dybde) const;

private:
    bool EnkeltOk(Word w) const;
    bool JpAdr(Word head, tJpAdr& j) const;
    // The region whose head is at a, ending at or before til; naeste is the word after it.
    bool When(int a, int til, int& naeste, int dybde) const;
    bool Loebe(int a, int til, int& naeste, int dybde) const;
    bool ErOrd(int i, Byte op, Byte operand) const { return FCode.At(i) == LavOrd(op, operand); }

    const tCodeArr& FCode;
    const int FKonst;
    const size_t FSlots;
};

// An instruction that stands alone: it works on the stack only, with its operand in range.
bool tKodeTjek::EnkeltOk(Word w) const
{
    const Byte k = OrdOperand(w);
    switch (OrdOp(w)) {
    case op_Heltal:
    case op_Mul:
    case op_Div:
    case op_Add:
    case op_Sub:
    case op_Potens:
    case op_Rod:
        return true;  // any operand: a small integer, or an immediate right-hand operand
    case op_Konst:
        return k < FKonst;
    case op_Slot:
        return size_t(k) < FSlots;
    case op_Funk:
        return k >= 1 && k <= FunkAntal;
    case op_SpcFunk:
        return k >= 1 && k <= SpcFunkAntal;
    case op_Rel:
        return k <= tr_GE;
    case op_Pi:
    case op_Neg:
    case op_Not:
    case op_Or:
    case op_And:
    case op_Recip:
    case op_Sqr:
    case op_NormTaet:
    case op_IngenVaerdi:
    case op_Tom:
        return k == 0;
    default:
        return false;
    }
}

bool tKodeTjek::JpAdr(Word head, tJpAdr& j) const
{
    const Byte k = OrdOperand(head);
    if (k >= FKonst)
        return false;
    j = TalTilJpAdr(FCode.Konstant(k));
    return true;
}

// when(b, su, fu): a op_When j; b; op_SpringNul j; su; op_Spring j; fu. The jump after b lands on
// fu, the jump after su on the word after fu.
bool tKodeTjek::When(int a, int til, int& naeste, int dybde) const
{
    tJpAdr j;
    if (!JpAdr(FCode.At(a), j))
        return false;
    const Byte k = OrdOperand(FCode.At(a));
    const int p = a + 1 + j.ad1;
    const int q = p + j.ad2;
    const int e = q + j.ad3;
    if (!(a + 1 < p - 1 && p < q - 1 && q < e && e <= til))
        return false;
    if (!ErOrd(p - 1, op_SpringNul, k) || !ErOrd(q - 1, op_Spring, k))
        return false;
    naeste = e;
    return Del(a + 1, p - 1, 1, dybde) && Del(p, q - 1, 1, dybde) && Del(q, e, 1, dybde);
}

// zero, minpos, maxpos: a head j; op_Slot v; f; op_SlutSub; f'; op_SlutSub; lo; hi; op_SlutSub.
// integrate: a op_Integral j; op_Slot v; f; op_SlutSub; lo; hi; op_SlutSub. The running variable
// v is a slot of the frame, which the search writes.
bool tKodeTjek::Loebe(int a, int til, int& naeste, int dybde) const
{
    tJpAdr j;
    if (!JpAdr(FCode.At(a), j))
        return false;
    const Word slot = FCode.At(a + 1);
    if (OrdOp(slot) != op_Slot || size_t(OrdOperand(slot)) >= FSlots)
        return false;
    const bool integral = OrdOp(FCode.At(a)) == op_Integral;
    const int fd = a + j.ad1;
    const int graenser = integral ? fd : a + j.ad2;
    const int videre = integral ? a + j.ad2 : a + j.ad3;
    if (!(a + 2 < fd - 1 && fd <= graenser && graenser < videre - 1 && videre <= til))
        return false;
    if (!ErOrd(fd - 1, op_SlutSub, 0) || !ErOrd(videre - 1, op_SlutSub, 0))
        return false;
    if (!integral && !(fd < graenser - 1 && ErOrd(graenser - 1, op_SlutSub, 0)))
        return false;
    naeste = videre;
    if (!Del(a + 2, fd - 1, 1, dybde))
        return false;
    if (!integral && !Del(fd, graenser - 1, 1, dybde))
        return false;
    return Del(graenser, videre - 1, 2, dybde);
}

bool tKodeTjek::Del(int fra, int til, int ud, int dybde) const
{
    if (dybde > MaxRegionDybde)
        return false;
    int d = 0;
    for (int i = fra; i < til;) {
        const Word w = FCode.At(i);
        const Byte op = OrdOp(w);
        if (op == op_When || op == op_Nulpunkt || op == op_MinPos || op == op_MaxPos || op == op_Integral) {
            int naeste = 0;
            const bool ok = op == op_When ? When(i, til, naeste, dybde + 1) : Loebe(i, til, naeste, dybde + 1);
            if (!ok)
                return false;
            ++d;
            i = naeste;
            continue;
        }
        int pops = 0;
        int pushes = 0;
        if (!EnkeltOk(w) || !OrdStakEffekt(w, pops, pushes) || pops > d)
            return false;
        // "No value" ends the run; it stands for the value of the part it ends.
        if (op == op_IngenVaerdi)
            pushes = 1;
        d += pushes - pops;
        ++i;
    }
    return d == ud;
}

}  // namespace

bool FitVaerdiAntalOk(tDreg t, size_t n)
{
    const tFitModel* m = FitModel(t);
    if (m == nullptr)
        return false;
    return m->GemtHoejst == 0 ? n == size_t(m->Antal) : n >= 1 && n <= m->GemtHoejst;
}

bool FitKodeOk(const tCodeArr& code, size_t antalVaerdier)
{
    if (!code.LayoutOk())
        return false;
    // Nothing but the trailing word may follow the constants.
    const int n = code.KonstOrd();
    if (code.Length() > n + 2 + 4 * int(code.KonstAntal()))
        return false;
    return tKodeTjek(code, antalVaerdier).Del(1, n - 1, 1, 0);
}

bool FitResStoetOk(const tFitRes& R)
{
    if (!FitVaerdiAntalOk(R.FTyp, R.FVals.size()))
        return false;
    if (!FitModel(R.FTyp)->Kode)
        return R.FCode.IsEmpty();
    return FitKodeOk(R.FCode, R.FVals.size());
}

void SkrivFitRes(tBinSkriver& s, const tFitRes& R)
{
    s.SkrivByte(R.FTyp);
    s.SkrivStr(R.FxNavn);
    s.SkrivStr(R.Fynavn);
    s.SkrivWord(Word(R.FCode.Length()));
    for (int i = 0; i < R.FCode.Length(); ++i)
        s.SkrivWord(R.FCode.At(i));
    s.SkrivWord(Word(R.FVals.size()));
    for (const double v : R.FVals)
        s.SkrivDouble(v);
}

bool LaesFitRes(tBinLaeser& l, tFitRes& R)
{
    R = tFitRes();
    const Byte model = l.LaesByte();
    R.FxNavn = l.LaesStr();
    R.Fynavn = l.LaesStr();
    const Word c = l.LaesWord();
    if (!l.TjekAntal(c, 0xFFFF, 2))
        return false;
    R.FCode.Resize(c);
    for (int i = 0; i < c; ++i)
        R.FCode.Set(i, l.LaesWord());
    const Word v = l.LaesWord();
    if (!l.TjekAntal(v, 0xFFFF, 8))
        return false;
    R.FVals.resize(v);
    for (double& x : R.FVals)
        x = l.LaesDouble();
    if (!l.Ok())
        return false;
    // The byte is taken as a model only once it names one.
    if (FitModel(tDreg(model)) == nullptr)
        return false;
    R.FTyp = tDreg(model);
    return FitResStoetOk(R);
}
