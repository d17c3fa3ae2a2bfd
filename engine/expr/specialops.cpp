#include "engine/expr/specialops.h"

#include "engine/text/besked.h"
#include "engine/expr/colfunccall.h"
#include "engine/numlib/colfunc.h"
#include "engine/numlib/columnaccess.h"
#include "engine/numlib/colaggregates.h"
#include "engine/expr/compileerrors.h"
#include "engine/expr/exprobject.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/functions.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numberformat.h"
#include "engine/expr/vocabulary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Special operations nested inside each other's sub-code (an integral of a zero of ...) deeper
// than this end with StatusForDybt before the native stack runs out.
constexpr int MaxSpecialDybde = 32;
int gDybde = 0;

constexpr int MaxNewtonSkridt = 100;
constexpr int MaxBrentSkridt = 100;
constexpr int MaxIndsnaevring = 1000;  // steps of the narrowing before the minimum search
constexpr int MaxBracketDybde = 16;    // halvings while looking for a change of sign
constexpr int RombergTrin = 20;
constexpr int RombergPunkter = 5;
constexpr double RombergRelTol = 1e-6;
// An integral whose estimate moves by less than this part of the integral of |f| has converged,
// also when the integral itself is 0 (the integrand cancels over the interval).
constexpr double RombergAbsTol = 1e-10;
constexpr double ZeroesMaxStykker = 5000;  // the scan's step is at least the interval / this

int Fortegn(double v)
{
    return (v > 0) - (v < 0);
}

// A column as the column access knows it: the data model's objects are tDataObjekt first, so the
// address in the reference is the column's.
top_datt* Sjl(double ref)
{
    return reinterpret_cast<top_datt*>(TalTilObjekt(ref));
}

bool ErHeltal(double v)
{
    return std::isfinite(v) && std::trunc(v) == v;
}

// The inline region of a form: the running variable's stack index and where the function, its
// derivative, the bounds and the continuation begin.
struct tRegion {
    int slot = 0;
    Word f = 0;
    Word fd = 0;
    Word graenser = 0;
    Word videre = 0;
};

enum class tForm { Soege, Integral, Seq };

// One special operation on the running evaluation.
class tSpecialOp {
public:
    explicit tSpecialOp(tUdregnTilstand& aSt) : st(aSt) {}

    void Udfoer(Byte op, Byte k);

private:
    tUdregnTilstand& st;
    tRegion r;

    bool Ok()
    {
        if (CalcErr != 0 && st.status == 0)
            st.status = CalcErr;
        return st.status == 0;
    }
    bool Fejl(Integer status)
    {
        if (st.status == 0)
            st.status = status;
        return false;
    }
    void Push(double v)
    {
        if (Ok())
            st.Push(v);
    }

    bool LaesRegion(Word a, tForm form);
    bool Vaerdi(Word start, double x, double& y);
    bool F(double x, double& y) { return Vaerdi(r.f, x, y); }
    bool Fd(double x, double& y) { return Vaerdi(r.fd, x, y); }
    bool Graenser(int n, double* v);

    void SpcFunk(Byte k);
    void SjlAFunk(Byte k);
    void PolVal();
    void PolDiff(Byte k);
    void SjlFunk(Byte k);

    int FindBracket(double l, double h, double eps, int dybde, double& lo, double& hi);
    bool Newton(double lo, double hi, double tol, double& x);
    void Nulpunkt();
    void MinPos();
    bool Brent(double a, double b, double tol1, double& x);
    void Integral();
    bool Trapez(int n, double a, double b, double& s, double& sAbs);
    void Seq(top_datt* R);
    void Nulpunkter(top_datt* R);
};

