/*
 * Flattens a linked statement chain into steps that its statements prepare.
 */
#include "language/kaedeplan.h"

#include "language/kaedekoersel.h"
#include "language/statement.h"

tKaedePlan::tKaedePlan(tStatement* kaede)
{
    for (tStatement* s = kaede; s != nullptr; s = s->Fnext.get()) {
        // The next emplace_back may move the steps, so t must not be kept.
        tPlanTrin& t = FTrin.emplace_back();
        t.stm = s;
        s->ForberedTrin(t);
    }
}

void tKaedePlan::Koer() const
{
    KoerHer();
}
