/*
 * Pins down the order in which columns are sorted, down to the bits of equal numbers, and tests
 * the five number summary and the random permutation of a column's leading numbers. Expected
 * orders are literals or come from IndeksHeapSort, whose array lists the rows in ascending order
 * of their numbers. The sort tests mostly compare columns as lists of texts, one for each cell, so
 * that texts and empty cells count as well. The process-wide generator is seeded before the longer
 * permutations are drawn.
 */
#include "support/colfunctest.h"

#include "engine/numlib/colsort.h"
#include "engine/numlib/columnaccess.h"
#include "engine/numlib/deviates.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <limits>
#include <set>

using ColSort = ColFuncTest;

namespace {

// A column's cells as texts: numbers as numbers, texts as themselves, anything else as "-".
QStringList Celler(tMemSjlAdgang& mem, top_datt* S)
{
    QStringList out;
    // QString::number keeps six significant digits here. That suits the small whole numbers
    // compared this way, but closer neighbours would look alike.
    for (const auto& c : mem.Rows(S))
        out << (c.kind == va_tal ? QString::number(c.v) : c.kind == va_tekst ? c.txt : QString("-"));
    return out;
}

// A column's cells with every number by its bits, so that 0.0, -0.0 and NaN are told apart.
QStringList CellerBitForBit(tMemSjlAdgang& mem, top_datt* S)
{
    QStringList out;
    for (const auto& c : mem.Rows(S)) {
        // Compared as doubles, 0.0 equals -0.0 and NaN differs from itself. The 64 bits in
        // hexadecimal tell the zeros apart and let a NaN match the same NaN.
        if (c.kind == va_tal)
            out << QString::number(std::bit_cast<quint64>(c.v), 16);
        else
            out << (c.kind == va_tekst ? c.txt : QString("-"));
    }
    return out;
}

} // namespace

TEST_F(ColSort, SortPutsNumbersThenTextsAndReversesForDescending)
{
    top_datt* s = mem.Add({3.0, QString("b"), 1.0, QString("a"), 2.0});
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_sort, {s}, r, {1}));
    EXPECT_EQ(Celler(mem, r), QStringList({"1", "2", "3", "a", "b"}));
    ASSERT_TRUE(Kald(tsf_sort, {s}, r, {0}));
    // Descending is the whole ascending list reversed, so the texts come before the numbers.
    EXPECT_EQ(Celler(mem, r), QStringList({"b", "a", "3", "2", "1"}));
    // Temporary columns made during a sort must be deleted again before it returns.
    EXPECT_EQ(mem.TempsAlive(), 0);
}

TEST_F(ColSort, SortOrdersTextsTheDanishWayAndEmptyRowsLast)
{
    // In Danish, Æ comes before Å, and both follow Z. By character code Å comes before Æ, so a
    // plain comparison would swap the last two texts. 2 comes before 10 because numbers are
    // compared as numbers.
    top_datt* s = mem.Add({QString("Åse"), QVariant(), QString("Zebra"), 10.0, QString("Æble"), 2.0});
    ASSERT_TRUE(SjlFuncSort(s, s, true)); // into itself, as the table's sort command does
    EXPECT_EQ(Celler(mem, s), QStringList({"2", "10", "Zebra", "Æble", "Åse", "-"}));
    EXPECT_EQ(mem.TempsAlive(), 0);
}

TEST_F(ColSort, SortIntoItselfGivesTheSameOrderAsIntoAnotherColumn)
{
    std::vector<QVariant> cells;
    for (int k = 0; k < 40; ++k)
        cells.push_back(k % 7 == 3 ? QVariant(QString("t%1").arg(k % 5)) : QVariant(double((k * 37) % 11)));
    top_datt* s = mem.Add(cells);
    top_datt* other = Tom();
    // The sort into other must come first, since the next call overwrites s.
    ASSERT_TRUE(SjlFuncSort(s, other, true));
    ASSERT_TRUE(SjlFuncSort(s, s, true));
    EXPECT_EQ(Celler(mem, s), Celler(mem, other));
}

