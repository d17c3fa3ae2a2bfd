#include "engine/numlib/colaggregates.h"

#include "engine/numlib/colfunc.h"
#include "engine/numlib/columnaccess.h"
#include "engine/numlib/guarded.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool SjlNaesteVaerdi(top_datt* S, Integer last, Word& i, double& v)
{
    for (; Integer(i) <= last; ++i) {
        if (SjlVaerdiOk(S, i, v)) {
            ++i;
            return true;
        }
    }
    v = 0;
    return false;
}

namespace {

constexpr double kYderGraense = 1e30;  // the outer bounds of the bracketing
constexpr double kVaekst = 1.5;        // growth of the step and of the tolerance
// Passes of the bracketing before the median is taken by selection instead; ordinary data needs
// a handful.
constexpr int kMaxGennemloeb = 100;

// One pass over the numbers of S around the trial value a.
struct tOptaelling {
    Integer nm = 0, ne = 0, np = 0;  // numbers below, equal to and above a
    double xm = -HUGE_VAL;           // the largest number below a
    double xp = HUGE_VAL;            // the smallest number above a
    double t = 0;                    // the weighted mean of the others, relative to a
};

tOptaelling Optael(top_datt* S, Integer last, double a, double eps)
{
    tOptaelling o;
    double W = 0, Wx = 0;
    double v = 0;
    for (Word r = 0; Integer(r) <= last; ++r) {
        if (!SjlVaerdiOk(S, r, v))
            continue;
        if (v == a) {
            ++o.ne;
            continue;
        }
        if (v < a) {
            ++o.nm;
            o.xm = std::max(o.xm, v);
        } else {
            ++o.np;
            o.xp = std::min(o.xp, v);
        }
        const double w = 1 / (eps + std::fabs(v - a));
        W += w;
        Wx += v * w;
    }
    o.t = W > 0 ? Wx / W - a : 0;
    if (!std::isfinite(o.t))
        o.t = 0;
    return o;
}

// The median by selection on a copy, for data the bracketing does not settle quickly.
bool MedianVedUdvaelgelse(top_datt* S, Integer last, double& v)
{
    std::vector<double> tal;
    double x = 0;
    for (Word r = 0; Integer(r) <= last; ++r)
        if (SjlVaerdiOk(S, r, x))
            tal.push_back(x);
    if (tal.empty())
        return false;
    const std::size_t n = tal.size();
    const auto midt = tal.begin() + std::ptrdiff_t(n / 2);
    std::nth_element(tal.begin(), midt, tal.end());
    v = *midt;
    if (n % 2 == 0)
        v = (*std::max_element(tal.begin(), midt) + v) / 2;
    return true;
}

}  // namespace

// Iterative bracketing: each pass counts the numbers below, equal to and above a trial value a.
// With n numbers, the median is the number of rank (n+1)/2, or the mean of ranks n/2 and n/2+1;
// a covers the ranks nm+1 .. nm+ne, the largest number below it has rank nm and the smallest
// above it rank nm+ne+1. When both middle ranks fall among these the median is read off;
// otherwise a moves towards them, by a step from the weighted mean of the numbers near it, and
// never past the nearest number on that side nor past a trial value already passed.
bool SjlMedianOk(top_datt* S, double& v)
{
    v = 0;
    const Integer last = SjlSidste(S);
    if (last < 0)
        return false;
    if (last == 0)
        return SjlVaerdiOk(S, 0, v);
    Word i = Word(last / 2);
    double a = 0;
    if (!SjlNaesteVaerdi(S, last, i, a)) {
        i = 0;
        if (!SjlNaesteVaerdi(S, last, i, a))
            return false;
    }
    double b = a;
    if (!SjlNaesteVaerdi(S, last, i, b)) {
        i = 0;
        SjlNaesteVaerdi(S, last, i, b);
    }
    double eps = std::fabs(b - a);
    double lo = -kYderGraense, hi = kYderGraense;
    for (int gennemloeb = 0; gennemloeb < kMaxGennemloeb; ++gennemloeb) {
        const tOptaelling o = Optael(S, last, a, eps);
        const Integer n = o.nm + o.ne + o.np;
        const Integer rankLav = (n + 1) / 2;
        const Integer rankHoej = n / 2 + 1;
        double aa;
        if (rankHoej > o.nm + o.ne + 1) {
            lo = a;
            aa = o.t >= 0 ? o.xp + kVaekst * o.t : o.xp;
            if (!(aa < hi))
                aa = std::max(o.xp, a / 2 + hi / 2);
        } else if (rankLav < o.nm) {
            hi = a;
            aa = o.t <= 0 ? o.xm + kVaekst * o.t : o.xm;
            if (!(aa > lo))
                aa = std::min(o.xm, a / 2 + lo / 2);
        } else {
            auto rank = [&](Integer r) {
                return r == o.nm ? o.xm : r <= o.nm + o.ne ? a : o.xp;
            };
            v = rankLav == rankHoej ? rank(rankLav) : (rank(rankLav) + rank(rankHoej)) / 2;
            return true;
        }
        eps = kVaekst * std::fabs(aa - a);
        a = aa;
    }
    return MedianVedUdvaelgelse(S, last, v);
}

