#include "language/kaedeplan.h"

#include "engine/expr/evaluator.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "language/assignstmt.h"
#include "language/runstate.h"
#include "language/statement.h"

namespace {

// A Tildeling step: the direct way of tAssignment::Arbejd with the target, the code and the
// variables at hand, while the direct values are on, the frame is free and every variable holds
// a number; else the statement's general way. Inline: it is the step most chains run.
[[gnu::always_inline]] inline void KoerTildeling(const tPlanTrin& t)
{
    if (KLFejl)
        return;
    std::array<double, tPlanTrin::MaxLaeste> ramme;
    double v = 0;
    Integer err = 0;
    if (KLDirekteVaerdier && top_KLFormell::RammeFri(KLStak, KLFrame) &&
        top_Loekk::EgneTalOk(t.laeste.data(), t.antal, ramme.data()) && UdregnRammeOk(*t.kode, ramme.data(), v, err))
        [[likely]]
        tAssignment::GemEnkel(t.maal, t.oper, v);
    else
        static_cast<tAssignment*>(t.stm)->ArbejdGenerelt();
}

}  // namespace

tKaedePlan::tKaedePlan(tStatement* kaede)
{
    for (tStatement* s = kaede; s != nullptr; s = s->Fnext) {
        tPlanTrin& t = FTrin.emplace_back();
        t.stm = s;
        s->ForberedTrin(t);
    }
}

void tKaedePlan::Koer() const
{
    for (const tPlanTrin& t : FTrin) {
        tStatement* s = t.stm;
        switch (t.art) {
        case tPlanTrin::tArt::Tildeling:
            KoerTildeling(t);
            break;
        case tPlanTrin::tArt::Arbejd:
            if (!s->Arbejd())
                return;
            break;
        }
        if (!s->FaellesTrin())
            return;
    }
}
