#include "engine/numlib/guarded.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

Integer CalcErr = 0;
// Constant-initialised so that a caller running before the library's start-up still divides by
// the right value; the start-up stores ln 10 again.
double Ln10 = std::numbers::ln10;

void ClearCalcErr()
{
    CalcErr = 0;
}

Integer GetCalcErr()
{
    return CalcErr;
}

void SetCalcErr(Integer code)
{
    CalcErr = code;
}

using namespace guard;

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;
constexpr double kIntegerLimit = 2147483647.0;

Guarded GuardAbs(double x)
{
    const int e = ExponentOf(x);
    if (e >= 2046)
        return Fail(15, 1e307);
    if (e == 0 && x != 0)
        return Fail(15, 1e-300);
    return Ok(std::fabs(x));
}

Guarded GuardRoot(SmallInt n, double x)
{
    if (n == 0)
        return Ok(1.0);
    if (std::isnan(x))
        return Fail(6, 1.0);
    const bool odd = (n % 2) != 0;
    if (x < 0 && !odd)
        return Fail(8, 1.0);
    const double radicand = x < 0 ? -x : x;
    double r = std::pow(radicand, 1.0 / n);
    if (!std::isfinite(r))
        return Fail(6, 1.0);
    if (x < 0)
        r = -r;
    return Ok(r);
}

bool WithinIntegerRange(double x)
{
    return std::fabs(x) <= kIntegerLimit;  // false for NaN as well
}

bool IsInteger(double x)
{
    return std::nearbyint(x) == x;
}

Guarded GuardIntegerPair(double a, double b)
{
    if (!WithinIntegerRange(a) || !WithinIntegerRange(b) || !IsInteger(a) || !IsInteger(b))
        return Fail(12, 0.0);
    // A zero divisor ends the operation like a division by zero.
    if (b == 0)
        return Fail(3, 0.0);
    return Ok(0.0);
}

}  // namespace

double CalcSqr(double x)
{
    return CalcMul(x, x);
}

double CalcAbs(double x)
{
    return Report(GuardAbs(x));
}

double CalcExp(double x)
{
    // The usual argument, a normal number of at most 709 either way, which CalcAbs passes as it
    // is, without the call.
    if (const double a = std::fabs(x); a >= 0x1p-1022 && a <= 709.0) [[likely]]
        return std::exp(x);
    if (CalcAbs(x) > 709.0) {
        if (x > 0) {
            CalcErr = 5;
            return x;
        }
        return 0.0;
    }
    return std::exp(x);
}

double CalcLn(double x)
{
    if (x <= 0 || std::isnan(x)) {
        CalcErr = 7;
        return 0.0;
    }
    const double r = std::log(x);
    if (!std::isfinite(r)) {  // an infinite argument
        CalcErr = 7;
        return 0.0;
    }
    return r;
}

double CalcLog(double x)
{
    return CalcLn(x) / Ln10;
}

double CalcSqrt(double x)
{
    if (x < 0 || std::isnan(x)) {
        CalcErr = 8;
        return 0.0;
    }
    return std::sqrt(x);
}

namespace {

// x to an integral power y within the integer power's range, by repeated squaring: exact where
// the products are, and finite up to the top of the Double range (10^308, 2^1023), which the
// exponential's bound of 709 would cut off. False when y is no such integer or the power leaves
// the range; the exponential then reports the failure as before.
bool HeltalsPotens(double x, double y, double& r)
{
    if (!(std::fabs(y) <= 32767) || std::trunc(y) != y)
        return false;
    const Guarded g = GuardPowerTry(SmallInt(y), x);
    if (g.code != 0)
        return false;
    r = g.value;
    return true;
}

// The steps of the real power, reporting through CalcErr. Returns false where the power itself is
// not defined (code 6), with the value the Calc form returns in r.
bool PowerSteps(double x, double y, double& r)
{
    if (x != 0 && HeltalsPotens(x, y, r))
        return true;
    if (x > 0) {
        r = CalcExp(CalcMul(std::log(x), y));
        return true;
    }
    if (x == 0) {
        r = 0.0;
        return !(y < 0);
    }
    if (x < 0 && y == 0) {
        r = 1.0;
        return true;
    }
    if (x < 0 && std::isfinite(y) && std::trunc(y) == y) {
        r = CalcExp(CalcMul(std::log(-x), y));
        if (std::fmod(y, 2.0) != 0)
            r = -r;
        return true;
    }
    r = 1.0;  // a negative base to a fractional power (or a NaN operand)
    return false;
}

}  // namespace

double CalcPower(double x, double y)
{
    double r;
    if (!PowerSteps(x, y, r))
        CalcErr = 6;
    return r;
}

double CalcRoot(SmallInt n, double x)
{
    return Report(GuardRoot(n, x));
}

double CalcSign(double x)
{
    if (x > 0)
        return 1.0;
    if (x < 0)
        return -1.0;
    return 0.0;
}

double CalcRound(double x)
{
    if (!WithinIntegerRange(x)) {
        CalcErr = 12;
        return 0.0;
    }
    return std::nearbyint(x);
}

