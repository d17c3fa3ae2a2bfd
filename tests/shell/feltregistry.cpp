// The registry of one kind of field content: slots, count and the numbers of new contents.

#include <gtest/gtest.h>

#include "shell/feltregistry.h"

namespace {
struct Indhold {
    int id = 0;
};
}  // namespace

TEST(FeltRegistry, NewContentTakesTheLowestFreeSlot)
{
    Indhold a, b, c, d;
    tFeltRegistry<Indhold> r;
    EXPECT_EQ(r.NewNumber(), 1);
    r.Put(1, &a);
    r.Put(2, &b);
    r.Put(3, &c);
    EXPECT_EQ(r.Count(), 3);
    EXPECT_EQ(r.NewNumber(), 4);

    // Deleting table 1 of 3 leaves the count and frees slot 1 for the next one.
    EXPECT_EQ(r.Take(1), &a);
    EXPECT_EQ(r.Count(), 3);
    EXPECT_EQ(r.NewNumber(), 1);
    r.Put(1, &d);
    EXPECT_EQ(r.IndexOf(&d), 1);

    // Tables 1 and 3 with count 3: the hole at 2 is taken.
    EXPECT_EQ(r.Take(2), &b);
    EXPECT_EQ(r.NewNumber(), 2);
}

TEST(FeltRegistry, DeletingTheTopLowersTheCountOverHoles)
{
    Indhold a, b, c;
    tFeltRegistry<Indhold> r;
    r.Put(1, &a);
    r.Put(2, &b);
    r.Put(3, &c);
    r.Take(2);
    EXPECT_EQ(r.Take(3), &c);
    EXPECT_EQ(r.Count(), 1);
    EXPECT_EQ(r.Take(1), &a);
    EXPECT_EQ(r.Count(), 0);
    // Nothing registered: nothing taken, nothing found.
    EXPECT_EQ(r.Take(1), nullptr);
    EXPECT_EQ(r.IndexOf(&a), 0);
    EXPECT_EQ(r.At(0), nullptr);
    EXPECT_EQ(r.At(16), nullptr);
}

TEST(FeltRegistry, FifteenSlots)
{
    Indhold x[16];
    tFeltRegistry<Indhold> r;
    for (Word n = 1; n <= 15; ++n) {
        ASSERT_EQ(r.NewNumber(), n);
        r.Put(n, &x[n]);
    }
    EXPECT_EQ(r.Count(), 15);
    EXPECT_EQ(r.NewNumber(), 0);  // a sixteenth is not created
    r.Put(16, &x[0]);             // and cannot be stored
    EXPECT_EQ(r.Count(), 15);
    r.Take(7);
    EXPECT_EQ(r.NewNumber(), 7);
    EXPECT_EQ(r.Count(), 15);  // the insert menu still disables the kind at count 15
}
