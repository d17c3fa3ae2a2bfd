/*
 * Finds the real roots of a polynomial with real coefficients, constant term first.
 * SjlFuncPolZeroes drops zero leading coefficients and chooses by the remaining degree: direct
 * formulas up to 3, an iterative complex search above that. In the search PolRoedder lets Laguerre
 * find one root at a time, divides it out, and finally polishes the roots on the full polynomial,
 * after which only the nearly real ones are kept. The complex division, modulus and square root
 * work with ratios of the parts, so that squares of large numbers are not formed.
 */
#include "engine/numlib/polyroots.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/guarded.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

inline cmplx Plus(const cmplx& a, const cmplx& b) { return {a.r + b.r, a.i + b.i}; }
inline cmplx Minus(const cmplx& a, const cmplx& b) { return {a.r - b.r, a.i - b.i}; }
inline cmplx Gange(const cmplx& a, const cmplx& b)
{
    return {a.r * b.r - a.i * b.i, a.r * b.i + a.i * b.r};
}
inline cmplx Skaler(double s, const cmplx& a) { return {s * a.r, s * a.i}; }
inline bool Endelig(const cmplx& z) { return std::isfinite(z.r) && std::isfinite(z.i); }

// The relative step at which the extraction of a root stops. PolRoedder also derives its limit for
// negligible imaginary parts from it.
constexpr double LagEps = 2e-10;
constexpr int LagMaxIter = 100;

// Degree 2 on the guarded arithmetic; an overflow anywhere is a failure.
bool AndengradsRoedder(const tDblArr& a, tDblArr& roots)
{
    // CalcErr keeps an earlier fault until it is cleared, and the tests below must see only faults
    // from this calculation.
    ClearCalcErr();
    const double D = CalcSub(CalcSqr(a[1]), CalcMul(4, CalcMul(a[0], a[2])));
    if (CalcErr != 0)
        return false;
    // A double root is reported once. A negative D falls through both branches and succeeds with
    // no roots.
    if (D == 0) {
        roots = {CalcDiv(-0.5 * a[1], a[2])};
    } else if (D > 0) {
        // Giving the square root the sign of a[1] makes the two terms add, so no digits cancel;
        // the other root follows from the product of the roots, a[0] / a[2]. For x^2 - 3x + 2, D =
        // 1 and q = 2, which gives the roots 2 and 2 / 2 = 1.
        const double s = a[1] < 0 ? -1 : 1;
        const double q = -0.5 * CalcAdd(a[1], s * CalcSqrt(D));
        const double x1 = CalcDiv(q, a[2]);
        const double x2 = CalcDiv(a[0], q);
        roots = {std::min(x1, x2), std::max(x1, x2)};
    }
    return CalcErr == 0;
}

bool TredjegradsSjl(const tDblArr& a, tDblArr& roots)
{
    ClearCalcErr();
    const double aa = CalcDiv(a[2], a[3]);
    const double bb = CalcDiv(a[1], a[3]);
    const double cc = CalcDiv(a[0], a[3]);
    if (CalcErr != 0)
        return false;
    Word count = 0;
    double x1 = 0;
    double x2 = 0;
    double x3 = 0;
    if (!TredjegradsRoedder(count, x1, x2, x3, aa, bb, cc))
        return false;
    roots = {x1};
    // With count 1, x2 and x3 were never set. With count 3 repeated roots are all kept.
    if (count >= 2) {
        roots.push_back(x2);
        roots.push_back(x3);
    }
    return true;
}

bool HoejereGradsRoedder(const tDblArr& a, Word deg, tDblArr& roots)
{
    CmplxArr ka(size_t(deg) + 1);
    for (size_t k = 0; k <= deg; ++k)
        ka[k] = {a[k], 0};
    CmplxArr all;
    if (!PolRoedder(ka, deg, all))
        return false;
    for (Integer j = 0; j < deg; ++j) {
        const cmplx& z = all[size_t(j)];
        // The test is relative: 3 + 1e-9i counts as real, 1 + 1e-6i does not. A root of exactly 0
        // passes because equality is allowed.
        if (std::fabs(z.i) <= 1e-8 * std::fabs(z.r))
            roots.push_back(z.r);
    }
    return true;
}

} // namespace

