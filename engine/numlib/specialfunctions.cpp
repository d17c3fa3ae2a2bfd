#include "engine/numlib/specialfunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/numlib/guarded.h"
#include "engine/numlib/numlib.h"

double FacTab[34];
double FacLnTab[101];
double LnSqrtPi;
double CurGln;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSqrtTwoPi = 2.506628274631;  // the constants of the series, as written
constexpr double kGammaTolerance = 3e-9;
constexpr double kBetaTolerance = 3e-7;
constexpr int kGammaSteps = 99;
constexpr int kBetaSteps = 100;

// The coefficients of the six-term Lanczos series of ln gamma.
constexpr double kLanczos[6] = {76.18009173, -86.50532033, 24.01409822,
                                -1.231739516, 0.00120858003, -5.36382e-6};

// Below this magnitude ln gamma and its derivative take their series at 0 instead of the
// reflection. The reflection takes sin(pi (1 - x)), about pi x, and 1 - x is rounded to 1.1e-16:
// a relative error of about 1e-16 / |x| in that small factor, as large as the Lanczos series' own
// error (1e-10) at 1e-6; below 1.1e-16, where 1 - x is 1 exactly, it would give one value for
// every x.
constexpr double kNearZero = 1e-6;
// ln gamma(x) = -ln x - gamma x + (pi^2 / 12) x^2 + O(x^3), gamma being Euler's constant; the
// x^3 term is below 4e-19 for |x| < 1e-6.
constexpr double kEulerGamma = std::numbers::egamma;
constexpr double kPiSquaredOver12 = kPi * kPi / 12;

// True for 0, -1, -2, ... and every other x < 1 whose magnitude is a whole number: the poles of
// the gamma function (and x below -2 to the 52nd, where every Double is whole).
bool IsPoleBelowOne(double x)
{
    const double m = std::fabs(x);
    return std::nearbyint(m) == m;
}

double Fail(Integer code, double value)
{
    CalcErr = code;
    return value;
}

// A probability computed by a series or a fraction that stops at its tolerance, or by a rounded
// sum, can land just outside [0, 1] where the true value is next to 0 or 1.
double AsProbability(double r)
{
    return std::clamp(r, 0.0, 1.0);
}

double TwoOverSqrtPi()
{
    return 2 / std::sqrt(kPi);
}

// The series of ln gamma for x >= 1: z = x - 1, t = z + 5.5, and the sum s.
struct LanczosTerms {
    double z, t, s;
};

LanczosTerms Lanczos(double x)
{
    LanczosTerms l;
    l.z = x - 1;
    l.t = l.z + 5.5;
    l.s = kLanczos[0] / (l.z + 1) + 1;
    for (int j = 1; j < 6; ++j)
        l.s += kLanczos[j] / (l.z + (j + 1));
    return l;
}

// e to the power (a ln x - x - CurGln): the factor shared by the series and the fraction.
double GammaPrefactor(double a, double x)
{
    return CalcExp(a * std::log(x) - x - CurGln);
}

// x to the integer power n by repeated squaring, for the binomial products. False on an infinity
// or NaN (the floating-point fault of the platform's arithmetic).
bool IntPower(double x, int n, double& r)
{
    r = 1.0;
    double base = x;
    while (n > 0) {
        if (n & 1)
            r *= base;
        n >>= 1;
        if (n > 0)
            base *= base;
    }
    return std::isfinite(r);
}

// The binomial term after k steps of the product: (1 - p)^n times n over i times (p/(1 - p))^i.
// Adds the terms into sum when sum is given. False on a floating-point fault.
bool BinomialTerms(Word n, Word k, double p, double& term, double* sum)
{
    if (!IntPower(1 - p, n, term))
        return false;
    const double r = p / (1 - p);
    if (sum)
        *sum = term;
    for (int i = 1; i <= k; ++i) {
        term = term * (n - i + 1) / i * r;
        if (sum)
            *sum = *sum + term;
    }
    return std::isfinite(term) && (!sum || std::isfinite(*sum));
}

bool BinomialArgumentsOk(Word n, Word k, double p)
{
    return p >= 0 && p <= 1 && k <= n;  // false for a NaN p
}

}  // namespace

