/*
 * Integrates and differentiates sampled columns and compares the rows with closed forms. Windows
 * of degree n need n + 1 samples, and the data ends at the first row without a pair of numbers.
 * Failure has two outcomes: too few rows in x leaves the result column unchanged, while the later
 * failures tested here empty it.
 */
#include "support/colfunctest.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/sampled.h"

#include <QString>

using Sampled = ColFuncTest;

TEST_F(Sampled, IntegralAndDerivativesOfSquares)
{
    top_datt* x = Tal({0, 1, 2, 3});
    top_datt* y = Tal({0, 1, 4, 9});
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_nint, {x, y}, r, {2}));
    ExpectRows(r, {0, 1.0 / 3, 8.0 / 3, 9});
    ASSERT_TRUE(Kald(tsf_nint, {x, y}, r, {1}));
    // Degree 1 sums trapezoids: 0.5, then (1 + 4) / 2 = 2.5 and (4 + 9) / 2 = 6.5, which gives 9.5
    // where the exact integral is 9.
    ExpectRows(r, {0, 0.5, 3, 9.5});
    // The two numbers are the degree n, then the order k of the derivative.
    ASSERT_TRUE(Kald(tsf_ndif, {x, y}, r, {2, 1}));
    ExpectRows(r, {0, 2, 4, 6});
    ASSERT_TRUE(Kald(tsf_ndif, {x, y}, r, {2, 2}));
    ExpectRows(r, {2, 2, 2, 2});
    // n = 1: the slope to the next sample, at the last the slope from the one before.
    ASSERT_TRUE(Kald(tsf_ndif, {x, y}, r, {1, 1}));
    ExpectRows(r, {1, 3, 5, 5});
    // The value itself for k = 0.
    ASSERT_TRUE(SjlFuncNDif(x, y, r, 2, 0));
    ExpectRows(r, {0, 1, 4, 9});
}

TEST_F(Sampled, WindowsOfHigherDegreeAreExactForPolynomialsOnUnevenSamples)
{
    // y = x^3 - 2x on uneven x: degree 3 windows reproduce it exactly everywhere, the ends too.
    const std::vector<double> xs = {-1, -0.7, 0, 0.2, 0.9, 1.5, 2, 3.1, 3.3};
    std::vector<double> ys, prim, d1, d2, d3;
    for (double x : xs) {
        ys.push_back(x * x * x - 2 * x);
        // The integral is 0 at the first sample, so the antiderivative's value at x = -1, 0.25 -
        // 1, is subtracted.
        prim.push_back((x * x * x * x / 4 - x * x) - (0.25 - 1));
        d1.push_back(3 * x * x - 2);
        d2.push_back(6 * x);
        d3.push_back(6);
    }
    top_datt* x = Tal(xs);
    top_datt* y = Tal(ys);
    top_datt* r = Tom();
    for (Word n : {3, 4}) {
        SCOPED_TRACE(testing::Message() << "degree " << n);
        ASSERT_TRUE(SjlFuncNInt(x, y, r, n));
        ExpectRows(r, prim, 1e-12);
        ASSERT_TRUE(SjlFuncNDif(x, y, r, n, 1));
        ExpectRows(r, d1, 1e-11);
        ASSERT_TRUE(SjlFuncNDif(x, y, r, n, 2));
        ExpectRows(r, d2, 1e-10);
        ASSERT_TRUE(SjlFuncNDif(x, y, r, n, 3));
        // The tolerance widens with the order because differentiating divides by sample gaps, here
        // as small as 0.2, which magnifies rounding.
        ExpectRows(r, d3, 1e-9);
    }
}

TEST_F(Sampled, TheIntegralOfASineConverges)
{
    std::vector<double> xs, ys, want;
    for (int k = 0; k <= 60; ++k) {
        const double x = 0.05 * k;
        xs.push_back(x);
        ys.push_back(std::sin(x));
        want.push_back(1 - std::cos(x));
    }
    top_datt* r = Tom();
    ASSERT_TRUE(SjlFuncNInt(Tal(xs), Tal(ys), r, 4));
    // A sine is no polynomial, so the windows only approximate it and the tolerance covers more
    // than rounding.
    ExpectRows(r, want, 1e-8);
}

