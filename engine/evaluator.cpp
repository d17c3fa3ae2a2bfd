/*
 * Runs compiled code words on a stack machine. UdregnKodeOk sets up a tUdregnTilstand on the
 * caller's stack and starts Koer, which executes simple operations on a small buffer holding the
 * topmost values. Langsom takes the operations that call out or reach below the top; Synk hands
 * the buffer to the caller's stack before such a call and Genlaes picks up the result. Evaluations
 * nest, with gAktiv naming the innermost, whose code parts KoerDelKode can run. MakeFitKode joins
 * two codes into one.
 */
#include "engine/evaluator.h"

#include "engine/constarr.h"
#include "engine/dataobjekt.h"
#include "engine/emitter.h"
#include "engine/functions.h"
#include "engine/guarded.h"
#include "engine/specialops.h"
#include "engine/stopwatch.h"
#include "engine/vocabulary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The evaluation running innermost, or null. UdregnKodeOk sets it and puts the previous one back,
// and KoerDelKode works on it.
tUdregnTilstand* gAktiv = nullptr;
// The number of UdregnKodeOk calls in progress, held below MaxUdregnDybde on entry so that code
// calling itself ends with an error.
int gDybde = 0;
// The stack op_Lokal reads from; while it is null, that operation ends with StatusIntetResultat.
tStackArr* gLokalStak = nullptr;

constexpr double kKvadratrodAf2Pi = 2.5066282746310002;  // sqrt(2 pi)

// The Double of a code constant, four words from p, lowest word first.
inline double LaesTal(const Word* p)
{
    // Lowest word first is already the memory layout of a little-endian machine. memcpy is used
    // because the words need not be aligned for a double.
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

// ok becomes false for an unknown relation code. With a NaN on either side each relation is false
// except tr_UE, which is true.
inline bool Relation(Byte k, double l, double r, bool& ok)
{
    ok = true;
    switch (k) {
    case tr_Eq: return l == r;
    case tr_Ls: return l < r;
    case tr_LE: return l <= r;
    case tr_UE: return l != r;
    case tr_Gt: return l > r;
    case tr_GE: return l >= r;
    default: ok = false; return false;
    }
}

// A row number: not negative, and at most 16000 once rounded (16000.4 is row 16000, -0.1 no
// row). False for NaN.
bool RaekkeOk(double x)
{
    return x >= 0 && std::nearbyint(x) <= MaxRaekke;
}

}  // namespace

tUdregnTilstand::tUdregnTilstand(const tCodeArr& code, tStackArr& stack, Word aBase)
    : base(aBase),
      mKilde(&code),
      mOrd(code.Data()),
      mN(code.KonstOrd()),
      mAntalKonst(code.KonstAntal()),
      mStack(stack),
      mCnt0(stack.Cnt()),
      mTop(Bund())
{
    // Word mN lies between the instructions and the constants, so the first constant starts one
    // word after it.
    cbase = Word(mN + 1);
    mBuf[0] = mBuf[1] = 0.0;
    SaetGraense();
}

// Starts over from the caller's stack with an empty buffer. Values still in the buffer are
// dropped, so Aflever must have run first; the noted page is forgotten because the stack may have
// changed.
void tUdregnTilstand::Genlaes()
{
    mCnt0 = mStack.Cnt();
    mTop = Bund();
    mSide = -1;
    SaetGraense();
}

// Pushes the buffer to the caller's stack, deepest value first, so the order is kept. The buffer
// itself is not emptied: without a Genlaes afterwards a second call would push the same values
// again.
bool tUdregnTilstand::Aflever()
{
    for (const double* p = Bund(); p < mTop; ++p)
        if (!mStack.Push(*p))
            return false;
    return true;
}

void tUdregnTilstand::Synk()
{
    const bool ok = Aflever();
    Genlaes();
    // An error already recorded is kept; a full stack is reported when there is none.
    if (!ok && status <= 0)
        status = StatusStakFuld;
}

