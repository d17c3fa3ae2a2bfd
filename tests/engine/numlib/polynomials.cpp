#include "support/colfunctest.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/guarded.h"
#include "engine/numlib/polynomials.h"

#include <QString>

using Polynomials = ColFuncTest;

TEST_F(Polynomials, PolfitOfPointsOnALine)
{
    top_datt* x = Tal({0, 1, 2});
    top_datt* y = Tal({1, 3, 5});
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_polfit, {x, y}, r, {1}));
    ExpectRows(r, {1, 2});
    ASSERT_TRUE(Kald(tsf_polfit, {x, y}, r, {2}));
    ExpectRows(r, {1, 2, 0}, 1e-12);
}

TEST_F(Polynomials, PolfitLeastSquaresOfACubicWithNoise)
{
    // y = 1 - 2x + 0.5x^3 plus alternating +-0.01 over 21 points; the fit of degree 3 must match
    // the normal equations' solution, and its residuals must be orthogonal to 1, x, x^2, x^3.
    std::vector<double> xs;
    std::vector<double> ys;
    for (int k = 0; k <= 20; ++k) {
        const double x = -2 + 0.2 * k;
        xs.push_back(x);
        ys.push_back(1 - 2 * x + 0.5 * x * x * x + (k % 2 ? 0.01 : -0.01));
    }
    top_datt* r = Tom();
    ASSERT_TRUE(SjlFuncPolFit(Tal(xs), Tal(ys), r, 3));
    const std::vector<double> c = mem.Numbers(r);
    ASSERT_EQ(c.size(), 4u);
    for (int p = 0; p <= 3; ++p) {
        double dot = 0;
        for (size_t k = 0; k < xs.size(); ++k) {
            const double x = xs[k];
            const double fit = c[0] + x * (c[1] + x * (c[2] + x * c[3]));
            dot += (ys[k] - fit) * std::pow(x, p);
        }
        EXPECT_NEAR(dot, 0, 1e-12) << "power " << p;
    }
    EXPECT_NEAR(c[3], 0.5, 1e-2);
}

TEST_F(Polynomials, PolfitOfAQuinticOverAWideRangeKeepsItsDigits)
{
    // 1 + x + ... + x^5 at x = 0 .. 20: the power basis loses digits that the refinement of the
    // orthogonal fit gets back.
    std::vector<double> xs;
    std::vector<double> ys;
    for (int k = 0; k <= 20; ++k) {
        xs.push_back(k);
        ys.push_back(1 + k * (1 + k * (1 + k * (1 + k * (1.0 + k)))));
    }
    top_datt* r = Tom();
    ASSERT_TRUE(SjlFuncPolFit(Tal(xs), Tal(ys), r, 5));
    ExpectRows(r, {1, 1, 1, 1, 1, 1}, 1e-12);
}

TEST_F(Polynomials, PolfitSkipsRowsWithoutAPairOfNumbers)
{
    top_datt* x = Tal({0, 1, 2, 3});
    top_datt* y = mem.Add({1.0, QString("x"), 5.0, 7.0});
    top_datt* r = Tom();
    ASSERT_TRUE(SjlFuncPolFit(x, y, r, 1));
    ExpectRows(r, {1, 2});
}

TEST_F(Polynomials, PolfitFailures)
{
    top_datt* r = Tal({42});
    // Fewer than two rows: unchanged.
    EXPECT_FALSE(SjlFuncPolFit(Tal({1}), Tal({1}), r, 1));
    ExpectRows(r, {42});
    // A degree above the number of distinct x values: a zero sum is a division by zero.
    EXPECT_FALSE(SjlFuncPolFit(Tal({0, 1, 2}), Tal({1, 3, 5}), r, 3));
    EXPECT_NE(CalcErr, 0);
    EXPECT_FALSE(SjlFuncPolFit(Tal({2, 2, 2}), Tal({1, 3, 5}), r, 1));
    // Where rounding leaves that sum a little above 0 the fit fails all the same, rather than
    // give coefficients near 1e18.
    EXPECT_FALSE(SjlFuncPolFit(Tal({0.1, 0.2, 0.2, 0.3}), Tal({1, 3, 4, 2}), r, 3));
    ExpectRows(r, {42});
    // No pair at all.
    EXPECT_FALSE(SjlFuncPolFit(Tal({1, 2}), mem.Add({QString("a"), QString("b")}), r, 1));
    // An overflow found only after the last step empties the result.
    top_datt* r2 = Tal({42});
    EXPECT_FALSE(SjlFuncPolFit(Tal({0, 1}), Tal({1e308, -1e308}), r2, 1));
    EXPECT_EQ(SjlSidsteRaekke(r2), -1);
}

