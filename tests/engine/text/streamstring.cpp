/*
 * Checks the stored form of strings in both directions: SkrivStreng puts a 32-bit little-endian
 * count before the UTF-16 code units, and LaesStreng takes them back. Both run on a QBuffer in
 * memory, so exact bytes and the read position can be compared. Targets of a read start as "old",
 * which shows that even a failed read replaces the text.
 */
#include "engine/text/streamstring.h"

#include "support/qtprint.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QByteArray Written(const QString& s)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(SkrivStreng(buffer, s));
    return bytes;
}

TEST(StreamString, BytesAreACountThenLittleEndianUnits)
{
    EXPECT_EQ(Written(QString()).toHex(' '), "00 00 00 00");
    EXPECT_EQ(Written(QStringLiteral("Aø")).toHex(' '), "02 00 00 00 41 00 f8 00");
    EXPECT_EQ(Written(QStringLiteral("⋅")).toHex(' '), "01 00 00 00 c5 22");
    // A character outside the basic plane is two code units.
    EXPECT_EQ(Written(QString::fromUcs4(U"\U0001D49C")).toHex(' '), "02 00 00 00 35 d8 9c dc");
}

TEST(StreamString, ReadsBackWhatWasWritten)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    const QString texts[] = {QString(), QStringLiteral("Værditabel"), QStringLiteral("m⋅s⁻¹"),
                             QString(300, QChar(u'x')), QString::fromUcs4(U"\U0001D49C!")};
    for (const QString& t : texts)
        ASSERT_TRUE(SkrivStreng(buffer, t));
    // Writing left the position at the end; without going back the first read would find no count.
    buffer.seek(0);
    for (const QString& t : texts) {
        QString s = QStringLiteral("old");
        ASSERT_TRUE(LaesStreng(buffer, s));
        EXPECT_EQ(s, t);
    }
    // Each read must take exactly its own bytes, since one too many or too few would shift the
    // next count.
    EXPECT_TRUE(buffer.atEnd());
}

bool Read(const QByteArray& bytes, QString& s, qint64* pos = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const bool ok = LaesStreng(buffer, s);
    if (pos != nullptr)
        *pos = buffer.pos();
    return ok;
}

TEST(StreamString, ANegativeCountIsTheEmptyStringAfterFourBytes)
{
    // ffffffff is -1. The second string, count 1 and unit 0041, comes out as "A" only if the first
    // read stopped after its count.
    QByteArray bytes = QByteArray::fromHex("ffffffff") + QByteArray::fromHex("010000004100");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString s = QStringLiteral("old");
    ASSERT_TRUE(LaesStreng(buffer, s));
    EXPECT_EQ(s, QString());
    EXPECT_EQ(buffer.pos(), 4);
    ASSERT_TRUE(LaesStreng(buffer, s));
    EXPECT_EQ(s, QStringLiteral("A"));
}

TEST(StreamString, ADamagedStreamIsReportedAndGivesTheEmptyString)
{
    // The count is in units, not bytes: 03000000 promises six bytes and four follow; ffffff7f
    // promises 2147483647 units.
    const struct {
        const char* hex;
        const char* what;
    } damaged[] = {
        {"", "no count"},
        {"0200", "half a count"},
        {"0200000041", "odd remainder"},
        {"0300000041004200", "a unit missing"},
        {"ffffff7f41004200", "a count of two thousand million"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        QString s = QStringLiteral("old");
        EXPECT_FALSE(Read(QByteArray::fromHex(d.hex), s));
        EXPECT_EQ(s, QString());
    }
    // The most negative count is just another negative count.
    QString s = QStringLiteral("old");
    qint64 pos = 0;
    // 00000080 is -2147483648, low byte first; 41 00 stays unread.
    EXPECT_TRUE(Read(QByteArray::fromHex("000000804100"), s, &pos));
    EXPECT_EQ(s, QString());
    EXPECT_EQ(pos, 4);
}

}  // namespace
