/*
 * Checks the character classes that decide what may stand in a name or a number, and the
 * conversions between ordinary, superscript and subscript digits. The class tests probe both ends
 * of each range and the code point just past it. The later tests build on the digit conversions,
 * going from single characters to whole power-of-ten texts.
 */
#include "engine/text/chartests.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

TEST(CharTests, LettersAreTheLanguagesOwnSet)
{
    for (QChar c : QStringLiteral("AZaz_ÆØÅæøåΑΩαωΦπΣ"))
        EXPECT_TRUE(IsNameStart(c)) << int(c.unicode());
    // Letters Unicode knows but the language does not.
    for (QChar c : QStringLiteral("éüßÄöЖ") + QChar(0x0390) + QChar(0x03AA) + QChar(0x03B0) + QChar(0x03CA))
        EXPECT_FALSE(IsLetter(c)) << int(c.unicode());
    // The underscore may start a name without being a letter, so IsNameStart accepts more than
    // IsLetter does.
    EXPECT_FALSE(IsLetter(u'_'));
    EXPECT_FALSE(IsNameStart(u'1'));
    EXPECT_TRUE(IsNameChar(u'1'));
    // Subscript digits run from U+2080 to U+2089; U+208A is the subscript plus sign just past
    // them.
    EXPECT_TRUE(IsNameChar(QChar(0x2080)));
    EXPECT_TRUE(IsNameChar(QChar(0x2089)));
    EXPECT_FALSE(IsNameChar(QChar(0x208A)));
    EXPECT_FALSE(IsNameChar(QChar(0x00B2)));  // a superscript digit ends a name
    EXPECT_TRUE(IsNumberChar(u'.'));
    EXPECT_FALSE(IsNumberChar(u','));
    EXPECT_TRUE(IsBlank(u' '));
    EXPECT_FALSE(IsBlank(u'\t'));
    EXPECT_FALSE(IsBlank(QChar(0x00A0)));
}

TEST(CharTests, GreekRanges)
{
    EXPECT_TRUE(IsGreekUpper(QChar(0x0391)));
    EXPECT_TRUE(IsGreekUpper(QChar(0x03A9)));
    EXPECT_FALSE(IsGreekUpper(QChar(0x03B1)));
    EXPECT_TRUE(IsGreekLower(QChar(0x03B1)));
    EXPECT_TRUE(IsGreekLower(QChar(0x03C9)));
    EXPECT_FALSE(IsGreekLower(QChar(0x03A9)));
    EXPECT_FALSE(IsGreek(QChar(0x03AA)));
    EXPECT_FALSE(IsGreek(QChar(0x03CA)));
}

TEST(CharTests, SuperscriptDigitsConvertToAsciiDigits)
{
    // The superscripts 1, 2 and 3 lie in Latin-1 (U+00B9, U+00B2, U+00B3), apart from the others
    // near U+2070. The expected characters are therefore looked up by position, while the
    // subscripts can be computed by adding to 0x2080.
    const QString supers = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    for (int i = 0; i < 10; ++i) {
        QChar d(u'x');
        EXPECT_TRUE(IsSuperDigit(supers[i]));
        EXPECT_TRUE(HoejtTal(supers[i], d));
        EXPECT_EQ(d, QChar(u'0' + i));
        EXPECT_EQ(SuperDigit(i), supers[i]);
        EXPECT_EQ(SubDigit(i), QChar(char16_t(0x2080 + i)));
        EXPECT_TRUE(IsSubDigit(SubDigit(i)));
        EXPECT_FALSE(IsSuperDigit(SubDigit(i)));
    }
    QChar d(u'x');
    EXPECT_FALSE(HoejtTal(u'2', d));
    EXPECT_FALSE(HoejtTal(QChar(0x207B), d));
    EXPECT_FALSE(IsSuperDigit(QChar(0x207B)));
    // U+2071 counts as a superscript digit but never yields one.
    EXPECT_TRUE(IsSuperDigit(QChar(0x2071)));
    EXPECT_FALSE(HoejtTal(QChar(0x2071), d));
    // Still the initial 'x': none of the three refused conversions has written to the output.
    EXPECT_EQ(d, QChar(u'x'));
}

TEST(CharTests, PowerOfTenTexts)
{
    EXPECT_EQ(SuperExpTekst("-12"), QStringLiteral("⋅10⁻¹²"));
    EXPECT_EQ(SuperExpTekst("+5"), QStringLiteral("⋅10⁵"));
    EXPECT_EQ(SuperExpTekst("0123456789"), QStringLiteral("⋅10⁰¹²³⁴⁵⁶⁷⁸⁹"));
    EXPECT_EQ(SuperExpTekst(""), QStringLiteral("⋅10"));
    // Only digits and a minus sign reach the exponent; letters and blanks are dropped, as is the
    // plus sign in "+5" above.
    EXPECT_EQ(SuperExpTekst("e 3x"), QStringLiteral("⋅10³"));
    EXPECT_EQ(TiPotensTekst(-3), QStringLiteral("⁻³"));
    EXPECT_EQ(TiPotensTekst(0), QStringLiteral("⁰"));
    EXPECT_EQ(TiPotensTekst(307), QStringLiteral("³⁰⁷"));
    EXPECT_EQ(TiPotensTekst(-2147483647 - 1), QStringLiteral("⁻²¹⁴⁷⁴⁸³⁶⁴⁸"));
}
