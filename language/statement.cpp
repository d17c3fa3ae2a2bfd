/*
 * Runs statement chains and evaluates the small holders that other statements draw on. Udfoer
 * brackets KoerKaede with the bookkeeping of a function body; KoerKaede falls back on
 * KoerUdenPlan, which either builds the plan kept by the first statement or walks the links. The
 * holders pass values through KLStak or answer true or false, and a failed evaluation ends their
 * work at once.
 */
#include "language/statement.h"

#include "datamodel/programexpr.h"
#include "language/ownedchain.h"
#include "language/runstate.h"

#include <vector>

// ============================== tStatement ==============================

tStatement::tStatement(Word lnr) : FLinjeNr(lnr), FIKlar(sByggerKlar) {}

tStatement::~tStatement()
{
    SletResten<&tStatement::Fnext>(Fnext);
}

void tStatement::Udfoer()
{
    const tKLKropTilstand kalder = KLKropStart();
    KoerKaede();
    KLKropSlut(kalder);
}

void tStatement::KoerUdenPlan()
{
    if (KLForberedteKaeder) {
        FPlan = std::make_unique<tKaedePlan>(this);
        FPlan->Koer();
        return;
    }
    // The || skips FaellesTrin when Arbejd answers false, so that statement is not counted.
    for (tStatement* s = this; s != nullptr; s = s->Fnext.get())
        if (!s->Arbejd() || !s->FaellesTrin())
            return;
}

tStatement* tStatement::Step()
{
    if (Arbejd())
        FaellesTrin();
    return Fnext.get();
}

void tStatement::Append(std::unique_ptr<tStatement> aStm)
{
    tStatement* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext.get();
    s->Fnext = std::move(aStm);
}

// ============================== Expression holders ==============================

bool tBoolExpr::Beregn()
{
    double v = 0.0;
    return KLVaerdiOk(FE, v) && v != 0.0;
}

tUdtrListe::~tUdtrListe()
{
    SletResten<&tUdtrListe::Fnext>(Fnext);
}

tUdtrListe* tUdtrListe::SetNext(std::unique_ptr<top_KLFormell> aNext)
{
    tUdtrListe* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext.get();
    s->Fnext = std::make_unique<tUdtrListe>(std::move(aNext));
    return s->Fnext.get();
}

void tUdtrListe::Beregn()
{
    if (KLFejl)
        return;
    std::vector<double> vaerdier;
    for (tUdtrListe* n = this; n != nullptr; n = n->Fnext.get()) {
        if (!KLUdregnOk(n->Fudtryk))
            return;
        vaerdier.push_back(KLStak->Pop());
    }
    // Pushed backwards: for the list 1, 2, 3 the pushes are 3, 2, 1, so the first pop yields 1.
    for (auto it = vaerdier.rbegin(); it != vaerdier.rend(); ++it)
        KLStak->Push(*it);
}

tRange::~tRange()
{
    SletResten<&tRange::Fnext>(Fnext);
}

bool tRange::TestUdtrykok(double u)
{
    for (tRange* t = this; t != nullptr; t = t->Fnext.get()) {
        bool fejl = false;
        if (t->Passer(u, fejl))
            return true;
        // A failed test and a mismatch both answer false; fejl tells them apart, so only a
        // mismatch moves on to the next test.
        if (fejl)
            return false;
    }
    return false;
}

bool tRange::Passer(double u, bool& fejl)
{
    double v = 0.0;
    if (!KLVaerdiOk(Fnum, v)) {
        fejl = true;
        return false;
    }
    return v == u;
}

bool tRange2::Passer(double u, bool& fejl)
{
    double lo = 0.0;
    double hi = 0.0;
    if (!KLVaerdiOk(Fnum, lo) || !KLVaerdiOk(Fnum2, hi)) {
        fejl = true;
        return false;
    }
    // A reversed range such as 5 .. 2 matches nothing.
    return lo <= u && u <= hi;
}
