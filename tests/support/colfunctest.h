#pragma once

// Shared fixture of the column-function tests: in-memory columns, a call through the dispatch
// entry, and a comparison of a column's rows with expected numbers.

#include "engine/expr/colfunccall.h"
#include "engine/numlib/colfunc.h"
#include "support/memcolumns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

class ColFuncTest : public ::testing::Test {
protected:
    tMemSjlAdgang mem;

    top_datt* Tal(const std::vector<double>& v) { return mem.AddTal(v); }
    top_datt* Tom() { return mem.Add(); }

    // Calls column function n through the evaluator's entry.
    bool Kald(tSjlFunc_nr n, std::vector<top_datt*> cols, top_datt* result,
              std::vector<double> nums = {})
    {
        return KaldSjlFunc(n, cols.data(), int(cols.size()), result, nums.data(), int(nums.size()));
    }

    // The rows of S are numbers, as many as want, each within tol (relative above 1).
    void ExpectRows(top_datt* S, const std::vector<double>& want, double tol = 1e-12)
    {
        const std::vector<double> got = mem.Numbers(S);
        ASSERT_EQ(got.size(), want.size()) << "row count";
        for (size_t k = 0; k < want.size(); ++k)
            EXPECT_NEAR(got[k], want[k], tol * std::max(1.0, std::fabs(want[k]))) << "row " << k;
    }

    // Every row of S is a finite number.
    void ExpectFinite(top_datt* S)
    {
        for (double v : mem.Numbers(S))
            EXPECT_TRUE(std::isfinite(v));
    }
};