// Brings the buffer up to antal values. With antal 2 and one value present, one is missing:
// bund[0] moves to bund[1] and the value popped from the caller's stack goes to bund[0], below it.
bool tUdregnTilstand::Genfyld(int antal)
{
    double* const bund = Bund();
    const int har = int(mTop - bund);
    const int mangler = antal - har;
    if (mangler <= 0)
        return true;
    // Moving from the top down keeps a value from being overwritten before it has moved.
    for (int i = har - 1; i >= 0; --i)
        bund[i + mangler] = bund[i];
    // The values come off the caller's stack top first; an empty stack gives 0.0.
    for (int i = mangler - 1; i >= 0; --i)
        bund[i] = mStack.Pop();
    mCnt0 = mStack.Cnt();
    mTop = bund + antal;
    mSide = -1;
    SaetGraense();
    return true;
}

// Keeps a tCodeArr of its own on the running code before control leaves the evaluator, since mOrd
// goes on pointing into those words. Later calls find it filled and do nothing.
void tUdregnTilstand::HoldKode()
{
    if (mHoldt.IsEmpty())
        mHoldt = *mKilde;
}

// A constant takes four words. With cbase 11, constant 2 is read from word 19. An index outside
// the pool stops the run with StatusFejl.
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
    // The highest index is thereby 0xFFFE, which still fits the 16-bit index of the stack.
    if (Antal() >= 0xFFFF) {
        status = StatusStakFuld;
        return;
    }
    // Synk empties the buffer into the caller's stack, which makes room for the new value.
    Synk();
    if (mTop < mLim)
        *mTop++ = v;
    else
        status = StatusStakFuld;
}

// Takes from the buffer first and then from the caller's stack, including values that were there
// before the evaluation began. With both empty the result is 0.0.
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

// Reads by index from the bottom of the whole stack. With mCnt0 5, index 3 lies in the caller's
// stack and index 6 is bund[1]. The page last used is remembered to spare repeated lookups; a
// missing page or an index above the top reads as 0.0.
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
    // The store has changed the count of the caller's stack, so it is read again and the buffer
    // starts empty.
    Genlaes();
}

double tUdregnTilstand::Lokal(Byte k)
{
    if (gLokalStak == nullptr) {
        status = StatusIntetResultat;
        return 0.0;
    }
    // When the local stack is the one being evaluated on, some values may still sit in the buffer,
    // which Absolut knows and a direct read would miss.
    return gLokalStak == &mStack ? Absolut(k) : gLokalStak->GetDVal(k);
}

// Replaces the row number on top by that row's value. The row is checked before the object, so a
// bad row gives StatusIngenVaerdi even where there is no column. testSlags demands a column type;
// op_LokSjlElem leaves that test out.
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
    // In the default rounding mode halves go to the even row: 2.5 reads row 2 and 3.5 reads row 4.
    const bool ok = obj->SjlTalOk(Word(std::nearbyint(x)), v);
    Genlaes();
    if (!ok) {
        status = StatusIntetResultat;
        return;
    }
    Push(v);
}

// Pushes the value a reference stands for. Fmet selects the kind: 0 is an object as a whole and
// has no single value, 1 an object's number, 2 and 3 a stack position, and otherwise a row of the
// column whose object lies at a stack position.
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
        // Both kinds hold a finished index, as base was added when the reference was made: operand
        // 2 under base 10 was stored as 12.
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
        // The relative form is made absolute now, so the reference still finds its value when code
        // with another base follows it.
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
        // The value is popped before the store, so the index is judged against the shortened
        // stack. op_Kopier stores the same way but leaves the value on top.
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
        // The called function works directly on the caller's stack, so its arguments must have
        // been handed over by Synk, and Genlaes afterwards finds what it left.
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

