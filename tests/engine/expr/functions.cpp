// The function table by number, the special functions by number with their argument
// conversions, the derivative routines of erf, erfc and gammln, and the paired sin and cos.

#include "engine/expr/functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "engine/numlib/deviates.h"
#include "engine/numlib/guarded.h"
#include "engine/numlib/specialfunctions.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct FunctionCase {
    int n;
    double x;
    double value;
    Integer code;
};

TEST(Functions, EveryNumberOfTheFunctionTable)
{
    const FunctionCase cases[] = {
        {1, std::exp(2.0), 2, 0},   // ln
        {1, 0, 0, 7},
        {2, -3, 3, 0},               // abs
        {3, 0, 1, 0},                // cos
        {4, kPi / 2, 1, 0},          // sin
        {4, std::ldexp(1.0, 60), 0, 13},
        {5, 0, 0, 0},                // tan
        {6, 0, 1, 0},                // exp
        {6, 709.5, 709.5, 5},
        {7, 100, 2, 0},              // log
        {8, -2.7, -2, 0},            // int
        {9, 3, 0, 14},               // max
        {10, 3, 0, 14},              // min
        {11, 5, 120, 0},             // fac
        {11, 2.5, 1, 2},
        {12, 3, 0, 14},              // sum
        {13, -3, 9, 0},              // sqr
        {14, 0, 0.5, 0},             // phi
        {15, 3, 1, 0},               // odd
        {16, 16, 4, 0},              // sqrt
        {16, -1, 0, 8},
        {17, -0.5, -1, 0},           // sign
        {18, 3, 0, 14},              // mean
        {19, 3, 0, 14},              // sdev
        {20, 3, 0, 14},              // cmax
        {21, 3, 0, 14},              // cmin
        {22, 3, 0, 14},              // prev
        {23, 0, 0, 0},               // atan
        {24, 1, kPi / 2, 0},         // asin
        {24, 1.5, kPi / 2, 13},
        {25, -1, kPi, 0},            // acos
        {26, 2.5, 2, 0},             // round
        {27, 3, 0, 14},              // slope
        {28, 4, 1, 0},               // even
        {29, -1, -kPi / 2, 0},       // invsin
        {30, 0, kPi / 2, 0},         // invcos
        {31, 0, 0, 0},               // invtan
        {32, -1, -kPi / 2, 0},       // arcsin
        {33, 2, 2, 13},              // arccos
        {34, 0, 0, 0},               // arctan
        {35, 0.3, 0, 0},             // random: 0.3 rounds to 0
        {36, 0.5, 0, 0},             // invphi
        {36, 0, -10, 11},
        {0, 1, 0, 14},               // no routine
        {37, 1, 0, 14},
        {43, 1, 0, 14},
    };
    for (const FunctionCase& c : cases) {
        ClearCalcErr();
        const double v = KaldFunk(c.n, c.x);
        EXPECT_EQ(GetCalcErr(), c.code) << c.n << "(" << c.x << ")";
        EXPECT_NEAR(v, c.value, 1e-9) << c.n << "(" << c.x << ")";
    }
    // The aliases reach the same routine as their first name.
    for (double x : {-0.7, 0.2, 0.9}) {
        EXPECT_EQ(KaldFunk(29, x), KaldFunk(24, x));
        EXPECT_EQ(KaldFunk(32, x), KaldFunk(24, x));
        EXPECT_EQ(KaldFunk(30, x), KaldFunk(25, x));
        EXPECT_EQ(KaldFunk(33, x), KaldFunk(25, x));
        EXPECT_EQ(KaldFunk(31, x * 9), KaldFunk(23, x * 9));
        EXPECT_EQ(KaldFunk(34, x * 9), KaldFunk(23, x * 9));
    }
}

TEST(Functions, RandomByNumber)
{
    ClearCalcErr();
    for (int i = 0; i < 200; ++i) {
        const double u = KaldFunk(35, 0);
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 1);
        const double d = KaldFunk(35, 6);
        EXPECT_EQ(d, std::trunc(d));
        EXPECT_GE(d, 0);
        EXPECT_LE(d, 5);
    }
    EXPECT_EQ(GetCalcErr(), 0);
}

TEST(Functions, SpecialFunctionArgumentCounts)
{
    const int counts[] = {1, 1, 2, 2, 1, 2, 3, 2, 2, 3, 2, 1, 3, 3, 2, 2, 2, 2, 1, 1};
    for (int k = 0; k <= 19; ++k)
        EXPECT_EQ(SpcFunkParamAntal(k), counts[k]) << k;
    EXPECT_EQ(SpcFunkParamAntal(20), 1);
}

