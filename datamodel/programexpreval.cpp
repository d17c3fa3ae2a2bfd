// The evaluation of program expressions onto the program value stack.

#include "datamodel/programexpr.h"

#include "engine/expr/evaluator.h"
#include "engine/expr/stackarr.h"
#include "datamodel/datobj.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/userfunction.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Values lifted off the top of a stack and put back later, without allocating for the few that a
// statement leaves there.
class tLoeftet {
public:
    // Takes the values above index bund off stak, keeping their order.
    void Tag(tStackArr& stak, Word bund)
    {
        mAntal = Word(stak.Cnt() - bund);
        if (mAntal > mLille.size())
            mStor.resize(mAntal);
        double* p = Plads();
        for (Word i = mAntal; i > 0; --i)
            p[i - 1] = stak.Pop();
    }
    // Puts the first n of them back (all when n is larger).
    void LaegTilbage(tStackArr& stak, Word n) const
    {
        const double* p = Plads();
        for (Word i = 0; i < std::min(n, mAntal); ++i)
            stak.Push(p[i]);
    }
    Word Antal() const { return mAntal; }
    double Top() const { return mAntal > 0 ? Plads()[mAntal - 1] : 0.0; }

private:
    double* Plads() { return mAntal > mLille.size() ? mStor.data() : mLille.data(); }
    const double* Plads() const { return mAntal > mLille.size() ? mStor.data() : mLille.data(); }

    std::array<double, 4> mLille;
    std::vector<double> mStor;
    Word mAntal = 0;
};

void DropTil(tStackArr& stak, Word cnt)
{
    if (stak.Cnt() > cnt)
        stak.dummyPop(Word(stak.Cnt() - cnt));
}

}  // namespace

tValiditet KoerselsKode(Integer err)
{
    if (err == StatusStakFuld || err == StatusForDybt)
        return va_overflow;
    return FejlKodeTilVali(err);
}

bool top_KLFormell::IsIntConst(Integer& nr) const
{
    if (!FFejl && KodeIsIntConst(Fcode, nr))
        return true;
    nr = 0;
    return false;
}

namespace {

// Goergyldig(r) of a parent and, when it gives va_tal, v := its GetVaerdi(r). Program variables,
// the parents most expressions read, answer without virtual calls.
tValiditet LaesForaelder(top_datt* far, Word r, double& v)
{
    if (far->FSlags == Loekk || far->FSlags == LimLoekk)
        return static_cast<top_Loekk*>(far)->LaesVaerdi(r, v);
    const tValiditet k = far->Goergyldig(r);
    if (k == va_tal)
        v = far->GetVaerdi(r);
    return k;
}

}  // namespace

tValiditet top_KLFormell::LaesForaeldre(tStackArr& stak, Word base)
{
    const Word nPar = FForaeldre.Flen();
    for (Word i = 0; i < nPar; ++i) {
        const tVarRef* e = FForaeldre.GetVRef(i);
        if (e->Fopdatmetode == topdatType::opdLoc) {
            static_cast<top_KLKumuu*>(e->Fvar)->Getsoejle(stak, base, e->Fnr);
            stak.Push(0.0);
            continue;
        }
        double v = 0.0;
        const tValiditet k = LaesForaelder(e->Fvar, OpdNrTilFar(0, e), v);
        if (k != va_tal)
            return k;
        if (!stak.Push(v))
            return KoerselsKode(StatusStakFuld);
    }
    return va_tal;
}

// The most parents a frame of its own holds; an expression reading more runs on the stack.
constexpr Word MaxEgenRamme = 32;

