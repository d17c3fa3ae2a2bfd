// Special functions and distributions: their listed values and error codes, identities that tie
// them together, and reference values (to 30 digits, rounded) checked to the precision that the
// library's fixed methods reach: the six-term Lanczos series is good to about 2e-10 in ln gamma,
// the incomplete-gamma series and fraction stop at 3e-9, the beta fraction at 3e-7.

#include "engine/numlib/specialfunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/numlib/guarded.h"
#include "engine/numlib/numlib.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Case {
    const char* what;
    std::function<double()> run;
    double value;
    Integer code;
    double tol = 0;  // absolute; 0 asks for the exact value
};

void CheckAll(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        ClearCalcErr();
        const double v = c.run();
        EXPECT_EQ(GetCalcErr(), c.code) << c.what;
        if (c.tol == 0)
            EXPECT_EQ(v, c.value) << c.what;
        else
            EXPECT_NEAR(v, c.value, c.tol) << c.what;
    }
}

// |v - ref| <= rel |ref|, and no error code.
void ExpectRelative(const char* what, const std::function<double()>& run, double ref, double rel)
{
    ClearCalcErr();
    const double v = run();
    EXPECT_EQ(GetCalcErr(), 0) << what;
    EXPECT_NEAR(v, ref, std::fabs(ref) * rel) << what;
}

TEST(SpecialFunctions, StartUpTables)
{
    InitNumLib();
    InitNumLib();  // a second start-up changes nothing
    EXPECT_EQ(FacTab[1], 1);
    EXPECT_EQ(FacTab[5], 120);
    EXPECT_EQ(FacTab[20], 2432902008176640000.0);
    EXPECT_EQ(FacLnTab[0], 0);
    EXPECT_EQ(FacLnTab[1], 0);
    EXPECT_EQ(FacLnTab[10], std::log(3628800.0));
    EXPECT_EQ(FacLnTab[34], GammLn(35));
    EXPECT_EQ(FacLnTab[100], GammLn(101));
    EXPECT_EQ(LnSqrtPi, std::log(std::sqrt(kPi)));
    EXPECT_EQ(Ln10, std::log(10.0));
}

TEST(SpecialFunctions, Factorial)
{
    CheckAll({
        {"fac 0", [] { return CalcFac(0); }, 1, 0},
        {"fac 1", [] { return CalcFac(1); }, 1, 0},
        {"fac 5", [] { return CalcFac(5); }, 120, 0},
        {"fac 22", [] { return CalcFac(22); }, 1124000727777607680000.0, 0},
        {"fac 171", [] { return CalcFac(171); }, 1, 2},
        {"fac -1", [] { return CalcFac(-1); }, 1, 2},
        {"fac 2.5", [] { return CalcFac(2.5); }, 1, 2},
    });
    ExpectRelative("fac 34 by ln-gamma", [] { return CalcFac(34); },
                   2.95232799039604140847618609644e38, 1e-9);
    ExpectRelative("fac 170", [] { return CalcFac(170); }, 7.25741561530799896739672821113e306,
                   1e-9);
}

TEST(SpecialFunctions, LnGamma)
{
    CheckAll({
        {"gammln 1", [] { return GammLn(1); }, 0, 0, 1e-10},
        {"gammln 2", [] { return GammLn(2); }, 0, 0, 1e-10},
        {"gammln 0", [] { return GammLn(0); }, 0, 15},
        {"gammln -2", [] { return GammLn(-2); }, 0, 15},
        {"gammln -1e300", [] { return GammLn(-1e300); }, 0, 15},
        // Beyond about 2.5e305 ln gamma itself is out of range.
        {"gammln 1e306", [] { return GammLn(1e306); }, 0, 15},
    });
    // Gamma(-0.5) is negative, so the logarithm of the reflection fails.
    ClearCalcErr();
    GammLn(-0.5);
    EXPECT_EQ(GetCalcErr(), 7);

    ExpectRelative("gammln 0.5", [] { return GammLn(0.5); }, 0.572364942924700087071713675677,
                   2e-10);
    ExpectRelative("gammln 4.5", [] { return GammLn(4.5); }, 2.45373657084244222050414250344,
                   2e-10);
    ExpectRelative("gamma 4.5", [] { return std::exp(GammLn(4.5)); },
                   11.6317283965674489291442241094, 5e-10);
    ExpectRelative("gammln 100", [] { return GammLn(100); }, 359.13420536957539877604401046,
                   1e-12);
    ExpectRelative("gammln 1000", [] { return GammLn(1000); }, 5905.22042320918121182607691236,
                   1e-14);
    // Gamma(-1.5) = 4 sqrt(pi) / 3 is positive.
    ExpectRelative("gammln -1.5", [] { return GammLn(-1.5); },
                   std::log(4 * std::sqrt(kPi) / 3), 1e-9);
}

