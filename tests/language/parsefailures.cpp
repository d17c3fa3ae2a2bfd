// Faulty programs that fail after their parser has built part of a statement (a target, the
// first expressions of a list, the first equations of a model statement, an argument): each
// gives its message where the statement is at fault, and what was built is freed on the way out,
// which the sanitizer build checks for leaks and double frees.

#include <gtest/gtest.h>

#include "support/assigntest.h"

namespace {

struct tFejlTilfaelde {
    const char* tekst;
    tKlE_nr fejl;
    Word linje;
    Word kolonne;
};

void PrintTo(const tFejlTilfaelde& t, std::ostream* os)
{
    *os << t.tekst;
}

class ParseFailures : public ::testing::TestWithParam<tFejlTilfaelde> {};

}  // namespace

TEST_P(ParseFailures, FreeWhatWasBuiltAndMarkTheStatement)
{
    const tFejlTilfaelde& t = GetParam();
    tAssignTest p;
    p.Klargoer(QString::fromUtf8(t.tekst));
    EXPECT_EQ(p.VistFejl(), t.fejl);
    EXPECT_EQ(p.FejlLinje(), t.linje);
    EXPECT_EQ(p.FejlKolonne(), t.kolonne);
    EXPECT_FALSE(p.Runner->Ready());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFailures,
    ::testing::Values(
        // A column element read as a target, and no statement form after it.
        tFejlTilfaelde{"S[1] + 1", KLE_syntax, 0, 5},
        // A column list whose third expression fails.
        tFejlTilfaelde{"S := 1, 2, +", KLE_FejlUdtr, 0, 11},
        // Two equations whose second expression fails, the first already in the chain.
        tFejlTilfaelde{"model m\ny1', y2' := 1, )\nendmodel", KLE_FejlUdtr, 1, 15},
        // The argument of pause read, its ")" missing.
        tFejlTilfaelde{"pause(1 2)", kle_rp, 0, 8}));