void InitSpecialFunctions()
{
    LnSqrtPi = std::log(std::sqrt(kPi));
    FacTab[0] = 1;
    FacTab[1] = 1;
    FacLnTab[0] = 0;
    FacLnTab[1] = 0;
    for (int k = 2; k <= 33; ++k) {
        FacTab[k] = k * FacTab[k - 1];
        FacLnTab[k] = std::log(FacTab[k]);
    }
    for (int k = 34; k <= 100; ++k)
        FacLnTab[k] = GammLn(k + 1);
}

double CalcFac(double x)
{
    if (x < 171 && x == std::nearbyint(std::fabs(x))) {
        const int n = static_cast<int>(x);
        if (n <= 1)
            return 1.0;
        if (n <= 33) {
            InitNumLib();
            return FacTab[n];
        }
        return CalcExp(GammLn(n + 1));
    }
    return Fail(2, 1.0);
}

double GammLn(double x)
{
    if (x >= 1) {
        const LanczosTerms l = Lanczos(x);
        const double r = (l.z + 0.5) * std::log(l.t) - l.t + std::log(kSqrtTwoPi * l.s);
        // Beyond about 2.5e305 the value itself is out of range.
        if (!std::isfinite(r))
            return Fail(15, 0.0);
        return r;
    }
    if (IsPoleBelowOne(x))
        return Fail(15, 0.0);
    // The series at 0; just below 0 gamma is negative, and the logarithm of x reports it (7).
    if (std::fabs(x) < kNearZero)
        return -CalcLn(x) - x * (kEulerGamma - kPiSquaredOver12 * x);
    const double z = 1 - x;  // reflection: gamma(x) gamma(1 - x) = pi / sin(pi x)
    return CalcLn(kPi * z) - GammLn(z + 1) - CalcLn(std::sin(kPi * z));
}

double DiGamma(double x)
{
    if (x >= 1) {
        const LanczosTerms l = Lanczos(x);
        double ds = 0;
        for (int j = 0; j < 6; ++j) {
            const double d = l.z + (j + 1);
            ds -= kLanczos[j] / (d * d);
        }
        return CalcLn(l.t) - CalcDiv(5, l.t) + CalcDiv(ds, l.s);
    }
    if (IsPoleBelowOne(x))
        return Fail(15, 0.0);
    if (std::fabs(x) < kNearZero)  // the derivative of GammLn's series at 0
        return CalcDiv(-1, x) - kEulerGamma + 2 * kPiSquaredOver12 * x;
    const double z = 1 - x;
    return DiGamma(z + 1) + CalcDiv(-1, z) + kPi * CalcDiv(std::cos(kPi * z), std::sin(kPi * z));
}

void GammSer(double& r, double a, double x)
{
    if (x <= 0) {
        r = 0;
        if (x < 0)
            CalcErr = 10;
        return;
    }
    double ap = a;
    double term = 1 / a;
    double sum = term;
    bool converged = false;
    for (int n = 1; n <= kGammaSteps; ++n) {
        ap += 1;
        term = term * x / ap;
        sum += term;
        if (std::fabs(term) < std::fabs(sum) * kGammaTolerance) {
            converged = true;
            break;
        }
    }
    if (!converged)
        CalcErr = 10;
    r = CalcMul(sum, GammaPrefactor(a, x));
}

void GammCF(double& r, double a, double x)
{
    if (CalcErr != 0)
        return;
    double g = 0, gold = 0;
    double a0 = 1, b0 = 0, a1 = x, b1 = 1, fac = 1;
    bool converged = false;
    for (int n = 1; n <= kGammaSteps; ++n) {
        const double an = n;
        const double ana = an - a;
        a0 = (a1 + a0 * ana) * fac;
        b0 = (b1 + b0 * ana) * fac;
        const double anf = an * fac;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (!std::isfinite(a1) || !std::isfinite(b1))
            break;  // a huge x overflows the recurrence: no convergence, g stays finite
        if (a1 != 0) {
            fac = 1 / a1;
            g = b1 * fac;
            if (std::fabs((g - gold) / g) < kGammaTolerance) {
                converged = true;
                break;
            }
            gold = g;
        }
    }
    if (!converged)
        CalcErr = 10;
    r = CalcMul(g, GammaPrefactor(a, x));
}