// Near 0 the reflection would take the logarithm of sin(pi (1 - x)), and 1 - x keeps only the
// digits of x above 1.1e-16: below that it is 1 exactly, and the reflection would give 37.78 for
// every x. The reference values are mpmath's loggamma and digamma at 40 digits (rounded); gamma(x)
// is about 1/x there, so ln gamma(x) = -ln x - 0.5772 x + O(x^2) and its derivative
// -1/x - 0.5772 + O(x) agree with them.
TEST(SpecialFunctions, LnGammaNearZero)
{
    CheckAll({
        {"gammln 1e-300", [] { return GammLn(1e-300); }, 690.775527898213705205397436405, 0,
         2e-10},
        {"gammln 1e-20", [] { return GammLn(1e-20); }, 46.0517018598809136803540569370, 0,
         2e-10},
        {"gammln 1e-10", [] { return GammLn(1e-10); }, 23.0258509298827352736979859311, 0,
         2e-10},
        {"gammln 1e-8", [] { return GammLn(1e-8); }, 18.4206807381802089053753059731, 0, 2e-10},
        {"gammln 1e-7", [] { return GammLn(1e-7); }, 16.1180955932367615226425876777, 0, 2e-10},
        // Above 1e-6 the reflection is as good as the series itself.
        {"gammln 2e-6", [] { return GammLn(2e-6); }, 13.1223622229762888565532111007, 0, 2e-10},
    });
    // Gamma is negative just below 0, so its logarithm fails, however close to 0.
    for (double x : {-1e-20, -1e-300, -1e-10, -5e-7}) {
        ClearCalcErr();
        GammLn(x);
        EXPECT_EQ(GetCalcErr(), 7) << x;
    }
    ExpectRelative("digamma 1e-20", [] { return DiGamma(1e-20); },
                   -100000000000000000000.577215665, 1e-15);
    ExpectRelative("digamma -1e-20", [] { return DiGamma(-1e-20); },
                   99999999999999999999.4227843351, 1e-15);
    ExpectRelative("digamma 1e-10", [] { return DiGamma(1e-10); },
                   -10000000000.5772156647370394539, 1e-15);
    ExpectRelative("digamma -1e-8", [] { return DiGamma(-1e-8); },
                   99999999.4227843186491263507055, 1e-14);
}

TEST(SpecialFunctions, DiGamma)
{
    ExpectRelative("digamma 1", [] { return DiGamma(1); }, -0.577215664901532860606512090082,
                   1e-9);
    ExpectRelative("digamma 0.5", [] { return DiGamma(0.5); }, -1.963510026021423479440976333,
                   1e-9);
    ExpectRelative("digamma 10", [] { return DiGamma(10); }, 2.25175258906672110764745616389,
                   1e-9);
    ExpectRelative("digamma -0.5", [] { return DiGamma(-0.5); },
                   0.0364899739785765205590236670012, 1e-8);
    CheckAll({
        {"digamma 0", [] { return DiGamma(0); }, 0, 15},
        {"digamma -3", [] { return DiGamma(-3); }, 0, 15},
    });
    // It is the exact derivative of the series of GammLn.
    for (double x : {1.3, 2.0, 7.5, 0.3, -2.5}) {
        const double h = 1e-5;
        const double slope = (GammLn(x + h) - GammLn(x - h)) / (2 * h);
        ClearCalcErr();
        EXPECT_NEAR(DiGamma(x), slope, 1e-7 * (1 + std::fabs(slope))) << x;
    }
}

