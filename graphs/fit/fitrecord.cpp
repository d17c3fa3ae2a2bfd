#include "graphs/fit/fitrecord.h"

#include "engine/expr/evaluator.h"
#include "engine/numlib/guarded.h"
#include "engine/expr/stackarr.h"

#include <cmath>
#include <numbers>

Integer FitResMindsteAntal(tDreg t)
{
    switch (t) {
    case Dreg_lin: return 5;
    case Dreg_Geo: return 7;
    case Dreg_lin0: return 3;
    case Dreg_pot: return 4;
    case Dreg_exp: return 8;
    case Dreg_Log: return 4;
    case dreg_lgs: return 6;
    case dreg_svg: return 4;
    case Dreg_pol: return 1;
    case dreg_Brg: return 0;
    }
    return -1;
}

bool FitResGyldig(const tFitRes& R)
{
    const Integer n = FitResMindsteAntal(R.FTyp);
    if (n < 0 || R.FVals.size() < size_t(n))
        return false;
    return R.FTyp != dreg_Brg || R.FCode.LayoutOk();
}

Word FitResAntalKoef(const tFitRes& R)
{
    switch (R.FTyp) {
    case Dreg_lin0:
    case Dreg_pol: return 1;
    case Dreg_lin:
    case Dreg_pot:
    case Dreg_Log: return 2;
    case Dreg_Geo:
    case dreg_lgs: return 3;
    case Dreg_exp:
    case dreg_svg: return 4;
    case dreg_Brg: break;
    }
    return 0;
}

bool FitResKoef(const tFitRes& R, Word i, double& v)
{
    if (i >= FitResAntalKoef(R) && R.FTyp != Dreg_pol)
        return false;
    const tDblArr& V = R.FVals;
    size_t k = 2 * size_t(i);
    if (R.FTyp == dreg_svg || R.FTyp == Dreg_pol)
        k = i;
    else if (R.FTyp == Dreg_Geo) {
        // The line's coefficients of x and y, then c.
        if (V.size() < 3)
            return false;
        v = i == 0 ? -std::sin(V[0]) : i == 1 ? std::cos(V[0]) : V[2];
        return true;
    }
    if (k >= V.size())
        return false;
    v = V[k];
    return true;
}

namespace {

// A user formula's value at x: the frame x, V0, V1, ... on a stack of its own.
bool BrugerVaerdiOk(const tFitRes& R, double x, double& y)
{
    if (R.FCode.IsEmpty())
        return false;
    tStackArr stack;
    if (!stack.Push(x))
        return false;
    for (const double v : R.FVals)
        if (!stack.Push(v))
            return false;
    Integer err = 0;
    return UdregnVaerdiOk(R.FCode, stack, 0, y, err);
}

// The model's value, before the test that it is a finite number.
bool ModelVaerdiOk(const tFitRes& R, double x, double& y)
{
    const tDblArr& V = R.FVals;
    double p = 0;
    switch (R.FTyp) {
    case Dreg_lin: y = V[0] * x + V[2]; return true;
    case Dreg_Geo: {
        // A vertical line has a value only near its x, where the curve is drawn as a stroke.
        double t = 0;
        if (std::fabs(V[0]) == std::numbers::pi / 2 || TanOk(t, V[0]) != 0) {
            y = 0;
            return std::fabs(V[5] - x) < 3.0;
        }
        y = t * (x - V[5]) + V[6];
        return true;
    }
    case Dreg_lin0: y = V[0] * x; return true;
    case Dreg_pot:
        if (PowerOk(p, x, V[0]) != 0)
            return false;
        y = V[2] * p;
        return true;
    case Dreg_exp:
        if (PowerOk(p, V[0], x) != 0)
            return false;
        y = V[2] * p;
        return true;
    case Dreg_Log:
        if (x <= 0)
            return false;
        y = V[0] * std::log(x) + V[2];
        return true;
    case dreg_lgs: {
        // An e^(-b*x) beyond the range is an overflow, though the quotient would tend to 0.
        const double e = std::exp(-V[2] * x);
        y = V[0] / (V[4] * e + 1);
        return std::isfinite(e);
    }
    case dreg_svg: y = V[0] * std::sin(V[1] * x + V[2]) + V[3]; return true;
    case Dreg_pol:
        // Horner's rule from the highest coefficient down.
        y = V.back();
        for (size_t j = V.size() - 1; j-- > 0;)
            y = y * x + V[j];
        return true;
    case dreg_Brg: return BrugerVaerdiOk(R, x, y);
    }
    return false;
}

} // namespace

bool FvalueOK(const tFitRes& R, double x, double& y)
{
    if (FitResGyldig(R) && ModelVaerdiOk(R, x, y) && std::isfinite(y))
        return true;
    y = 0;
    return false;
}
