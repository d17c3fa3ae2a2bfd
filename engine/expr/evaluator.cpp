#include "engine/expr/evaluator.h"

#include "engine/expr/constarr.h"
#include "engine/expr/exprobject.h"
#include "engine/expr/emitter.h"
#include "engine/expr/functions.h"
#include "engine/numlib/guarded.h"
#include "engine/expr/specialops.h"
#include "engine/expr/stopwatch.h"
#include "engine/expr/vocabulary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <span>
#include <type_traits>
#include <vector>

namespace {

tUdregnTilstand* gAktiv = nullptr;
int gDybde = 0;
tStackArr* gLokalStak = nullptr;
// The stack named by a run on a frame of the caller's own, which never touches it (see tKald).
tStackArr gIngenStak;

constexpr double kKvadratrodAf2Pi = 2.5066282746310002;  // sqrt(2 pi)

// The Double of a code constant, four words from p, lowest word first.
inline double LaesTal(const Word* p)
{
    if constexpr (std::endian::native == std::endian::little) {
        double d;
        std::memcpy(&d, p, sizeof d);
        return d;
    } else {
        const std::uint64_t bits = std::uint64_t(p[0]) | (std::uint64_t(p[1]) << 16) |
                                   (std::uint64_t(p[2]) << 32) | (std::uint64_t(p[3]) << 48);
        return std::bit_cast<double>(bits);
    }
}

// The guarded arithmetic as the interpreter runs it: the operation first, and the guard's own
// tests (two on the operands) only when the one test on the result does not show that the guard
// passes the plain result. The results and codes are the guard's in every case:
//  - a product or quotient whose exponent field is 3 .. 2045 is finite and at least 2^-1020;
//    the guard answers 0.0 only for true results below 2^-1021, and fails only for NaN, infinite
//    and true results of at least 2^1023;
//  - a sum below 2^1023 is finite; the guard fails only for operands of which one is NaN,
//    infinite or at least 2^1023 with the other of its sign or zero, whose sums are not.
[[gnu::always_inline]] inline guard::Guarded VagtMul(double a, double b)
{
    const double p = a * b;
    if (unsigned(ExponentOf(p) - 3) < 2043u) [[likely]]
        return guard::Ok(p);
    return guard::GuardMul(a, b);
}

[[gnu::always_inline]] inline guard::Guarded VagtDiv(double a, double b)
{
    const double q = a / b;
    if (unsigned(ExponentOf(q) - 3) < 2043u) [[likely]]
        return guard::Ok(q);
    return guard::GuardDiv(a, b);
}

[[gnu::always_inline]] inline guard::Guarded VagtAdd(double a, double b)
{
    const double s = a + b;
    if (ExponentOf(s) < 2046) [[likely]]
        return guard::Ok(s);
    return guard::GuardAdd(a, b);
}

// The integer power of the guard, with the cube, which formulas often take, without its loop:
// x * (x * x) is what the loop computes for 3 (its first factor 1 * x is x).
[[gnu::always_inline]] inline guard::Guarded VagtPotens(SmallInt n, double x)
{
    if (n == 3) {
        const double r = x * (x * x);
        return std::isfinite(r) ? guard::Ok(r) : guard::Fail(6, 1.0);
    }
    return guard::GuardPowerTry(n, x);
}

// The square root as CalcSqrt takes it (a negative or NaN radicand: code 8 and 0), in the step.
[[gnu::always_inline]] inline guard::Guarded VagtKvrod(double x)
{
    return x >= 0 ? guard::Ok(std::sqrt(x)) : guard::Fail(8, 0.0);
}

// A row number: not negative, and at most 16000 once rounded (16000.4 is row 16000, -0.1 no
// row). False for NaN.
bool RaekkeOk(double x)
{
    return x >= 0 && std::nearbyint(x) <= MaxRaekke;
}

}  // namespace

void tUdregnTilstand::Genlaes()
{
    mCnt0 = mStack.Cnt();
    mTop = Bund();
    mSide = -1;
    SaetGraense();
}

void tUdregnTilstand::Synk()
{
    const bool ok = Aflever();
    Genlaes();
    if (!ok && status <= 0)
        status = StatusStakFuld;
}

void tUdregnTilstand::Genfyld(int antal)
{
    double* const bund = Bund();
    const int har = int(mTop - bund);
    const int mangler = antal - har;
    if (mangler <= 0)
        return;
    for (int i = har - 1; i >= 0; --i)
        bund[i + mangler] = bund[i];
    // The values come off the caller's stack top first; an empty stack gives 0.0.
    for (int i = mangler - 1; i >= 0; --i)
        bund[i] = mStack.Pop();
    mCnt0 = mStack.Cnt();
    mTop = bund + antal;
    mSide = -1;
    SaetGraense();
}

void tUdregnTilstand::HoldKode()
{
    if (!mHoldt)
        mHoldt.emplace(*mKilde);
}

bool tUdregnTilstand::KonstantOk(Word i, double& v)
{
    if (i >= mAntalKonst) {
        status = StatusFejl;
        return false;
    }
    v = LaesTal(mOrd + cbase + 4 * i);
    return true;
}

bool tUdregnTilstand::JpAdrOk(Word i, tJpAdr& j)
{
    double v = 0;
    if (!KonstantOk(i, v))
        return false;
    j = TalTilJpAdr(v);
    return true;
}

void tUdregnTilstand::Push(double v)
{
    if (mTop < mLim) {
        *mTop++ = v;
        return;
    }
    if (Antal() >= 0xFFFF) {
        status = StatusStakFuld;
        return;
    }
    Synk();
    if (mTop < mLim)
        *mTop++ = v;
    else
        status = StatusStakFuld;
}

double tUdregnTilstand::Pop()
{
    if (mTop > Bund())
        return *--mTop;
    if (mCnt0 == 0)
        return 0.0;
    const double v = mStack.Pop();
    mCnt0 = mStack.Cnt();
    mSide = -1;
    SaetGraense();
    return v;
}

double tUdregnTilstand::Top() const
{
    if (mTop > Bund())
        return mTop[-1];
    return mCnt0 > 0 ? Absolut(mCnt0 - 1) : 0.0;
}

double tUdregnTilstand::Absolut(int i) const
{
    if (i < mCnt0) {
        const int side = i / int(tStackArr::PageSize);
        if (side != mSide) {
            mSideP = static_cast<const double*>(mStack.GetDatP(Word(side)));
            mSide = side;
        }
        return mSideP != nullptr ? mSideP[i % tStackArr::PageSize] : 0.0;
    }
    const int j = i - mCnt0;
    return j < mTop - Bund() ? Bund()[j] : 0.0;
}

void tUdregnTilstand::SetAbsolut(int i, double v)
{
    if (i < mCnt0) {
        mStack.SetDVal(Word(i), v);
        mSide = -1;  // the page may have been created just now
        return;
    }
    const int j = i - mCnt0;
    if (j < mTop - Bund()) {
        Bund()[j] = v;
        return;
    }
    // Above the top: the stack grows to the index, as a store into the caller's stack would.
    Synk();
    if (status > 0)
        return;
    if (i > 0xFFFE || !mStack.SetDVal(Word(i), v))
        status = StatusStakFuld;
    Genlaes();
}

double tUdregnTilstand::Lokal(Byte k)
{
    if (gLokalStak == nullptr) {
        status = StatusIntetResultat;
        return 0.0;
    }
    return gLokalStak == &mStack ? Absolut(k) : gLokalStak->GetDVal(k);
}

void tUdregnTilstand::SoejleElement(tDataObjekt* obj, bool testSlags)
{
    const double x = Pop();
    if (!RaekkeOk(x)) {
        status = StatusIngenVaerdi;
        return;
    }
    if (obj == nullptr ||
        (testSlags && obj->GetSlags() != soejll && obj->GetSlags() != LoekkSjl)) {
        status = StatusIkkeSoejle;
        return;
    }
    HoldKode();
    Synk();
    if (status != 0)
        return;
    double v = 0;
    const bool ok = obj->SjlTalOk(Word(std::nearbyint(x)), v);
    Genlaes();
    if (!ok) {
        status = StatusIntetResultat;
        return;
    }
    Push(v);
}

void tUdregnTilstand::Deref(Byte k)
{
    const tJpAdr r = TalTilRef(Slot(k));
    double v = 0;
    bool ok = false;
    switch (r.Fmet) {
    case 0:
        status = StatusIkkeSoejle;
        return;
    case 1:
        if (r.Fdatt == nullptr) {
            status = StatusIntetResultat;
            return;
        }
        HoldKode();
        Synk();
        if (status != 0)
            return;
        ok = r.Fdatt->LoekkTalOk(v);
        Genlaes();
        break;
    case 2:
    case 3:
        v = Absolut(r.ad1);
        ok = true;
        break;
    default: {
        tDataObjekt* sjl = TalTilObjekt(Absolut(r.ad1));
        if (sjl == nullptr || sjl->GetSlags() != LoekkSjl) {
            status = StatusIkkeProgramSoejle;
            return;
        }
        HoldKode();
        Synk();
        if (status != 0)
            return;
        ok = sjl->SjlTalOk(r.ad2, v);
        Genlaes();
        break;
    }
    }
    if (!ok) {
        status = StatusIntetResultat;
        return;
    }
    Push(v);
}

