/*
 * Tests the column median, the step to the next numeric cell and the polynomial interpolation on
 * columns held in memory. The tests build columns through the fixture's mem and pass the pointers
 * to the routine, which writes its figures to reference arguments and tells success from refusal
 * by its bool. Expected medians are literals for small columns and come from sorting a copy for
 * large ones. Interpolation is tried on samples of polynomials, whose value at any x is known.
 */
#include "engine/numlib/colaggregates.h"

#include "support/memcolumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

class ColumnStats : public ::testing::Test {
protected:
    tMemSjlAdgang mem;

    // With ok the caller judges the outcome; without it a failed median is a test failure at once.
    // v starts at -1, a median no case here expects, so a success that writes nothing to v is
    // noticed.
    double Median(const std::vector<QVariant>& cells, bool* ok = nullptr)
    {
        double v = -1;
        const bool r = SjlMedianOk(mem.Add(cells), v);
        if (ok)
            *ok = r;
        else
            EXPECT_TRUE(r);
        return v;
    }
};

// Taking v by value leaves the caller's vector unsorted. Four numbers give the mean of v[1] and
// v[2], five give v[2]. v must not be empty: n = 0 would index below the start.
double SorteretMedian(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

TEST_F(ColumnStats, MedianOfSmallColumns)
{
    struct tCase {
        std::vector<QVariant> cells;
        double median;
    };
    // The comparison is exact. An even count gives the mean of the middle pair, so 1, 2, 3, 4
    // gives (2 + 3) / 2 = 2.5, and ties over both middle places give the tied number. 1e40 is
    // beyond the range of float, so a step in single precision would lose it.
    const tCase cases[] = {
        {{5.0, 1.0, 3.0}, 3},
        {{4.0, 1.0, 3.0, 2.0}, 2.5},
        {{7.5}, 7.5},
        {{2.0, 2.0, 2.0, 2.0, 1.0}, 2},
        {{1.0, 2.0, 2.0, 2.0, 3.0, 4.0}, 2},
        {{1.0, 2.0, 2.0, 4.0}, 2},
        {{3.0, 3.0, 3.0}, 3},
        {{3.0, 3.0}, 3},
        {{1.0, 9.0}, 5},
        {{-1e300, 1e300, 0.0}, 0},
        {{1e40, 2e40, 3e40}, 2e40},
        {{QString("x"), 4.0, QVariant(), 1.0, 2.0}, 2},  // rows without a number are skipped
        {{QVariant(), QVariant(), 6.0}, 6},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(Median(c.cells), c.median) << c.cells.size() << " cells";
}

TEST_F(ColumnStats, MedianFailsWithoutNumbers)
{
    bool ok = true;
    Median({}, &ok);
    EXPECT_FALSE(ok);
    Median({QString("a"), QVariant()}, &ok);
    EXPECT_FALSE(ok);
    double v = 0;
    EXPECT_FALSE(SjlMedianOk(nullptr, v));
}

// Larger columns, with many ties, spread values and runs, agree with the sorted median.
TEST_F(ColumnStats, MedianAgreesWithSortingOnLargeColumns)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1, 1);
    std::uniform_int_distribution<int> lille(0, 3);
    for (int runde = 0; runde < 40; ++runde) {
        // Sizes run from 1 to 1444, odd when runde is even. Cases 0 and 2 below therefore get odd
        // sizes, and ties and clusters even ones.
        const int n = 1 + runde * 37;
        std::vector<double> v(n);
        for (double& x : v) {
            switch (runde % 4) {
            case 0: x = u(rng); break;
            case 1: x = lille(rng); break;                          // heavy ties
            case 2: x = std::pow(10.0, 20 * u(rng)); break;         // many magnitudes
            // &x - v.data() is the index of x. n is even here, so half the cells are 0 and half
            // lie near 1e6; the middle pair straddles the gap and the median is near 5e5, where no
            // cell lies.
            default: x = &x - v.data() < n / 2 ? 0 : 1e6 + u(rng); break;  // two clusters
            }
        }
        double m = 0;
        ASSERT_TRUE(SjlMedianOk(mem.AddTal(v), m));
        EXPECT_EQ(m, SorteretMedian(v)) << "round " << runde;
    }
}

