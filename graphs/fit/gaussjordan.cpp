#include "graphs/fit/gaussjordan.h"

#include "engine/numlib/guarded.h"

#include <cmath>
#include <utility>

namespace {

// The pivot of reduction step: the largest |a[j, k]| over the rows j not yet pivoted and the
// columns k not yet used, a later element winning a tie. False when a column has been used twice
// (err 1) or no element compares (a NaN everywhere, err 2).
bool FindPivot(const tDblArr& a, Word n, std::vector<Integer>& ipiv, Word& irow, Word& icol,
               Integer& err)
{
    double big = 0;
    bool found = false;
    for (Word j = 0; j < n; ++j) {
        if (ipiv[j] == 1)
            continue;
        for (Word k = 0; k < n; ++k) {
            if (ipiv[k] == 0) {
                const double v = std::fabs(a[j + size_t(k) * n]);
                if (v >= big) {
                    big = v;
                    irow = j;
                    icol = k;
                    found = true;
                }
            } else if (ipiv[k] > 1) {
                err = 1;
                return false;
            }
        }
    }
    if (!found)
        err = 2;
    return found;
}

void SwapRows(tDblArr& M, Word n, Word cols, Word r1, Word r2)
{
    for (Word k = 0; k < cols; ++k)
        std::swap(M[r1 + size_t(k) * n], M[r2 + size_t(k) * n]);
}

// Row ll of M -= dum * row icol of M, in the columns from 0 to cols - 1.
void SubtractRow(tDblArr& M, Word n, Word cols, Word ll, Word icol, double dum)
{
    for (Word k = 0; k < cols; ++k)
        M[ll + size_t(k) * n] = CalcSub(M[ll + size_t(k) * n], CalcMul(M[icol + size_t(k) * n], dum));
}

} // namespace

void GaussJordan(tDblArr& a, Word n, tDblArr& b, Word m, Integer& err)
{
    err = 0;
    ClearCalcErr();
    // The pivot counts and the row and column of each step, in one array for the three: a fit
    // solves a small system at every step.
    std::vector<Integer> ipiv(size_t(n) * 3, 0);
    Integer* indxr = ipiv.data() + n;
    Integer* indxc = indxr + n;
    for (Word i = 0; i < n; ++i) {
        Word irow = 0;
        Word icol = 0;
        if (!FindPivot(a, n, ipiv, irow, icol, err))
            return;
        ++ipiv[icol];
        if (irow != icol) {
            SwapRows(a, n, n, irow, icol);
            SwapRows(b, n, m, irow, icol);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        const double pivot = a[icol + size_t(icol) * n];
        if (pivot == 0) {
            err = 2;
            return;
        }
        const double pivinv = CalcDiv(1, pivot);
        a[icol + size_t(icol) * n] = 1;
        for (Word k = 0; k < n; ++k)
            a[icol + size_t(k) * n] = CalcMul(a[icol + size_t(k) * n], pivinv);
        for (Word k = 0; k < m; ++k)
            b[icol + size_t(k) * n] = CalcMul(b[icol + size_t(k) * n], pivinv);
        for (Word ll = 0; ll < n; ++ll) {
            if (ll == icol)
                continue;
            const double dum = a[ll + size_t(icol) * n];
            a[ll + size_t(icol) * n] = 0;
            SubtractRow(a, n, n, ll, icol, dum);
            SubtractRow(b, n, m, ll, icol, dum);
        }
    }
    // Undo the column interchanges of the inverse, last first.
    for (Integer l = Integer(n) - 1; l >= 0; --l) {
        const Word r = Word(indxr[l]);
        const Word c = Word(indxc[l]);
        if (r == c)
            continue;
        for (Word k = 0; k < n; ++k)
            std::swap(a[k + size_t(r) * n], a[k + size_t(c) * n]);
    }
    err = CalcErr;
}