TEST_F(Sampled, AResultIntoItsOwnYColumn)
{
    top_datt* x = Tal({0, 1, 2, 3});
    top_datt* y = Tal({0, 1, 4, 9});
    // The samples must be read before results overwrite them; the expected rows equal those from a
    // separate column.
    ASSERT_TRUE(SjlFuncNInt(x, y, y, 2));
    ExpectRows(y, {0, 1.0 / 3, 8.0 / 3, 9});
}

TEST_F(Sampled, ARowWithoutAPairEndsTheData)
{
    top_datt* x = Tal({0, 1, 2, 3, 4});
    top_datt* y = mem.Add({0.0, 1.0, 4.0, QString("slut"), 16.0});
    top_datt* r = Tom();
    ASSERT_TRUE(SjlFuncNInt(x, y, r, 2));
    // The pair (4, 16) after the text is not used; the three samples before it just suffice for n
    // = 2.
    ExpectRows(r, {0, 1.0 / 3, 8.0 / 3});
    // Two samples before the text: fewer than n + 1 = 3.
    top_datt* y2 = mem.Add({0.0, 1.0, QString("slut"), 9.0});
    r = Tal({42});
    EXPECT_FALSE(SjlFuncNInt(x, y2, r, 2));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
}

TEST_F(Sampled, Failures)
{
    // Fewer rows in x than n: unchanged.
    top_datt* r = Tal({42});
    EXPECT_FALSE(SjlFuncNInt(Tal({0}), Tal({0}), r, 2));
    ExpectRows(r, {42});

    struct Case {
        std::vector<double> x, y;
        Word n, k;
        bool integral;
    };
    // Sums beyond about 1.8e308 overflow: the slope needs -1e308 - 1e308, the integral reaches
    // 3e308, and the mean adds 1e308 and 1.5e308. The case of two samples has as many rows as n,
    // so it gets past the row check above and then empties the result.
    const Case cases[] = {
        {{0, 1, 1, 2}, {0, 1, 2, 3}, 1, 0, true},     // x not strictly increasing
        {{0, 2, 1}, {0, 1, 2}, 1, 1, false},
        {{0, 1}, {0, 1}, 2, 0, true},                 // two samples, three needed
        {{0, 1, 2, 3}, {0, 1, 4, 9}, 2, 3, false},    // k > n: no such derivative
        {{0, 1, 2}, {0, 1, 4}, 1, 65535, false},
        {{0, 1, 2}, {1e308, -1e308, 1e308}, 1, 1, false}, // slopes overflow
        {{0, 1, 2, 3}, {1e308, 1e308, 1e308, 1e308}, 1, 0, true}, // the integral overflows
        {{-1e308, 1e308, 1.5e308}, {0, 1, 2}, 1, 0, true},       // the window mean overflows
    };
    for (const Case& c : cases) {
        // A fresh non-empty column for each case shows that this very call emptied it.
        r = Tal({42});
        const bool ok = c.integral ? SjlFuncNInt(Tal(c.x), Tal(c.y), r, c.n)
                                   : SjlFuncNDif(Tal(c.x), Tal(c.y), r, c.n, c.k);
        EXPECT_FALSE(ok) << c.x[1] << " " << c.n << " " << c.k;
        EXPECT_EQ(SjlSidsteRaekke(r), -1);
    }
}

TEST(SampledRoutines, FailForTooFewSamples)
{
    tDblArr R;
    EXPECT_FALSE(NumIntegration({0, 1}, {0, 1}, 2, R));
    EXPECT_FALSE(NumDifferentiation({0, 1}, {0, 1}, 2, 1, R));
    ASSERT_TRUE(NumIntegration({0, 1, 2}, {0, 1, 4}, 2, R));
    EXPECT_NEAR(R[2], 8.0 / 3, 1e-14);
}
