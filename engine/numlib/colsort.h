#pragma once

// Column functions that rearrange or summarise the cells of one column: sort (every cell:
// numbers, then texts in Danish order, then the rest), the five-number summary of the leading
// numbers, and a random permutation of the leading rows.

#include "engine/numlib/colfunc.h"

// Sorts idx := 0 .. last by the cell order of S (SjlFoer, on every row's key read once) with a
// heap sort. The order is not a
// strict weak order (two rows holding neither a number nor a text each come before the other),
// which a heap sort tolerates; the relative order of equal cells is the one this sort produces.
void IndeksHeapSort(top_datt* S, Word last, tWrdArr& idx);

// sort(S, v): the cells of S into result, ascending when ascending is true. Rows of result after
// S's last row keep what they held. Never fails.
bool SjlFuncSort(top_datt* S, top_datt* result, bool ascending);
// box5stat(S): minimum, first quartile, median, third quartile and maximum of S's leading
// numbers in rows 0 to 4. Fails (result empty) with fewer than 4 leading numbers.
bool SjlFuncBox5Stat(top_datt* S, top_datt* result);
// permutation(S): the leading rows of S in random order. Fails (result empty) without any.
bool SjlFuncPermute(top_datt* S, top_datt* result);