bool SjlFuncPolZeroes(top_datt* Sp, top_datt* result)
{
    // The coefficients are read before the result is cleared, so that the result may be Sp.
    tDblArr a;
    const bool read = LaesSjl(Sp, SjlLaengde(Sp), a) && !a.empty();
    // Emptied before the first return, so that every failure leaves an empty column.
    SjlRydFra(result, 0);
    if (!read)
        return false;
    Integer deg = Integer(a.size()) - 1;
    // The methods below divide by the leading coefficient, so it must not be 0: the column 2, 3, 0
    // is treated as degree 1. An all-zero column ends at degree 0 and fails.
    while (deg > 0 && a[size_t(deg)] == 0)
        --deg;

    tDblArr roots;
    bool ok = false;
    switch (deg) {
    case 0:
        return false; // a constant has no root to report
    case 1: {
        double x = 0;
        ok = DivOk(x, -a[0], a[1]) == 0;
        if (ok)
            roots = {x};
        break;
    }
    case 2: ok = AndengradsRoedder(a, roots); break;
    case 3: ok = TredjegradsSjl(a, roots); break;
    default: ok = HoejereGradsRoedder(a, Word(deg), roots); break;
    }
    // An empty list of roots is still a success, as for x^2 + 1.
    if (!ok || !AlleEndelige(roots))
        return false;
    SkrivSjl(roots, result);
    return true;
}

// Solves x^3 + a x^2 + b x + c = 0. When count is 1, x2 and x3 are left untouched.
bool TredjegradsRoedder(Word& count, double& x1, double& x2, double& x3, double a, double b, double c)
{
    const double Q = (a * a + b * (-3)) / 9;
    const double R = ((a + a) * a * a - a * 9 * b + c * 27) / 54;
    const double Q3 = Q * Q * Q;
    const double R2 = R * R;
    if (!std::isfinite(Q) || !std::isfinite(R) || !std::isfinite(Q3) || !std::isfinite(R2))
        return false;
    if (Q3 - R2 < 0) {
        count = 1;
        // R2 exceeds Q3 here, so A is positive and Q / A is defined. For x^3 - 8, Q = 0 and R =
        // -4, so A = 2 and x1 = 2.
        const double A = std::pow(std::sqrt(R2 - Q3) + std::fabs(R), 1.0 / 3.0);
        const double sgn = R > 0 ? 1 : (R < 0 ? -1 : 0);
        x1 = -sgn * (A + Q / A) - a / 3;
        return std::isfinite(x1);
    }
    count = 3;
    // Q = 0 here means a triple root (then R = 0 too): the angle is 0. Rounding can put the
    // cosine of a double root just outside [-1, 1]; it is kept inside.
    double theta = 0;
    if (Q > 0)
        theta = std::acos(std::clamp(R / std::sqrt(Q3), -1.0, 1.0));
    const double twoPi = 2 * std::numbers::pi;
    const double sq = -2 * std::sqrt(Q);
    // The roots come out as smallest, largest, middle, not in ascending order: x^3 - 6x^2 + 11x -
    // 6 gives 1, 3, 2.
    x1 = sq * std::cos(theta / 3) - a / 3;
    x2 = sq * std::cos((theta + twoPi) / 3) - a / 3;
    x3 = sq * std::cos((theta + 2 * twoPi) / 3) - a / 3;
    return std::isfinite(x1) && std::isfinite(x2) && std::isfinite(x3);
}

bool PolRoedder(const CmplxArr& a, Word m, CmplxArr& roots)
{
    if (a.size() <= m)
        return false;
    CmplxArr ad(a.begin(), a.begin() + m + 1);
    // One element more than there are roots; only the first m are filled.
    roots.assign(size_t(m) + 1, cmplx{});
    const double realTol = 2 * LagEps * LagEps;
    for (Integer j = m - 1; j >= 0; --j) {
        // Starting from 0 favours roots of small modulus, and dividing those out first keeps the
        // rounding errors of the deflation small.
        cmplx x{0, 0};
        if (!Laguerre(ad, Word(j + 1), x, LagEps, false))
            return false;
        if (std::fabs(x.i) <= realTol * std::fabs(x.r))
            x.i = 0;
        roots[size_t(j)] = x;
        // Deflate by (z - x).
        cmplx b = ad[size_t(j) + 1];
        // Synthetic division in place, lowering the degree by one; the remainder left in b is
        // discarded. Dividing z^2 - 3z + 2 by z - 1 leaves -2, 1 in ad, which is z - 2.
        for (Integer jj = j; jj >= 0; --jj) {
            const cmplx t = ad[size_t(jj)];
            ad[size_t(jj)] = b;
            b = Plus(Gange(x, b), t);
        }
    }
    // Polish on the undeflated polynomial; a root that does not converge keeps its last value,
    // unless that value is no longer finite.
    for (Integer j = 0; j < m; ++j) {
        cmplx x = roots[size_t(j)];
        Laguerre(a, m, x, LagEps, true);
        if (Endelig(x))
            roots[size_t(j)] = x;
    }
    // Straight insertion by real part; equal real parts keep their order.
    for (Integer j = 1; j < m; ++j) {
        const cmplx x = roots[size_t(j)];
        Integer i = j - 1;
        while (i >= 0 && roots[size_t(i)].r > x.r) {
            roots[size_t(i) + 1] = roots[size_t(i)];
            --i;
        }
        roots[size_t(i + 1)] = x;
    }
    return true;
}

