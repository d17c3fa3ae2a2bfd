#pragma once

// The run state of the programs: one set of process-wide variables that every running statement
// shares (the value stack and the locals, the frame of the running user function, the run-error,
// stop and return flags, the update rate, the default integration method and the statement
// counter), and the routines through which the statements evaluate an expression, report a run
// error, yield to the event loop, read and write a local and apply a compound assignment.
//
// Everything runs on the user-interface thread; the flags are guards against re-entry on that
// thread, not locks.
//
// Local numbering (the local-slot rule): program-level locals are 0 .. KLNumLocals - 1 and live
// in KLLocStak; every other number nr is slot KLFrame + nr - KLNumLocals of KLStak, the frame of
// the user function being run. At top level KLStak and KLLocStak are one stack and KLFrame equals
// KLNumLocals, so the temporaries of expressions lie above the locals.
//
// Run errors never unwind a statement chain: the first error's kind is kept (SetKLFejl), the
// statements that follow test KLFejl themselves, and the line of the first statement that
// finishes with the error pending is recorded with the program it belongs to.

#include "engine/basetypes.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/stackarr.h"
#include "engine/expr/valpk.h"
#include "engine/expr/vocabulary.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class tCodeArr;
class top_KLFormell;
class tKLKoerselsVaert;

enum tIntegrateMethods : Byte { I_default, I_Euler, I_RK2, I_RK4 };

// The run state is read at every statement: the variables are hidden to the linker, so that the
// code, which is all linked into one program, reaches them directly rather than through the
// table of addresses that position-independent code uses for symbols that may be preempted.
#pragma GCC visibility push(hidden)
extern tStackArr* KLStak;         // the value stack of the running frame
extern tStackArr* KLLocStak;      // the program-level locals, one slot each
// The three flags that end a loop, side by side in one word so that a loop asks them at once
// (KLLoekkeSlut) and the common step of a statement asks stop and return at once.
struct tKLFlag {
    bool fejl = false;   // a run error is pending
    bool stop = false;   // stop requested
    bool retur = false;  // a return statement has run
    bool fyld = false;   // never set: the word's fourth byte
};
extern tKLFlag gKLFlag;
inline bool& KLFejl = gKLFlag.fejl;
extern Word KLFrame;              // index in KLStak of the first slot of the running frame
extern Word KLNumLocals;          // number of program-level locals
extern Integer KLFejlLinje;       // line of the first run error; -1 = none
extern bool KLFejlIKlar;          // ... a line of the set-up program (else of the program that ran)
extern tValiditet KLFejlKode;     // kind of the first run error
inline bool& KLStop = gKLFlag.stop;
inline bool& KLReturn = gKLFlag.retur;
extern Word KLUpdateRate;         // runs of the loop program per pass
extern tIntegrateMethods KLIntMethod;  // default method of integrate statements naming none
extern Cardinal KLTaeller;        // statement counter for yielding to the event loop
// A user-function body ended in a run error, whose kind and line the evaluation that called it
// reports instead of the failing call's status; cleared as every evaluation of a statement begins.
extern bool KLIndreFejlSat;
// The statements hand the numbers of their expressions to their targets directly (KLVaerdiOk,
// tStoreVar::GemTal); cleared, every number goes through the value stack (KLUdregnOk and a Pop,
// a Push and DoSave), the general way the direct one must agree with, as the tests compare.
extern bool KLDirekteVaerdier;
// The equations of a model whose body holds nothing but equations run as one code at every stage
// of an integration step (tModel::KoerLigninger); cleared, they run one statement at a time, the
// general way the joint one must agree with, as the tests compare.
extern bool KLSamledeLigninger;
// A statement chain runs through its prepared form, a flat array of steps (tKaedePlan); cleared,
// it runs statement by statement through each one's Arbejd, the general way the prepared one
// must agree with, as the tests compare.
extern bool KLForberedteKaeder;
extern tKLKoerselsVaert* KLVaert;  // the host of the running statements (SetKLKoerselsVaert)
#pragma GCC visibility pop

static_assert(sizeof(tKLFlag) == sizeof(std::uint32_t) && offsetof(tKLFlag, retur) == offsetof(tKLFlag, stop) + 1);

// A loop ends before its next pass: a run error is pending, or a stop or a return is set.
[[gnu::always_inline]] inline bool KLLoekkeSlut()
{
    std::uint32_t ord;
    std::memcpy(&ord, &gKLFlag, sizeof ord);
    return ord != 0;
}

// A chain ends after a statement: a stop or a return is set.
[[gnu::always_inline]] inline bool KLStopEllerRetur()
{
    std::uint16_t ord;
    std::memcpy(&ord, &gKLFlag.stop, sizeof ord);
    return ord != 0;
}

// What the running statements need of the window; the runner serves it.
class tKLKoerselsVaert {
public:
    virtual ~tKLKoerselsVaert() = default;
    // Lets the event loop run once.
    virtual void DoProcessMessages() = 0;
    // Waits ms milliseconds in ticks of 10 ms (ms / 10 of them, at least one), serving events
    // without spinning, and ends early when KLStop is set.
    virtual void Pause(Int64 ms) = 0;
    // The modal value dialog; false only for its STOP button.
    virtual bool ShowValueOK(const QString& lPos, const QString& lUdtryk) = 0;
    // Loop passes started since the last set-up run; 0 while the set-up program runs.
    virtual Word LoekkNr() const = 0;
};

