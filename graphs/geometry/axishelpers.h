#pragma once

// Small numeric helpers of the graph fields: rounding that never leaves the 32-bit range, powers
// of ten, rounding a value onto a grid of steps, the relative epsilon of a range end, and the
// clamping of pixel positions. The axes, the layout, autoscale and zoom share them.

#include "engine/basetypes.h"

#include <QString>

#include <utility>

inline constexpr Integer StoersteHeltal = 2147483647;

// The floor of x, except that a value less than 1e-9 below an integer counts as that integer.
// |x| >= 2147483647 gives 2147483647 for x > 0 and -2147483646 otherwise; a NaN gives
// -2147483646 (it is no number to round).
Integer RundSikkert(double x);

// 10 to the n-th power, as exp(n ln 10).
double Ti2Pot(Integer n);

// x rounded up to a multiple of step, a value within 0.000001 of a step above a multiple counting
// as that multiple. x itself when the quotient is not finite or too large for 32 bits. Round down
// with -AfrundTilTrin(-x, step).
double AfrundTilTrin(double x, double step);

// A nice step for a span, cutting it into about 3 to 10 steps: with c the leading digit and e the
// decimal exponent of span written with two significant digits, 0.2 10^e for c = 1 and 0.5 10^e
// for c = 2 (e is then lowered by one), 10^e for 3 to 9. False, with trin and eksponent left as
// they were, when the span gives no digit to go by (0, or no number): callers start from a step
// of their own and skip any rounding then.
bool PaentTrin(double& trin, Integer& eksponent, double span);

// A small distance relative to x: |x| 1e-6, and more for values near the end of the range of
// Double (|x| 1e-4 below 1e-298, 1e-2 below 1e-300, |x| itself below 1e-302).
double RelEpsilon(double x);

// v := lo when v < lo; v := hi when hi >= 1 and v > hi (hi < 1 means no upper bound). True when v
// changed.
bool KlemPos(Integer lo, Integer& v, Integer hi);

// min(a, b) - 3 <= x <= max(a, b) + 3.
bool MellemTol(float x, float a, float b);

inline void BytSingle(float& a, float& b)
{
    std::swap(a, b);
}

// v rounded to the nearest integer, ties to even, when it is finite and in [lo, hi]; false (p
// untouched) otherwise. Every pixel that comes from a Double goes through here: converting an
// out-of-range value to int is undefined behaviour.
bool HeltalOk(double v, Integer& p, double lo = -2147483647.0, double hi = 2147483646.0);

// The text of x in fixed notation with the given decimals (0..20), the decimal point ".", never
// through the C locale; a result that is zero shows no minus sign. A value that is not finite
// gives an empty text.
QString FastTekst(double x, int decimaler);
