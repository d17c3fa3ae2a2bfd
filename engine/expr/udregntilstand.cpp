// The state record of a running evaluation (tUdregnTilstand, evaluator.h): its buffer of values
// in front of the caller's stack, the reads and writes the special operations make through it,
// and the operations that call out of the evaluator, which run on the record once the
// interpreter loop has stopped for them. The loop, and the record's hand-over to it and back
// (Registre, Overtag, Efter, Koer), are in evaluator.cpp.

#include "engine/expr/evaluator.h"

#include "engine/expr/exprobject.h"
#include "engine/expr/specialops.h"
#include "engine/expr/stopwatch.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

tStackArr* gLokalStak = nullptr;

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
    Word row = 0;
    if (const Integer s = ElementRaekke(obj, testSlags, x, row); s != 0) {
        status = s;
        return;
    }
    HoldKode();
    Synk();
    if (status != 0)
        return;
    double v = 0;
    const bool ok = obj->SjlTalOk(row, v);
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
        Word row = 0;
        if (!RaekkeOk(Pop(), row)) {
            status = StatusIngenVaerdi;
            return;
        }
        r.Fmet = 4;
        r.ad1 = op == op_RefAbsElem ? Word(k) : Word(base + k);
        r.ad2 = row;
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

void SetProgramLokalStak(tStackArr* stak)
{
    gLokalStak = stak;
}
