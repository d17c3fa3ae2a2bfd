#pragma once

// The control statements of the programs: if / if-else, while, repeat, for and case with its
// branches. Each does its own work and then the common step of every statement; a pending run
// error, stop or return ends loops before their next pass.

#include "language/statement.h"

#include <memory>

class top_Loekk;

class tIfThen : public tStatement {
public:
    tIfThen(Word Lnr, std::unique_ptr<tBoolExpr> Atest, std::unique_ptr<tStatement> aThen)
        : tStatement(Lnr), Ftest(std::move(Atest)), Fthen(std::move(aThen)) {}

    std::unique_ptr<tBoolExpr> Ftest;
    std::unique_ptr<tStatement> Fthen;

protected:
    // The condition is evaluated even while a run error is pending.
    bool Arbejd() override;
};

class tIfElse : public tStatement {
public:
    tIfElse(Word Lnr, std::unique_ptr<tBoolExpr> Atest, std::unique_ptr<tStatement> aThen,
            std::unique_ptr<tStatement> aElse)
        : tStatement(Lnr), Ftest(std::move(Atest)), Fthen(std::move(aThen)), FElse(std::move(aElse)) {}

    std::unique_ptr<tBoolExpr> Ftest;
    std::unique_ptr<tStatement> Fthen;
    std::unique_ptr<tStatement> FElse;

protected:
    // A condition that fails to evaluate runs neither branch.
    bool Arbejd() override;
};

class tWhile : public tStatement {
public:
    tWhile(Word Lnr, std::unique_ptr<tBoolExpr> Atest, std::unique_ptr<tStatement> aDo)
        : tStatement(Lnr), FTest(std::move(Atest)), FDo(std::move(aDo)) {}

    std::unique_ptr<tBoolExpr> FTest;
    std::unique_ptr<tStatement> FDo;

protected:
    bool Arbejd() override;
};

class tRepeat : public tStatement {
public:
    tRepeat(Word Lnr, std::unique_ptr<tBoolExpr> Atest, std::unique_ptr<tStatement> arepeat)
        : tStatement(Lnr), FTest(std::move(Atest)), FRepeat(std::move(arepeat)) {}

    std::unique_ptr<tBoolExpr> FTest;
    std::unique_ptr<tStatement> FRepeat;

protected:
    bool Arbejd() override;
};

// for v := a to b [step s] do ...: the bounds and the step are evaluated once; a negative step
// exchanges the bounds and is negated, so the loop always runs upward; the loop keeps its own
// counter, stored into the variable before each pass.
class tForDo : public tStatement {
public:
    tForDo(Word Lnr, top_Loekk* afV, Word afnr, std::unique_ptr<top_KLFormell> aFra,
           std::unique_ptr<top_KLFormell> aTil, std::unique_ptr<top_KLFormell> astep, std::unique_ptr<tStatement> aDo)
        : tStatement(Lnr), FForVar(afV), FForLocnr(afnr), Fstart(std::move(aFra)), FSlut(std::move(aTil)),
          Fstep(std::move(astep)), FDo(std::move(aDo)) {}

    top_Loekk* FForVar;  // not owned; none for a local
    Word FForLocnr;      // the local used when FForVar is none
    std::unique_ptr<top_KLFormell> Fstart;
    std::unique_ptr<top_KLFormell> FSlut;
    std::unique_ptr<top_KLFormell> Fstep;  // none: step 1
    std::unique_ptr<tStatement> FDo;

protected:
    bool Arbejd() override;

private:
    // Stores the counter v into the loop's variable or local: true for the plain store of a number,
    // which leaves the run state as it was (TildelingerAabne); false for the general store.
    bool GemTaeller(double v);
};

// One branch of a case; Fnext links the next branch of the same case. It is never a link of a
// statement chain of its own.
class tWhen : public tStatement {
public:
    tWhen(Word Lnr, std::unique_ptr<tRange> aRange, std::unique_ptr<tStatement> aWhenStm)
        : tStatement(Lnr), FRange(std::move(aRange)), FwhenStm(std::move(aWhenStm)) {}

    std::unique_ptr<tRange> FRange;
    std::unique_ptr<tStatement> FwhenStm;

    // The first branch from this one whose tests match u runs, and only that one: true then.
    bool Udfoerok(double u);
};

class tCase : public tStatement {
public:
    tCase(Word Lnr, std::unique_ptr<top_KLFormell> aUdtryk, std::unique_ptr<tWhen> aWhen,
          std::unique_ptr<tStatement> aOther)
        : tStatement(Lnr), FUdtryk(std::move(aUdtryk)), FWhen(std::move(aWhen)), FOtherWise(std::move(aOther)) {}

    std::unique_ptr<top_KLFormell> FUdtryk;
    std::unique_ptr<tWhen> FWhen;
    std::unique_ptr<tStatement> FOtherWise;

protected:
    bool Arbejd() override;
};
