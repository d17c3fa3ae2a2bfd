/*
 * Tests the free functions through which columns are read and written, first with no
 * implementation behind them and then with columns in memory. A living tMemSjlAdgang answers their
 * calls, and when it is destroyed the earlier access is back.
 */
#include "engine/numlib/columnaccess.h"
#include "support/memcolumns.h"

#include <gtest/gtest.h>

TEST(ColumnAccess, WithoutAnImplementationEveryObjectIsNoColumn)
{
    // No object lies at this address, so the test holds only if nothing follows the pointer. v and
    // txt start with contents to show that a failed read clears them.
    auto* anything = reinterpret_cast<top_datt*>(0x1000);
    double v = 7;
    QString txt = "x";
    EXPECT_EQ(SjlSidsteRaekke(anything), -1);
    EXPECT_EQ(SjlTalAntal(anything), -1);
    EXPECT_FALSE(SjlVaerdiOk(anything, 0, v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(SjlTekstOk(anything, 0, txt));
    EXPECT_TRUE(txt.isEmpty());
    EXPECT_FALSE(SjlFoer(anything, 0, 1));
    EXPECT_EQ(SjlNyTempSjl(), nullptr);
    SjlPutTal(anything, 0, 1); // does nothing, must not crash
}

TEST(ColumnAccess, RoutinesReachTheInstalledColumnsAndTheOldAccessComesBack)
{
    {
        tMemSjlAdgang mem;
        top_datt* s = mem.Add({1.0, 2.0, QString("t"), 4.0});
        EXPECT_EQ(SjlSidsteRaekke(s), 3);
        // Counting stops at the text in row 2, so the 4.0 after it is left out.
        EXPECT_EQ(SjlTalAntal(s), 2);
        double v = 0;
        EXPECT_TRUE(SjlVaerdiOk(s, 1, v));
        EXPECT_EQ(v, 2.0);
        QString txt;
        EXPECT_TRUE(SjlTekstOk(s, 2, txt));
        EXPECT_EQ(txt, "t");
        EXPECT_TRUE(SjlFoer(s, 0, 2)); // a number sorts before a text

        top_datt* d = SjlNyTempSjl();
        SjlKopierCelle(s, d, 2, 0);
        SjlKopierCelle(s, d, 9, 1); // a missing row copies as "no value"
        EXPECT_EQ(mem.Rows(d)[0].kind, va_tekst);
        EXPECT_EQ(mem.Rows(d)[1].kind, va_na);
        SjlSletTempSjl(d);
        EXPECT_EQ(mem.TempsAlive(), 0);

        SjlRydFra(s, 1);
        EXPECT_EQ(SjlSidsteRaekke(s), 0);
    }
    // mem is destroyed, and the pointer must again count as no column.
    EXPECT_EQ(SjlSidsteRaekke(reinterpret_cast<top_datt*>(0x1000)), -1);
}
