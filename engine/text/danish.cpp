#include "engine/text/danish.h"

#include "engine/text/chartests.h"

#include <algorithm>

namespace {

// The place of a letter in the Danish order (ASCII capitals, ASCII small, then Æ Ø Å æ ø å).
int LetterRank(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return 26 + (u - u'a');
    switch (u) {
    case u'Æ': return 52;
    case u'Ø': return 53;
    case u'Å': return 54;
    case u'æ': return 55;
    case u'ø': return 56;
    default: return 57;  // å, the last letter
    }
}

bool IsSortLetter(QChar c)
{
    return IsAsciiLetter(c) || IsDanishLetter(c);
}

ShortInt Before(int a, int b)
{
    return a < b ? 1 : -1;
}

}  // namespace

ShortInt TegnSammenlign(QChar a, QChar b)
{
    if (a == b)
        return 0;
    if (!IsSortLetter(a) || !IsSortLetter(b))
        return Before(a.unicode(), b.unicode());
    return Before(LetterRank(a), LetterRank(b));
}

ShortInt DanskSammenlign(QStringView s1, QStringView s2)
{
    const qsizetype n = std::min(s1.size(), s2.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ShortInt r = TegnSammenlign(s1[i], s2[i]);
        if (r != 0)
            return r;
    }
    if (s1.size() == s2.size())
        return 0;
    return s1.size() < s2.size() ? 1 : -1;
}
