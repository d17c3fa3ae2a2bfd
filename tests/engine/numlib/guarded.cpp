// Guarded arithmetic: every routine at its edges (overflow, underflow to 0, division by zero,
// domain errors, integer ranges), with the error code it must leave.

#include "engine/numlib/guarded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal to itself, so it cannot stand as the expected value of a row that asks for
// exactness. Rows with a NaN result need isnan or a lambda that turns the comparison into a
// number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One call of a routine that reports through CalcErr: its result and the code it must leave.
// rel = 0 asks for the exact value, otherwise a relative tolerance.
struct CalcCase {
    const char* what;
    // Held back as a callable so that Check can clear the error code before the arithmetic runs; a
    // plain value would be computed while the table is built, and its code would be lost.
    std::function<double()> run;
    // For a failing call this is the fallback the routine must return, which differs by routine:
    // often the first operand, elsewhere 0, 1 or a clamped bound.
    double value;
    Integer code;
    // The tolerance scales with the expected value, so -8 with 1e-15 allows 8e-15. An expected 0
    // would allow no deviation at all.
    double rel = 0;
};

void Check(const CalcCase& c)
{
    // A successful routine leaves CalcErr as it was, so without this a failure in one row would
    // show up as a wrong code in the next successful one.
    ClearCalcErr();
    const double v = c.run();
    EXPECT_EQ(GetCalcErr(), c.code) << c.what;
    // Equality holds for infinities, which some rows rely on, and takes 0.0 and -0.0 as the same,
    // so the sign of a zero result is not tested here.
    if (c.rel == 0)
        EXPECT_EQ(v, c.value) << c.what;
    else
        EXPECT_NEAR(v, c.value, std::fabs(c.value) * c.rel) << c.what;
}

// The expectations do not abort, so a failing row is reported by its label and the remaining rows
// still run. Rows may be reordered freely because Check resets the code for each.
void CheckAll(std::initializer_list<CalcCase> cases)
{
    for (const CalcCase& c : cases)
        Check(c);
}

// The result is the raw 11-bit exponent field with its bias of 1023, and the sign bit plays no
// part. 2^1023 gives 1023 + 1023 = 2046; 1e-310 lies below the smallest normal number and so
// shares field 0 with zero, while infinity and NaN share 2047.
TEST(Guarded, ExponentField)
{
    EXPECT_EQ(ExponentOf(0.0), 0);
    EXPECT_EQ(ExponentOf(1e-310), 0);
    EXPECT_EQ(ExponentOf(1.0), 1023);
    EXPECT_EQ(ExponentOf(-1.5), 1023);
    EXPECT_EQ(ExponentOf(2.0), 1024);
    EXPECT_EQ(ExponentOf(std::ldexp(1.0, 1023)), 2046);
    EXPECT_EQ(ExponentOf(kInf), 2047);
    EXPECT_EQ(ExponentOf(kNaN), 2047);
}

TEST(Guarded, ErrorCodeAccess)
{
    SetCalcErr(7);
    EXPECT_EQ(GetCalcErr(), 7);
    // The accessor functions and the variable CalcErr must be the same state, since callers may
    // use either.
    EXPECT_EQ(CalcErr, 7);
    ClearCalcErr();
    EXPECT_EQ(CalcErr, 0);
}

TEST(Guarded, AdditionAndSubtraction)
{
    // A failed sum returns the first operand with code 1, which is why inf + -5 gives infinity.
    // The limits are not symmetric: a result of exactly -1e308 is refused although a double can
    // hold it, while exactly 1e308 passes.
    CheckAll({
        {"1.5 + 2.25", [] { return CalcAdd(1.5, 2.25); }, 3.75, 0},
        {"-1e308 + 0 overflows", [] { return CalcAdd(-1e308, 0); }, -1e308, 1},
        {"1e308 + 0 does not", [] { return CalcAdd(1e308, 0); }, 1e308, 0},
        {"1e308 + -1e308", [] { return CalcAdd(1e308, -1e308); }, 0, 0},
        {"1e308 + 1e308", [] { return CalcAdd(1e308, 1e308); }, 1e308, 1},
        {"-1e308 + -1e308", [] { return CalcAdd(-1e308, -1e308); }, -1e308, 1},
        {"inf + -5 is no success", [] { return CalcAdd(kInf, -5); }, kInf, 1},
        {"5 - 3", [] { return CalcSub(5, 3); }, 2, 0},
        {"1e308 - -1e308", [] { return CalcSub(1e308, -1e308); }, 1e308, 1},
        {"1e308 - 1e308", [] { return CalcSub(1e308, 1e308); }, 0, 0},
    });
}

