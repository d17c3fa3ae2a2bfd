#pragma once

// User functions and procedures of the programs. A top_Funkk is called from compiled code (the
// call instruction) like a function row: its arguments are on top of the caller's value stack.
// The call builds a frame there (parameter i at frame base + i, then one slot per local of the
// body, a fresh program column for each column local), switches the programs' run state to that
// frame, runs the body (a statement chain of the programs) and replaces the frame by the result.
//
// The data model does not know the statements or the run state of the programs; it reaches them
// through two small interfaces that the program language implements: tKLKrop, the body (the
// statement class derives from it), and tKLMiljoe, the run state (value stack, frame base,
// run-error and return flags, the program-level locals), installed once with SetKLMiljoe.
//
// A function has no value of its own and no parent edges: it is a child of the objects its body
// reads (name binding makes those edges through TilfoejKilde), so that a change of anything the
// body reads invalidates the function and, from it, every formula that calls it. The function
// remembers those edges: it makes them again when an object drops them while setting up its own
// dependants (a rename), and removes them when it goes, so no object keeps an edge to a freed
// function.

#include "engine/basetypes.h"
#include "engine/expr/stackarr.h"
#include "engine/expr/valpk.h"
#include "datamodel/datobj.h"

#include <QString>

#include <vector>

class top_KLFormell;

// The body of a function or procedure: the first statement of its chain. Udfoer runs the chain.
class tKLKrop {
public:
    virtual ~tKLKrop() = default;
    virtual void Udfoer() = 0;
    // A body that is the return of one expression, alone: that expression, whose number a call
    // may give without a frame of the run state (top_KLFormell::VaerdiAfParametreOk) when it is
    // plain arithmetic on the parameters and on program variables holding numbers. Nil (the
    // base) for every other body. Asked once, when the finished body is stored.
    virtual top_KLFormell* DirekteUdtryk() const;
};

// The run state of the programs as a call sees it.
class tKLMiljoe {
public:
    virtual ~tKLMiljoe() = default;
    // The current frame: the program value stack, the frame base and the run-error flag.
    virtual void KLGetFrame(tStackArr*& stack, Word& frame, bool& err) = 0;
    // Installs a frame. A call restores the caller's frame with this while the body's run-error
    // flag and error kind are still the current ones, so the run state may keep the body's
    // error kind for the report.
    virtual void KLSetFrame(tStackArr* stack, Word frame, bool err) = 0;
    // The return flag: a return statement has run.
    virtual bool KLReturn() const = 0;
    virtual void SetKLReturn(bool on) = 0;
    // The program-level locals: their number and the stack that holds them (local-slot rule: a
    // local number below KLNumLocals is that slot of KLLocStak, any other one the slot frame
    // base + nr - KLNumLocals of the value stack).
    virtual Word KLNumLocals() const = 0;
    virtual tStackArr* KLLocStak() const = 0;

    // A call without a frame (see KLDirekteKald) stands for the run of a body of one statement:
    // it may be made only while counting that statement reaches no yield, and it leaves the run
    // state as that run would: the statement counted, no return pending, no error of a body
    // kept for the caller's report. A run state that allows such calls hands its statement
    // counter and those two flags over (SetDirekteKaldTilstand), so that a call reaches them
    // without a virtual call; one that does not (the base) allows none.
    bool DirekteKaldMuligt() const
    {
        return *mRegnskab.taeller < mRegnskab.graense;
    }
    void DirekteKaldUdfoert() const { mRegnskab.Udfoert(); }
    // The same as plain data, for the evaluator to make (tDataObjekt::IndreKrop).
    const tIndreKaldRegnskab& DirekteKaldRegnskab() const { return mRegnskab; }

protected:
    // taeller: the statement counter, which reaches a yield when counting takes it past graense.
    void SetDirekteKaldTilstand(Cardinal& taeller, Cardinal graense, bool& retur, bool& indreFejl)
    {
        mRegnskab = {&taeller, &retur, &indreFejl, graense};
    }

private:
    tIndreKaldRegnskab mRegnskab;  // the counter and its limit, the return flag, the error of a body
};

// Calls without the stack: a function whose body is one return of plain arithmetic gives its
// result on a frame of its own inside the calling evaluation (tKLKrop::DirekteUdtryk), and a
// program expression that calls runs on a frame of its own until a call must run its body;
// cleared, every call runs its body on the stack, the general way the direct one must agree
// with, as the tests compare. An expression takes the setting at its first run after a compile.
// The evaluator reads it beside the rest of the run state's side of such calls.
inline bool& KLDirekteKald = gIndreKaldTilstand.tilladt;

// Installs the run state (the program language does, once); returns the one installed before.
tKLMiljoe* SetKLMiljoe(tKLMiljoe* miljoe);
// The installed run state; nil when none is.
tKLMiljoe* KLMiljoe();
// The calls of user-function bodies now running, one inside the other; 0 outside every body.
int KaldDybde();

