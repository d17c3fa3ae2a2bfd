#pragma once

// Special functions and distributions of the expression language: factorials, ln-gamma and its
// derivative, the incomplete gamma and beta functions, the error function, and the normal,
// chi-square, Student, F and binomial distributions.
//
// Every routine reports failures only through CalcErr (engine/numlib/guarded.h) and never raises a fault.
// The methods are fixed (a six-term Lanczos series, series and continued fractions with their own
// tolerances), so results agree digit for digit with the numbers the system has always shown;
// they are not the C library's lgamma or erf.

#include "engine/basetypes.h"

// The tables are filled by the library's start-up (InitNumLib, engine/numlib/numlib.h); the routines
// below that read them run it first.
//
// k! for k = 1..33 (index 0 holds 0! = 1).
extern double FacTab[34];
// ln k! for k = 0..100 (ln 0! = ln 1! = 0).
extern double FacLnTab[101];
// ln sqrt(pi), the ln-gamma of 1/2.
extern double LnSqrtPi;
// ln-gamma of the shape parameter of the incomplete-gamma evaluation under way: written just
// before GammSer or GammCF runs, read by them.
extern double CurGln;

// Fills LnSqrtPi and the factorial tables. Part of the library's start-up (engine/numlib/numlib.h).
void InitSpecialFunctions();

// x! for x = 0, 1, ..., 170; anything else gives CalcErr 2 and 1.
double CalcFac(double x);
// ln gamma(x); 0, -1, -2, ... give CalcErr 15 and 0. Within 1e-6 of 0 by its series there
// (-ln x - 0.5772 x + ...), where the reflection would lose the digits of x.
double GammLn(double x);
// The derivative of GammLn.
double DiGamma(double x);

// r := P(a, x) by its series (for x < a + 1), with CurGln = GammLn(a).
void GammSer(double& r, double a, double x);
// r := Q(a, x) by its continued fraction (for x >= a + 1), with CurGln = GammLn(a). Does nothing
// when CalcErr is already set, so callers start r from a defined value.
void GammCF(double& r, double a, double x);
// The regularised lower and upper incomplete gamma functions, kept within [0, 1]; x < 0 or a <= 0
// give CalcErr 15, 1.
double GammP(double a, double x);
double GammQ(double a, double x);

// The standard normal distribution function and its inverse (CalcErr 11 outside (0, 1)).
double CalcPhi(double x);
double CalcInvPhi(double p);

// erf x; below about 1.5e-154, where x squared underflows, 2x/sqrt(pi).
double Erf(double x);
double ErfC(double x);
// d/dx erf x = 2/sqrt(pi) e^(-x^2), and its negative, the derivative of erfc.
double ErfDiff(double x);
double ErfDiffKald(double x);

// The continued fraction of the incomplete beta function, and I_x(a, b) built on it (kept within
// [0, 1]).
double BetaCF(double a, double b, double x);
double BetaI(double a, double b, double x);

// P(chi^2 <= x) for n degrees of freedom.
double ChiSqr(Word n, double x);
// P(|T| >= |t|) for n degrees of freedom.
double StudentT(Word n, double t);
// P(F' >= F) for m and n degrees of freedom.
double FDistr(Word m, Word n, double F);

// ln n!
double FacLn(Word n);
// n over k; k > n gives CalcErr 15 and 1.
double Bico(Word n, Word k);
// P(X <= k) and P(X = k) for X binomial with n trials of probability p.
double BinCdf(Word n, Word k, double p);
double BinPdf(Word n, Word k, double p);
