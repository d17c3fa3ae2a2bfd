/*
 * Checks how numbers become text: the packed format word, the automatic, scientific and
 * engineering styles, values with an uncertainty, and the 1-2-5 step sizes. Most tests run a table
 * of inputs through one function and compare with the exact text. A format word carries digits,
 * decimals, style and flags, while the width is a separate argument that can force fewer digits or
 * a power of ten. The last test needs no table, since it compares two functions with each other
 * over the whole index range.
 */
#include "engine/text/numbertext.h"

#include "engine/text/numberformat.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of a format table: the format word, the available width, the value and the expected
// text. Many rows give the word as a plain number, such as 132 for 4 digits plus the flag 128 that
// drops trailing zeros.
struct TextCase
{
    Word fmt;
    Integer width;
    double x;
    const char* text;  // UTF-8
};

void ExpectTexts(const TextCase* begin, const TextCase* end)
{
    for (const TextCase* c = begin; c != end; ++c)
        EXPECT_EQ(TalTilTekst(c->fmt, c->width, c->x), QString::fromUtf8(c->text))
            << "format " << c->fmt << ", width " << c->width << ", x = " << c->x;
}

// Deduces the row count from the array, so a table can grow without a separate length to keep in
// step.
template <std::size_t N>
void ExpectTexts(const TextCase (&cases)[N])
{
    ExpectTexts(cases, cases + N);
}

// Starts from a zero word, so the result shows only the bits MakeNumFormat sets.
Word Format(int digits, int decimals, int style, bool decMode, bool dropZeros)
{
    Word w = 0;
    MakeNumFormat(w, digits, decimals, style, decMode, dropZeros);
    return w;
}

}  // namespace

TEST(NumberFormat, WordAccessorsAndBuilder)
{
    // Digits fill the low bits and decimals start at bit 8. Three decimals in decimal mode give 3
    // * 256 + 16 = 784; dropping zeros adds 128, and a style adds 32 or 64.
    EXPECT_EQ(Format(4, 0, 0, false, false), 4);
    EXPECT_EQ(Format(4, 0, 0, false, true), 132);
    EXPECT_EQ(Format(0, 3, 0, true, false), 784);
    EXPECT_EQ(Format(4, 0, 32, false, false), 36);
    EXPECT_EQ(Format(4, 0, 64, false, false), 68);
    // 12 + 12 * 256 + 128 = 3212, the number used for this format in the tables below. The next
    // one is 5 + 128 = 133.
    EXPECT_EQ(Format(12, 12, 0, false, true), FmtFuldPraecision);
    EXPECT_EQ(Format(5, 0, 0, false, true), FmtUdenUsikkerhed);
    EXPECT_EQ(Format(20, 99, 0, false, false), 15 | (15 << 8));  // capped at 15
    EXPECT_EQ(Format(-3, -1, 0, false, false), 0);
    // 96 is 32 and 64 together. Since both styles cannot apply at once, neither bit is stored.
    EXPECT_EQ(Format(4, 0, 96, false, false), 4);  // not a style: automatic
    EXPECT_EQ(Format(4, 0, 7, false, false), 4);

    const Word w = 3 | (7 << 8) | FmtBitDec | FmtBitEng | FmtBitNulBort;
    EXPECT_EQ(FmtCifre(w), 3);
    EXPECT_EQ(FmtDecimaler(w), 7);
    EXPECT_TRUE(FmtErDec(w));
    EXPECT_TRUE(FmtErEng(w));
    EXPECT_FALSE(FmtErSci(w));
    EXPECT_FALSE(FmtErAuto(w));
    EXPECT_TRUE(FmtNulBort(w));
    EXPECT_TRUE(FmtErAuto(4));
}

