// Gauss-Jordan elimination with full pivoting.

#include "graphs/fit/gaussjordan.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GaussJordan, InvertsAndSolvesInPlace)
{
    // Column after column; a zero in the first place needs a pivot elsewhere.
    //     | 0 2 1 |
    // A = | 1 1 0 |      b = (5, 3, 7) and (1, 0, 0)
    //     | 2 0 3 |
    tDblArr a{0, 1, 2, 2, 1, 0, 1, 0, 3};
    const tDblArr A = a;
    tDblArr b{5, 3, 7, 1, 0, 0};
    Integer err = -1;
    GaussJordan(a, 3, b, 2, err);
    ASSERT_EQ(err, 0);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) {
            double s = 0;  // (A * A^-1)[j, k]
            for (int l = 0; l < 3; ++l)
                s += A[j + 3 * l] * a[l + 3 * k];
            EXPECT_NEAR(s, j == k ? 1 : 0, 1e-15) << j << "," << k;
        }
    // A * x = b for both right-hand sides; the second solution is the first column of A^-1.
    const tDblArr rhs{5, 3, 7, 1, 0, 0};
    for (int m = 0; m < 2; ++m)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int l = 0; l < 3; ++l)
                s += A[j + 3 * l] * b[l + 3 * m];
            EXPECT_NEAR(s, rhs[j + 3 * m], 1e-14);
        }
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(b[j + 3], a[j]);
}

TEST(GaussJordan, ASingularMatrixIsAnErrorNotAResult)
{
    // The second column twice the first: after the pivot 4 the other pivot is exactly 0.
    tDblArr a{1, 2, 2, 4};
    tDblArr b{1, 1};
    Integer err = 0;
    GaussJordan(a, 2, b, 1, err);
    EXPECT_EQ(err, 2);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    tDblArr n{nan, nan, nan, nan};
    tDblArr ingen;
    GaussJordan(n, 2, ingen, 0, err);
    EXPECT_EQ(err, 2);  // no element compares: no pivot, never an unset one
}

} // namespace
