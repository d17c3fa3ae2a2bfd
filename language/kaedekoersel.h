#pragma once

// The run of a prepared chain (tKaedePlan::Koer), inline: the loops that run a chain at every
// pass (for, while, repeat, the passes of the loop program) include it, so that a short body
// takes no call to its run.

#include "engine/expr/evaluator.h"
#include "engine/numlib/guarded.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "datamodel/userfunction.h"
#include "language/assignstmt.h"
#include "language/assigntargets.h"
#include "language/kaedeplan.h"
#include "language/runstate.h"
#include "language/statement.h"

#include <array>
#include <cmath>

// What the direct way of every Tildeling step asks of the run state: no run error is pending, the
// direct values are on and the frame is free. A chain's run asks it once and again only after what
// could change it: a statement's own work, a store other than the plain one, a yield. (While an
// error is pending an assignment's Arbejd does nothing, as its step would.)
[[gnu::always_inline]] inline bool TildelingerAabne()
{
    return !KLFejl && KLDirekteVaerdier && top_KLFormell::RammeFri(KLStak, KLFrame);
}

// Slot i of a step's frame into ramme[i]: the number of a program variable of its own, or (with
// MedSoejler, where the step says so) a program column passed whole, while it refers to nothing;
// false when the slot cannot be had so.
template <bool MedSoejler>
[[gnu::always_inline]] inline bool LaesSlot(const tPlanTrin& t, std::size_t i, double* ramme)
{
    if constexpr (MedSoejler) {
        if ((t.soejler >> i) & 1)
            return static_cast<const Top_LoekkSjl*>(t.laeste[i])->SelvOk(ramme[i]);
    }
    return static_cast<const top_Loekk*>(t.laeste[i])->EgetTalOk0(ramme[i]);
}

template <bool MedSoejler>
[[gnu::always_inline]] inline bool LaesSlots(const tPlanTrin& t, double* ramme)
{
    static_assert(tPlanTrin::MaxLaeste == 4);
    switch (t.antal) {
    case 4:
        if (!LaesSlot<MedSoejler>(t, 3, ramme))
            return false;
        [[fallthrough]];
    case 3:
        if (!LaesSlot<MedSoejler>(t, 2, ramme))
            return false;
        [[fallthrough]];
    case 2:
        if (!LaesSlot<MedSoejler>(t, 1, ramme))
            return false;
        [[fallthrough]];
    case 1:
        return LaesSlot<MedSoejler>(t, 0, ramme);
    default:
        return true;
    }
}

// The frame a Tildeling step reads into ramme, unrolled for the few slots it holds: false when a
// variable holds no number of its own (as top_Loekk::EgneTalOk) or a column refers.
[[gnu::always_inline]] inline bool LaesteTal(const tPlanTrin& t, double* ramme)
{
    if (t.soejler != 0) [[unlikely]]
        return LaesSlots<true>(t, ramme);
    return LaesSlots<false>(t, ramme);
}

// How a Tildeling step went.
enum class tTildelt : Byte {
    Gemt,    // the number stored the plain way
    Andet,   // done otherwise: stored through the target's general store, or the failure reported
    Arbejd,  // not done: the statement's Arbejd must do it
};

// maal :+ v or maal :- v as GemILoekk takes it (KLOperAssign's guarded v + cur or cur - v of the
// variable's number cur, stored), for a plain variable that holds a number of its own and a
// result below 2^1023: the guard then gives the plain result and no error, as the evaluator's one
// test on a sum shows (it fails only where an operand is NaN, infinite or at least 2^1023, and
// then the result is not below 2^1023). False, with nothing done, in every other case.
[[gnu::always_inline]] inline bool SumEnkelt(top_Loekk* maal, tAssign_Nr oper, double v)
{
    double cur;
    if (!maal->EgetTalOk0(cur))
        return false;
    const double s = oper == ta_Add ? v + cur : cur - v;
    return ExponentOf(s) < 2046 && maal->GemEnkelt(s);
}