TEST_F(ColumnStats, NextNumberSkipsRowsWithoutOne)
{
    top_datt* S = mem.Add({QString("a"), 2.0, QVariant(), 4.0});
    Word i = 0;
    double v = 0;
    // i is both the row to start from and the answer: 2.0 in row 1 leaves i = 2, and 4.0 in row 3
    // leaves i = 4. That is past the last row, 3, so the third call finds nothing and i stays.
    EXPECT_TRUE(SjlNaesteVaerdi(S, 3, i, v));
    EXPECT_EQ(v, 2);
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(SjlNaesteVaerdi(S, 3, i, v));
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(SjlNaesteVaerdi(S, 3, i, v));
    EXPECT_EQ(i, 4);
}

TEST_F(ColumnStats, InterpolationOfOrderOneToTen)
{
    top_datt* x4 = mem.AddTal({0, 1, 2, 3});
    top_datt* y4 = mem.AddTal({0, 1, 4, 9});
    top_datt* x5 = mem.AddTal({0, 1, 2, 3, 4});
    top_datt* y5 = mem.AddTal({0, 1, 4, 9, 16});
    double y = 0, dy = 0;
    // Order 2 is the straight line through (1, 1) and (2, 4), which gives 2.5 at 1.5. Order 3
    // below is a parabola and meets the true square, 2.25.
    ASSERT_TRUE(SjlInterpolOk(x4, y4, 2, y, dy, 1.5));
    EXPECT_EQ(y, 2.5);
    ASSERT_TRUE(SjlInterpolOk(x5, y5, 3, y, dy, 1.5));
    EXPECT_DOUBLE_EQ(y, 2.25);
    ASSERT_TRUE(SjlInterpolOk(x5, y5, 3, y, dy, 3.7));  // near the end: the last three points
    EXPECT_DOUBLE_EQ(y, 3.7 * 3.7);
    // Order 1: the nearest point, and its neighbour on the side away from x as dy.
    ASSERT_TRUE(SjlInterpolOk(x4, y4, 1, y, dy, 1.8));
    // 1.8 lies below its nearest point 2, so dy is y at 3, which is 9. 2.1 lies above it, so dy is
    // y at 1.
    EXPECT_EQ(y, 4);
    EXPECT_EQ(dy, 9);
    ASSERT_TRUE(SjlInterpolOk(x4, y4, 1, y, dy, 2.1));
    EXPECT_EQ(y, 4);
    EXPECT_EQ(dy, 1);
    // A cubic is exact with order 4 on enough points, anywhere among them.
    std::vector<double> xs, ys;
    for (int i = 0; i < 12; ++i) {
        xs.push_back(i * 0.5);
        // With t = i * 0.5, i is 2 * t, so these are samples of t * t * t - 2 * t, the form the
        // checks below use.
        ys.push_back(std::pow(i * 0.5, 3) - i);
    }
    top_datt* xc = mem.AddTal(xs);
    top_datt* yc = mem.AddTal(ys);
    for (double t : {0.1, 1.3, 2.75, 5.4}) {
        ASSERT_TRUE(SjlInterpolOk(xc, yc, 4, y, dy, t));
        EXPECT_NEAR(y, t * t * t - 2 * t, 1e-12) << t;
    }
    ASSERT_TRUE(SjlInterpolOk(xc, yc, 10, y, dy, 2.2));
    EXPECT_NEAR(y, 2.2 * 2.2 * 2.2 - 4.4, 1e-10);
}

TEST_F(ColumnStats, InterpolationRefusals)
{
    top_datt* x4 = mem.AddTal({0, 1, 2, 3});
    top_datt* y4 = mem.AddTal({0, 1, 4, 9});
    double y = 0, dy = 0;
    EXPECT_FALSE(SjlInterpolOk(x4, y4, 0, y, dy, 1));
    EXPECT_FALSE(SjlInterpolOk(x4, y4, 11, y, dy, 1));
    EXPECT_FALSE(SjlInterpolOk(x4, y4, 3, y, dy, 1));                   // five points needed
    // Four points were enough for order 2 in the test above; three are not.
    EXPECT_FALSE(SjlInterpolOk(mem.AddTal({0, 1, 2}), y4, 2, y, dy, 1));  // too few
    EXPECT_FALSE(SjlInterpolOk(mem.AddTal({0, 1, 1, 2}), y4, 2, y, dy, 1));  // not increasing
    // The cell without a number belongs to x = 1, right beside 0.9, so it is among the points the
    // line needs.
    EXPECT_FALSE(SjlInterpolOk(x4, mem.Add({0.0, QVariant(), 4.0, 9.0}), 2, y, dy, 0.9));
    EXPECT_FALSE(SjlInterpolOk(nullptr, y4, 2, y, dy, 1));
}

}  // namespace
