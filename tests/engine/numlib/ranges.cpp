/*
 * Fixed-value checks of an interval test that includes both ends whichever bound comes first, of
 * minimum and maximum ordering, and of an in-place shrink of rectangles by one on every side.
 */
#include "engine/numlib/ranges.h"

#include <gtest/gtest.h>

namespace {

TEST(Ranges, MellemAcceptsTheBoundsInEitherOrder)
{
    const struct {
        double x, a, b;
        bool between;
    } cases[] = {
        {5, 10, 0, true}, {10, 0, 10, true}, {0, 0, 10, true}, {-0.1, 0, 10, false},
        {10.1, 10, 0, false}, {3, 3, 3, true}, {-5, -2, -8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(MellemDouble(c.x, c.a, c.b), c.between);
        EXPECT_EQ(MellemSingle(float(c.x), float(c.a), float(c.b)), c.between);
    }
    // 0.1f is slightly above the double 0.1, so this bound matches only while value and bounds
    // stay in single precision.
    EXPECT_TRUE(MellemSingle(0.1f, 0.2f, 0.1f));
}

TEST(Ranges, OrderingAndRectangleHelpers)
{
    Integer lo = 0, hi = 0;
    MinMaxOrden(7, -3, lo, hi);
    EXPECT_EQ(lo, -3);
    EXPECT_EQ(hi, 7);
    MinMaxOrden(4, 4, lo, hi);
    EXPECT_EQ(lo, 4);
    EXPECT_EQ(hi, 4);
    EXPECT_EQ(MinInt(2, -9), -9);
    EXPECT_EQ(MinInt(-9, 2), -9);

    tRect r{10, 20, 30, 40};
    IndskrumpRect(r);
    EXPECT_EQ(r.Left, 11);
    EXPECT_EQ(r.Top, 21);
    EXPECT_EQ(r.Right, 29);
    EXPECT_EQ(r.Bottom, 39);
    // Built from corner points because QRect's four-number constructor takes a width and height.
    QRect q(QPoint(10, 20), QPoint(30, 40));
    IndskrumpRect(q);
    EXPECT_EQ(q, QRect(QPoint(11, 21), QPoint(29, 39)));
}

}  // namespace
