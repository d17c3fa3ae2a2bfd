/*
 * Factors a square matrix once and reuses the factors. LUDekomp overwrites the matrix and records
 * its row exchanges in indx, LUTilbage needs both to solve for one right-hand side, and the
 * solver, the inverter and the determinant are built on that pair. The column functions at the end
 * copy their arguments into local arrays, compute there and write the result last, so a failed
 * calculation never leaves a half-written column.
 */
#include "engine/numlib/linalg.h"

#include "engine/numlib/columnaccess.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The element (i, j) of an n x n matrix stored column after column.
inline double& El(tDblArr& a, Integer n, Integer i, Integer j)
{
    return a[size_t(i) + size_t(j) * size_t(n)];
}
inline double El(const tDblArr& a, Integer n, Integer i, Integer j)
{
    return a[size_t(i) + size_t(j) * size_t(n)];
}

// Widens before multiplying: the product of two Words would be computed as int, which 65535 *
// 65535 overflows.
inline size_t Kvadrat(Word n)
{
    return size_t(n) * size_t(n);
}

} // namespace

bool LUDekomp(tDblArr& a, Word n, tWrdArr& indx, Integer& d)
{
    if (n == 0 || a.size() < Kvadrat(n))
        return false;
    d = 1;
    indx.assign(n, 0);

    // Implicit scaling: each row is measured against its largest magnitude.
    tDblArr scale(n);
    for (Integer i = 0; i < n; ++i) {
        double big = 0;
        for (Integer j = 0; j < n; ++j)
            big = std::max(big, std::fabs(El(a, n, i, j)));
        if (big == 0)
            return false;
        scale[size_t(i)] = 1 / big;
        // A tiny largest element such as 1e-310 has a reciprocal beyond the range of double.
        if (!std::isfinite(scale[size_t(i)]))
            return false;
    }

    for (Integer j = 0; j < n; ++j) {
        // Rows above the diagonal give U. Each sum uses only finished elements: columns left of j,
        // and rows above i in column j.
        for (Integer i = 0; i < j; ++i) {
            double sum = El(a, n, i, j);
            for (Integer k = 0; k < i; ++k)
                sum -= El(a, n, i, k) * El(a, n, k, j);
            El(a, n, i, j) = sum;
        }
        // The rows from j on, with the pivot the first row of the largest scaled magnitude.
        double big = 0;
        Integer p = j;
        for (Integer i = j; i < n; ++i) {
            double sum = El(a, n, i, j);
            for (Integer k = 0; k < j; ++k)
                sum -= El(a, n, i, k) * El(a, n, k, j);
            El(a, n, i, j) = sum;
            const double cand = scale[size_t(i)] * std::fabs(sum);
            // For the rows (1 2) and (3 4) the scales are 0.5 and 0.25, so column 0 compares 0.5
            // with 0.75 and row 1 becomes the pivot.
            if (cand > big) {
                big = cand;
                p = i;
            }
        }
        // Whole rows are exchanged, including the multipliers already stored left of column j, so
        // that L stays consistent with the new row order.
        if (p != j) {
            for (Integer k = 0; k < n; ++k)
                std::swap(El(a, n, p, k), El(a, n, j, k));
            d = -d;
            // Only row p needs its scale updated: later columns search below row j and never read
            // scale[j] again.
            scale[size_t(p)] = scale[size_t(j)];
        }
        indx[size_t(j)] = Word(p);
        // Keeps the division below finite, so a singular matrix is not reported as a failure: the
        // rows (1 1) and (1 1) end with the pivots 1 and 1e-20.
        if (El(a, n, j, j) == 0)
            El(a, n, j, j) = 1e-20;
        if (j < n - 1) {
            const double dum = 1 / El(a, n, j, j);
            for (Integer i = j + 1; i < n; ++i)
                El(a, n, i, j) *= dum;
        }
    }
    // An overflow anywhere leaves an infinity or NaN in the decomposition.
    return AlleEndelige(a);
}

bool LUTilbage(const tDblArr& a, Word n, const tWrdArr& indx, tDblArr& b)
{
    if (a.size() < Kvadrat(n) || b.size() < n || indx.size() < n)
        return false;
    Integer ii = -1; // the first row with a non-zero element of b
    for (Integer i = 0; i < n; ++i) {
        const Word p = indx[size_t(i)];
        // Replays the exchanges of LUDekomp in the same order, interleaved with the forward
        // substitution. The pivot row p is never above i, so the elements already solved are not
        // disturbed.
        double s = b[p];
        b[p] = b[size_t(i)];
        // Leading zeros of b contribute nothing to the sums, which shortens the work for the unit
        // vectors of LUInverter.
        if (ii >= 0) {
            for (Integer j = ii; j < i; ++j)
                s -= El(a, n, i, j) * b[size_t(j)];
        } else if (s != 0) {
            ii = i;
        }
        b[size_t(i)] = s;
    }
    // Back substitution runs upwards because row i needs the solved elements below it. Only here
    // is there a division, since the diagonal of L is 1.
    for (Integer i = n - 1; i >= 0; --i) {
        double s = b[size_t(i)];
        for (Integer j = i + 1; j < n; ++j)
            s -= El(a, n, i, j) * b[size_t(j)];
        b[size_t(i)] = s / El(a, n, i, i);
    }
    // A near-singular matrix (pivots of 1e-20) can overflow the substitution.
    for (Integer i = 0; i < n; ++i)
        if (!std::isfinite(b[size_t(i)]))
            return false;
    return true;
}

