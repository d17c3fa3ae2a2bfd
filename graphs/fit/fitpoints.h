#pragma once

// The points a fit reads: numbers nr = 0 .. Sidste, each fetched through a call-back that answers
// whether point nr exists. A graph passes its plotted curve (PunktOk, GrafSidstenr), a saved
// graph its copied arrays, a test or benchmark plain arrays. Every fit loops over the numbers in
// 32 bits, so a graph without points (Sidste = -1) is an empty loop, never 65535 as a Word.

#include "engine/basetypes.h"
#include "engine/numlib/colfunc.h"

#include <functional>

// Point nr: true with its x and y when it exists; false when it does not (it is skipped).
using tPunktOk = std::function<bool(Word nr, double& x, double& y)>;

struct tFitPunkter {
    Integer Sidste = -1;  // the last point number; -1 without points
    tPunktOk PunktOk;
};

// Calls f(nr, x, y) for every existing point in order while f returns true; false when f
// stopped the walk.
template <class F>
bool ForHvertPunkt(const tFitPunkter& punkter, F&& f)
{
    for (Integer nr = 0; nr <= punkter.Sidste; ++nr) {
        double x = 0;
        double y = 0;
        if (punkter.PunktOk(Word(nr), x, y) && !f(nr, x, y))
            return false;
    }
    return true;
}

// The points (x[i], y[i]) of two arrays of equal length; an entry where x or y is NaN is a
// point that does not exist. The arrays must outlive the result.
tFitPunkter ArrayPunkter(const tDblArr& x, const tDblArr& y);
