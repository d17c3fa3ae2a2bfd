// The process-wide recalculation switch and its hook.

#include <gtest/gtest.h>

#include "datamodel/recalcstate.h"

namespace {
int Runs = 0;
int Offs = 0;
void Hook(bool on)
{
    (on ? Runs : Offs)++;
}
}  // namespace

TEST(RecalcState, NestedBracketsRunTheQueueOnceAtTheOuterRestore)
{
    ASSERT_TRUE(AutoOpdater);
    SetAutoOpdaterHook(&Hook);
    bool outer = false, inner = true;
    StopAutoOpdater(outer);
    StopAutoOpdater(inner);
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(AutoOpdater);
    SetAutoOpdater(inner);  // the inner bracket leaves it off
    EXPECT_EQ(Runs, 0);
    SetAutoOpdater(outer);
    EXPECT_TRUE(AutoOpdater);
    EXPECT_EQ(Runs, 1);
    EXPECT_EQ(Offs, 1);
    SetAutoOpdater(true);  // no change of state: nothing runs
    EXPECT_EQ(Runs, 1);
    SetAutoOpdaterHook(nullptr);
}

TEST(RecalcState, Defaults)
{
    EXPECT_FALSE(IOpdatering);
    EXPECT_EQ(LoopMax, 10000);
    EXPECT_EQ(ColumnIterMax, 150);
}
