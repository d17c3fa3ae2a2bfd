/*
 * Turns the state of two axes into pixel lines and text boxes without drawing anything. An axis of
 * label type Tilvaekst is walked in steps by Trin, while the other types supply their values ready
 * in Majors and Minors. Each value is mapped to a pixel by the axis's tpOk or tpxOk and left out
 * when that fails. The pixel ends of both axes must be set beforehand, and on the vertical axis
 * MinPos is the bottom, hence the larger number.
 */
#include "graphs/axes/axisdrawing.h"

#include "datamodel/graphobjects.h"
#include "engine/text/chartests.h"
#include "engine/expr/scanner.h"
#include "graphs/axes/akseopl.h"
#include "graphs/geometry/axishelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds a walk whose step is tiny against its range: a span of 1 with step 1e-9 ends after 4001
// values instead of filling the vectors with a billion.
constexpr double MaxMaerker = 4000;

// f(lo + i step) for i = 0, 1, ... while the value stays within hi (with a tolerance of tol steps),
// by index so that no sum drifts past the last value; at most MaxMaerker + 1 values. A step that
// is no positive number gives lo alone (when it lies within hi).
template <class F>
void Trin(double lo, double step, double hi, double tol, F f)
{
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return;
    // Written as a negation so that a NaN step is caught here as well.
    if (!(step > 0) || !std::isfinite(step)) {
        if (lo <= hi)
            f(lo);
        return;
    }
    // The tolerance saves a last value that division puts just below a whole number: 0.3 / 0.1
    // gives 2.9999999999999996, which floor alone would turn into 2 and so lose the value at 0.3.
    const double n = std::floor((hi - lo) / step + tol);
    if (!(n >= 0))
        return;
    // The bound comes before the conversion, because a double outside the range of Int64 has no
    // defined result. An infinite n, from a span that overflows, also becomes 4000 this way.
    const Int64 m = Int64(std::min(n, MaxMaerker));
    for (Int64 i = 0; i <= m; ++i)
        f(lo + double(i) * step);
}

// The pixel p lies inside the axis and more than d pixels from both of its ends.
bool LangtFraEnder(const tAkseOpl& akse, double p, double d)
{
    // The ends are sorted first, since MinPos is above MaxPos in pixel number on a vertical axis.
    const double lo = std::min(akse.MinPos, akse.MaxPos);
    const double hi = std::max(akse.MinPos, akse.MaxPos);
    return p >= lo && p <= hi && std::fabs(p - akse.MinPos) > d && std::fabs(p - akse.MaxPos) > d;
}

// The values of the ticks of akse: f(v, long) for every small step, medium step and major.
template <class F>
void TickVaerdier(const tAkseOpl& akse, F f)
{
    if (akse.Labtyp == tLabelType::Tilvaekst) {
        // Both ends are drawn in by a hundredth of a small step. With the range 0 to 10 and dLil 1
        // the walk stops at 9.99, so the end value 10 yields no tick.
        const double lo = AfrundTilTrin(akse.FR1 + akse.dLil / 100, akse.dLil);
        const double hi = akse.FR2 - akse.dLil / 100;
        Trin(lo, akse.dLil, hi, 1e-9, [&](double v) { f(v, false); });
        // A value lying on both steps is reported twice, first short and then long; the long
        // stroke simply covers the short one.
        const double loMel = AfrundTilTrin(akse.FR1 + akse.dLil / 100, akse.dMel);
        Trin(loMel, akse.dMel, hi, 1e-9, [&](double v) { f(v, true); });
    } else {
        for (double v : akse.Majors)
            f(v, true);
        for (double v : akse.Minors)
            f(v, false);
    }
}

