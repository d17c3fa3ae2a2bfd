#pragma once

// The run of a prepared chain (tKaedePlan::Koer), inline: the loops that run a chain at every
// pass (for, while, repeat, the passes of the loop program) include it, so that a short body
// takes no call to its run. Not for files that include simplestmts.h, whose stop statement
// bears a name the evaluator's header uses.

#include "engine/expr/evaluator.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "language/assignstmt.h"
#include "language/kaedeplan.h"
#include "language/runstate.h"
#include "language/statement.h"

#include <array>

// A Tildeling step: the direct way of tAssignment::Arbejd with the target, the code and the
// variables at hand. True when the step is done: by that way, while the direct values are on, the
// frame is free and every variable holds a number, or with nothing to do while a run error is
// pending. False when the statement's Arbejd must do it: its direct way then fails as this one
// did, with nothing done, and it takes its general way.
[[gnu::always_inline]] inline bool KoerTildeling(const tPlanTrin& t)
{
    if (KLFejl)
        return true;
    std::array<double, tPlanTrin::MaxLaeste> ramme;
    double v = 0;
    Integer err = 0;
    if (!KLDirekteVaerdier || !top_KLFormell::RammeFri(KLStak, KLFrame) ||
        !top_Loekk::EgneTalOk(t.laeste.data(), t.antal, ramme.data()) || !UdregnRammeOk(*t.kode, ramme.data(), v, err))
        [[unlikely]]
        return false;
    tAssignment::GemEnkel(t.maal, t.oper, v);
    return true;
}

[[gnu::always_inline]] inline void tKaedePlan::KoerHer() const
{
    for (const tPlanTrin& t : FTrin) {
        tStatement* s = t.stm;
        if (t.art != tPlanTrin::tArt::Tildeling || !KoerTildeling(t)) {
            if (!s->Arbejd())
                return;
        }
        if (!s->FaellesTrin())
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