double CalcInt(double x)
{
    // A non-finite argument has no integral part; no guarded routine produces one.
    if (!std::isfinite(x)) {
        CalcErr = 15;
        return 0.0;
    }
    return std::trunc(x);
}

Integer TilInteger(double x)
{
    if (!WithinIntegerRange(x)) {
        CalcErr = 12;
        return 0;
    }
    return static_cast<Integer>(std::nearbyint(x));
}

Word TilWord(double x)
{
    if (!(std::fabs(x) <= 65535.0)) {
        CalcErr = 12;
        return 0;
    }
    // Keep the low 16 bits, so that -1 becomes 65535.
    return static_cast<Word>(static_cast<Integer>(std::nearbyint(x)) & 0xFFFF);
}

double CalcMod(double a, double b)
{
    const Guarded g = GuardIntegerPair(a, b);
    if (g.code != 0)
        return Report(g);
    return static_cast<Integer>(a) % static_cast<Integer>(b);
}

double CalcIntDiv(double a, double b)
{
    const Guarded g = GuardIntegerPair(a, b);
    if (g.code != 0)
        return Report(g);
    return static_cast<Integer>(a) / static_cast<Integer>(b);
}

double CalcRoundTo(double x, double n)
{
    if (!WithinIntegerRange(x) || !(n >= 0 && n <= 10)) {
        CalcErr = 12;
        return x;
    }
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5,
                                              1e6, 1e7, 1e8, 1e9, 1e10};
    const double f = kPowersOfTen[static_cast<int>(std::nearbyint(n))];
    // Halves are rounded away from zero here, unlike round().
    const double r = std::trunc(std::fabs(x) * f + 0.5) / f;
    return x < 0 ? -r : r;
}

namespace {

// 1 when x is an integer whose parity matches `odd`, else 0; code 12 outside the integer range.
double Parity(double x, bool odd)
{
    if (!WithinIntegerRange(x)) {
        CalcErr = 12;
        return 0.0;
    }
    const double n = std::nearbyint(x);
    if (n != x)
        return 0.0;
    const bool isOdd = (static_cast<Integer>(n) % 2) != 0;
    return isOdd == odd ? 1.0 : 0.0;
}

}  // namespace

double CalcOdd(double x)
{
    return Parity(x, true);
}

double CalcEven(double x)
{
    return Parity(x, false);
}

double CalcCos(double x)
{
    return TrigArgOk(x) ? std::cos(x) : 0.0;
}

double CalcSin(double x)
{
    return TrigArgOk(x) ? std::sin(x) : 0.0;
}

double CalcTan(double x)
{
    return TrigArgOk(x) ? CalcDiv(std::sin(x), std::cos(x)) : 0.0;
}

double CalcArcTan(double x)
{
    if (std::isnan(x)) {
        CalcErr = 15;
        return 0.0;
    }
    return std::atan(x);
}

double CalcArcSin(double x)
{
    if (std::isnan(x)) {
        CalcErr = 13;
        return 0.0;
    }
    if (x >= 1) {
        if (x > 1)
            CalcErr = 13;
        return kHalfPi;
    }
    if (x <= -1) {
        if (x < -1)
            CalcErr = 13;
        return -kHalfPi;
    }
    return std::atan(x / std::sqrt(1 - x * x));
}

double CalcArcCos(double x)
{
    if (std::isnan(x)) {
        CalcErr = 13;
        return 0.0;
    }
    if (std::fabs(x) > 1) {
        CalcErr = 13;
        return x;
    }
    if (x == 0)
        return kHalfPi;
    const double r = std::atan(std::sqrt(1 - x * x) / x);
    return x < 0 ? r + std::numbers::pi : r;
}

int AddOk(double& r, double a, double b)
{
    const Guarded g = GuardAdd(a, b);
    if (g.code == 0)
        r = g.value;
    return g.code;
}

int SubOk(double& r, double a, double b)
{
    return AddOk(r, a, -b);
}

int MulOk(double& r, double a, double b)
{
    const Guarded g = GuardMul(a, b);
    r = g.value;  // a on overflow
    return g.code;
}

int DivOk(double& r, double a, double b)
{
    const Guarded g = GuardDiv(a, b);
    if (g.code == 0)
        r = g.value;
    return g.code;
}

int TanOk(double& r, double x)
{
    if (!(std::fabs(x) <= 1e18))
        return 13;
    return DivOk(r, std::sin(x), std::cos(x));
}

int PowerOk(double& r, double x, double y)
{
    const Integer saved = CalcErr;
    CalcErr = 0;
    double v;
    const bool defined = PowerSteps(x, y, v);
    const bool failed = !defined || CalcErr != 0;
    CalcErr = saved;
    if (failed)
        return 6;
    r = v;
    return 0;
}

int PowerTryOk(SmallInt n, double& r, double x)
{
    const Guarded g = GuardPowerTry(n, x);
    if (g.code == 0)
        r = g.value;
    return g.code;
}

int RootOk(SmallInt n, double& r, double x)
{
    const Guarded g = GuardRoot(n, x);
    r = g.value;  // 1.0 on failure, as CalcRoot
    return g.code;
}
