// The colour chooser of the graph dialogs: named colours with black at index 7, a colour that is
// not among them kept as an entry of its own, and the signal of a choice.

#include "graphs/dialogs/farvevalg.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(FarveValg, BlackAtIndex7AndEveryColourKept)
{
    tFarveValg v;
    EXPECT_EQ(v.currentIndex(), tFarveValg::SortIndeks);
    EXPECT_EQ(v.Farve(), 0xFF000000u);
    EXPECT_EQ(v.currentText(), "Black");
    EXPECT_EQ(v.count(), tFarveValg::AntalNavngivne());

    QSignalSpy spy(&v, &tFarveValg::FarveSkiftet);
    v.SetFarve(0xFFFF0000);
    EXPECT_EQ(v.currentText(), "Red");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<TAlphaColor>(), 0xFFFF0000u);

    // A colour from a file that no name has.
    v.SetFarve(0x80123456);
    EXPECT_EQ(v.Farve(), 0x80123456u);
    EXPECT_EQ(v.currentText(), "$80123456");
    EXPECT_EQ(v.count(), tFarveValg::AntalNavngivne() + 1);
    v.SetFarve(0xFF000000);
    v.SetFarve(0x80123456);
    EXPECT_EQ(v.count(), tFarveValg::AntalNavngivne() + 1);
}

TEST(FarveValg, TheUserChoosesWithTheKeyboard)
{
    tFarveValg v;
    v.show();
    v.setFocus();
    QTest::keyClick(&v, Qt::Key_Down);
    EXPECT_EQ(v.currentIndex(), tFarveValg::SortIndeks + 1);
    EXPECT_EQ(v.Farve(), 0xFFFFEBCDu);  // blanchedalmond
}
