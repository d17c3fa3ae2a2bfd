// The pieces that tie the application to the desktop: programs started without a shell and the
// centring of dialogs.

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/desktop.h"
#include "support/qtprint.h"

namespace {

TEST(Desktop, AProgramGetsEachArgumentWholeWhateverItHolds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty());
    // Characters a shell would read: blanks, quotes, a semicolon, a dollar, a leading dash.
    const QStringList names = {QStringLiteral("a b.qer"), QStringLiteral("q'\"uote.qer"),
                               QStringLiteral("x; rm y.qer"), QStringLiteral("$HOME.qer")};
    QStringList paths;
    for (const QString& n : names)
        paths << dir.filePath(n);
    ASSERT_TRUE(StartProgram(touch, paths));
    for (const QString& p : paths)
        EXPECT_TRUE(QTest::qWaitFor([&p] { return QFileInfo::exists(p); }, 5000)) << p.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), names.size());
}

TEST(Desktop, ShellOpenAndANewInstanceNameWhatTheyStart)
{
    QList<QStringList> startet;
    const tProgramStart old = SetProgramStart([&startet](const QString& p, const QStringList& a) {
        startet << (QStringList{p} + a);
        return true;
    });
    const QString rel = QStringLiteral("-n fil.qer");
    EXPECT_TRUE(ShellOpen(rel));
    EXPECT_TRUE(StartNyInstans());
    SetProgramStart(old);
    ASSERT_EQ(startet.size(), 2);
    // A relative name starting with "-" goes as an absolute path, never as an option.
    EXPECT_EQ(startet[0], (QStringList{QStringLiteral("xdg-open"), QDir::current().absoluteFilePath(rel)}));
    EXPECT_EQ(startet[1], QStringList{QCoreApplication::applicationFilePath()});
}

TEST(Desktop, ADialogIsCentredOverItsReference)
{
    QWidget ref;
    ref.setGeometry(100, 50, 800, 600);
    ref.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ref));
    QDialog dlg;
    dlg.resize(301, 200);
    UpdateFormPosition(&dlg, &ref);
    const QRect r = ref.frameGeometry();
    EXPECT_NEAR(dlg.x() + 301 / 2.0, r.left() + r.width() / 2.0, 0.5);
    EXPECT_NEAR(dlg.y() + 200 / 2.0, r.top() + r.height() / 2.0, 0.5);
    EXPECT_EQ(dlg.size(), QSize(301, 200));
    const QPoint before = dlg.pos();
    UpdateFormPosition(&dlg, nullptr);
    EXPECT_EQ(dlg.pos(), before);
}

}  // namespace