// Improves x by Laguerre's method for a polynomial of degree m. x is both the starting point and
// the result, and is changed even when the search fails.
bool Laguerre(const CmplxArr& a, Word m, cmplx& x, double eps, bool polish)
{
    if (m == 0 || a.size() <= m)
        return false;
    for (int iter = 1; iter <= LagMaxIter; ++iter) {
        // Horner's scheme for the value b, the derivative d and half the second derivative f.
        cmplx b = a[m];
        cmplx d{0, 0};
        cmplx f{0, 0};
        const double abx = KAbs(x);
        double err = KAbs(b);
        for (Integer j = m - 1; j >= 0; --j) {
            // The order matters: f needs the old d, and d the old b.
            f = Plus(Gange(x, f), d);
            d = Plus(Gange(x, d), b);
            b = Plus(Gange(x, b), a[size_t(j)]);
            err = KAbs(b) + abx * err;
        }
        // The value counts as zero within this bound of its rounding error. Extraction accepts a
        // root at the coarse 6e-8; polishing goes to double precision, so that it refines the
        // root instead of stopping where the extraction stopped.
        err *= polish ? std::numeric_limits<double>::epsilon() : 6e-8;
        if (!Endelig(b) || !Endelig(d) || !Endelig(f) || !std::isfinite(err))
            return false;
        // Must come before the divisions by b below.
        if (KAbs(b) <= err)
            return true;

        cmplx g;
        KDiv(d, b, g);
        const cmplx g2 = Gange(g, g);
        cmplx fb;
        KDiv(f, b, fb);
        const cmplx h = Minus(g2, Skaler(2, fb));
        // f is half the second derivative, hence the factor 2 in h. For degree 1 the root term
        // vanishes and the step is Newton's: z - 2 from x = 0 gives dx = -2 and lands on 2.
        const cmplx sq = KRod(Skaler(m - 1, Minus(Skaler(m, h), g2)));
        cmplx gp = Plus(g, sq);
        const cmplx gm = Minus(g, sq);
        // The larger denominator gives the shorter step and avoids cancellation between g and sq.
        if (KAbs(gp) < KAbs(gm))
            gp = gm;
        cmplx dx;
        // Both denominators vanish where the derivatives do, as for z^4 + 1 at 0. A step of length
        // 1 + |x|, in a direction that changes with iter, leaves such a point.
        if (KAbs(gp) > 0)
            KDiv(cmplx{double(m), 0}, gp, dx);
        else
            dx = Skaler(1 + abx, cmplx{std::cos(double(iter)), std::sin(double(iter))});
        if (!Endelig(dx))
            return false;
        const cmplx x1 = Minus(x, dx);
        // The step no longer changes x, so further rounds would gain nothing.
        if (x1.r == x.r && x1.i == x.i)
            return true;
        x = x1;
        if (!polish && KAbs(dx) <= eps * KAbs(x))
            return true;
    }
    return false;
}

// c := a / b, scaled by the larger part of b so that |t| <= 1. b must not be 0, which Laguerre
// tests before its calls. (1 + 2i) / (3 + 4i) has t = 0.75 and den = 6.25, giving 0.44 + 0.08i.
void KDiv(const cmplx& a, const cmplx& b, cmplx& c)
{
    if (std::fabs(b.r) < std::fabs(b.i)) {
        const double t = b.r / b.i;
        const double den = b.i + t * b.r;
        c = {(a.r * t + a.i) / den, (a.i * t - a.r) / den};
    } else {
        const double t = b.i / b.r;
        const double den = b.r + t * b.i;
        c = {(a.r + a.i * t) / den, (a.i - a.r * t) / den};
    }
}

double KAbs(const cmplx& z)
{
    const double x = std::fabs(z.r);
    const double y = std::fabs(z.i);
    if (x == 0)
        return y;
    if (y == 0)
        return x;
    // The squared ratio is at most 1, so 3e200 + 4e200i gives 5e200 although the squares of its
    // parts would overflow.
    if (x > y)
        return x * std::sqrt(1 + (y / x) * (y / x));
    return y * std::sqrt(1 + (x / y) * (x / y));
}

// The square root with a non-negative real part. w is the larger part of the root and the other
// follows from z.i / (2w): for -3 + 4i, w = 2 and the root is 1 + 2i. Zero is handled first, as it
// would give 0 / 0.
cmplx KRod(const cmplx& z)
{
    if (z.r == 0 && z.i == 0)
        return {0, 0};
    const double x = std::fabs(z.r);
    const double y = std::fabs(z.i);
    double w;
    if (x >= y) {
        const double t = y / x;
        w = std::sqrt(x) * std::sqrt(0.5 * (1 + std::sqrt(1 + t * t)));
    } else {
        const double t = x / y;
        w = std::sqrt(y) * std::sqrt(0.5 * (t + std::sqrt(1 + t * t)));
    }
    if (z.r >= 0)
        return {w, z.i / (2 * w)};
    const double im = z.i >= 0 ? w : -w;
    return {z.i / (2 * im), im};
}