TEST(SpecialFunctions, IncompleteGamma)
{
    CheckAll({
        {"gammp 1 0", [] { return GammP(1, 0); }, 0, 0},
        {"gammq 1 0", [] { return GammQ(1, 0); }, 1, 0},
        {"gammp 0 1", [] { return GammP(0, 1); }, 1, 15},
        {"gammp 1 -1", [] { return GammP(1, -1); }, 1, 15},
        {"gammq -2 1", [] { return GammQ(-2, 1); }, 1, 15},
        {"gammp 1 x = 1 - e^-x (series)", [] { return GammP(1, 1.5); }, 1 - std::exp(-1.5), 0,
         1e-10},
        {"gammp 1 x = 1 - e^-x (fraction)", [] { return GammP(1, 4); }, 1 - std::exp(-4.0), 0,
         1e-10},
        {"gammq 1 x = e^-x", [] { return GammQ(1, 6); }, std::exp(-6.0), 0, 1e-12},
    });
    ExpectRelative("gammp 2.5 1.7", [] { return GammP(2.5, 1.7); },
                   0.361430076896204923408087885506, 1e-9);
    ExpectRelative("gammq 3 7", [] { return GammQ(3, 7); }, 0.0296361638805217767601019227433,
                   1e-8);
    // The series needs far more than 99 terms here.
    ClearCalcErr();
    GammP(1000, 999);
    EXPECT_EQ(GetCalcErr(), 10);
}

// For a tiny shape a, P(a, x) is within a of 1 and Q(a, x) about a times E1(x). The series and the
// fraction stop at 3e-9, so P and Q are good to that absolutely, and the fraction's Q to about
// 1e-8 relatively. References: mpmath's gammainc(a, 0, x) and gammainc(a, x, inf), regularized, at 40
// digits.
TEST(SpecialFunctions, IncompleteGammaOfATinyShape)
{
    CheckAll({
        {"gammp 1e-10 1", [] { return GammP(1e-10, 1); }, 0.999999999978061606558203222225, 0,
         3e-9},
        {"gammq 1e-10 1", [] { return GammQ(1e-10, 1); }, 2.19383934417967777754395153389e-11,
         0, 3e-9},
        {"gammp 1e-20 0.5", [] { return GammP(1e-20, 0.5); }, 1, 0, 3e-9},
        {"gammp 1e-300 1", [] { return GammP(1e-300, 1); }, 1, 0, 3e-9},
    });
    ExpectRelative("gammq 1e-10 2 (fraction)", [] { return GammQ(1e-10, 2); },
                   4.8900510715699742339166193922e-12, 5e-9);
    ExpectRelative("gammq 1e-8 5 (fraction)", [] { return GammQ(1e-8, 5); },
                   1.14829561811078650780542310696e-11, 5e-9);
    ExpectRelative("gammq 1e-300 1 (fraction)", [] { return GammQ(1e-300, 1); },
                   2.1938393439552027367716377546e-301, 1e-8);
}

