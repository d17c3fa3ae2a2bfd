/*
 * Runs assignments by evaluating the right side first and then handing the number to a target, so
 * a failed evaluation leaves the target unchanged. The number travels on KLStak, where DoSave
 * takes it off, or directly as a double while KLDirekteVaerdier is set. KLFejl, shared with the
 * evaluator and the targets, is looked at before any work. ForberedTrin describes simple
 * assignments as a plan step that points into the statement, which must therefore outlive the
 * step.
 */
#include "language/assignstmt.h"

#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "language/assigntargets.h"
#include "language/runstate.h"

#include <algorithm>
#include <cstdint>
#include <span>

// ---- target := e ----

tAssignment::tAssignment(Word Lnr, std::unique_ptr<tStoreVar> aStore, tAssign_Nr aOper,
                         std::unique_ptr<top_KLFormell> aUdtryk)
    : tStatement(Lnr), Fstore(std::move(aStore)), Foper(aOper), FUdtryk(std::move(aUdtryk))
{
    // Both shortcuts require a right side, so wherever FEnkelVar or FElement is set the code below
    // uses FUdtryk without a null test. A limited variable fails the Loekk test and keeps going
    // through its target, which checks the range.
    if (const auto* var = dynamic_cast<const tStoreLoekk*>(Fstore.get());
        var != nullptr && var->Fvar != nullptr && var->Fvar->FSlags == Loekk && FUdtryk != nullptr)
        FEnkelVar = var->Fvar;
    if (auto* element = dynamic_cast<tStoreColNr*>(Fstore.get());
        element != nullptr && element->Fvar != nullptr && FUdtryk != nullptr)
        FElement = element;
}

bool tAssignment::Arbejd()
{
    if (KLFejl)
        return true;
    // A plain variable given the number of an expression of program variables: the direct way
    // without its general machinery, when it can be had so.
    if (double v = 0; FEnkelVar != nullptr && KLDirekteVaerdier && FUdtryk->VariabelTal(KLStak, KLFrame, v)) {
        GemEnkel(FEnkelVar, Foper, v);
        return true;
    }
    if (FUdtryk == nullptr || Fstore == nullptr) {
        SetKLFejl(va_na);
    } else if (!KLDirekteVaerdier) {
        // The value stays on KLStak for DoSave to pop, whereas the next branch receives it as a
        // double.
        if (KLUdregnOk(FUdtryk))
            Fstore->DoSave(Foper);
    } else if (double v = 0; KLVaerdiOk(FUdtryk, v)) {
        if (FEnkelVar == nullptr)
            Fstore->GemTal(Foper, v);
        else if (!KLFejl)
            GemEnkel(FEnkelVar, Foper, v);  // as the target stores it: nothing while an error is pending
    }
    return true;
}

void tAssignment::ForberedTrin(tPlanTrin& t)
{
    if (FEnkelVar == nullptr && FElement == nullptr)
        return;
    std::span<top_datt* const> kilder;
    std::span<top_Loekk* const> vars;
    std::span<top_Funkk* const> funks;
    std::uint32_t soejler = 0;
    if (FUdtryk->KunVariableOgSoejlerOk(kilder, soejler)) {
        // The size test and ForberedRaekke come before the first write to t, so an assignment that
        // does not fit leaves the step as it was.
        if (kilder.size() > tPlanTrin::MaxLaeste)
            return;
        if (FEnkelVar != nullptr) {
            t.art = tPlanTrin::tArt::Tildeling;
            t.maal = FEnkelVar;
        } else if (FElement->ForberedRaekke()) {
            t.art = tPlanTrin::tArt::ElementTildeling;
            t.element = FElement;
        } else {
            return;
        }
        t.antal = Byte(kilder.size());
        std::copy(kilder.begin(), kilder.end(), t.laeste.begin());
    } else if (FEnkelVar != nullptr && FUdtryk->VariableOgKaldOk(vars, funks)) {
        if (vars.size() > tPlanTrin::MaxLaeste)
            return;
        t.art = tPlanTrin::tArt::TildelingMedKald;
        t.maal = FEnkelVar;
        t.antal = Byte(vars.size());
        std::copy(vars.begin(), vars.end(), t.laeste.begin());
        std::copy(funks.begin(), funks.end(), t.funk.begin());
        t.udtryk = FUdtryk.get();
    } else {
        return;
    }
    t.oper = Foper;
    t.soejler = Byte(soejler);
    t.kode = &FUdtryk->Fcode;
}

// ---- a, b := e1, e2 ----

bool tParalAssignment::Arbejd()
{
    if (KLFejl)
        return true;
    if (Fstrlst == nullptr || FudtrLst == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    FudtrLst->Beregn();
    // An error from the right sides skips the whole list, while one raised by a target leaves the
    // earlier stores in place.
    if (!KLFejl)
        Fstrlst->DoSave(Foper);
    return true;
}

// ---- x := e [lo .. hi] ----

bool tKLLimitAss::GraenseOk(const std::unique_ptr<top_KLFormell>& e, double dflt, double& v)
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
    // Both limits must evaluate before SetRange is reached, so a failing one keeps the former
    // range.
    if (!GraenseOk(Fmin, -IngenGraense, lo) || !GraenseOk(Fmax, IngenGraense, hi))
        return true;
    // The new range stays even if the right side then fails. The store tests the combined value:
    // with x at 8, x :+ 5 [0 .. 10] stores 13 and stops the run.
    FVar->SetRange(lo, hi);
    if (double v = 0; KLVaerdiOk(Fudtryk, v))
        GemILoekk(FVar, FOper, v, true);
    return true;
}
