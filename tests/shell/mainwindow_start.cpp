#include "shell/mainwindow.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(MainWindowStart, ShowsCaptionAndQuitsCleanly)
{
    auto* w = new Tform1;
    EXPECT_EQ(form1, w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Qemo3 "));
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    w->close();
    delete w;
    EXPECT_EQ(form1, nullptr);
}