// Numbers that compare equal may differ in their bits; such ties keep the order the heap sort
// gives them (worked through by hand here), whichever way the column is sorted.
TEST_F(ColSort, EqualNumbersOfDifferentBitsLieInTheHeapSortsOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<QVariant> in;
        bool ascending;
        std::vector<QVariant> want;
    };
    // A heap sort of two equal numbers moves the first one to the end, so -0.0, 0.0 becomes 0.0,
    // -0.0. Descending reverses that and gives the input order back. Comparisons with NaN are
    // false, so it lands where the heap steps happen to leave it, here in front.
    const Case cases[] = {
        {{-0.0, 0.0}, true, {0.0, -0.0}},
        {{-0.0, 0.0}, false, {-0.0, 0.0}},
        {{2.0, nan, 1.0}, true, {nan, 1.0, 2.0}},
        {{-0.0, 0.0, QString("a")}, true, {0.0, -0.0, QString("a")}},
    };
    for (const Case& c : cases) {
        top_datt* r = Tom();
        ASSERT_TRUE(SjlFuncSort(mem.Add(c.in), r, c.ascending));
        EXPECT_EQ(CellerBitForBit(mem, r), CellerBitForBit(mem, mem.Add(c.want)));
    }
}

// Many numbers of every sort (negative, repeated, infinite, subnormal, the largest), with zeros of
// one sign and of both: sorted up and down they are the heap sort's order bit for bit.
TEST_F(ColSort, SortOfNumbersIsTheHeapSortsOrderBitForBit)
{
    const double saerlige[] = {-0.0, std::numeric_limits<double>::infinity(), -1e-310, 4.9e-324,
                               -std::numeric_limits<double>::max(), 1e300, -2.5};
    for (const bool beggeNuller : {false, true}) {
        std::vector<double> v;
        for (int k = 0; k < 600; ++k) {
            // The ordinary numbers run from -105.25 to 104.75 in whole steps and never hit zero.
            // In the first round -0.0 is thus the only zero; the second adds 0.0 in twelve places.
            // As 9 and 7 share no factor, all seven special values are reached.
            v.push_back(k % 9 == 4 ? saerlige[k % 7] : double((k * 7919) % 211) - 105.25);
            if (beggeNuller && k % 50 == 0)
                v.push_back(0.0);
        }
        top_datt* s = Tal(v);
        tWrdArr idx;
        // The second argument is the last row, not the number of rows, hence the - 1.
        IndeksHeapSort(s, Word(v.size() - 1), idx);
        std::vector<double> op;
        for (Word i : idx)
            op.push_back(v[i]);
        // Descending is expected as the exact reverse, ties included. A second sort with the
        // comparison turned round could place equal numbers differently.
        const std::vector<double> ned(op.rbegin(), op.rend());
        top_datt* r = Tom();
        ASSERT_TRUE(SjlFuncSort(s, r, true));
        EXPECT_EQ(CellerBitForBit(mem, r), CellerBitForBit(mem, Tal(op)));
        ASSERT_TRUE(SjlFuncSort(s, r, false));
        EXPECT_EQ(CellerBitForBit(mem, r), CellerBitForBit(mem, Tal(ned)));
    }
}

TEST_F(ColSort, SortKeepsResultRowsBeyondTheLastRowOfTheArgument)
{
    top_datt* r = Tal({9, 9, 9, 9});
    // The sort writes only as many rows as its argument has, so rows 2 and 3 keep their 9. The
    // five number summary and the permutation, in contrast, leave nothing of the old result.
    ASSERT_TRUE(SjlFuncSort(Tal({2, 1}), r, true));
    ExpectRows(r, {1, 2, 9, 9});
}

TEST_F(ColSort, HeapSortOfManyRowsIsAscendingAndAPermutation)
{
    std::vector<double> v;
    for (int k = 0; k < 1000; ++k)
        v.push_back(double((k * 7919) % 1009) - 500);
    top_datt* s = Tal(v);
    tWrdArr idx;
    IndeksHeapSort(s, Word(v.size() - 1), idx);
    ASSERT_EQ(idx.size(), v.size());
    for (size_t k = 1; k < idx.size(); ++k)
        EXPECT_LE(v[idx[k - 1]], v[idx[k]]);
    // Ascending order alone would also hold if one row were repeated. Sorted, the indices must be
    // 0 to 999, each once.
    std::vector<Word> sorted(idx);
    std::sort(sorted.begin(), sorted.end());
    for (size_t k = 0; k < sorted.size(); ++k)
        ASSERT_EQ(sorted[k], k);
}

