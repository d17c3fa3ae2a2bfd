#pragma once

// The code emitter shared by the expression compiler and the derivative builder. Every
// instruction passes through FoldKonstanter, which looks at it together with the last words
// already written: operations on constants are computed at once, a few patterns become the
// immediate forms of the arithmetic instructions, and operations that cannot change a value
// (adding 0, multiplying by 1) are dropped. Constants live in a reference-counted pool
// (tConstArr) while code is written and are written after the code at the end (SkrivKonstanter).
//
// The compile error word: one process-wide Word, 0 = no error. The first error of a compilation
// wins (SetUdtrFejl stores only while the word is 0), and the emitter does nothing while it is
// set, so no partial code is ever delivered.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/constarr.h"

// The compile error word.
Word UdtrFejlNr();
// Stores n only while the word is 0.
void SetUdtrFejl(Word n);
// Sets the word to saved unconditionally: 0 at the start of a compilation, or the value saved
// around a nested compilation.
void GenskabUdtrFejl(Word saved = 0);

// The longest code array: a length of 65535 words or more is refused with error 6.
inline constexpr int MaxKodeLaengde = 65534;
// The compiler allocates code in steps of this many words.
inline constexpr int KodeVaekst = 128;
// Pool indexes and jump records must fit the operand byte.
inline constexpr int MaxKonstanter = 256;

class tKodeSkriver {
public:
    tKodeSkriver(tCodeArr& aCode, tConstArr& aPool) : code(aCode), pool(aPool) {}

    tCodeArr& code;
    tConstArr& pool;
    Word pc = 1;        // the next free word
    Word barriere = 1;  // the folding rules read no word below this index

    // Folds or appends one instruction (the rules in order; the first that applies decides).
    void FoldKonstanter(Byte op, Byte operand);
    // Appends a constant word for v: op_Heltal when v is an integer below 128 in magnitude,
    // otherwise op_Konst with v's pool index.
    void EmitKonst(double v);
    // Appends a zero word to be written later with SkrivOrd; returns its index (0 after an
    // error). The barrier moves past it.
    Word Reserver();
    // Writes one instruction at pos (below pc) without folding.
    void SkrivOrd(Word pos, Byte op, Byte operand);
    // The words written so far are out of reach of the folding rules: the end of an inline
    // region is not an operand of what follows it.
    void SaetBarriere() { barriere = pc; }

    // v entered in the pool; compile error 6 (and NoIndex) when its index does not fit a byte.
    Word PuljeIndeks(double v);

    // Ends the code: word pc gets the count of live constants, the constants follow (4 words
    // each) and pool operands are renumbered to their place among them; a trailing 0 follows.
    // Word 0 is not touched (the caller sets it to the pc on entry). False after an error.
    bool SkrivKonstanter();
    // Appends the instructions of the complete code array D without its op_Slut, then
    // op_SlutSub, entering D's constants in the pool and renumbering D's pool operands.
    void MergeKonstanter(const tCodeArr& D);

    // The code array is long enough to write words up to index last (growing by KodeVaekst
    // words with one spare); error 6 when it would reach 65535 words.
    bool Plads(int last);
    // The first word of the value whose code ends with the word at slut, found by walking back
    // over the words' stack effects; false when that runs into the barrier or a word whose
    // effect is not fixed.
    bool VaerdiStart(int slut, int& start) const;

private:
    bool Fejl() const { return UdtrFejlNr() != 0; }
    bool ErKonst(int pos) const;
    bool ErHeltal(int pos) const;
    bool ErLoad(int pos) const;
    double KonstVaerdi(int pos) const;
    void Frigiv(int pos);  // releases the pool reference of a constant word
    bool GemKonst(int pos, double v);
    void Tilfoej(Byte op, Byte operand);

    void FoldNeg();
    void FoldFunk(Byte f);
    void FoldImmediat(Byte op, int k);
    void FoldPotensHeltal();
    bool FoldToKonstanter(Byte op);
    bool FoldSammen(Byte op);
    bool FoldHeltalOperand(Byte op);
    bool FoldKonstantVenstre(Byte op);
    void ErstatMedNul(int slut, Byte op);
};
