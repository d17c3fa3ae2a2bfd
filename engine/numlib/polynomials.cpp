#include "engine/numlib/polynomials.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/guarded.h"

#include <algorithm>
#include <cmath>

namespace {

// Coefficient i of a monic polynomial of degree deg whose lower coefficients are in low: the
// leading 1 is implied, and below 0 or above the degree the coefficient is 0.
double Koef(const tDblArr& low, Integer deg, Integer i)
{
    if (i < 0 || i > deg)
        return 0;
    return i == deg ? 1 : low[size_t(i)];
}

// The number of distinct values in xs.
size_t AntalForskellige(tDblArr xs)
{
    std::sort(xs.begin(), xs.end());
    return size_t(std::unique(xs.begin(), xs.end()) - xs.begin());
}

// The recurrence itself, on CalcErr as it stands.
tOrtoPolUdfald Forsythe(const tDblArr& xs, const tDblArr& ys, Word n, tDblArr& c)
{
    const size_t N = xs.size();
    double sx = 0;
    double sy = 0;
    for (size_t t = 0; t < N; ++t) {
        sx = CalcAdd(sx, xs[t]);
        sy = CalcAdd(sy, ys[t]);
    }

    tDblArr alpha(size_t(n) + 1, 0);
    tDblArr beta(size_t(n) + 1, 0);
    tDblArr C(size_t(n) + 1, 0);
    alpha[0] = CalcDiv(sx, double(N));
    C[0] = CalcDiv(sy, double(N));
    // The lower power coefficients of the monic orthogonal polynomials p_(j-1), p_j, p_(j+1).
    tDblArr pPrev(size_t(n) + 1, 0);
    tDblArr pCur(size_t(n) + 1, 0);
    tDblArr pNext(size_t(n) + 1, 0);

    for (Integer j = 0; j < n; ++j) {
        if (CalcErr != 0)
            return tOrtoPolUdfald::FejlITrin;
        double sxpp = 0;
        double spp = 0;
        double sqq = 0;
        double syp = 0;
        for (size_t t = 0; t < N; ++t) {
            if (CalcErr != 0)
                return tOrtoPolUdfald::FejlITrin;
            const double x = xs[t];
            double pm1 = 0; // p_(i-1)(x)
            double p = 1;   // p_i(x)
            for (Integer i = 0; i <= j; ++i) {
                const double pn = CalcSub(CalcMul(CalcSub(x, alpha[size_t(i)]), p),
                                          CalcMul(beta[size_t(i)], pm1));
                pm1 = p;
                p = pn;
            }
            const double pp = CalcSqr(p);
            sxpp = CalcAdd(sxpp, CalcMul(pp, x));
            spp = CalcAdd(spp, pp);
            sqq = CalcAdd(sqq, CalcSqr(pm1));
            syp = CalcAdd(syp, CalcMul(ys[t], p));
        }
        alpha[size_t(j) + 1] = CalcDiv(sxpp, spp);
        beta[size_t(j) + 1] = CalcDiv(spp, sqq);
        const double b = CalcDiv(syp, spp);

        // p_(j+1) = (x - alpha_j) p_j - beta_j p_(j-1), in the power basis.
        for (Integer i = 0; i <= j; ++i) {
            const double term = CalcAdd(CalcMul(alpha[size_t(j)], Koef(pCur, j, i)),
                                        CalcMul(beta[size_t(j)], Koef(pPrev, j - 1, i)));
            pNext[size_t(i)] = CalcSub(Koef(pCur, j, i - 1), term);
        }
        C[size_t(j) + 1] = b;
        for (Integer i = 0; i <= j; ++i)
            C[size_t(i)] = CalcAdd(C[size_t(i)], CalcMul(b, pNext[size_t(i)]));
        pPrev.swap(pCur);
        pCur.swap(pNext);
    }
    if (CalcErr != 0)
        return tOrtoPolUdfald::FejlTilSidst;
    c = std::move(C);
    return tOrtoPolUdfald::ok;
}

} // namespace

tOrtoPolUdfald OrtoPolFit(const tDblArr& xs, const tDblArr& ys, Word n, tDblArr& c)
{
    ClearCalcErr();
    const size_t N = xs.size();
    if (ys.size() != N || AntalForskellige(xs) < size_t(n) + 1) {
        SetCalcErr(3);
        return tOrtoPolUdfald::ForFaaX;
    }
    tDblArr c0;
    const tOrtoPolUdfald u = Forsythe(xs, ys, n, c0);
    if (u != tOrtoPolUdfald::ok)
        return u;
    // One step of iterative refinement: the residuals of the power coefficients, computed in
    // extended precision, fitted again. The power basis of a high degree over a wide range of x
    // loses digits that the orthogonal coefficients still had; the correction gets them back.
    tDblArr r(N);
    for (size_t t = 0; t < N; ++t) {
        long double p = c0[n];
        for (size_t k = n; k-- > 0;)
            p = p * xs[t] + c0[k];
        r[t] = double(static_cast<long double>(ys[t]) - p);
        if (!std::isfinite(r[t])) {
            c = std::move(c0);
            return tOrtoPolUdfald::ok;
        }
    }
    tDblArr d;
    if (Forsythe(xs, r, n, d) == tOrtoPolUdfald::ok) {
        for (size_t k = 0; k <= n; ++k)
            d[k] = CalcAdd(c0[k], d[k]);
        if (CalcErr == 0)
            c0 = std::move(d);
    }
    ClearCalcErr();
    c = std::move(c0);
    return tOrtoPolUdfald::ok;
}

