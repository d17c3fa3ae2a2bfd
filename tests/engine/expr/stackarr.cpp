#include "engine/expr/stackarr.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

TEST(StackArr, PushAndPopAreLastInFirstOut)
{
    tStackArr stack;
    EXPECT_EQ(stack.Pop(), 0.0);  // empty
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(stack.Push(i + 0.5));
    EXPECT_EQ(stack.Cnt(), 100);
    EXPECT_EQ(stack.GetDVal(37), 37.5);
    for (int i = 99; i >= 0; --i)
        ASSERT_EQ(stack.Pop(), i + 0.5);
    EXPECT_EQ(stack.Cnt(), 0);
    EXPECT_EQ(stack.Pop(), 0.0);
    EXPECT_EQ(stack.Cnt(), 0);
}

// The pages are the entries of the underlying list, so its Flen shows which pages are held.
TEST(StackArr, APageIsReleasedWhenTheStackFallsBackIntoThePageBefore)
{
    tStackArr stack;
    for (int i = 0; i < 33; ++i)
        stack.Push(i);
    EXPECT_EQ(stack.Flen(), 2);
    EXPECT_EQ(stack.Pop(), 32.0);
    EXPECT_EQ(stack.Flen(), 1);       // the second page held only the 33rd value
    EXPECT_EQ(stack.GetDVal(32), 0.0);  // and reads as absent
    for (int i = 0; i < 31; ++i)
        stack.Pop();
    EXPECT_EQ(stack.Flen(), 1);
    EXPECT_EQ(stack.Cnt(), 1);
    EXPECT_EQ(stack.Pop(), 0.0);  // the first value pushed was 0
    EXPECT_EQ(stack.Flen(), 0);
    EXPECT_EQ(stack.FNiv(), 0);
}

// Pop takes the usual value inline and the rest (an empty stack, the first value of a page, an
// absent top page) out of line: popping down to empty from stacks with gaps of absent pages and
// with values at the pages' edges gives, at every step, the value the stack held there (0.0 for
// an absent page) and releases exactly the pages that removing one value by dummyPop releases.
TEST(StackArr, PopIsReadingTheTopAndDroppingItAtEveryPlace)
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    const auto sider = [](const tStackArr& s) {
        std::vector<bool> v;
        for (Word nr = 0; nr < 8; ++nr)
            v.push_back(s.SideP(nr) != nullptr);
        return v;
    };
    // The stack: pushes of 0.5, 1.5, ..., then SetDVal at the indexes given (gaps of absent pages).
    struct tStak {
        int push;
        std::vector<Word> saet;
    };
    const tStak stakke[] = {
        {1, {}}, {31, {}}, {32, {}}, {33, {}}, {64, {}}, {65, {}}, {0, {100}}, {3, {40}},
        {5, {70, 150}}, {32, {96}}, {0, {31}}, {0, {32}}, {33, {63, 64}},
    };
    for (const tStak& t : stakke) {
        SCOPED_TRACE(testing::Message() << t.push << " pushed, " << t.saet.size() << " set");
        tStackArr a, b;
        for (tStackArr* s : {&a, &b}) {
            for (int i = 0; i < t.push; ++i)
                s->Push(i + 0.5);
            for (Word i : t.saet)
                s->SetDVal(i, -double(i));
        }
        while (b.Cnt() > 0) {
            const Word cnt = b.Cnt();
            const double forventet = b.GetDVal(Word(cnt - 1));
            b.dummyPop(1);
            ASSERT_EQ(bits(a.Pop()), bits(forventet)) << cnt;
            ASSERT_EQ(a.Cnt(), b.Cnt()) << cnt;
            ASSERT_EQ(sider(a), sider(b)) << cnt;
            // The top page at hand is the list's page of the top value.
            ASSERT_EQ(a.TopSide(), a.Cnt() > 0 ? a.SideP(Word((a.Cnt() - 1) / tStackArr::PageSize)) : nullptr)
                << cnt;
        }
        EXPECT_EQ(a.Pop(), 0.0);
        EXPECT_EQ(a.Cnt(), 0);
        EXPECT_EQ(a.Flen(), 0);
    }
}