// The examples of the number-format dialog (width 18).
TEST(NumberText, AutomaticSignificantDigits)
{
    // Digits are significant digits, and whole numbers are filled up with zeros instead of being
    // cut. Rounding has two stages: the value is first brought to 12 digits, and that form is then
    // rounded to the wanted number. The exponent of the 12-digit form selects the layout: -12 to
    // 12 gives fixed point, anything beyond gives a power of ten.
    const TextCase cases[] = {
        {4, 18, 23400000, "23400000"},
        {4, 18, 2.34, "2.340"},
        {4, 18, 0.0234, "0.02340"},
        {4, 18, 0, "0.000"},
        {4, 18, -0.0, "0.000"},
        {4, 18, 999.96, "1000"},  // the carry adds a digit before the point
        {4, 18, 0.99996, "1.000"},
        {4, 18, 9.9996, "10.00"},
        {4, 18, 99999.6, "100000"},
        {4, 18, 1e15, "1.000⋅10¹⁵"},
        {4, 18, 9.9996e12, "10000000000000"},  // the carry reaches 10^13 after the test
        {4, 18, 9.9999999999996e12, "1.000⋅10¹³"},  // the 12-digit form is already 10^13
        {4, 18, 1e12, "1000000000000"},
        {4, 18, 1e-12, "0.000000000001000"},
        {4, 18, 1e-13, "1.000⋅10⁻¹³"},
        {4, 18, -0.000123456, "-0.0001235"},
        {4, 18, -2.5, "-2.500"},
        {4, 18, 1.00049, "1.000"},
        {4, 18, 1.0005, "1.001"},  // halves of the 12-digit form round up
        {132, 18, 2.34, "2.34"},
        {132, 18, 0, "0"},
        {132, 18, 2.3004, "2.3"},  // zeros left by rounding are dropped too
        {132, 18, 0.99996, "1"},
        {132, 18, 1200, "1200"},
        {133, 10, 3.14159265, "3.1416"},
        {133, 10, 2.00004, "2"},
        {3212, 20, 1.0 / 3.0, "0.333333333333"},
        {3212, 20, 0.1, "0.1"},
        {3212, 20, 123456.789, "123456.789"},
        {3212, 20, -2.0 / 3.0, "-0.666666666667"},
        {3212, 20, 123456789012.5, "123456789012"},  // the 12-digit form rounds halves to even
        {3212, 20, 123456789013.5, "123456789014"},
        {0, 18, 2.34, "2"},  // no significant digits: one
    };
    ExpectTexts(cases);
}

TEST(NumberText, AutomaticWidth)
{
    // The width counts the sign and the point, but a power of ten with a one-digit exponent counts
    // as only three places. For 0.012345 in width 7, fixed point needs 8, so a power is used; 7 -
    // 3 leaves four places, enough for "1.23". In width 6 a minus sign leaves two places, which
    // hold one digit, since a point is not left hanging.
    const TextCase cases[] = {
        {5, 6, 1234567, "1.2⋅10⁶"},      // too wide for fixed point
        {5, 6, 123.456, "123.46"},
        {5, 6, -0.00012345, "-1⋅10⁻⁴"},
        {5, 6, 123456, "123460"},
        {5, 6, -123456, "-1⋅10⁵"},       // the sign counts
        {5, 6, 12.3456, "12.346"},
        {5, 5, 12.3456, "12.35"},        // digits are given up to fit
        {5, 3, 12.3456, "12"},
        {5, 2, 12.3456, "12"},
        {5, 6, 0.012345, "1.2⋅10⁻²"},    // five digits do not fit in fixed point
        {5, 7, 0.012345, "1.23⋅10⁻²"},
        {5, 8, 0.012345, "0.012345"},
        {5, 6, -0.012345, "-1⋅10⁻²"},
        {4, 3, 999.6, "1000"},           // the carry outgrows the width by one
        {4, 1, 1e15, "1⋅10¹⁵"},
    };
    ExpectTexts(cases);
}

