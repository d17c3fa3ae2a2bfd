// The polynomial fit through the points of a graph.

#include "engine/numlib/guarded.h"
#include "graphs/fit/polfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(PolFit, TheWorkedCaseAndAnExactQuintic)
{
    tDblArr c;
    ASSERT_TRUE(PolFit(ArrayPunkter({0, 1, 2}, {1, 2, 5}), 2, c));
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[0], 1, 1e-14);
    EXPECT_NEAR(c[1], 0, 1e-14);
    EXPECT_NEAR(c[2], 1, 1e-14);

    // 2 - x + 0.5 x^3 - 0.25 x^5 at eleven points, one of them missing.
    tDblArr x, y;
    for (int i = 0; i <= 10; ++i) {
        const double v = -1 + 0.3 * i;
        x.push_back(v);
        y.push_back(i == 4 ? NaN : 2 - v + 0.5 * v * v * v - 0.25 * std::pow(v, 5));
    }
    ASSERT_TRUE(PolFit(ArrayPunkter(x, y), 5, c));
    const tDblArr ud{2, -1, 0, 0.5, 0, -0.25};
    ASSERT_EQ(c.size(), ud.size());
    for (size_t k = 0; k < c.size(); ++k)
        EXPECT_NEAR(c[k], ud[k], 1e-13) << k;
}

TEST(PolFit, NeedsOneMoreDistinctXThanTheDegree)
{
    tDblArr c{42};
    // Point 0 missing leaves three points for a cubic: rounding would leave a tiny sum where
    // exact arithmetic has 0, and the coefficients would be near 1e17.
    EXPECT_FALSE(PolFit(ArrayPunkter({NaN, 0.1, 0.2, 0.3}, {NaN, 1, 3, 2}), 3, c));
    EXPECT_NE(CalcErr, 0);
    EXPECT_FALSE(PolFit(ArrayPunkter({0.1, 0.2, 0.2, 0.3}, {1, 3, 4, 2}), 3, c));
    EXPECT_EQ(c, tDblArr{42});
    EXPECT_TRUE(PolFit(ArrayPunkter({0.1, 0.2, 0.2, 0.3}, {1, 3, 4, 2}), 2, c));
    EXPECT_EQ(CalcErr, 0);
}

TEST(PolFit, AGraphWithoutPointsFails)
{
    tDblArr c;
    tFitPunkter tom;  // the last point number -1: no loop up to 65535
    tom.PunktOk = [](Word, double&, double&) { return false; };
    EXPECT_FALSE(PolFit(tom, 1, c));
    EXPECT_FALSE(PolFit(ArrayPunkter({NaN, NaN}, {1, 2}), 1, c));
    EXPECT_TRUE(c.empty());
}

} // namespace
