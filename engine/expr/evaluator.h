#pragma once

// The evaluator: runs one tCodeArr on a value stack supplied by the caller and reports a normal
// end or a status. The caller pops the result from the stack, or takes it at once with
// UdregnVaerdiOk.
//
// Evaluations nest (a user-function call runs the function's own code, a column element may be
// computed on demand), so each UdregnKodeOk keeps its machine state in a record of its own and
// makes it the current one while it runs; the numeric error code CalcErr is cleared for the run
// and restored afterwards, so a nested evaluation never disturbs the one around it.
//
// Each code array is prepared once for running (operands decoded, jump targets resolved and
// checked, a load followed by an arithmetic operation taken as one step; kodeforberedelse.h); the
// prepared form stays with the array until its words change. It runs word for word like the array
// itself.
//
// While code runs, the values it pushes are kept in a small buffer of the running evaluation
// rather than in the caller's paged stack; they are moved to the caller's stack whenever
// something outside the evaluator may look at it (a call, the special operations) and at the
// end. What the caller finds on its stack afterwards, and every status,
// are as if every push had gone to the stack at once.
//
// Most runs need none of this machinery. When the code's count of values follows from its words
// (it takes only values it pushed itself, and they fit in the buffer) and every frame slot it
// reads lies in one page of the caller's stack, the run starts without a state record, reads the
// slots straight from that page and tests no bounds of the buffer. The record is set up only
// when a step calls out of the evaluator; the run then goes on from that step as if it had had
// the record from the start. Code that calls nothing out and leaves one value (the prepared form
// says so) takes a thinner run still, on the stack or on a frame of the caller's own: its entry
// checks the stack once, and it hands a failing operation, before any effect, to the usual run.
// Of plain arithmetic (no routine) it saves no CalcErr either. A column element it reads itself
// in the usual case (a whole row number, a program column's own row holding a number); the
// other cases go the usual way.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/exprobject.h"
#include "engine/numlib/rowlimits.h"
#include "engine/expr/stackarr.h"

#include <cmath>
#include <optional>
#include <span>

// Statuses (err of UdregnKodeOk). 1 to 15 are the codes of CalcErr.
inline constexpr Integer StatusSlut = -1;            // normal end (delivered as 0)
inline constexpr Integer StatusFejl = 10;            // op_Fejl; code whose layout is damaged
inline constexpr Integer StatusIngenVaerdi = 13;     // op_IngenVaerdi; a row outside 0..16000
inline constexpr Integer StatusIntetResultat = 14;   // empty code; a row or call without a number
inline constexpr Integer StatusIkkeSoejle = 17;      // element of no column; reference of kind 0
inline constexpr Integer StatusIkkeProgramSoejle = 27;  // kind 4 reference to no program column
inline constexpr Integer StatusStakFuld = 40;        // the value stack would pass 65535 values
inline constexpr Integer StatusForDybt = 41;         // evaluations nested deeper than the limit

// Evaluations nested deeper than this end with StatusForDybt (a user function calling itself
// without end), before the native stack runs out.
inline constexpr int MaxUdregnDybde = 250;

// The machine state of one running evaluation. The special operations receive it: they read
// their operands and jump records from the code, take and give values with Pop and Push, store
// the running variable with SetAbsolut, run inline sub-code with KoerDelKode and leave pc at the
// word after their region.
struct tTrin;      // one prepared instruction
struct tRegistre;  // the registers of the interpreter loop

class tUdregnTilstand {
public:
    // code must be prepared with a sound layout (see UdregnKodeOk).
    tUdregnTilstand(const tCodeArr& code, const tTrin* trin, tStackArr& stack, Word aBase)
        : base(aBase),
          mKilde(&code),
          mOrd(code.Data()),
          mTrin(trin),
          mN(mOrd[0]),
          mAntalKonst(mOrd[mN]),
          mStack(stack),
          mCnt0(stack.Cnt()),
          mTop(Bund())
    {
        cbase = Word(mN + 1);
        mBuf[0] = 0.0;  // read as the top value while the buffer is empty
        SaetGraense();
    }
    tUdregnTilstand(const tUdregnTilstand&) = delete;
    tUdregnTilstand& operator=(const tUdregnTilstand&) = delete;

    Word pc = 1;         // index of the next instruction word
    Word cbase = 0;      // index of the first word of constant 0
    Word word = 0;       // the instruction being executed
    Word base;           // the frame base: frame slot k is stack index base + k
    Integer status = 0;  // 0 while running; -1 after a normal end; otherwise the reason

