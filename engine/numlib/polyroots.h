#pragma once

// polzeroes(Sp): the real roots of the polynomial in Sp (coefficient of x^k in row k), one per
// row from row 0. Degrees 1 to 3 in closed form; degree 4 and higher by Laguerre's method on the
// complex polynomial with deflation and polishing, of which only the roots with a negligible
// imaginary part are written.

#include "engine/numlib/colfunc.h"

// Fails (result empty) for no leading number, a constant polynomial, an overflow, or a root that
// Laguerre's iteration does not reach. Complex roots are not reported: fewer rows, success.
bool SjlFuncPolZeroes(top_datt* Sp, top_datt* result);

// Real roots of x^3 + a x^2 + b x + c: count 1 (x1), or 3 (x1 the smallest, x2 the largest, x3
// the middle one; a triple root three times). False when a number overflows.
bool TredjegradsRoedder(Word& count, double& x1, double& x2, double& x3, double a, double b, double c);
// All m roots of a[0] + a[1] x + ... + a[m] x^m into roots[0 .. m-1] (roots gets m+1 entries),
// sorted by real part. False when Laguerre's iteration fails for a deflated polynomial.
bool PolRoedder(const CmplxArr& a, Word m, CmplxArr& roots);
// Improves x towards a root of the polynomial of degree m, at most 100 iterations; false when it
// does not converge or a number overflows. Polishing (polish true) iterates until the value is
// zero within double-precision rounding or the step no longer changes x. Where the step cannot be formed (g and the square root
// cancel) it takes a step of length 1 + |x| in a direction that turns with the iteration count.
bool Laguerre(const CmplxArr& a, Word m, cmplx& x, double eps, bool polish);

// Complex helpers: c := a / b; |z|; the principal square root.
void KDiv(const cmplx& a, const cmplx& b, cmplx& c);
double KAbs(const cmplx& z);
cmplx KRod(const cmplx& z);