namespace {

// P(a, x) and Q(a, x) together: the series below a + 1, the continued fraction above.
// False (with CalcErr 15) for arguments outside the domain.
bool IncompleteGamma(double a, double x, double& p, double& q)
{
    if (!(x >= 0) || !(a > 0)) {
        CalcErr = 15;
        return false;
    }
    CurGln = GammLn(a);
    double r = 0;
    // For a tiny a, P is within a of 1 and Q about a times E1(x): the tolerance of the series and
    // the error of CurGln would take them outside [0, 1].
    if (x < a + 1) {
        GammSer(r, a, x);
        p = AsProbability(r);
        q = 1 - p;
    } else {
        GammCF(r, a, x);
        q = AsProbability(r);
        p = 1 - q;
    }
    return true;
}

}  // namespace

double GammP(double a, double x)
{
    double p, q;
    return IncompleteGamma(a, x, p, q) ? p : 1.0;
}

double GammQ(double a, double x)
{
    double p, q;
    return IncompleteGamma(a, x, p, q) ? q : 1.0;
}

double CalcPhi(double x)
{
    if (std::isnan(x))
        return Fail(15, 0.0);
    if (x > 10)
        return 1.0;
    if (x < -37)
        return 0.0;
    InitNumLib();
    const double t = x * x / 2;
    CurGln = LnSqrtPi;
    double r = 0;
    if (t < 1.5) {
        GammSer(r, 0.5, t);
        return x < 0 ? 0.5 - r / 2 : 0.5 + r / 2;
    }
    GammCF(r, 0.5, t);
    return x < 0 ? r / 2 : 1 - r / 2;
}