TEST(Guarded, Multiplication)
{
    // Overflow returns the first factor with code 2, but a product too small to represent becomes
    // 0 and counts as a success. The factors 1e154 have exponent fields of 1534 each, and their
    // product 1e308 is still in range, so a sum of 3068 must not be refused. 1e-310 * 1e300 shows
    // that a subnormal factor can still give an ordinary product, about 1e-10, which must not be
    // flushed.
    CheckAll({
        {"3 * -4", [] { return CalcMul(3, -4); }, -12, 0},
        {"1e200 * 1e200", [] { return CalcMul(1e200, 1e200); }, 1e200, 2},
        {"1e154 * 1e154 (exponent sum 3068)", [] { return CalcMul(1e154, 1e154); },
         1e154 * 1e154, 0},
        {"1e-200 * 1e-200 is 0", [] { return CalcMul(1e-200, 1e-200); }, 0, 0},
        {"0 * 1.5", [] { return CalcMul(0, 1.5); }, 0, 0},
        {"0 * 1e300", [] { return CalcMul(0, 1e300); }, 0, 0},
        {"1e-310 * 1e300", [] { return CalcMul(1e-310, 1e300); }, 1e-310 * 1e300, 0},
        {"inf * 0.25 is no success", [] { return CalcMul(kInf, 0.25); }, kInf, 2},
        {"sqr 3", [] { return CalcSqr(3); }, 9, 0},
        {"sqr 1e200", [] { return CalcSqr(1e200); }, 1e200, 2},
        {"sqr 1e-200", [] { return CalcSqr(1e-200); }, 0, 0},
    });
    // This case bypasses Check because its NaN result cannot be compared for equality, so it has
    // to clear the code itself.
    ClearCalcErr();
    EXPECT_TRUE(std::isnan(CalcMul(kNaN, 1)));
    EXPECT_EQ(GetCalcErr(), 2);
}

TEST(Guarded, Division)
{
    // A failure returns the dividend, with code 3 for a zero divisor and 4 for a quotient out of
    // range or not finite. The zero divisor takes precedence over a zero dividend, so 0 / 0 gives
    // 3. 1e-300 / 1e-310 is a valid 1e10, but the subnormal divisor carries fewer significant
    // bits, hence the wide tolerance. The NaN row returns 1 if the quotient equals 0, so its
    // expected 0 means that it does not.
    CheckAll({
        {"7 / 2", [] { return CalcDiv(7, 2); }, 3.5, 0},
        {"5 / 0", [] { return CalcDiv(5, 0); }, 5, 3},
        {"0 / 0", [] { return CalcDiv(0, 0); }, 0, 3},
        {"0 / 7", [] { return CalcDiv(0, 7); }, 0, 0},
        {"1e300 / 1e-10", [] { return CalcDiv(1e300, 1e-10); }, 1e300, 4},
        {"1e-300 / 1e10 is 0", [] { return CalcDiv(1e-300, 1e10); }, 0, 0},
        // A subnormal divisor has the exponent field 0, below its true exponent.
        {"1 / 1e-310", [] { return CalcDiv(1, 1e-310); }, 1, 4},
        {"1.9 / 5e-324", [] { return CalcDiv(1.9, 5e-324); }, 1.9, 4},
        {"1e-300 / 1e-310", [] { return CalcDiv(1e-300, 1e-310); }, 1e10, 0, 1e-6},
        {"inf / inf is no success", [] { return CalcDiv(kInf, kInf); }, kInf, 4},
        {"NaN / 2", [] { return CalcDiv(kNaN, 2) == 0 ? 1.0 : 0.0; }, 0, 4},
    });
}

