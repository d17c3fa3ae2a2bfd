#include "language/assignstmt.h"

#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "language/assigntargets.h"
#include "language/runstate.h"

// ---- target := e ----

tAssignment::~tAssignment()
{
    delete Fstore;
    delete FUdtryk;
}

bool tAssignment::Arbejd()
{
    if (KLFejl)
        return true;
    if (FUdtryk == nullptr || Fstore == nullptr) {
        SetKLFejl(va_na);
    } else if (!KLDirekteVaerdier) {
        if (KLUdregnOk(FUdtryk))
            Fstore->DoSave(Foper);
    } else if (double v = 0; KLVaerdiOk(FUdtryk, v)) {
        Fstore->GemTal(Foper, v);
    }
    return true;
}

// ---- a, b := e1, e2 ----

tParalAssignment::~tParalAssignment()
{
    delete Fstrlst;
    delete FudtrLst;
}

bool tParalAssignment::Arbejd()
{
    if (KLFejl)
        return true;
    if (Fstrlst == nullptr || FudtrLst == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    FudtrLst->Beregn();
    if (!KLFejl)
        Fstrlst->DoSave(Foper);
    return true;
}

// ---- x := e [lo .. hi] ----

tKLLimitAss::~tKLLimitAss()
{
    delete Fudtryk;
    delete Fmin;
    delete Fmax;
}

bool tKLLimitAss::GraenseOk(top_KLFormell* e, double dflt, double& v)
{
    v = dflt;
    if (e == nullptr)
        return true;
    return KLVaerdiOk(e, v);
}

bool tKLLimitAss::Arbejd()
{
    if (KLFejl)
        return false;
    if (FVar == nullptr || Fudtryk == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    double lo = 0;
    double hi = 0;
    if (!GraenseOk(Fmin, -IngenGraense, lo) || !GraenseOk(Fmax, IngenGraense, hi))
        return true;
    FVar->SetRange(lo, hi);
    if (double v = 0; KLVaerdiOk(Fudtryk, v))
        GemILoekk(FVar, FOper, v, true);
    return true;
}