    tStackArr& Stack() { return mStack; }
    Word KonstOrd() const { return mN; }
    Word KonstAntal() const { return mAntalKonst; }
    Word Ord(Word i) const { return i < mN ? mOrd[i] : Word(0); }
    // Constant i, or a jump record: false (and status 10) for an index beyond the constants.
    bool KonstantOk(Word i, double& v);
    bool JpAdrOk(Word i, tJpAdr& j);

    // The number of values on the stack, the buffered ones included.
    int Antal() const { return mCnt0 + int(mTop - Bund()); }
    void Push(double v);
    // The top value, removed; 0.0 on an empty stack.
    double Pop();
    double Top() const;
    double Absolut(int i) const;
    double Slot(Word k) const { return Absolut(int(base) + k); }
    void SetAbsolut(int i, double v);

    // Runs from pc until the status is no longer 0.
    void Koer();
    // The buffered values go to the caller's stack, which then holds the whole state.
    void Synk();
    // The buffered values go to the caller's stack at the end of the run; false when it is full.
    bool Aflever()
    {
        for (const double* p = Bund(); p < mTop; ++p)
            if (!mStack.Push(*p))
                return false;
        return true;
    }
    // Keeps the running code alive while the engine calls out, whatever the caller does with
    // its own copy meanwhile.
    void HoldKode();

    // The values an evaluation holds itself before it moves them to the caller's stack.
    static constexpr int BufStr = 64;

    // A row number: not negative, and at most 16000 once rounded (16000.4 is row 16000, -0.1 no
    // row): true with the row. False for NaN.
    static bool RaekkeOk(double x, Word& row)
    {
        const double r = std::nearbyint(x);
        if (!(x >= 0 && r <= MaxRaekke))
            return false;
        row = Word(r);
        return true;
    }
    // The checks of a column element at row x of obj (op_SjlElem, op_LokSjlElem; testSlags:
    // obj must be a table column or a program column): 0 with row := x rounded to the nearest
    // row, or the status of the first check that fails.
    static Integer ElementRaekke(const tDataObjekt* obj, bool testSlags, double x, Word& row)
    {
        if (!RaekkeOk(x, row))
            return StatusIngenVaerdi;
        if (obj == nullptr)
            return StatusIkkeSoejle;
        if (testSlags) {
            const tObjSlags slags = obj->GetSlags();
            if (slags != soejll && slags != LoekkSjl)
                return StatusIkkeSoejle;
        }
        return 0;
    }

private:
    friend struct tKoersel;

    // Why the interpreter loop stopped (evaluator.cpp).
    enum class tStop : Byte;

    // The loop's registers for a run from pc on the current state.
    tRegistre Registre();
    // The values of a run begun without the record (see UdregnKodeOk) move into its buffer.
    void Overtag(const tRegistre& r);
    // After the loop stopped: the state takes its registers and does what the step needs; false
    // when the run has ended.
    bool Efter(const tRegistre& r, tStop stop);

    // The buffer proper starts after one spare place: the interpreter keeps the top value in a
    // register and parks it there while the buffer is empty.
    double* Bund() { return mBuf + 1; }
    const double* Bund() const { return mBuf + 1; }
    void Genlaes();              // after the caller's stack changed: empty buffer, new count
    void SaetGraense() { mLim = Bund() + (BufStr < 0xFFFF - mCnt0 ? BufStr : 0xFFFF - mCnt0); }
    void Genfyld(int antal);     // moves values from the caller's stack below the buffer's
    void Langsom(Word ord);      // the operations that call out of the evaluator
    void SoejleElement(tDataObjekt* obj, bool testSlags);
    void Deref(Byte k);
    double Lokal(Byte k);

    const tCodeArr* mKilde;
    std::optional<tCodeArr> mHoldt;  // a share of the code, taken by HoldKode
    const Word* mOrd;
    const tTrin* mTrin;          // the prepared instructions, one per word
    Word mN;
    Word mAntalKonst;
    tStackArr& mStack;
    int mCnt0 = 0;               // values on the caller's stack below the buffer
    double* mTop;                // the next free place in the buffer
    double* mLim;                // pushes beyond this spill the buffer (or the stack is full)
    mutable int mSide = -1;      // the stack page last read and its values
    mutable const double* mSideP = nullptr;
    double mBuf[BufStr + 1];
};

// Runs code on stack with frame base base. True and err = 0 after a normal end; otherwise false
// and err = the status. Empty code: false with err 14, and nothing else happens.
bool UdregnKodeOk(const tCodeArr& code, tStackArr& stack, Word base, Integer& err);

