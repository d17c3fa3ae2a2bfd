/*
 * Gathers the existing points into two arrays and passes them to OrtoPolFit, whose outcome decides
 * the result.
 */
#include "graphs/fit/polfit.h"

#include "engine/numlib/guarded.h"
#include "engine/numlib/polynomials.h"

#include <cmath>

bool PolFit(const tFitPunkter& punkter, Word degree, tDblArr& c)
{
    tDblArr xs;
    tDblArr ys;
    if (!ForHvertPunkt(punkter, [&](Integer, double x, double y) {
            xs.push_back(x);
            ys.push_back(y);
            return std::isfinite(x) && std::isfinite(y);
        })) {
        // One infinite or NaN coordinate rejects the whole series.
        SetCalcErr(4);
        return false;
    }
    return OrtoPolFit(xs, ys, degree, c) == tOrtoPolUdfald::ok;
}