TEST(Guarded, MagnitudeAndExponential)
{
    // CalcAbs replaces a subnormal by 1e-300 and a too large magnitude by 1e307, both with code
    // 15. CalcExp fails above 709 with code 5 and returns its argument, but below -709 it gives 0
    // as a success. A code 15 can accompany a usable exponential: exp of 1e-310 is still 1. For
    // 1e308 the later code 5 replaces the 15.
    CheckAll({
        {"abs -3", [] { return CalcAbs(-3); }, 3, 0},
        {"abs 0", [] { return CalcAbs(0); }, 0, 0},
        {"abs 1e-310", [] { return CalcAbs(1e-310); }, 1e-300, 15},
        {"abs -1e308", [] { return CalcAbs(-1e308); }, 1e307, 15},
        {"abs inf", [] { return CalcAbs(-kInf); }, 1e307, 15},
        {"exp 1", [] { return CalcExp(1); }, std::exp(1.0), 0},
        {"exp 709", [] { return CalcExp(709); }, std::exp(709.0), 0},
        {"exp 709.5", [] { return CalcExp(709.5); }, 709.5, 5},
        {"exp -800", [] { return CalcExp(-800); }, 0, 0},
        {"exp 1e-310", [] { return CalcExp(1e-310); }, 1, 15},
        {"exp -1e308 (abs fails)", [] { return CalcExp(-1e308); }, 0, 15},
        {"exp 1e308 (the last failure wins)", [] { return CalcExp(1e308); }, 1e308, 5},
        // The bounds of the usual argument, and the arguments on either side of them.
        {"exp -709", [] { return CalcExp(-709); }, std::exp(-709.0), 0},
        {"exp 0", [] { return CalcExp(0); }, 1, 0},
        {"exp -0", [] { return CalcExp(-0.0); }, 1, 0},
        {"exp smallest normal", [] { return CalcExp(0x1p-1022); }, 1, 0},
        {"exp largest subnormal", [] { return CalcExp(-0x0.fffffffffffffp-1022); }, 1, 15},
        {"exp above 709", [] { return CalcExp(std::nextafter(709.0, 710.0)); }, std::nextafter(709.0, 710.0), 5},
        {"exp below -709", [] { return CalcExp(std::nextafter(-709.0, -710.0)); }, 0, 0},
        {"exp inf", [] { return CalcExp(kInf); }, kInf, 5},
        {"exp -inf", [] { return CalcExp(-kInf); }, 0, 15},
    });
    // Pins the largest accepted exponential to a written number, independent of std::exp, which
    // the table above uses as its reference.
    EXPECT_NEAR(CalcExp(709), 8.22e307, 0.01e307);
}

TEST(Guarded, LogarithmsAndSquareRoot)
{
    // Logarithms answer 0 with code 7 for zero, negative arguments and also positive infinity. A
    // negative square root answers 0 with its own code 8, while the root of 0 is valid.
    CheckAll({
        {"ln e", [] { return CalcLn(std::exp(1.0)); }, 1, 0},
        {"ln 0", [] { return CalcLn(0); }, 0, 7},
        {"ln -1", [] { return CalcLn(-1); }, 0, 7},
        {"ln inf", [] { return CalcLn(kInf); }, 0, 7},
        {"log 1000", [] { return CalcLog(1000); }, 3, 0, 1e-15},
        {"log 0", [] { return CalcLog(0); }, 0, 7},
        {"log -5", [] { return CalcLog(-5); }, 0, 7},
        {"sqrt 16", [] { return CalcSqrt(16); }, 4, 0},
        {"sqrt 0", [] { return CalcSqrt(0); }, 0, 0},
        {"sqrt -1", [] { return CalcSqrt(-1); }, 0, 8},
    });
    EXPECT_EQ(Ln10, std::log(10.0));
}

