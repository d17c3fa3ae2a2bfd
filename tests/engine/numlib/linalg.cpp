#include "support/colfunctest.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/linalg.h"

using LinAlg = ColFuncTest;

TEST_F(LinAlg, LineqSolvesOneOrSeveralRightHandSides)
{
    top_datt* A = Tal({2, 1, 1, 3});
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_lineq, {A, Tal({3, 5})}, r));
    ExpectRows(r, {0.8, 1.4});
    // Five numbers: two right-hand sides, the fifth number ignored.
    ASSERT_TRUE(Kald(tsf_lineq, {A, Tal({3, 5, 2, 1, 99})}, r));
    ExpectRows(r, {0.8, 1.4, 1, 0});
    // Into the right-hand side's own column.
    top_datt* b = Tal({3, 5});
    ASSERT_TRUE(SjlFuncLinEq(A, b, b));
    ExpectRows(b, {0.8, 1.4});
}

TEST_F(LinAlg, OneByOneMatrices)
{
    top_datt* A = Tal({4});
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_lineq, {A, Tal({2, 6, -1})}, r));
    ExpectRows(r, {0.5, 1.5, -0.25});
    ASSERT_TRUE(Kald(tsf_minvers, {A}, r));
    ExpectRows(r, {0.25});
    double det = 0;
    ASSERT_TRUE(SjlFuncMDet(A, det));
    EXPECT_EQ(det, 4);
}

TEST_F(LinAlg, FailuresLeaveTheResultColumnAsItWas)
{
    top_datt* r = Tal({42, 43});
    EXPECT_FALSE(Kald(tsf_lineq, {Tal({1, 2, 3, 4, 5}), Tal({1, 1})}, r)); // no perfect square
    EXPECT_FALSE(Kald(tsf_lineq, {Tal({2, 1, 1, 3}), Tal({1})}, r));       // b shorter than n
    EXPECT_FALSE(Kald(tsf_lineq, {Tal({0, 1, 0, 1}), Tal({1, 1})}, r));    // an all-zero row
    EXPECT_FALSE(Kald(tsf_minvers, {Tal({1, 0, 0, 0})}, r));
    EXPECT_FALSE(Kald(tsf_mmult, {Tal({1, 2, 3}), Tal({1, 1, 1}), r}, r, {2, 3, 1})); // bad count
    EXPECT_FALSE(Kald(tsf_mmult, {Tal({1, 2, 3, 4, 5}), Tal({1, 1, 1})}, r, {2, 3, 1}));
    EXPECT_FALSE(Kald(tsf_mtranspose, {Tal({1, 2, 3, 4, 5})}, r, {2, 3}));
    ExpectRows(r, {42, 43});
}

TEST_F(LinAlg, DeterminantOfASingularMatrixIsItsReplacedPivot)
{
    double det = 0;
    ASSERT_TRUE(SjlFuncMDet(Tal({1, 1, 1, 1}), det));
    EXPECT_EQ(det, 1e-20);
    EXPECT_FALSE(SjlFuncMDet(Tal({1, 0, 1, 0}), det)); // the second row is all zero
    EXPECT_FALSE(SjlFuncMDet(Tal({1, 2, 3}), det));
}

TEST_F(LinAlg, ExchangingTwoRowsChangesTheSignOfTheDeterminant)
{
    double d1 = 0;
    double d2 = 0;
    // Rows [1, 2, 0], [3, 1, 4], [0, 5, 2] and the same with the first two rows exchanged.
    ASSERT_TRUE(SjlFuncMDet(Tal({1, 3, 0, 2, 1, 5, 0, 4, 2}), d1));
    ASSERT_TRUE(SjlFuncMDet(Tal({3, 1, 0, 1, 2, 5, 4, 0, 2}), d2));
    EXPECT_NEAR(d1, -30, 1e-12);
    EXPECT_NEAR(d2, 30, 1e-12);
}

