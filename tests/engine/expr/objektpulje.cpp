// The pools of data objects and packages: blocks in order of request on cache-line boundaries
// (or packed at a finer grain), reuse of freed blocks by size, large blocks from the heap, and
// the fresh start once every block is back.

#include "engine/expr/objektpulje.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uintptr_t Adr(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(ObjektPulje, BlocksFollowOneAnotherOnCacheLines)
{
    tObjektPulje pulje;
    std::vector<void*> blokke;
    for (int i = 0; i < 20; ++i)
        blokke.push_back(pulje.Hent(344));
    for (size_t i = 0; i < blokke.size(); ++i) {
        EXPECT_EQ(Adr(blokke[i]) % 64, 0u) << i;
        if (i > 0) {
            EXPECT_EQ(Adr(blokke[i]) - Adr(blokke[i - 1]), 384u) << i;
        }
    }
    EXPECT_EQ(pulje.Levende(), 20u);
    for (void* p : blokke)
        pulje.Giv(p, 344);
    EXPECT_EQ(pulje.Levende(), 0u);
}

// The packages' grain of 8 bytes: 24-byte packages lie packed, the first on a cache line, and
// the sizes round to multiples of 8.
TEST(ObjektPulje, AFineGrainPacksSmallBlocks)
{
    tObjektPulje pulje(tObjektPulje::MindsteKorn);
    std::vector<void*> blokke;
    for (int i = 0; i < 10; ++i)
        blokke.push_back(pulje.Hent(24));
    EXPECT_EQ(Adr(blokke[0]) % 64, 0u);
    for (size_t i = 1; i < blokke.size(); ++i)
        EXPECT_EQ(Adr(blokke[i]) - Adr(blokke[i - 1]), 24u) << i;
    pulje.Giv(blokke[3], 24);
    EXPECT_NE(pulje.Hent(16), blokke[3]);  // another class
    EXPECT_EQ(pulje.Hent(20), blokke[3]);  // 20 rounds to 24
    EXPECT_EQ(pulje.Levende(), 11u);
}

TEST(ObjektPulje, AFreedBlockServesTheNextOfItsSizeOnly)
{
    tObjektPulje pulje;
    void* holder = pulje.Hent(100);  // keeps the pool from starting afresh
    void* a = pulje.Hent(200);
    void* b = pulje.Hent(200);
    pulje.Giv(a, 200);
    void* anden = pulje.Hent(300);  // another size: a new block
    EXPECT_NE(anden, a);
    EXPECT_EQ(pulje.Hent(250), a);  // 200 and 250 round to the same four lines
    pulje.Giv(b, 200);
    pulje.Giv(a, 250);
    pulje.Giv(anden, 300);
    pulje.Giv(holder, 100);
}

TEST(ObjektPulje, BlocksNeverOverlapAcrossChunks)
{
    tObjektPulje pulje;
    struct tBlok {
        std::uintptr_t start;
        std::size_t n;
    };
    std::vector<tBlok> blokke;
    std::vector<void*> pointere;
    // Sizes that leave a rest at the end of a chunk, so some chunk ends go unused.
    for (int i = 0; i < 600; ++i) {
        const std::size_t n = 64 + std::size_t(i * 37) % 960;
        void* p = pulje.Hent(n);
        std::memset(p, 0xAB, n);
        blokke.push_back({Adr(p), n});
        pointere.push_back(p);
    }
    EXPECT_GT(pulje.Chunks(), 1u);
    std::sort(blokke.begin(), blokke.end(), [](const tBlok& x, const tBlok& y) { return x.start < y.start; });
    for (size_t i = 1; i < blokke.size(); ++i)
        EXPECT_GE(blokke[i].start, blokke[i - 1].start + blokke[i - 1].n) << i;
    for (int i = 0; i < 600; ++i)
        pulje.Giv(pointere[size_t(i)], 64 + std::size_t(i * 37) % 960);
}

