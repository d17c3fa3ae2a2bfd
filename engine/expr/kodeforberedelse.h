#pragma once

// The prepared form of a code array: what the evaluator runs instead of the words themselves.
// Each word becomes one step (tTrin) with its operand decoded: an integer, a constant or an
// immediate operand as its Double, a jump as the index of the step it goes to, a function as its
// routine. A load followed by an arithmetic operation is one step that does both, and so are two
// slot loads and an operation in stack form; the second word keeps its own step, for a jump that
// lands on it. A constant the code does not hold, a jump out of the code or an unknown relation
// becomes a step that ends the run as damaged code, so the running checks none of it.
//
// With the steps come what the running needs to know of the code as a whole: the highest frame
// slot it reads, whether a step calls out of the evaluator, and, where it follows from the words,
// how many values the code holds at once. For code that calls nothing out there is a second list
// of steps, the direct form, whose loads hand their values to the arithmetic after them without
// pushing them.
//
// The form is made on the code's first run and kept with the array (tCodeArr::Forberedelse)
// until its words change. It is the evaluator's alone: this header serves evaluator.cpp, which
// runs the steps, and kodeforberedelse.cpp, which makes them. The step's layout and the numbers
// of the prepared operations are here because the interpreter loop reads them on every step.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/functions.h"

#include <memory>
#include <vector>

// Prepared operations: the numbers of the instruction set, then these.
enum tPOp : Byte {
    p_MulI = OpAntal,  // arithmetic with an immediate operand (v); subtraction is p_AddI of -k
    p_DivI,
    p_AddI,
    p_PotensI,  // s = the exponent
    p_RodI,     // s = the index
    p_SlotMul,  // slot a, then the operation in stack form
    p_SlotDiv,
    p_SlotAdd,
    p_SlotSub,
    p_SlotMulI,  // slot a, then the operation with immediate v
    p_SlotDivI,
    p_SlotAddI,
    p_SlotPotensI,  // slot a to the power s
    p_SlotFunk,     // function k of slot a
    p_SlotKvrod,    // the square root of slot a
    p_KonstMul,  // constant v, then the operation in stack form
    p_KonstDiv,
    p_KonstAdd,
    p_KonstSub,
    p_SlotSlotMul,  // slot a, slot s, then the operation in stack form: one value
    p_SlotSlotDiv,
    p_SlotSlotAdd,
    p_SlotSlotSub,
    p_VSlotMul,  // slot a as the left-hand operand of the top value (the direct run's form)
    p_VSlotDiv,
    p_VSlotAdd,
    p_VSlotSub,
    p_VKonstMul,  // constant v as the left-hand operand of the top value
    p_VKonstDiv,
    p_VKonstAdd,
    p_VKonstSub,
    p_Kvrod,  // the square root (function sqrt)
    // The direct run's one-value steps whose value is the right-hand operand of the arithmetic
    // step after them: the top value, then, times, by, plus or minus the value (the four
    // operations in this order, after each one-value step).
#define QEMO_W4(navn) navn##Mul, navn##Div, navn##Add, navn##Sub
    QEMO_W4(p_WSlotMulI),
    QEMO_W4(p_WSlotDivI),
    QEMO_W4(p_WSlotAddI),
    QEMO_W4(p_WSlotPotensI),
    QEMO_W4(p_WSlotSlotMul),
    QEMO_W4(p_WSlotSlotDiv),
    QEMO_W4(p_WSlotSlotAdd),
    QEMO_W4(p_WSlotSlotSub),
    QEMO_W4(p_WSlotFunk),
#undef QEMO_W4
    // The direct run's test of a when-form on two slots: slot a, then slot s, a relation of the
    // two (one step for each, in the order of tRel_Nr), and the jump to step hop when it does not
    // hold (the four words Slot, Slot, Rel, SpringNul as one step, which pushes nothing).
    p_SlotSlotEqSpringNul,
    p_SlotSlotLsSpringNul,
    p_SlotSlotLESpringNul,
    p_SlotSlotUESpringNul,
    p_SlotSlotGtSpringNul,
    p_SlotSlotGESpringNul,
    // Division by an immediate power of two, v its reciprocal: the product is the quotient.
    p_DivIPot2,
    // sin, cos, exp and ln of the top value (function k, routine f): an argument the routine
    // passes unchanged goes to the library's function at once, any other to the routine.
    p_FunkSin,
    p_FunkCos,
    p_FunkExp,
    p_FunkLn,
    p_Skadet,  // an operand that names no constant, a jump out of the code, an unknown relation
    p_Langsom,  // the operations that call out, and numbers beyond the instruction set
    p_Antal
};

