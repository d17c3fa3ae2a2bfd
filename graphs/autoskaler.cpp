// Automatic scaling: the limit arithmetic and the graph field's Autoskaler.

#include "graphs/autoskaler.h"

#include "datamodel/recalcstate.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numberformat.h"
#include "engine/text/numbertext.h"
#include "graphs/akseopl.h"
#include "graphs/axishelpers.h"
#include "graphs/grafstyr.h"
#include "graphs/tgraf.h"

#include <algorithm>
#include <cmath>

// Pushes grense away from anden by 1/64 of their distance, or by all of it when hel is set: 64
// against 0 becomes 65 or 128. A log axis uses 1/8 or all of the logarithmic distance: 100 against
// 1 becomes 10000 with hel.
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
    // A failed step falls back to the extreme limit on its side, and clearing the error keeps it
    // from the caller.
    const bool fejl = GetCalcErr() != 0 || !std::isfinite(g);
    ClearCalcErr();
    if (oevre)
        grense = fejl || g > 1e300 ? 1e300 : g;
    else
        grense = fejl || g < lavest ? lavest : g;
}

void AutoskalerInterval(double& lo, double& hi, bool log, bool med0, bool blo, bool bhi)
{
    // A log axis needs a positive lower end, so lo is put two decades below hi: 500 gives 5. For
    // hi under 1e-298 that would pass the 1e-300 floor, hence the fixed 1 to 100.
    if (log && lo <= 0) {
        if (hi < 1e-298) {
            lo = 1;
            hi = 100;
        } else {
            lo = hi / 100;
        }
    }
    // The order matters: lo is pushed using the already moved hi, so 0 to 64 becomes -1.015625 to
    // 65.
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
    // Negating before and after makes the rounding of lo the mirror image of that of hi.
    lo = -AfrundTilTrin(-lo, trin);
    hi = AfrundTilTrin(hi, trin);
}

namespace {

// Widens x1..x2, y1..y2 by what a collector finds, whether it widens the box it is given or sets
// its own limits.
template <class F>
void Udvid(double& x1, double& y1, double& x2, double& y2, F samler)
{
    // Starting from the current box suits both kinds of collector; the merge never shrinks it, and
    // a false return discards the copies.
    double a1 = x1, b1 = y1, a2 = x2, b2 = y2;
    if (!samler(a1, b1, a2, b2))
        return;
    x1 = std::min(x1, a1);
    y1 = std::min(y1, b1);
    x2 = std::max(x2, a2);
    y2 = std::max(y2, b2);
}

// The new range of one axis written into its range formulas (a changed end only).
void SkrivInterval(tAkseOpl& akse, double lo, double hi)
{
    if (lo != akse.FR1 && akse.FGR1 != nullptr)
        akse.FGR1->SetUdtryk(TalTilTekst(FmtFuldPraecision, 20, lo));
    if (hi != akse.FR2 && akse.FGR2 != nullptr)
        akse.FGR2->SetUdtryk(TalTilTekst(FmtFuldPraecision, 20, hi));
}

}  // namespace

void tTGraf::Autoskaler(bool vandret, bool lodret)
{
    // The box starts inverted, so an axis with nothing found fails the x1 < x2 or y1 < y2 test
    // below and keeps its range.
    double x1 = 1.7e308, y1 = 1.7e308;
    double x2 = -1.7e308, y2 = -1.7e308;
    Udvid(x1, y1, x2, y2, [this](double& a, double& b, double& c, double& d) {
        return FGrafStyr->GetLimitsOk(a, b, c, d);
    });
    Udvid(x1, y1, x2, y2, [this](double& a, double& b, double& c, double& d) {
        return FKLDrawListe.GetLimitsOk(a, b, c, d);
    });
    for (const tGrafElementListe* liste : {static_cast<tGrafElementListe*>(FFitListe),
                                            static_cast<tGrafElementListe*>(FGemtListe),
                                            static_cast<tGrafElementListe*>(FgrfTxtListe)})
        liste->ForHver([&](tGrafElement& el) {
            Udvid(x1, y1, x2, y2, [&el](double& a, double& b, double& c, double& d) {
                return el.GetLimitsOk(a, b, c, d);
            });
        });
    bool bx1 = false, by1 = false, bx2 = false, by2 = false;
    FGrafStyr->GetExtra(x1, y1, x2, y2, bx1, by1, bx2, by2);
    vandret = vandret && x1 < x2;
    lodret = lodret && y1 < y2;

    bool gammel = false;
    StopAutoOpdater(gammel);
    // Raised while the range formulas are written and lowered before the single opdater(0) call;
    // gammel is handed back after that.
    FGrafStyr->FOpstiller = true;
    if (vandret) {
        AutoskalerInterval(x1, x2, FAkse1->FVisLog, FAkse1->FAutoMed0, bx1, bx2);
        SkrivInterval(*FAkse1, x1, x2);
    }
    if (lodret) {
        AutoskalerInterval(y1, y2, FAkse2->FVisLog, FAkse2->FAutoMed0, by1, by2);
        SkrivInterval(*FAkse2, y1, y2);
    }
    FGrafStyr->FOpstiller = false;
    FAkseStyr->opdater(0);
    SetAutoOpdater(gammel);
    SetModified(true);
}

namespace {

// The result of a guarded chain: true, with the two ends stored, when no step failed.
bool Gem(double& lo, double& hi, double nyLo, double nyHi)
{
    // Ends that meet or cross are refused like failed arithmetic, and lo and hi then keep their
    // old values.
    const bool ok = GetCalcErr() == 0 && std::isfinite(nyLo) && std::isfinite(nyHi) && nyLo < nyHi;
    ClearCalcErr();
    if (ok) {
        lo = nyLo;
        hi = nyHi;
    }
    return ok;
}

}  // namespace

// Centres the interval on c and keeps its span: 0 to 10 around 8 becomes 3 to 13. On a log axis
// the ratio is kept: 1 to 100 around 100 becomes 10 to 1000.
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
    // Each end moves inward by k times the span: f = 0.5 gives k = 0.25, so 0 to 8 becomes 2 to 6
    // before rounding. With f above 1, k is negative and the interval widens.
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