// The region of the form whose head word is at a (its operand the jump record). Every part must
// lie after the head and before the end, in order, so that every run moves forward.
bool tSpecialOp::LaesRegion(Word a, tForm form)
{
    tJpAdr j;
    if (!st.JpAdrOk(OrdOperand(st.Ord(a)), j))
        return false;
    const Word slotOrd = st.Ord(Word(a + 1));
    if (OrdOp(slotOrd) != op_Slot)
        return Fejl(StatusFejl);
    r.slot = int(st.base) + OrdOperand(slotOrd);
    r.f = Word(a + 2);
    const int n = st.KonstOrd();
    int fd = 0, graenser = 0, videre = 0;
    switch (form) {
    case tForm::Soege:
        fd = a + j.ad1;
        graenser = a + j.ad2;
        videre = a + j.ad3;
        break;
    case tForm::Integral:
        fd = graenser = a + j.ad1;
        videre = a + j.ad2;
        break;
    case tForm::Seq:
        fd = graenser = a + j.ad2;
        videre = a + j.ad3;
        break;
    }
    if (!(r.f < fd && fd <= graenser && graenser < videre && videre < n))
        return Fejl(StatusFejl);
    r.fd = Word(fd);
    r.graenser = Word(graenser);
    r.videre = Word(videre);
    return true;
}

// The value at x of the sub-code from start: x goes into the running variable's slot.
bool tSpecialOp::Vaerdi(Word start, double x, double& y)
{
    st.SetAbsolut(r.slot, x);
    if (!Ok())
        return false;
    if (!KoerDelKode(start))
        return Fejl(StatusFejl);  // (the status of the failed run is kept)
    y = st.Pop();
    return true;
}

// Runs the bounds' code; v[0 .. n-1] are the bounds in the order written.
bool tSpecialOp::Graenser(int n, double* v)
{
    if (!KoerDelKode(r.graenser))
        return Fejl(StatusFejl);
    for (int i = n - 1; i >= 0; --i)
        v[i] = st.Pop();
    return true;
}

void tSpecialOp::SpcFunk(Byte k)
{
    double arg[3] = {0, 0, 0};
    const int n = std::clamp(SpcFunkParamAntal(k), 1, 3);
    for (int i = n - 1; i >= 0; --i)
        arg[i] = st.Pop();
    Push(KaldSpcFunk(k, arg));
}

void tSpecialOp::SjlAFunk(Byte k)
{
    double v = 0;
    switch (k) {
    case sAf_det:
        if (!SjlFuncMDet(Sjl(st.Pop()), v))
            return void(Fejl(StatusIntetResultat));
        return Push(v);
    case sAf_polval:
        return PolVal();
    case sAf_median:
        if (!SjlMedianOk(Sjl(st.Pop()), v))
            return void(Fejl(StatusIntetResultat));
        return Push(v);
    case sAf_interpol: {
        const double x = st.Pop();
        const double orden = st.Pop();
        top_datt* ay = Sjl(st.Pop());
        top_datt* ax = Sjl(st.Pop());
        if (!ErHeltal(orden) || orden < 1 || orden > 10)
            return void(Fejl(3));
        double dy = 0;
        if (!SjlInterpolOk(ax, ay, Word(orden), v, dy, x))
            return void(Fejl(StatusIntetResultat));
        return Push(v);
    }
    default:
        Fejl(StatusIntetResultat);
        return;
    }
}

// polval(a, x): the polynomial with the coefficient of x^i in row i, by Horner's scheme.
void tSpecialOp::PolVal()
{
    const double x = st.Pop();
    top_datt* a = Sjl(st.Pop());
    const Integer n = SjlLaengde(a) - 1;
    if (n < 0)
        return void(Fejl(StatusIkkeProgramSoejle));
    double rv = 0, c = 0;
    if (!SjlVaerdiOk(a, Word(n), rv))
        return void(Fejl(StatusIntetResultat));
    for (Integer i = n - 1; i >= 0; --i) {
        if (!SjlVaerdiOk(a, Word(i), c))
            return void(Fejl(StatusIntetResultat));
        rv = CalcAdd(CalcMul(rv, x), c);
        if (!Ok())
            return;
    }
    Push(rv);
}

// The k-th derivative at x of the polynomial in column a.
void tSpecialOp::PolDiff(Byte k)
{
    const double x = st.Pop();
    top_datt* a = Sjl(st.Pop());
    const Integer m = SjlLaengde(a) - 1;
    if (m < 0)
        return void(Fejl(StatusIntetResultat));
    double rv = 0;
    for (Integer i = m; i >= Integer(k); --i) {
        double c = 0;
        if (!SjlVaerdiOk(a, Word(i), c))
            return void(Fejl(StatusIntetResultat));
        for (Integer f = i; f > i - Integer(k); --f)
            c = CalcMul(c, f);
        rv = CalcAdd(CalcMul(rv, x), c);
        if (!Ok())
            return;
    }
    Push(rv);
}