TEST(Guarded, RealPower)
{
    // A zero base gives 0 even for exponent 0, unlike CalcPowerTry, which gives 1. A negative base
    // needs a whole exponent, whose parity decides the sign; otherwise the answer is 1 with code
    // 6. The result of 10 ^ 400 is the exponential's argument, 400 * ln 10 or about 921, which
    // exceeds 709 and comes back unchanged with code 5.
    CheckAll({
        {"0 ^ 0", [] { return CalcPower(0, 0); }, 0, 0},
        {"0 ^ 2", [] { return CalcPower(0, 2); }, 0, 0},
        {"0 ^ -1", [] { return CalcPower(0, -1); }, 0, 6},
        {"-2 ^ 3", [] { return CalcPower(-2, 3); }, -8, 0, 1e-15},
        {"-2 ^ 2", [] { return CalcPower(-2, 2); }, 4, 0, 1e-15},
        {"-2 ^ -1", [] { return CalcPower(-2, -1); }, -0.5, 0, 1e-15},
        {"-2 ^ 0", [] { return CalcPower(-2, 0); }, 1, 0},
        {"-8 ^ 0.5", [] { return CalcPower(-8, 0.5); }, 1, 6},
        {"2 ^ 0.5", [] { return CalcPower(2, 0.5); }, std::sqrt(2.0), 0, 1e-15},
        {"10 ^ 400", [] { return CalcPower(10, 400); }, 400 * std::log(10.0), 5},
        {"10 ^ -400", [] { return CalcPower(10, -400); }, 0, 0},
        {"NaN ^ 2", [] { return CalcPower(kNaN, 2); }, 1, 6},
    });
}

TEST(Guarded, IntegerPower)
{
    // The exponent is the first argument and the base the second. Any failure inside gives 1 with
    // code 6, not the code of the multiplication or division. A negative exponent takes the
    // positive power first: 1e200 ^ -2 fails on the square although the true value is merely tiny,
    // and 1e-200 ^ -2 fails because the square has become 0. The exponent -32768 has no positive
    // counterpart in 16 bits.
    CheckAll({
        {"2 ^ 3", [] { return CalcPowerTry(3, 2.0); }, 8, 0},
        {"-2 ^ 5", [] { return CalcPowerTry(5, -2.0); }, -32, 0},
        {"2 ^ -2", [] { return CalcPowerTry(-2, 2.0); }, 0.25, 0},
        {"0 ^ 0", [] { return CalcPowerTry(0, 0.0); }, 1, 0},
        {"1 ^ -32768", [] { return CalcPowerTry(-32768, 1.0); }, 1, 0},
        {"0 ^ -1 divides by zero", [] { return CalcPowerTry(-1, 0.0); }, 1, 6},
        {"1e200 ^ 2 overflows", [] { return CalcPowerTry(2, 1e200); }, 1, 6},
        {"1e200 ^ -2 overflows before the reciprocal", [] { return CalcPowerTry(-2, 1e200); },
         1, 6},
        {"1e-200 ^ 2 underflows to 0", [] { return CalcPowerTry(2, 1e-200); }, 0, 0},
        {"1e-200 ^ -2 overflows", [] { return CalcPowerTry(-2, 1e-200); }, 1, 6},
        {"1.5 ^ 11", [] { return CalcPowerTry(11, 1.5); }, std::pow(1.5, 11), 0, 1e-15},
    });
}

TEST(Guarded, Root)
{
    // The degree comes first. A negative number has a root for the odd degree 3 but not for degree
    // 2, which gives 1 with code 8. Degree 0 gives 1 without an error, and degree -2 of 0 would
    // divide by zero, so it gives 1 with code 6.
    CheckAll({
        {"3rd root of -8", [] { return CalcRoot(3, -8); }, -2, 0, 1e-15},
        {"2nd root of -4", [] { return CalcRoot(2, -4); }, 1, 8},
        {"0th root of 7", [] { return CalcRoot(0, 7); }, 1, 0},
        {"2nd root of 9", [] { return CalcRoot(2, 9); }, 3, 0},
        {"-1st root of 4", [] { return CalcRoot(-1, 4); }, 0.25, 0},
        {"-2nd root of 0", [] { return CalcRoot(-2, 0); }, 1, 6},
    });
}