bool top_KLFormell::BestemRamme()
{
    FRammeKald = !KanKoereUdenStak(Fcode);
    bool egen = !FFejl && !FSjlFOk && FNumParams == 0 && FForaeldre.Flen() <= MaxEgenRamme &&
                (!FRammeKald || (KLDirekteKald && KanKoereMedKald(Fcode)));
    FRammeVar.assign(FForaeldre.Flen(), nullptr);
    FRammeFunk.assign(FForaeldre.Flen(), nullptr);
    FRammeSjl.assign(FForaeldre.Flen(), nullptr);
    FRammeKilder.assign(FForaeldre.Flen(), nullptr);
    FSoejleSlots = 0;
    for (Word i = 0; egen && i < FForaeldre.Flen(); ++i) {
        const tVarRef* e = FForaeldre.GetVRef(i);
        egen = e->Fopdatmetode != topdatType::opdLoc;
        if (OpdNrTilFar(0, e) == 0 && (e->Fvar->FSlags == Loekk || e->Fvar->FSlags == LimLoekk))
            FRammeVar[i] = static_cast<top_Loekk*>(e->Fvar);
        else if (e->Fvar->FSlags == funkk)
            FRammeFunk[i] = dynamic_cast<top_Funkk*>(e->Fvar);
        else if (OpdNrTilFar(0, e) >= SelvAdresse && e->Fvar->FSlags == LoekkSjl)
            FRammeSjl[i] = dynamic_cast<Top_LoekkSjl*>(e->Fvar);
        FRammeKilder[i] = FRammeVar[i] != nullptr ? static_cast<top_datt*>(FRammeVar[i]) : FRammeSjl[i];
        if (FRammeSjl[i] != nullptr)
            FSoejleSlots |= std::uint32_t(1) << i;
    }
    FRamme = egen ? tRamme::Egen : tRamme::Stak;
    // VariabelTal runs code that never calls: a call counts its statement, which a run given up
    // afterwards could not take back.
    FKunVariable = egen && !FRammeKald && std::find(FRammeVar.begin(), FRammeVar.end(), nullptr) == FRammeVar.end();
    FKunKilder = egen && !FRammeKald &&
                 std::find(FRammeKilder.begin(), FRammeKilder.end(), nullptr) == FRammeKilder.end();
    return egen;
}

tValiditet top_KLFormell::LaesRammen(double* ramme, Word i)
{
    for (const Word nPar = FForaeldre.Flen(); i < nPar; ++i) {
        // A program variable holding a number of its own gives it as LaesVaerdi(0) would.
        if (const top_Loekk* var = FRammeVar[i]; var != nullptr && var->FValPk.GetVali() == va_tal) {
            ramme[i] = var->FValPk.GetVaerdi();
            continue;
        }
        const tVarRef* e = FForaeldre.GetVRef(i);
        const tValiditet k = LaesForaelder(e->Fvar, OpdNrTilFar(0, e), ramme[i]);
        if (k != va_tal)
            return k;
    }
    return va_tal;
}

tValiditet top_KLFormell::VaerdiPaaEgenRamme(tStackArr& stak, Word base, double& v)
{
    std::array<double, MaxEgenRamme> ramme;
    // The program variables holding numbers and the functions come first, in a loop of their
    // own: most expressions read nothing else. The rest of the frame, from the first other parent
    // on, is read the general way.
    top_Loekk* const* var = FRammeVar.data();
    top_Funkk* const* funk = FRammeFunk.data();
    Top_LoekkSjl* const* sjl = FRammeSjl.data();
    const Word nPar = Word(FRammeVar.size());
    Word i = 0;
    for (; i < nPar; ++i) {
        if (var[i] != nullptr && var[i]->FValPk.GetVali() == va_tal)
            ramme[i] = var[i]->FValPk.GetVaerdi();
        else if (funk[i] != nullptr)
            ramme[i] = funk[i]->LaesSomForaelder();
        else if (sjl[i] == nullptr || !sjl[i]->SelvOk(ramme[i]))
            break;
    }
    if (i < nPar) [[unlikely]] {
        if (const tValiditet k = LaesRammen(ramme.data(), i); k != va_tal)
            return k;
    }
    return VaerdiAfRamme(ramme.data(), stak, base, v);
}

