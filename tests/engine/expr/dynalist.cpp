#include "engine/expr/dynalist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

// Distinct non-nil pointers for lists that do not own their items.
std::vector<int> gSlots(70000);
Pointer Item(int i)
{
    return &gSlots[std::size_t(i)];
}

// A list that owns heap ints and counts what it frees.
class OwningList : public tDynaList {
public:
    explicit OwningList(Word bits, int* freed) : tDynaList(bits), mFreed(freed) {}
    ~OwningList() override { DeleteAll(); }
    void Add(Word index, int value) { ASSERT_TRUE(SetDatP(index, new int(value))); }
    int ValueAt(Word index) const
    {
        auto* p = static_cast<int*>(GetDatP(index));
        return p != nullptr ? *p : -1;
    }

protected:
    void DeleteItem(Word, Pointer item) override
    {
        delete static_cast<int*>(item);
        ++*mFreed;
    }

private:
    int* mFreed;
};

TEST(DynaList, DeletingTheLastEntriesTrimsBackToAnEmptyTree)
{
    tDynaList list(5);
    ASSERT_TRUE(list.SetDatP(0, Item(0)));
    ASSERT_TRUE(list.SetDatP(5, Item(5)));
    EXPECT_EQ(list.Flen(), 6);
    EXPECT_EQ(list.FNiv(), 1);
    list.Delete(5);
    EXPECT_EQ(list.Flen(), 1);
    EXPECT_EQ(list.GetDatP(0), Item(0));
    list.Delete(0);
    EXPECT_EQ(list.Flen(), 0);
    EXPECT_EQ(list.FNiv(), 0);
    EXPECT_EQ(list.FCap(), 1);
    EXPECT_EQ(list.GetDatP(0), nullptr);
}

TEST(DynaList, NilBeyondTheEndRaisesFlenUntilTheNextTrim)
{
    tDynaList list(2);
    ASSERT_TRUE(list.SetDatP(1, Item(1)));
    ASSERT_TRUE(list.SetDatP(40, nullptr));
    EXPECT_EQ(list.Flen(), 41);
    EXPECT_EQ(list.GetDatP(40), nullptr);
    list.Delete(40);
    EXPECT_EQ(list.Flen(), 2);
    EXPECT_EQ(list.GetDatP(1), Item(1));
}

TEST(DynaList, ReadsBeyondFlenOrThroughAbsentNodesAreNil)
{
    tDynaList list(3);
    ASSERT_TRUE(list.SetDatP(1000, Item(1)));
    EXPECT_EQ(list.GetDatP(999), nullptr);   // absent node on the path
    EXPECT_EQ(list.GetDatP(1001), nullptr);  // beyond Flen
    EXPECT_EQ(list.GetDatP(0), nullptr);
    EXPECT_EQ(list.GetDatP(1000), Item(1));
}