void Gitter(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt, tAkseTegning& ud)
{
    const double oMin = anden.MinPos;
    const double oMax = anden.MaxPos;
    const auto linje = [&](double v) {
        float p = 0;
        if (!akse.tpxOk(v, p) || !LangtFraEnder(akse, p, felt.ShortTick))
            return;
        // The other axis supplies the extent of the line. The small offsets at its ends differ
        // between the two directions.
        if (akse.FVandret)
            ud.Gitter.emplace_back(p, oMin - 2, p, oMax);
        else
            ud.Gitter.emplace_back(oMin + 1, p, oMax - 2, p);
    };
    // One pass with the small step is enough here, as grid lines have no long form.
    if (akse.Labtyp == tLabelType::Tilvaekst) {
        const double lo = AfrundTilTrin(akse.FR1 + akse.dLil / 100, akse.dLil);
        Trin(lo, akse.dLil, akse.FR2 - akse.dLil / 100, 1e-9, linje);
    } else {
        for (double v : akse.Majors)
            linje(v);
        for (double v : akse.Minors)
            linje(v);
    }
}

void Ticks(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt, tAkseTegning& ud)
{
    const double oMin = anden.MinPos;
    const double oMax = anden.MaxPos;
    TickVaerdier(akse, [&](double v, bool lang) {
        Integer p = 0;
        if (!akse.tpOk(v, p) || !LangtFraEnder(akse, p, felt.ShortTick))
            return;
        // Strokes point into the plot from both edges. With ShortTick 4 and the bottom edge at
        // 300, a major runs from 300 to 292 and a minor to 296.
        const double L = lang ? 2 * felt.ShortTick : felt.ShortTick;
        if (akse.FVandret) {
            ud.Ticks.emplace_back(p, oMin, p, oMin - L);
            ud.Ticks.emplace_back(p, oMax, p, oMax + L);
        } else {
            ud.Ticks.emplace_back(oMin, p, oMin + L, p);
            ud.Ticks.emplace_back(oMax, p, oMax - L, p);
        }
    });
}

void EtTal(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt, double v, tAkseTegning& ud)
{
    const QString s = AkseTalTekstAf(akse, v);
    Integer p = 0;
    if (s.isEmpty() || !akse.tpOk(v, p))
        return;
    // The width is estimated as characters times digit width, not measured from the font.
    const double w = double(s.size()) * felt.Cifferbredde;
    QRectF boks;
    if (akse.FVandret) {
        boks = QRectF(p - w / 2, anden.MinPos + 1, w, felt.LabelHoejde);
        // Numbers that would run into the power label at the right edge are dropped. With W 400
        // and digits 8 wide the limit is 336, so a four-character number centred on 320 goes and
        // one on 319 stays.
        if (akse.Sep10Pot() && boks.right() >= felt.W - 8 * felt.Cifferbredde)
            return;
    } else {
        boks = QRectF(anden.MinPos - 4 - w, p - felt.LabelHoejde / 2, w, felt.LabelHoejde);
        // The power label of a vertical axis stands at the top, so numbers starting less than a
        // label height below the axis's upper end are dropped.
        if (akse.Sep10Pot() && !(boks.top() > akse.MaxPos + felt.LabelHoejde))
            return;
    }
    ud.Tal.push_back({s, boks});
}

void Tal(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt, tAkseTegning& ud)
{
    const auto tal = [&](double v) { EtTal(akse, anden, felt, v, ud); };
    // Numbers may stand at the very ends of the axis, unlike ticks: FR2 is not drawn in, and EtTal
    // does not test the distance to the ends.
    if (akse.Labtyp == tLabelType::Tilvaekst)
        Trin(akse.foersteLabel, akse.dStor, akse.FR2, 1e-6, tal);
    else
        for (double v : akse.Majors)
            tal(v);
}

