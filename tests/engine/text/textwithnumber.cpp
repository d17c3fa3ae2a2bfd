/*
 * Pins the exact text made by joining a text, one blank and a number, for whole numbers and for
 * reals.
 */
#include "engine/text/textwithnumber.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TextWithNumber, TekstMedTalAppendsABlankAndTheDigits)
{
    EXPECT_EQ(TekstMedTal(QStringLiteral("Graf"), 3), QStringLiteral("Graf 3"));
    // A percent sign in the text must come through unchanged, not be taken as a format.
    EXPECT_EQ(TekstMedTal(QStringLiteral("100%"), 5), QStringLiteral("100% 5"));
    EXPECT_EQ(TekstMedTal(QStringLiteral("%d"), -12), QStringLiteral("%d -12"));
    // An empty text still gets its blank.
    EXPECT_EQ(TekstMedTal(QString(), std::numeric_limits<Integer>::min()), QStringLiteral(" -2147483648"));
}

TEST(TextWithNumber, TekstMedRealWritesFifteenDigitsAndAtLeastThreeExponentDigits)
{
    // Fifteen digits means one before the point and fourteen after, so 2/3 is rounded to a final
    // 7. The exponent has its sign and is padded to three digits, as in E+002. Negative zero loses
    // its minus, while negative infinity keeps it.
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

}  // namespace