// Every width reaches the largest power of its node width below 65536, and refuses the next
// index without touching anything.
TEST(DynaList, FilledInOrderEveryWidthReachesItsLimitAndRefusesTheNext)
{
    const struct {
        Word bits;
        int max;
    } cases[] = {{1, 32768}, {2, 16384}, {3, 32768}, {4, 4096}, {5, 32768},
                 {6, 4096},  {7, 16384}, {8, 256},   {9, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        tDynaList list(c.bits);
        EXPECT_EQ(list.MaxEntries(), c.max);
        for (int i = 0; i < c.max; ++i)
            ASSERT_TRUE(list.SetDatP(Word(i), Item(i)));
        EXPECT_EQ(list.FError(), 0);
        EXPECT_EQ(list.Flen(), c.max);
        EXPECT_FALSE(list.SetDatP(Word(c.max), Item(c.max)));
        EXPECT_FALSE(list.SetDatP(0xFFFF, Item(1)));
        EXPECT_EQ(list.FError(), 1);
        EXPECT_EQ(list.Flen(), c.max);
        EXPECT_EQ(list.GetDatP(0), Item(0));
        EXPECT_EQ(list.GetDatP(Word(c.max - 1)), Item(c.max - 1));
        // Stores within the limit still work after a refusal.
        EXPECT_TRUE(list.SetDatP(7, Item(70)));
        EXPECT_EQ(list.GetDatP(7), Item(70));
    }
}

// A first store far beyond the capacity grows the tree by as many levels as it needs.
TEST(DynaList, AFarFirstStoreIsAcceptedUpToTheLimit)
{
    for (Word bits : {2, 3, 4, 5}) {
        SCOPED_TRACE(bits);
        tDynaList list(bits);
        const Word last = Word(list.MaxEntries() - 1);
        EXPECT_TRUE(list.SetDatP(last, Item(1)));
        EXPECT_EQ(list.FError(), 0);
        EXPECT_EQ(list.Flen(), last + 1);
        EXPECT_EQ(list.GetDatP(last), Item(1));
        EXPECT_EQ(list.FCap(), list.MaxEntries());
    }
    tDynaList rows(5);
    EXPECT_TRUE(rows.SetDatP(0, Item(0)));
    EXPECT_TRUE(rows.SetDatP(2048, Item(2048)));
    EXPECT_TRUE(rows.SetDatP(32767, Item(32767)));
    EXPECT_EQ(rows.GetDatP(0), Item(0));
    EXPECT_EQ(rows.GetDatP(2048), Item(2048));
}

TEST(DynaList, MakeSpaceAndRemoveSpaceMoveEntries)
{
    tDynaList list(2);
    for (int i = 0; i < 3; ++i)
        list.SetDatP(Word(i), Item(i));
    ASSERT_TRUE(list.MakeSpace(0, 1));
    EXPECT_EQ(list.Flen(), 4);
    EXPECT_EQ(list.GetDatP(0), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.GetDatP(Word(i + 1)), Item(i));
    list.RemoveSpace(0, 1);
    EXPECT_EQ(list.Flen(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.GetDatP(Word(i)), Item(i));
}

TEST(DynaList, MakeSpaceAtOrBeyondTheEndOnlyLengthens)
{
    tDynaList list(3);
    list.SetDatP(0, Item(0));
    ASSERT_TRUE(list.MakeSpace(10, 5));
    EXPECT_EQ(list.Flen(), 15);
    EXPECT_EQ(list.GetDatP(0), Item(0));
    EXPECT_EQ(list.GetDatP(14), nullptr);
}

TEST(DynaList, MakeSpacePastTheLimitIsRefusedAndChangesNothing)
{
    tDynaList list(8);  // 256 entries
    list.SetDatP(0, Item(0));
    list.SetDatP(250, Item(250));
    EXPECT_FALSE(list.MakeSpace(1, 6));
    EXPECT_EQ(list.FError(), 1);
    EXPECT_EQ(list.Flen(), 251);
    EXPECT_EQ(list.GetDatP(250), Item(250));
    EXPECT_TRUE(list.MakeSpace(1, 5));
    EXPECT_EQ(list.GetDatP(255), Item(250));
    EXPECT_FALSE(list.MakeSpace(300, 1));
}

TEST(DynaList, AnOwningSubclassFreesEveryItemThroughDeleteAndDestruction)
{
    int freed = 0;
    {
        OwningList list(2, &freed);
        for (int i = 0; i < 100; ++i)
            list.Add(Word(i * 3), i);
        list.Delete(3);  // frees item 1
        EXPECT_EQ(freed, 1);
        list.Delete(3);  // already empty: nothing more
        EXPECT_EQ(freed, 1);
        list.RemoveSpace(0, 2);  // frees item 0; entry 1 was empty
        EXPECT_EQ(freed, 2);
        EXPECT_EQ(list.ValueAt(4), 2);  // item 2 moved from 6 to 4
    }
    EXPECT_EQ(freed, 100);  // the destructor freed the other 98
}

// An item that withdraws itself from its list while it is being deleted finds its entry
// already empty, so it is never freed twice.
class WithdrawingList : public tDynaList {
public:
    WithdrawingList() : tDynaList(2) {}
    ~WithdrawingList() override { DeleteAll(); }
    int freed = 0;

protected:
    void DeleteItem(Word index, Pointer item) override
    {
        EXPECT_EQ(GetDatP(index), nullptr);
        Delete(index);
        delete static_cast<int*>(item);
        ++freed;
    }
};

TEST(DynaList, DeleteItemSeesItsEntryEmptyAlready)
{
    WithdrawingList list;
    for (int i = 0; i < 5; ++i)
        list.SetDatP(Word(i), new int(i));
    list.Delete(4);
    list.Delete(1);
    EXPECT_EQ(list.freed, 2);
    EXPECT_EQ(list.Flen(), 4);
    list.DeleteAll();
    EXPECT_EQ(list.freed, 5);
    EXPECT_EQ(list.Flen(), 0);
    EXPECT_EQ(list.FNiv(), 0);
}

// Random operations checked against a plain vector model of the same rules, over many leaves
// and over a few (where the leaves the list keeps at hand, the first one and the last one walked
// to, serve most reads): every step's neighbourhood, row 0 and the last row are read back at
// once, so a leaf kept at hand after its node was freed or moved shows at the step it went stale.
TEST(DynaList, RandomOperationsMatchAVectorModel)
{
    std::mt19937 rng(12345);
    // Index bits per level and the span of indices: 600, or three leaves and three more.
    const std::pair<Word, int> cases[] = {{1, 600}, {2, 600}, {3, 600}, {5, 600},
                                          {1, 9}, {2, 15}, {3, 27}, {5, 99}};
    for (const auto& [bits, span] : cases) {
        SCOPED_TRACE(bits);
        SCOPED_TRACE(span);
        tDynaList list(bits);
        std::vector<Pointer> model;
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        auto trimModel = [&] {
            while (!model.empty() && model.back() == nullptr)
                model.pop_back();
        };
        for (int step = 0; step < 4000; ++step) {
            // One operation in eight at the first entries, which the list keeps at hand.
            const Word i = Word(pick(8) == 0 ? pick(3) : pick(span));
            switch (pick(6)) {
            case 0:
            case 1: {
                Pointer p = pick(5) == 0 ? nullptr : Item(pick(60000));
                ASSERT_TRUE(list.SetDatP(i, p));
                if (model.size() <= i)
                    model.resize(std::size_t(i) + 1);
                model[i] = p;
                break;
            }
            case 2:
                list.Delete(i);
                if (i < model.size()) {
                    model[i] = nullptr;
                    if (i + 1u == model.size())
                        trimModel();
                }
                break;
            case 3: {
                const Word n = Word(pick(8));
                ASSERT_TRUE(list.MakeSpace(i, n));
                if (n == 0)
                    break;
                if (i < model.size())
                    model.insert(model.begin() + i, n, nullptr);
                else
                    model.resize(std::size_t(i) + n);
                break;
            }
            case 4: {
                const Word n = Word(pick(8));
                list.RemoveSpace(i, n);
                if (i < model.size())
                    model.erase(model.begin() + i,
                                model.begin() + std::min<std::size_t>(model.size(), i + n));
                trimModel();
                break;
            }
            default:
                if (!model.empty()) {
                    const Word last = Word(model.size() - 1);
                    list.Delete(last);
                    model[last] = nullptr;
                    trimModel();
                }
            }
            ASSERT_EQ(list.Flen(), model.size()) << "step " << step;
            ASSERT_LE(list.Flen(), list.FCap());
            for (const int k : {int(i) - 1, int(i), int(i) + 1, 0, int(model.size()) - 1}) {
                const Word r = Word(std::max(k, 0));
                const Pointer soll = r < model.size() ? model[r] : nullptr;
                // Without the walk, where it finds the entry (beyond the end, in a leaf at hand),
                // the same item; after a read that walked to a stored item, it finds it.
                Pointer ved = Item(69999);
                if (list.VedHaanden(r, ved)) {
                    ASSERT_EQ(ved, soll) << "step " << step << " row " << r;
                } else {
                    ASSERT_EQ(ved, Item(69999)) << "step " << step << " row " << r;
                    ASSERT_LT(r, list.Flen()) << "step " << step << " row " << r;
                }
                ASSERT_EQ(list.GetDatP(r), soll) << "step " << step << " row " << r;
                if (soll != nullptr && list.FNiv() > 0) {
                    ASSERT_TRUE(list.VedHaanden(r, ved)) << "step " << step << " row " << r;
                    ASSERT_EQ(ved, soll) << "step " << step << " row " << r;
                }
            }
            ASSERT_EQ(list.FoersteP(), list.GetDatP(0)) << "step " << step;
            ASSERT_EQ(list.FoersteP(), model.empty() ? nullptr : model[0]) << "step " << step;
        }
        for (int k = 0; k < span + 100; ++k)
            ASSERT_EQ(list.GetDatP(Word(k)), k < int(model.size()) ? model[std::size_t(k)] : nullptr);
        list.DeleteAll();
        EXPECT_EQ(list.Flen(), 0);
        EXPECT_EQ(list.FNiv(), 0);
        EXPECT_EQ(list.FCap(), 1);
    }
}

// A list that records what goes through DeleteItem, and, with trekTilbage, withdraws each item
// from the list as it goes (the item's entry is empty already, so that changes nothing but a
// trim).
class RecordingList : public tDynaList {
public:
    RecordingList(Word bits, bool trekTilbage) : tDynaList(bits), mTrekTilbage(trekTilbage) {}
    ~RecordingList() override { DeleteAll(); }
    std::vector<std::pair<Word, Pointer>> deleted;

protected:
    void DeleteItem(Word index, Pointer item) override
    {
        EXPECT_EQ(GetDatP(index), nullptr);
        deleted.emplace_back(index, item);
        if (mTrekTilbage)
            Delete(index);
    }

private:
    bool mTrekTilbage;
};

// DeleteRange against the single deletions it stands for (Delete from the top of the range down):
// the same items through DeleteItem in the same order, and the same list afterwards -- length,
// levels, capacity, every entry, the first item at hand -- over widths, dense and sparse fillings
// (absent nodes within the range), ranges in the middle, at the start, reaching and passing the
// end, and a DeleteItem that withdraws its item.
TEST(DynaList, DeleteRangeEndsAsTheSingleDeletionsFromTheTopDown)
{
    std::mt19937 rng(777);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (const Word bits : {1, 2, 3, 5, 8}) {
        for (const bool trekTilbage : {false, true}) {
            for (int round = 0; round < 60; ++round) {
                SCOPED_TRACE(bits);
                SCOPED_TRACE(round);
                RecordingList bulk(bits, trekTilbage);
                RecordingList enkelt(bits, trekTilbage);
                // Room for the stores after the deletions, up to 40 entries past the span.
                const int span = std::min<int>(bulk.MaxEntries() - 40, 1 + pick(round % 3 == 0 ? 3000 : 200));
                const int taethed = 1 + pick(6);  // one entry in taethed holds an item
                for (int i = 0; i < span; ++i) {
                    if (pick(taethed) != 0)
                        continue;
                    ASSERT_TRUE(bulk.SetDatP(Word(i), Item(i)));
                    ASSERT_TRUE(enkelt.SetDatP(Word(i), Item(i)));
                }
                if (pick(4) == 0) {  // a nil beyond the last item raises Flen
                    ASSERT_TRUE(bulk.SetDatP(Word(span + 3), nullptr));
                    ASSERT_TRUE(enkelt.SetDatP(Word(span + 3), nullptr));
                }
                // Read a few entries first, so that leaves at hand are there to go stale.
                for (int k = 0; k < 4; ++k) {
                    const Word r = Word(pick(span));
                    ASSERT_EQ(bulk.GetDatP(r), enkelt.GetDatP(r));
                }
                const Word fra = Word(pick(4) == 0 ? 0 : pick(span + 5));
                const Word antal = Word(pick(3) == 0 ? 0xFFFF - fra : pick(span + 5));
                bulk.DeleteRange(fra, antal);
                for (int r = int(fra) + antal - 1; r >= int(fra); --r)
                    enkelt.Delete(Word(r));
                ASSERT_EQ(bulk.deleted, enkelt.deleted);
                ASSERT_EQ(bulk.Flen(), enkelt.Flen());
                ASSERT_EQ(bulk.FNiv(), enkelt.FNiv());
                ASSERT_EQ(bulk.FCap(), enkelt.FCap());
                ASSERT_EQ(bulk.FoersteP(), enkelt.FoersteP());
                for (int r = 0; r < span + 40; ++r)
                    ASSERT_EQ(bulk.GetDatP(Word(r)), enkelt.GetDatP(Word(r))) << "row " << r;
                // The list goes on as the other after it: stores into the leaves it freed.
                for (int k = 0; k < 50; ++k) {
                    const Word r = Word(pick(span + 40));
                    ASSERT_TRUE(bulk.SetDatP(r, Item(r + 1)));
                    ASSERT_TRUE(enkelt.SetDatP(r, Item(r + 1)));
                    ASSERT_EQ(bulk.GetDatP(r), Item(r + 1));
                }
                ASSERT_EQ(bulk.Flen(), enkelt.Flen());
                for (int r = 0; r < span + 40; ++r)
                    ASSERT_EQ(bulk.GetDatP(Word(r)), enkelt.GetDatP(Word(r))) << "row " << r;
            }
        }
    }
}

}  // namespace