TEST_F(Polynomials, DivisionQuotientAndRemainder)
{
    struct Case {
        std::vector<double> a, b, q, rest;
    };
    const Case cases[] = {
        {{-1, 0, 1}, {-1, 1}, {1, 1}, {0}},          // (x^2 - 1) / (x - 1)
        {{1, 2}, {1, 0, 1}, {0}, {1, 2}},            // lower degree than the divisor
        {{2, 3, 4}, {2}, {1, 1.5, 2}, {}},           // by a constant: no remainder rows
        {{1, 0, 0, 1}, {1, 1}, {1, -1, 1}, {0}},     // x^3 + 1 = (x + 1)(x^2 - x + 1)
        {{5, 0, 3, 1}, {1, 0, 1}, {3, 1}, {2, -1}},  // remainder 2 - x
    };
    for (const Case& c : cases) {
        top_datt* q = Tal({42});
        top_datt* rest = Tal({42});
        ASSERT_TRUE(Kald(tsf_poldiv, {Tal(c.a), Tal(c.b)}, q));
        ASSERT_TRUE(Kald(tsf_polmod, {Tal(c.a), Tal(c.b)}, rest));
        ExpectRows(q, c.q);
        ExpectRows(rest, c.rest);
    }
}

TEST_F(Polynomials, DivisionFailuresEmptyTheResult)
{
    top_datt* r = Tal({42});
    EXPECT_FALSE(Kald(tsf_poldiv, {Tal({1, 2, 3}), Tal({1, 0})}, r)); // leading divisor coefficient 0
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    r = Tal({42});
    EXPECT_FALSE(Kald(tsf_polmod, {Tal({1, 1e300, 1e300}), Tal({1e300, 1e-300})}, r)); // overflow
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
}

TEST_F(Polynomials, Product)
{
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_polmult, {Tal({1, 1}), Tal({-1, 1})}, r));
    ExpectRows(r, {-1, 0, 1});
    top_datt* a = Tal({1, 2, 3});
    ASSERT_TRUE(SjlFuncPolMult(a, a, a)); // the square, into itself
    ExpectRows(a, {1, 4, 10, 12, 9});
}

TEST_F(Polynomials, ProductOverflowAndOversizeFailEmpty)
{
    top_datt* r = Tal({42});
    EXPECT_FALSE(SjlFuncPolMult(Tal({1e200, 1}), Tal({1e200}), r));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    // Two polynomials of degree 10000: the product has more coefficients than a column holds.
    top_datt* big = Tal(std::vector<double>(10001, 1.0));
    r = Tal({42});
    EXPECT_FALSE(SjlFuncPolMult(big, big, r));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
}

TEST_F(Polynomials, DerivativeAndAntiderivative)
{
    top_datt* r = Tal({9, 9, 9, 9});
    ASSERT_TRUE(Kald(tsf_poldif, {Tal({5, 3, 2})}, r));
    ExpectRows(r, {3, 4});
    ASSERT_TRUE(Kald(tsf_poldif, {Tal({5})}, r));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    ASSERT_TRUE(Kald(tsf_polint, {Tal({3, 4})}, r, {7}));
    ExpectRows(r, {7, 3, 2});

    // Into the argument itself, both ways.
    top_datt* p = Tal({5, 3, 2, 8});
    ASSERT_TRUE(SjlFuncPolDif(p, p));
    ExpectRows(p, {3, 4, 24});
    ASSERT_TRUE(SjlFuncPolInt(p, p, 5));
    ExpectRows(p, {5, 3, 2, 8});
}

TEST_F(Polynomials, DerivativeFailures)
{
    top_datt* r = Tal({42});
    EXPECT_FALSE(SjlFuncPolDif(Tom(), r));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    r = Tal({42});
    EXPECT_FALSE(SjlFuncPolDif(Tal({0, 1e308, 1e308}), r)); // 2 * 1e308 overflows
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    EXPECT_FALSE(SjlFuncPolInt(mem.Add({QString("a")}), r, 1));
}

TEST(PolDivisionRoutine, WorksOnItsOwnArrays)
{
    tDblArr u{-1, 0, 1};
    tDblArr q;
    tDblArr r;
    ASSERT_TRUE(PolDivision(u, 2, tDblArr{1, 1}, 1, q, r));
    EXPECT_EQ(q, (tDblArr{-1, 1}));
    EXPECT_EQ(r, (tDblArr{0}));
    EXPECT_FALSE(PolDivision(u, 2, tDblArr{1, 0}, 1, q, r));
}
