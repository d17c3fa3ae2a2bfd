/*
 * Classifies characters by fixed code ranges and small tables, and turns numbers into superscript
 * text. The wider tests are built from the narrower ones, so a change to IsLetter or IsDigit also
 * changes what counts as part of a name. HoejtTal's table search serves IsSuperDigit as well.
 */
#include "engine/text/chartests.h"

bool IsDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool IsDanishLetter(QChar c)
{
    switch (c.unicode()) {
    case u'Æ': case u'Ø': case u'Å': case u'æ': case u'ø': case u'å':
        return true;
    default:
        return false;
    }
}

bool IsGreekUpper(QChar c)
{
    return c.unicode() >= 0x0391 && c.unicode() <= 0x03A9;
}

bool IsGreekLower(QChar c)
{
    // The range takes in the final sigma U+03C2 but leaves out accented Greek letters, which lie
    // outside it.
    return c.unicode() >= 0x03B1 && c.unicode() <= 0x03C9;
}

bool IsGreek(QChar c)
{
    return IsGreekUpper(c) || IsGreekLower(c);
}

bool IsLetter(QChar c)
{
    return IsAsciiLetter(c) || IsDanishLetter(c) || IsGreek(c);
}

bool IsNameStart(QChar c)
{
    return IsLetter(c) || c == u'_';
}

bool IsNameChar(QChar c)
{
    return IsNameStart(c) || IsDigit(c) || IsSubDigit(c);
}

bool IsNumberChar(QChar c)
{
    return IsDigit(c) || c == u'.';
}

bool IsBlank(QChar c)
{
    return c == u' ';
}

bool IsSuperDigit(QChar c)
{
    QChar digit;
    return HoejtTal(c, digit) || c == Chars::SuperOddOne;
}

bool IsSubDigit(QChar c)
{
    return c.unicode() >= Chars::SubDigitZero && c.unicode() <= Chars::SubDigitZero + 9;
}

bool HoejtTal(QChar c, QChar& d)
{
    // A search, since the codes are not consecutive and subtraction would not give the digit.
    for (int i = 0; i < 10; ++i) {
        if (c.unicode() == Chars::SuperDigits[i]) {
            d = QChar(u'0' + i);
            return true;
        }
    }
    return false;
}

QChar SuperDigit(int d)
{
    // Indexes the table without a range test, so d must be 0 to 9.
    return QChar(Chars::SuperDigits[d]);
}

QChar SubDigit(int d)
{
    return QChar(char16_t(Chars::SubDigitZero + d));
}

// The digits of s as superscript digits and "-" as "⁻", in place; everything else is dropped.
static QString Superscripted(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u'-')
            r += QChar(Chars::SuperMinus);
        else if (IsDigit(c))
            r += SuperDigit(c.unicode() - u'0');
    }
    return r;
}

// Leading zeros are kept: "+05" becomes "⋅10⁰⁵".
QString SuperExpTekst(const QString& s)
{
    return QChar(Chars::MultDot) + QStringLiteral("10") + Superscripted(s);
}

QString TiPotensTekst(int n)
{
    // QString::number ignores the locale, so it yields just the ASCII digits and "-" that
    // Superscripted keeps.
    return Superscripted(QString::number(n));
}
