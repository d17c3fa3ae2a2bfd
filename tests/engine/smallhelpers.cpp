/*
 * Checks small free helpers with fixed inputs: joining a label with an integer or a real number,
 * testing whether a value lies between two bounds, ordering two integers and shrinking a
 * rectangle. The ordering and shrinking helpers write their results through their arguments, so
 * the tests read those variables back after the call.
 */
#include "engine/smallhelpers.h"

#include "qtprint.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SmallHelpers, TekstMedTalAppendsABlankAndTheDigits)
{
    EXPECT_EQ(TekstMedTal(QStringLiteral("Graf"), 3), QStringLiteral("Graf 3"));
    EXPECT_EQ(TekstMedTal(QStringLiteral("100%"), 5), QStringLiteral("100% 5"));
    // A percent sign in the label is plain text. If the label were used as a format string, "%d"
    // would be replaced by the number instead of kept.
    EXPECT_EQ(TekstMedTal(QStringLiteral("%d"), -12), QStringLiteral("%d -12"));
    EXPECT_EQ(TekstMedTal(QString(), std::numeric_limits<Integer>::min()), QStringLiteral(" -2147483648"));
}

TEST(SmallHelpers, TekstMedRealWritesFifteenDigitsAndAtLeastThreeExponentDigits)
{
    // One digit stands before the point and fourteen after it, so 2/3 ends in a rounded 7.
    // Negative zero loses its sign.
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {150.0, "x 1.50000000000000E+002"},
        {-0.5, "x -5.00000000000000E-001"},
        {0.0, "x 0.00000000000000E+000"},
        {-0.0, "x 0.00000000000000E+000"},
        {1.0 / 3.0, "x 3.33333333333333E-001"},
        {2.0 / 3.0, "x 6.66666666666667E-001"},
        {6.02214076e23, "x 6.02214076000000E+023"},
        {1.7976931348623157e308, "x 1.79769313486232E+308"},
        {4.9406564584124654e-324, "x 4.94065645841247E-324"},
        {std::numeric_limits<double>::infinity(), "x INF"},
        {-std::numeric_limits<double>::infinity(), "x -INF"},
        {std::numeric_limits<double>::quiet_NaN(), "x NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TekstMedReal(QStringLiteral("x"), c.x), QString::fromLatin1(c.text));
}

TEST(SmallHelpers, MellemAcceptsTheBoundsInEitherOrder)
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
    EXPECT_TRUE(MellemSingle(0.1f, 0.2f, 0.1f));
}

TEST(SmallHelpers, OrderingAndRectangleHelpers)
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
    // A QRect built from two corner points includes both, so its edges move inwards by one just as
    // those of tRect do.
    QRect q(QPoint(10, 20), QPoint(30, 40));
    IndskrumpRect(q);
    EXPECT_EQ(q, QRect(QPoint(11, 21), QPoint(29, 39)));
}

}  // namespace