// The operations that leave the evaluator's hands (calls, data objects, other stacks) or change
// the stack below the top. They run on the synchronised state through Pop and Push.
void tUdregnTilstand::Langsom(Word ord)
{
    const Byte op = OrdOp(ord);
    const Byte k = OrdOperand(ord);
    tJpAdr r;
    switch (op) {
    case op_SjlElem:
        return SoejleElement(TalTilObjekt(Slot(k)), true);
    case op_Lokal: {
        const double v = Lokal(k);
        if (status == 0)
            Push(v);
        return;
    }
    case op_LokSjlElem: {
        const double v = Lokal(k);
        if (status == 0)
            SoejleElement(TalTilObjekt(v), false);
        return;
    }
    case op_RefObj:
    case op_RefLoekk:
        r.Fmet = op == op_RefLoekk ? 1 : 0;
        r.Fdatt = TalTilObjekt(Slot(k));
        return Push(RefTilTal(r));
    case op_RefAbs:
    case op_RefRel:
        r.Fmet = op == op_RefAbs ? 2 : 3;
        r.ad1 = op == op_RefAbs ? Word(k) : Word(base + k);
        return Push(RefTilTal(r));
    case op_RefAbsElem:
    case op_RefRelElem: {
        const double x = Pop();
        if (!RaekkeOk(x)) {
            status = StatusIngenVaerdi;
            return;
        }
        r.Fmet = 4;
        r.ad1 = op == op_RefAbsElem ? Word(k) : Word(base + k);
        r.ad2 = Word(std::nearbyint(x));
        return Push(RefTilTal(r));
    }
    case op_Deref:
        return Deref(k);
    case op_Gem: {
        const double v = Pop();
        return SetAbsolut(k, v);
    }
    case op_Kopier:
        return SetAbsolut(k, Top());
    case op_Kald: {
        tDataObjekt* funk = TalTilObjekt(Slot(k));
        if (funk == nullptr) {
            status = StatusIntetResultat;
            return;
        }
        HoldKode();
        Synk();
        if (status != 0)
            return;
        Integer err = 0;
        funk->CallFunc(mStack, err);
        Genlaes();
        if (err != 0)
            status = err > 0 ? err : StatusFejl;
        return;
    }
    case op_RunTime:
        return Push(TidSidenSidst() / 1000);
    case op_SpcFunk:
    case op_SjlAFunk:
    case op_SjlFunk:
    case op_SpcDiff:
    case op_PolDiff:
    case op_Nulpunkt:
    case op_MinPos:
    case op_MaxPos:
    case op_Integral:
        HoldKode();
        Synk();
        if (status == 0)
            UdfoerSpecialOp(*this, op, k);
        return;
    default:
        status = StatusFejl;  // an operation number beyond the instruction set
        return;
    }
}

// The prepared form of a code array: one step per word, with its operand decoded. Steps that are
// the first of a pair (a load followed by an arithmetic operation) do both; the second word keeps
// its own step, for a jump that lands on it.
namespace {

// Prepared operations: the numbers of the instruction set, then these.
enum tPOp : Byte {
    p_MulI = OpAntal,  // arithmetic with an immediate operand (v); subtraction is p_AddI of -k
    p_DivI,
    p_AddI,
    p_PotensI,  // s = the exponent
    p_RodI,     // s = the index
    p_SlotMul,  // slot a, then the operation in stack form
    p_SlotDiv,
    p_SlotAdd,
    p_SlotSub,
    p_SlotMulI,  // slot a, then the operation with immediate v
    p_SlotDivI,
    p_SlotAddI,
    p_SlotPotensI,  // slot a to the power s
    p_SlotFunk,     // function k of slot a
    p_SlotKvrod,    // the square root of slot a
    p_KonstMul,  // constant v, then the operation in stack form
    p_KonstDiv,
    p_KonstAdd,
    p_KonstSub,
    p_SlotSlotMul,  // slot a, slot s, then the operation in stack form: one value
    p_SlotSlotDiv,
    p_SlotSlotAdd,
    p_SlotSlotSub,
    p_VSlotMul,  // slot a as the left-hand operand of the top value (the direct run's form)
    p_VSlotDiv,
    p_VSlotAdd,
    p_VSlotSub,
    p_VKonstMul,  // constant v as the left-hand operand of the top value
    p_VKonstDiv,
    p_VKonstAdd,
    p_VKonstSub,
    p_Kvrod,  // the square root (function sqrt)
    // The direct run's one-value steps whose value is the right-hand operand of the arithmetic
    // step after them: the top value, then, times, by, plus or minus the value (the four
    // operations in this order, after each one-value step).
#define QEMO_W4(navn) navn##Mul, navn##Div, navn##Add, navn##Sub
    QEMO_W4(p_WSlotMulI),
    QEMO_W4(p_WSlotDivI),
    QEMO_W4(p_WSlotAddI),
    QEMO_W4(p_WSlotPotensI),
    QEMO_W4(p_WSlotSlotMul),
    QEMO_W4(p_WSlotSlotDiv),
    QEMO_W4(p_WSlotSlotAdd),
    QEMO_W4(p_WSlotSlotSub),
    QEMO_W4(p_WSlotFunk),
#undef QEMO_W4
    p_Skadet,  // an operand that names no constant, a jump out of the code, an unknown relation
    p_Langsom,  // the operations that call out, and numbers beyond the instruction set
    p_Antal
};

}  // namespace

struct tTrin {
    Byte op = p_Skadet;  // tPOp
    Byte raa = 0;        // the word's own operation
    Byte k = 0;          // the word's operand
    SmallInt s = 0;      // an exponent or root index; the second slot of a two-slot step;
                         // of a call, the values the steps after it take beyond their own
    Word a = 0;          // a frame slot, or the index a jump goes to; of a call, the most
                         // values the steps after it hold at once
    union {
        double v = 0;     // a constant or an immediate operand
        tEnVaerdiFunk f;  // of a function step: the routine of function k
    };
};

struct tKodeForberedelse {
    bool layoutOk = false;
    int hoejesteSlot = -1;  // the highest frame slot a step reads; -1 when none does
    // The most values the code holds at once, counted from its start, when every step the
    // direct run reaches finds its operands among the values the code pushed itself and every
    // path into a step brings the same count (see Dybder); -1 otherwise.
    int dybde = -1;
    bool selvstaendig = true;  // no step calls out of the evaluator
    int eneSlot = -1;          // the code reads this slot and ends; -1 for any other code
    bool nurKald = true;       // no step but the calls does
    bool harKald = false;      // a step calls a function (op_Kald)
    // The code runs directly on the caller's stack (layoutOk, no call step, dybde known): the
    // usual run takes its entry's short way, up to a caller's count of stakGraense values (-1
    // for other code, so that one test of the count sends it the long way).
    bool stakDirekte = false;
    int stakGraense = -1;
    std::vector<tTrin> trin;
    // The steps of the direct run of code that calls nothing out (see DirekteForm); empty for
    // other code, whose direct run takes trin.
    std::vector<tTrin> direkte;
    const tTrin* direkteTrin = nullptr;  // direkte's steps, or trin's when it is empty

    tKodeForberedelse() = default;
    tKodeForberedelse(const tKodeForberedelse&) = delete;  // direkteTrin points into the record
    tKodeForberedelse& operator=(const tKodeForberedelse&) = delete;
};

// Why the interpreter loop stopped.
enum class tStop : Byte {
    Slut,     // the status is no longer 0
    Fyld,     // the step needs behov values in the buffer and finds fewer
    Spild,    // the step's push finds the buffer full
    Langsom,  // the step is an operation that calls out of the evaluator
};

// The registers of the interpreter loop as it starts, and as it leaves them when it stops.
struct tRegistre {
    const tTrin* trin = nullptr;  // step 0
    const tTrin* tp = nullptr;    // the step to run; after a stop, the step that stopped it
    double* bund = nullptr;       // the buffer; bund[-1] is the spare place
    double* top = nullptr;        // the place of the top value, bund - 1 while the buffer is empty
    double* lim = nullptr;        // a push needs top + 1 < lim
    Integer status = 0;
    int behov = 0;                // after tStop::Fyld: the values the step needs in the buffer
    // The frame slots: straight from ramme (the direct run), or through the caller's stack,
    // its values below cnt0 and the frame base base.
    const double* ramme = nullptr;
    const tStackArr* stack = nullptr;
    int base = 0;
    int cnt0 = 0;
};