// Installs the host of the running statements; returns the one installed before.
tKLKoerselsVaert* SetKLKoerselsVaert(tKLKoerselsVaert* vaert);
inline tKLKoerselsVaert* KLKoerselsVaert()
{
    return KLVaert;
}

// Installs this run state as the data model's (the frame switch of user-function calls); once
// is enough, later calls do nothing.
void InstallerKLMiljoe();

// The run-time text of a value kind ("tal", "tekst", ... "vent"); empty outside the table.
QString KLVaerdiTekst(tValiditet code);
// "Kørselsfejl: " followed by the run-time text of code.
QString KLKoerselsFejlTekst(tValiditet code);

// The first error wins: when KLFejl is clear, sets it with the kind code.
void SetKLFejl(tValiditet code);
// Clears the error state of a run: the flag, the kind and the line.
void NulstilKLFejl();

// Evaluates e onto KLStak. True when it gave a number, which the caller pops; otherwise the run
// error is reported (the kind of the failure, or the real kind of a failing user-function body
// called by e) and nothing is left on the stack.
bool KLUdregnOk(top_KLFormell* e);
// KLUdregnOk followed by the caller's Pop of the number, without the number passing through the
// stack: true with v := the number; otherwise as KLUdregnOk, v unchanged.
bool KLVaerdiOk(top_KLFormell* e, double& v);
// The same for the expressions the statements own.
inline bool KLUdregnOk(const std::unique_ptr<top_KLFormell>& e)
{
    return KLUdregnOk(e.get());
}
inline bool KLVaerdiOk(const std::unique_ptr<top_KLFormell>& e, double& v)
{
    return KLVaerdiOk(e.get(), v);
}
// The end of KLKaldAfRammeOk after a run that failed or left values above its frame: the values
// popped, the failure reported.
bool KLKaldAfRammeSlut(bool ok, Word base, Integer err);
// KLVaerdiOk of an expression on a frame of its own read by the caller (top_KLFormell::
// VaerdiAfRamme, with RammeFri of the run state's frame).
bool KLVaerdiAfRammeOk(top_KLFormell* e, const double* ramme, double& v);
// The same for an expression that calls (top_KLFormell::VariableOgKaldOk), from its code and the
// count of its frame's slots, which the caller holds: the run and report of top_KLFormell::
// VaerdiAfRamme of such an expression without the expression.
// Inline: a statement calling a function runs it at every pass.
[[gnu::always_inline]] inline bool KLKaldAfRammeOk(const tCodeArr& kode, Word antal, const double* ramme, double& v)
{
    KLIndreFejlSat = false;
    tStackArr& stak = *KLStak;
    const Word base = KLFrame;
    Integer err = 0;
    const bool ok = UdregnRammeMedKaldOk(kode, ramme, antal, stak, base, v, err);
    if (ok && stak.Cnt() == base) [[likely]]
        return true;
    return KLKaldAfRammeSlut(ok, base, err);
}
// err = 0: true. Otherwise the run error of that arithmetic error code, and false.
bool KLCalcOk(Integer err);

// Counts one statement; every 1001st lets the event loop run once, and then efterSlip runs (for a
// caller that keeps what the event loop could change).
void KLGivSlip();
template <class tEfterSlip>
[[gnu::always_inline]] inline void TaelStatement(tEfterSlip&& efterSlip)
{
    if (++KLTaeller > 1000) [[unlikely]] {
        KLGivSlip();
        efterSlip();
    }
}
inline void TaelStatement()
{
    TaelStatement([] {});
}
// Counter := 0 and the event loop runs once (after each run and each pass).
void NulstilTaeller();

void KLGetFrame(tStackArr*& stack, Word& frame, bool& err);
void KLSetFrame(tStackArr* stack, Word frame, bool err);

// Local nr by the local-slot rule; 0.0 for a slot that does not exist.
double KLGetLocal(Word nr);
// Stores v into local nr by the local-slot rule; false when the slot cannot be written.
bool KLSetLocal(Word nr, double v);

// Compound assignment of the new operand x to the stored value cur: ":+" x + cur, ":-" cur - x,
// ":*" cur * x, ":/" cur / x, through the guarded arithmetic. Any other operator is the run error
// va_na. True when the operation succeeded and no run error is pending.
bool KLOperAssign(tAssign_Nr oper, double& x, double cur);

// The bookkeeping around the body of a user function: the body starts with no error line of its
// own, and a body that ends in a run error leaves its kind and line for the caller's evaluation,
// which reports them instead of the failing call's status. KLKropStart returns what the caller
// had; KLKropSlut takes it back.
struct tKLKropTilstand {
    Integer linje;
    tValiditet kode;
    bool iKlar;
};
tKLKropTilstand KLKropStart();
void KLKropSlut(const tKLKropTilstand& caller);
