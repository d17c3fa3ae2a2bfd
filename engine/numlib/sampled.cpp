#include "engine/numlib/sampled.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/guarded.h"

#include <cmath>

namespace {

// A window of consecutive samples on which Neville's scheme is run at one point z and which is
// deflated by the value found, so that the next run at z gives the next Taylor coefficient.
class tNevilleVindue {
public:
    explicit tNevilleVindue(size_t size) : xa(size), ya(size), C(size), D(size) {}

    // Copies the samples X[start .. start+count-1], Y[...] in as the current points.
    void Fyld(const tDblArr& X, const tDblArr& Y, Integer start, Integer count)
    {
        for (Integer t = 0; t < count; ++t) {
            xa[size_t(t)] = X[size_t(start + t)];
            ya[size_t(t)] = Y[size_t(start + t)];
        }
        P = count;
    }
    double X(Integer t) const { return xa[size_t(t)]; }
    double Yv(Integer t) const { return ya[size_t(t)]; }

    // The start of the scheme: y := the value of the point nearest z.
    void Start(double z)
    {
        Integer nearest = 0;
        double dif = std::fabs(z - xa[0]);
        for (Integer t = 0; t < P; ++t) {
            const double dift = std::fabs(z - xa[size_t(t)]);
            if (dift < dif) {
                nearest = t;
                dif = dift;
            }
            C[size_t(t)] = D[size_t(t)] = ya[size_t(t)];
        }
        y = ya[size_t(nearest)];
        ns = nearest - 1;
    }

    // The tableau: adds the corrections to y along the path from ns. False on a failed division.
    bool Tableau(double z)
    {
        for (Integer mm = 1; mm <= P - 1; ++mm) {
            for (Integer t = 0; t <= P - 1 - mm; ++t) {
                const double ho = xa[size_t(t)] - z;
                const double hp = xa[size_t(t + mm)] - z;
                const double w = C[size_t(t) + 1] - D[size_t(t)];
                double den = 0;
                if (DivOk(den, w, ho - hp) != 0)
                    return false;
                D[size_t(t)] = hp * den;
                C[size_t(t)] = ho * den;
            }
            double dy;
            if (2 * ns < P - 1 - mm) {
                dy = C[size_t(ns + 1)];
            } else {
                dy = D[size_t(ns)];
                --ns;
            }
            y += dy;
        }
        return true;
    }

    // Neville's value at z over the current points.
    bool Vaerdi(double z, double& value)
    {
        Start(z);
        if (!Tableau(z))
            return false;
        value = y;
        return true;
    }

    // W(x) = c + (x - z) Q(x): the points are moved onto Q and the one nearest z is dropped.
    void Deflater(double z, double c)
    {
        Integer nearest = 0;
        double dif = 1e38;
        for (Integer t = 0; t < P; ++t) {
            const double dift = std::fabs(xa[size_t(t)] - z);
            if (dift < dif) {
                nearest = t;
                dif = dift;
            }
        }
        for (Integer t = 0; t < P; ++t)
            if (std::fabs(xa[size_t(t)] - z) > 1e-150)
                ya[size_t(t)] = (ya[size_t(t)] - c) / (xa[size_t(t)] - z);
        for (Integer t = nearest; t < P - 1; ++t) {
            xa[size_t(t)] = xa[size_t(t) + 1];
            ya[size_t(t)] = ya[size_t(t) + 1];
        }
        --P;
    }