// A column function: the arguments by the letters of its signature from the last, then the
// result column below them.
void tSpecialOp::SjlFunk(Byte k)
{
    if (k == tsf_seq || k == tsf_zeroes || k == tsf_intersects) {
        top_datt* R = Sjl(st.Pop());
        const Word a = st.pc;
        if (!LaesRegion(a, k == tsf_seq ? tForm::Seq : tForm::Soege))
            return;
        if (k == tsf_seq)
            Seq(R);
        else
            Nulpunkter(R);
        st.pc = r.videre;
        return;
    }
    QString sig;
    SjlFuncParTyper(tSjlFunc_nr(k), sig);
    std::vector<top_datt*> cols;
    std::vector<double> nums;
    for (qsizetype i = sig.size(); i-- > 0;) {
        const double v = st.Pop();
        switch (sig[i].unicode()) {
        case 's':
            cols.push_back(Sjl(v));
            break;
        case 'b':
            nums.push_back(v > 0 ? 1 : 0);
            break;
        case 'i':
            if (!ErHeltal(v) || v < 1 || v > 65535)
                return void(Fejl(3));
            nums.push_back(v);
            break;
        default:
            nums.push_back(v);
            break;
        }
    }
    std::reverse(cols.begin(), cols.end());
    std::reverse(nums.begin(), nums.end());
    top_datt* R = Sjl(st.Pop());
    if (!KaldSjlFunc(tSjlFunc_nr(k), cols.data(), int(cols.size()), R, nums.data(),
                     int(nums.size())))
        Fejl(StatusIntetResultat);
}

// Looks for a change of sign (or a zero end) in [l, h], halving it while it is longer than eps:
// 1 with the bracket found, 0 when there is none, -1 when an evaluation failed.
int tSpecialOp::FindBracket(double l, double h, double eps, int dybde, double& lo, double& hi)
{
    double fl = 0, fh = 0;
    if (!F(l, fl) || !F(h, fh))
        return -1;
    if (Fortegn(fl) * Fortegn(fh) < 1) {
        lo = l;
        hi = h;
        return 1;
    }
    const double m = l / 2 + h / 2;
    if (!(h - l > eps) || dybde >= MaxBracketDybde || m <= l || m >= h)
        return 0;
    const int venstre = FindBracket(l, m, eps, dybde + 1, lo, hi);
    if (venstre != 0)
        return venstre;
    return FindBracket(m, h, eps, dybde + 1, lo, hi);
}

// The zero in the bracket [lo, hi]: Newton steps from the middle, a halving of the bracket
// wherever a step would leave it or does not shrink fast enough; at most 100 steps, and no more
// once the step is below tol or the halving no longer moves.
bool tSpecialOp::Newton(double lo, double hi, double tol, double& x)
{
    double fl = 0, fh = 0;
    if (!F(lo, fl) || !F(hi, fh))
        return false;
    if (fl == 0 || fh == 0) {
        x = fl == 0 ? lo : hi;
        return true;
    }
    const int s = Fortegn(fl);
    x = lo / 2 + hi / 2;
    double dx = std::fabs(hi - lo), dxold = dx;
    double fx = 0, dfx = 0;
    if (!F(x, fx) || !Fd(x, dfx))
        return false;
    for (int i = 0; i < MaxNewtonSkridt; ++i) {
        bool halver = true;
        if (2 * std::fabs(fx) < std::fabs(dxold * dfx)) {
            double skridt = 0, xn = 0;
            if (DivOk(skridt, fx, dfx) == 0 && SubOk(xn, x, skridt) == 0 && xn >= lo && xn <= hi) {
                dxold = dx;
                dx = skridt;
                x = xn;
                halver = false;
            }
        }
        if (halver) {
            dxold = dx;
            dx = (hi - lo) / 2;
            const double xn = lo + dx;
            if (xn <= lo || xn >= hi) {
                x = xn;
                return true;  // the bracket is as narrow as the numbers allow
            }
            x = xn;
        }
        if (std::fabs(dx) < tol)
            return true;
        if (!F(x, fx) || !Fd(x, dfx))
            return false;
        if (fx == 0)
            return true;
        if (Fortegn(fx) == s)
            lo = x;
        else
            hi = x;
    }
    return true;
}