double CalcInvPhi(double p)
{
    if (std::isnan(p))
        return Fail(11, 0.0);
    if (p <= 0)
        return Fail(11, -10.0);
    if (p >= 1) {
        if (p > 1)
            CalcErr = 11;
        return 10.0;
    }
    const double q = p <= 0.5 ? p : 1 - p;
    // A rational first guess for the upper tail, then Newton steps on CalcPhi.
    const double t = std::sqrt(-2 * std::log(q));
    double x = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                       (1 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    double target;
    if (p <= 0.5) {
        x = -x;
        target = p;
    } else {
        target = 1 - q;
    }
    const int steps = target < 1e-150 ? 5 : 2;
    for (int i = 0; i < steps; ++i) {
        // Far in the lower tail the density underflows; a step that would divide by it (or run
        // off to an infinity) is not taken, and the last estimate stands.
        const double density = std::exp(-x * x / 2) / kSqrtTwoPi;
        if (density == 0)
            break;
        const double next = x - (CalcPhi(x) - target) / density;
        if (!std::isfinite(next))
            break;
        x = next;
    }
    return x;
}

double Erf(double x)
{
    const double x2 = CalcSqr(x);
    // Below 2 to the -511th the guarded square is 0, and P(1/2, 0) would be 0 too. There erf x is
    // 2x/sqrt(pi) (1 - x^2/3 + ...), and the correction lies far below the last digit.
    if (x2 == 0 && x != 0)
        return CalcMul(TwoOverSqrtPi(), x);
    const double r = GammP(0.5, x2);
    return x < 0 ? -r : r;
}

double ErfC(double x)
{
    // The square is guarded like Erf's, so a huge x reports its overflow instead of running the
    // continued fraction on an infinity.
    const double x2 = CalcSqr(x);
    return x < 0 ? 1 + GammP(0.5, x2) : GammQ(0.5, x2);
}

double ErfDiff(double x)
{
    return CalcMul(TwoOverSqrtPi(), CalcExp(-CalcSqr(x)));
}

double ErfDiffKald(double x)
{
    return -ErfDiff(x);
}

double BetaCF(double a, double b, double x)
{
    const double qab = a + b, qap = a + 1, qam = a - 1;
    double am = 1, bm = 1, az = 1;
    double bz = 1 - qab * x / qap;
    for (int m = 1; m <= kBetaSteps; ++m) {
        const double em = m, tem = 2.0 * m;
        double d = em * (b - m) * x / ((qam + tem) * (a + tem));
        const double ap = az + d * am;
        const double bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
        const double app = ap + d * az;
        const double bpp = bp + d * bz;
        const double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1;
        // An infinity or NaN here is the floating-point fault of the platform's arithmetic.
        if (!std::isfinite(am) || !std::isfinite(bm) || !std::isfinite(az))
            return Fail(15, 0.0);
        if (std::fabs(az - aold) < kBetaTolerance * std::fabs(az))
            return az;
    }
    CalcErr = 15;
    return az;
}

double BetaI(double a, double b, double x)
{
    if (!(a > 0) || !(b > 0))
        return Fail(15, 1.0);
    if (!(x >= 0))
        return Fail(15, 0.0);
    if (x > 1)
        return Fail(15, 1.0);
    double bt = 0;
    if (x != 0 && x != 1) {
        const double lnBeta = CalcSub(GammLn(CalcAdd(a, b)), CalcAdd(GammLn(a), GammLn(b)));
        const double lnPowers = CalcAdd(CalcMul(a, CalcLn(x)), CalcMul(b, CalcLn(CalcSub(1, x))));
        bt = CalcExp(CalcAdd(lnBeta, lnPowers));
    }
    const double split = CalcDiv(CalcAdd(a, 1), CalcAdd(CalcAdd(a, b), 2));
    if (x < split)
        return AsProbability(CalcDiv(CalcMul(bt, BetaCF(a, b, x)), a));
    return AsProbability(CalcSub(1, CalcDiv(CalcMul(bt, BetaCF(b, a, CalcSub(1, x))), b)));
}

double ChiSqr(Word n, double x)
{
    return GammP(n / 2.0, x / 2);
}

double StudentT(Word n, double t)
{
    return BetaI(n / 2.0, 0.5, CalcDiv(n, CalcAdd(n, CalcMul(t, t))));
}

double FDistr(Word m, Word n, double F)
{
    return BetaI(n / 2.0, m / 2.0, CalcDiv(n, CalcAdd(n, CalcMul(m, F))));
}

double FacLn(Word n)
{
    if (n <= 100) {
        InitNumLib();
        return FacLnTab[n];
    }
    return GammLn(n + 1.0);
}

double Bico(Word n, Word k)
{
    if (k > n)
        return Fail(15, 1.0);
    if (k == 0 || k == n)
        return 1.0;
    return std::nearbyint(CalcExp(FacLn(n) - FacLn(k) - FacLn(n - k)));
}

double BinCdf(Word n, Word k, double p)
{
    if (!BinomialArgumentsOk(n, k, p))
        return Fail(15, 0.0);
    if (p == 1)  // every trial succeeds: X = n
        return k == n ? 1.0 : 0.0;
    if (n <= 11) {
        double term, sum;
        if (!BinomialTerms(n, k, p, term, &sum))
            return Fail(6, 0.0);
        return AsProbability(sum);
    }
    if (k == n)
        return 1.0;
    return CalcSub(1, BetaI(k + 1, n - k, p));
}

double BinPdf(Word n, Word k, double p)
{
    if (!BinomialArgumentsOk(n, k, p))
        return Fail(15, 0.0);
    double r;
    if (k == n) {
        if (!IntPower(p, n, r))
            return Fail(6, 0.0);
        return r;
    }
    if (k == 0) {
        if (!IntPower(1 - p, n, r))
            return Fail(6, 0.0);
        return r;
    }
    if (p == 0 || p == 1)  // X is 0 or n, and 0 < k < n
        return 0.0;
    if (n <= 39) {
        if (!BinomialTerms(n, k, p, r, nullptr))
            return Fail(6, 0.0);
        return r;
    }
    double pk, qk;
    if (!IntPower(p, k, pk) || !IntPower(1 - p, n - k, qk))
        return Fail(6, 0.0);
    const double lnBico = FacLn(n) - FacLn(k) - FacLn(n - k);
    if (lnBico > 709.0) {
        // The coefficient alone is beyond the Double range although the probability is not:
        // take the product in logarithms (the powers are then positive, p being inside (0, 1)).
        const double lnP = lnBico + k * std::log(p) + (n - k) * std::log(1 - p);
        return CalcExp(lnP);
    }
    r = Bico(n, k) * pk * qk;
    if (!std::isfinite(r))
        return Fail(6, 0.0);
    return r;
}
