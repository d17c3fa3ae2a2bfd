#pragma once

// Guarded arithmetic: every operation that can meet a number out of range goes through these
// routines instead of the bare operators. They test the binary exponents of their operands first
// and never let an overflow, a division by zero or a domain error run on as an infinity or NaN.
//
// Two reporting styles:
//  - Calc* routines return the result and record a failure in the process-wide CalcErr (1..15);
//  - *Ok routines return the error number (0 = success), deliver the value through the first
//    out-parameter and leave CalcErr as it was.

#include "engine/basetypes.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The process-wide numeric error code: 0, or the code of the last failure (1..15).
extern Integer CalcErr;
// ln 10, set once when the numeric library starts.
extern double Ln10;

void ClearCalcErr();
Integer GetCalcErr();
void SetCalcErr(Integer code);

// The 11-bit biased binary exponent of x (0 for zero and subnormals, 2047 for Inf and NaN).
inline int ExponentOf(double x)
{
    return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF);
}

// The exponent tests of addition, multiplication and division, and the integer power. They run
// on every arithmetic instruction of the evaluator, so they are inline; the Calc and Ok forms
// below and in guarded.cpp share them.
namespace guard {

// The plain result of a guarded operation, or the error code with the value the Calc form returns.
struct Guarded {
    double value;
    int code;
};

inline Guarded Fail(int code, double value)
{
    return {value, code};
}

inline Guarded Ok(double value)
{
    return {value, 0};
}

inline double Report(Guarded g)
{
    if (g.code != 0)
        CalcErr = g.code;
    return g.value;
}

// Addition: operands below 2 to the 1023rd cannot overflow; otherwise operands of the same sign
// are an overflow. A sum that still is not finite (an infinite operand) is one too.
inline Guarded GuardAdd(double a, double b)
{
    // Below 2 to the 1023rd both, the sum is always finite.
    if (ExponentOf(a) < 2046 && ExponentOf(b) < 2046) [[likely]]
        return Ok(a + b);
    if ((a > 0) == (b > 0))
        return Fail(1, a);
    const double s = a + b;
    if (!std::isfinite(s))
        return Fail(1, a);
    return Ok(s);
}

// Multiplication by the sum of the exponent fields: at most 1023 is below the normal range and
// gives 0, above 3068 is beyond the largest Double.
inline Guarded GuardMul(double a, double b)
{
    // Both exponent fields from 512 to 1534: their sum is 1024 .. 3068 and the product of two
    // finite operands that size is finite, so every test below passes. One test on each.
    if (unsigned(ExponentOf(a) - 512) < 1023u && unsigned(ExponentOf(b) - 512) < 1023u) [[likely]]
        return Ok(a * b);
    if (std::isnan(a) || std::isnan(b))
        return Fail(2, a);
    const int s = ExponentOf(a) + ExponentOf(b);
    if (s <= 1023)
        return Ok(0.0);
    if (s > 3068)
        return Fail(2, a);
    const double p = a * b;
    if (!std::isfinite(p))
        return Fail(2, a);
    return Ok(p);
}

// Division. The exponent field of a subnormal divisor is 0, which understates how large the
// quotient gets, so the quotient itself is tested as well.
inline Guarded GuardDiv(double a, double b)
{
    // Both exponent fields from 512 to 1534: neither operand is 0, NaN or infinite, the
    // quotient is below 2 to the 1023rd and every test below passes. One test on each.
    if (unsigned(ExponentOf(a) - 512) < 1023u && unsigned(ExponentOf(b) - 512) < 1023u) [[likely]]
        return Ok(a / b);
    if (b == 0)
        return Fail(3, a);
    if (std::isnan(a) || std::isnan(b))
        return Fail(4, a);
    if (a == 0)
        return Ok(0.0);
    const int ea = ExponentOf(a);
    const int eb = ExponentOf(b);
    if (ea + 1023 <= eb)
        return Ok(0.0);
    if (ea - eb > 1023)
        return Fail(4, a);
    const double q = a / b;
    if (!std::isfinite(q))
        return Fail(4, a);
    return Ok(q);
}

// x to the integer power n by repeated squaring. The base is squared only while exponent bits
// remain, so no square is formed that the result does not need. Any infinity on the way, and the
// reciprocal of 0, are the faults of the platform's arithmetic: code 6.
inline Guarded GuardPowerTry(SmallInt n, double x)
{
    if (n == 2) {  // the squaring below, in one step
        const double r = x * x;
        return std::isfinite(r) ? Ok(r) : Fail(6, 1.0);
    }
    int m = n < 0 ? -static_cast<int>(n) : n;
    double base = x;
    double r = 1.0;
    while (m > 0) {
        if (m & 1)
            r *= base;
        m >>= 1;
        if (m > 0)
            base *= base;
    }
    if (!std::isfinite(r))
        return Fail(6, 1.0);
    if (n < 0) {
        if (r == 0)
            return Fail(6, 1.0);
        r = 1.0 / r;
        if (!std::isfinite(r))
            return Fail(6, 1.0);
    }
    return Ok(r);
}

}  // namespace guard

inline double CalcAdd(double a, double b)
{
    return guard::Report(guard::GuardAdd(a, b));
}

inline double CalcSub(double a, double b)
{
    return guard::Report(guard::GuardAdd(a, -b));
}

inline double CalcMul(double a, double b)
{
    return guard::Report(guard::GuardMul(a, b));
}

inline double CalcDiv(double a, double b)
{
    return guard::Report(guard::GuardDiv(a, b));
}
double CalcSqr(double x);
double CalcAbs(double x);
double CalcExp(double x);
double CalcLn(double x);
double CalcLog(double x);
double CalcSqrt(double x);
double CalcPower(double x, double y);
inline double CalcPowerTry(SmallInt n, double x)
{
    return guard::Report(guard::GuardPowerTry(n, x));
}
double CalcRoot(SmallInt n, double x);
double CalcSign(double x);
double CalcRound(double x);
double CalcInt(double x);
Integer TilInteger(double x);
Word TilWord(double x);
double CalcMod(double a, double b);
double CalcIntDiv(double a, double b);
double CalcRoundTo(double x, double n);
double CalcOdd(double x);
double CalcEven(double x);
inline bool TrigArgOk(double& x)
{
    const int e = ExponentOf(x);
    if (e >= 1083) {
        CalcErr = 13;
        return false;
    }
    if (e == 0)
        x = 0.0;
    return true;
}
double CalcCos(double x);
double CalcSin(double x);
double CalcTan(double x);
double CalcArcTan(double x);
double CalcArcSin(double x);
double CalcArcCos(double x);

int AddOk(double& r, double a, double b);
int SubOk(double& r, double a, double b);
int MulOk(double& r, double a, double b);
int DivOk(double& r, double a, double b);
int TanOk(double& r, double x);
int PowerOk(double& r, double x, double y);
int PowerTryOk(SmallInt n, double& r, double x);
int RootOk(SmallInt n, double& r, double x);