TEST(Guarded, RoundingAndConversions)
{
    // CalcRound sends halves to the even neighbour and is bound to the 32-bit range, whereas
    // CalcInt cuts toward zero and passes 1e300 through. TilWord wraps negative values by 65536,
    // so -65535 becomes 1. Its range is tested before rounding: 65534.6 rounds to 65535, but
    // 65535.4 is refused although it would round to the same number.
    CheckAll({
        {"sign -3", [] { return CalcSign(-3); }, -1, 0},
        {"sign 0", [] { return CalcSign(0); }, 0, 0},
        {"sign 1e-310", [] { return CalcSign(1e-310); }, 1, 0},
        {"round 2.5", [] { return CalcRound(2.5); }, 2, 0},
        {"round 3.5", [] { return CalcRound(3.5); }, 4, 0},
        {"round -2.5", [] { return CalcRound(-2.5); }, -2, 0},
        {"round 2147483647", [] { return CalcRound(2147483647); }, 2147483647, 0},
        {"round 2147483647.5", [] { return CalcRound(2147483647.5); }, 0, 12},
        {"round 3e9", [] { return CalcRound(3e9); }, 0, 12},
        {"round NaN", [] { return CalcRound(kNaN); }, 0, 12},
        {"int 2.7", [] { return CalcInt(2.7); }, 2, 0},
        {"int -2.7", [] { return CalcInt(-2.7); }, -2, 0},
        {"int 1e300", [] { return CalcInt(1e300); }, 1e300, 0},
        {"int 2^52 + 1", [] { return CalcInt(4503599627370497.0); }, 4503599627370497.0, 0},
        {"int inf", [] { return CalcInt(kInf); }, 0, 15},
        {"TilInteger 2.5", [] { return double(TilInteger(2.5)); }, 2, 0},
        {"TilInteger -3.5", [] { return double(TilInteger(-3.5)); }, -4, 0},
        {"TilInteger -2147483647", [] { return double(TilInteger(-2147483647.0)); },
         -2147483647, 0},
        {"TilInteger 3e9", [] { return double(TilInteger(3e9)); }, 0, 12},
        {"TilWord -1", [] { return double(TilWord(-1)); }, 65535, 0},
        {"TilWord 65534.6", [] { return double(TilWord(65534.6)); }, 65535, 0},
        {"TilWord 65535.4", [] { return double(TilWord(65535.4)); }, 0, 12},
        {"TilWord -65535", [] { return double(TilWord(-65535)); }, 1, 0},
        {"TilWord 2.5", [] { return double(TilWord(2.5)); }, 2, 0},
        {"TilWord NaN", [] { return double(TilWord(kNaN)); }, 0, 12},
    });
}

TEST(Guarded, IntegerDivisionAndParity)
{
    // The remainder takes the sign of the dividend and the quotient is cut toward zero: -7 div 2
    // is -3, and -7 mod 3 is -1. A fraction in a mod operand gives code 12, but 2.5 is simply
    // neither odd nor even, so odd and even are not opposites.
    CheckAll({
        {"7 mod -3", [] { return CalcMod(7, -3); }, 1, 0},
        {"-7 mod 3", [] { return CalcMod(-7, 3); }, -1, 0},
        {"7.5 mod 2", [] { return CalcMod(7.5, 2); }, 0, 12},
        {"7 mod 2.5", [] { return CalcMod(7, 2.5); }, 0, 12},
        {"3e9 mod 2", [] { return CalcMod(3e9, 2); }, 0, 12},
        {"7 mod 0", [] { return CalcMod(7, 0); }, 0, 3},
        {"-7 div 2", [] { return CalcIntDiv(-7, 2); }, -3, 0},
        {"2147483647 div -1", [] { return CalcIntDiv(2147483647, -1); }, -2147483647, 0},
        {"7 div 0", [] { return CalcIntDiv(7, 0); }, 0, 3},
        {"7 div 3e9", [] { return CalcIntDiv(7, 3e9); }, 0, 12},
        {"odd -3", [] { return CalcOdd(-3); }, 1, 0},
        {"odd 4", [] { return CalcOdd(4); }, 0, 0},
        {"odd 2.5", [] { return CalcOdd(2.5); }, 0, 0},
        {"odd 3e9", [] { return CalcOdd(3e9); }, 0, 12},
        {"even -4", [] { return CalcEven(-4); }, 1, 0},
        {"even 0", [] { return CalcEven(0); }, 1, 0},
        {"even 3", [] { return CalcEven(3); }, 0, 0},
        {"even 2.5", [] { return CalcEven(2.5); }, 0, 0},
        {"even -3e9", [] { return CalcEven(-3e9); }, 0, 12},
    });
}