// A Tildeling step while TildelingerAabne holds: the direct way of tAssignment::Arbejd with the
// target, the code and the variables at hand, while every variable holds a number. Arbejd when
// the statement's Arbejd must do the work: its direct way then fails as this one did, with
// nothing done, and it takes its general way.
[[gnu::always_inline]] inline tTildelt KoerTildeling(const tPlanTrin& t)
{
    std::array<double, tPlanTrin::MaxLaeste> ramme;
    if (!LaesteTal(t, ramme.data())) [[unlikely]]
        return tTildelt::Arbejd;
    const tRammeTal r = UdregnRammeTal(*t.kode, ramme.data());
    if (!r.ok) [[unlikely]]
        return tTildelt::Arbejd;
    const double v = r.v;
    if (t.oper == ta_Eq && t.maal->GemEnkelt(v)) [[likely]]
        return tTildelt::Gemt;
    // A sum made and stored the plain way, as an assignment makes it, makes no error either.
    if ((t.oper == ta_Add || t.oper == Ta_Sub) && SumEnkelt(t.maal, t.oper, v))
        return tTildelt::Gemt;
    tAssignment::GemEnkel(t.maal, t.oper, v);
    return tTildelt::Andet;
}

// The row of an element target as tStoreElement's own store finds it, from the numbers of the
// index's variables: true with row while they hold numbers and the index lies within the rows;
// false with nothing done (the store then finds the failure and reports it). Called after the
// right side's UdregnRammeOk succeeded, which shows that an evaluation may nest here: an index
// of one variable is then that variable's number, without the evaluation.
[[gnu::always_inline]] inline bool IndeksRaekke(const tStoreElement& e, Word& row)
{
    double x = e.Fnr;
    if (e.FIndeksVar != nullptr) [[likely]] {
        if (!e.FIndeksVar->EgetTalOk0(x)) [[unlikely]]
            return false;
        x = RundIndeks(x);
    } else if (e.FIndeksKode != nullptr) {
        std::array<double, tStoreElement::MaxIndeksLaeste> ramme;
        Integer err;  // given by UdregnRammeOk
        if (!top_Loekk::EgneTalOk(e.FIndeksLaeste.data(), e.FIndeksAntal, ramme.data()) ||
            !UdregnRammeOk(*e.FIndeksKode, ramme.data(), x, err)) [[unlikely]]
            return false;
        x = RundIndeks(x);
    }
    if (!(x <= MaxRaekke)) [[unlikely]]  // past the last row, or no number
        return false;
    row = x < 0 ? Word(0) : Word(x);
    return true;
}

// An ElementTildeling step while TildelingerAabne holds: the right side, then the index, then
// the store, as tAssignment::Arbejd and the element's store take them, with the column, the
// codes and the variables at hand. Arbejd when the statement's Arbejd must do the work (a
// variable holds no number, an evaluation fails, the index lies outside the rows): nothing has
// been done then, and Arbejd meets the same failure and reports it.
[[gnu::always_inline]] inline tTildelt KoerElementTildeling(const tPlanTrin& t)
{
    std::array<double, tPlanTrin::MaxLaeste> ramme;
    Word row;  // given by IndeksRaekke when it succeeds
    if (!LaesteTal(t, ramme.data())) [[unlikely]]
        return tTildelt::Arbejd;
    const tRammeTal r = UdregnRammeTal(*t.kode, ramme.data());
    if (!r.ok || !IndeksRaekke(*t.element, row)) [[unlikely]]
        return tTildelt::Arbejd;
    const double v = r.v;
    if (t.oper == ta_Eq && t.element->Fvar->GemEgenRaekke(row, v)) [[likely]]
        return tTildelt::Gemt;
    GemElement(t.element->Fvar, row, t.oper, v);
    return tTildelt::Andet;
}