TEST(StackArr, DummyPopReleasesPagesAndStopsAtEmpty)
{
    tStackArr stack;
    for (int i = 0; i < 70; ++i)
        stack.Push(i);
    stack.dummyPop(6);
    EXPECT_EQ(stack.Cnt(), 64);
    EXPECT_EQ(stack.Flen(), 2);
    EXPECT_EQ(stack.GetDVal(63), 63.0);
    stack.dummyPop(1000);
    EXPECT_EQ(stack.Cnt(), 0);
    EXPECT_EQ(stack.Flen(), 0);
    stack.Push(4);
    EXPECT_EQ(stack.Pop(), 4.0);
}

TEST(StackArr, SetDValRaisesCntAndTheGapReadsZero)
{
    tStackArr stack;
    stack.Push(1);
    ASSERT_TRUE(stack.SetDVal(100, 7));
    EXPECT_EQ(stack.Cnt(), 101);
    EXPECT_EQ(stack.GetDVal(50), 0.0);  // absent page
    EXPECT_EQ(stack.GetDVal(99), 0.0);  // present page, never written
    EXPECT_EQ(stack.GetDVal(100), 7.0);
    ASSERT_TRUE(stack.SetDVal(0, 9));  // below Cnt: Cnt stays
    EXPECT_EQ(stack.Cnt(), 101);
    EXPECT_EQ(stack.Pop(), 7.0);
    // A frame slot can be addressed above Cnt without a push.
    EXPECT_EQ(stack.GetDVal(5000), 0.0);
}

// A place taken in the top page becomes the top value when written; where the next value would
// start a page, on an empty or a full stack, no place is given and nothing changes.
TEST(StackArr, APlaceInTheTopPageIsTakenBeforeItsValueIsWritten)
{
    tStackArr stack;
    EXPECT_EQ(stack.PushPladsITopSide(), nullptr);  // empty
    EXPECT_EQ(stack.Cnt(), 0);
    for (int i = 0; i < 30; ++i)
        stack.Push(i);
    double* plads = stack.PushPladsITopSide();
    ASSERT_NE(plads, nullptr);
    EXPECT_EQ(stack.Cnt(), 31);
    *plads = 30.5;
    EXPECT_EQ(stack.GetDVal(30), 30.5);
    plads = stack.PushPladsITopSide();  // the page's last place
    ASSERT_NE(plads, nullptr);
    *plads = 31.5;
    EXPECT_EQ(stack.PushPladsITopSide(), nullptr);  // the next one starts a page
    EXPECT_EQ(stack.Cnt(), 32);
    EXPECT_EQ(stack.Flen(), 1);
    EXPECT_EQ(stack.Pop(), 31.5);
    stack.TopSide()[31] = 40.5;  // written first, then pushed
    stack.PushetITopSide();
    EXPECT_EQ(stack.Pop(), 40.5);
    EXPECT_EQ(stack.Pop(), 30.5);
    EXPECT_EQ(stack.Pop(), 29);

    tStackArr fuld;
    ASSERT_TRUE(fuld.SetDVal(65534, 1.5));
    EXPECT_EQ(fuld.PushPladsITopSide(), nullptr);
    EXPECT_FALSE(fuld.PushITopSide(2.5));
    EXPECT_EQ(fuld.Cnt(), 65535);
}

TEST(StackArr, TheLastIndexIsRefusedSoCntNeverWraps)
{
    tStackArr stack;
    ASSERT_TRUE(stack.SetDVal(65534, 1.5));
    EXPECT_EQ(stack.Cnt(), 65535);
    EXPECT_FALSE(stack.Push(2.5));
    EXPECT_FALSE(stack.SetDVal(65535, 2.5));
    EXPECT_EQ(stack.FError(), 1);
    EXPECT_EQ(stack.Cnt(), 65535);
    EXPECT_EQ(stack.Pop(), 1.5);
    EXPECT_EQ(stack.Cnt(), 65534);
}

}  // namespace