// Whether and how the thin runs take code (tKodeForberedelse::tynd).
enum class tTynd : Byte {
    Nej,      // they do not: the usual runs take it
    Ren,      // plain arithmetic, which calls no routine
    Rutiner,  // arithmetic and routines (functions, roots, powers), none of which draws numbers
    Elementer,  // plain arithmetic and column elements, the usual one of which the run reads inline
};

// One prepared instruction.
struct tTrin {
    Byte op = p_Skadet;  // tPOp
    Byte raa = 0;        // the word's own operation
    Byte k = 0;          // the word's operand
    SmallInt s = 0;      // an exponent or root index; the second slot of a two-slot step;
                         // of a call, the values the steps after it take beyond their own
    Word a = 0;          // a frame slot, or the index a jump goes to; of a call, the most
                         // values the steps after it hold at once
    union {
        double v = 0;     // a constant or an immediate operand
        tEnVaerdiFunk f;  // of a function step: the routine of function k
        Word hop;         // of a step of two slots, a relation and a jump: the index it goes to
    };
};

// The prepared form of one code array.
struct tKodeForberedelse {
    bool layoutOk = false;
    int hoejesteSlot = -1;  // the highest frame slot a step reads; -1 when none does
    // The same, but 0 when no step reads a slot: the thin entry on the stack finds the frame and
    // the place of the value in the top page with one test of it (see TyndITopSiden).
    int tyndSlot = 0;
    // The most values the code holds at once, counted from its start, when every step the
    // direct run reaches finds its operands among the values the code pushed itself and every
    // path into a step brings the same count (see Dybde in kodeforberedelse.cpp); -1 otherwise.
    int dybde = -1;
    bool selvstaendig = true;  // no step calls out of the evaluator
    // The values the code adds to a caller's buffer when it runs as a body inside the caller's
    // direct run (see IndreKaldTrin in evaluator.cpp): dybde, when the code calls nothing out
    // and dybde is known; otherwise more than any buffer holds, so that one test of the caller's
    // count with it refuses such a run.
    int indreDybde = 0x10000;
    int eneSlot = -1;          // the code reads this slot and ends; -1 for any other code
    bool nurKald = true;       // no step but the calls does
    bool harKald = false;      // a step calls a function (op_Kald)
    // The code runs directly on the caller's stack (layoutOk, no call step, dybde known): the
    // usual run takes its entry's short way, up to a caller's count of stakGraense values (-1
    // for other code, so that one test of the count sends it the long way).
    bool stakDirekte = false;
    int stakGraense = -1;
    // The direct run of such code calls nothing out of the evaluator (a column element reads
    // only the column's rows) and every end it reaches finds one value: the thin runs take it, on
    // the stack (see UdregnKodeOk) and on a frame of the caller's own (UdregnRammeOk), with
    // nothing of the code left to check, not even the count of values it leaves. (Its
    // stakGraense is then below 0xFFFF: the code holds a value at its end.) Ren when the run
    // needs nothing but the arithmetic the interpreter does itself (no function, no root, no
    // general power, no column element); Elementer when it needs column elements beside it.
    tTynd tynd = tTynd::Nej;
    // The same for code that leaves flereAntal values, two or more, at every end it reaches (the
    // joint code of several expressions): the thin run on a frame of the caller's own takes it
    // when it wants that many values (UdregnRammeOk with several). Nej and 0 for other code.
    tTynd flereTynd = tTynd::Nej;
    int flereAntal = 0;
    // Of Elementer code: a thin run met an element of an object that is not a program column (a
    // table column), which it leaves to the usual run after its own; such code reads the same
    // object at every run, so from then on it goes the usual way at once.
    mutable bool fremmedSoejle = false;
    std::vector<tTrin> trin;
    // The steps of the direct run of code that calls nothing out (see DirekteForm); empty for
    // other code, whose direct run takes trin.
    std::vector<tTrin> direkte;
    const tTrin* direkteTrin = nullptr;  // direkte's steps, or trin's when it is empty

    tKodeForberedelse() = default;
    tKodeForberedelse(const tKodeForberedelse&) = delete;  // direkteTrin points into the record
    tKodeForberedelse& operator=(const tKodeForberedelse&) = delete;
};

// The prepared form of code; for code whose layout is damaged only layoutOk (false).
std::shared_ptr<const tKodeForberedelse> Forbered(const tCodeArr& code);