TEST(Guarded, RoundToDecimals)
{
    // Halves go away from zero here, unlike in CalcRound: 1.25 becomes 1.3 and not 1.2. A refused
    // call returns the value unrounded with code 12. The last row scales to 3333333333, beyond 32
    // bits, and must still succeed.
    CheckAll({
        {"1.25 to 1", [] { return CalcRoundTo(1.25, 1); }, 1.3, 0},
        {"-1.25 to 1", [] { return CalcRoundTo(-1.25, 1); }, -1.3, 0},
        {"1234.5678 to 0", [] { return CalcRoundTo(1234.5678, 0); }, 1235, 0},
        {"1234.5678 to 2", [] { return CalcRoundTo(1234.5678, 2); }, 1234.57, 0},
        {"0.5 to 0.4 decimals (rounded to 0)", [] { return CalcRoundTo(0.5, 0.4); }, 1, 0},
        {"1.25 to 11", [] { return CalcRoundTo(1.25, 11); }, 1.25, 12},
        {"1.25 to -1", [] { return CalcRoundTo(1.25, -1); }, 1.25, 12},
        {"3e9 to 2", [] { return CalcRoundTo(3e9, 2); }, 3e9, 12},
        {"1/3 to 10", [] { return CalcRoundTo(1.0 / 3, 10); }, 0.3333333333, 0},
    });
}

TEST(Guarded, Trigonometry)
{
    // 2^60 is about 1.15e18 and lies beyond the accepted arguments; three quarters of it, about
    // 8.6e17, is still accepted.
    const double big = std::ldexp(1.0, 60);
    CheckAll({
        {"cos 0", [] { return CalcCos(0); }, 1, 0},
        {"sin 0.5", [] { return CalcSin(0.5); }, std::sin(0.5), 0},
        {"sin 2^60", [big] { return CalcSin(big); }, 0, 13},
        {"cos -2^60", [big] { return CalcCos(-big); }, 0, 13},
        {"tan 2^60", [big] { return CalcTan(big); }, 0, 13},
        {"sin just below 2^60", [big] { return CalcSin(big * 0.75); }, std::sin(big * 0.75), 0},
        {"sin 1e-310 is taken as sin 0", [] { return CalcSin(1e-310); }, 0, 0},
        {"tan 0.5", [] { return CalcTan(0.5); }, std::sin(0.5) / std::cos(0.5), 0},
        {"atan 1", [] { return CalcArcTan(1); }, kPi / 4, 0},
        {"asin 0.5", [] { return CalcArcSin(0.5); }, kPi / 6, 0, 1e-15},
        {"asin 1", [] { return CalcArcSin(1); }, kPi / 2, 0},
        {"asin 1.5", [] { return CalcArcSin(1.5); }, kPi / 2, 13},
        {"asin -1", [] { return CalcArcSin(-1); }, -kPi / 2, 0},
        {"asin -2", [] { return CalcArcSin(-2); }, -kPi / 2, 13},
        {"acos 0", [] { return CalcArcCos(0); }, kPi / 2, 0},
        {"acos 1", [] { return CalcArcCos(1); }, 0, 0},
        {"acos -1", [] { return CalcArcCos(-1); }, kPi, 0},
        {"acos 0.5", [] { return CalcArcCos(0.5); }, kPi / 3, 0, 1e-15},
        {"acos -0.5", [] { return CalcArcCos(-0.5); }, 2 * kPi / 3, 0, 1e-15},
        {"acos 2", [] { return CalcArcCos(2); }, 2, 13},
    });
    double x = 1e-310;
    ClearCalcErr();
    // The argument is passed by reference and may be changed: a subnormal is replaced by exact 0
    // and accepted, which is how CalcSin(1e-310) comes to be exactly 0.
    EXPECT_TRUE(TrigArgOk(x));
    EXPECT_EQ(x, 0);
    x = -big;
    EXPECT_FALSE(TrigArgOk(x));
    EXPECT_EQ(GetCalcErr(), 13);
}

