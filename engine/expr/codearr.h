#pragma once

// The compiled code of one expression and the instruction set of the stack machine that runs it.
//
// tCodeArr is a flat array of 16-bit words. With N = word 0:
//   word 0              N, the index of the constant-count word
//   words 1 .. N-1      the instructions, one word each: operation * 256 + operand; the last one,
//                       at N-1, is op_Slut with operand 0 (0x3200)
//   word N              C, the number of constants
//   words N+1+4i ..     constant i (0 <= i < C): a Double, little-endian, lowest word first
//   word N+1+4C         a trailing 0 (written by the compiler; nothing reads it)
// An empty array means "no code": the compiler delivers it when compilation fails.
//
// The operand byte is read signed (b < 129: b, else b - 256; the compiler writes only -127..127)
// or unsigned (0..255), fixed per operation by the table below. Constants and jump records are
// named by their index, so one code array addresses at most 256 of them.
//
// The array is implicitly shared: copying one is cheap and the copy keeps the words alive when
// the original is replaced, which is how a running evaluation survives its caller recompiling.

#include "engine/basetypes.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>

class tDataObjekt;
struct tKodeForberedelse;

// The 51 operations, numbered as they are stored in the high byte of an instruction word.
enum tOpKode : Byte {
    op_Fejl, op_Heltal, op_Pi, op_Konst, op_Slot, op_SjlElem, op_Lokal, op_LokSjlElem,
    op_RefObj, op_RefLoekk, op_RefAbs, op_RefRel, op_RefAbsElem, op_RefRelElem, op_Deref,
    op_Funk, op_SpcFunk, op_SjlAFunk, op_SjlFunk, op_Rel, op_Mul, op_Div, op_Add, op_Sub,
    op_Neg, op_Not, op_Or, op_And, op_Potens, op_Rod, op_Recip, op_Sqr, op_NormTaet,
    op_SpcDiff, op_PolDiff, op_Gem, op_Kopier, op_When, op_Spring, op_SpringNul,
    op_SpringIkkeNul, op_Kald, op_Nulpunkt, op_MinPos, op_MaxPos, op_Integral, op_RunTime,
    op_IngenVaerdi, op_Tom, op_SlutSub, op_Slut
};
inline constexpr int OpAntal = 51;

// The word of op_Slut, which ends every code array's instructions.
inline constexpr Word SlutOrd = Word(op_Slut) << 8;

// How the operand byte of an operation is read.
enum class tOperandArt : Byte { Ingen, Fortegn, Uden };  // none (written 0), signed, unsigned

// Properties of an operation (bits of tOpInfo::Flag).
inline constexpr Byte OpKonstant = 1;     // pushes a constant: op_Heltal, op_Pi, op_Konst
inline constexpr Byte OpLoad = 2;         // pushes one value and takes nothing from the stack
inline constexpr Byte OpPulje = 4;        // the operand is a pool index (a constant or jump record)
inline constexpr Byte OpImmediat = 8;     // a non-zero operand replaces the right-hand operand
inline constexpr Byte OpRegion = 16;      // part of an inline region or a jump
inline constexpr Byte OpUdefineret = 32;  // its stack effect is not fixed by the word alone, or it
                                          // has an effect beyond the stack (a call, the stopwatch)

struct tOpInfo {
    const char* Navn;     // "op_Slot"
    tOperandArt Operand;
    SmallInt Pops;        // values taken from the stack; -1 when it varies
    SmallInt Pushes;      // values left on the stack
    Byte Flag;
};

// The table entry of operation op; an operation number of 51 or more gets an entry named
// "op_?" that takes and leaves nothing and has every doubtful flag set.
const tOpInfo& OpInfo(Byte op);

inline constexpr Word LavOrd(Byte op, Byte operand) { return Word((Word(op) << 8) | operand); }
inline constexpr Byte OrdOp(Word w) { return Byte(w >> 8); }
inline constexpr Byte OrdOperand(Word w) { return Byte(w & 0xFF); }
// The operand byte read signed: -127..128.
inline constexpr int FortegnsOperand(Byte b) { return b < 129 ? int(b) : int(b) - 256; }
// The byte for a signed value -127..127.
inline constexpr Byte FortegnsByte(int v) { return Byte(v < 0 ? v + 256 : v); }

