#include "graphs/axes/plotlayout.h"

#include "graphs/axes/akseopl.h"
#include "graphs/geometry/axishelpers.h"

#include <QString>

#include <algorithm>

namespace {

constexpr Integer IngenGraense = -StoersteHeltal;

// v := at most hi (a bound below 1 is none); true when v changed.
bool SaenkTil(Integer& v, Integer hi)
{
    return KlemPos(IngenGraense, v, hi);
}

// v := at least lo; true when v changed.
bool HaevTil(Integer& v, Integer lo)
{
    return KlemPos(lo, v, 0);
}

void Maal(tAkseOpl& akse, const tPlotLayout& g)
{
    akse.CifferBredde = g.CW;
    akse.LabelHoejde = g.LH;
}

}  // namespace

Integer TickLaengde(Integer W, Integer H)
{
    return Integer(4 * (Int64(W) + H + 3000) / 3000);
}

void BeregnPlotOmraade(tAkseOpl& vandret, tAkseOpl& lodret, tPlotLayout& g)
{
    const Integer LH = g.LH;
    const Integer CW = g.CW;
    const Integer W = g.ScrWidth;
    const Integer H = g.ScrHeight;

    Integer top = 2;
    Integer bund = 2;
    g.FVisTitel = false;
    if (g.HarTitel) {
        top += LH + 4;
        g.FVisTitel = true;
    }
    lodret.VisAkseTekst = !lodret.FAkseTekst.isEmpty();
    if (lodret.VisAkseTekst)
        top += LH + 1;
    vandret.VisAkseTekst = !vandret.FAkseTekst.isEmpty();
    if (vandret.VisAkseTekst)
        bund += LH;

    g.Cifferbredde = CW;
    g.LabelHoejde = LH;
    Maal(vandret, g);
    Maal(lodret, g);
    vandret.VisFaktiskTal = vandret.FVisTal;
    if (vandret.FVisTal)
        bund += LH + 4;
    lodret.VisFaktiskTal = lodret.FVisTal;
    if (lodret.FVisTal) {
        top = std::max(top, 3 * LH / 5);
        bund = std::max(bund, 3 * LH / 5);
    }

    if ((Int64(top) + bund) * 2 <= H) {
        lodret.MinPos = H - std::max(bund, 4);
        lodret.MaxPos = std::max(top, 4);
    } else {
        lodret.MinPos = H - 5;
        lodret.MaxPos = 5;
        vandret.VisFaktiskTal = false;
        vandret.VisAkseTekst = false;
        lodret.VisAkseTekst = false;
        g.FVisTitel = false;
    }
    const auto smalVandret = [&] {
        vandret.MinPos = 5;
        vandret.MaxPos = W - 5;
        lodret.VisFaktiskTal = false;
        lodret.VisAkseTekst = false;
    };
    if (W >= (5 * CW + 30) * 2) {
        vandret.MinPos = 5 * CW;
        vandret.MaxPos = W - 30;
    } else {
        smalVandret();
    }
    vandret.ScrMax = W;
    lodret.ScrMax = H;

    lodret.BeregnInddeling();
    if (W < (lodret.LabelBredde + 34) * 2)
        smalVandret();
    if (lodret.VisFaktiskTal)
        HaevTil(vandret.MinPos, lodret.LabelBredde + 4);

    vandret.BeregnInddeling();
    if (vandret.Sep10Pot()) {
        const Integer n = Integer(QString::number(vandret.Exp3).size());
        if (SaenkTil(vandret.MaxPos, W - (3 * vandret.LabelBredde + 5 * n * vandret.CifferBredde + 15) / 5))
            vandret.BeregnInddeling();
    }

    bool aendret = false;
    if (lodret.Sep10Pot())
        aendret = HaevTil(lodret.MaxPos, 13 * lodret.LabelHoejde / 6);
    if (!aendret && vandret.Sep10Pot())
        aendret = SaenkTil(lodret.MinPos, lodret.ScrMax - 13 * vandret.LabelHoejde / 6 - 4);
    if (aendret)
        lodret.BeregnInddeling();

    if (g.FSkalaTro && vandret.FVisLog == lodret.FVisLog) {
        if (vandret.a > -lodret.a)
            vandret.LavSkalaTro(lodret.a);
        else
            lodret.LavSkalaTro(vandret.a);
    }
    g.ShortTick = TickLaengde(W, H);
}