TEST(SpecialFunctions, SeriesAndFractionDirectly)
{
    double r = 5;
    ClearCalcErr();
    GammSer(r, 2, 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(GetCalcErr(), 0);
    r = 5;
    GammSer(r, 2, -1);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(GetCalcErr(), 10);
    // With a code already set the continued fraction leaves r alone; GammQ then starts from 0.
    r = 5;
    GammCF(r, 2, 5);
    EXPECT_EQ(r, 5);
    SetCalcErr(12);
    EXPECT_EQ(GammQ(2, 5), 0);
    EXPECT_EQ(GammP(2, 5), 1);
    EXPECT_EQ(GetCalcErr(), 12);
}

TEST(SpecialFunctions, NormalDistribution)
{
    CheckAll({
        {"phi 0", [] { return CalcPhi(0); }, 0.5, 0},
        {"phi 11", [] { return CalcPhi(11); }, 1, 0},
        {"phi -40", [] { return CalcPhi(-40); }, 0, 0},
        {"invphi 0.5", [] { return CalcInvPhi(0.5); }, 0, 0, 1e-9},
        {"invphi 1", [] { return CalcInvPhi(1); }, 10, 0},
        {"invphi 0", [] { return CalcInvPhi(0); }, -10, 11},
        {"invphi -0.1", [] { return CalcInvPhi(-0.1); }, -10, 11},
        {"invphi 1.2", [] { return CalcInvPhi(1.2); }, 10, 11},
    });
    ExpectRelative("phi 1", [] { return CalcPhi(1); }, 0.841344746068542948585232545632, 1e-10);
    ExpectRelative("phi -3", [] { return CalcPhi(-3); }, 0.0013498980316300945266518147676,
                   1e-9);
    ExpectRelative("invphi 0.975", [] { return CalcInvPhi(0.975); },
                   1.95996398454005423552459443052, 1e-9);
    ExpectRelative("invphi 0.95", [] { return CalcInvPhi(0.95); },
                   1.64485362695147271486384890799, 1e-9);
    ExpectRelative("invphi 0.001", [] { return CalcInvPhi(0.001); },
                   -3.09023230616781354154039983011, 1e-9);
    ExpectRelative("invphi 1e-10", [] { return CalcInvPhi(1e-10); },
                   -6.36134090240405620469535501582, 1e-9);
    // Symmetric up to the rounding of 1 - p.
    EXPECT_NEAR(CalcInvPhi(0.999), -CalcInvPhi(0.001), 1e-12);
    // Deep in the lower tail (five Newton steps): phi undoes invphi.
    for (double p : {1e-20, 1e-160, 1e-250}) {
        ClearCalcErr();
        const double x = CalcInvPhi(p);
        EXPECT_EQ(GetCalcErr(), 0) << p;
        EXPECT_NEAR(CalcPhi(x), p, 1e-8 * p) << p;
    }
    // Below phi(-37) = 0, and where the density underflows the Newton step is not taken: the
    // result stays finite.
    for (double p : {1e-300, 1e-320, 5e-324}) {
        ClearCalcErr();
        const double x = CalcInvPhi(p);
        EXPECT_TRUE(std::isfinite(x)) << p;
        EXPECT_LT(x, -37) << p;
        EXPECT_GT(x, -39) << p;
    }
}

TEST(SpecialFunctions, ErrorFunction)
{
    ExpectRelative("erf 0.5", [] { return Erf(0.5); }, 0.520499877813046537682746653892, 2e-10);
    ExpectRelative("erf 1", [] { return Erf(1); }, 0.842700792949714869341220635083, 2e-10);
    ExpectRelative("erf 2", [] { return Erf(2); }, 0.995322265018952734162069256367, 2e-10);
    // Below 2 to the -511th (about 1.49e-154) the square of x underflows to 0; erf x is
    // 2x/sqrt(pi) (1 - x^2/3 + ...) there, which is 2x/sqrt(pi) to the last digit (mpmath's erf).
    ExpectRelative("erf 1.4e-154", [] { return Erf(1.4e-154); },
                   1.57973083393371760345462246437e-154, 1e-15);
    ExpectRelative("erf 1e-160", [] { return Erf(1e-160); },
                   1.12837916709551257389615890312e-160, 1e-15);
    ExpectRelative("erf -1e-300", [] { return Erf(-1e-300); },
                   -1.12837916709551257389615890312e-300, 1e-15);
    ExpectRelative("erf of the least normal number", [] { return Erf(2.2250738585072014e-308); },
                   2.51072698718835431056831429315e-308, 1e-15);
    ExpectRelative("erf 2e-154 (the square is still normal)", [] { return Erf(2e-154); },
                   2 * 1.12837916709551257389615890312e-154, 2e-10);
    for (double x : {0.3, 1.0, 2.5}) {
        ClearCalcErr();
        EXPECT_EQ(Erf(-x), -Erf(x)) << x;
        EXPECT_NEAR(ErfC(-x), 1 + Erf(x), 1e-15) << x;
        EXPECT_NEAR(ErfC(x) + Erf(x), 1, 1e-9) << x;
        EXPECT_EQ(GetCalcErr(), 0);
    }
    CheckAll({
        {"erf 0", [] { return Erf(0); }, 0, 0},
        {"erfc 0", [] { return ErfC(0); }, 1, 0},
        // The square overflows (2); the continued fraction then does nothing and its result
        // starts from 0.
        {"erf 1e200", [] { return Erf(1e200); }, 1, 2},
        {"erfc 1e200", [] { return ErfC(1e200); }, 0, 2},
        // The failed square of a negative x is negative: the gamma function refuses it (15).
        {"erfc -1e200", [] { return ErfC(-1e200); }, 2, 15},
        {"erfdiff 0", [] { return ErfDiff(0); }, 2 / std::sqrt(kPi), 0},
        {"erfdiff 1", [] { return ErfDiff(1); }, 2 / std::sqrt(kPi) * std::exp(-1.0), 0, 1e-15},
        {"erfdiffkald 1", [] { return ErfDiffKald(1); }, -2 / std::sqrt(kPi) * std::exp(-1.0), 0,
         1e-15},
        {"erfdiff 30", [] { return ErfDiff(30); }, 0, 0},
    });
}

TEST(SpecialFunctions, IncompleteBeta)
{
    CheckAll({
        {"betai 2 3 0", [] { return BetaI(2, 3, 0); }, 0, 0},
        {"betai 2 3 1", [] { return BetaI(2, 3, 1); }, 1, 0},
        {"betai 2 3 1.5", [] { return BetaI(2, 3, 1.5); }, 1, 15},
        {"betai 2 3 -0.5", [] { return BetaI(2, 3, -0.5); }, 0, 15},
        {"betai 0 3 0.5", [] { return BetaI(0, 3, 0.5); }, 1, 15},
        {"betai 2 -1 0.5", [] { return BetaI(2, -1, 0.5); }, 1, 15},
        // I_x(2, 3) is the polynomial 6x^2(1-x)^2 + 4x^3(1-x) + x^4.
        {"betai 2 3 0.4", [] { return BetaI(2, 3, 0.4); }, 0.5248, 0, 1e-7},
        {"betai 0.5 0.5 0.5", [] { return BetaI(0.5, 0.5, 0.5); }, 0.5, 0, 1e-7},
    });
    ExpectRelative("betai 2.5 3.5 0.7", [] { return BetaI(2.5, 3.5, 0.7); },
                   0.922819065477919351548342972447, 1e-7);
}

// A tiny a or b: the prefactor divides by the beta function, whose ln gamma terms are those near
// 0. References: mpmath's betainc(a, b, 0, x), regularized, at 40 digits; the fraction stops at
// 3e-7.
TEST(SpecialFunctions, IncompleteBetaOfATinyParameter)
{
    CheckAll({
        // I_x(a, 1) = x to the power a.
        {"betai 1e-10 1 0.1", [] { return BetaI(1e-10, 1, 0.1); },
         0.999999999769741490727104922149, 0, 3e-7},
        {"betai 1e-20 1e-20 0.3", [] { return BetaI(1e-20, 1e-20, 0.3); },
         0.499999999999999999995763510698, 0, 3e-7},
        {"betai 1e-20 2 0.5", [] { return BetaI(1e-20, 2, 0.5); }, 1, 0, 3e-7},
    });
    // I_x(1, b) = 1 - (1 - x) to the power b, here the complement of a number next to 1: good to
    // the rounding of that number.
    CheckAll({{"betai 1 1e-10 0.9", [] { return BetaI(1, 1e-10, 0.9); },
               2.30258509272895077851441834008e-10, 0, 1e-14}});
    ExpectRelative("betai 2 1e-20 0.5", [] { return BetaI(2, 1e-20, 0.5); },
                   1.93147180559945309418295592291e-21, 3e-7);
    ExpectRelative("betai 0.5 1e-20 0.5", [] { return BetaI(0.5, 1e-20, 0.5); },
                   1.76274717403908605043652743933e-20, 3e-7);
}

// Every probability stays within [0, 1], also where the tolerances of the series and fractions
// and the rounding of a sum would carry it just outside: a tiny shape or parameter, the whole
// binomial sum, the far tails.
TEST(SpecialFunctions, ProbabilitiesStayWithinZeroAndOne)
{
    const double tiny[] = {1e-300, 1e-100, 1e-20, 1e-16, 1e-12, 1e-10, 1e-8, 1e-6, 1e-4, 0.01};
    const double xs[] = {1e-300, 1e-20, 1e-10, 1e-5, 0.01, 0.1, 0.5, 0.9, 1, 1.5, 2, 5, 10, 50};
    const double unit[] = {1e-300, 1e-20, 1e-10, 1e-5, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99,
                           0.99999, 1 - 1e-10};
    const double shapes[] = {1e-300, 1e-20, 1e-10, 1e-5, 0.01, 0.5, 1, 2, 10, 100};
    auto inRange = [](const char* what, double v, double a, double b, double x) {
        EXPECT_EQ(GetCalcErr(), 0) << what << " " << a << " " << b << " " << x;
        EXPECT_GE(v, 0) << what << " " << a << " " << b << " " << x;
        EXPECT_LE(v, 1) << what << " " << a << " " << b << " " << x;
    };
    for (double a : tiny)
        for (double x : xs) {
            ClearCalcErr();
            inRange("gammp", GammP(a, x), a, 0, x);
            ClearCalcErr();
            inRange("gammq", GammQ(a, x), a, 0, x);
        }
    for (double a : shapes)
        for (double b : shapes)
            for (double x : unit) {
                ClearCalcErr();
                inRange("betai", BetaI(a, b, x), a, b, x);
            }
    for (double x : {1e-300, 1e-154, 0.3, 3.0, 6.0}) {
        ClearCalcErr();
        inRange("erf", Erf(x), 0, 0, x);
    }
    for (Word n : {1, 2, 10, 100})
        for (double x : {1e-300, 1e-10, 0.5, 5.0, 100.0}) {
            ClearCalcErr();
            inRange("chisqr", ChiSqr(n, x), n, 0, x);
            ClearCalcErr();
            inRange("studentt", StudentT(n, x), n, 0, x);
            ClearCalcErr();
            inRange("fdistr", FDistr(n, 3, x), n, 3, x);
        }
    for (Word n : {1, 5, 11, 12, 20, 50})
        for (double p : unit)
            for (Word k = 0; k <= n; ++k) {
                ClearCalcErr();
                inRange("bincdf", BinCdf(n, k, p), n, p, k);
            }
    // The whole binomial sum is 1, exactly.
    for (Word n : {5, 11})
        for (double p : {1e-5, 0.7, 0.99, 0.9999999999}) {
            ClearCalcErr();
            EXPECT_EQ(BinCdf(n, n, p), 1) << n << " " << p;
        }
}

TEST(SpecialFunctions, Distributions)
{
    for (double x : {0.5, 3.0, 12.0}) {
        ClearCalcErr();
        EXPECT_NEAR(ChiSqr(2, x), 1 - std::exp(-x / 2), 1e-9) << x;
        EXPECT_EQ(GetCalcErr(), 0);
    }
    CheckAll({
        {"studentt 5 0", [] { return StudentT(5, 0); }, 1, 0},
        // One degree of freedom is the Cauchy distribution: P(|T| >= 1) = 1/2.
        {"studentt 1 1", [] { return StudentT(1, 1); }, 0.5, 0, 1e-7},
        // For 2 and 2 degrees of freedom P(F' >= F) = 1/(1 + F).
        {"fdistr 2 2 3", [] { return FDistr(2, 2, 3); }, 0.25, 0, 1e-7},
        {"chisqr 0 1", [] { return ChiSqr(0, 1); }, 1, 15},
        {"studentt 0 1", [] { return StudentT(0, 1); }, 1, 15},
        {"fdistr 2 2 -1", [] { return FDistr(2, 2, -1); }, 1, 15},
    });
    ExpectRelative("chisqr 3 7.815", [] { return ChiSqr(3, 7.815); },
                   0.950006097025116104233487254217, 1e-9);
    ExpectRelative("studentt 10 2.228", [] { return StudentT(10, 2.228); },
                   0.050011771817111382531969564717, 1e-6);
    ExpectRelative("fdistr 5 10 3.33", [] { return FDistr(5, 10, 3.33); },
                   0.0498312757972213043193244060301, 1e-6);
}

TEST(SpecialFunctions, BinomialCoefficients)
{
    CheckAll({
        {"facln 0", [] { return FacLn(0); }, 0, 0},
        {"facln 5", [] { return FacLn(5); }, std::log(120.0), 0},
        {"facln 101", [] { return FacLn(101); }, GammLn(102), 0},
        {"bico 5 2", [] { return Bico(5, 2); }, 10, 0},
        {"bico 5 0", [] { return Bico(5, 0); }, 1, 0},
        {"bico 5 5", [] { return Bico(5, 5); }, 1, 0},
        {"bico 0 0", [] { return Bico(0, 0); }, 1, 0},
        {"bico 65535 0", [] { return Bico(65535, 0); }, 1, 0},
        {"bico 30 15", [] { return Bico(30, 15); }, 155117520, 0},
        {"bico 2 5", [] { return Bico(2, 5); }, 1, 15},
    });
    ExpectRelative("bico 60 30", [] { return Bico(60, 30); }, 118264581564861424.0, 1e-9);
    ClearCalcErr();
    Bico(65535, 30000);  // beyond the Double range
    EXPECT_EQ(GetCalcErr(), 5);
}

TEST(SpecialFunctions, BinomialDistribution)
{
    CheckAll({
        {"bincdf 12 12 0.5", [] { return BinCdf(12, 12, 0.5); }, 1, 0},
        {"binpdf 20 0 0.5", [] { return BinPdf(20, 0, 0.5); }, std::pow(0.5, 20), 0},
        {"binpdf 20 20 0.5", [] { return BinPdf(20, 20, 0.5); }, std::pow(0.5, 20), 0},
        {"bincdf 5 2 1.5", [] { return BinCdf(5, 2, 1.5); }, 0, 15},
        {"bincdf 5 2 -0.1", [] { return BinCdf(5, 2, -0.1); }, 0, 15},
        {"bincdf 5 7 0.5", [] { return BinCdf(5, 7, 0.5); }, 0, 15},
        {"binpdf 5 7 0.5", [] { return BinPdf(5, 7, 0.5); }, 0, 15},
        {"bincdf 0 0 0.3", [] { return BinCdf(0, 0, 0.3); }, 1, 0},
        {"bincdf 5 5 0.5", [] { return BinCdf(5, 5, 0.5); }, 1, 0, 1e-15},
        // p = 1: every trial succeeds.
        {"bincdf 5 4 1", [] { return BinCdf(5, 4, 1); }, 0, 0},
        {"bincdf 5 5 1", [] { return BinCdf(5, 5, 1); }, 1, 0},
        {"bincdf 20 19 1", [] { return BinCdf(20, 19, 1); }, 0, 0},
        {"binpdf 5 3 1", [] { return BinPdf(5, 3, 1); }, 0, 0},
        {"binpdf 50 10 0", [] { return BinPdf(50, 10, 0); }, 0, 0},
        {"bincdf 5 2 0", [] { return BinCdf(5, 2, 0); }, 1, 0},
        {"bincdf 10 5 0.3", [] { return BinCdf(10, 5, 0.3); }, 0.9526510126, 0, 1e-14},
    });
    ExpectRelative("bincdf 20 5 0.3 (beta)", [] { return BinCdf(20, 5, 0.3); },
                   0.4163708294474814, 1e-7);
    ExpectRelative("bincdf 40 12 0.25 (beta)", [] { return BinCdf(40, 12, 0.25); },
                   0.8208657576539587, 1e-7);
    ExpectRelative("binpdf 30 12 0.4 (product)", [] { return BinPdf(30, 12, 0.4); },
                   0.1473752291656701, 1e-13);
    ExpectRelative("binpdf 50 10 0.3 (coefficient)", [] { return BinPdf(50, 10, 0.3); },
                   0.038618990683862375, 1e-10);
    // The coefficient alone exceeds the Double range; the probability does not.
    ExpectRelative("binpdf 2000 1000 0.5", [] { return BinPdf(2000, 1000, 0.5); },
                   0.01783901114585432, 1e-9);
    // The direct sum for n up to 11 agrees with the probabilities.
    double sum = 0;
    ClearCalcErr();
    for (Word k = 0; k <= 7; ++k)
        sum += BinPdf(11, k, 0.35);
    EXPECT_NEAR(BinCdf(11, 7, 0.35), sum, 1e-14);
    EXPECT_EQ(GetCalcErr(), 0);
}

}  // namespace
