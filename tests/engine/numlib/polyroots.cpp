#include "support/colfunctest.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/guarded.h"
#include "engine/numlib/polyroots.h"

#include <QString>

using PolyRoots = ColFuncTest;

TEST_F(PolyRoots, RootsInClosedFormAndByLaguerre)
{
    struct Case {
        std::vector<double> coef, roots;
        double tol;
    };
    const Case cases[] = {
        {{-6, 1, 1}, {-3, 2}, 1e-15},
        {{-1, 0, 1}, {-1, 1}, 1e-15},
        {{1, 2, 1}, {-1}, 1e-15},              // a double root once
        {{1, 0, 1}, {}, 0},                    // complex roots only
        {{3, 2, 0, 0}, {-1.5}, 1e-15},         // trailing zeros lower the degree
        {{-6, 11, -6, 1}, {1, 3, 2}, 1e-12},   // smallest, largest, middle
        {{-2, 5, -4, 1}, {1, 2, 1}, 1e-7},     // (x - 1)^2 (x - 2)
        {{-1, 3, -3, 1}, {1, 1, 1}, 1e-12},    // (x - 1)^3
        {{0, 1, 0, 1}, {0}, 1e-15},            // x^3 + x: one real root
        {{24, -50, 35, -10, 1}, {1, 2, 3, 4}, 1e-12},
        {{-16, 0, 0, 0, 1}, {-2, 2}, 1e-12},   // x^4 - 16: the first step cannot be formed
        {{1, 0, 0, 0, 1}, {}, 0},              // x^4 + 1: no real root
        {{-1, 0, 0, 0, 0, 1}, {1}, 1e-12},     // x^5 - 1
        {{0, -1, 0, 0, 1}, {0, 1}, 1e-12},     // x^4 - x = x (x^3 - 1)
        {{120, -274, 225, -85, 15, -1}, {1, 2, 3, 4, 5}, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "degree " << c.coef.size() - 1 << ", constant " << c.coef[0]);
        top_datt* r = Tal({42, 42, 42, 42, 42, 42});
        ASSERT_TRUE(Kald(tsf_polzeroes, {Tal(c.coef)}, r));
        ExpectRows(r, c.roots, c.tol);
    }
}

TEST_F(PolyRoots, RootsIntoTheArgumentItself)
{
    top_datt* p = Tal({-6, 1, 1});
    ASSERT_TRUE(SjlFuncPolZeroes(p, p));
    ExpectRows(p, {-3, 2});
    top_datt* q = Tal({24, -50, 35, -10, 1});
    ASSERT_TRUE(SjlFuncPolZeroes(q, q));
    ExpectRows(q, {1, 2, 3, 4}, 1e-12);
}

TEST_F(PolyRoots, FailuresEmptyTheResult)
{
    const std::vector<double> cases[] = {
        {5},                        // a constant
        {0, 0, 0},                  // the zero polynomial
        {1, 1e-320},                // the root overflows the division
        {1e300, 1e300, 1e-300},     // the discriminant overflows
        {1, 1e200, 1},              // b^2 overflows although both roots are finite
        {1, 1, 1, 1e-320},          // the monic coefficients overflow
    };
    for (const auto& coef : cases) {
        top_datt* r = Tal({42});
        EXPECT_FALSE(SjlFuncPolZeroes(Tal(coef), r)) << coef[0];
        EXPECT_EQ(SjlSidsteRaekke(r), -1);
    }
    top_datt* r = Tal({42});
    EXPECT_FALSE(SjlFuncPolZeroes(mem.Add({QString("a"), 1.0}), r));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
}

