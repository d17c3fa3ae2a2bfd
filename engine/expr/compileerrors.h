#pragma once

// The texts of the compile errors, indexed by the error number of the compile error word. Entry 0
// is empty (no error); 1..29 are shown in the status bar; 30 is also a message of the minimum
// search of the evaluator.

#include <QString>

#include "engine/basetypes.h"

inline constexpr Word UdtrFejlAntal = 30;

// Text of compile error nr; the empty text for 0 and for any number above 30.
QString UdtrFejlTekst(Word nr);