bool SjlFuncPolFit(top_datt* Sx, top_datt* Sy, top_datt* result, Word n)
{
    const Integer last = SjlSidste(Sx);
    if (last < 1 || SjlSidste(Sy) < 1)
        return false;

    tDblArr xs;
    tDblArr ys;
    for (Integer r = 0; r <= last; ++r) {
        double x = 0;
        double y = 0;
        if (LaesPar(Sx, Sy, Word(r), x, y)) {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
    tDblArr c;
    switch (OrtoPolFit(xs, ys, n, c)) {
    case tOrtoPolUdfald::ok:
        SkrivSjl(c, result);
        return true;
    case tOrtoPolUdfald::FejlTilSidst:
        SjlRydFra(result, 0);
        return false;
    default:
        return false;
    }
}

bool PolDivision(tDblArr& u, Word nu, const tDblArr& v, Word nv, tDblArr& q, tDblArr& r)
{
    if (u.size() <= nu || v.size() <= nv || v[nv] == 0)
        return false;
    if (nu < nv) {
        q.assign(1, 0);
        r.assign(u.begin(), u.begin() + nu + 1);
        return true;
    }
    q.assign(size_t(nu - nv) + 1, 0);
    for (Integer k = nu - nv; k >= 0; --k) {
        q[size_t(k)] = u[size_t(nv + k)] / v[nv];
        for (Integer j = nv + k; j >= k; --j)
            u[size_t(j)] -= q[size_t(k)] * v[size_t(j - k)];
    }
    r.assign(u.begin(), u.begin() + nv);
    return AlleEndelige(q) && AlleEndelige(r);
}

namespace {

// Reads the polynomials of Sa and Sb (their leading numbers); false when either has none.
bool LaesToPol(top_datt* Sa, top_datt* Sb, tDblArr& a, tDblArr& b)
{
    const Integer ca = SjlLaengde(Sa);
    const Integer cb = SjlLaengde(Sb);
    return ca >= 1 && cb >= 1 && LaesSjl(Sa, ca, a) && LaesSjl(Sb, cb, b);
}

// Quotient (wantQuotient) or remainder of Sa / Sb into result; empty on failure.
bool PolDivSjl(top_datt* Sa, top_datt* Sb, top_datt* result, bool wantQuotient)
{
    tDblArr u;
    tDblArr v;
    tDblArr q;
    tDblArr r;
    if (!LaesToPol(Sa, Sb, u, v)
        || !PolDivision(u, Word(u.size() - 1), v, Word(v.size() - 1), q, r)) {
        SjlRydFra(result, 0);
        return false;
    }
    SkrivSjl(wantQuotient ? q : r, result);
    return true;
}

// Writes p into result when it is finite and fits in a column; otherwise empties result and fails.
bool SkrivEllerTom(const tDblArr& p, top_datt* result)
{
    if (p.size() > size_t(SjlMaxRaekker) || !AlleEndelige(p)) {
        SjlRydFra(result, 0);
        return false;
    }
    SkrivSjl(p, result);
    return true;
}

} // namespace

bool SjlFuncPolDiv(top_datt* Sa, top_datt* Sb, top_datt* result)
{
    return PolDivSjl(Sa, Sb, result, true);
}

bool SjlFuncPolMod(top_datt* Sa, top_datt* Sb, top_datt* result)
{
    return PolDivSjl(Sa, Sb, result, false);
}

bool SjlFuncPolMult(top_datt* Sa, top_datt* Sb, top_datt* result)
{
    tDblArr a;
    tDblArr b;
    if (!LaesToPol(Sa, Sb, a, b)) {
        SjlRydFra(result, 0);
        return false;
    }
    tDblArr w(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            w[i + j] += a[i] * b[j];
    return SkrivEllerTom(w, result);
}

bool SjlFuncPolDif(top_datt* Sa, top_datt* result)
{
    // The whole argument is read before the result is written, so the result may be Sa.
    tDblArr a;
    if (!LaesSjl(Sa, SjlLaengde(Sa), a) || a.empty()) {
        SjlRydFra(result, 0);
        return false;
    }
    tDblArr d(a.size() - 1);
    for (size_t k = 1; k < a.size(); ++k)
        d[k - 1] = double(k) * a[k];
    return SkrivEllerTom(d, result);
}

bool SjlFuncPolInt(top_datt* Sa, top_datt* result, double x0)
{
    tDblArr a;
    if (!LaesSjl(Sa, SjlLaengde(Sa), a) || a.empty()) {
        SjlRydFra(result, 0);
        return false;
    }
    tDblArr p(a.size() + 1);
    p[0] = x0;
    for (size_t k = 0; k < a.size(); ++k)
        p[k + 1] = a[k] / double(k + 1);
    return SkrivEllerTom(p, result);
}
