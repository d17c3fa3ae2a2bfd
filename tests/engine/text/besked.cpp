/*
 * Checks where user messages and debug lines end up. The fixture swaps in a handler that records
 * messages in a list, and each test then calls the message functions and inspects the list, the
 * standard error stream or a log file. The handler is process-wide state, so it must be put back
 * after each test.
 */
#include "engine/text/besked.h"
#include "engine/text/debuglog.h"

#include "support/qtprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Installs a recorder for the lifetime of a test and puts the previous handler back after.
class BeskedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda holds a pointer to this fixture. It must be uninstalled before the fixture is
        // destroyed, or a later message would append to a dead list.
        mPrevious = SetBeskedHandler([this](const QString& s) { shown.append(s); });
    }
    void TearDown() override { SetBeskedHandler(mPrevious); }
    QStringList shown;

private:
    BeskedHandler mPrevious;
};

TEST_F(BeskedTest, MessagesGoToTheInstalledHandler)
{
    Besked(QStringLiteral("Fejl i tal"));
    BeskedTal(QStringLiteral("Linje"), -4);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Fejl i tal"), QStringLiteral("Linje -4")}));
}

TEST_F(BeskedTest, AnEmptyHandlerRestoresTheStandardErrorDefault)
{
    // TearDown still works after this, because it reinstalls the handler saved in SetUp and not
    // the one replaced here.
    SetBeskedHandler(nullptr);
    ::testing::internal::CaptureStderr();
    Besked(QStringLiteral("Løkken kører"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Løkken kører\n");
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(BeskedTest, DebugSkrivFollowsTheBuildSwitches)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The log is opened by the bare constant DebugLogFile, so the test moves to an empty folder
    // first; an older log elsewhere then cannot affect the result.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    DebugSkriv(QStringLiteral("opdater række 3"));
    QFile log(QString::fromLatin1(DebugLogFile));
#if defined(QEMO_DEBUG_LOG_FILE)
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QStringLiteral("opdater række 3\n"));
    EXPECT_TRUE(shown.isEmpty());
#elif defined(QEMO_DEBUG_LOG_BOX)
    EXPECT_FALSE(log.exists());
    EXPECT_EQ(shown, QStringList(QStringLiteral("opdater række 3")));
#else
    EXPECT_FALSE(log.exists());
    EXPECT_TRUE(shown.isEmpty());
#endif
    QDir::setCurrent(old);
}

TEST(DebugLog, LinesAreAppendedAndAFailureIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Debug1.txt"));
    ASSERT_TRUE(DebugTilfoejLinje(path, QStringLiteral("første")));
    ASSERT_TRUE(DebugTilfoejLinje(path, QStringLiteral("anden")));
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QStringLiteral("første\nanden\n"));
    // The folder "mangler" was not created, so the open fails, and the function must report that
    // by returning false.
    EXPECT_FALSE(DebugTilfoejLinje(dir.filePath(QStringLiteral("mangler/Debug1.txt")), QStringLiteral("x")));
}

}  // namespace