TEST(ObjektPulje, LargeBlocksComeFromTheHeap)
{
    tObjektPulje pulje;
    void* stor = pulje.Hent(tObjektPulje::StoersteBlok + 1);
    std::memset(stor, 0, tObjektPulje::StoersteBlok + 1);
    EXPECT_EQ(pulje.Levende(), 0u);
    EXPECT_EQ(pulje.Chunks(), 0u);
    pulje.Giv(stor, tObjektPulje::StoersteBlok + 1);
}

TEST(ObjektPulje, TheLastBlockBackStartsAfresh)
{
    tObjektPulje pulje;
    std::vector<void*> blokke;
    for (int i = 0; i < 400; ++i)
        blokke.push_back(pulje.Hent(512));
    void* foerste = blokke.front();
    ASSERT_GT(pulje.Chunks(), 1u);
    // Given back in an order that would scatter the free list.
    for (size_t i = 0; i < blokke.size(); i += 2)
        pulje.Giv(blokke[i], 512);
    for (size_t i = 1; i < blokke.size(); i += 2)
        pulje.Giv(blokke[i], 512);
    EXPECT_EQ(pulje.Chunks(), 1u);
    // A document read afterwards lies in order from the first block on.
    void* a = pulje.Hent(512);
    void* b = pulje.Hent(512);
    EXPECT_EQ(a, foerste);
    EXPECT_EQ(Adr(b), Adr(a) + 512);
    pulje.Giv(a, 512);
    pulje.Giv(b, 512);
}

// Blocks given back together go where the same blocks given back one by one go: the blocks asked
// for afterwards are the same ones in the same order, and the last block back starts afresh.
TEST(ObjektPulje, BlocksGivenBackTogetherAreReusedAsOneByOne)
{
    for (const std::size_t n : {std::size_t(24), std::size_t(0), std::size_t(64)}) {
        SCOPED_TRACE(n);
        tObjektPulje samlet(8);
        tObjektPulje enkeltvis(8);
        std::vector<void*> a;
        std::vector<void*> b;
        for (int i = 0; i < 3000; ++i) {  // over more than one chunk
            a.push_back(samlet.Hent(n));
            b.push_back(enkeltvis.Hent(n));
        }
        const auto offset = [](const std::vector<void*>& blokke, const void* p) {
            return Adr(p) - Adr(blokke[0]);
        };
        // Every third block back, from the top down, as a column's rows are cleared.
        std::vector<void*> ga;
        std::vector<void*> gb;
        for (std::size_t i = 2999; i < 3000; i -= 3) {
            ga.push_back(a[i]);
            gb.push_back(b[i]);
        }
        samlet.GivMange(ga.data(), ga.size(), n);
        for (void* p : gb)
            enkeltvis.Giv(p, n);
        EXPECT_EQ(samlet.Levende(), enkeltvis.Levende());
        for (std::size_t i = 0; i < ga.size(); ++i) {
            ga[i] = samlet.Hent(n);
            gb[i] = enkeltvis.Hent(n);
            ASSERT_EQ(offset(a, ga[i]), offset(b, gb[i])) << i;
        }
        // Every block back: the pools start afresh at the beginning of their first chunk.
        std::vector<void*> alle = a;
        for (std::size_t i = 2999; i < 3000; i -= 3)
            alle[i] = ga[(2999 - i) / 3];
        samlet.GivMange(alle.data(), alle.size(), n);
        for (std::size_t i = 0; i < b.size(); ++i)
            enkeltvis.Giv(i % 3 == 2 ? gb[(2999 - i) / 3] : b[i], n);
        EXPECT_EQ(samlet.Levende(), 0u);
        EXPECT_EQ(enkeltvis.Levende(), 0u);
        EXPECT_EQ(samlet.Chunks(), 1u);
        EXPECT_EQ(enkeltvis.Chunks(), 1u);
        EXPECT_EQ(samlet.Hent(n), a[0]);
        EXPECT_EQ(enkeltvis.Hent(n), b[0]);
    }
}

}  // namespace
