// Faulty programs that fail after their parser has built part of a statement (a target, the
// first expressions of a list, the first equations of a model statement, an argument, the body of
// a block): each gives its message where the statement is at fault, and what was built is freed
// on the way out, which the sanitizer build checks for leaks and double frees.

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

// A block whose end word is missing (repeat's until included) is marked where it begins, at its keyword: by the time the
// end word is missed, the lexer stands at whatever ended the block, the end of the text or
// another block's end word, often many lines below. Where blocks nest, the innermost one that is
// not closed is the one whose end word is expected.
INSTANTIATE_TEST_SUITE_P(
    UnclosedBlocks, ParseFailures,
    ::testing::Values(
        // Each kind, the text ending inside it.
        tParseFejl{"aa := 1\nmodel m\n  y' := 1\nbb := 2\ndd := 4", kle_endmodel, 1, 0},
        tParseFejl{"if 1 then\n  x := 1\n", KLE_Endif, 0, 0},
        tParseFejl{"x := 0\n  while x < 1 do\n    x := 1\n", kle_endwhile, 1, 2},
        tParseFejl{"for i := 1 to 2 do\n  x := i", KLE_Next, 0, 0},
        tParseFejl{"y := 0\nfunc f(x)\n  return x\n\ny := 1", KLE_EndFunc, 1, 0},
        tParseFejl{"proc p(x)\n  y := x\n", KLE_EndProc, 0, 0},
        tParseFejl{"i := 0\n  repeat\n    i := i + 1\n", kle_until, 1, 2},
        // Ended by another block's end word, on a later line or on the block's own.
        tParseFejl{"if 1 then\n  x := 1\nelse\n  x := 2\nnext", KLE_Endif, 0, 0},
        tParseFejl{"model m\n  y' := 1\nendif", kle_endmodel, 0, 0},
        tParseFejl{"proc p(x)\n  y := x\nendfunc", KLE_EndProc, 0, 0},
        tParseFejl{"x := 1; while 1 do { here } endif", kle_endwhile, 0, 8},
        tParseFejl{"repeat\n  x := 1\nendif", kle_until, 0, 0},
        // Nested: the innermost block that is not closed.
        tParseFejl{"while 1 do\n  if 1 then\n    x := 1\nendwhile", KLE_Endif, 1, 2},
        tParseFejl{"if 1 then\n  if 0 then\n    x := 1\n  endif\nx := 2", KLE_Endif, 0, 0},
        tParseFejl{"for i := 1 to 2 do\n  while 1 do\n    x := 1\n  next", kle_endwhile, 1, 2},
        tParseFejl{"func f(x)\n  for i := 1 to 2 do\n    y := x\n  next\n  return y", KLE_EndFunc, 0, 0},
        tParseFejl{"func f(x)\n  for i := 1 to 2 do\n    y := x\nendfunc", KLE_Next, 1, 2},
        tParseFejl{"model m\n  if 1 then\n    y' := 1\nendmodel", KLE_Endif, 1, 2},
        tParseFejl{"while 1 do\n  repeat\n    x := 1\nendwhile", kle_until, 1, 2},
        tParseFejl{"x := 1; if 1 then if 0 then\n  x := 2\n", KLE_Endif, 0, 18}));
