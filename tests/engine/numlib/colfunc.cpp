/*
 * Tests the helpers that move numbers between columns and arrays, and the dispatcher, which the
 * fixture's Kald calls with a function number, argument columns, a result column and numeric
 * arguments. Kald returns whether the function succeeded. For calls refused because of their
 * arguments, the result column holds a known number beforehand, and its survival shows that
 * nothing was written. A result column can be used again, also as the argument of the next call.
 */
#include "support/colfunctest.h"

#include "engine/numlib/columnaccess.h"

#include <QString>

using ColFunc = ColFuncTest;

TEST_F(ColFunc, LaesSjlReadsLeadingRowsAndFailsEmptyAtARowWithoutANumber)
{
    top_datt* s = mem.Add({1.0, 2.0, QString("t"), 4.0});
    // The 9 is there so that reading zero rows passes only if the array is really emptied.
    tDblArr a{9};
    EXPECT_TRUE(LaesSjl(s, 0, a));
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(LaesSjl(s, 2, a));
    EXPECT_EQ(a, (tDblArr{1, 2}));
    // Rows 0 and 1 are readable but row 2 is a text. The read fails as a whole and hands back no
    // partial array.
    EXPECT_FALSE(LaesSjl(s, 3, a));
    EXPECT_TRUE(a.empty());
    EXPECT_FALSE(LaesSjl(s, 5, a)); // beyond the last row
    EXPECT_FALSE(LaesSjl(s, SjlMaxRaekker + 1, a));
    EXPECT_FALSE(LaesSjl(s, -1, a));
}

TEST_F(ColFunc, SkrivSjlLeavesExactlyTheArray)
{
    top_datt* s = Tal({7, 7, 7, 7, 7});
    // Two numbers replace five, so the three old rows below them must go as well.
    SkrivSjl({1, 2}, s);
    ExpectRows(s, {1, 2});
    SkrivSjl({}, s);
    EXPECT_EQ(SjlSidsteRaekke(s), -1);
}

TEST_F(ColFunc, LaesKvadratSjlNeedsAPerfectSquareOfLeadingNumbers)
{
    Word n = 0;
    tDblArr a;
    // Five lies between the squares 4 and 9. An empty column is refused too, although 0 is a
    // square.
    EXPECT_FALSE(LaesKvadratSjl(Tal({1, 2, 3, 4, 5}), n, a));
    EXPECT_FALSE(LaesKvadratSjl(Tom(), n, a));
    // Nine numbers, a text, and a tenth number that is ignored.
    top_datt* s = mem.Add({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, QString("x"), 10.0});
    ASSERT_TRUE(LaesKvadratSjl(s, n, a));
    // n is the side of the square, 3, not its nine cells.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(a.size(), 9u);
}

TEST_F(ColFunc, LaesParNeedsNumbersInBothColumns)
{
    top_datt* x = mem.Add({1.0, 2.0, 3.0});
    top_datt* y = mem.Add({5.0, QString("t")});
    double vx = 0;
    double vy = 0;
    EXPECT_TRUE(LaesPar(x, y, 0, vx, vy));
    EXPECT_EQ(vx, 1);
    EXPECT_EQ(vy, 5);
    // Row 1 of y is a text, and row 2 lies beyond its last row; both count as having no number.
    EXPECT_FALSE(LaesPar(x, y, 1, vx, vy));
    EXPECT_FALSE(LaesPar(x, y, 2, vx, vy));
}

TEST_F(ColFunc, DispatchRefusesTheSpecialFormsUnknownNumbersAndWrongArgumentCounts)
{
    top_datt* s = Tal({1, 2, 3, 4});
    top_datt* r = Tal({42});
    EXPECT_FALSE(Kald(tsf_seq, {}, r, {1, 1, 4}));
    EXPECT_FALSE(Kald(tsf_zeroes, {}, r, {0, 1, 1, 1}));
    EXPECT_FALSE(Kald(tsf_intersects, {}, r, {0, 0, 1, 1, 1}));
    EXPECT_FALSE(Kald(tsf_ukendt, {s}, r));
    EXPECT_FALSE(Kald(tSjlFunc_nr(23), {s}, r));
    EXPECT_FALSE(Kald(tsf_poldif, {s, s}, r));    // one column too many
    EXPECT_FALSE(Kald(tsf_polint, {s}, r));       // x0 missing
    EXPECT_FALSE(Kald(tsf_nint, {s, s}, r, {0})); // counts are at least 1
    EXPECT_FALSE(Kald(tsf_nint, {s, s}, r, {2.5}));
    // 65536 is one more than 16 bits can hold.
    EXPECT_FALSE(Kald(tsf_nint, {s, s}, r, {65536}));
    // None of the ten refused calls may have touched r.
    ExpectRows(r, {42});
}