namespace {

bool ErLangsom(Byte op)
{
    switch (op) {
    case op_SjlElem: case op_Lokal: case op_LokSjlElem: case op_RefObj: case op_RefLoekk:
    case op_RefAbs: case op_RefRel: case op_RefAbsElem: case op_RefRelElem: case op_Deref:
    case op_SpcFunk: case op_SjlAFunk: case op_SjlFunk: case op_SpcDiff: case op_PolDiff:
    case op_Gem: case op_Kopier: case op_Kald: case op_Nulpunkt: case op_MinPos: case op_MaxPos:
    case op_Integral: case op_RunTime:
        return true;
    default:
        return op >= OpAntal;
    }
}

// The step of word i, alone.
tTrin ForberedOrd(const tCodeArr& code, int i)
{
    const int n = code.KonstOrd();
    const int c = code.KonstAntal();
    const Word w = code.At(i);
    tTrin t;
    t.raa = OrdOp(w);
    t.k = OrdOperand(w);
    const int fk = FortegnsOperand(t.k);
    if (ErLangsom(t.raa)) {
        t.op = p_Langsom;
        return t;
    }
    t.op = t.raa;
    switch (t.raa) {
    case op_Heltal:
        t.v = fk;
        break;
    case op_Pi:
        t.v = std::numbers::pi;
        break;
    case op_Konst:
        if (t.k >= c)
            t.op = p_Skadet;
        else
            t.v = code.Konstant(t.k);
        break;
    case op_Slot:
        t.a = t.k;
        break;
    case op_Funk:
        t.f = FunkRutine(t.k);
        if (t.k == tf_sqrt)
            t.op = p_Kvrod;
        break;
    case op_Rel:
        if (t.k > tr_GE)
            t.op = p_Skadet;
        break;
    case op_Mul:
    case op_Div:
    case op_Add:
    case op_Sub:
        if (t.k != 0) {
            t.op = t.raa == op_Mul ? p_MulI : t.raa == op_Div ? p_DivI : p_AddI;
            t.v = t.raa == op_Sub ? -fk : fk;
        }
        break;
    case op_Potens:
    case op_Rod:
        if (t.k != 0) {
            t.op = t.raa == op_Potens ? p_PotensI : p_RodI;
            t.s = SmallInt(fk);
        }
        break;
    case op_Spring:
    case op_SpringNul:
    case op_SpringIkkeNul: {
        if (t.k >= c) {
            t.op = p_Skadet;
            break;
        }
        const tJpAdr j = TalTilJpAdr(code.Konstant(t.k));
        const int afstand = t.raa == op_Spring ? j.ad3 : t.raa == op_SpringNul ? j.ad2 : j.ad1;
        const int maal = i + 1 + afstand;
        if (maal >= n)
            t.op = p_Skadet;
        else
            t.a = Word(maal);
        break;
    }
    default:
        break;
    }
    return t;
}

// A load followed by an arithmetic operation becomes one step.
void Sammensaet(tTrin& t, const tTrin& naeste)
{
    if (t.op == op_Slot) {
        switch (naeste.op) {
        case op_Mul: t.op = p_SlotMul; break;
        case op_Div: t.op = p_SlotDiv; break;
        case op_Add: t.op = p_SlotAdd; break;
        case op_Sub: t.op = p_SlotSub; break;
        case p_MulI: t.op = p_SlotMulI; t.v = naeste.v; break;
        case p_DivI: t.op = p_SlotDivI; t.v = naeste.v; break;
        case p_AddI: t.op = p_SlotAddI; t.v = naeste.v; break;
        case p_PotensI: t.op = p_SlotPotensI; t.s = naeste.s; break;
        case op_Funk: t.op = p_SlotFunk; t.k = naeste.k; t.f = naeste.f; break;
        case p_Kvrod: t.op = p_SlotKvrod; break;
        default: break;
        }
    } else if (t.op == op_Konst) {
        switch (naeste.op) {
        case op_Mul: t.op = p_KonstMul; break;
        case op_Div: t.op = p_KonstDiv; break;
        case op_Add: t.op = p_KonstAdd; break;
        case op_Sub: t.op = p_KonstSub; break;
        default: break;
        }
    }
}

// Two loads and an operation in stack form: t is a load whose next step naeste has been joined
// with the operation after it already.
void SammensaetTo(tTrin& t, const tTrin& naeste)
{
    if (t.op != op_Slot)
        return;
    switch (naeste.op) {
    case p_SlotMul: t.op = p_SlotSlotMul; break;
    case p_SlotDiv: t.op = p_SlotSlotDiv; break;
    case p_SlotAdd: t.op = p_SlotSlotAdd; break;
    case p_SlotSub: t.op = p_SlotSlotSub; break;
    default: return;
    }
    t.s = SmallInt(naeste.a);
}

bool ErSlut(Byte op)
{
    return op == p_Skadet || op == op_Fejl || op == op_IngenVaerdi || op == op_SlutSub ||
           op == op_Slut;
}

// The count of values the code holds at each step a run reaches from step fra on, counted from
// the count there (0), up to the operations that call out and the ends, by one pass in order:
// every jump goes forward. False when a step's count of operands is unknown or two paths bring
// different counts into one step; otherwise hoejest := the highest count and behov := the most
// values a step takes beyond those pushed since fra (0 when none does).
constexpr int IkkeNaaet = -0x10000;  // below any count a run can reach

// The values word t takes (its operation's count, one for an immediate operand); -1 when the
// count varies.
int Tager(const tTrin& t)
{
    const tOpInfo& info = OpInfo(t.raa);
    return (info.Flag & OpImmediat) && t.k != 0 ? 1 : info.Pops;
}

// With foerUd, the count when each step starts (IkkeNaaet for the steps a run does not reach).
bool Afsnit(const std::vector<tTrin>& alene, int n, int fra, int& behov, int& hoejest,
            std::vector<int>* foerUd = nullptr)
{
    constexpr int ikkeNaaet = IkkeNaaet;
    behov = 0;
    hoejest = 0;
    if (fra < 1 || fra >= n)
        return false;
    std::vector<int> lokal;
    std::vector<int>& foer = foerUd != nullptr ? *foerUd : lokal;  // the count when the step starts
    foer.assign(n, ikkeNaaet);
    foer[fra] = 0;
    bool ok = true;
    const auto foelg = [&](int j, int antal) {
        if (foer[j] == ikkeNaaet)
            foer[j] = antal;
        else if (foer[j] != antal)
            ok = false;
    };
    for (int i = fra; i < n && ok; ++i) {
        const tTrin& t = alene[i];
        if (foer[i] == ikkeNaaet || t.op == p_Langsom || ErSlut(t.op))
            continue;
        const tOpInfo& info = OpInfo(t.raa);
        const int pops = Tager(t);
        if (pops < 0)
            return false;
        behov = std::max(behov, pops - foer[i]);
        const int efter = foer[i] - pops + info.Pushes;
        hoejest = std::max(hoejest, efter);
        if (t.op != op_Spring)
            foelg(i + 1, efter);
        if (t.op == op_Spring || t.op == op_SpringNul || t.op == op_SpringIkkeNul)
            foelg(t.a, efter);
    }
    return ok;
}

// The count of values the code holds at each step the direct run reaches (from step 1 on,
// where it holds none, up to the first operation that calls out). The highest count, or -1 when
// a step would take more values than the code pushed, two paths bring different counts into one
// step, or the count passes the buffer.
int Dybde(const std::vector<tTrin>& alene, int n, int graense)
{
    int behov = 0;
    int hoejest = 0;
    return Afsnit(alene, n, 1, behov, hoejest) && behov == 0 && hoejest <= graense ? hoejest : -1;
}

// The words a prepared step runs: two loads and an operation, a load and an operation, or its own.
int Bredde(Byte op)
{
    switch (op) {
    case p_SlotSlotMul: case p_SlotSlotDiv: case p_SlotSlotAdd: case p_SlotSlotSub:
        return 3;
    case p_SlotMul: case p_SlotDiv: case p_SlotAdd: case p_SlotSub: case p_SlotMulI:
    case p_SlotDivI: case p_SlotAddI: case p_SlotPotensI: case p_SlotFunk: case p_SlotKvrod:
    case p_KonstMul:
    case p_KonstDiv: case p_KonstAdd: case p_KonstSub:
        return 2;
    default:
        return 1;
    }
}

bool ErSpring(Byte op)
{
    return op == op_Spring || op == op_SpringNul || op == op_SpringIkkeNul;
}

bool ErLoad(Byte op)
{
    return op == op_Heltal || op == op_Pi || op == op_Konst || op == op_Slot;
}

// The one-value step that becomes p_W...: its form with Mul, which the other three follow.
Byte MedTopForm(Byte op)
{
    switch (op) {
    case p_SlotMulI: return p_WSlotMulIMul;
    case p_SlotDivI: return p_WSlotDivIMul;
    case p_SlotAddI: return p_WSlotAddIMul;
    case p_SlotPotensI: return p_WSlotPotensIMul;
    case p_SlotSlotMul: return p_WSlotSlotMulMul;
    case p_SlotSlotDiv: return p_WSlotSlotDivMul;
    case p_SlotSlotAdd: return p_WSlotSlotAddMul;
    case p_SlotSlotSub: return p_WSlotSlotSubMul;
    case p_SlotFunk: return p_WSlotFunkMul;
    default: return 0;
    }
}

// The arithmetic step of word i (nr: 0 Mul, 1 Div, 2 Add, 3 Sub), about to be appended to the
// direct steps d, takes its right-hand operand from a one-value step right before it: that step
// then does the operation too (p_W...), when no jump lands on the words between. Its steps and
// the arithmetic step's stay in place, skipped, so the steps keep their places.
void MedTop(std::vector<tTrin>& d, const std::vector<int>& ordAf, const std::vector<char>& maal, int i, int nr)
{
    for (int b = 2; b <= 3; ++b) {
        const int j = int(d.size()) - b;
        // The step's words and then word i, one after the other, each with its step.
        if (j < 1 || Bredde(d[j].op) != b || MedTopForm(d[j].op) == 0 || ordAf[j] + b != i)
            continue;
        for (int w = ordAf[j] + 1; w <= i; ++w)
            if (maal[w])
                return;
        d[j].op = Byte(MedTopForm(d[j].op) + nr);
        return;
    }
}

// The steps of the direct run of code that calls nothing out (which no other run takes over at
// a step of it). A load whose value is the left-hand operand of an arithmetic step further on,
// in one stretch without jumps, pushes nothing: the step takes its operand from the slot or the
// constant itself (p_VSlotMul ...); the no-op words of a when-form have no step. The operations
// run in the same order on the same operands, so values and statuses are those of the steps
// trin; only the stack holds fewer values meanwhile. Jumps go to the steps of their words. Empty
// when the direct form would be trin itself.
std::vector<tTrin> DirekteForm(const std::vector<tTrin>& alene, const std::vector<tTrin>& trin, int n)
{
    // Without an arithmetic step and a when-form's no-op words, the direct form would be trin
    // itself; most code a program holds (a constant of a list, a name) is such, and is prepared
    // once for one run.
    const bool omformes = std::any_of(trin.begin() + 1, trin.begin() + n, [](const tTrin& t) {
        return t.op == op_Mul || t.op == op_Div || t.op == op_Add || t.op == op_Sub || t.op == op_When ||
               t.op == op_Tom;
    });
    if (!omformes)
        return {};
    std::vector<int> foer;
    int behov = 0;
    int hoejest = 0;
    if (!Afsnit(alene, n, 1, behov, hoejest, &foer) || behov != 0)
        return {};
    // The words that start a step (egen) or lie inside another word's step (inde) on some path,
    // and the words jumps go to.
    std::vector<char> egen(n, 0), inde(n, 0), maal(n, 0);
    for (int i = 1; i < n; ++i)
        if (ErSpring(alene[i].op))
            maal[alene[i].a] = 1;
    const auto gaa = [&](int fra) {
        for (int i = fra; i < n && !egen[i];) {
            egen[i] = 1;
            const int b = Bredde(trin[i].op);
            for (int k = 1; k < b && i + k < n; ++k)
                inde[i + k] = 1;
            i += b;
        }
    };
    gaa(1);
    for (int i = 1; i < n; ++i)
        if (maal[i])
            gaa(i);
    const auto alene_ = [&](int i) { return egen[i] && !inde[i]; };
    // The load that pushed each value the code holds, 0 for any other; the stretch starts anew
    // at a jump, the word after one, an end and a word a jump goes to.
    std::vector<int> venstre(n, 0);  // of an arithmetic step: the load of its left-hand operand
    std::vector<int> stak;
    for (int i = 1; i < n; ++i) {
        if (foer[i] == IkkeNaaet) {
            stak.clear();
            continue;
        }
        if (maal[i] || ErSpring(alene[i - 1].op) || ErSlut(alene[i - 1].op) || foer[i - 1] == IkkeNaaet)
            stak.assign(foer[i], 0);
        if (int(stak.size()) != foer[i])
            return {};
        const Byte op = trin[i].op;
        const int tager = Tager(alene[i]);
        if (tager < 0)
            return {};
        if ((op == op_Mul || op == op_Div || op == op_Add || op == op_Sub) && alene_(i))
            venstre[i] = stak[stak.size() - 2];
        stak.resize(stak.size() - tager);
        const int giver = OpInfo(alene[i].raa).Pushes;
        for (int k = 0; k < giver; ++k)
            stak.push_back(ErLoad(op) && alene_(i) ? i : 0);
    }
    std::vector<char> fjern(n, 0);
    for (int i = 1; i < n; ++i)
        if (venstre[i] > 0)
            fjern[venstre[i]] = 1;
    std::vector<tTrin> d(1);
    std::vector<int> nyt(n);  // the step of each word: its own, or the next one's
    std::vector<int> ordAf(1, 0);  // the word of each step
    for (int i = 1; i < n; ++i) {
        nyt[i] = int(d.size());
        const Byte op = trin[i].op;
        if (fjern[i] || ((op == op_When || op == op_Tom) && alene_(i)))
            continue;
        tTrin t = trin[i];
        if (venstre[i] == 0 && alene_(i) && (op == op_Mul || op == op_Div || op == op_Add || op == op_Sub))
            MedTop(d, ordAf, maal, i, op - op_Mul);
        ordAf.push_back(i);
        if (venstre[i] > 0) {
            const tTrin& l = trin[venstre[i]];
            const int nr = op - op_Mul;  // Mul, Div, Add, Sub
            if (l.op == op_Slot) {
                t.op = Byte(p_VSlotMul + nr);
                t.a = l.a;
            } else {
                t.op = Byte(p_VKonstMul + nr);
                t.v = l.v;
            }
        }
        d.push_back(t);
    }
    for (tTrin& t : d)
        if (ErSpring(t.op))
            t.a = Word(nyt[t.a]);
    return d;
}

// The calls whose continuation Forbered works out; a later call in the same code always goes
// the general way.
constexpr int MaxDirekteKald = 64;

// A call step of the direct run records what the steps after it need (see tTrin): the values
// they take beyond those they push themselves (s) and the most they hold at once (a); s is -1
// when the call must always go the general way.
void ForberedKald(tTrin& t, const std::vector<tTrin>& alene, int n, int i)
{
    int behov = 0;
    int hoejest = 0;
    t.s = -1;
    if (Afsnit(alene, n, i + 1, behov, hoejest) && behov <= 0x7FFF && hoejest <= tUdregnTilstand::BufStr) {
        t.s = SmallInt(behov);
        t.a = Word(hoejest);
    }
}

std::shared_ptr<const tKodeForberedelse> Forbered(const tCodeArr& code)
{
    auto f = std::make_shared<tKodeForberedelse>();
    f->layoutOk = code.LayoutOk();
    if (!f->layoutOk)
        return f;
    const int n = code.KonstOrd();
    std::vector<tTrin> alene(n);
    for (int i = 1; i < n; ++i) {
        alene[i] = ForberedOrd(code, i);
        if (alene[i].raa == op_Slot || alene[i].raa == op_Kald)
            f->hoejesteSlot = std::max(f->hoejesteSlot, int(alene[i].k));
        if (alene[i].raa == op_Kald)
            f->harKald = true;
        if (alene[i].op == p_Langsom) {
            f->selvstaendig = false;
            f->nurKald = f->nurKald && alene[i].raa == op_Kald;
        }
    }
    f->dybde = Dybde(alene, n, tUdregnTilstand::BufStr);
    f->stakDirekte = !f->harKald && f->dybde >= 0;
    f->stakGraense = f->stakDirekte ? 0xFFFF - f->dybde : -1;
    if (n == 3 && alene[1].op == op_Slot && alene[2].op == op_Slut)
        f->eneSlot = alene[1].a;
    f->trin = alene;
    for (int i = 1; i + 1 < n; ++i)
        Sammensaet(f->trin[i], alene[i + 1]);
    for (int i = 1; i + 1 < n; ++i)
        SammensaetTo(f->trin[i], f->trin[i + 1]);
    int kald = 0;
    for (int i = 1; i < n; ++i) {
        if (alene[i].raa != op_Kald)
            continue;
        if (kald++ < MaxDirekteKald)
            ForberedKald(f->trin[i], alene, n, i);
        else
            f->trin[i].s = -1;
    }
    // A second run of code with random() would draw other numbers (see the direct run's end).
    const bool tilfaeldig = std::any_of(alene.begin() + 1, alene.end(), [](const tTrin& t) {
        return t.raa == op_Funk && t.k == tf_random;
    });
    if (f->selvstaendig && f->dybde >= 0 && !tilfaeldig)
        f->direkte = DirekteForm(alene, f->trin, n);
    f->direkteTrin = f->direkte.empty() ? f->trin.data() : f->direkte.data();
    return f;
}

}  // namespace