// zero(f, x, lo, hi)
void tSpecialOp::Nulpunkt()
{
    double g[2];
    if (!Graenser(2, g))
        return;
    double lo = std::min(g[0], g[1]), hi = std::max(g[0], g[1]);
    if (lo == hi) {
        double y = 0;
        if (!F(lo, y))
            return;
        if (y != 0)
            return void(Fejl(StatusIntetResultat));
        return Push(lo);
    }
    const double eps = CalcSub(hi, lo) / 1000;
    if (!Ok())
        return;
    const int fundet = FindBracket(lo, hi, eps, 0, lo, hi);
    if (fundet < 0)
        return;
    if (fundet == 0)
        return void(Fejl(StatusIntetResultat));
    const double tol = AfrundCifre(12, std::max(std::fabs(lo), std::fabs(hi)));
    double x = 0;
    if (Newton(lo, hi, tol, x))
        Push(x);
}

// minpos(f, x, lo, hi); maxpos runs on the negated function.
void tSpecialOp::MinPos()
{
    double g[2];
    if (!Graenser(2, g))
        return;
    double a = std::min(g[0], g[1]), b = std::max(g[0], g[1]);
    const double tol1 = AfrundCifre(8, std::max(std::fabs(a), std::fabs(b)));
    double y = 0;
    if (a == b) {
        if (F(a, y))
            Push(a);
        return;
    }
    const double step = CalcSub(b, a) / 1000;
    if (!Ok())
        return;
    // Narrow [a, b] from both ends to where the function falls from a and rises to b, in at
    // most 1000 steps each; when the ends meet, the minimum is at the lower end value.
    double fa = 0, fb = 0, da = 0, db = 0;
    if (!F(a, fa) || !F(b, fb) || !Fd(a, da) || !Fd(b, db))
        return void(Fejl(StatusIntetResultat));
    const double ende = fa <= fb ? a : b;
    const double a0 = a, b0 = b;
    for (int i = 1; i <= MaxIndsnaevring && db <= 0 && a < b; ++i) {
        b = b0 - i * step;
        if (!Fd(b, db))
            return void(Fejl(StatusIntetResultat));
    }
    for (int i = 1; i <= MaxIndsnaevring && da >= 0 && a < b; ++i) {
        a = a0 + i * step;
        if (!Fd(a, da))
            return void(Fejl(StatusIntetResultat));
    }
    if (a >= b || b - a < step / 2)
        a = b = ende;
    if (std::fabs(b - a) < tol1)
        return Push(a);
    double x = 0;
    if (Brent(a, b, tol1, x)) {
        Push(x);
    } else if (st.status == 0) {
        st.status = StatusIntetResultat;
        BeskedTal(UdtrFejlTekst(30), MaxBrentSkridt);
        st.Push(x);
    }
}

