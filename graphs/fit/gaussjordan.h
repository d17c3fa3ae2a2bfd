#pragma once

// Gauss-Jordan elimination with full pivoting. Matrices are arrays of n*m numbers, column after
// column: the element of row j and column k of an n-row matrix is at index j + k*n.

#include "engine/numlib/colfunc.h"

// Solves a*X = b in place for the n x n matrix a and the n x m right-hand sides b (m may be 0):
// a becomes its inverse, b the solutions. err: 0 on success; 1 or 2 for a singular matrix (a
// pivot of exactly 0, or no usable pivot because of a value that is not a number), and the
// elimination stops; otherwise the CalcErr its guarded arithmetic left.
void GaussJordan(tDblArr& a, Word n, tDblArr& b, Word m, Integer& err);