// The evaluator's entries: a run begun without the state record, handed over to one when it
// needs it, or a run with the record from the start.
namespace {

// A call of the evaluator: the arguments of UdregnKodeOk, and where the results go when the
// caller takes them at once (the antal values v[0 ..]; v nil when they stay on the stack). A
// frame of its own (ramme, slot k at ramme[k]) replaces the stack's for code that runs without
// one (UdregnRammeOk); the stack is then never touched. With rammeAntal set as well, the code
// may call (UdregnRammeMedKaldOk): the frame's rammeAntal slots move to the stack when the run
// must go on there.
struct tKald {
    const tCodeArr& code;
    tStackArr& stack;
    Word base;
    Integer& err;
    double* v;
    int antal;
    const double* ramme = nullptr;
    int rammeAntal = -1;
    bool ordForOrd = false;  // the steps of the words even where the direct form exists
};

// The call of a run on a frame of the caller's own that wants one value (UdregnRammeOk with one
// value): the loop's entry and end leave out, at compile time, what only the other runs need.
struct tEnVaerdiKald : tKald {};

template <class tInd>
constexpr bool ErEnVaerdiKald = std::is_same_v<std::remove_const_t<tInd>, tEnVaerdiKald>;

// The call of a run on the caller's stack (UdregnKodeOk and its kin). While the code has no call
// step, the loop leaves out, at compile time, the calls the direct run makes itself and the
// frame of the caller's own: in the loop they would hold registers that the arithmetic wants.
// Code with a call step runs as a plain tKald.
struct tStakKald : tKald {};

template <class tInd>
constexpr bool ErStakKald = std::is_same_v<std::remove_const_t<tInd>, tStakKald>;

}  // namespace

struct tKoersel {
    // The interpreter loop. Direkte: the direct run of call ind (a tKald), from the checks of
    // its entry to its result; it hands over to Generelt when it must. Otherwise the run with a
    // state record, from the registers ind (a tRegistre) to the next stop.
    template <bool Direkte, class tInd>
    static auto Loekke(tInd& ind);
    // The run with a state record; begyndt holds the registers of a direct run that stopped with
    // stop, nil when the run starts here. CalcErr is saved (gemtCalcErr) and cleared already.
    [[gnu::noinline]] static bool Generelt(const tKald& k, const tTrin* trin, Integer gemtCalcErr,
                                           const tRegistre* begyndt, tStop stop);
    // A run on the caller's stack that does not take the short way: code not prepared yet, with
    // a call step, without a known count of values, or nested too deep.
    [[gnu::noinline]] static bool StakUdenForkortelse(const tStakKald& k);
    // Call k again, with the steps of the words.
    [[gnu::noinline]] static bool OrdForOrd(const tKald& k);
};

namespace {

// The prepared form of code, made on its first run; nil with err set for code that cannot run.
const tKodeForberedelse* Forberedt(const tCodeArr& code, Integer& err)
{
    const tKodeForberedelse* forb = code.Forberedelse();
    if (forb == nullptr) [[unlikely]] {
        if (code.IsEmpty()) {
            err = StatusIntetResultat;
            return nullptr;
        }
        code.SaetForberedelse(Forbered(code));
        forb = code.Forberedelse();
    }
    if (!forb->layoutOk) [[unlikely]] {
        err = StatusFejl;
        return nullptr;
    }
    return forb;
}

// The frame read straight from the stack: slot k is ramme[k] for every slot the code reads, when
// they all lie in one page below the stack's top (ramme stays nil when the code reads none).
// False when they do not.
[[gnu::always_inline]] inline bool DirekteRamme(const tKodeForberedelse& forb, tStackArr& stack, int base, int cnt0,
                                                const double*& ramme)
{
    ramme = nullptr;
    if (forb.hoejesteSlot < 0)
        return true;
    const int hoejeste = base + forb.hoejesteSlot;
    constexpr int side = int(tStackArr::PageSize);
    if (hoejeste >= cnt0 || hoejeste / side != base / side)
        return false;
    // The frame lies below cnt0; usually in the top value's page, which the stack holds at hand.
    double* p = hoejeste / side == (cnt0 - 1) / side ? stack.TopSide() : stack.SideP(Word(base / side));
    if (p == nullptr)
        return false;
    ramme = p + base % side;
    return true;
}

// Below this count of the caller's stack, a call the direct run makes itself meets no full
// stack where CallFunc would meet one (it pushes the buffer, the frame and the body's values).
constexpr int DirekteKaldStak = 0xFFFF - 1024;

// A call step of the direct run, made without the stack when the function allows it and the
// steps after it fit the buffer: the direct run holds the m values bund[0 ..] and the call's
// step records t (see ForberedKald). The number of arguments taken, with v := the result; -1
// when the call goes the general way (nothing has happened then).
[[gnu::noinline]] int DirekteKald(const tTrin& t, double funk, const double* bund, int m, int cnt0, double& v)
{
    // The general way runs the body one evaluation deeper, which must be allowed.
    if (t.s < 0 || gDybde + 1 >= MaxUdregnDybde || cnt0 >= DirekteKaldStak)
        return -1;
    tDataObjekt* f = TalTilObjekt(funk);
    if (f == nullptr)
        return -1;
    // n arguments leave m - n + 1 values: at least the t.s that the steps after the call take,
    // and few enough that the t.a those steps hold at most still fit in the buffer.
    const int fra = m + 1 + t.a - tUdregnTilstand::BufStr;
    const int til = std::min(m, m + 1 - t.s);
    return f->KaldDirekte(bund + m, fra, til, v);
}

// The frame of a run begun on a frame of its own that may call goes to the stack, where the
// run goes on; false when the stack is full.
bool FlytRamme(const tKald& k)
{
    for (int i = 0; i < k.rammeAntal; ++i)
        if (!k.stack.Push(k.ramme[i]))
            return false;
    return true;
}

// The values a run leaves go to the caller's stack; false when it is full. Inline in each
// loop's end, where the usual single value is one store into the stack's top page.
[[gnu::always_inline]] inline bool Aflever(tStackArr& stack, const double* p, int antal)
{
    if (antal == 0)
        return true;
    if (double* til = stack.PushPlads(Word(antal))) {
        if (antal == 1) {  // the usual result, without a loop
            *til = *p;
            return true;
        }
        // The few values a run leaves, without a call of the library's copy.
        for (int i = 0; i < antal; ++i)
            til[i] = p[i];
        return true;
    }
    for (int i = 0; i < antal; ++i)
        if (!stack.Push(p[i]))
            return false;
    return true;
}

// The end of a run: err and the results, and v[0 .. antal - 1] the top values, popped (the top
// one last), when they are wanted.
[[gnu::always_inline]] inline bool Resultat(tStackArr& stack, Integer status, Integer& err, double* v, int antal)
{
    if (status != StatusSlut) {
        err = status;
        return false;
    }
    err = 0;
    if (v != nullptr)
        for (int i = antal; i > 0; --i)
            v[i - 1] = stack.Pop();
    return true;
}

}  // namespace