// Brent's minimisation with derivatives in [a, b]: true with the minimum's position; false after
// 100 rounds (x is then the best so far) or a failing evaluation (the status is set).
bool tSpecialOp::Brent(double a, double b, double tol1, double& x)
{
    const double tol2 = 2 * tol1;
    x = a / 2 + b / 2;
    double fx = 0, dx = 0;
    if (!F(x, fx) || !Fd(x, dx))
        return false;
    double w = x, v = x, fw = fx, fv = fx, dw = dx, dv = dx;
    double e = 0, d = 0;
    for (int iter = 0; iter < MaxBrentSkridt; ++iter) {
        const double xm = a / 2 + b / 2;
        if (std::fabs(x - xm) < tol2 - (b - a) / 2)
            return true;
        bool halver = true;
        if (std::fabs(e) > tol1) {
            double d1 = 2 * (b - a), d2 = d1;
            if (dw != dx)
                d1 = (w - x) * dx / (dx - dw);
            if (dv != dx)
                d2 = (v - x) * dx / (dx - dv);
            const double u1 = x + d1, u2 = x + d2;
            const bool ok1 = a < u1 && u1 < b && Fortegn(dx) * Fortegn(d1) < 1;
            const bool ok2 = a < u2 && u2 < b && Fortegn(dx) * Fortegn(d2) < 1;
            const double olde = e;
            e = d;
            if (ok1 || ok2) {
                if (ok1 && ok2)
                    d = std::fabs(d1) < std::fabs(d2) ? d1 : d2;
                else
                    d = ok1 ? d1 : d2;
                if (std::fabs(d) <= std::fabs(olde / 2)) {
                    halver = false;
                    const double u = x + d;
                    if (u - a < tol2 || b - u < tol2)
                        d = std::copysign(tol1, xm - x);
                }
            }
        }
        if (halver) {
            e = dx >= 0 ? a - x : b - x;
            d = e / 2;
        }
        double u, fu = 0;
        if (std::fabs(d) >= tol1) {
            u = x + d;
            if (!F(u, fu))
                return false;
        } else {
            u = x + std::copysign(tol1, d);
            if (!F(u, fu))
                return false;
            if (fu > fx)
                return true;
        }
        double du = 0;
        if (!Fd(u, du))
            return false;
        if (fu <= fx) {
            if (u >= x)
                a = x;
            else
                b = x;
            v = w, fv = fw, dv = dw;
            w = x, fw = fx, dw = dx;
            x = u, fx = fu, dx = du;
        } else {
            if (u < x)
                a = u;
            else
                b = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw, dv = dw;
                w = u, fw = fu, dw = du;
            } else if (fu < fv || v == x || v == w) {
                v = u, fv = fu, dv = du;
            }
        }
    }
    return false;
}

// Stage n of the trapezoid refinement of f over [a, b], and the same of |f|.
bool tSpecialOp::Trapez(int n, double a, double b, double& s, double& sAbs)
{
    double y0 = 0, y1 = 0;
    if (n == 1) {
        if (!F(a, y0) || !F(b, y1))
            return false;
        s = (b - a) / 2 * (y0 + y1);
        sAbs = std::fabs(b - a) / 2 * (std::fabs(y0) + std::fabs(y1));
        return true;
    }
    const double tnm = std::ldexp(1.0, n - 2);  // points this stage adds
    const double del = (b - a) / tnm;
    double x = a + del / 2, sum = 0, sumAbs = 0;
    for (double j = 0; j < tnm; ++j, x += del) {
        if (!F(x, y0))
            return false;
        sum += y0;
        sumAbs += std::fabs(y0);
    }
    s = (s + (b - a) * sum / tnm) / 2;
    sAbs = (sAbs + std::fabs(b - a) * sumAbs / tnm) / 2;
    return true;
}