    double y = 0;   // the value built so far
    Integer ns = 0; // the position of the path through the tableau

private:
    tDblArr xa, ya, C, D;
    Integer P = 0; // the number of current points
};

// Reads the samples of Sx and Sy as the common reading of cint and cdif. Returns 1 on success,
// 0 for a failure that leaves the result unchanged, -1 for one that empties it.
int LaesPunkter(top_datt* Sx, top_datt* Sy, Word n, tDblArr& X, tDblArr& Y)
{
    const Integer M = SjlSidste(Sx) + 1;
    if (M < n)
        return 0;
    Integer r = 0;
    for (; r < M; ++r) {
        double x = 0;
        double y = 0;
        if (!LaesPar(Sx, Sy, Word(r), x, y))
            break;
        if (r > 0 && x <= X.back())
            return -1;
        X.push_back(x);
        Y.push_back(y);
    }
    return r < M && r < n ? -1 : 1;
}

// The common frame of cint and cdif: read the samples, clear the result, compute, write.
template <typename Beregning>
bool KoerPaaPunkter(top_datt* Sx, top_datt* Sy, top_datt* result, Word n, Beregning beregn)
{
    tDblArr X;
    tDblArr Y;
    const int read = LaesPunkter(Sx, Sy, n, X, Y);
    if (read == 0)
        return false;
    SjlRydFra(result, 0);
    tDblArr R;
    if (read < 0 || !beregn(X, Y, R))
        return false;
    SkrivSjl(R, result);
    return true;
}

} // namespace

bool NumIntegration(const tDblArr& X, const tDblArr& Y, Word n, tDblArr& R)
{
    const Integer N = Integer(X.size());
    if (N < Integer(n) + 1 || Y.size() < X.size())
        return false;
    R.assign(size_t(N), 0);
    const Integer h = n / 2;
    Integer start = 0;
    tNevilleVindue win(size_t(n) + 1);
    for (Integer i = 1; i < N; ++i) {
        win.Fyld(X, Y, start, n + 1);
        double sum = 0;
        for (Integer t = 0; t <= n; ++t)
            if (AddOk(sum, sum, win.X(t)) != 0)
                return false;
        const double z = sum / (n + 1);
        const double a = X[size_t(i) - 1] - z;
        const double b = X[size_t(i)] - z;
        double ap = a; // a^(m+1)
        double bp = b;
        double S = 0;
        for (Integer m = 0; m <= n; ++m) {
            double c = 0;
            if (!win.Vaerdi(z, c))
                return false;
            S += c / (m + 1) * (bp - ap);
            if (m < n)
                win.Deflater(z, c);
            ap *= a;
            bp *= b;
        }
        R[size_t(i)] = R[size_t(i) - 1] + S;
        if (i >= h && start < N - n - 1)
            ++start;
    }
    return AlleEndelige(R);
}

bool NumDifferentiation(const tDblArr& X, const tDblArr& Y, Word n, Word k, tDblArr& R)
{
    const Integer N = Integer(X.size());
    if (N < Integer(n) + 1 || Y.size() < X.size() || k > n)
        return false;
    R.assign(size_t(N), 0);
    const Integer h = n / 2;
    Integer start = 0;
    Integer pos = 0;
    tNevilleVindue win(size_t(n) + 1);
    for (Integer i = 0; i < N; ++i) {
        win.Fyld(X, Y, start, n + 1);
        const double z = win.X(pos);
        win.y = win.Yv(pos);
        win.ns = pos;
        double f = 1;
        for (Integer m = 0; m <= k; ++m) {
            if (m > 0) {
                f *= m;
                if (n - m >= 1 && !win.Tableau(z))
                    return false;
            }
            if (m < k) {
                win.Deflater(z, win.y);
                win.Start(z);
            }
        }
        R[size_t(i)] = win.y * f;
        if (pos < h || start > N - n - 2)
            ++pos;
        if (i >= h && start < N - n - 1)
            ++start;
    }
    return AlleEndelige(R);
}

bool SjlFuncNInt(top_datt* Sx, top_datt* Sy, top_datt* result, Word n)
{
    return KoerPaaPunkter(Sx, Sy, result, n, [n](const tDblArr& X, const tDblArr& Y, tDblArr& R) {
        return NumIntegration(X, Y, n, R);
    });
}

bool SjlFuncNDif(top_datt* Sx, top_datt* Sy, top_datt* result, Word n, Word k)
{
    return KoerPaaPunkter(Sx, Sy, result, n, [n, k](const tDblArr& X, const tDblArr& Y, tDblArr& R) {
        return NumDifferentiation(X, Y, n, k, R);
    });
}