TEST_F(LinAlg, InverseOfATwoByTwoMatrix)
{
    top_datt* A = Tal({1, 2, 3, 4});
    ASSERT_TRUE(Kald(tsf_minvers, {A}, A));
    ExpectRows(A, {-2, 1, 1.5, -0.5});
}

TEST_F(LinAlg, PivotsAreChosenByScaledMagnitudeTheFirstOfEqualOnes)
{
    struct Case {
        tDblArr a;
        tWrdArr indx;
        Integer d;
    };
    const Case cases[] = {
        // Plain pivoting would keep row 0 (10 > 1); scaled by the row maxima row 1 wins.
        {{10, 1, 100000, 1}, {1, 1}, -1},
        // Scaled candidates 1 and 1: the first is kept.
        {{2, 4, 1, 3}, {0, 1}, 1},
        {{1, 3, 2, 4}, {1, 1}, -1},
    };
    for (const Case& c : cases) {
        tDblArr a = c.a;
        tWrdArr indx;
        Integer d = 0;
        ASSERT_TRUE(LUDekomp(a, 2, indx, d));
        EXPECT_EQ(indx, c.indx);
        EXPECT_EQ(d, c.d);
    }
    tDblArr a{2, 4, 1, 3};
    double det = 0;
    ASSERT_TRUE(MatDet(a, 2, det));
    EXPECT_NEAR(det, 2, 1e-15);
}

TEST_F(LinAlg, ProductAndTranspose)
{
    top_datt* A = Tal({1, 2, 3, 4, 5, 6});
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_mmult, {A, Tal({1, 1, 1})}, r, {2, 3, 1}));
    ExpectRows(r, {9, 12});
    // A program column keeps its rows beyond the transposed matrix.
    top_datt* t = Tal({0, 0, 0, 0, 0, 0, 77, 78});
    ASSERT_TRUE(Kald(tsf_mtranspose, {A}, t, {2, 3}));
    ExpectRows(t, {1, 3, 5, 2, 4, 6, 77, 78});
    ASSERT_TRUE(SjlFuncMTranspose(A, A, 2, 3));
    ExpectRows(A, {1, 3, 5, 2, 4, 6});
}

TEST_F(LinAlg, SizesBeyondAColumnFailWithoutWrapping)
{
    top_datt* A = Tal({1, 2, 3, 4});
    top_datt* r = Tal({42});
    // 65535 * 65535 is 1 in 16 bits and 256 * 256 is 0: neither may be read as a small matrix.
    EXPECT_FALSE(SjlFuncMMult(A, A, r, 65535, 65535, 1));
    EXPECT_FALSE(SjlFuncMTranspose(A, r, 256, 256));
    // Small factors, a product matrix of 16001 * 16001 elements: refused before anything is made.
    top_datt* big = Tal(std::vector<double>(16001, 1.0));
    EXPECT_FALSE(SjlFuncMMult(big, big, r, 16001, 1, 16001));
    ExpectRows(r, {42});
    // The largest product a column holds is made.
    ASSERT_TRUE(SjlFuncMMult(big, Tal({2}), r, 16001, 1, 1));
    EXPECT_EQ(SjlSidsteRaekke(r), 16000);
}

TEST_F(LinAlg, OverflowFailsAndLeavesTheResult)
{
    top_datt* r = Tal({42});
    // The second pivot becomes 1e-20, and the back-substitution would reach 1e320.
    EXPECT_FALSE(Kald(tsf_lineq, {Tal({1, 1, 1, 1}), Tal({1e300, 0})}, r));
    EXPECT_FALSE(Kald(tsf_minvers, {Tal({1e-300, 1e-300, 1e-300, 1e-300 * (1 + 1e-15)})}, r));
    EXPECT_FALSE(Kald(tsf_mmult, {Tal({1e200}), Tal({1e200})}, r, {1, 1, 1}));
    ExpectRows(r, {42});
    double det = 0;
    EXPECT_FALSE(SjlFuncMDet(Tal({1e200, 0, 0, 1e200}), det));
    EXPECT_FALSE(SjlFuncMDet(Tal({5e-324, 0, 0, 5e-324}), det)); // the row scale overflows
}