TEST(NumberText, AutomaticDecimals)
{
    // 784 is decimal mode (16) with three decimals (3 * 256). Here the number of decimals is fixed
    // and the count of significant digits follows from the value.
    const Word dec3 = 784;
    const Word dec3Drop = dec3 | FmtBitNulBort;
    const Word dec0 = FmtBitDec;
    const Word dec2 = FmtBitDec | (2 << 8);
    // The width still wins over the wanted decimals: 123456.789 with three decimals needs ten
    // places, so in width 8 only one decimal remains.
    const TextCase cases[] = {
        {dec3, 18, 23400000, "23400000.000"},
        {dec3, 18, 0.0234, "0.023"},
        {dec3, 18, 0.0004, "0.000"},
        {dec3, 18, 0.0006, "0.001"},     // rounds up to one unit of the last decimal
        {dec3, 18, -0.0004, "0.000"},    // a rounded zero has no sign
        {dec3, 18, -0.00004, "0.000"},
        {dec3, 18, -0.0006, "-0.001"},
        {dec3, 18, 0, "0.000"},
        {dec3, 18, 2.5, "2.500"},
        {dec3, 18, 2.9996, "3.000"},
        {dec3, 18, -12.3456, "-12.346"},
        {dec3Drop, 18, 2.5, "2.5"},
        {dec3Drop, 18, 2.4996, "2.5"},
        {dec3Drop, 18, 0.0004, "0"},
        {dec3Drop, 18, 0, "0"},
        {dec2, 18, 0.0996, "0.10"},      // the carry keeps the decimals
        {dec2, 18, 0.996, "1.00"},
        {dec2, 18, 99.996, "100.00"},
        {dec2, 18, 0.004, "0.00"},
        {dec0, 18, 2.4, "2"},
        {dec0, 18, 0.6, "1"},
        {dec0, 18, 0.4, "0"},
        {dec0, 18, -0.4, "0"},
        {Word(FmtBitDec | (15 << 8)), 30, 1.0 / 3.0, "0.333333333333"},  // 12 digits at most
        {Word(FmtBitDec | (15 << 8)), 30, 1e-17, "0.0000000000000"},  // 13 zeros at most
        {dec3, 18, 1e13, "1.00000000000⋅10¹³"},  // |e| >= 13: scientific, width - 1 digits
        {dec3, 8, 123456.789, "123456.8"},
        {dec3, 6, 1234567, "1.2⋅10⁶"},   // then width - 1 significant digits at most
    };
    ExpectTexts(cases);
}

TEST(NumberText, Scientific)
{
    // In this style the decimals belong to the mantissa, so two decimals mean three significant
    // digits, as in "2.34".
    const Word sci2dec = FmtBitSci | FmtBitDec | (2 << 8);
    // 36 is four digits plus the scientific bit 32. The width left for the mantissa depends on the
    // exponent: width 7 leaves four places beside 10⁷ ("2.34") but three beside 10¹² ("2.3").
    const TextCase cases[] = {
        {36, 18, 23400000, "2.340⋅10⁷"},
        {36, 18, 2.34, "2.340"},
        {36, 18, 0.0234, "2.340⋅10⁻²"},
        {36, 18, 9.9996, "1.000⋅10¹"},
        {36, 18, 0, "0.000"},
        {36, 18, -5e-300, "-5.000⋅10⁻³⁰⁰"},
        {36, 18, 1.5e-320, "1.500⋅10⁻³²⁰"},  // a subnormal
        {36, 18, 1.7976931348623157e308, "1.798⋅10³⁰⁸"},
        {33, 18, 23400000, "2⋅10⁷"},
        {36 | FmtBitNulBort, 18, 23400000, "2.34⋅10⁷"},
        {36 | FmtBitNulBort, 18, 9.9996, "1⋅10¹"},
        {sci2dec, 18, 23400000, "2.34⋅10⁷"},
        {sci2dec, 18, 0.0234, "2.34⋅10⁻²"},
        {36, 7, 23400000, "2.34⋅10⁷"},       // the power of ten takes three places
        {36, 7, 2.34e12, "2.3⋅10¹²"},
        {36, 3, 2.34e12, "2⋅10¹²"},          // never below one digit
        {36, 5, 0.96, "1.0"},                // the carry drops the power: one digit more
        {36, 5, 0.94, "9⋅10⁻¹"},
    };
    ExpectTexts(cases);
}

