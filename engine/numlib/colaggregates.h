#pragma once

// Numeric routines on whole columns for the evaluator's column aggregates: the median of a
// column's numbers without sorting them, and interpolation in a pair of columns. They read the
// rows through the column access (engine/numlib/columnaccess.h), so they work on any kind of column; an
// object that is no column reads as one without rows.

#include "engine/basetypes.h"

class top_datt;

// The next number of S from row i up to row last: true with v, and i just past its row. False
// when there is none; i is then last + 1.
bool SjlNaesteVaerdi(top_datt* S, Integer last, Word& i, double& v);

// The median of the numbers of S (rows that hold no number are skipped): the middle one, or the
// mean of the two middle ones for an even count. False (v := 0) when S holds no number.
bool SjlMedianOk(top_datt* S, double& v);

// Interpolation of order 1 to 10 at x in the table of points (row r of X, row r of Y) over the
// leading numbers of X, which must increase strictly and number at least order + 2. Order 1 gives
// the y of the nearest point (dy: the y of its neighbour on the side away from x); order m >= 2
// the value at x of the polynomial through m consecutive points around x (Neville's scheme; dy:
// its last correction). False for an order outside 1..10, too few or not increasing points, a
// taken row without a number, or a division that fails.
bool SjlInterpolOk(top_datt* X, top_datt* Y, Word order, double& y, double& dy, double x);