// UdregnKodeOk followed by the caller's Pop of the result, for callers that want the one value
// the code leaves: true, err = 0 and v = the top value, removed, after a normal end; otherwise
// false, err = the status, v unchanged and the stack as UdregnKodeOk leaves it. The count and the
// values of the stack end as after UdregnKodeOk and Pop (only the place above the top is not
// written); the usual result never passes through the stack.
bool UdregnVaerdiOk(const tCodeArr& code, tStackArr& stack, Word base, double& v, Integer& err);
// UdregnKodeOk followed by the caller's v.size() Pops, the top value into the last element of v:
// as UdregnVaerdiOk, for code that leaves several values (joint code, SammenfoejKoder).
bool UdregnVaerdierOk(const tCodeArr& code, tStackArr& stack, Word base, std::span<double> v, Integer& err);

// Code that runs without a value stack: no step it has calls out of the evaluator, and its count
// of values at every step follows from its words.
bool KanKoereUdenStak(const tCodeArr& code);
// Runs such code on a frame of the caller's own: slot k is ramme[k], for every slot the code
// reads. True, err = 0 and v := the values the code left (the top one last) when it ended
// normally with exactly v.size() of them; otherwise false with err the status (10 also for code
// that cannot run without a stack, or that left another count). Arithmetic and statuses are
// those of UdregnKodeOk on a stack holding the same frame.
bool UdregnRammeOk(const tCodeArr& code, const double* ramme, std::span<double> v, Integer& err);
// The same for one value (the body of a function that a call runs itself): v := it.
bool UdregnRammeOk(const tCodeArr& code, const double* ramme, double& v, Integer& err);
// UdregnRammeOk of one value for a caller that wants the value alone, not the status: the value
// comes back in a register, not through memory, so that a statement that feeds its result back
// into its next pass (s := s + ...) waits for no store and load of it.
struct tRammeTal {
    double v;  // the value, when ok
    bool ok;   // UdregnRammeOk's result
};
tRammeTal UdregnRammeTal(const tCodeArr& code, const double* ramme);

// The frame slot that code reads and gives, when that is all it does (op_Slot k, op_Slut): k, and
// UdregnRammeOk of the code gives ramme[k] whenever an evaluation may nest there (every
// UdregnRammeOk fails where one may not); -1 for other code and for code that cannot run. The
// code is prepared when it is not yet.
int EneSlot(const tCodeArr& code);

// Code whose only steps that call out of the evaluator are calls, and whose count of values up to
// the first of them follows from its words (KanKoereUdenStak code included).
bool KanKoereMedKald(const tCodeArr& code);
// UdregnVaerdiOk of such code on a frame of the caller's own (slot k is ramme[k], k below antal),
// for a stack holding base values: a call the function lets the evaluator make without the stack
// (tDataObjekt::KaldDirekte) keeps the run on that frame; before any other, the frame's values
// are pushed, so that slot k is stack index base + k, and the run goes on there. True, err = 0
// and v := the value when the code ended normally; otherwise false with err the status. The
// caller drops what is left above base. Arithmetic, statuses and calls are those of
// UdregnVaerdiOk on a stack holding the frame from base on.
bool UdregnRammeMedKaldOk(const tCodeArr& code, const double* ramme, Word antal, tStackArr& stack, Word base,
                          double& v, Integer& err);

// For the special operations: runs the current evaluation's code from start until its status
// changes; true when it ended with op_SlutSub or op_Slut (the status is then 0 again), false
// with the status unchanged. False when no evaluation runs.
bool KoerDelKode(Word start);
// The evaluation that runs now; nil when none does.
tUdregnTilstand* AktivUdregning();

// True when the code is exactly op_Heltal k followed by op_Slut; k is then the operand.
bool KodeIsIntConst(const tCodeArr& code, Integer& k);

// Makes A the concatenation of A's instructions (without its op_Slut) and B's (with op_Slut),
// with one merged constant pool. False, and A unchanged, when either is empty or damaged or the
// result would not fit (65535 words, 256 constants).
bool MakeFitKode(tCodeArr& A, const tCodeArr& B);
// R := the instructions of every code in order (each without its op_Slut but the last, which
// ends the whole), with one merged constant pool, so that running R leaves the values the codes
// leave one after the other. The words are copied as they are: slots keep their numbers and jump
// records their addresses. False, and R unchanged, when there is no code, one is empty or
// damaged, or the result would not fit (65535 words, 256 constants).
bool SammenfoejKoder(std::span<const tCodeArr> koder, tCodeArr& R);

// The program runner's stack of program locals, read by op_Lokal and op_LokSjlElem; nil while
// no program runs (op_Lokal then gives status 14).
void SetProgramLokalStak(tStackArr* stak);