// Neville's scheme: the value at 0 of the polynomial through the points (h[i], s[i]) and its
// last correction. False when a division fails.
bool Ekstrapoler(const double* h, const double* s, int n, double& ss, double& dss)
{
    double c[RombergPunkter], d[RombergPunkter];
    int ns = 0;
    double dif = std::fabs(h[0]);
    for (int i = 0; i < n; ++i) {
        const double dift = std::fabs(h[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = d[i] = s[i];
    }
    ss = s[ns--];
    for (int m = 1; m < n; ++m) {
        for (int i = 0; i < n - m; ++i) {
            const double ho = h[i], hp = h[i + m];
            double den = 0;
            if (DivOk(den, c[i + 1] - d[i], ho - hp) != 0)
                return false;
            d[i] = hp * den;
            c[i] = ho * den;
        }
        dss = 2 * (ns + 1) < n - m ? c[ns + 1] : d[ns--];
        ss += dss;
    }
    return std::isfinite(ss) && std::isfinite(dss);
}

// integrate(f, x, lo, hi): Romberg's method.
void tSpecialOp::Integral()
{
    double g[2];
    if (!Graenser(2, g))
        return;
    const double a = g[0], b = g[1];
    double h[RombergTrin + 1], s[RombergTrin + 1];
    double sj = 0, sAbs = 0;
    h[0] = 1;
    for (int j = 0; j < RombergTrin; ++j) {
        if (!Trapez(j + 1, a, b, sj, sAbs))
            return;
        s[j] = sj;
        if (!std::isfinite(sj))
            break;
        if (j + 1 >= RombergPunkter) {
            double ss = 0, dss = 0;
            const int k = j + 1 - RombergPunkter;
            if (!Ekstrapoler(h + k, s + k, RombergPunkter, ss, dss))
                break;
            if (std::fabs(dss) < RombergRelTol * std::fabs(ss) ||
                std::fabs(dss) <= RombergAbsTol * sAbs)
                return Push(ss);
        }
        h[j + 1] = h[j] / 4;
    }
    Fejl(StatusIntetResultat);
}

// seq(f, x, lo, hi): f at lo, lo + 1, ..., hi into rows 0, 1, ...
void tSpecialOp::Seq(top_datt* R)
{
    SjlRydFra(R, 0);
    double g[2];
    if (!Graenser(2, g))
        return;
    const double fra = g[0], til = g[1];
    if (!ErHeltal(fra) || !ErHeltal(til))
        return void(Fejl(3));
    if (til < fra)
        return;
    // More values than a column holds would only run for nothing.
    if (til - fra >= SjlMaxRaekker)
        return void(Fejl(StatusIngenVaerdi));
    const int antal = int(til - fra) + 1;
    for (int i = 0; i < antal; ++i) {
        double y = 0;
        if (!F(fra + i, y))
            return;
        SjlPutTal(R, Word(i), y);
    }
}

// zeroes(f, x, lo, hi, h): the zeros found piece by piece of length h into rows 0, 1, ...
void tSpecialOp::Nulpunkter(top_datt* R)
{
    SjlRydFra(R, 0);
    double g[3];
    if (!Graenser(3, g))
        return;
    double h = g[2];
    const double lo = std::min(g[0], g[1]), hi = std::max(g[0], g[1]);
    if (!(h > 0))
        return void(Fejl(StatusIntetResultat));
    const double mindst = CalcSub(hi, lo) / ZeroesMaxStykker;
    if (!Ok())
        return;
    h = std::max(h, mindst);
    const double tol = AfrundCifre(12, std::max(std::fabs(lo), std::fabs(hi)));
    Word raekke = 0;
    double x = lo;
    while (x < hi && raekke < SjlMaxRaekker) {
        const double x1 = std::min(x + h, hi);
        double fx = 0, fx1 = 0;
        if (!F(x, fx) || !F(x1, fx1))
            return;
        double naeste = x + h;
        if (fx1 == 0 && x1 < hi) {
            naeste = x + h / 2;  // the zero at x1 then lies inside the next piece
        } else if (fx == 0) {
            SjlPutTal(R, raekke++, x);
        } else if (Fortegn(fx) * Fortegn(fx1) < 1) {
            double z = 0;
            if (!Newton(x, x1, tol, z))
                return;
            SjlPutTal(R, raekke++, z);
        }
        if (!(naeste > x))
            return;  // the step no longer moves x
        x = naeste;
    }
}

void tSpecialOp::Udfoer(Byte op, Byte k)
{
    switch (op) {
    case op_SpcFunk:
        return SpcFunk(k);
    case op_SpcDiff:
        return Push(KaldSpcDiff(k, st.Pop()));
    case op_SjlAFunk:
        return SjlAFunk(k);
    case op_PolDiff:
        return PolDiff(k);
    case op_SjlFunk:
        return SjlFunk(k);
    case op_Nulpunkt:
    case op_MinPos:
    case op_MaxPos:
    case op_Integral: {
        const Word a = Word(st.pc - 1);
        if (!LaesRegion(a, op == op_Integral ? tForm::Integral : tForm::Soege))
            return;
        if (op == op_Nulpunkt)
            Nulpunkt();
        else if (op == op_Integral)
            Integral();
        else
            MinPos();
        st.pc = r.videre;
        return;
    }
    default:
        Fejl(StatusFejl);
        return;
    }
}

}  // namespace

void UdfoerSpecialOp(tUdregnTilstand& st, Byte op, Byte k)
{
    if (gDybde >= MaxSpecialDybde) {
        st.status = StatusForDybt;
        return;
    }
    ++gDybde;
    tSpecialOp(st).Udfoer(op, k);
    --gDybde;
}
