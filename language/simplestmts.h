#pragma once

// The simple statements of the programs: pause, stop, updaterate, showvalue, a procedure call,
// return and the end of a procedure body. None of them tests a pending run error before it
// starts: with an error pending they still evaluate and act.

#include "language/statement.h"

#include <QString>

#include <memory>

// pause(x): waits x seconds (at most 3600) in ticks of 10 ms, at least one, serving events.
class tPause : public tStatement {
public:
    tPause(Word Lnr, std::unique_ptr<top_KLFormell> aUdtryk) : tStatement(Lnr), FUdtryk(std::move(aUdtryk)) {}
    std::unique_ptr<top_KLFormell> FUdtryk;

    // The milliseconds a pause of x seconds lasts before it is cut into ticks.
    static Int64 PauseMs(double x);

protected:
    bool Arbejd() override;
};

// stop: ends the chain, every enclosing loop and the run.
class tStop : public tStatement {
public:
    explicit tStop(Word Lnr) : tStatement(Lnr) {}

protected:
    bool Arbejd() override;
};

// updaterate := n: the loop program runs n times per pass (the value taken as a 16-bit word).
class tUpdaterate : public tStatement {
public:
    tUpdaterate(Word Lnr, std::unique_ptr<top_KLFormell> aUdtryk) : tStatement(Lnr), FUdtryk(std::move(aUdtryk)) {}
    std::unique_ptr<top_KLFormell> FUdtryk;

protected:
    bool Arbejd() override;
};

// showvalue e: the value dialog ("Vis værdi") with the expression's text and value; its STOP
// button stops the run.
class tShowvalue : public tStatement {
public:
    tShowvalue(Word Lnr, std::unique_ptr<top_KLFormell> aUdtryk, const QString& aStr)
        : tStatement(Lnr), Fstr(aStr), FUdtryk(std::move(aUdtryk)) {}
    QString Fstr;
    std::unique_ptr<top_KLFormell> FUdtryk;

    // The dialog's position text: "Løkke gennemløb nr  <pass>" (or "Klar " before the loop)
    // followed by " linje  <line>".
    QString Overskrift() const;

protected:
    bool Arbejd() override;
};

// A call of a procedure: the procedure runs through the user-function machinery and its one
// result is discarded.
class tProcCall : public tStatement {
public:
    tProcCall(Word Lnr, std::unique_ptr<top_KLFormell> aCall) : tStatement(Lnr), FProcCall(std::move(aCall)) {}
    std::unique_ptr<top_KLFormell> FProcCall;

protected:
    bool Arbejd() override;
};

// return [e]: leaves the function's result on the stack and ends the body.
class treturn : public tStatement {
public:
    treturn(Word Lnr, std::unique_ptr<top_KLFormell> aReturn) : tStatement(Lnr), Freturn(std::move(aReturn)) {}
    std::unique_ptr<top_KLFormell> Freturn;  // none in a procedure
    // A body that is this statement alone is its expression.
    top_KLFormell* DirekteUdtryk() const override { return Fnext == nullptr ? Freturn.get() : nullptr; }

protected:
    bool Arbejd() override;
};

// The end of a procedure body: its result, 0.
class tretProc : public tStatement {
public:
    explicit tretProc(Word Lnr) : tStatement(Lnr) {}

protected:
    bool Arbejd() override;
};