// The interpreter loop, over the prepared steps. The step pointer, the buffer top and its limit
// live in locals while the simple operations run, and so does the top value itself (tos): top
// points at the place it belongs to, one below the buffer when the buffer is empty. Whatever the
// loop cannot do itself (refill or spill the buffer, an operation that calls out, the end) stops
// it: the registers go back to tRegistre and the caller takes over; after a refill or a spill
// the same step runs again.
//
// Frame slots are read in one of two ways, fixed per instantiation: Direkte, straight from the
// one stack page that holds every slot the code reads (ramme); otherwise from the caller's stack
// below the buffer, with the page read last kept at hand, or from the buffer.
//
// With GCC and Clang every step ends with its own jump to the next one (labels as values), which
// the processor predicts better than one shared switch; elsewhere the same handlers are the cases
// of a switch.
#if defined(__GNUC__)
#define QEMO_TRAADET 1
#endif

template <bool Direkte, class tInd>
auto tKoersel::Loekke(tInd& ind)
{
    const tTrin* trin;
    const tTrin* tp;
    double* bund;
    double* top;
    double* lim;
    Integer status = 0;
    int behov = 0;
    [[maybe_unused]] const double* ramme = nullptr;
    [[maybe_unused]] int rammeBase = 0;
    [[maybe_unused]] int cnt0 = 0;
    [[maybe_unused]] const tStackArr* stak = nullptr;
    [[maybe_unused]] const double* sideP = nullptr;
    [[maybe_unused]] int sideFra = 0;
    [[maybe_unused]] int sideTil = 0;  // empty: no page read yet
    [[maybe_unused]] Integer gemtCalcErr = 0;
    [[maybe_unused]] double buf[Direkte ? tUdregnTilstand::BufStr + 1 : 1];
    if constexpr (Direkte) {
        const tKald& k = ind;
        constexpr bool enVaerdi = ErEnVaerdiKald<tInd>;
        constexpr bool stakKald = ErStakKald<tInd>;
        const tKodeForberedelse* forb;
        if constexpr (stakKald) {
            // The short way: code prepared already, without a call step and with a known count
            // of values; the rest goes the long way, which comes back here when it can.
            forb = k.code.Forberedelse();
            if (forb == nullptr) [[unlikely]]
                return StakUdenForkortelse(ind);
            cnt0 = k.stack.Cnt();
            if (cnt0 > forb->stakGraense || gDybde >= MaxUdregnDybde) [[unlikely]]
                return StakUdenForkortelse(ind);
        } else {
            forb = Forberedt(k.code, k.err);
            if (forb == nullptr)
                return false;
            if (gDybde >= MaxUdregnDybde) [[unlikely]] {
                k.err = StatusForDybt;
                return false;
            }
        }
        // A run on the stack is never the second run of a failing one (OrdForOrd takes a tKald).
        trin = !stakKald && k.ordForOrd ? forb->trin.data() : forb->direkteTrin;
        if (!stakKald && (enVaerdi || k.ramme != nullptr)) {
            if (!(forb->selvstaendig || (!enVaerdi && k.rammeAntal >= 0 && forb->nurKald)) || forb->dybde < 0)
                [[unlikely]] {
                k.err = StatusFejl;
                return false;
            }
            ramme = k.ramme;
        }
        if constexpr (!enVaerdi && !stakKald)
            cnt0 = k.stack.Cnt();
        gemtCalcErr = CalcErr;
        CalcErr = 0;
        // The direct run needs no test of the buffer's bounds: every value the code takes it
        // pushed itself, and all it pushes fits in the buffer and then on the caller's stack.
        if constexpr (stakKald) {
            if (!DirekteRamme(*forb, k.stack, k.base, cnt0, ramme)) [[unlikely]]
                return Generelt(k, forb->trin.data(), gemtCalcErr, nullptr, tStop::Slut);
        } else if constexpr (!enVaerdi) {
            if (k.ramme == nullptr && (forb->dybde < 0 || cnt0 + forb->dybde > 0xFFFF ||
                                       !DirekteRamme(*forb, k.stack, k.base, cnt0, ramme))) [[unlikely]]
                return Generelt(k, forb->trin.data(), gemtCalcErr, nullptr, tStop::Slut);
        }
        buf[0] = 0.0;  // the spare place, read as the top value while the buffer is empty
        bund = buf + 1;
        top = buf;
        lim = bund + tUdregnTilstand::BufStr;
        tp = trin + 1;
    } else {
        tRegistre& r = ind;
        trin = r.trin;
        tp = r.tp;
        bund = r.bund;
        top = r.top;
        lim = r.lim;
        status = r.status;
        rammeBase = r.base;
        cnt0 = r.cnt0;
        stak = r.stack;
    }
    double tos = *top;
    tStop stop = tStop::Slut;

#define STOP(s)         \
    {                   \
        stop = (s);     \
        goto stoppet;   \
    }
#define SLUT(s)           \
    {                     \
        status = (s);     \
        STOP(tStop::Slut); \
    }
// The bounds of the buffer: the direct run has them from the code's count of values.
#define KRAEV(antal)                            \
    if constexpr (!Direkte) {                   \
        if (top < bund + ((antal) - 1)) {       \
            behov = (antal);                    \
            STOP(tStop::Fyld);                  \
        }                                       \
    }
#define PLADS()                                 \
    if constexpr (!Direkte) {                   \
        if (top + 1 >= lim)                     \
            STOP(tStop::Spild);                 \
    }
#define PUSH(x)             \
    {                       \
        *top++ = tos;       \
        tos = (x);          \
    }
#define CALCTEST()      \
    if (CalcErr != 0)   \
        goto calcfejl;
// The four arithmetic operations take the guard's result and code directly, so the error code
// goes to memory only when an operation fails.
#define GUARD(g, ...)                             \
    {                                        \
        const guard::Guarded r_ = g(__VA_ARGS__); \
        tos = r_.value;                      \
        if (r_.code != 0) [[unlikely]] {     \
            CalcErr = r_.code;               \
            goto calcfejl;                   \
        }                                    \
    }
// A frame slot: straight from the frame's page; or from the stack page read last when it holds
// the slot (sideFra .. sideTil - 1), else from the caller's stack or the buffer.
#define LAES_SLOT(v) LAES_SLOT_NR(v, tp->a)
#define LAES_SLOT_NR(v, nr)                                                                \
    if constexpr (Direkte) {                                                               \
        v = ramme[nr];                                                                     \
    } else {                                                                               \
        const int i_ = rammeBase + (nr);                                                   \
        if (unsigned(i_ - sideFra) < unsigned(sideTil - sideFra)) {                        \
            v = sideP[i_ - sideFra];                                                       \
        } else if (i_ < cnt0) {                                                            \
            const int side_ = i_ / int(tStackArr::PageSize);                               \
            sideP = stak->SideP(Word(side_));                                              \
            sideFra = side_ * int(tStackArr::PageSize);                                    \
            sideTil = sideP != nullptr ? std::min(cnt0, sideFra + int(tStackArr::PageSize)) \
                                       : sideFra;                                          \
            v = sideP != nullptr ? sideP[i_ - sideFra] : 0.0;                              \
        } else {                                                                           \
            const int j_ = i_ - cnt0;                                                      \
            v = j_ < top - bund ? bund[j_] : j_ == top - bund ? tos : 0.0;                 \
        }                                                                                  \
    }
// A load and the arithmetic operation after it, with the loaded value v as right-hand operand.
// Without a left-hand operand in the buffer the load is an ordinary push, and the operation's
// own step follows.
#define LOAD_OG(g, y)                \
    if constexpr (!Direkte) {        \
        if (top < bund) {            \
            PLADS();                 \
            PUSH(v);                 \
            NEXT();                  \
        }                            \
    }                                \
    GUARD(g, tos, y);                \
    tp += 2;                         \
    DISPATCH();
// Two loads and the operation after them, as one value pushed. The run with a state record
// takes the first load alone: there the second slot may be the place the first value goes to.
#define TO_LOADS_OG(g, neg)          \
    PLADS();                         \
    if constexpr (Direkte) {         \
        const double v = ramme[tp->a]; \
        const double w = ramme[tp->s]; \
        PUSH(v);                     \
        GUARD(g, tos, (neg) ? -w : w); \
        tp += 3;                     \
        DISPATCH();                  \
    } else {                         \
        double v;                    \
        LAES_SLOT(v);                \
        PUSH(v);                     \
        NEXT();                      \
    }
// A one-value step whose value w is the right-hand operand of the arithmetic step after it (the
// direct run's p_W... steps): the top value op w, by the guard og and the sign of w ogNeg; the
// steps of the words in between, bredde of them, and the arithmetic step's are skipped. A
// failing w is pushed, as its own step would have pushed it. Other runs never meet these steps;
// there they run as the one-value step alone.
#define MED_TOP(og, ogNeg, bredde, g, ...)                         \
    {                                                              \
        const guard::Guarded w_ = g(__VA_ARGS__);                  \
        if (w_.code != 0) [[unlikely]] {                           \
            PUSH(w_.value);                                        \
            CalcErr = w_.code;                                     \
            goto calcfejl;                                         \
        }                                                          \
        GUARD(og, tos, (ogNeg) ? -w_.value : w_.value);            \
        tp += (bredde) + 1;                                        \
        DISPATCH();                                                \
    }
#define SLOT_MED_TOP(og, ogNeg, g, ...)                  \
    {                                                    \
        PLADS();                                         \
        double v;                                        \
        LAES_SLOT(v);                                    \
        if constexpr (Direkte) {                         \
            MED_TOP(og, ogNeg, 2, g, __VA_ARGS__);       \
        } else {                                         \
            PUSH(v);                                     \
            GUARD(g, __VA_ARGS__);                       \
            tp += 2;                                     \
            DISPATCH();                                  \
        }                                                \
    }
#define TO_SLOTS_MED_TOP(og, ogNeg, g, neg)                 \
    {                                                       \
        if constexpr (Direkte) {                            \
            const double v = ramme[tp->a];                  \
            const double w = ramme[tp->s];                  \
            MED_TOP(og, ogNeg, 3, g, v, (neg) ? -w : w);    \
        } else {                                            \
            TO_LOADS_OG(g, neg);                            \
        }                                                   \
    }
// A function of a slot, which reports its failure in CalcErr, as such a step.
#define SLOT_FUNK_MED_TOP(og, ogNeg)                     \
    {                                                    \
        PLADS();                                         \
        double v;                                        \
        LAES_SLOT(v);                                    \
        if constexpr (Direkte) {                         \
            const double w = tp->f(v);                   \
            if (CalcErr != 0) [[unlikely]] {             \
                PUSH(w);                                 \
                goto calcfejl;                           \
            }                                            \
            GUARD(og, tos, (ogNeg) ? -w : w);            \
            tp += 3;                                     \
            DISPATCH();                                  \
        } else {                                         \
            PUSH(tp->f(v));                              \
            CALCTEST();                                  \
            tp += 2;                                     \
            DISPATCH();                                  \
        }                                                \
    }
// The four steps of a one-value step, one for each operation after it.
#define SLOT_MED_TOP4(navn, g, ...)                                                 \
    OP(navn##Mul): SLOT_MED_TOP(VagtMul, false, g, __VA_ARGS__)                     \
    OP(navn##Div): SLOT_MED_TOP(VagtDiv, false, g, __VA_ARGS__)                     \
    OP(navn##Add): SLOT_MED_TOP(VagtAdd, false, g, __VA_ARGS__)                     \
    OP(navn##Sub): SLOT_MED_TOP(VagtAdd, true, g, __VA_ARGS__)
#define TO_SLOTS_MED_TOP4(navn, g, neg)                                             \
    OP(navn##Mul): TO_SLOTS_MED_TOP(VagtMul, false, g, neg)                         \
    OP(navn##Div): TO_SLOTS_MED_TOP(VagtDiv, false, g, neg)                         \
    OP(navn##Add): TO_SLOTS_MED_TOP(VagtAdd, false, g, neg)                         \
    OP(navn##Sub): TO_SLOTS_MED_TOP(VagtAdd, true, g, neg)

#ifdef QEMO_TRAADET
    static const void* const kHop[p_Antal] = {
        &&L_op_Fejl, &&L_op_Heltal, &&L_op_Pi, &&L_op_Konst, &&L_op_Slot, &&L_langsom,
        &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom,
        &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_Funk, &&L_langsom, &&L_langsom,
        &&L_langsom, &&L_op_Rel, &&L_op_Mul, &&L_op_Div, &&L_op_Add, &&L_op_Sub, &&L_op_Neg,
        &&L_op_Not, &&L_op_Or, &&L_op_And, &&L_op_Potens, &&L_op_Rod, &&L_op_Recip, &&L_op_Sqr,
        &&L_op_NormTaet, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_When,
        &&L_op_Spring, &&L_op_SpringNul, &&L_op_SpringIkkeNul, &&L_langsom, &&L_langsom,
        &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_IngenVaerdi, &&L_op_Tom,
        &&L_op_SlutSub, &&L_op_Slut,
        // The prepared operations.
        &&L_p_MulI, &&L_p_DivI, &&L_p_AddI, &&L_p_PotensI, &&L_p_RodI, &&L_p_SlotMul,
        &&L_p_SlotDiv, &&L_p_SlotAdd, &&L_p_SlotSub, &&L_p_SlotMulI, &&L_p_SlotDivI,
        &&L_p_SlotAddI, &&L_p_SlotPotensI, &&L_p_SlotFunk, &&L_p_SlotKvrod, &&L_p_KonstMul, &&L_p_KonstDiv,
        &&L_p_KonstAdd, &&L_p_KonstSub, &&L_p_SlotSlotMul, &&L_p_SlotSlotDiv, &&L_p_SlotSlotAdd,
        &&L_p_SlotSlotSub, &&L_p_VSlotMul, &&L_p_VSlotDiv, &&L_p_VSlotAdd, &&L_p_VSlotSub,
        &&L_p_VKonstMul, &&L_p_VKonstDiv, &&L_p_VKonstAdd, &&L_p_VKonstSub, &&L_p_Kvrod,
#define HOP4(navn) &&L_##navn##Mul, &&L_##navn##Div, &&L_##navn##Add, &&L_##navn##Sub
        HOP4(p_WSlotMulI), HOP4(p_WSlotDivI), HOP4(p_WSlotAddI), HOP4(p_WSlotPotensI),
        HOP4(p_WSlotSlotMul), HOP4(p_WSlotSlotDiv), HOP4(p_WSlotSlotAdd), HOP4(p_WSlotSlotSub),
        HOP4(p_WSlotFunk),
#undef HOP4
        &&L_p_Skadet, &&L_langsom};
#define OP(x) L_##x
#define LANGSOM L_langsom
#define DISPATCH() goto* kHop[tp->op]
    DISPATCH();
#else
#define OP(x) case x
#define LANGSOM default
#define DISPATCH() goto naeste
naeste:
    switch (tp->op) {
#endif
#define NEXT()      \
    {               \
        ++tp;       \
        DISPATCH(); \
    }
    OP(op_Heltal):
    OP(op_Pi):
    OP(op_Konst):
        PLADS();
        PUSH(tp->v);
        NEXT();
    OP(op_Slot): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        NEXT();
    }
    OP(p_SlotMul): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtMul, v);
    }
    OP(p_SlotDiv): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtDiv, v);
    }
    OP(p_SlotAdd): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtAdd, v);
    }
    OP(p_SlotSub): {
        double v;
        LAES_SLOT(v);
        LOAD_OG(VagtAdd, -v);
    }
    // A slot with an immediate operation is one value: the push of slot op k.
    OP(p_SlotMulI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtMul, tos, tp->v);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotDivI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtDiv, tos, tp->v);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotAddI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtAdd, tos, tp->v);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotPotensI): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtPotens, tp->s, tos);
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotFunk): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(tp->f(v));
        CALCTEST();
        tp += 2;
        DISPATCH();
    }
    OP(p_SlotKvrod): {
        PLADS();
        double v;
        LAES_SLOT(v);
        PUSH(v);
        GUARD(VagtKvrod, tos);
        tp += 2;
        DISPATCH();
    }
    SLOT_MED_TOP4(p_WSlotMulI, VagtMul, v, tp->v)
    SLOT_MED_TOP4(p_WSlotDivI, VagtDiv, v, tp->v)
    SLOT_MED_TOP4(p_WSlotAddI, VagtAdd, v, tp->v)
    SLOT_MED_TOP4(p_WSlotPotensI, VagtPotens, tp->s, v)
    TO_SLOTS_MED_TOP4(p_WSlotSlotMul, VagtMul, false)
    TO_SLOTS_MED_TOP4(p_WSlotSlotDiv, VagtDiv, false)
    TO_SLOTS_MED_TOP4(p_WSlotSlotAdd, VagtAdd, false)
    TO_SLOTS_MED_TOP4(p_WSlotSlotSub, VagtAdd, true)
    OP(p_WSlotFunkMul): SLOT_FUNK_MED_TOP(VagtMul, false)
    OP(p_WSlotFunkDiv): SLOT_FUNK_MED_TOP(VagtDiv, false)
    OP(p_WSlotFunkAdd): SLOT_FUNK_MED_TOP(VagtAdd, false)
    OP(p_WSlotFunkSub): SLOT_FUNK_MED_TOP(VagtAdd, true)
    OP(p_Kvrod):
        KRAEV(1);
        GUARD(VagtKvrod, tos);
        NEXT();
    OP(p_KonstMul): {
        const double v = tp->v;
        LOAD_OG(VagtMul, v);
    }
    OP(p_KonstDiv): {
        const double v = tp->v;
        LOAD_OG(VagtDiv, v);
    }
    OP(p_KonstAdd): {
        const double v = tp->v;
        LOAD_OG(VagtAdd, v);
    }
    OP(p_KonstSub): {
        const double v = tp->v;
        LOAD_OG(VagtAdd, -v);
    }
    OP(p_SlotSlotMul): {
        TO_LOADS_OG(VagtMul, false);
    }
    OP(p_SlotSlotDiv): {
        TO_LOADS_OG(VagtDiv, false);
    }
    OP(p_SlotSlotAdd): {
        TO_LOADS_OG(VagtAdd, false);
    }
    OP(p_SlotSlotSub): {
        TO_LOADS_OG(VagtAdd, true);
    }
    // The direct run's left-hand operand from a slot or a constant, the top value on the right.
    OP(p_VSlotMul): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtMul, v, tos);
        NEXT();
    }
    OP(p_VSlotDiv): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtDiv, v, tos);
        NEXT();
    }
    OP(p_VSlotAdd): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtAdd, v, tos);
        NEXT();
    }
    OP(p_VSlotSub): {
        KRAEV(1);
        double v;
        LAES_SLOT(v);
        GUARD(VagtAdd, v, -tos);
        NEXT();
    }
    OP(p_VKonstMul):
        KRAEV(1);
        GUARD(VagtMul, tp->v, tos);
        NEXT();
    OP(p_VKonstDiv):
        KRAEV(1);
        GUARD(VagtDiv, tp->v, tos);
        NEXT();
    OP(p_VKonstAdd):
        KRAEV(1);
        GUARD(VagtAdd, tp->v, tos);
        NEXT();
    OP(p_VKonstSub):
        KRAEV(1);
        GUARD(VagtAdd, tp->v, -tos);
        NEXT();
    OP(op_Funk):
        KRAEV(1);
        tos = tp->f(tos);
        CALCTEST();
        NEXT();
    OP(op_Rel): {
        KRAEV(2);
        const double l = *--top;
        bool sand = false;
        switch (tp->k) {
        case tr_Eq: sand = l == tos; break;
        case tr_Ls: sand = l < tos; break;
        case tr_LE: sand = l <= tos; break;
        case tr_UE: sand = l != tos; break;
        case tr_Gt: sand = l > tos; break;
        default: sand = l >= tos; break;
        }
        tos = sand ? 1.0 : 0.0;
        NEXT();
    }
    OP(op_Mul):
        KRAEV(2);
        --top;
        GUARD(VagtMul, *top, tos);
        NEXT();
    OP(op_Div):
        KRAEV(2);
        --top;
        GUARD(VagtDiv, *top, tos);
        NEXT();
    OP(op_Add):
        KRAEV(2);
        --top;
        GUARD(VagtAdd, *top, tos);
        NEXT();
    OP(op_Sub):
        KRAEV(2);
        --top;
        GUARD(VagtAdd, *top, -tos);
        NEXT();
    OP(p_MulI):
        KRAEV(1);
        GUARD(VagtMul, tos, tp->v);
        NEXT();
    OP(p_DivI):
        KRAEV(1);
        GUARD(VagtDiv, tos, tp->v);
        NEXT();
    OP(p_AddI):
        KRAEV(1);
        GUARD(VagtAdd, tos, tp->v);
        NEXT();
    OP(op_Neg):
        KRAEV(1);
        tos = -tos;
        NEXT();
    OP(op_Not):
        KRAEV(1);
        tos = tos == 0 ? 1.0 : 0.0;
        NEXT();
    OP(op_Or):
        KRAEV(2);
        --top;
        tos = (*top != 0 || tos != 0) ? 1.0 : 0.0;
        NEXT();
    OP(op_And):
        KRAEV(2);
        --top;
        tos = (*top != 0 && tos != 0) ? 1.0 : 0.0;
        NEXT();
    OP(op_Potens):
        KRAEV(2);
        --top;
        tos = CalcPower(*top, tos);
        CALCTEST();
        NEXT();
    OP(p_PotensI):
        KRAEV(1);
        GUARD(VagtPotens, tp->s, tos);
        NEXT();
    OP(op_Rod):
        KRAEV(2);
        --top;
        tos = CalcPower(tos, CalcDiv(1, *top));  // radicand on top, index below
        CALCTEST();
        NEXT();
    OP(p_RodI):
        KRAEV(1);
        tos = CalcRoot(tp->s, tos);
        CALCTEST();
        NEXT();
    OP(op_Recip):
        KRAEV(1);
        GUARD(VagtDiv, 1.0, tos);
        NEXT();
    OP(op_Sqr):
        KRAEV(1);
        GUARD(VagtMul, tos, tos);
        NEXT();
    OP(op_NormTaet):
        KRAEV(1);
        tos = CalcDiv(CalcExp(CalcSqr(tos) / -2), kKvadratrodAf2Pi);
        CALCTEST();
        NEXT();
    OP(op_When):
    OP(op_Tom):
        NEXT();
    OP(op_Spring):
        tp = trin + tp->a;
        DISPATCH();
    OP(op_SpringNul): {
        KRAEV(1);
        const double v = tos;
        tos = *--top;
        if (v == 0) {
            tp = trin + tp->a;
            DISPATCH();
        }
        NEXT();
    }
    OP(op_SpringIkkeNul): {
        KRAEV(1);
        const double v = tos;
        tos = *--top;
        if (v != 0) {
            tp = trin + tp->a;
            DISPATCH();
        }
        NEXT();
    }
    OP(op_IngenVaerdi):
        SLUT(StatusIngenVaerdi);
    OP(op_Fejl):
        SLUT(StatusFejl);
    OP(op_SlutSub):
    OP(op_Slut):
        if constexpr (Direkte && ErStakKald<tInd>) {
            // The usual end of a run on the stack: the one value the code left goes to the
            // page of the caller's top value.
            if (top == bund && ind.v == nullptr && ind.stack.PushITopSide(tos)) [[likely]] {
                CalcErr = gemtCalcErr;
                ind.err = 0;
                return true;
            }
        }
        SLUT(StatusSlut);
    OP(p_Skadet):
        SLUT(StatusFejl);
    LANGSOM:
        if constexpr (Direkte && !ErStakKald<tInd>) {
            // A call the function lets the direct run make itself: its arguments give way to
            // the result, and the run goes on.
            if (tp->raa == op_Kald && ramme != nullptr) {
                *top = tos;
                double v;
                const int n = DirekteKald(*tp, ramme[tp->k], bund, int(top + 1 - bund), cnt0, v);
                if (n >= 0) {
                    top = top + 1 - n;
                    tos = v;
                    NEXT();
                }
            }
        }
        STOP(tStop::Langsom);