// The Ok routines return their code, deliver the value through r and leave CalcErr alone.
TEST(Guarded, OkRoutinesReportByResult)
{
    struct OkCase {
        const char* what;
        // Takes r by reference because the routines place it differently: first in AddOk, but
        // between the two operands in PowerTryOk and RootOk.
        std::function<int(double&)> run;
        int code;
        double r;  // r afterwards; r starts at -99
    };
    const double big = 1e19;
    // Most failures leave r at -99, but an overflow in MulOk stores the first factor and a failure
    // in RootOk stores 1. PowerOk reports an overflow as 6, where CalcPower leaves 5 for the same
    // numbers.
    const OkCase cases[] = {
        {"add", [](double& r) { return AddOk(r, 1, 2); }, 0, 3},
        {"add overflow leaves r", [](double& r) { return AddOk(r, 1e308, 1e308); }, 1, -99},
        {"sub", [](double& r) { return SubOk(r, 1, 2); }, 0, -1},
        {"sub overflow", [](double& r) { return SubOk(r, -1e308, 1e308); }, 1, -99},
        {"mul", [](double& r) { return MulOk(r, 3, 4); }, 0, 12},
        {"mul too small", [](double& r) { return MulOk(r, 1e-200, 1e-200); }, 0, 0},
        {"mul overflow gives a", [](double& r) { return MulOk(r, 1e200, 1e200); }, 2, 1e200},
        {"div", [](double& r) { return DivOk(r, 1, 4); }, 0, 0.25},
        {"div of 0", [](double& r) { return DivOk(r, 0, 4); }, 0, 0},
        {"div too small", [](double& r) { return DivOk(r, 1e-300, 1e10); }, 0, 0},
        {"div by 0", [](double& r) { return DivOk(r, 1, 0); }, 3, -99},
        {"div overflow", [](double& r) { return DivOk(r, 1e300, 1e-10); }, 4, -99},
        {"div by a subnormal", [](double& r) { return DivOk(r, 1, 1e-310); }, 4, -99},
        {"tan", [](double& r) { return TanOk(r, 0.5); }, 0, std::sin(0.5) / std::cos(0.5)},
        {"tan beyond 1e18", [big](double& r) { return TanOk(r, big); }, 13, -99},
        {"power", [](double& r) { return PowerOk(r, 0, 0); }, 0, 0},
        {"power -2^0", [](double& r) { return PowerOk(r, -2, 0); }, 0, 1},
        {"power fractional of negative", [](double& r) { return PowerOk(r, -8, 0.5); }, 6, -99},
        {"power 0^-1", [](double& r) { return PowerOk(r, 0, -1); }, 6, -99},
        {"power overflow", [](double& r) { return PowerOk(r, 10, 400); }, 6, -99},
        {"integer power", [](double& r) { return PowerTryOk(3, r, 2); }, 0, 8},
        {"integer power overflow", [](double& r) { return PowerTryOk(2, r, 1e200); }, 6, -99},
        {"root", [](double& r) { return RootOk(2, r, 9); }, 0, 3},
        {"0th root", [](double& r) { return RootOk(0, r, 5); }, 0, 1},
        {"even root of negative", [](double& r) { return RootOk(2, r, -4); }, 8, 1},
        {"root fault", [](double& r) { return RootOk(-2, r, 0); }, 6, 1},
    };
    for (const OkCase& c : cases) {
        // 9 is not among the codes in the table, so a routine that sets or clears CalcErr on the
        // way is caught.
        SetCalcErr(9);
        double r = -99;
        EXPECT_EQ(c.run(r), c.code) << c.what;
        EXPECT_EQ(r, c.r) << c.what;
        EXPECT_EQ(GetCalcErr(), 9) << c.what;
    }
    double r = 0;
    // Stops the test on failure, since r would then hold no result worth comparing.
    ASSERT_EQ(PowerOk(r, 2, 0.5), 0);
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-15);
}

TEST(Guarded, PowerOkKeepsAnEarlierCode)
{
    double r = -99;
    // An earlier failure must survive both a failing and a succeeding PowerOk, so neither path may
    // restore the code to 0 instead of to what it was.
    SetCalcErr(7);
    EXPECT_EQ(PowerOk(r, -8, 0.5), 6);
    EXPECT_EQ(GetCalcErr(), 7);
    EXPECT_EQ(PowerOk(r, 3, 2), 0);
    EXPECT_NEAR(r, 9, 1e-14);
    EXPECT_EQ(GetCalcErr(), 7);
}

TEST(Guarded, LastFailureWins)
{
    ClearCalcErr();
    // Leaves code 3, which the logarithm's 7 must then overwrite.
    CalcDiv(1, 0);
    CalcLn(-1);
    EXPECT_EQ(GetCalcErr(), 7);
    CalcAdd(1, 2);  // a success leaves the code
    EXPECT_EQ(GetCalcErr(), 7);
}

}  // namespace
