/*
 * Checks the comparison that orders names, first pair by pair and then as the criterion of a full
 * sort. The result has the opposite sign to the usual convention: 1 means the first name comes
 * before the second, -1 that it comes after, and 0 that they are equal.
 */
#include "engine/text/danish.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

TEST(DanishOrder, PairsOfNames)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int result;
    };
    // The rows fix the order A-Z, a-z, Æ Ø Å, æ ø å, so case outweighs the alphabet and "Zebra"
    // precedes "a". A name precedes its own extensions, and other letters such as é and α follow
    // å.
    const Case cases[] = {
        {u"Ål", u"Zl", -1},     {u"abc", u"abcd", 1},  {u"abcd", u"abc", -1}, {u"a", u"A", -1},
        {u"A", u"a", 1},        {u"Æ", u"a", -1},      {u"a", u"Æ", 1},       {u"z", u"Æ", 1},
        {u"Æ", u"Ø", 1},        {u"Ø", u"Å", 1},       {u"Å", u"æ", 1},       {u"ø", u"å", 1},
        {u"å", u"z", -1},       {u"abc", u"abc", 0},   {u"", u"", 0},         {u"", u"a", 1},
        {u"Zebra", u"a", 1},    {u"a1", u"ab", 1},     {u"_", u"A", -1},      {u"α", u"å", -1},
        {u"é", u"Æ", -1},       {u"é", u"å", -1},      {u"x₁", u"x₂", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DanskSammenlign(QStringView(c.a), QStringView(c.b)), c.result)
            << QString::fromUtf16(c.a).toStdString() << " / " << QString::fromUtf16(c.b).toStdString();
    }
}

static QStringList Texts(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* t : texts)
        list << QString::fromUtf16(t);
    return list;
}

TEST(DanishOrder, SortsAListOfNames)
{
    QStringList names = Texts({u"å", u"Zebra", u"abe", u"Abe", u"Æble", u"æble",
                         u"Øl", u"Å", u"a", u"A", u"ab", u"a1", u"Ål",
                         u"zz", u"Zl"});
    std::sort(names.begin(), names.end(),
              [](const QString& x, const QString& y) { return DanskSammenlign(x, y) > 0; });
    const QStringList expected = Texts({u"A", u"Abe", u"Zebra", u"Zl", u"a",
                                  u"a1", u"ab", u"abe", u"zz", u"Æble",
                                  u"Øl", u"Å", u"Ål", u"æble", u"å"});
    EXPECT_EQ(names, expected);
}