#ifndef QEMO_TRAADET
    }
#endif

calcfejl:
    status = CalcErr;
stoppet:
    *top = tos;
    if constexpr (Direkte && ErEnVaerdiKald<tInd>) {
        // The code calls nothing out, so the loop stopped at its end; it left one value, in tos,
        // or it ends as the run of a frame that may leave nothing else.
        const tKald& k = ind;
        CalcErr = gemtCalcErr;
        if (stop == tStop::Slut && status == StatusSlut && top == bund) [[likely]] {
            *k.v = tos;
            k.err = 0;
            return true;
        }
        k.err = stop != tStop::Slut || status == StatusSlut ? StatusFejl : status;
        return false;
    } else if constexpr (Direkte) {
        const tKald& k = ind;
        // A stack run has no frame of its own.
        const bool egenRamme = !ErStakKald<tInd> && k.ramme != nullptr;
        if (egenRamme && stop != tStop::Slut && k.rammeAntal < 0) [[unlikely]] {
            // Not reached: such code has no step that calls out.
            CalcErr = gemtCalcErr;
            k.err = StatusFejl;
            return false;
        }
        if (stop != tStop::Slut) [[unlikely]] {
            if (egenRamme && !FlytRamme(k)) {
                CalcErr = gemtCalcErr;
                k.err = StatusStakFuld;
                return false;
            }
            tRegistre r;
            r.trin = trin;
            r.tp = tp;
            r.bund = bund;
            r.top = top;
            r.status = status;
            r.behov = behov;
            return Generelt(k, trin, gemtCalcErr, &r, stop);
        }
        CalcErr = gemtCalcErr;
        if constexpr (ErStakKald<tInd>) {
            // The usual end: the one value the code left goes to the top page of the stack.
            if (k.v == nullptr && top == bund && status == StatusSlut) [[likely]] {
                if (double* til = k.stack.PushPlads(1)) {
                    *til = tos;
                    k.err = 0;
                    return true;
                }
            }
        }
        if (status != StatusSlut && trin != k.code.Forberedelse()->trin.data() && !(egenRamme && k.rammeAntal < 0))
            [[unlikely]] {
            // The direct form holds fewer values than the words would; the values a failing run
            // leaves come from a run of the words themselves (such code has no effect that a
            // second run would repeat).
            return OrdForOrd(k);
        }
        if (k.v != nullptr && top + 1 - bund == k.antal && status == StatusSlut) [[likely]] {
            // The values the code left, the top one in tos.
            for (int i = 0; i + 1 < k.antal; ++i)
                k.v[i] = bund[i];
            k.v[k.antal - 1] = tos;
            k.err = 0;
            return true;
        }
        if (egenRamme && k.rammeAntal < 0) {
            // Nowhere to leave other values than those wanted.
            k.err = status == StatusSlut ? StatusFejl : status;
            return false;
        }
        if (egenRamme && status == StatusSlut && !FlytRamme(k))
            status = StatusStakFuld;
        if (!Aflever(k.stack, bund, int(top + 1 - bund)) && status <= 0)
            status = StatusStakFuld;
        return Resultat(k.stack, status, k.err, k.v, k.antal);
    } else {
        tRegistre& r = ind;
        r.tp = tp;
        r.top = top;
        r.status = status;
        r.behov = behov;
        return stop;
    }