tValiditet top_KLFormell::VaerdiAfRamme(const double* ramme, tStackArr& stak, Word base, double& v)
{
    Integer err = 0;
    if (FRammeKald) {
        const bool ok = UdregnRammeMedKaldOk(Fcode, ramme, Word(FRammeVar.size()), stak, base, v, err);
        DropTil(stak, base);
        return ok ? va_tal : KoerselsKode(err);
    }
    if (!UdregnRammeOk(Fcode, ramme, v, err)) [[unlikely]]
        return KoerselsKode(err);
    return va_tal;
}

bool top_KLFormell::VariabelTal(tStackArr* stak, Word base, double& v)
{
    if (!FKunVariable || !RammeFri(stak, base))
        return false;
    std::array<double, MaxEgenRamme> ramme;
    if (!top_Loekk::EgneTalOk(FRammeVar.data(), FRammeVar.size(), ramme.data()))
        return false;
    Integer err = 0;
    return UdregnRammeOk(Fcode, ramme.data(), v, err);
}

bool top_KLFormell::KunVariableOk(std::span<top_Loekk* const>& vars)
{
    if (FRamme == tRamme::Ukendt)
        BestemRamme();
    if (!FKunVariable)
        return false;
    vars = FRammeVar;
    return true;
}

bool top_KLFormell::KunVariableOgSoejlerOk(std::span<top_datt* const>& kilder, std::uint32_t& soejler)
{
    if (FRamme == tRamme::Ukendt)
        BestemRamme();
    if (!FKunKilder)
        return false;
    kilder = FRammeKilder;
    soejler = FSoejleSlots;
    return true;
}

bool top_KLFormell::VariableOgKaldOk(std::span<top_Loekk* const>& vars, std::span<top_Funkk* const>& funks)
{
    if (FRamme == tRamme::Ukendt)
        BestemRamme();
    if (FRamme != tRamme::Egen || !FRammeKald)
        return false;
    for (std::size_t i = 0; i < FRammeVar.size(); ++i)
        if (FRammeVar[i] == nullptr && FRammeFunk[i] == nullptr)
            return false;
    vars = FRammeVar;
    funks = FRammeFunk;
    return true;
}

// The most slots a function body's frame of its own holds (parameters and parents).
constexpr Word MaxParamRamme = 64;

bool top_KLFormell::BestemParamRamme()
{
    bool egen = !FFejl && !FSjlFOk && FNumParams + FForaeldre.Flen() <= MaxParamRamme &&
                KanKoereUdenStak(Fcode);
    FParamVar.assign(FForaeldre.Flen(), nullptr);
    for (Word i = 0; egen && i < FForaeldre.Flen(); ++i) {
        const tVarRef* e = FForaeldre.GetVRef(i);
        egen = e->Fopdatmetode != topdatType::opdLoc && OpdNrTilFar(0, e) == 0 &&
               (e->Fvar->FSlags == Loekk || e->Fvar->FSlags == LimLoekk);
        if (egen)
            FParamVar[i] = static_cast<top_Loekk*>(e->Fvar);
    }
    FParamRamme = egen ? tRamme::Egen : tRamme::Stak;
    return egen;
}

bool top_KLFormell::VaerdiAfParametreOk(const double* params, Word n, double& v)
{
    if (n != FNumParams || FParamRamme == tRamme::Stak ||
        (FParamRamme == tRamme::Ukendt && !BestemParamRamme()))
        return false;
    const Word nPar = FForaeldre.Flen();
    std::array<double, MaxParamRamme> ramme;
    const double* frame = params;
    if (nPar > 0) {
        std::copy(params, params + n, ramme.begin());
        // A program variable holding a number of its own gives it as LaesVaerdi(0) would;
        // one holding anything else sends the call the general way.
        for (Word i = 0; i < nPar; ++i) {
            const top_Loekk* var = FParamVar[i];
            if (var->FValPk.GetVali() != va_tal)
                return false;
            ramme[n + i] = var->FValPk.GetVaerdi();
        }
        frame = ramme.data();
    }
    Integer err = 0;
    return UdregnRammeOk(Fcode, frame, v, err);
}