TEST(NumberText, Engineering)
{
    // One decimal after the point, however many digits stand before it.
    const Word eng1dec = FmtBitEng | FmtBitDec | (1 << 8);
    // 68 is four digits plus the engineering bit 64; 66 and 65 ask for two digits and one. The
    // exponent is a multiple of three, so one to three digits stand before the point: 12345
    // becomes 12.345 and then "12.35". A carry to 1000 must move on to the next multiple, as
    // 999.96 shows.
    const TextCase cases[] = {
        {68, 18, 23400000, "23.40⋅10⁶"},
        {68, 18, 0.0234, "23.40⋅10⁻³"},
        {68, 18, 12345, "12.35⋅10³"},
        {68, 18, 0.5, "0.5000"},           // between 0.099 and 1: automatic
        {68, 18, 0.0985, "98.50⋅10⁻³"},
        {68, 18, 0.0995, "0.09950"},
        {68, 18, 12.345, "12.35"},         // exponent 0 is not written
        {68, 18, 999.96, "1.000⋅10³"},     // the carry moves to the next multiple of 3
        {68, 18, 99.996, "100.0"},
        {68, 18, -123456, "-123.5⋅10³"},
        {66, 18, 123456, "120⋅10³"},       // fewer digits than before the point
        {66, 18, 999600, "1.0⋅10⁶"},
        {65, 18, 9.6, "10"},
        {68 | FmtBitNulBort, 18, 12000, "12⋅10³"},
        {68 | FmtBitNulBort, 18, 100000, "100⋅10³"},
        {eng1dec, 18, 23400000, "23.4⋅10⁶"},
        {eng1dec, 18, 0.0234, "23.4⋅10⁻³"},
        {68, 7, 23400000, "23.4⋅10⁶"},
        {68, 18, 1e-300, "1.000⋅10⁻³⁰⁰"},
        {68, 18, 1e-301, "100.0⋅10⁻³⁰³"},
    };
    ExpectTexts(cases);
}

TEST(NumberText, FormaterTalSplitsMantissaAndExponent)
{
    QString mant;
    QString expo;
    // The exponent comes back as ordinary digits with an ASCII minus, not as superscripts.
    FormaterTal(36, 18, mant, expo, -0.0234);
    EXPECT_EQ(mant, QStringLiteral("-2.340"));
    EXPECT_EQ(expo, QStringLiteral("-2"));
    // The strings are reused on purpose: expo still holds "-2", and the call must empty it,
    // because an exponent of zero is not written.
    FormaterTal(36, 18, mant, expo, 2.34);
    EXPECT_EQ(mant, QStringLiteral("2.340"));
    EXPECT_TRUE(expo.isEmpty());
    FormaterTal(68, 18, mant, expo, 12345);
    EXPECT_EQ(expo, QStringLiteral("3"));
}

