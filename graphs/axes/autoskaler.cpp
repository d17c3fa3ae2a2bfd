// Automatic scaling and zoom of one axis range: the limit arithmetic, with numbers alone.

#include "graphs/axes/autoskaler.h"

#include "datamodel/recalcstate.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numberformat.h"
#include "engine/text/numbertext.h"
#include "graphs/axes/akseopl.h"
#include "graphs/geometry/axishelpers.h"

#include <algorithm>
#include <cmath>

void AutoskalerKant(double& grense, bool log, bool hel, double anden)
{
    const bool oevre = grense > anden;
    ClearCalcErr();
    double g = 0;
    double lavest = -1e300;
    if (log) {
        const double f = hel ? 1 : 0.125;
        g = CalcExp(CalcSub(CalcMul(f + 1, CalcLn(grense)), CalcMul(f, CalcLn(anden))));
        lavest = 1e-300;
    } else {
        g = CalcAdd(grense, CalcDiv(CalcSub(grense, anden), hel ? 1 : 64));
    }
    const bool fejl = GetCalcErr() != 0 || !std::isfinite(g);
    ClearCalcErr();
    if (oevre)
        grense = fejl || g > 1e300 ? 1e300 : g;
    else
        grense = fejl || g < lavest ? lavest : g;
}

void AutoskalerInterval(double& lo, double& hi, bool log, bool med0, bool blo, bool bhi)
{
    if (log && lo <= 0) {
        if (hi < 1e-298) {
            lo = 1;
            hi = 100;
        } else {
            lo = hi / 100;
        }
    }
    AutoskalerKant(hi, log, bhi, lo);
    AutoskalerKant(lo, log, blo, hi);
    if (log)
        return;
    if (med0) {
        if (lo > 0)
            lo = 0;
        else if (hi < 0)
            hi = 0;
    }
    double trin = 0;
    Integer e = 0;
    // No nice step (a span with no leading digit): the ends stay as they were pushed.
    if (!PaentTrin(trin, e, hi - lo) || !(trin > 0))
        return;
    lo = -AfrundTilTrin(-lo, trin);
    hi = AfrundTilTrin(hi, trin);
}

namespace {

// The result of a guarded chain: true, with the two ends stored, when no step failed.
bool Gem(double& lo, double& hi, double nyLo, double nyHi)
{
    const bool ok = GetCalcErr() == 0 && std::isfinite(nyLo) && std::isfinite(nyHi) && nyLo < nyHi;
    ClearCalcErr();
    if (ok) {
        lo = nyLo;
        hi = nyHi;
    }
    return ok;
}

}  // namespace

bool ZoomCentrerInterval(double& lo, double& hi, bool log, double c)
{
    ClearCalcErr();
    if (log) {
        if (!(lo > 0 && hi > 0 && c > 0))
            return false;
        const double halv = CalcDiv(CalcSub(CalcLn(hi), CalcLn(lo)), 2);
        const double lc = CalcLn(c);
        return Gem(lo, hi, CalcExp(CalcSub(lc, halv)), CalcExp(CalcAdd(lc, halv)));
    }
    const double halv = CalcDiv(CalcSub(hi, lo), 2);
    return Gem(lo, hi, CalcSub(c, halv), CalcAdd(c, halv));
}

bool ZoomSkalerInterval(double& lo, double& hi, bool log, double f)
{
    ClearCalcErr();
    const double k = (1 - f) / 2;
    if (log) {
        if (!(lo > 0 && hi > 0))
            return false;
        const double llo = CalcLn(lo);
        const double lhi = CalcLn(hi);
        const double d = CalcMul(k, CalcSub(lhi, llo));
        return Gem(lo, hi, CalcExp(CalcAdd(llo, d)), CalcExp(CalcSub(lhi, d)));
    }
    const double d = CalcMul(k, CalcSub(hi, lo));
    double nyLo = CalcAdd(lo, d);
    double nyHi = CalcSub(hi, d);
    double trin = 0;
    Integer e = 0;
    // After many zoom-ins the span may give no step: the ends are then kept unrounded.
    if (GetCalcErr() == 0 && PaentTrin(trin, e, nyHi - nyLo) && trin > 0) {
        nyLo = -AfrundTilTrin(-nyLo, trin);
        nyHi = AfrundTilTrin(nyHi, trin);
    }
    return Gem(lo, hi, nyLo, nyHi);
}
