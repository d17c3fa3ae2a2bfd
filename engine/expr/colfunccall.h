#pragma once

// The evaluator's entry into the column functions (engine/numlib/colfunc.h): a column function of
// the expression language, by its number in the vocabulary, called with the arguments its
// signature lists.

#include "engine/expr/vocabulary.h"

class top_datt;

// The one entry of the evaluator's column-function instruction.
//
// n is the column function (tSjlFunc_nr). The arguments come in call order, split by the letters
// of its signature (SjlFuncParTyper): cols[0 .. ncols-1] are the "s" arguments (column
// references) and nums[0 .. nnums-1] the "i", "u" and "b" arguments as the values the evaluator
// computed. result is the result column (for a column formula a fresh temporary column, for a
// program assignment the assigned column itself).
//
// The caller has checked each "i" to be a whole number from 1 to 65535 (else status 3 and no
// call); a "b" is true when its value is greater than 0; realfft's second argument is rounded to
// the nearest whole number (halves to even) here. False is a failure (status 14). It is also
// false for seq, zeroes and intersects (the evaluator runs those forms itself), for an unknown n,
// for argument counts that do not match the signature, and for an "i" outside 1 .. 65535.
//
// Example, cint(Sx, Sy, 2) into R:  top_datt* c[] = {Sx, Sy}; double v[] = {2};
//                                   KaldSjlFunc(tsf_nint, c, 2, R, v, 1);
bool KaldSjlFunc(tSjlFunc_nr n, top_datt* const* cols, int ncols, top_datt* result,
                 const double* nums, int nnums);
