#pragma once

// Derivative objects. A Top_Diff holds the symbolic derivative of a function row's formula (or of
// another derivative, for higher derivatives) with respect to one of its parameters. It is made
// on demand, when a formula names a row with the derivative mark (f'(2)) or when derivative code
// needs the derivative of a function it calls, and it lives in the derivative list FDBoern of
// the object it differentiates until its last dependant lets go of it.
//
// A derivative has the frame of the object it differentiates: the same parameters and, in the
// same order, the same parent edges; the derivatives of called functions that its own code needs
// are parents after those. It is called like a function row.

#include "engine/basetypes.h"
#include "engine/expr/identifier.h"
#include "datamodel/datobj.h"

class Top_Diff : public Top_Beregnn, private tDIdHandle {
public:
    Top_Diff(Word axnr, top_datt* axvar, Top_Beregnn* ayVar);

    // ---- Fields ----
    top_datt* FxVar;     // reserved for a derivative by another object; always nil here
    Word FxNr;           // the parameter (frame slot) it is taken with respect to
    Top_Beregnn* FyVar;  // the object differentiated

    // ---- Overrides ----
    // Builds the code again (guarded against re-entry).
    void Genopstil() override;
    // With parameters the derivative itself, for the call instruction; otherwise its number.
    double GetVaerdi(Word nr) override;
    // With parameters it is computed per call, never here.
    tValiditet UdregnFormel(Word nr) override;
    // A derivative of this derivative (a higher derivative).
    void MakeDiff(top_datt* axvar, Top_Beregnn*& aNyDiff, Word& Err) override;
    // No code, no parent edges; its own derivatives likewise.
    void Nulstil() override;
    Top_Beregnn* DiffAf() override { return FyVar; }
    // Reset; its dependants lose it and are set up again.
    void FoerSlet() override;

    // ---- Operations ----
    // Takes over FyVar's frame and builds the derivative code; a derivative that cannot be
    // built has no code (and computes to va_tom).
    void MakeCode();
    // The derivative builder's question: the frame slot holding the derivative of the value in
    // slot ayvarnr of FyVar's frame (see tDIdHandle).
    Word DIdHandle(Word ayvarnr, Word& Err) override;
};

// The derivative of obj (a function row or a derivative) by parameter Err (on entry), made on
// first request and kept in obj's derivative list: aNyDiff and Err 0, or nil and an error
// number (29 while a derivative of obj is being built, 10 without a formula or code, 9 when a
// nested request was refused). The MakeDiff of rows and derivatives.
void MakeDiffAf(Top_Beregnn* obj, top_datt* axvar, Top_Beregnn*& aNyDiff, Word& Err);
