#pragma once

// Column functions of linear algebra: lineq (solve A x = b for one or several right-hand sides),
// minvers (inverse), mmult (product), mtranspose (transpose), and the determinant behind the
// aggregate mdet (declared in engine/numlib/colfunc.h). A square matrix of order n is a tDblArr of n*n
// elements, element (i, j) at index i + j*n. Solving, inverting and the determinant share one LU
// decomposition (Crout's method with implicit row scaling and partial pivoting).
//
// Failures leave the result column as it was.

#include "engine/numlib/colfunc.h"

// Replaces a by the LU decomposition of its row-permuted matrix (L below the diagonal with the
// unit diagonal not stored, U on and above it); indx[j] is the pivot row of column j and d the
// parity of the exchanges (+1 or -1). The first of equally good pivots is taken; a zero pivot
// becomes 1e-20. False when length(a) < n*n, n = 0, a row is all zero or a number overflows.
bool LUDekomp(tDblArr& a, Word n, tWrdArr& indx, Integer& d);
// Solves A x = b in place in b (n elements) with a decomposition from LUDekomp. False when
// length(a) < n*n or a solution overflows.
bool LUTilbage(const tDblArr& a, Word n, const tWrdArr& indx, tDblArr& b);
// Solves A x = b for the m = length(b) div n right-hand sides in b, column after column; b is cut
// to m*n elements and receives the solutions. a is used as working space.
bool LULoesning(tDblArr& a, Word n, tDblArr& b);
// y := the inverse of a (n*n elements, column after column). a is used as working space.
bool LUInverter(tDblArr& a, tDblArr& y, Word n);
// c := the product of the m x n matrix a and the n x k matrix b (m*k elements).
bool MatMult(const tDblArr& a, const tDblArr& b, tDblArr& c, Word m, Word n, Word k);
// det := the determinant of a. a is used as working space.
bool MatDet(tDblArr& a, Word n, double& det);

bool SjlFuncLinEq(top_datt* A, top_datt* b, top_datt* result);
bool SjlFuncMInvers(top_datt* A, top_datt* result);
bool SjlFuncMMult(top_datt* A, top_datt* B, top_datt* result, Word m, Word n, Word k);
// Writes the transpose into rows 0 .. m*n-1 of result; later rows are not removed.
bool SjlFuncMTranspose(top_datt* A, top_datt* result, Word m, Word n);
