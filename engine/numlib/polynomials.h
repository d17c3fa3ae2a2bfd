#pragma once

// Column functions on polynomials, each held in a column with the coefficient of x^k in row k
// (the constant first; the degree is the count of leading numbers minus 1): polfit (least
// squares through sampled data), poldiv and polmod (quotient and remainder), polmult (product),
// poldif (derivative) and polint (antiderivative).

#include "engine/numlib/colfunc.h"

// How OrtoPolFit ended.
enum class tOrtoPolUdfald : Byte {
    ok,
    ForFaaX,       // fewer distinct x than n + 1: no polynomial of degree n is determined
    FejlITrin,     // a fault found at the start of a step or in its sums
    FejlTilSidst,  // a fault found only after the last step
};

// The least-squares polynomial of degree n through the N pairs (xs[t], ys[t]), by the monic
// polynomials p_(j+1) = (x - alpha_j) p_j - beta_j p_(j-1) orthogonal over the points (Forsythe's
// three-term recurrence), on the guarded arithmetic, followed by one step of iterative refinement
// (the residuals, computed in extended precision, fitted again). c receives the n + 1 power
// coefficients, constant first, on success. CalcErr is cleared first; every failure leaves it
// set: fewer than n + 1 distinct x make one of the recurrence's sums zero in exact arithmetic,
// so they are the division by zero (3) at once, whatever rounding would leave of that sum.
tOrtoPolUdfald OrtoPolFit(const tDblArr& xs, const tDblArr& ys, Word n, tDblArr& c);

// polfit(Sx, Sy, n): OrtoPolFit through the pairs of rows where both columns hold numbers. Too
// few rows, or a fault found at the start of a step, leave the result column unchanged; a fault
// found only after the last step empties it.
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