// The interpreter loop. pc, the buffer top and its limit, the count below the buffer and the
// stack page last read live in locals while the simple operations run, and so does the top value
// itself (tos): top points at the place it belongs to, one below the buffer when the buffer is
// empty. They are written back (UD) before anything that reads the state and read again (IND)
// afterwards. An operation that finds too few values in the buffer, or no room for its push,
// backs up one word, lets the slow path refill or spill the buffer and runs again.
//
// With GCC and Clang every operation ends with its own jump to the next one (labels as values),
// which the processor predicts better than one shared switch; elsewhere the same handlers are the
// cases of a switch.
#if defined(__GNUC__)
#define QEMO_TRAADET 1
#endif

// Runs from pc until status is set, and leaves pc and the stack state written back, so KoerDelKode
// can start it again on the same evaluation.
void tUdregnTilstand::Koer()
{
    const Word* const w = mOrd;
    const int n = mN;
    const int konstBase = cbase;
    const int rammeBase = base;
    double* const bund = Bund();
    int ip = pc;
    double* top = mTop - 1;
    // With an empty buffer this loads the place just below it. That value is carried along but
    // does not count: KRAEV sees top - bund + 1, which is then 0.
    double tos = *top;
    double* lim = mLim;
    int cnt0 = mCnt0;
    int sideNr = -1;
    const double* sideP = nullptr;
    int behov = 0;
    Word ord = 0;
    Byte k = 0;

#define UD() (pc = Word(ip), *top = tos, mTop = top + 1)
#define IND() (ip = pc, top = mTop - 1, tos = *top, lim = mLim, cnt0 = mCnt0, sideNr = -1)
// Makes sure the operands are in the buffer. The operation is started afresh after a refill, so
// this test and PLADS must come before anything in the handler changes the stack.
#define KRAEV(antal)                    \
    if (top - bund + 1 < (antal)) {     \
        behov = (antal);                \
        goto fyld;                      \
    }
// A push leaves the top value one place higher, and that place must still lie below lim; hence two
// places counted from top.
#define PLADS()             \
    if (lim - top < 2)      \
        goto spild;
#define PUSH(v)             \
    {                       \
        *top++ = tos;       \
        tos = (v);          \
    }
#define CALCTEST()      \
    if (CalcErr != 0)   \
        goto calcfejl;
// ip already points behind the jump word when the distance is added: a jump at word 5 with
// distance 3 continues at word 9. Distances are unsigned, so jumps go forward, and a target at or
// past n is damaged code.
#define HOP(afstand)                     \
    {                                    \
        const int maal = ip + (afstand); \
        if (maal >= n)                   \
            goto skadet;                 \
        ip = maal;                       \
    }
#define KONST(i) (konstBase + 4 * (i))
// A nonzero operand is itself the right-hand number: op_Sub with operand 3 turns a top of 10 into
// 7 and leaves the depth alone. Operand 0 means that both numbers come from the stack, the left
// one below the right.
#define BINAER(f)                        \
    if (k != 0) {                        \
        KRAEV(1);                        \
        tos = f(tos, FortegnsOperand(k)); \
    } else {                             \
        KRAEV(2);                        \
        --top;                           \
        tos = f(*top, tos);              \
    }                                    \
    CALCTEST();

#ifdef QEMO_TRAADET
    // One handler per operation number; the operations of the slow path and the numbers beyond
    // the instruction set share the last one. Filled on the first run (a label's address is
    // known only inside its function).
    static const void* kHop[256];
    if (kHop[0] == nullptr) {
        // The order of the labels must follow the operation numbers, since the operation byte
        // indexes the table directly.
        const void* const kendte[OpAntal] = {
            &&L_op_Fejl, &&L_op_Heltal, &&L_op_Pi, &&L_op_Konst, &&L_op_Slot, &&L_langsom,
            &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom,
            &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_Funk, &&L_langsom, &&L_langsom,
            &&L_langsom, &&L_op_Rel, &&L_op_Mul, &&L_op_Div, &&L_op_Add, &&L_op_Sub, &&L_op_Neg,
            &&L_op_Not, &&L_op_Or, &&L_op_And, &&L_op_Potens, &&L_op_Rod, &&L_op_Recip,
            &&L_op_Sqr, &&L_op_NormTaet, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom,
            &&L_op_When, &&L_op_Spring, &&L_op_SpringNul, &&L_op_SpringIkkeNul, &&L_langsom,
            &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_langsom, &&L_op_IngenVaerdi,
            &&L_op_Tom, &&L_op_SlutSub, &&L_op_Slut};
        // Entry 0 is filled last, so the test above finds it set when the rest of the table is
        // complete.
        for (int i = 255; i >= 0; --i)
            kHop[i] = i < OpAntal ? kendte[i] : &&L_langsom;
    }
#define OP(x) L_##x
#define LANGSOM L_langsom
#define NEXT()                     \
    do {                           \
        ord = w[ip++];             \
        k = Byte(ord);             \
        goto* kHop[ord >> 8];      \
    } while (0)
    NEXT();
#else
#define OP(x) case x
#define LANGSOM default
#define NEXT() goto naeste
naeste:
    ord = w[ip++];
    k = Byte(ord);
    switch (Byte(ord >> 8)) {
#endif
    OP(op_Heltal):
        PLADS();
        PUSH(FortegnsOperand(k));
        NEXT();
    OP(op_Pi):
        PLADS();
        PUSH(3.141592653589793);
        NEXT();
    OP(op_Konst):
        if (k >= mAntalKonst)
            goto skadet;
        PLADS();
        PUSH(LaesTal(w + KONST(k)));
        NEXT();
    // Pushes a copy of the value k places above base. It may lie in the caller's stack, in the
    // buffer or in tos, whose place in the buffer is out of date. With cnt0 5 and three values
    // buffered, index 7 gives j 2, which is tos; beyond that the result is 0.0.
    OP(op_Slot): {
        PLADS();
        const int i = rammeBase + k;
        double v;
        if (i < cnt0) {
            const int side = i / int(tStackArr::PageSize);
            if (side != sideNr) {
                sideP = static_cast<const double*>(mStack.GetDatP(Word(side)));
                sideNr = side;
            }
            v = sideP != nullptr ? sideP[i % tStackArr::PageSize] : 0.0;
        } else {
            const int j = i - cnt0;
            v = j < top - bund ? bund[j] : j == top - bund ? tos : 0.0;
        }
        PUSH(v);
        NEXT();
    }
    OP(op_Funk):
        KRAEV(1);
        tos = KaldFunk(k, tos);
        CALCTEST();
        NEXT();
    OP(op_Rel): {
        KRAEV(2);
        bool ok;
        // The left side is the value below and the right side the top.
        tos = Relation(k, *--top, tos, ok) ? 1.0 : 0.0;
        if (!ok)
            goto skadet;
        NEXT();
    }
    OP(op_Mul):
        BINAER(CalcMul);
        NEXT();
    OP(op_Div):
        BINAER(CalcDiv);
        NEXT();
    OP(op_Add):
        BINAER(CalcAdd);
        NEXT();
    OP(op_Sub):
        BINAER(CalcSub);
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
        if (k != 0) {
            KRAEV(1);
            // A nonzero operand is the exponent itself; otherwise the exponent is on top with the
            // base below it.
            tos = CalcPowerTry(SmallInt(FortegnsOperand(k)), tos);
        } else {
            KRAEV(2);
            --top;
            tos = CalcPower(*top, tos);
        }
        CALCTEST();
        NEXT();
    OP(op_Rod):
        if (k != 0) {
            KRAEV(1);
            tos = CalcRoot(SmallInt(FortegnsOperand(k)), tos);
        } else {
            KRAEV(2);
            --top;
            // With 3 below and 8 on top this is 8 to the power 1/3, thus 2.
            tos = CalcPower(tos, CalcDiv(1, *top));  // radicand on top, index below
        }
        CALCTEST();
        NEXT();
    OP(op_Recip):
        KRAEV(1);
        tos = CalcDiv(1, tos);
        CALCTEST();
        NEXT();
    OP(op_Sqr):
        KRAEV(1);
        tos = CalcSqr(tos);
        CALCTEST();
        NEXT();
    OP(op_NormTaet):
        KRAEV(1);
        // The standard normal density exp(-t²/2) / sqrt(2π); for t = 0 it is about 0.3989.
        tos = CalcDiv(CalcExp(CalcSqr(tos) / -2), kKvadratrodAf2Pi);
        CALCTEST();
        NEXT();
    OP(op_When):
    OP(op_Tom):
        NEXT();
    OP(op_Spring):
        if (k >= mAntalKonst)
            goto skadet;
        // Jump distances share one pool constant of four words: word 2 serves this jump, word 1
        // the jump on zero and word 0 the jump on nonzero.
        HOP(w[KONST(k) + 2]);
        NEXT();
    OP(op_SpringNul): {
        if (k >= mAntalKonst)
            goto skadet;
        KRAEV(1);
        const double v = tos;
        // The condition leaves the stack whether or not the jump is taken.
        tos = *--top;
        if (v == 0)
            HOP(w[KONST(k) + 1]);
        NEXT();
    }
    OP(op_SpringIkkeNul): {
        if (k >= mAntalKonst)
            goto skadet;
        KRAEV(1);
        const double v = tos;
        tos = *--top;
        if (v != 0)
            HOP(w[KONST(k)]);
        NEXT();
    }
    OP(op_IngenVaerdi):
        status = StatusIngenVaerdi;
        goto slut;
    OP(op_Fejl):
        status = StatusFejl;
        goto slut;
    OP(op_SlutSub):
    OP(op_Slut):
        status = StatusSlut;
        goto slut;
    LANGSOM:
        // Langsom works on the members, so the locals are written back first and loaded again
        // afterwards; pc, the buffer and the page may all have changed.
        UD();
        word = ord;
        Langsom(ord);
        IND();
        if (CalcErr != 0)
            status = CalcErr;
        if (status == 0 && ip >= n)
            status = StatusFejl;  // a special operation left pc outside the code
        if (status != 0)
            goto slut;
        NEXT();
#ifndef QEMO_TRAADET
    }
#endif

fyld:
    // Stepping back makes NEXT fetch the same word again. Genfyld supplies the full number, with
    // zeros if need be, so the second attempt passes KRAEV.
    --ip;
    UD();
    Genfyld(behov);
    IND();
    NEXT();
spild:
    --ip;
    UD();
    if (Antal() >= 0xFFFF) {
        status = StatusStakFuld;
        return;
    }
    // Handing the whole buffer over empties it, so the repeated operation finds room for its push.
    Synk();
    IND();
    if (status != 0)
        goto slut;
    NEXT();
calcfejl:
    status = CalcErr;
    goto slut;
skadet:
    status = StatusFejl;
slut:
    UD();

#undef UD
#undef IND
#undef KRAEV
#undef PLADS
#undef PUSH
#undef CALCTEST
#undef HOP
#undef KONST
#undef BINAER
#undef OP
#undef LANGSOM
#undef NEXT
}

