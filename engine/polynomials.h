#pragma once

// Column functions on polynomials, each held in a column with the coefficient of x^k in row k
// (the constant first; the degree is the count of leading numbers minus 1): polfit (least
// squares through sampled data), poldiv and polmod (quotient and remainder), polmult (product),
// poldif (derivative) and polint (antiderivative).

#include "engine/colfunc.h"

// polfit(Sx, Sy, n): the least-squares polynomial of degree n through the pairs of rows where
// both columns hold numbers, by orthogonal polynomials from the three-term recurrence, on the
// guarded arithmetic. Too few rows, or a fault found at the start of a step, leave the result
// column unchanged; a fault found only after the last step empties it.
bool SjlFuncPolFit(top_datt* Sx, top_datt* Sy, top_datt* result, Word n);

// Synthetic division of u (degree nu) by v (degree nv): quotient q and remainder r (nv
// coefficients). u is used as working space. False when v's highest coefficient is 0 or a number
// overflows. A dividend of lower degree gives q = 0 and r = u.
bool PolDivision(tDblArr& u, Word nu, const tDblArr& v, Word nv, tDblArr& q, tDblArr& r);

// The following empty the result column on every failure.
bool SjlFuncPolDiv(top_datt* Sa, top_datt* Sb, top_datt* result);
bool SjlFuncPolMod(top_datt* Sa, top_datt* Sb, top_datt* result);
bool SjlFuncPolMult(top_datt* Sa, top_datt* Sb, top_datt* result);
bool SjlFuncPolDif(top_datt* Sa, top_datt* result);
// The antiderivative with constant term x0.
bool SjlFuncPolInt(top_datt* Sa, top_datt* result, double x0);