void PotensOgTekst(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt, tAkseTegning& ud)
{
    if (akse.Sep10Pot()) {
        ud.HarPotens = true;
        ud.Potens.Tekst = QStringLiteral("10") + TiPotensTekst(akse.Exp3);
        const double bredde = double(akse.CifferBredde) * ud.Potens.Tekst.size();
        if (akse.FVandret) {
            ud.PotensVenstre = true;
            ud.Potens.Boks = QRectF(QPointF(felt.W - bredde - 2, anden.MinPos + 1),
                                    QPointF(felt.W, anden.MinPos + akse.LabelHoejde));
        } else {
            ud.Potens.Boks = QRectF(QPointF(4, akse.MaxPos - akse.LabelHoejde - 2),
                                    QPointF(4 + bredde, akse.MaxPos));
        }
    }
    if (akse.VisAkseTekst) {
        ud.HarTekst = true;
        ud.Tekst.Tekst = akse.FAkseTekst;
        if (!akse.FEnhed.isEmpty())
            ud.Tekst.Tekst += QStringLiteral(" / ") + akse.FEnhed;
        const double LH = felt.LineHeight;
        if (akse.FVandret) {
            // The caption moves down to make room for the numbers when they are shown: with the
            // plot's bottom at 300 and labels 22 high it starts at 322 instead of 301.
            const double t = akse.VisFaktiskTal ? anden.MinPos + akse.LabelHoejde : anden.MinPos + 1;
            ud.Tekst.Boks = QRectF(QPointF(akse.MinPos, t), QPointF(akse.MaxPos, t + LH));
        } else {
            ud.TekstVenstre = true;
            ud.Tekst.Boks = QRectF(QPointF(anden.MinPos, akse.MaxPos - LH - 1), QPointF(anden.MaxPos, akse.MaxPos - 1));
        }
    }
}

}  // namespace

void PlanlaegAkse(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt, tAkseTegning& ud)
{
    // Starting from an empty plan lets the caller reuse ud without keeping strokes from the
    // previous call.
    ud = tAkseTegning();
    if (akse.FInddelt) {
        if (akse.FvisGitter)
            Gitter(akse, anden, felt, ud);
        if (akse.FVisTick)
            Ticks(akse, anden, felt, ud);
        if (akse.VisFaktiskTal)
            Tal(akse, anden, felt, ud);
    }
    // Stands outside the test of FInddelt, so an axis without a subdivision still gets its
    // caption.
    PotensOgTekst(akse, anden, felt, ud);
}

void PlanlaegAkseLinje(const tAkseOpl& akse, const tAkseOpl& anden, const tAkseFelt& felt,
                       tAkseLinjeTegning& ud)
{
    ud = tAkseLinjeTegning();
    if (!akse.FAkse)
        return;
    // FAkseVed holds unless the formula text is a plain number and the unit factor is not 1. Then
    // 5 typed with a factor of 0.01 places the line at 0.05; a product that overflows falls back
    // to FAkseVed.
    double pos = akse.FAkseVed;
    double tal = 0;
    // A typed number counts in the other axis's unit.
    if (anden.FEnhFaktor != 1 && akse.FGAkseVed != nullptr && TalMedPotensOk(akse.FGAkseVed->FUdtryk, tal) &&
        std::isfinite(tal * anden.FEnhFaktor))
        pos = tal * anden.FEnhFaktor;
    float p = 0;
    // Serves both as the least distance from the frame and as half the length of a short tick,
    // since ticks cross the line: ShortTick 4 gives strokes reaching 2 pixels to each side, majors
    // 4.
    const double d = felt.ShortTick - 2;
    if (!anden.tpxOk(pos, p) || !LangtFraEnder(anden, p, d))
        return;
    ud.Synlig = true;
    if (akse.FVandret)
        ud.Linje = QLineF(akse.MinPos, p, akse.MaxPos, p);
    else
        ud.Linje = QLineF(p, akse.MinPos, p, akse.MaxPos);
    // The line itself is already planned, so leaving here only omits its ticks.
    if (!akse.FVisTick || !akse.FInddelt)
        return;
    TickVaerdier(akse, [&](double v, bool lang) {
        float q = 0;
        if (!akse.tpxOk(v, q) || !LangtFraEnder(akse, q, felt.ShortTick))
            return;
        const double L = lang ? 2 * d : d;
        if (akse.FVandret)
            ud.Ticks.emplace_back(q, p - L, q, p + L);
        else
            ud.Ticks.emplace_back(p - L, q, p + L, q);
    });
}
