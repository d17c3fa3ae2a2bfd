#pragma once

// Column functions: the functions of the expression language that take whole columns (and a few
// numbers) and fill a whole result column. This header holds what they all share: the work
// arrays and reading columns into them and writing them back. The evaluator calls them through
// its entry in engine/expr/colfunccall.h.
//
// Layouts in a column (rows from 0):
//  - vector: the leading numbers, element k in row k;
//  - matrix with r rows: element (i, j) in row i + j*r, column after column;
//  - polynomial: the coefficient of x^k in row k;
//  - sampled data: two columns x and y, the pair of row r being (x_r, y_r).
//
// Every routine returns false on failure, and a failure never shows a message: the evaluator
// turns it into status 14 and the column's owner into the kind va_ukendt. Columns are reached only
// through the column access (engine/numlib/columnaccess.h); the result column may be an argument
// column.

#include "engine/basetypes.h"
#include "engine/numlib/rowlimits.h"

#include <vector>

class top_datt;

using tDblArr = std::vector<double>;
using tWrdArr = std::vector<Word>;
struct cmplx {
    double r = 0; // real part
    double i = 0; // imaginary part
};
using CmplxArr = std::vector<cmplx>;

// A column holds at most this many rows (0 to MaxRaekke). Sizes are computed in 32 bits and
// checked against it, so that no 16-bit row index wraps and no result outgrows a column.
inline constexpr Integer SjlMaxRaekker = Integer(MaxRaekke) + 1;

// The count of leading numbers of S (-1 for no column) and its last row (-1 when there is none),
// both bounded by the row limit.
Integer SjlLaengde(top_datt* S);
Integer SjlSidste(top_datt* S);

// Reads rows 0 .. count-1 of S into a. The first row without a number (or a count beyond the row
// limit) empties a and gives false; a count of 0 gives an empty array and true.
bool LaesSjl(top_datt* S, Integer count, tDblArr& a);
// Stores a[k] in row k of S and removes the rows from length(a) on: S ends with exactly a.
// a must not be longer than the row limit.
void SkrivSjl(const tDblArr& a, top_datt* S);
// Reads a square matrix: c leading numbers with c = n*n, n >= 1. False when c is no perfect square.
bool LaesKvadratSjl(top_datt* S, Word& n, tDblArr& a);
// Row r of a pair of columns; true only when both rows hold numbers.
bool LaesPar(top_datt* Sx, top_datt* Sy, Word r, double& x, double& y);

// True when every element is finite. Routines on plain floating-point arithmetic test their
// results with it where a floating-point fault must make them fail.
bool AlleEndelige(const tDblArr& a);

// The column aggregate mdet(S): the determinant of the square matrix in S (defined with the
// linear algebra). False on failure (status 14).
bool SjlFuncMDet(top_datt* S, double& x);