// A TildelingMedKald step while TildelingerAabne holds: the work of tAssignment::Arbejd with the
// target, the expression and its frame's variables and functions at hand, when every variable
// holds a number (Arbejd when one does not: the statement's Arbejd then reads the frame its
// general way, a function read here again as it was). The expression calls, so the step reports
// as Arbejd's way through KLVaerdiOk reports (KLVaerdiAfRammeOk, here KLKaldAfRammeOk from the
// expression's code and frame count) and stores as it stores. Gemt after a number stored the
// plain way: a call that ran its body restores the caller's run-error flag and stack, so what
// TildelingerAabne asks still holds; Andet otherwise.
[[gnu::always_inline]] inline tTildelt KoerTildelingMedKald(const tPlanTrin& t)
{
    std::array<double, tPlanTrin::MaxLaeste> ramme;
    for (std::size_t i = 0; i < tPlanTrin::MaxLaeste; ++i) {  // unrolled for the few slots
        if (i >= t.antal)
            break;
        if (t.laeste[i] == nullptr)
            ramme[i] = t.funk[i]->LaesSomForaelder();
        else if (!static_cast<const top_Loekk*>(t.laeste[i])->EgetTalOk0(ramme[i]))
            return tTildelt::Arbejd;
    }
    double v = 0;
    if (!KLKaldAfRammeOk(*t.kode, t.antal, ramme.data(), v) || KLFejl) [[unlikely]]
        return tTildelt::Andet;  // as the target stores: nothing while an error is pending
    if (t.oper == ta_Eq && t.maal->GemEnkelt(v)) [[likely]]
        return tTildelt::Gemt;
    tAssignment::GemEnkel(t.maal, t.oper, v);
    return tTildelt::Andet;
}

// The step's own work while TildelingerAabne holds; Arbejd for the steps that have none.
[[gnu::always_inline]] inline tTildelt KoerTrin(const tPlanTrin& t)
{
    if (t.art == tPlanTrin::tArt::Tildeling) [[likely]]
        return KoerTildeling(t);
    if (t.art == tPlanTrin::tArt::ElementTildeling)
        return KoerElementTildeling(t);
    if (t.art == tPlanTrin::tArt::TildelingMedKald)
        return KoerTildelingMedKald(t);
    return tTildelt::Arbejd;
}

[[gnu::always_inline]] inline void tKaedePlan::KoerHer() const
{
    bool aabne = TildelingerAabne();
    KoerHer(aabne);
}

[[gnu::always_inline]] inline void tKaedePlan::KoerHer(bool& aabne) const
{
    for (const tPlanTrin& t : FTrin) {
        tStatement* s = t.stm;
        const tTildelt udfald = aabne ? KoerTrin(t) : tTildelt::Arbejd;
        const auto efterSlip = [&aabne] { aabne = TildelingerAabne(); };
        if (udfald == tTildelt::Gemt) {
            // No error was pending (TildelingerAabne) and the step made none.
            if (!s->FaellesTrin<true>(efterSlip))
                return;
            continue;
        }
        if (udfald == tTildelt::Arbejd && !s->Arbejd())
            return;
        aabne = TildelingerAabne();
        if (!s->FaellesTrin(efterSlip))
            return;
    }
}

// KoerUnderKaede with the run of the chain's prepared form inline.
[[gnu::always_inline]] inline void KoerUnderKaedeHer(tStatement* kaede)
{
    if (kaede == nullptr)
        return;
    if (const tKaedePlan* plan = kaede->FaerdigPlan()) [[likely]]
        plan->KoerHer();
    else
        kaede->KoerKaede();
}

// A loop's body run pass after pass (the for loop's): KoerUnderKaedeHer with the body's prepared
// form found once and TildelingerAabne kept from one pass to the next. The loop calls Aendret
// after whatever of its own between passes could change what TildelingerAabne asks: a yield, a
// store other than the plain one.
class tKropKoersel {
public:
    explicit tKropKoersel(tStatement* kaede) : FKaede(kaede) {}

    void Aendret() { FAabne = TildelingerAabne(); }
    [[gnu::always_inline]] void Koer()
    {
        if (FPlan != nullptr) [[likely]] {
            FPlan->KoerHer(FAabne);
            return;
        }
        // The first pass makes the prepared form (none for an empty body, or while chains run
        // statement by statement).
        KoerUnderKaedeHer(FKaede);
        FPlan = FKaede != nullptr ? FKaede->FaerdigPlan() : nullptr;
        Aendret();
    }

private:
    tStatement* FKaede;
    const tKaedePlan* FPlan = nullptr;
    bool FAabne = false;
};
