#include "graphs/fit/logistic.h"

#include "engine/numlib/guarded.h"

#include <cmath>

tValiditet LgsModel(double x, const tDblArr& a, tDblArr& Vals)
{
    const double e = std::exp(-a[1] * x);
    const double d = a[2] * e + 1;
    Vals[0] = a[0] / d;
    Vals[1] = 1 / d;
    Vals[3] = -e * Vals[0] / d;
    Vals[2] = -x * a[2] * Vals[3];
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(Vals[size_t(i)]))
            return va_na;
    return va_tal;
}

namespace {

// The pairs of consecutive points of one start estimate, with the flag of a y <= 0 met.
class tLgsPar {
public:
    explicit tLgsPar(const tFitPunkter& punkter) : mPunkter(punkter) {}

    // The point when it exists and y > 0; an existing point with y <= 0 sets the flag false.
    bool LgsPunktOk(Word nr, double& x, double& y)
    {
        if (!mPunkter.PunktOk(nr, x, y))
            return false;
        if (!(y > 0))
            mOk = false;
        return y > 0;
    }

    // The pair nr, nr + 1: its mean y and its relative growth g. False for a pair that does not
    // count; Fejl() tells whether that was an error rather than a pair to skip.
    bool LgsParOk(Word nr, double& ym, double& g)
    {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        const bool p1 = LgsPunktOk(nr, x1, y1);
        const bool p2 = LgsPunktOk(Word(nr + 1), x2, y2);
        if (!p1 || !p2 || x1 == x2)
            return false;
        double dy = 0;
        double dx = 0;
        double n = 0;
        if (SubOk(dy, y2, y1) != 0 || SubOk(dx, x2, x1) != 0 || DivOk(ym, y1 + y2, 2.0) != 0
            || MulOk(n, dx, ym) != 0 || DivOk(g, dy, n) != 0) {
            mRegnefejl = true;
            return false;
        }
        return true;
    }

    bool Fejl() const { return !mOk || mRegnefejl; }

private:
    const tFitPunkter& mPunkter;
    bool mOk = true;
    bool mRegnefejl = false;
};

} // namespace

Byte LgsStartGaet(const tFitPunkter& punkter, double& M, double& b, double& c)
{
    tLgsPar par(punkter);
    double S = 0;
    double Sym = 0;
    double Sg = 0;
    for (Integer nr = 0; nr < punkter.Sidste; ++nr) {
        double ym = 0;
        double g = 0;
        if (!par.LgsParOk(Word(nr), ym, g)) {
            if (par.Fejl())
                return 5;
            continue;
        }
        S += 1;
        if (AddOk(Sym, Sym, ym) != 0 || AddOk(Sg, Sg, g) != 0)
            return 5;
    }
    double ym0 = 0;
    double g0 = 0;
    if (DivOk(ym0, Sym, S) != 0 || DivOk(g0, Sg, S) != 0)
        return 5;
    ClearCalcErr();

    double Sdg = 0;
    double Sdd = 0;
    for (Integer nr = 0; nr < punkter.Sidste; ++nr) {
        double ym = 0;
        double g = 0;
        if (!par.LgsParOk(Word(nr), ym, g))
            continue;
        double d = 0;
        if (SubOk(d, ym, ym0) != 0)
            return 5;
        Sdg = CalcAdd(Sdg, CalcMul(d, g));
        Sdd = CalcAdd(Sdd, CalcSqr(d));
        if (CalcErr != 0)
            return 5;
    }
    double slope = 0;
    if (DivOk(slope, Sdg, Sdd) != 0)
        return 5;
    b = CalcDiv(CalcSub(Sg, CalcMul(Sym, slope)), S);
    M = CalcDiv(-b, slope);
    if (CalcErr != 0)
        return 5;

    // c from every point with y > 0.
    double sum = 0;
    Integer antal = 0;
    for (Integer nr = 0; nr <= punkter.Sidste && CalcErr == 0; ++nr) {
        double x = 0;
        double y = 0;
        if (!par.LgsPunktOk(Word(nr), x, y))
            continue;
        ++antal;
        sum = CalcAdd(sum, CalcMul(CalcSub(CalcDiv(M, y), 1), CalcExp(CalcMul(b, x))));
    }
    c = antal > 0 ? CalcDiv(sum, double(antal)) : 0;
    return CalcErr == 0 ? 0 : 5;
}
