#include "graphs/fit/linearised.h"

#include "engine/numlib/guarded.h"
#include "graphs/fit/geofit.h"

#include <cmath>
#include <numbers>

namespace {

// A line fitted with the given weight and transform, and its four results.
struct tLinie {
    double a = 0;
    double b = 0;
    double sa = 0;
    double sb = 0;
    double r = 0;
};

Byte Linie(const tFitPunkter& punkter, tLFus vaegt, tLFLn ln, tLinie& L)
{
    return LinFit(punkter, L.a, L.b, L.sa, L.sb, L.r, vaegt, ln);
}

// The power model: slope a and factor b = e^intercept, with sb = |b * s_intercept|.
bool Potens(const tLinie& L, tDblArr& V)
{
    ClearCalcErr();
    const double b = CalcExp(L.b);
    V = {L.a, L.sa, b, CalcAbs(CalcMul(b, L.sb))};
    return CalcErr == 0;
}

// The exponential model from the slope k of ln y and its intercept B.
bool Eksponentiel(const tLinie& L, tDblArr& V)
{
    ClearCalcErr();
    const double k = L.a;
    // An uncertainty below 1e-8 of k is rounding of an exact fit, for a falling y as well.
    double sk = std::fabs(L.sa);
    if (sk < std::fabs(k) * 1e-8)
        sk = 0;
    const double a = CalcExp(k);
    const double b = CalcExp(L.b);
    const double x2 = CalcDiv(std::numbers::ln2, k);
    V = {a,
         CalcAbs(CalcMul(a, sk)),
         b,
         CalcAbs(CalcMul(b, L.sb)),
         std::fabs(k),
         sk,
         std::fabs(x2),
         CalcAbs(CalcMul(x2, CalcDiv(sk, k)))};
    return CalcErr == 0;
}

} // namespace

Byte LinieFit(const tFitPunkter& punkter, tDreg model, tLFLn akser, tFitRes& R)
{
    tLinie L;
    tDblArr V;
    Byte res = 0;
    switch (model) {
    case Dreg_lin:
        res = Linie(punkter, LFus_non, LFLn_non, L);
        V = {L.a, L.sa, L.b, L.sb, L.r};
        break;
    case Dreg_Geo: {
        V.assign(7, 0);
        res = GeoFit(punkter, V[0], V[1], V[2], V[3], V[4], V[5], V[6]);
        break;
    }
    case Dreg_pot:
        res = Linie(punkter, akser == LFLn_xy ? LFus_non : LFus_Log, LFLn_xy, L);
        if (res == 0 && !Potens(L, V))
            res = LinFitAfledtFejl;
        break;
    case Dreg_exp:
        res = Linie(punkter, akser == LFLn_y ? LFus_non : LFus_Log, LFLn_y, L);
        if (res == 0 && !Eksponentiel(L, V))
            res = LinFitAfledtFejl;
        break;
    case Dreg_Log:
        res = Linie(punkter, LFus_non, LFLn_x, L);
        V = {L.a, L.sa, L.b, L.sb};
        break;
    default: return LinFitAfledtFejl;
    }
    if (res == 0) {
        R.FTyp = model;
        R.FVals = std::move(V);
    }
    return res;
}
