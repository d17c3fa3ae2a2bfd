#pragma once

// The assignment statements of single targets: target := e with its compound forms, the parallel
// assignment a, b, S[i] := e1, e2, e3 and the limited assignment x := e [lo .. hi]. Each owns its
// expressions and targets, never the data objects it writes to. The whole-column assignments are
// in colassign.h.

#include "engine/expr/vocabulary.h"
#include "datamodel/programobjects.h"
#include "language/assigntargets.h"
#include "language/statement.h"

#include <memory>

class top_LimLoekk;
class top_Loekk;

// target := e and its compound forms. The right side is evaluated before anything of the target
// (an index expression, the current value).
class tAssignment : public tStatement {
public:
    tAssignment(Word Lnr, std::unique_ptr<tStoreVar> aStore, tAssign_Nr aOper,
                std::unique_ptr<top_KLFormell> aUdtryk);

    std::unique_ptr<tStoreVar> Fstore;
    tAssign_Nr Foper;
    std::unique_ptr<top_KLFormell> FUdtryk;

    // Stores v into var, a plain program variable, as a target of the operator oper would (the
    // store of the direct way). Inline: the store of most assignments.
    static void GemEnkel(top_Loekk* var, tAssign_Nr oper, double v)
    {
        if (oper == ta_Eq)
            var->GemVaerdi(v);
        else
            GemILoekk(var, oper, v, true);
    }

protected:
    bool Arbejd() override;
    // A plain target given an expression of at most tPlanTrin::MaxLaeste program variables and
    // program columns (whose elements it reads) makes the step a Tildeling, whose run is the
    // direct way of Arbejd (and Arbejd itself where that way is not open); an element of a
    // program column given such an expression, with a fixed index or one of program variables,
    // an ElementTildeling; a plain target given an expression of as many variables and functions
    // that calls (top_KLFormell::VariableOgKaldOk) a TildelingMedKald, whose run is Arbejd's way
    // through KLVaerdiOk with the frame read by the step.
    void ForberedTrin(tPlanTrin& t) override;

private:
    // The target when it is a plain program variable (not a limited one), the target programs
    // store to most: its store needs nothing of the target's machinery.
    top_Loekk* FEnkelVar = nullptr;
    // The target when it is an element of a program column.
    tStoreColNr* FElement = nullptr;
};

// a, b, S[i] := e1, e2, e3: every right side is evaluated before any target is touched; then
// the targets store in order, so a, b := b, a exchanges a and b, and a compound target later in
// the list sees what the earlier ones stored. The parser guarantees as many targets as values.
class tParalAssignment : public tStatement {
public:
    tParalAssignment(Word Lnr, std::unique_ptr<tStoreList> aStrlst, tAssign_Nr aOper,
                     std::unique_ptr<tUdtrListe> aUdtrLst)
        : tStatement(Lnr), Fstrlst(std::move(aStrlst)), Foper(aOper), FudtrLst(std::move(aUdtrLst)) {}

    std::unique_ptr<tStoreList> Fstrlst;
    tAssign_Nr Foper;
    std::unique_ptr<tUdtrListe> FudtrLst;

protected:
    bool Arbejd() override;
};

// x := e [lo .. hi]: the limits are evaluated and set anew on every execution (so limits written
// as expressions follow their current values); a left-out lower limit is none (-1.7e308), a
// left-out upper limit 1.7e308. A value outside the limits gives the variable the kind
// va_outRange and stops the run without a run error. With a run error pending the chain ends
// here.
class tKLLimitAss : public tStatement {
public:
    tKLLimitAss(Word Lnr, top_LimLoekk* aVar, tAssign_Nr aOper, std::unique_ptr<top_KLFormell> aUdtryk,
                std::unique_ptr<top_KLFormell> aMin, std::unique_ptr<top_KLFormell> aMax)
        : tStatement(Lnr), FVar(aVar), FOper(aOper), Fudtryk(std::move(aUdtryk)), Fmin(std::move(aMin)),
          Fmax(std::move(aMax)) {}

    top_LimLoekk* FVar;
    tAssign_Nr FOper;
    std::unique_ptr<top_KLFormell> Fudtryk;
    std::unique_ptr<top_KLFormell> Fmin;  // none when left out
    std::unique_ptr<top_KLFormell> Fmax;  // none when left out

    static constexpr double IngenGraense = 1.7e308;

protected:
    bool Arbejd() override;

private:
    // The limit e, or dflt when it is left out; false when it fails to evaluate.
    static bool GraenseOk(const std::unique_ptr<top_KLFormell>& e, double dflt, double& v);
};