TEST_F(ColSort, FiveNumberSummary)
{
    struct Case {
        std::vector<double> in, want;
    };
    // The second and fourth figures are the medians of the lower and upper halves, and the middle
    // number of an odd count belongs to neither: 1 to 5 has the halves 1, 2 and 4, 5, which give
    // 1.5 and 4.5.
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 1.5, 2.5, 3.5, 4}},
        {{1, 2, 3, 4, 5}, {1, 1.5, 3, 4.5, 5}},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3.5, 5, 6}},
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 4, 6, 7}},
        {{7, 3, 5, 1, 6, 2, 4}, {1, 2, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        top_datt* r = Tal({9, 9, 9, 9, 9, 9, 9, 9});
        ASSERT_TRUE(Kald(tsf_box5stat, {Tal(c.in)}, r));
        ExpectRows(r, c.want);
    }
}

TEST_F(ColSort, FiveNumberSummaryOfAColumnIntoItself)
{
    top_datt* s = Tal({1, 2, 3, 4, 5, 6, 7});
    // The seven rows must be read before the five results are written, and the last two rows then
    // removed.
    ASSERT_TRUE(SjlFuncBox5Stat(s, s));
    ExpectRows(s, {1, 2, 4, 6, 7});
}

TEST_F(ColSort, FiveNumberSummaryNeedsFourLeadingNumbers)
{
    top_datt* r = Tal({9});
    EXPECT_FALSE(SjlFuncBox5Stat(Tal({7, 1, 3}), r));
    // Unlike a refusal by the dispatcher, this failure empties the result.
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    // The 9 after the text is not counted, so the largest number is 4.
    ASSERT_TRUE(SjlFuncBox5Stat(mem.Add({4.0, 3.0, 2.0, 1.0, QString("t"), 9.0}), r));
    ExpectRows(r, {1, 1.5, 2.5, 3.5, 4});
}

TEST_F(ColSort, FiveNumberSummaryOfHugeNumbersStaysFinite)
{
    top_datt* r = Tom();
    // 1.4e308 + 1.5e308 is above the largest double, about 1.797e308, so a mean formed as (a + b)
    // / 2 would be infinite.
    ASSERT_TRUE(SjlFuncBox5Stat(Tal({1.4e308, 1.5e308, 1.6e308, 1.7e308}), r));
    ExpectRows(r, {1.4e308, 1.45e308, 1.55e308, 1.65e308, 1.7e308});
}

TEST_F(ColSort, PermutationGivesEveryLeadingRowOnce)
{
    ProcessRandom().Seed(12345);
    top_datt* s = mem.Add({5.0, 6.0, 7.0, 8.0, 9.0, 10.0, QString("stop"), 11.0});
    // Ten old rows, more than the six numbers before the text, so rows left over from before would
    // show.
    top_datt* r = Tal({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(Kald(tsf_permute, {s}, r));
    std::vector<double> got = mem.Numbers(r);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<double>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(mem.TempsAlive(), 0);

    // Into itself, and a single row stays where it is.
    ASSERT_TRUE(SjlFuncPermute(s, s));
    // The text and the 11 after it are gone; only the six permuted numbers remain, in rows 0 to 5.
    EXPECT_EQ(SjlSidsteRaekke(s), 5);
    top_datt* one = Tal({5});
    ASSERT_TRUE(SjlFuncPermute(one, r));
    ExpectRows(r, {5});
}

TEST_F(ColSort, PermutationOrdersVary)
{
    ProcessRandom().Seed(7);
    top_datt* s = Tal({1, 2, 3, 4, 5, 6, 7, 8});
    top_datt* r = Tom();
    std::set<std::vector<double>> seen;
    for (int k = 0; k < 20; ++k) {
        // s is not changed, so each round permutes the same eight numbers. With 40320 possible
        // orders, repeats among twenty draws are rare.
        ASSERT_TRUE(SjlFuncPermute(s, r));
        seen.insert(mem.Numbers(r));
    }
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(ColSort, PermutationOfAColumnWithoutLeadingNumbersFailsEmpty)
{
    top_datt* r = Tal({1});
    EXPECT_FALSE(SjlFuncPermute(mem.Add({QString("a"), 1.0}), r));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
}
