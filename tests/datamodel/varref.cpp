// Dependency edges: the two row-mapping tables, the special rows and the edge list.

#include "datamodel/varref.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using enum topdatType;

struct tMapping {
    topdatType method;
    Word n;
    Word r;
    Word tilBarn;
    Word tilFar;
};

// Every method with an ordinary row, and the cases at the edges of each rule.
const tMapping kMappings[] = {
    {ejauto, 7, 5, 0, 0},
    {minusRNO, 7, 5, 0, 0},
    {PlusRNO, 7, 5, 0, 0},
    {opdLoc, 7, 5, 0, 0},
    {enk, 3, 9, 3, 3},
    {ind, 4, 9, 4, 4},
    {ind, SelvAdresse, 2, SelvAdresse, SelvAdresse},
    {Hformel, 2, 9, 2, 0},
    {sam, 0, 9, 9, 9},
    {sam, HeleRaekker, 9, HeleRaekker, 9},
    {hel, 3, 3, HeleRaekker, 0},
    {hel, 3, 4, IngenOpdat, 0},
    {hel, HeleRaekker, 4, HeleRaekker, 0},
    {ned, 1, 7, 6, 6},
    {ned, 1, 0, IngenOpdat, IngenOpdat},
    {ned, 3, 3, 0, 0},
    {op, 2, 7, 9, 9},
    {op, 10, 65530, 4, 4},
    {dir, 5, 5, 5, 5},
    {dir, 5, 4, IngenOpdat, 5},
    {Gformel, 0, 12, 12, 12},
};

TEST(RowMapping, BothDirectionsFollowTheTables)
{
    for (const tMapping& m : kMappings) {
        SCOPED_TRACE(MetodeNavn(m.method).toStdString() + " n=" + std::to_string(m.n) +
                     " r=" + std::to_string(m.r));
        EXPECT_EQ(OpdNrTilBarn(m.r, m.method, m.n), m.tilBarn);
        EXPECT_EQ(OpdNrTilFar(m.r, m.method, m.n), m.tilFar);
    }
}

TEST(RowMapping, ParentListEdgesMapAlikeBothWays)
{
    // The edges a parent list holds give one row in both directions, which lets making valid
    // visit parents with the child mapping.
    const tMapping kParentEdges[] = {
        {ejauto, 5, 8, 0, 0}, {enk, 4, 8, 0, 0}, {ned, 2, 8, 0, 0}, {op, 2, 8, 0, 0},
        {ind, SelvAdresse, 8, 0, 0}, {sam, 0, 8, 0, 0}, {Hformel, 0, 8, 0, 0}, {Gformel, 0, 8, 0, 0},
    };
    for (const tMapping& m : kParentEdges)
        for (Word r : {Word(0), Word(3), Word(8), Word(15999)})
            EXPECT_EQ(OpdNrTilBarn(r, m.method, m.n), OpdNrTilFar(r, m.method, m.n))
                << MetodeNavn(m.method).toStdString() << " " << r;
}

TEST(RowMapping, MethodNamesOfTheListings)
{
    EXPECT_EQ(MetodeNavn(ejauto), "ejauto");
    EXPECT_EQ(MetodeNavn(dir), "dir");
    EXPECT_EQ(MetodeNavn(Hformel), "Hformel");
    EXPECT_EQ(MetodeNavn(Gformel), "GFormel");
    EXPECT_EQ(MetodeNavn(opdLoc), "OpdLoc");
}

// Distinct addresses stand in for data objects: the edge list never looks at them.
char gA, gB, gC;
top_datt* const A = reinterpret_cast<top_datt*>(&gA);
top_datt* const B = reinterpret_cast<top_datt*>(&gB);
top_datt* const C = reinterpret_cast<top_datt*>(&gC);