TEST(NumberText, NonFiniteValues)
{
    // Infinity and NaN have no digits to round, so the three styles tried here give a fixed text.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(TalTilTekst(4, 18, inf), QStringLiteral("∞"));
    EXPECT_EQ(TalTilTekst(36, 18, -inf), QStringLiteral("-∞"));
    EXPECT_EQ(TalTilTekst(68, 18, std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
}

TEST(NumberText, ExponentWidthAndText)
{
    // The width is two places plus the number of exponent digits, without counting a minus: 10 and
    // -99 both give 4. It stops growing at 6, so even the smallest Integer, with ten digits, gives
    // 6.
    EXPECT_EQ(EksponentBredde(0), 0);
    EXPECT_EQ(EksponentBredde(9), 3);
    EXPECT_EQ(EksponentBredde(-9), 3);
    EXPECT_EQ(EksponentBredde(10), 4);
    EXPECT_EQ(EksponentBredde(-99), 4);
    EXPECT_EQ(EksponentBredde(999), 5);
    EXPECT_EQ(EksponentBredde(-1000), 6);
    EXPECT_EQ(EksponentBredde(std::numeric_limits<Integer>::min()), 6);
    EXPECT_TRUE(EksponentTekst(0).isEmpty());
    EXPECT_EQ(EksponentTekst(-12), QStringLiteral("-12"));
    EXPECT_EQ(EksponentTekst(7), QStringLiteral("7"));
}

TEST(NumberText, LeadingDigitAndExponent)
{
    struct Case
    {
        double x;
        char c;
        Integer e;
    };
    // The value is rounded to two digits before the leading one is taken. 9.96 becomes 10 and
    // gives '1' with exponent 1, while 0.0994 becomes 0.099 and keeps '9'. Rounding to one digit
    // would turn 450 into 500 and give '5'. The sign is ignored.
    const Case cases[] = {
        {9.96, '1', 1}, {0.0234, '2', -2}, {0, '0', 0}, {-450, '4', 2},
        {0.0995, '1', -1}, {0.0994, '9', -2}, {1.5e-300, '1', -300},
    };
    for (const Case& c : cases) {
        QChar digit;
        // Zero is a valid answer, so the start value is one that no row expects.
        Integer e = 99;
        TalEksponent(digit, e, c.x);
        EXPECT_EQ(digit, QLatin1Char(c.c)) << c.x;
        EXPECT_EQ(e, c.e) << c.x;
    }
}

namespace {

// One row for the two uncertainty tests: the width, the value x, its uncertainty u and the
// expected text.
struct UncertaintyCase
{
    Integer width;
    double x;
    double u;
    const char* text;  // UTF-8
};

}  // namespace

TEST(NumberText, PlusMinus)
{
    // An uncertainty whose first digit is 1 is shown with two digits, otherwise with one. The
    // value is rounded to the place of that first digit in both cases: 0.05 gives 12.35, while
    // 0.15 gives 12.3 with one decimal only. An uncertainty of 0.0996 first rounds to 0.10 and
    // therefore counts as starting with 1.
    const UncertaintyCase cases[] = {
        {30, 12.345, 0.05, "12.35 ± 0.05"},
        {30, 12.345, 0.15, "12.3 ± 0.15"},
        {30, -12.345, 0.15, "-12.3 ± 0.15"},
        {30, 12.345, 0.0996, "12.3 ± 0.10"},    // 0.0996 is 0.10 at two digits
        {30, 1234.5, 30, "1230 ± 30"},
        {30, 0.5, 0.7, "0 ±0.7"},               // the value is below its uncertainty
        {30, 0.5, 1.2, "0 ±1.2"},
        {30, 1e-301, 0.5, "0"},
        {30, 3.14159265, 0, "3.1416"},          // no uncertainty
        {30, 3.14159265, 1e-9, "3.1416"},       // a negligible one
        {7, 3.14159265, 1e-9, "3.1416"},
        {7, 12.345, 0.05, ""},                  // too narrow
        {30, 123456789, 0.5, "123460000"},      // eight digits or more: five digits alone
        {30, 2.5e6, 3e4, "2500000 ± 30000"},
        {30, 2.5e16, 3e14, "2.50⋅10¹⁶ ± 3⋅10¹⁴"},
    };
    for (const UncertaintyCase& c : cases)
        EXPECT_EQ(TalPlusMinusTekst(c.width, c.x, c.u), QString::fromUtf8(c.text))
            << c.width << " " << c.x << " " << c.u;
}

TEST(NumberText, ValueToItsUncertainty)
{
    // The rounding matches the previous test, but only the value is written. A value below its
    // uncertainty leaves "0 " with a blank, whereas an exact zero gives "0".
    const UncertaintyCase cases[] = {
        {30, 12.345, 0.05, "12.35"},
        {30, 12.345, 0.15, "12.3"},
        {30, 0.5, 0.7, "0 "},
        {30, 0, 0.7, "0"},
        {30, 3.14159265, 0, "3.1416"},
        {7, 12.345, 0.05, ""},
        {30, 123456789, 0.5, "123460000"},
        {10, 123456789, 5000, "1.235⋅10⁸"},  // six digits in width 8: the power needs room
    };
    for (const UncertaintyCase& c : cases) {
        // The old content shows that the string is replaced, also when the width is too small and
        // the result is empty.
        QString s = QStringLiteral("old");
        TalMedUsikkerhed(c.width, s, c.x, c.u);
        EXPECT_EQ(s, QString::fromUtf8(c.text)) << c.width << " " << c.x << " " << c.u;
    }
}

TEST(NumberText, RoundingUnitOfDigits)
{
    // The result is the power of ten of the last wanted digit: 123.4 has exponent 2, so three
    // digits give 10^(2 - 2) = 1, and 0.05 with two digits gives 10^(-2 - 1) = 0.001. Zero has no
    // leading digit and is treated as having exponent -1. EXPECT_EQ demands exactly the same
    // double as the literal.
    EXPECT_EQ(AfrundCifre(3, 123.4), 1);
    EXPECT_EQ(AfrundCifre(2, 0.05), 0.001);
    EXPECT_EQ(AfrundCifre(2, 0.5), 0.01);
    EXPECT_EQ(AfrundCifre(2, -0.5), 0.01);
    EXPECT_EQ(AfrundCifre(2, 1), 0.1);
    EXPECT_EQ(AfrundCifre(2, 10), 1);
    EXPECT_EQ(AfrundCifre(2, 0.1), 0.01);  // 0.10: the unit of the second digit
    EXPECT_EQ(AfrundCifre(4, 0), 1e-4);
    EXPECT_EQ(AfrundCifre(1, 1e-305), 1e-300);  // the exponent is kept within -300..300
    EXPECT_EQ(AfrundCifre(0, 1e305), 1e300);
}

TEST(NumberText, StepSizes)
{
    // Three indices make one power of ten, with the factors 1, 2 and 5. Negative indices must be
    // divided downwards: -7 is -3 * 3 + 2, which gives 5 * 10^-3 = 0.005. Plain C++ division
    // rounds towards zero and would choose the wrong power.
    EXPECT_EQ(StepStoerrelse(0), 1);
    EXPECT_EQ(StepStoerrelse(1), 2);
    EXPECT_EQ(StepStoerrelse(2), 5);
    EXPECT_EQ(StepStoerrelse(3), 10);
    EXPECT_EQ(StepStoerrelse(4), 20);
    EXPECT_EQ(StepStoerrelse(-1), 0.5);
    EXPECT_EQ(StepStoerrelse(-2), 0.2);
    EXPECT_EQ(StepStoerrelse(-3), 0.1);
    EXPECT_EQ(StepStoerrelse(-7), 0.005);
    EXPECT_EQ(StepStoerrelse(-9), 0.001);
    EXPECT_EQ(StepStoerrelse(-10), 5e-4);
    EXPECT_EQ(StepStoerrelse(300), 1e100);
    EXPECT_EQ(StepStoerrelse(-300), 1e-100);
    // A damaged index is taken at the ends of the dialog's range.
    EXPECT_EQ(StepStoerrelse(std::numeric_limits<Integer>::max()), 1e100);
    EXPECT_EQ(StepStoerrelse(std::numeric_limits<Integer>::min()), 1e-100);
}

TEST(NumberText, StepTexts)
{
    struct Case
    {
        Integer n;
        const char* text;
    };
    // Steps from 0.001 (index -9) to 5000 (index 11) are written in full; the neighbouring indices
    // -10 and 12 already use a power of ten.
    const Case cases[] = {
        {0, "1"}, {1, "2"}, {2, "5"}, {3, "10"}, {11, "5000"}, {12, "1⋅10⁴"}, {14, "5⋅10⁴"},
        {300, "1⋅10¹⁰⁰"}, {-1, "0.5"}, {-2, "0.2"}, {-3, "0.1"}, {-4, "0.05"},
        {-7, "0.005"}, {-9, "0.001"}, {-10, "5⋅10⁻⁴"}, {-12, "1⋅10⁻⁴"}, {-300, "1⋅10⁻¹⁰⁰"},
        {std::numeric_limits<Integer>::min(), "1⋅10⁻¹⁰⁰"},
        {std::numeric_limits<Integer>::max(), "1⋅10¹⁰⁰"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepTekst(c.n), QString::fromUtf8(c.text)) << c.n;
}

// The text of every step index names the size StepStoerrelse computes.
TEST(NumberText, StepTextAgreesWithStepSize)
{
    // The text is turned back into a number to be compared. Without "⋅10" it is parsed as it
    // stands; otherwise "5⋅10⁻⁴" is rewritten as "5e-4".
    for (Integer n = StepIndeksMin; n <= StepIndeksMax; ++n) {
        QString t = StepTekst(n);
        const qsizetype dot = t.indexOf(QStringLiteral("⋅10"));
        double expected = 0;
        if (dot < 0) {
            expected = t.toDouble();
        } else {
            QString digits;
            for (QChar c : t.mid(dot + 3)) {
                static const QString super = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
                digits += c == QChar(0x207B) ? QChar(u'-') : QChar(char16_t(u'0' + super.indexOf(c)));
            }
            expected = (t.left(dot) + QStringLiteral("e") + digits).toDouble();
        }
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since the parsed and the computed
        // value may be rounded differently.
        EXPECT_DOUBLE_EQ(StepStoerrelse(n), expected) << n << " " << t.toStdString();
    }
}
