// Test main for tests of QtCore code that needs an event loop (timers, yields to the event loop)
// but no widget: one QCoreApplication for the whole executable, created before any test.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
