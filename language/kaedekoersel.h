#pragma once

// The run of a prepared chain (tKaedePlan::Koer), inline: the loops that run a chain at every
// pass (for, while, repeat, the passes of the loop program) include it, so that a short body
// takes no call to its run.

#include "engine/expr/evaluator.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "datamodel/userfunction.h"
#include "language/assignstmt.h"
#include "language/kaedeplan.h"
#include "language/runstate.h"
#include "language/statement.h"

#include <array>

// What the direct way of every Tildeling step asks of the run state: no run error is pending, the
// direct values are on and the frame is free. A chain's run asks it once and again only after what
// could change it: a statement's own work, a store other than the plain one, a yield. (While an
// error is pending an assignment's Arbejd does nothing, as its step would.)
[[gnu::always_inline]] inline bool TildelingerAabne()
{
    return !KLFejl && KLDirekteVaerdier && top_KLFormell::RammeFri(KLStak, KLFrame);
}

// The numbers of the variables a Tildeling step reads into ramme, unrolled for the few it holds;
// false when one holds no number of its own (as top_Loekk::EgneTalOk).
[[gnu::always_inline]] inline bool LaesteTal(const tPlanTrin& t, double* ramme)
{
    static_assert(tPlanTrin::MaxLaeste == 4);
    switch (t.antal) {
    case 4:
        if (!t.laeste[3]->EgetTalOk0(ramme[3]))
            return false;
        [[fallthrough]];
    case 3:
        if (!t.laeste[2]->EgetTalOk0(ramme[2]))
            return false;
        [[fallthrough]];
    case 2:
        if (!t.laeste[1]->EgetTalOk0(ramme[1]))
            return false;
        [[fallthrough]];
    case 1:
        return t.laeste[0]->EgetTalOk0(ramme[0]);
    default:
        return true;
    }
}

// How a Tildeling step went.
enum class tTildelt : Byte {
    Gemt,    // the number stored the plain way
    Andet,   // done otherwise: stored through the target's general store, or the failure reported
    Arbejd,  // not done: the statement's Arbejd must do it
};

// A Tildeling step while TildelingerAabne holds: the direct way of tAssignment::Arbejd with the
// target, the code and the variables at hand, while every variable holds a number. Arbejd when
// the statement's Arbejd must do the work: its direct way then fails as this one did, with
// nothing done, and it takes its general way.
[[gnu::always_inline]] inline tTildelt KoerTildeling(const tPlanTrin& t)
{
    std::array<double, tPlanTrin::MaxLaeste> ramme;
    double v;     // given by UdregnRammeOk when it succeeds
    Integer err;  // given by UdregnRammeOk
    if (!LaesteTal(t, ramme.data()) || !UdregnRammeOk(*t.kode, ramme.data(), v, err)) [[unlikely]]
        return tTildelt::Arbejd;
    if (t.oper == ta_Eq && t.maal->GemEnkelt(v)) [[likely]]
        return tTildelt::Gemt;
    tAssignment::GemEnkel(t.maal, t.oper, v);
    return tTildelt::Andet;
}

// A TildelingMedKald step while TildelingerAabne holds: the work of tAssignment::Arbejd with the
// target, the expression and its frame's variables and functions at hand, when every variable
// holds a number (Arbejd when one does not: the statement's Arbejd then reads the frame its
// general way, a function read here again as it was). The expression calls, so the step reports
// as Arbejd's way through KLVaerdiOk reports (KLVaerdiAfRammeOk) and stores as it stores. Gemt
// after a number stored the plain way: a call that ran its body restores the caller's run-error
// flag and stack, so what TildelingerAabne asks still holds; Andet otherwise.
[[gnu::always_inline]] inline tTildelt KoerTildelingMedKald(const tPlanTrin& t)
{
    std::array<double, tPlanTrin::MaxLaeste> ramme;
    for (std::size_t i = 0; i < tPlanTrin::MaxLaeste; ++i) {  // unrolled for the few slots
        if (i >= t.antal)
            break;
        if (t.laeste[i] == nullptr)
            ramme[i] = t.funk[i]->LaesSomForaelder();
        else if (!t.laeste[i]->EgetTalOk0(ramme[i]))
            return tTildelt::Arbejd;
    }
    double v = 0;
    if (!KLVaerdiAfRammeOk(t.udtryk, ramme.data(), v) || KLFejl) [[unlikely]]
        return tTildelt::Andet;  // as the target stores: nothing while an error is pending
    if (t.oper == ta_Eq && t.maal->GemEnkelt(v)) [[likely]]
        return tTildelt::Gemt;
    tAssignment::GemEnkel(t.maal, t.oper, v);
    return tTildelt::Andet;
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
        const tTildelt udfald = !aabne                                       ? tTildelt::Arbejd
                                : t.art == tPlanTrin::tArt::Tildeling        ? KoerTildeling(t)
                                : t.art == tPlanTrin::tArt::TildelingMedKald ? KoerTildelingMedKald(t)
                                                                             : tTildelt::Arbejd;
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
