/*
 * Tests cell equality and the in-place ordering of two selection corners.
 */
#include "editing/cellselection.h"

#include <gtest/gtest.h>

namespace {

TEST(CellSelection, EqualCellsAndNormalisedCorners)
{
    EXPECT_TRUE(CellsEqual({3, 4}, {3, 4}));
    EXPECT_FALSE(CellsEqual({3, 4}, {4, 3}));
    // Only the rows swap, so each result mixes both inputs.
    tCell a{5, 1}, b{2, 4};
    NormSelRec(a, b);
    EXPECT_TRUE(CellsEqual(a, {2, 1}));
    EXPECT_TRUE(CellsEqual(b, {5, 4}));
    // Rows tie, yet columns still sort, as signed values.
    tCell c{-1, 7}, d{-1, -7};
    NormSelRec(c, d);
    EXPECT_TRUE(CellsEqual(c, {-1, -7}));
    EXPECT_TRUE(CellsEqual(d, {-1, 7}));
}

}  // namespace
