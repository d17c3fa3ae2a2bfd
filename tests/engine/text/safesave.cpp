// Saving through a temporary file on a real file system that is full: the save fails and the
// file it would have replaced keeps its bytes, whether the new file gets no byte at all or only
// its first blocks; with room again the same save writes the whole file.

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <gtest/gtest.h>

#include "engine/text/binstream.h"
#include "support/fulddisk.h"

namespace {

QByteArray Laes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A record written the way the system's writers write one: in small pieces, each checked.
std::function<bool(QIODevice&)> Skriver(const QByteArray& bytes)
{
    return [bytes](QIODevice& d) {
        tBinSkriver s(d);
        for (char c : bytes)
            s.SkrivByte(Byte(c));
        return s.Ok();
    };
}

QByteArray Moenster(qsizetype n, char start)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(start + i % 61);
    return b;
}

}  // namespace

TEST(GemFilSikkert, AFullDiskLeavesTheOldFileAsItWas)
{
    // The new file is larger than what is free, smaller than the writer's buffer: its bytes reach
    // the disk only when the file is flushed at its end.
    const qint64 frit[] = {0, tFuldDisk::Blok, 2 * tFuldDisk::Blok};
    for (const qint64 fri : frit) {
        SCOPED_TRACE(fri);
        tFuldDisk disk;
        if (!disk.Ok())
            GTEST_SKIP() << disk.Grund().toStdString();
        const QString path = disk.Sti(QStringLiteral("p.qer"));
        const QByteArray gammel = Moenster(5000, 'a');
        ASSERT_TRUE(GemFilSikkert(path, Skriver(gammel)));
        ASSERT_TRUE(disk.Fyld(fri));

        EXPECT_FALSE(GemFilSikkert(path, Skriver(Moenster(fri + 6000, 'A'))));
        EXPECT_EQ(Laes(path), gammel);
        // No temporary file is left behind.
        EXPECT_EQ(QDir(disk.Mappe()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{tFuldDisk::FyldNavn(), QStringLiteral("p.qer")}));
    }
}

TEST(GemFilSikkert, WithRoomAgainTheWholeFileIsWritten)
{
    tFuldDisk disk;
    if (!disk.Ok())
        GTEST_SKIP() << disk.Grund().toStdString();
    const QString path = disk.Sti(QStringLiteral("p.qer"));
    ASSERT_TRUE(GemFilSikkert(path, Skriver(Moenster(5000, 'a'))));
    ASSERT_TRUE(disk.Fyld(tFuldDisk::Blok));
    const QByteArray ny = Moenster(9000, 'A');
    EXPECT_FALSE(GemFilSikkert(path, Skriver(ny)));
    ASSERT_TRUE(disk.Toem());
    EXPECT_TRUE(GemFilSikkert(path, Skriver(ny)));
    EXPECT_EQ(Laes(path), ny);
}