tValiditet top_KLFormell::KLVaerdi(double& v)
{
    tKLMiljoe* miljoe = KLMiljoe();
    tStackArr* stak = nullptr;
    Word base = 0;
    bool fejl = false;
    if (miljoe != nullptr)
        miljoe->KLGetFrame(stak, base, fejl);
    return KLVaerdi(stak, base, v);
}

tValiditet top_KLFormell::KLVaerdi(tStackArr* stak, Word base, double& v)
{
    const Integer bund = Integer(base) + FNumParams;
    // The usual case first: code on a frame of its own, nothing above the frame's slots.
    if (FRamme == tRamme::Egen && stak != nullptr && bund == stak->Cnt() && bund < StakMargen) [[likely]]
        return VaerdiPaaEgenRamme(*stak, base, v);
    if (stak == nullptr || bund != stak->Cnt() || FSjlFOk) {
        // Values above the frame's own slots, a column-function call, or no frame: the general
        // evaluation (which also answers the missing frame).
        const tValiditet k = KLUdregnok();
        if (k == va_tal)
            v = stak->Pop();
        return k;
    }
    if (bund < StakMargen && EgenRamme())
        return VaerdiPaaEgenRamme(*stak, base, v);
    tValiditet k = LaesForaeldre(*stak, base);
    Integer err = 0;
    if (k == va_tal && !UdregnVaerdiOk(Fcode, *stak, base, v, err))
        k = KoerselsKode(err);
    DropTil(*stak, Word(bund));
    return k;
}

tValiditet top_KLFormell::KLUdregnok()
{
    tKLMiljoe* miljoe = KLMiljoe();
    tStackArr* stak = nullptr;
    Word base = 0;
    bool fejl = false;
    if (miljoe != nullptr)
        miljoe->KLGetFrame(stak, base, fejl);
    const Integer bundI = Integer(base) + FNumParams;
    if (stak == nullptr || bundI > stak->Cnt())
        return va_na;
    const Word bund = Word(bundI);

    if (stak->Cnt() == bund && !FSjlFOk) {
        // Nothing lies above the frame's own slots: the parents take their slots at once, and
        // the result replaces them.
        tValiditet k = LaesForaeldre(*stak, base);
        Integer err = 0;
        if (k == va_tal && !UdregnKodeOk(Fcode, *stak, base, err))
            k = KoerselsKode(err);
        if (k != va_tal) {
            DropTil(*stak, bund);
            return k;
        }
        const double resultat = stak->Pop();
        DropTil(*stak, bund);
        stak->Push(resultat);
        return va_tal;
    }

    // What lies above the frame's own slots is lifted off, so that the parents take their slots.
    tLoeftet over;
    over.Tag(*stak, bund);
    // A column-function call takes its result column (the top value) from above the parents.
    const Word bevares = FSjlFOk && over.Antal() > 0 ? Word(over.Antal() - 1) : over.Antal();
    const auto genskab = [&] {
        DropTil(*stak, bund);
        over.LaegTilbage(*stak, bevares);
    };

    const tValiditet k = LaesForaeldre(*stak, base);
    if (k != va_tal) {
        genskab();
        return k;
    }
    if (FSjlFOk && over.Antal() > 0)
        stak->Push(over.Top());

    Integer err = 0;
    if (!UdregnKodeOk(Fcode, *stak, base, err)) {
        genskab();
        return KoerselsKode(err);
    }
    if (FSjlFOk) {
        genskab();
        return va_tal;
    }
    const double resultat = stak->Pop();
    genskab();
    stak->Push(resultat);
    return va_tal;
}