TEST(Functions, SpecialFunctionsByNumber)
{
    struct SpcCase {
        int k;
        double args[3];
        double value;
        Integer code;
    };
    const SpcCase cases[] = {
        {1, {0}, 0, 0},                   // erf
        {2, {-7, 2}, -3, 0},              // div
        {3, {7, -3}, 1, 0},               // mod
        {4, {0}, 1, 0},                   // erfc
        {5, {5, 2}, 10, 0},               // bico
        {5, {-1, 0}, 1, 0},               // bico: -1 becomes 65535
        {5, {2, 5}, 1, 15},
        {5, {70000, 0}, 1, 12},           // n beyond a Word: 0 over 0
        {6, {2, 3, 1}, 1, 0},             // betai
        {7, {1, 0}, 0, 0},                // gammp
        {8, {1, 0}, 1, 0},                // gammq
        {9, {2, 2, 3}, 0.25, 0},          // fdistr
        {10, {2, 0}, 0, 0},               // chisqr
        {11, {0}, 0, 15},                 // gammln
        {12, {12, 0.5, 12}, 1, 0},        // bincdf (n, p, k)
        {12, {5, 0.5, 7}, 0, 15},
        {13, {20, 0.5, 0}, std::pow(0.5, 20), 0},  // binpdf (n, p, k)
        {14, {1.25, 1}, 1.3, 0},          // roundto
        {15, {10, 0}, 0, 15},             // randbin
        {16, {3, 0}, 3, 0},               // randnorm with sd 0
        {17, {5, 0}, 1, 0},               // studentt
        {18, {0}, 0, 15},                 // randgamma
        {18, {3e9}, 0, 15},               // a out of range: 12, then a = 0 fails with 15
        {19, {0}, 0, 15},                 // randpoisson
        {0, {1}, 0, 14},
        {20, {1}, 0, 14},
    };
    for (const SpcCase& c : cases) {
        ClearCalcErr();
        const double v = KaldSpcFunk(c.k, c.args);
        EXPECT_EQ(GetCalcErr(), c.code) << "special function " << c.k;
        EXPECT_NEAR(v, c.value, 1e-7) << "special function " << c.k;
    }
    // A binomial deviate with p above one half counts the failures of the complement.
    ClearCalcErr();
    const double args[] = {100, 0.9};
    const double d = KaldSpcFunk(15, args);
    EXPECT_EQ(GetCalcErr(), 0);
    EXPECT_EQ(d, std::trunc(d));
    EXPECT_GE(d, 0);
    EXPECT_LE(d, 100);
}

TEST(Functions, DerivativesByNumber)
{
    ClearCalcErr();
    EXPECT_EQ(KaldSpcDiff(1, 0.7), ErfDiff(0.7));
    EXPECT_EQ(KaldSpcDiff(4, 0.7), -ErfDiff(0.7));
    EXPECT_EQ(KaldSpcDiff(11, 3.5), DiGamma(3.5));
    EXPECT_EQ(GetCalcErr(), 0);
    for (int k : {0, 2, 5, 16}) {
        ClearCalcErr();
        EXPECT_EQ(KaldSpcDiff(k, 1), 0);
        EXPECT_EQ(GetCalcErr(), 14) << k;
    }
    ClearCalcErr();
    EXPECT_EQ(AggregatFejl(), 0);
    EXPECT_EQ(GetCalcErr(), 14);
}


// The paired sin and cos routines give CalcSin's and CalcCos's bits and codes for every argument,
// the second of a pair whether or not it finds its argument kept: over every binade trig takes,
// subnormal and signed arguments included, and beyond it.
TEST(Functions, PairedSinAndCosAreTheFunctionsThemselves)
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    std::mt19937_64 tal(7);
    std::vector<double> args = {0.0, -0.0, 1e-310, -1e-310, kPi, -kPi / 2, 0x1p60, -0x1p60, 0x1p60 - 512,
                                std::numeric_limits<double>::infinity(), std::nan("")};
    for (int e = -1074; e <= 62; ++e)
        for (int i = 0; i < 40; ++i) {
            const double m = 1.0 + double(tal() >> 11) * 0x1p-53;
            args.push_back((i % 2 ? -1 : 1) * std::ldexp(m, e));
        }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const double x = args[i];
        const double anden = args[(i * 7919) % args.size()];
        for (bool sin : {false, true}) {
            const tEnVaerdiFunk egen = sin ? CalcSin : CalcCos;
            const tEnVaerdiFunk andens = sin ? CalcCos : CalcSin;
            const int plads = int(i % TrigParPladser);
            ClearCalcErr();
            const double venter = egen(x);
            const Integer venterErr = GetCalcErr();
            ClearCalcErr();
            EXPECT_EQ(bits(TrigParRutine(sin, true, plads)(x)), bits(venter)) << x;
            EXPECT_EQ(GetCalcErr(), venterErr) << x;
            ClearCalcErr();
            // The second of the pair, with its argument kept and with another one.
            EXPECT_EQ(bits(TrigParRutine(!sin, false, plads)(x)), bits(andens(x))) << x;
            EXPECT_EQ(bits(TrigParRutine(!sin, false, plads)(anden)), bits(andens(anden))) << anden;
            ClearCalcErr();
        }
    }
}

}  // namespace
