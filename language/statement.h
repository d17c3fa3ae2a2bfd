#pragma once

// The statement chain of the programs. A parsed program is a singly linked chain of statements;
// each does its own work (Arbejd) and then the step every statement ends with: the line of the
// first run error is recorded, the statement is counted (the event loop runs at every 1001st),
// and the chain goes on unless a stop or a return is pending. A chain is walked iteratively, so
// its length costs no native stack.
//
// A statement owns what it refers to except data objects: its expressions, its sub-chains, its
// expression holders and its successor, that is the whole rest of its chain, each through a
// std::unique_ptr. A chain is freed one statement at a time (ownedchain.h).
//
// A chain runs through its prepared form (tKaedePlan, kaedeplan.h), made on its first run and
// owned by the statement it starts with; with KLForberedteKaeder cleared it runs statement by
// statement instead, the general way the prepared one must agree with.
//
// A chain is also the body of a user function (tKLKrop): the function call runs it through
// Udfoer, with the error bookkeeping of a body.
//
// Also here: the small expression holders that the control statements and the assignments share
// (tBoolExpr, tUdtrListe, tRange, tRange2).

#include "engine/basetypes.h"
#include "datamodel/programexpr.h"
#include "datamodel/userfunction.h"
#include "language/kaedeplan.h"
#include "language/runstate.h"

#include <memory>

class tStatement : public tKLKrop {
public:
    // The line as the program lexer numbers it; the program is the one being parsed now.
    explicit tStatement(Word lnr);
    // Frees the rest of the chain (iteratively).
    ~tStatement() override;
    tStatement(const tStatement&) = delete;
    tStatement& operator=(const tStatement&) = delete;

    std::unique_ptr<tStatement> Fnext;
    Word FLinjeNr;
    bool FIKlar;  // the line is a line of the set-up program (else of the loop program)

    // Runs the chain from this statement on: every statement does its work and then the common
    // step, until the chain ends or a statement ends it. Inline: the loops run their bodies
    // through it.
    void KoerKaede()
    {
        if (FPlan != nullptr && KLForberedteKaeder) [[likely]]
            FPlan->Koer();
        else
            KoerUdenPlan();
    }
    // The prepared form of the chain while chains run through theirs (KLForberedteKaeder); nil
    // before the chain's first run has made it.
    const tKaedePlan* FaerdigPlan() const { return KLForberedteKaeder ? FPlan.get() : nullptr; }
    // Runs the chain as the body of a user function (see tKLKrop).
    void Udfoer() final;
    // Runs this statement alone, common step included, and returns the next one.
    tStatement* Step();

    void SetNext(std::unique_ptr<tStatement> next) { Fnext = std::move(next); }
    // Links aStm (a statement or chain) after the last statement of this chain.
    void Append(std::unique_ptr<tStatement> aStm);
    tStatement* Getnext() const { return Fnext.get(); }

    // The parser tells which program it reads: statements made from now on belong to it.
    static void SetByggerKlar(bool klar) { sByggerKlar = klar; }

protected:
    // The statement's own work. False ends the chain here, without the common step.
    virtual bool Arbejd() { return true; }
    // What the statement hands to its step in a prepared chain, whose stm is the statement: by
    // default nothing, and the step runs Arbejd.
    virtual void ForberedTrin(tPlanTrin&) {}

private:
    friend class tKaedePlan;

    // KoerKaede before the chain has its prepared form (which is made now), or without it.
    void KoerUdenPlan();

    // The common step after the work; false when the chain ends here. Inline: it runs after
    // every statement of every chain.
    [[gnu::always_inline]] bool FaellesTrin() { return FaellesTrin([] {}); }
    // The same, with efterSlip run after the yield of the statement counter, if it yields.
    // UdenFejl: the caller knows that no run error is pending (the work neither found one nor
    // made one), so the error line is not looked at.
    template <bool UdenFejl = false, class tEfterSlip>
    [[gnu::always_inline]] bool FaellesTrin(tEfterSlip&& efterSlip)
    {
        if (!UdenFejl && KLFejl && KLFejlLinje < 0) [[unlikely]] {
            KLFejlLinje = FLinjeNr;
            KLFejlIKlar = FIKlar;
        }
        TaelStatement(efterSlip);
        return !KLStopEllerRetur();
    }

    std::unique_ptr<tKaedePlan> FPlan;  // the prepared form of the chain from here on

    static inline bool sByggerKlar = true;
};

// Runs a sub-chain (nothing for none).
inline void KoerUnderKaede(tStatement* kaede)
{
    if (kaede != nullptr)
        kaede->KoerKaede();
}

// A condition.
class tBoolExpr {
public:
    explicit tBoolExpr(std::unique_ptr<top_KLFormell> aBexp) : FE(std::move(aBexp)) {}

    std::unique_ptr<top_KLFormell> FE;
    // True when the condition evaluates to a number other than 0; false when it fails (the run
    // error is reported).
    bool Beregn();
};

// A list of expressions, evaluated together: Beregn leaves n values on KLStak, the first
// expression's on top and the last one's lowest, all evaluated in list order before any is used.
class tUdtrListe {
public:
    explicit tUdtrListe(std::unique_ptr<top_KLFormell> u) : Fudtryk(std::move(u)) {}
    // Frees the rest of the list (iteratively).
    ~tUdtrListe();
    tUdtrListe(const tUdtrListe&) = delete;
    tUdtrListe& operator=(const tUdtrListe&) = delete;

    std::unique_ptr<top_KLFormell> Fudtryk;
    std::unique_ptr<tUdtrListe> Fnext;

    // Appends a node holding aNext at the end of the list and returns it.
    tUdtrListe* SetNext(std::unique_ptr<top_KLFormell> aNext);
    tUdtrListe* GetNext() const { return Fnext.get(); }
    // Nothing while a run error is pending; on a failure the values already computed are
    // dropped again, so the stack holds all n values or none.
    void Beregn();
};

// One value test of a case branch: exact equality.
class tRange {
public:
    explicit tRange(std::unique_ptr<top_KLFormell> aNum) : Fnum(std::move(aNum)) {}
    // Frees the rest of the list (iteratively).
    virtual ~tRange();
    tRange(const tRange&) = delete;
    tRange& operator=(const tRange&) = delete;

    std::unique_ptr<top_KLFormell> Fnum;
    std::unique_ptr<tRange> Fnext;  // the next test of the same branch

    void SetNext(std::unique_ptr<tRange> aNext) { Fnext = std::move(aNext); }
    tRange* GetNext() const { return Fnext.get(); }
    // This test or a later one of the branch matches u; a test that fails to evaluate answers
    // false and tries none after it.
    bool TestUdtrykok(double u);

protected:
    virtual bool Passer(double u, bool& fejl);
};

// A range test lo .. hi, both ends included.
class tRange2 : public tRange {
public:
    tRange2(std::unique_ptr<top_KLFormell> aNum1, std::unique_ptr<top_KLFormell> aNum2)
        : tRange(std::move(aNum1)), Fnum2(std::move(aNum2)) {}

    std::unique_ptr<top_KLFormell> Fnum2;

protected:
    bool Passer(double u, bool& fejl) override;
};