TEST(EdgeList, FindOrCreateReusesOnlyAnEqualEdge)
{
    tVarListe l;
    Word nr = 99;
    ASSERT_TRUE(l.FindOrCreate(A, enk, 0, nr));
    EXPECT_EQ(nr, 0);
    ASSERT_TRUE(l.FindOrCreate(B, ind, 3, nr));
    EXPECT_EQ(nr, 1);
    ASSERT_TRUE(l.FindOrCreate(A, enk, 0, nr));
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(l.Flen(), 2);
    ASSERT_TRUE(l.FindOrCreate(B, ind, 4, nr));  // differs only in its number
    EXPECT_EQ(nr, 2);
    ASSERT_TRUE(l.FindOrCreate(B, dir, 3, nr));  // differs only in its method
    EXPECT_EQ(nr, 3);
}

TEST(EdgeList, RemoveTakesTheLastEdgeOfTheObject)
{
    tVarListe l;
    l.Add(A, enk, 1);
    l.Add(B, enk, 0);
    l.Add(A, enk, 2);
    l.Remove(A);
    ASSERT_EQ(l.Flen(), 2);
    EXPECT_EQ(l.GetVRef(0)->Fnr, 1);
    EXPECT_EQ(l.GetVRef(1)->Fvar, B);
    l.Remove(C);  // absent: nothing
    EXPECT_EQ(l.Flen(), 2);
}

TEST(EdgeList, RemoveNrMovesTheLaterEdgesDown)
{
    tVarListe l;
    for (Word i = 0; i < 5; ++i)
        l.Add(A, enk, i);
    l.RemoveNr(2);
    ASSERT_EQ(l.Flen(), 4);
    EXPECT_EQ(l.GetVRef(2)->Fnr, 3);
    EXPECT_EQ(l.GetVRef(3)->Fnr, 4);
    EXPECT_EQ(l.GetVRef(4), nullptr);
}

TEST(EdgeList, AFullListRefusesInsteadOfDropping)
{
    tVarListe l;
    const Word max = l.MaxEntries();
    EXPECT_GT(max, 16384);
    for (unsigned i = 0; i < max; ++i)
        ASSERT_TRUE(l.Add(A, enk, Word(i)));
    Word nr = 7;
    EXPECT_FALSE(l.Add(B, enk, 0));
    EXPECT_FALSE(l.FindOrCreate(B, enk, 0, nr));
    EXPECT_EQ(nr, 7);
    EXPECT_EQ(l.Flen(), max);
    EXPECT_TRUE(l.FindOrCreate(A, enk, 5, nr));  // an existing edge is still found
    EXPECT_EQ(nr, 5);
}

// Every change of a list counts, a look at one does not: a reader of KantAendringer that sees it
// stand still may take every list to be as it last saw it.
TEST(EdgeList, KantAendringerCountsEveryChangeAndNoLook)
{
    tVarListe l;
    tVarListe andre;
    Word nr = 0;
    l.Add(A, enk, 0);
    const struct {
        const char* hvad;
        std::function<void()> goer;
        bool aendrer;
    } tilfaelde[] = {
        {"Add", [&] { l.Add(B, enk, 0); }, true},
        {"FindOrCreate of a new edge", [&] { l.FindOrCreate(C, enk, 0, nr); }, true},
        {"FindOrCreate of an edge there", [&] { l.FindOrCreate(A, enk, 0, nr); }, false},
        {"SetVRef", [&] { l.SetVRef(0, tVarRef(C, ind, 2)); }, true},
        {"Remove", [&] { l.Remove(B); }, true},
        {"Remove of an absent object", [&] { l.Remove(B); }, false},
        {"RemoveNr", [&] { l.RemoveNr(0); }, true},
        {"RemoveNr beyond the end", [&] { l.RemoveNr(9); }, false},
        {"Byt", [&] { l.Byt(andre); }, true},
        {"the reads", [&] { (void)l.Flen(); (void)l.GetVRef(0); (void)l.SidsteAf(A); }, false},
    };
    for (const auto& t : tilfaelde) {
        SCOPED_TRACE(t.hvad);
        const auto foer = KantAendringer;
        t.goer();
        EXPECT_EQ(KantAendringer != foer, t.aendrer);
    }
}

}  // namespace
