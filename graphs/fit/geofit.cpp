/*
 * A line fit in closed form, in two passes over the points: the first gives the mean point, the
 * second the spreads Sxx, Syy and Sxy about it. The angle follows from these sums by way of the
 * sine of its double, and c then puts the line through the mean point. The uncertainties come
 * last, from three points up.
 */
#include "graphs/fit/geofit.h"

#include "engine/numlib/guarded.h"

#include <algorithm>
#include <numbers>

Byte GeoFit(const tFitPunkter& punkter, double& theta, double& stheta, double& c, double& sc,
            double& r, double& xm, double& ym)
{
    Integer antal = 0;
    double Sx = 0;
    double Sy = 0;
    if (!ForHvertPunkt(punkter, [&](Integer, double x, double y) {
            ++antal;
            return AddOk(Sx, Sx, x) == 0 && AddOk(Sy, Sy, y) == 0;
        }))
        return 5;
    if (antal < 2)
        return 7;
    double mx = 0;
    double my = 0;
    if (DivOk(mx, Sx, double(antal)) != 0 || DivOk(my, Sy, double(antal)) != 0)
        return 5;
    ClearCalcErr();

    double Sxx = 0;
    double Syy = 0;
    double Sxy = 0;
    if (!ForHvertPunkt(punkter, [&](Integer, double x, double y) {
            const double dx = CalcSub(x, mx);
            const double dy = CalcSub(y, my);
            Sxx = CalcAdd(Sxx, CalcSqr(dx));
            Syy = CalcAdd(Syy, CalcSqr(dy));
            Sxy = CalcAdd(Sxy, CalcMul(dx, dy));
            return CalcErr == 0;
        }))
        return 5;
    r = Sxx != 0 && Syy != 0 ? CalcDiv(Sxy, CalcSqrt(CalcMul(Sxx, Syy))) : 1;

    // Half the angle whose sine is 2 Sxy over the spread's eccentricity; rounding may put the
    // quotient an ulp beyond 1.
    const double d = CalcSub(Sxx, Syy);
    const double q = CalcDiv(CalcMul(2, Sxy), CalcSqrt(CalcAdd(CalcSqr(d), CalcSqr(CalcMul(2, Sxy)))));
    double t = CalcArcSin(std::clamp(q, -1.0, 1.0)) / 2;
    // The halved arcsine lies within pi/4 of 0. A cloud taller than it is wide has a steeper line
    // whose double angle has the same sine, so t is mirrored: Sxx = 1, Syy = 3, Sxy = 1 give q =
    // 0.707 and t = pi/8, which becomes 3*pi/8.
    if (Sxx < Syy)
        t = t >= 0 ? std::numbers::pi / 2 - t : -std::numbers::pi / 2 - t;
    if (CalcErr != 0)
        return 5;

    const double sn = CalcSin(t);
    const double cs = CalcCos(t);
    theta = t;
    c = CalcSub(CalcMul(sn, mx), CalcMul(cs, my));
    xm = mx;
    ym = my;
    stheta = 0;
    sc = 0;
    if (antal < 3)
        return CalcErr == 0 ? 0 : 5;

    // P: the squared distances across the line, Q: the spread along it. Collinear points leave
    // P a few ulps either side of 0.
    const double s2t = CalcSin(CalcMul(2, t));
    const double P = CalcSub(CalcAdd(CalcMul(CalcSqr(sn), Sxx), CalcMul(CalcSqr(cs), Syy)),
                             CalcMul(s2t, Sxy));
    const double Q = CalcAdd(CalcAdd(CalcMul(CalcSqr(cs), Sxx), CalcMul(CalcSqr(sn), Syy)),
                             CalcMul(s2t, Sxy));
    const double s2 = CalcDiv(std::max(P, 0.0), double(antal - 2));
    stheta = CalcArcTan(CalcSqrt(CalcDiv(s2, Q)));
    // The derivative of c by theta, which is the mean point's position along the line: the farther
    // out it lies, the more an error in the angle shifts c.
    const double dcdt = CalcAdd(CalcMul(cs, mx), CalcMul(sn, my));
    sc = CalcSqrt(CalcAdd(CalcSqr(CalcMul(dcdt, stheta)), CalcDiv(s2, double(antal))));
    return CalcErr == 0 ? 0 : 5;
}
