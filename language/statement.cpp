#include "language/statement.h"

#include "datamodel/programexpr.h"
#include "language/runstate.h"

#include <vector>

// ============================== tStatement ==============================

tStatement::tStatement(Word lnr) : FLinjeNr(lnr), FIKlar(sByggerKlar) {}

tStatement::~tStatement()
{
    tStatement* n = Fnext;
    Fnext = nullptr;
    while (n != nullptr) {
        tStatement* naeste = n->Fnext;
        n->Fnext = nullptr;
        delete n;
        n = naeste;
    }
}

bool tStatement::FaellesTrin()
{
    if (KLFejl && KLFejlLinje < 0) {
        KLFejlLinje = FLinjeNr;
        KLFejlIKlar = FIKlar;
    }
    TaelStatement();
    return !KLStop && !KLReturn;
}

void tStatement::KoerKaede()
{
    for (tStatement* s = this; s != nullptr; s = s->Fnext)
        if (!s->Arbejd() || !s->FaellesTrin())
            return;
}

void tStatement::Udfoer()
{
    const tKLKropTilstand kalder = KLKropStart();
    KoerKaede();
    KLKropSlut(kalder);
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
    return KLUdregnOk(FE) && KLStak->Pop() != 0.0;
}

tUdtrListe::~tUdtrListe()
{
    delete Fudtryk;
    tUdtrListe* n = Fnext;
    Fnext = nullptr;
    while (n != nullptr) {
        tUdtrListe* naeste = n->Fnext;
        n->Fnext = nullptr;
        delete n;
        n = naeste;
    }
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
    tRange* n = Fnext;
    Fnext = nullptr;
    while (n != nullptr) {
        tRange* naeste = n->Fnext;
        n->Fnext = nullptr;
        delete n;
        n = naeste;
    }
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
    if (!KLUdregnOk(Fnum)) {
        fejl = true;
        return false;
    }
    return KLStak->Pop() == u;
}

tRange2::~tRange2()
{
    delete Fnum2;
}

bool tRange2::Passer(double u, bool& fejl)
{
    if (!KLUdregnOk(Fnum)) {
        fejl = true;
        return false;
    }
    const double lo = KLStak->Pop();
    if (!KLUdregnOk(Fnum2)) {
        fejl = true;
        return false;
    }
    const double hi = KLStak->Pop();
    return lo <= u && u <= hi;
}
