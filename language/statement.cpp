#include "language/statement.h"

#include "datamodel/programexpr.h"
#include "language/runstate.h"

#include <vector>

namespace {

// Frees the rest of a linked list one node at a time, so that its length costs no native stack:
// each node is unlinked before it is freed, and its own destructor then finds no successor.
template <class T>
void SletResten(T*& naesteFelt)
{
    T* n = naesteFelt;
    naesteFelt = nullptr;
    while (n != nullptr) {
        T* naeste = n->Fnext;
        n->Fnext = nullptr;
        delete n;
        n = naeste;
    }
}

}  // namespace

// ============================== tStatement ==============================

tStatement::tStatement(Word lnr) : FLinjeNr(lnr), FIKlar(sByggerKlar) {}

tStatement::~tStatement()
{
    SletResten(Fnext);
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
    for (tStatement* s = this; s != nullptr; s = s->Fnext)
        if (!s->Arbejd() || !s->FaellesTrin())
            return;
}

tStatement* tStatement::Step()
{
    if (Arbejd())
        FaellesTrin();
    return Fnext;
}

void tStatement::Append(tStatement* aStm)
{
    tStatement* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext;
    s->Fnext = aStm;
}

// ============================== Expression holders ==============================

tBoolExpr::~tBoolExpr()
{
    delete FE;
}

bool tBoolExpr::Beregn()
{
    double v = 0.0;
    return KLVaerdiOk(FE, v) && v != 0.0;
}

tUdtrListe::~tUdtrListe()
{
    delete Fudtryk;
    SletResten(Fnext);
}

tUdtrListe* tUdtrListe::SetNext(top_KLFormell* aNext)
{
    tUdtrListe* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext;
    s->Fnext = new tUdtrListe(aNext);
    return s->Fnext;
}

void tUdtrListe::Beregn()
{
    if (KLFejl)
        return;
    std::vector<double> vaerdier;
    for (tUdtrListe* n = this; n != nullptr; n = n->Fnext) {
        if (!KLUdregnOk(n->Fudtryk))
            return;
        vaerdier.push_back(KLStak->Pop());
    }
    for (auto it = vaerdier.rbegin(); it != vaerdier.rend(); ++it)
        KLStak->Push(*it);
}

tRange::~tRange()
{
    delete Fnum;
    SletResten(Fnext);
}

bool tRange::TestUdtrykok(double u)
{
    for (tRange* t = this; t != nullptr; t = t->Fnext) {
        bool fejl = false;
        if (t->Passer(u, fejl))
            return true;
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

tRange2::~tRange2()
{
    delete Fnum2;
}

bool tRange2::Passer(double u, bool& fejl)
{
    double lo = 0.0;
    double hi = 0.0;
    if (!KLVaerdiOk(Fnum, lo) || !KLVaerdiOk(Fnum2, hi)) {
        fejl = true;
        return false;
    }
    return lo <= u && u <= hi;
}
