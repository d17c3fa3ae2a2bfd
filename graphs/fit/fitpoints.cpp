/*
 * Presents two arrays to the fits as numbered points, read in place.
 */
#include "graphs/fit/fitpoints.h"

#include <algorithm>
#include <cmath>

tFitPunkter ArrayPunkter(const tDblArr& x, const tDblArr& y)
{
    const size_t n = std::min(x.size(), y.size());
    tFitPunkter p;
    // Empty arrays give -1; the cap keeps every number within a Word.
    p.Sidste = Integer(std::min<size_t>(n, size_t(0xFFFF))) - 1;
    p.PunktOk = [&x, &y](Word nr, double& px, double& py) {
        if (std::isnan(x[nr]) || std::isnan(y[nr]))
            return false;
        px = x[nr];
        py = y[nr];
        return true;
    };
    return p;
}