bool LULoesning(tDblArr& a, Word n, tDblArr& b)
{
    if (n == 0 || a.size() < Kvadrat(n))
        return false;
    // Whole right-hand sides only: 7 elements with n = 3 give m = 2, and the seventh is dropped.
    const size_t m = b.size() / n;
    if (m == 0)
        return false;
    b.resize(m * n);
    tWrdArr indx;
    Integer d = 0;
    if (!LUDekomp(a, n, indx, d))
        return false;
    tDblArr blok(n);
    // LUTilbage solves in place from index 0, so each block is copied out and back. If a later
    // block fails, b already holds the earlier solutions.
    for (size_t k = 0; k < m; ++k) {
        std::copy_n(b.begin() + std::ptrdiff_t(k * n), n, blok.begin());
        if (!LUTilbage(a, n, indx, blok))
            return false;
        std::copy(blok.begin(), blok.end(), b.begin() + std::ptrdiff_t(k * n));
    }
    return true;
}

bool LUInverter(tDblArr& a, tDblArr& y, Word n)
{
    tWrdArr indx;
    Integer d = 0;
    if (!LUDekomp(a, n, indx, d))
        return false;
    y.assign(Kvadrat(n), 0);
    tDblArr col(n);
    // Column j of the inverse is the solution for the unit vector with 1 in row j.
    for (Integer j = 0; j < n; ++j) {
        std::fill(col.begin(), col.end(), 0);
        col[size_t(j)] = 1;
        if (!LUTilbage(a, n, indx, col))
            return false;
        for (Integer i = 0; i < n; ++i)
            El(y, n, i, j) = col[size_t(i)];
    }
    return true;
}

bool MatMult(const tDblArr& a, const tDblArr& b, tDblArr& c, Word m, Word n, Word k)
{
    if (a.size() < size_t(m) * n || b.size() < size_t(n) * k)
        return false;
    // c must be another array than a and b, because it is cleared before they are read.
    c.assign(size_t(m) * k, 0);
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j < k; ++j) {
            double sum = 0;
            for (size_t l = 0; l < n; ++l)
                sum += a[i + l * m] * b[l + j * n];
            c[i + j * m] = sum;
        }
    return AlleEndelige(c);
}

bool MatDet(tDblArr& a, Word n, double& det)
{
    tWrdArr indx;
    Integer d = 0;
    if (!LUDekomp(a, n, indx, d))
        return false;
    // Starts from the parity, since each row exchange flips the sign. The rows (1 2) and (3 4)
    // give d = -1 and the pivots 3 and 2/3, so det = -2.
    det = d;
    for (Integer i = 0; i < n; ++i)
        det *= El(a, n, i, i);
    return std::isfinite(det);
}

bool SjlFuncLinEq(top_datt* A, top_datt* b, top_datt* result)
{
    Word n = 0;
    tDblArr a;
    if (!LaesKvadratSjl(A, n, a))
        return false;
    const Integer c = SjlLaengde(b);
    tDblArr x;
    if (c < n || !LaesSjl(b, c, x))
        return false;
    if (!LULoesning(a, n, x))
        return false;
    SkrivSjl(x, result);
    return true;
}

bool SjlFuncMInvers(top_datt* A, top_datt* result)
{
    Word n = 0;
    tDblArr a;
    tDblArr y;
    if (!LaesKvadratSjl(A, n, a) || !LUInverter(a, y, n))
        return false;
    SkrivSjl(y, result);
    return true;
}

// x is untouched when the reading or the decomposition fails, but receives the non-finite product
// when that overflows.
bool SjlFuncMDet(top_datt* S, double& x)
{
    Word n = 0;
    tDblArr a;
    return LaesKvadratSjl(S, n, a) && MatDet(a, n, x);
}

bool SjlFuncMMult(top_datt* A, top_datt* B, top_datt* result, Word m, Word n, Word k)
{
    // In 32 bits: 65535 * 65535 still fits, and nothing larger than a column is read or made.
    const Cardinal mn = Cardinal(m) * n;
    const Cardinal nk = Cardinal(n) * k;
    const Cardinal mk = Cardinal(m) * k;
    // The result needs its own limit: m = k = 300 with n = 1 reads 300 numbers from each argument
    // but makes 90000.
    if (mn > Cardinal(SjlMaxRaekker) || nk > Cardinal(SjlMaxRaekker) || mk > Cardinal(SjlMaxRaekker))
        return false;
    tDblArr a;
    tDblArr bv;
    tDblArr c;
    if (!LaesSjl(A, Integer(mn), a) || !LaesSjl(B, Integer(nk), bv) || !MatMult(a, bv, c, m, n, k))
        return false;
    SkrivSjl(c, result);
    return true;
}

bool SjlFuncMTranspose(top_datt* A, top_datt* result, Word m, Word n)
{
    const Cardinal mn = Cardinal(m) * n;
    if (mn > Cardinal(SjlMaxRaekker) || SjlLaengde(A) < Integer(mn))
        return false;
    tDblArr a;
    if (!LaesSjl(A, Integer(mn), a))
        return false;
    // In a 2 x 3 matrix element (0, 1) moves from row 2 to row 1. Reading from the copy a lets
    // result be the same column as A.
    for (size_t i = 0; i < m; ++i)
        for (size_t j = 0; j < n; ++j)
            SjlPutTal(result, Word(j + i * n), a[i + j * m]);
    return true;
}