class top_Funkk : public top_datt {
public:
    // No parameters, empty type strings, no body; a function (FIsFunk) until the registry says.
    top_Funkk();
    ~top_Funkk() override;

    // ---- Fields ----
    tValPk Fvalpk;          // validity only: the function has no value of its own
    Word FnumParams = 0;    // number of parameters
    QString FPartypes;      // one type letter per parameter: u, v, s, t, n
    QString FLocTypes;      // one type letter per local of the body
    tKLKrop* FStatement = nullptr;  // the body; owned
    bool FIsFunk = true;    // a function (true) or a procedure (false)

    // ---- Overrides ----
    // The dependants of a rename are set up again; the function itself only makes again the
    // edges that the renamed object dropped.
    void Genopstil() override;
    // The function itself, for every row (the call instruction takes it from the frame).
    double GetVaerdi(Word nr) override;
    void Ugyldiggoer(Word nr) override;
    void Goerfaerdig(Word nr) override;
    // Always va_tal: there is nothing to compute.
    tValiditet Goergyldig(Word nr) override;
    // The call. Err: 0 and the result in place of the arguments; otherwise the caller's stack
    // as it came in and 14 (no body, or a function body that ended without returning a value),
    // 1 (the body ended in a run error), 40 (the value stack is full) or 41 (calls nested deeper
    // than the evaluator allows). A procedure's result is 0. The caller's frame, run-error
    // flag included, is restored in every case.
    void CallFunc(tStackArr& CallStak, Integer& Err) override;
    // A function without locals whose body is one expression (tKLKrop::DirekteUdtryk) is called
    // without the stack when the expression allows it (top_KLFormell::VaerdiAfParametreOk), the
    // run state does (tKLMiljoe::DirekteKaldMuligt) and CallFunc would not stop at the nesting
    // limit.
    int KaldDirekte(const double* top, int fra, int til, double& v) final;
    // The same call run by the calling evaluation inside its own run, for a body of the
    // parameters alone (top_KLFormell::KunParametreKode) whenever KaldDirekte would run it.
    const tCodeArr* IndreKrop(int fra, int til, int& n, const tIndreKaldRegnskab*& regnskab) final;
    Word NumParams() const override { return FnumParams; }
    bool IsFunk() const override { return FIsFunk; }
    // n + 65536 * m, n the parameter count and bit i - 1 of m set when parameter i (1 .. 15,
    // the ones a call can type) is not a plain number.
    Integer DanParamKode() const override;
    QString ParamTyper() const override { return FPartypes; }
    // An object the body reads is going: it is forgotten.
    void FjernForaelder(const top_datt* par) override;
    // The body goes, then the edges on what it read, then the name (the callers bind anew).
    void FoerSlet() override;

    // ---- Operations ----
    // Goergyldig(nr) followed by GetVaerdi(nr), for the expressions that read the function as a
    // parent (a call takes it from the frame), without virtual calls: always a number.
    double LaesSomForaelder()
    {
        if (Fvalpk.GetVali() != va_tal || !Fvalpk.IsGyldig())
            top_Funkk::Goergyldig(0);
        return ObjektTilTal(this);
    }
    // One more local of the body, of type letter ptyp.
    void NyLocal(QChar ptyp) { FLocTypes.append(ptyp); }
    // Stores the body (a previous one is freed) and sets every dependant up again, so that the
    // expressions calling the function are compiled against the finished definition.
    void SetStatement(tKLKrop* astm);
    // The function becomes a child of aKilde (something its body reads) with the edge
    // (opmet, nr), and remembers it. False when aKilde's child list is full.
    bool TilfoejKilde(top_datt* aKilde, topdatType opmet, Word nr);

private:
    // Removes every child edge naming the function from the objects its body reads.
    void SlipKilder();
    // Whether a call taking fra .. til arguments may be made without the stack now (see
    // KaldDirekte).
    bool DirekteKaldTilladt(int fra, int til) const;

    std::vector<tVarRef> FKilder;  // the child edges made by TilfoejKilde (object, method, row)
    // The body's one expression (tKLKrop::DirekteUdtryk), taken when the body is stored, so that
    // a call reaches it without asking the body; nil without a body or for any other body.
    top_KLFormell* FDirekteUdtryk = nullptr;
    // That expression's code when it runs on the parameters alone, taken by IndreKrop once the
    // expression knows it (top_KLFormell::KunParametreKode); nil until then and for any other body.
    const tCodeArr* FIndreKrop = nullptr;
    // IndreKrop's answer for FIndreKrop, published (tDataObjekt::IndreKaldForm) once IndreKrop has
    // given it, and withdrawn with FIndreKrop.
    tIndreKaldForm FIndreForm;
};