#undef STOP
#undef SLUT
#undef KRAEV
#undef PLADS
#undef PUSH
#undef CALCTEST
#undef GUARD
#undef LAES_SLOT
#undef LAES_SLOT_NR
#undef LOAD_OG
#undef TO_LOADS_OG
#undef MED_TOP
#undef SLOT_MED_TOP
#undef TO_SLOTS_MED_TOP
#undef SLOT_MED_TOP4
#undef SLOT_FUNK_MED_TOP
#undef TO_SLOTS_MED_TOP4
#undef OP
#undef LANGSOM
#undef DISPATCH
#undef NEXT
}

tRegistre tUdregnTilstand::Registre()
{
    tRegistre r;
    r.trin = mTrin;
    r.tp = mTrin + pc;
    r.bund = Bund();
    r.top = mTop - 1;
    r.lim = mLim;
    r.status = status;
    r.stack = &mStack;
    r.base = base;
    r.cnt0 = mCnt0;
    return r;
}

void tUdregnTilstand::Overtag(const tRegistre& r)
{
    std::copy(r.bund, r.top + 1, Bund());
}

bool tUdregnTilstand::Efter(const tRegistre& r, tStop stop)
{
    const int trinNr = int(r.tp - r.trin);
    mTop = Bund() + (r.top + 1 - r.bund);
    status = r.status;
    switch (stop) {
    case tStop::Fyld:
        pc = Word(trinNr);
        Genfyld(r.behov);
        return true;
    case tStop::Spild:
        pc = Word(trinNr);
        if (Antal() >= 0xFFFF) {
            status = StatusStakFuld;
            return false;
        }
        Synk();
        break;
    case tStop::Langsom:
        pc = Word(trinNr + 1);
        word = LavOrd(r.tp->raa, r.tp->k);
        Langsom(word);
        if (CalcErr != 0)
            status = CalcErr;
        if (status == 0 && pc >= mN)
            status = StatusFejl;  // a special operation left pc outside the code
        break;
    case tStop::Slut:
        pc = Word(trinNr + 1);
        return false;
    }
    if (status == 0)
        return true;
    ++pc;  // pc ends after the step that failed, as at every other end
    return false;
}

