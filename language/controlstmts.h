#pragma once

// The control statements of the programs: if / if-else, while, repeat, for and case with its
// branches. Each does its own work and then the common step of every statement; a pending run
// error, stop or return ends loops before their next pass.

#include "language/statement.h"

class top_Loekk;
class top_KLFormell;

class tIfThen : public tStatement {
public:
    tIfThen(Word Lnr, tBoolExpr* Atest, tStatement* aThen) : tStatement(Lnr), Ftest(Atest), Fthen(aThen) {}
    ~tIfThen() override;

    tBoolExpr* Ftest;
    tStatement* Fthen;

protected:
    // The condition is evaluated even while a run error is pending.
    bool Arbejd() override;
};

class tIfElse : public tStatement {
public:
    tIfElse(Word Lnr, tBoolExpr* Atest, tStatement* aThen, tStatement* aElse)
        : tStatement(Lnr), Ftest(Atest), Fthen(aThen), FElse(aElse) {}
    ~tIfElse() override;

    tBoolExpr* Ftest;
    tStatement* Fthen;
    tStatement* FElse;

protected:
    // A condition that fails to evaluate runs neither branch.
    bool Arbejd() override;
};

class tWhile : public tStatement {
public:
    tWhile(Word Lnr, tBoolExpr* Atest, tStatement* aDo) : tStatement(Lnr), FTest(Atest), FDo(aDo) {}
    ~tWhile() override;

    tBoolExpr* FTest;
    tStatement* FDo;

protected:
    bool Arbejd() override;
};

class tRepeat : public tStatement {
public:
    tRepeat(Word Lnr, tBoolExpr* Atest, tStatement* arepeat) : tStatement(Lnr), FTest(Atest), FRepeat(arepeat) {}
    ~tRepeat() override;

    tBoolExpr* FTest;
    tStatement* FRepeat;

protected:
    bool Arbejd() override;
};

// for v := a to b [step s] do ...: the bounds and the step are evaluated once; a negative step
// exchanges the bounds and is negated, so the loop always runs upward; the loop keeps its own
// counter, stored into the variable before each pass.
class tForDo : public tStatement {
public:
    tForDo(Word Lnr, top_Loekk* afV, Word afnr, top_KLFormell* aFra, top_KLFormell* aTil, top_KLFormell* astep,
           tStatement* aDo)
        : tStatement(Lnr), FForVar(afV), FForLocnr(afnr), Fstart(aFra), FSlut(aTil), Fstep(astep), FDo(aDo) {}
    ~tForDo() override;

    top_Loekk* FForVar;  // not owned; none for a local
    Word FForLocnr;      // the local used when FForVar is none
    top_KLFormell* Fstart;
    top_KLFormell* FSlut;
    top_KLFormell* Fstep;  // none: step 1
    tStatement* FDo;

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
    tWhen(Word Lnr, tRange* aRange, tStatement* aWhenStm) : tStatement(Lnr), FRange(aRange), FwhenStm(aWhenStm) {}
    ~tWhen() override;

    tRange* FRange;
    tStatement* FwhenStm;

    // The first branch from this one whose tests match u runs, and only that one: true then.
    bool Udfoerok(double u);
};

class tCase : public tStatement {
public:
    tCase(Word Lnr, top_KLFormell* aUdtryk, tWhen* aWhen, tStatement* aOther)
        : tStatement(Lnr), FUdtryk(aUdtryk), FWhen(aWhen), FOtherWise(aOther) {}
    ~tCase() override;

    top_KLFormell* FUdtryk;
    tWhen* FWhen;
    tStatement* FOtherWise;

protected:
    bool Arbejd() override;
};