TEST_F(ColFunc, DispatchPassesFlagsAndRoundsTheFourierDirection)
{
    top_datt* s = Tal({3, 1, 2});
    top_datt* r = Tom();
    // A flag is compared with 0 and not rounded like the direction below: 0.5 rounded to even
    // would be 0 and sort descending.
    ASSERT_TRUE(Kald(tsf_sort, {s}, r, {0.5})); // above 0 is true: ascending
    ExpectRows(r, {1, 2, 3});
    ASSERT_TRUE(Kald(tsf_sort, {s}, r, {0}));
    ExpectRows(r, {3, 2, 1});

    top_datt* f = Tal({1, 2, 3, 4});
    ASSERT_TRUE(Kald(tsf_realfft, {f}, r, {1.4})); // rounds to 1: forward
    ExpectRows(r, {2.5, -0.5, -1, -1});
    // r is argument and result at once, so the amplitudes must be read before the samples are
    // written over them.
    ASSERT_TRUE(Kald(tsf_realfft, {r}, r, {0.5})); // rounds to 0 (halves to even): inverse
    ExpectRows(r, {1, 2, 3, 4});
    // Converting 1e300 straight to an integer type is undefined in C++, so its range has to be
    // tested first. f holds samples rather than amplitudes, hence only the row count is checked.
    ASSERT_TRUE(Kald(tsf_realfft, {f}, r, {1e300})); // far outside the integers: inverse
    EXPECT_EQ(mem.Numbers(r).size(), 4u);
}

TEST_F(ColFunc, AnEmptyArgumentMakesEveryFunctionFailButSort)
{
    struct Case {
        tSjlFunc_nr f;
        // How many times the one empty column is passed; nums are the numeric arguments.
        int cols;
        std::vector<double> nums;
    };
    const Case cases[] = {
        {tsf_nint, 2, {1}},      {tsf_ndif, 2, {1, 1}},    {tsf_lineq, 2, {}},
        {tsf_mmult, 2, {1, 1, 1}}, {tsf_polfit, 2, {1}},   {tsf_poldiv, 2, {}},
        {tsf_polmod, 2, {}},     {tsf_poldif, 1, {}},      {tsf_polint, 1, {0}},
        {tsf_smooth, 1, {1}},    {tsf_realfft, 1, {1}},    {tsf_minvers, 1, {}},
        {tsf_polmult, 2, {}},    {tsf_spctrm, 1, {0}},     {tsf_box5stat, 1, {}},
        {tsf_polzeroes, 1, {}},  {tsf_mtranspose, 1, {1, 1}}, {tsf_permute, 1, {}},
    };
    for (const Case& c : cases) {
        top_datt* empty = Tom();
        top_datt* r = Tom();
        std::vector<top_datt*> cols(size_t(c.cols), empty);
        EXPECT_FALSE(Kald(c.f, cols, r, c.nums)) << "function " << c.f;
    }
    top_datt* r = Tal({5});
    // Sorting an empty column succeeds and removes the 5 from r, whereas a non-empty argument
    // leaves the result rows beyond its own last row.
    EXPECT_TRUE(Kald(tsf_sort, {Tom()}, r, {1}));
    EXPECT_EQ(SjlSidsteRaekke(r), -1);
    double det = 0;
    // The determinant is a single number written to det, so it is called directly and not through
    // a result column.
    EXPECT_FALSE(SjlFuncMDet(Tom(), det));
}

TEST_F(ColFunc, ALeadingTextSortsLastIsSkippedByPolfitAndFailsTheRest)
{
    top_datt* s = mem.Add({QString("a"), 2.0, 1.0});
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_sort, {s}, r, {1}));
    EXPECT_EQ(mem.Rows(r)[0].v, 1);
    EXPECT_EQ(mem.Rows(r)[2].kind, va_tekst);

    top_datt* x = Tal({0, 1, 2});
    ASSERT_TRUE(Kald(tsf_polfit, {x, s}, r, {1})); // the pairs (1, 2) and (2, 1)
    // The text drops the pair with x = 0. The line through the other two is 3 - x, with the
    // constant term in row 0.
    ExpectRows(r, {3, -1}, 1e-12);

    EXPECT_FALSE(Kald(tsf_poldif, {s}, r));
    EXPECT_FALSE(Kald(tsf_box5stat, {s}, r));
}
