#pragma once

// Column functions on sampled data (x strictly increasing): cint, the running integral of y over
// x, and cdif, the k-th derivative at every sample. Both replace the data locally by the
// polynomial of degree n through n+1 consecutive samples (a window that slides along the data)
// and treat it exactly; its Taylor coefficients about one point come from repeated Neville
// interpolation at that point, each followed by a deflation step.

#include "engine/numlib/colfunc.h"

// Fewer rows in Sx than n leave the result column unchanged; every other failure empties it.
bool SjlFuncNInt(top_datt* Sx, top_datt* Sy, top_datt* result, Word n);
// Also fails (result empty) when k exceeds n: the window polynomial has no higher derivative to
// give, and the deflation would run out of points.
bool SjlFuncNDif(top_datt* Sx, top_datt* Sy, top_datt* result, Word n, Word k);

// R[i] := the integral from X[0] to X[i]. False for fewer than n+1 samples, a zero denominator
// or overflow.
bool NumIntegration(const tDblArr& X, const tDblArr& Y, Word n, tDblArr& R);
// R[i] := the k-th derivative at X[i]. False as NumIntegration, and when k > n.
bool NumDifferentiation(const tDblArr& X, const tDblArr& Y, Word n, Word k, tDblArr& R);