void tUdregnTilstand::Koer()
{
    for (;;) {
        tRegistre r = Registre();
        const tStop stop = tKoersel::Loekke<false>(r);
        if (!Efter(r, stop))
            return;
    }
}

bool tKoersel::Generelt(const tKald& k, const tTrin* trin, Integer gemtCalcErr,
                        const tRegistre* begyndt, tStop stop)
{
    tUdregnTilstand st(k.code, trin, k.stack, k.base);
    tUdregnTilstand* const forrige = gAktiv;
    gAktiv = &st;
    ++gDybde;
    if (begyndt == nullptr) {
        st.Koer();
    } else {
        st.Overtag(*begyndt);
        if (st.Efter(*begyndt, stop))
            st.Koer();
    }
    // What the code left goes to the caller's stack.
    if (!st.Aflever() && st.status <= 0)
        st.status = StatusStakFuld;
    --gDybde;
    gAktiv = forrige;
    CalcErr = gemtCalcErr;
    return Resultat(k.stack, st.status, k.err, k.v, k.antal);
}

bool tKoersel::OrdForOrd(const tKald& k)
{
    tKald igen = k;
    igen.ordForOrd = true;
    return Loekke<true>(static_cast<const tKald&>(igen));
}

bool tKoersel::StakUdenForkortelse(const tStakKald& k)
{
    const tKodeForberedelse* forb = Forberedt(k.code, k.err);
    if (forb == nullptr)
        return false;
    if (forb->harKald)
        return Loekke<true>(static_cast<const tKald&>(k));
    if (gDybde >= MaxUdregnDybde) {
        k.err = StatusForDybt;
        return false;
    }
    if (forb->stakDirekte && k.stack.Cnt() <= forb->stakGraense)
        return Loekke<true>(k);  // prepared just now
    const Integer gemtCalcErr = CalcErr;
    CalcErr = 0;
    return Generelt(k, forb->trin.data(), gemtCalcErr, nullptr, tStop::Slut);
}

bool UdregnKodeOk(const tCodeArr& code, tStackArr& stack, Word base, Integer& err)
{
    const tStakKald k{{code, stack, base, err, nullptr, 0}};
    return tKoersel::Loekke<true>(k);
}

bool UdregnVaerdiOk(const tCodeArr& code, tStackArr& stack, Word base, double& v, Integer& err)
{
    const tStakKald k{{code, stack, base, err, &v, 1}};
    return tKoersel::Loekke<true>(k);
}

bool UdregnVaerdierOk(const tCodeArr& code, tStackArr& stack, Word base, std::span<double> v, Integer& err)
{
    if (v.empty())
        return UdregnKodeOk(code, stack, base, err);
    const tStakKald k{{code, stack, base, err, v.data(), int(v.size())}};
    return tKoersel::Loekke<true>(k);
}

bool KanKoereUdenStak(const tCodeArr& code)
{
    Integer err = 0;
    const tKodeForberedelse* forb = Forberedt(code, err);
    return forb != nullptr && forb->selvstaendig && forb->dybde >= 0;
}

bool UdregnRammeOk(const tCodeArr& code, const double* ramme, std::span<double> v, Integer& err)
{
    if (v.empty() || ramme == nullptr) {
        err = StatusFejl;
        return false;
    }
    if (v.size() == 1)
        return UdregnRammeOk(code, ramme, v[0], err);
    const tKald k{code, gIngenStak, 0, err, v.data(), int(v.size()), ramme};
    return tKoersel::Loekke<true>(k);
}

bool UdregnRammeOk(const tCodeArr& code, const double* ramme, double& v, Integer& err)
{
    if (ramme == nullptr) [[unlikely]] {
        err = StatusFejl;
        return false;
    }
    // A code that reads one slot gives its value as the interpreter's run of it does, without
    // the run (the expression of a step size or an increment is often one variable).
    const tKodeForberedelse* forb = code.Forberedelse();
    if (forb != nullptr && forb->eneSlot >= 0 && forb->layoutOk && gDybde < MaxUdregnDybde) {
        v = ramme[forb->eneSlot];
        err = 0;
        return true;
    }
    const tEnVaerdiKald k{{code, gIngenStak, 0, err, &v, 1, ramme}};
    return tKoersel::Loekke<true>(k);
}

bool KanKoereMedKald(const tCodeArr& code)
{
    Integer err = 0;
    const tKodeForberedelse* forb = Forberedt(code, err);
    return forb != nullptr && forb->nurKald && forb->dybde >= 0;
}

bool UdregnRammeMedKaldOk(const tCodeArr& code, const double* ramme, Word antal, tStackArr& stack, Word base,
                          double& v, Integer& err)
{
    if (ramme == nullptr || stack.Cnt() != base) {
        err = StatusFejl;
        return false;
    }
    if (int(base) + antal >= DirekteKaldStak) {
        // Near a full stack the run takes the stack from the start, where it meets the limit.
        for (Word i = 0; i < antal; ++i)
            if (!stack.Push(ramme[i])) {
                err = StatusStakFuld;
                return false;
            }
        return UdregnVaerdiOk(code, stack, base, v, err);
    }
    const tKald k{code, stack, base, err, &v, 1, ramme, int(antal)};
    return tKoersel::Loekke<true>(k);
}

bool KoerDelKode(Word start)
{
    tUdregnTilstand* st = gAktiv;
    if (st == nullptr || start < 1 || start >= st->KonstOrd())
        return false;
    st->pc = start;
    st->Koer();
    if (st->status != StatusSlut)
        return false;
    st->status = 0;
    return true;
}

tUdregnTilstand* AktivUdregning()
{
    return gAktiv;
}

bool KodeIsIntConst(const tCodeArr& code, Integer& k)
{
    if (code.Length() < 3 || OrdOp(code.At(1)) != op_Heltal || code.At(2) != SlutOrd)
        return false;
    k = FortegnsOperand(OrdOperand(code.At(1)));
    return true;
}

namespace {

// The pool indexes of code's constants in the joint pool; false when one does not fit.
bool IndfoerKonstanter(const tCodeArr& code, tConstArr& pool, std::vector<Word>& nyt)
{
    nyt.resize(code.KonstAntal());
    for (Word i = 0; i < code.KonstAntal(); ++i) {
        nyt[i] = pool.InsertNew(code.Konstant(i));
        if (nyt[i] == tConstArr::NoIndex || nyt[i] >= MaxKonstanter)
            return false;
    }
    return true;
}

// Copies code's instruction words [fra, til) to R from pos on, renumbering pool operands.
void KopierOrd(const tCodeArr& code, int fra, int til, const std::vector<Word>& nyt, tCodeArr& R,
               int& pos)
{
    for (int i = fra; i < til; ++i) {
        Word w = code.At(i);
        if ((OpInfo(OrdOp(w)).Flag & OpPulje) && OrdOperand(w) < nyt.size())
            w = LavOrd(OrdOp(w), Byte(nyt[OrdOperand(w)]));
        R.Set(pos++, w);
    }
}

}  // namespace

bool SammenfoejKoder(std::span<const tCodeArr> koder, tCodeArr& R)
{
    if (koder.empty())
        return false;
    tConstArr pool;
    std::vector<std::vector<Word>> nyt(koder.size());
    int n = 1;
    for (std::size_t i = 0; i < koder.size(); ++i) {
        if (!koder[i].LayoutOk() || !IndfoerKonstanter(koder[i], pool, nyt[i]))
            return false;
        n += koder[i].KonstOrd() - 2;
    }
    ++n;  // the last code's op_Slut
    const int laengde = n + 1 + 4 * pool.Cnt() + 1;
    if (laengde > MaxKodeLaengde)
        return false;
    tCodeArr S;
    S.Resize(laengde);
    int pos = 1;
    for (std::size_t i = 0; i < koder.size(); ++i) {
        const int slut = koder[i].KonstOrd() - (i + 1 < koder.size() ? 1 : 0);
        KopierOrd(koder[i], 1, slut, nyt[i], S, pos);
    }
    S.Set(0, Word(n));
    // The emitter writes the constants; it must not be stopped by an error word left over from
    // an earlier compilation.
    const Word gemt = UdtrFejlNr();
    GenskabUdtrFejl(0);
    tKodeSkriver skriver(S, pool);
    skriver.pc = Word(n);
    const bool ok = skriver.SkrivKonstanter();
    GenskabUdtrFejl(gemt);
    if (!ok)
        return false;
    S.Resize(skriver.pc + 1);
    R = S;
    return true;
}

bool MakeFitKode(tCodeArr& A, const tCodeArr& B)
{
    const tCodeArr dele[] = {A, B};
    return SammenfoejKoder(dele, A);
}

void SetProgramLokalStak(tStackArr* stak)
{
    gLokalStak = stak;
}
