/*
 * Checks a pool of counted double constants, where inserting a value that is already there adds a
 * use and gives back the same index. The tests follow entries through insertion, sharing, release
 * and change, and then go to the limits. Each test builds its own pool, so the indices it expects
 * depend only on the calls before them.
 */
#include "engine/expr/constarr.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ConstArr, EqualValuesAreSharedAndTheLastEntryLeavesWithItsLastUse)
{
    tConstArr pool;
    EXPECT_EQ(pool.InsertNew(1.0), 0);
    const Word i = pool.InsertNew(2.5);
    EXPECT_EQ(pool.InsertNew(2.5), i);
    EXPECT_EQ(pool.GetRef(i), 2);
    EXPECT_EQ(pool.Cnt(), 2);
    pool.DecRefs(i);
    EXPECT_EQ(pool.Cnt(), 2);
    pool.DecRefs(i);
    EXPECT_EQ(pool.Cnt(), 1);
    EXPECT_EQ(pool.GetDVal(0), 1.0);
}

TEST(ConstArr, ZerosOfEitherSignShareAndNaNNeverMatches)
{
    tConstArr pool;
    const Word zero = pool.InsertNew(0.0);
    EXPECT_EQ(pool.InsertNew(-0.0), zero);
    EXPECT_EQ(pool.GetRef(zero), 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Word n1 = pool.InsertNew(nan);
    // NaN compares unequal even to itself, so a search by value cannot find the first one and a
    // second entry is taken.
    const Word n2 = pool.InsertNew(nan);
    EXPECT_NE(n1, n2);
}

TEST(ConstArr, AnEntryWithoutUsesIsReusedButOnlyTheLastOneIsDropped)
{
    tConstArr pool;
    for (double v : {10.0, 11.0, 12.0})
        pool.InsertNew(v);
    pool.DecRefs(0);
    pool.DecRefs(1);
    EXPECT_EQ(pool.Cnt(), 3);  // holes stay
    Word index = 99;
    EXPECT_FALSE(pool.FindIndexOf(13.0, index));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(pool.InsertNew(13.0), 0);
    EXPECT_EQ(pool.GetRef(0), 1);
    // A value left in a hole is still found and shared.
    EXPECT_TRUE(pool.FindIndexOf(11.0, index));
    EXPECT_EQ(index, 1);
    // Entry 2 is the last and leaves, but the unused entry 1 below it stays, so the count goes
    // from 3 to 2 and not to 1.
    pool.DecRefs(2);
    EXPECT_EQ(pool.Cnt(), 2);
    pool.DecRefs(2);  // beyond Cnt now: its count stays at 0
    EXPECT_EQ(pool.GetRef(2), 0);
    EXPECT_FALSE(pool.FindIndexOf(42.0, index));
    EXPECT_EQ(index, 1);
}

TEST(ConstArr, ChangenrReplacesOnlyAnUnsharedEntryInPlace)
{
    tConstArr pool;
    Word shared = pool.InsertNew(3.0);
    pool.InsertNew(3.0);
    Word index = shared;
    // The 3.0 has two uses and must survive, so 4.0 gets an entry of its own and index moves
    // there. Both uses of 3.0 stay counted: the call releases neither.
    ASSERT_TRUE(pool.Changenr(index, 4.0));
    EXPECT_NE(index, shared);
    EXPECT_EQ(pool.GetDVal(index), 4.0);
    EXPECT_EQ(pool.GetRef(shared), 2);
    EXPECT_EQ(pool.GetDVal(shared), 3.0);

    const Word single = index;
    ASSERT_TRUE(pool.Changenr(index, 5.0));
    EXPECT_EQ(index, single);
    EXPECT_EQ(pool.GetDVal(single), 5.0);
    EXPECT_EQ(pool.GetRef(single), 1);
}

TEST(ConstArr, PagesComeAndGoWithTheCount)
{
    tConstArr pool;
    for (int i = 0; i < 33; ++i)
        pool.InsertNew(i);
    EXPECT_EQ(pool.Flen(), 2);
    pool.DecRefs(32);
    EXPECT_EQ(pool.Cnt(), 32);
    EXPECT_EQ(pool.Flen(), 1);
    EXPECT_EQ(pool.GetDVal(32), 0.0);
    EXPECT_EQ(pool.GetRef(32), 0);
    EXPECT_EQ(pool.GetRef(31), 1);
}

TEST(ConstArr, AFullPoolRefusesANewValue)
{
    tConstArr pool;
    // Each value equals its index, so 7.0 is found at 7 below. The last index filled is 65534.
    for (unsigned i = 0; i < 65535; ++i)
        ASSERT_TRUE(pool.SetDVal(Word(i), double(i)));
    EXPECT_EQ(pool.Cnt(), 65535);
    EXPECT_EQ(pool.InsertNew(-1.0), tConstArr::NoIndex);
    EXPECT_EQ(pool.FError(), 1);
    EXPECT_EQ(pool.Cnt(), 65535);
    EXPECT_EQ(pool.InsertNew(7.0), 7);  // an existing value is still shared
    Word index = 7;  // shared now, so a change needs a new entry
    EXPECT_FALSE(pool.Changenr(index, -2.0));
    EXPECT_EQ(index, tConstArr::NoIndex);
    index = 65534;  // a single use is still changed in place
    EXPECT_TRUE(pool.Changenr(index, -2.0));
    EXPECT_EQ(index, 65534);
}

}  // namespace