// Evaluates code on stack, with base as the index its relative slots count from. True and err 0
// come when the code reached an end word; otherwise err tells why. Values left in the buffer go to
// the caller's stack after a failure too, so a caller that needs the old depth has to restore it.
bool UdregnKodeOk(const tCodeArr& code, tStackArr& stack, Word base, Integer& err)
{
    if (code.IsEmpty()) {
        err = StatusIntetResultat;
        return false;
    }
    if (!code.LayoutOk()) {
        err = StatusFejl;
        return false;
    }
    if (gDybde >= MaxUdregnDybde) {
        err = StatusForDybt;
        return false;
    }
    // CalcErr is shared with an evaluation further out, whose own value must be back in place when
    // this one returns.
    const Integer gemtCalcErr = CalcErr;
    tUdregnTilstand st(code, stack, base);
    tUdregnTilstand* const forrige = gAktiv;
    gAktiv = &st;
    ++gDybde;
    CalcErr = 0;
    st.Koer();
    // What the code left goes to the caller's stack.
    if (!st.Aflever() && st.status <= 0)
        st.status = StatusStakFuld;
    --gDybde;
    gAktiv = forrige;
    CalcErr = gemtCalcErr;
    if (st.status == StatusSlut) {
        err = 0;
        return true;
    }
    err = st.status;
    return false;
}