// The values word w takes from and leaves on the stack, with the operand taken into account
// (an immediate arithmetic operand, the argument count of a special function or column
// aggregate). False when they cannot be told from the word alone (a call, a column function, the
// words of an inline region) or when the word has an effect beyond the stack.
bool OrdStakEffekt(Word w, int& pops, int& pushes);

class tCodeArr {
public:
    tCodeArr() = default;
    tCodeArr(std::initializer_list<Word> words) : mWords(words) {}

    int Length() const { return int(mWords.size()); }
    bool IsEmpty() const { return mWords.isEmpty(); }
    void Clear()
    {
        mWords.clear();
        mForb.reset();
    }
    // New words are 0; a shorter length cuts the array and gives back the room it no longer
    // needs, so that a finished code (cut to its length after growing in steps while it was
    // written) keeps only its own words.
    void Resize(int n)
    {
        const bool kortere = n < Length();
        mWords.resize(n);
        if (kortere)
            mWords.squeeze();
        mForb.reset();
    }

    // Word i; 0 outside the array.
    Word At(int i) const { return i >= 0 && i < Length() ? mWords[i] : Word(0); }
    void Set(int i, Word w)
    {
        mWords[i] = w;
        mForb.reset();
    }
    const Word* Data() const { return mWords.constData(); }

    // The Double held in the four words from index i, lowest word first.
    double LaesTal(int i) const;
    void SkrivTal(int i, double v);

    // N (word 0), the index of the constant-count word; 0 for an empty array.
    Word KonstOrd() const { return At(0); }
    // C, the number of constants; 0 for an empty array.
    Word KonstAntal() const { return At(KonstOrd()); }
    // Constant i (read from words N+1+4i ..).
    double Konstant(Word i) const { return LaesTal(KonstOrd() + 1 + 4 * int(i)); }

    // The array has the layout above: N >= 2 with op_Slut at N-1, and words for all C
    // constants. The evaluator refuses code that does not.
    bool LayoutOk() const
    {
        const int n = KonstOrd();
        return n >= 2 && n < Length() && mWords[n - 1] == SlutOrd &&
               n + 1 + 4 * int(mWords[n]) <= Length();
    }

    bool operator==(const tCodeArr& other) const { return mWords == other.mWords; }

    // The evaluator's prepared form of these words, made on the first run and kept with the
    // array (copies share it); every change of the words drops it.
    const tKodeForberedelse* Forberedelse() const { return mForb.get(); }
    void SaetForberedelse(std::shared_ptr<const tKodeForberedelse> f) const { mForb = std::move(f); }

private:
    QList<Word> mWords;
    mutable std::shared_ptr<const tKodeForberedelse> mForb;
};

// The jump-address constant of an inline region and the reference argument of a by-reference
// parameter, one record with the fields of both readings:
//  - as a jump record (a code constant): ad1, ad2, ad3 are the first three words of the Double,
//    the fourth word is 0;
//  - as a reference: Fmet is the kind 0..4; kinds 0 and 1 refer to the object Fdatt, kinds 2 and
//    3 to the slot ad1, kind 4 to row ad2 of the program column held in slot ad1.
struct tJpAdr {
    Word ad1 = 0;
    Word ad2 = 0;
    Word ad3 = 0;
    Word Fmet = 0;
    tDataObjekt* Fdatt = nullptr;
};

// A jump record as the Double stored among the constants, and back.
double JpAdrTilTal(const tJpAdr& j);
tJpAdr TalTilJpAdr(double v);

// A reference as it travels in one Double slot of the value stack. The kind travels inside the
// 8 bytes, so a reference can be passed on through any stack:
//  - kinds 0 and 1: the object's address with the kind in its lowest bit (objects are at least
//    8-byte aligned). A plain object in a slot is therefore already a reference of kind 0.
//  - kinds 2 to 4: ad1 in bits 0-15, ad2 in bits 16-31 and the tag 0x7FF8 + kind in bits 48-63
//    (a NaN pattern, never the address of an object).
// The pattern is copied, never computed with.
double RefTilTal(const tJpAdr& r);
tJpAdr TalTilRef(double v);

// The instructions and constants as text, for tests and the expression harness:
// "Slot 0; Mul 5; Slut | 2.5" (operation names without "op_", signed operands as numbers, a
// jump record as [ad1 ad2 ad3]). An empty array gives the empty text; words past the layout are
// not shown.
QString KodeTekst(const tCodeArr& code);
