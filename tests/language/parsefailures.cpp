// Faulty programs that fail after their parser has built part of a statement (a target, the
// first expressions of a list, the first equations of a model statement, an argument): each
// gives its message where the statement is at fault, and what was built is freed on the way out,
// which the sanitizer build checks for leaks and double frees.

#include <gtest/gtest.h>

#include "support/assigntest.h"

namespace {

class ParseFailures : public ::testing::TestWithParam<tParseFejl> {};

}  // namespace

TEST_P(ParseFailures, FreeWhatWasBuiltAndMarkTheStatement)
{
    ForventParseFejl(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFailures,
    ::testing::Values(
        // A column element read as a target, and no statement form after it.
        tParseFejl{"S[1] + 1", KLE_syntax, 0, 5},
        // A column list whose third expression fails.
        tParseFejl{"S := 1, 2, +", KLE_FejlUdtr, 0, 11},
        // Two equations whose second expression fails, the first already in the chain.
        tParseFejl{"model m\ny1', y2' := 1, )\nendmodel", KLE_FejlUdtr, 1, 15},
        // The argument of pause read, its ")" missing.
        tParseFejl{"pause(1 2)", kle_rp, 0, 8}));