// Runs a part of the active code, from start to the next end word reached, on the same stack
// state. Word 0 is no instruction, so start is at least 1. pc is left behind the end word.
bool KoerDelKode(Word start)
{
    tUdregnTilstand* st = gAktiv;
    if (st == nullptr || start < 1 || start >= st->KonstOrd())
        return false;
    st->pc = start;
    st->Koer();
    if (st->status != StatusSlut)
        return false;
    // The end of the part must not end the whole run, so the status is cleared; after a failure it
    // stays and stops the outer loop.
    st->status = 0;
    return true;
}

tUdregnTilstand* AktivUdregning()
{
    return gAktiv;
}

// Recognises code that is one small integer and nothing else: op_Heltal in word 1 and the end word
// in word 2. An integer held in the constant pool is not recognised.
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
        // A pool index has to fit the operand byte of an instruction word.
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
        // Operands that do not index the pool are copied unchanged.
        if ((OpInfo(OrdOp(w)).Flag & OpPulje) && OrdOperand(w) < nyt.size())
            w = LavOrd(OrdOp(w), Byte(nyt[OrdOperand(w)]));
        R.Set(pos++, w);
    }
}

}  // namespace

// Appends B to A so that B runs on with what A left on the stack. A is assigned as the last step,
// so it is unchanged whenever the result is false.
bool MakeFitKode(tCodeArr& A, const tCodeArr& B)
{
    if (!A.LayoutOk() || !B.LayoutOk())
        return false;
    tConstArr pool;
    std::vector<Word> nyA, nyB;
    if (!IndfoerKonstanter(A, pool, nyA) || !IndfoerKonstanter(B, pool, nyB))
        return false;
    const int na = A.KonstOrd();
    const int nb = B.KonstOrd();
    // A loses its end word. With na 4 and nb 3, words 1 and 2 of each are copied to words 1 to 4,
    // and n is 5. Two constants then give a length of 5 + 1 + 8 + 1 = 15 words.
    const int n = na + nb - 2;
    const int laengde = n + 1 + 4 * pool.Cnt() + 1;
    if (laengde > MaxKodeLaengde)
        return false;
    tCodeArr R;
    R.Resize(laengde);
    int pos = 1;
    // Jump distances are relative and stay valid; a jump to A's dropped end word now lands on B's
    // first word.
    KopierOrd(A, 1, na - 1, nyA, R, pos);
    KopierOrd(B, 1, nb, nyB, R, pos);
    // Word 0 tells where the instructions stop and the constant part begins.
    R.Set(0, Word(n));
    // The emitter writes the constants; it must not be stopped by an error word left over from
    // an earlier compilation.
    const Word gemt = UdtrFejlNr();
    GenskabUdtrFejl(0);
    tKodeSkriver skriver(R, pool);
    skriver.pc = Word(n);
    const bool ok = skriver.SkrivKonstanter();
    GenskabUdtrFejl(gemt);
    if (!ok)
        return false;
    R.Resize(skriver.pc + 1);
    A = R;
    return true;
}

void SetProgramLokalStak(tStackArr* stak)
{
    // Only the pointer is kept, so the stack must outlive its use here or be replaced by null
    // first.
    gLokalStak = stak;
}
