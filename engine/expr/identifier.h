#pragma once

// The call-backs through which the compiler and the derivative builder ask their caller about
// names. The compiler knows no names of its own: every identifier is handed to the caller's
// tIdentifier, which answers with the operand to emit, a type code and the data object found, and
// records the dependency on its side. The derivative builder asks a tDIdHandle for the
// derivatives of the other slots of an expression.

#include "engine/basetypes.h"
#include "engine/expr/exprobject.h"

#include <QString>

// The form of a reference, passed to the call-back as Indir.
enum tIndirection : Byte {
    NoBracket,    // a bare name, or a call name(arguments)
    IndBracket,   // name[index] with a computed index; a column argument
    Dirbracket,   // name[c] with c a small integer constant (k = c); name~ (k = -tildes)
    DirColf,      // the column list of a column statistic such as mean(a) (k = the statistic id)
    DirParam,     // a typed argument of letter "s", "t", "n" or "v" (k = the letter)
    dirTekst,     // a quoted text argument of letter "t" (the name is the text)
    dirDiff,      // name'(x), the derivative of a user function
    dirLokall,    // the running variable of integrate, zero, minpos, maxpos, seq, zeroes
    dirSjl        // not passed by the compiler
};

// The derivative call-back: for a slot k other than the one differentiated by, Err is 0 on the
// call; afterwards Err != 0 means that no derivative exists, otherwise the result is 0 or 1 for a
// constant derivative, or the slot that will hold the derivative of slot k's value. For a call of
// the user function in slot k the first call returns the parameter count in Err and the slot of
// the derivative by the first parameter; the further calls, with Err = n - i + 1, the slot of the
// derivative by parameter i.
class tDIdHandle {
public:
    virtual ~tDIdHandle();
    virtual Word DIdHandle(Word ayvarnr, Word& Err) = 0;
};

// Every other slot is constant and every called function is taken as one without parameters:
// the answer is always 0 with Err untouched. Used where the caller supplies no derivative
// call-back.
class tKonstantDIdHandle : public tDIdHandle {
public:
    Word DIdHandle(Word ayvarnr, Word& Err) override;
};

class tIdentifier {
public:
    virtual ~tIdentifier();

    // Resolves aName in the form Indir. The call-back sets Err (0 = found) and avar (the data
    // object, or nil for a parameter or local of the program function being compiled) on every
    // call; k comes in as the compiler's table says and goes back as:
    //  - avar nil: its low byte is a type letter ('u' a number, 'v' a reference parameter, 's' a
    //    column; 0 counts as 'u'), and any bit of the high half set marks a local of the function
    //    being compiled rather than one of its parameters;
    //  - avar an object: its low byte is the number n of arguments the name takes, and bit
    //    16 + i - 1 (i = 1..15) marks argument i as typed, its syntax given by letter i of the
    //    object's ParamTyper().
    // The result is the operand of the instruction to emit (a frame slot).
    virtual Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                          tDataObjekt*& avar) = 0;

    // The derivative call-back for the search forms (zero, minpos, maxpos, zeroes, intersects)
    // of the expression being compiled; nil when the caller has none, and then every other slot
    // is taken as constant.
    virtual tDIdHandle* SoegeDiffHandle();
};
