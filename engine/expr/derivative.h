#pragma once

// The symbolic derivative of compiled code. MakeDiffKode walks the postfix instructions of an
// expression once and writes new code that computes the derivative of its value with respect to
// one value-stack slot, using the chain, product and quotient rules and splicing in copies of
// operand code where a rule needs an operand's value. Every instruction goes through the
// compiler's emitter, so constant terms fold as they are written.
//
// Failures go to the compiler's error word (SetUdtrFejl; the first error wins):
//   6  "Overløb i hukommelsen"              the derivative code would reach 65535 words
//   7  "Stakoverløb ved differentiation"     more than 100 pending values (source stack)
//   8  "Stakoverløb ved differentiation"     more than 100 pending values (derivative stack)
//   9  "Fejl ved differentiation"            an instruction or function without a derivative
//                                            rule whose operand depends on the slot, or a
//                                            call-back failure
//  11  "For kompliceret differentiation"     a power whose base and exponent both depend on it
//  12  "Differentiation af eksponentialfunktion med ikke-positivt grundtal"
//                                            a constant base that is not positive under an
//                                            exponent that depends on the slot

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/identifier.h"

// The error numbers that MakeDiffKode reports (their texts are UdtrFejlTekst(n)).
inline constexpr Word DiffFejlHukommelse = 6;
inline constexpr Word DiffFejlKildeStak = 7;
inline constexpr Word DiffFejlAfledtStak = 8;  // (both stacks have one depth; 7 comes first)
inline constexpr Word DiffFejl = 9;
inline constexpr Word DiffFejlKompliceret = 11;
inline constexpr Word DiffFejlGrundtal = 12;

// Builds in dcode the derivative of code with respect to slot; cb answers for the other slots and
// the user functions that code calls (tKonstantDIdHandle where every other slot is constant).
// True when the derivative was built. False when code is empty (dcode is then cleared) or when a
// compile error was set on the way (dcode is then cleared, and the error word holds the error).
// A derivative is a compilation of its own: the error word is cleared when it starts.
bool MakeDiffKode(const tCodeArr& code, Word slot, tDIdHandle& cb, tCodeArr& dcode);