namespace {

constexpr int kMaxOrden = 10;

}  // namespace

bool SjlInterpolOk(top_datt* X, top_datt* Y, Word order, double& y, double& dy, double x)
{
    y = dy = 0;
    if (order < 1 || order > kMaxOrden)
        return false;
    const Integer n = SjlLaengde(X) - 1;
    if (n <= Integer(order))
        return false;
    // The points must increase strictly; j is the row nearest to x (the first of equally near).
    Integer j = 0;
    double naermest = 0, forrige = 0;
    for (Integer r = 0; r <= n; ++r) {
        double xr = 0;
        if (!SjlVaerdiOk(X, Word(r), xr) || (r > 0 && !(xr > forrige)))
            return false;
        const double afstand = std::fabs(xr - x);
        if (r == 0 || afstand < naermest) {
            naermest = afstand;
            j = r;
        }
        forrige = xr;
    }
    double xj = 0;
    SjlVaerdiOk(X, Word(j), xj);
    const bool over = x < xj;
    if (order == 1) {
        const Integer nabo = std::clamp<Integer>(j == 0 || !over ? j - 1 : j + 1, 0, n);
        return SjlVaerdiOk(Y, Word(j), y) && SjlVaerdiOk(Y, Word(nabo), dy);
    }
    const Integer m = order;
    Integer fra, s;
    if (j < m - 1) {
        fra = 0;
        s = j + 1;
    } else if (j > n - m) {
        fra = n - m + 1;
        s = j - (n - m);
    } else if (m % 2 == 0) {
        const Integer h = m / 2;
        fra = over ? j - h : j - h + 1;
        s = over ? h + 1 : h;
    } else {
        const Integer h = (m - 1) / 2;
        fra = j - h;
        s = h + 1;
    }
    // Neville's scheme on positions 1 .. m.
    double xa[kMaxOrden + 1], c[kMaxOrden + 1], d[kMaxOrden + 1];
    for (Integer i = 1; i <= m; ++i) {
        const Word r = Word(fra + i - 1);
        if (!SjlVaerdiOk(X, r, xa[i]) || !SjlVaerdiOk(Y, r, c[i]))
            return false;
        d[i] = c[i];
    }
    y = c[s];
    --s;
    for (Integer k = 1; k < m; ++k) {
        for (Integer i = 1; i <= m - k; ++i) {
            const double ho = xa[i] - x;
            const double hp = xa[i + k] - x;
            double den = 0;
            if (DivOk(den, c[i + 1] - d[i], ho - hp) != 0)
                return false;
            d[i] = hp * den;
            c[i] = ho * den;
        }
        if (2 * s < m - k) {
            dy = c[s + 1];
        } else {
            dy = d[s];
            --s;
        }
        y += dy;
    }
    return std::isfinite(y);
}
