#pragma once

// The expression compiler: a recursive-descent parser over the tokens of NextSym that turns the
// text of one expression into a tCodeArr, emitting every instruction through the folding
// emitter. Names are resolved through the caller's tIdentifier.
//
// Grammar (a level is "high" while it reads a superscript exponent or root index):
//   Udtryk        = SimpeltUdtryk [relation SimpeltUdtryk]          at most one relation
//   SimpeltUdtryk = [+|-] Term {(+ | - | or) Term}
//   Term          = Faktor {(* | / | and | implicit product) Faktor}
//   Faktor        = [+|-] Primaer [°] {superscript number | ^ [+|-] Primaer}
//   Primaer       = number | function(...) | special form | name ... | √ Primaer | ( Udtryk )
//                 | superscript index √ Primaer | pi | not Primaer | runtime
// Powers are read left to right: 2^3^2 is (2^3)^2, and -x^2 is -(x^2).
//
// The compile error word (emitter.h) is reset at the start and holds the first error at the end.
// The parser stops at the first error, so errpos is the position of the token at which the error
// was found, and the call-back is not called after an error.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/identifier.h"

#include <QString>

// Parse levels deeper than this (nested parentheses, arguments, roots, "not"s) are compile
// error 6 rather than a recursion that the text could drive without a bound.
inline constexpr int MaxUdtrykNiveau = 400;

// Mode 0: an ordinary expression. Mode 1: a column formula of exactly one column-function call.
// True when no error was raised; code is then the compiled code, else empty. errpos: the
// 1-based position at which the compiler stood when it finished. notAll: the text was not used
// up (the current token is not the end).
bool CompileUdtrykExOk(const QString& text, tIdentifier& callback, Word& errpos, bool& notAll,
                       tCodeArr& code, Byte mode);
bool CompileUdtrykOk(const QString& text, tIdentifier& callback, Word& errpos, bool& notAll,
                     tCodeArr& code);