TEST(Cubic, RealRootsOfAMonicCubic)
{
    Word count = 0;
    double x1 = 0;
    double x2 = 0;
    double x3 = 0;
    ASSERT_TRUE(TredjegradsRoedder(count, x1, x2, x3, -6, 11, -6));
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(x1, 1, 1e-12);
    EXPECT_NEAR(x2, 3, 1e-12);
    EXPECT_NEAR(x3, 2, 1e-12);
    ASSERT_TRUE(TredjegradsRoedder(count, x1, x2, x3, 0, 0, -8)); // x^3 - 8
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(x1, 2, 1e-14);
    EXPECT_FALSE(TredjegradsRoedder(count, x1, x2, x3, 1e200, 1, 1)); // a^3 overflows
}

TEST(Laguerre, AllRootsSortedByRealPart)
{
    // (x^2 + 1)(x - 3)(x + 2): roots -2, 3 and the pair +-i with real part 0.
    const CmplxArr a = {{-6, 0}, {-1, 0}, {-5, 0}, {-1, 0}, {1, 0}};
    CmplxArr roots;
    ASSERT_TRUE(PolRoedder(a, 4, roots));
    EXPECT_EQ(roots.size(), 5u);
    EXPECT_NEAR(roots[0].r, -2, 1e-12);
    EXPECT_NEAR(std::fabs(roots[1].i), 1, 1e-12);
    EXPECT_NEAR(std::fabs(roots[2].i), 1, 1e-12);
    EXPECT_NEAR(roots[1].i + roots[2].i, 0, 1e-12);
    EXPECT_NEAR(roots[3].r, 3, 1e-12);
    EXPECT_EQ(roots[0].i, 0);
}

TEST(Laguerre, ComplexHelpers)
{
    cmplx c;
    KDiv({1, 2}, {3, 4}, c); // (1 + 2i)/(3 + 4i) = (11 + 2i)/25
    EXPECT_NEAR(c.r, 0.44, 1e-15);
    EXPECT_NEAR(c.i, 0.08, 1e-15);
    KDiv({1, 0}, {0, 2}, c);
    EXPECT_NEAR(c.r, 0, 1e-15);
    EXPECT_NEAR(c.i, -0.5, 1e-15);
    EXPECT_EQ(KAbs({3, -4}), 5);
    EXPECT_EQ(KAbs({0, -2}), 2);
    const cmplx s = KRod({-4, 0});
    EXPECT_EQ(s.r, 0);
    EXPECT_EQ(s.i, 2);
    const cmplx t = KRod({0, 2}); // 1 + i
    EXPECT_NEAR(t.r, 1, 1e-15);
    EXPECT_NEAR(t.i, 1, 1e-15);
    const cmplx u = KRod({-3, -4}); // 1 - 2i
    EXPECT_NEAR(u.r, 1, 1e-15);
    EXPECT_NEAR(u.i, -2, 1e-15);
}

TEST_F(PolyRoots, EveryRealRootOfXToTheNPlusCIsWritten)
{
    // From x = 0 the first Laguerre step of x^n + c cannot be formed (g and the root cancel);
    // every real root must still be found and be accurate after polishing.
    for (int n = 4; n <= 9; ++n) {
        for (double c : {-16.0, -2.0, -1.0, 1.0, 16.0}) {
            std::vector<double> coef(size_t(n) + 1, 0.0);
            coef[0] = c;
            coef[size_t(n)] = 1;
            const double root = std::pow(std::fabs(c), 1.0 / n);
            std::vector<double> want;
            if (c < 0 && n % 2 == 0)
                want = {-root, root};
            else if (c < 0)
                want = {root};
            else if (n % 2 == 1)
                want = {-root};
            top_datt* r = Tom();
            ASSERT_TRUE(SjlFuncPolZeroes(Tal(coef), r)) << n << " " << c;
            SCOPED_TRACE(testing::Message() << "x^" << n << " + " << c);
            ExpectRows(r, want, 1e-12);
        }
    }
}

TEST(Laguerre, AFlatStartingPointTakesAStepInsteadOfDividingByZero)
{
    const CmplxArr a = {{-16, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}};
    cmplx x{0, 0};
    ASSERT_TRUE(Laguerre(a, 4, x, 2e-10, false));
    EXPECT_NEAR(KAbs(x), 2, 1e-8);
}
