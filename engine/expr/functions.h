#pragma once

// The built-in functions of the expression language by number: the one-value functions of the
// function table (numbers 1 to 36 of the function names), the special functions of several
// arguments (numbers 1 to 19 of the special-function names), and the derivatives of erf, erfc and
// gammln that derivative code calls.

// Sets CalcErr 14 and returns 0: a column aggregate's name applied to a single value.
double AggregatFejl();

// Function number n (1..36) of x. A number without a routine (0, the aggregates 37..43, anything
// else) reaches AggregatFejl.
double KaldFunk(int n, double x);
// The routine KaldFunk(n, x) calls for x, for a caller that calls function n often.
using tEnVaerdiFunk = double (*)(double);
tEnVaerdiFunk FunkRutine(int n);

// sin and cos of one argument in one piece of code, as physics formulas take them (r*cos(t) and
// r*sin(t)): the first of the two computes both at once and keeps the other's value in one of
// TrigParPladser places, where the second finds it when its argument is the same (the same
// bits) and computes its own value otherwise. The values are those of sin and cos (CalcSin,
// CalcCos) in every case; only the work differs. gemmer: the routine of the first of the two,
// which keeps the value of the other; sin: the routine computes sin (else cos).
constexpr int TrigParPladser = 4;
tEnVaerdiFunk TrigParRutine(bool sin, bool gemmer, int plads);

// The number of arguments of special function k (1..19), 1 for any other k (which, like 0,
// takes one value to AggregatFejl).
int SpcFunkParamAntal(int k);

// Special function k of its arguments in the order written (SpcFunkParamAntal(k) of them). The
// arguments that are counts are converted with TilWord, the order of randgamma with TilInteger
// (out of range: CalcErr 12), before the routine runs.
double KaldSpcFunk(int k, const double* args);

// The derivative of special function k at x: erf (1), erfc (4) and gammln (11); any other k
// reaches AggregatFejl.
double KaldSpcDiff(int k, double x);
