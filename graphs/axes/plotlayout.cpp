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

// What stands above and below the plot.
struct tVisesOverOgUnder {
    bool Titel = false;
    bool LodretTekst = false;   // the vertical axis's caption, above the plot
    bool VandretTekst = false;  // the horizontal axis's caption, below the numbers
    bool VandretTal = false;
    bool LodretTal = false;     // half a number sticks out at each end of the vertical axis
};

// The margins above and below the plot that hold what vis shows, with lines LH high.
void Marginer(const tVisesOverOgUnder& vis, Integer LH, Integer& top, Integer& bund)
{
    top = 2;
    bund = 2;
    if (vis.Titel)
        top += LH + 4;
    if (vis.LodretTekst)
        top += LH + 1;
    if (vis.VandretTekst)
        bund += LH;
    if (vis.VandretTal)
        bund += LH + 4;
    if (vis.LodretTal) {
        top = std::max(top, 3 * LH / 5);
        bund = std::max(bund, 3 * LH / 5);
    }
}

// The margins of what vis shows, with what finds no room dropped one at a time: the plot keeps
// at least half the height H, and what is least missed goes first (the title, then the vertical
// and the horizontal caption, then the horizontal and the vertical numbers), so that at a large
// font a low pane still shows its numbers, inside it. False when not even bare margins leave the
// plot half the height.
bool GivPladsTil(tVisesOverOgUnder& vis, Integer LH, Integer H, Integer& top, Integer& bund)
{
    bool* valgfri[] = {&vis.Titel, &vis.LodretTekst, &vis.VandretTekst, &vis.VandretTal, &vis.LodretTal};
    for (bool* v : valgfri) {
        Marginer(vis, LH, top, bund);
        if ((Int64(top) + bund) * 2 <= H)
            return true;
        *v = false;
    }
    Marginer(vis, LH, top, bund);
    return (Int64(top) + bund) * 2 <= H;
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

    g.Cifferbredde = CW;
    g.LabelHoejde = LH;
    Maal(vandret, g);
    Maal(lodret, g);
    vandret.GlemSkalaTro();
    lodret.GlemSkalaTro();

    tVisesOverOgUnder vis;
    vis.Titel = g.HarTitel;
    vis.LodretTekst = !lodret.FAkseTekst.isEmpty();
    vis.VandretTekst = !vandret.FAkseTekst.isEmpty();
    vis.VandretTal = vandret.FVisTal;
    vis.LodretTal = lodret.FVisTal;
    Integer top = 0;
    Integer bund = 0;
    if (GivPladsTil(vis, LH, H, top, bund)) {
        lodret.MinPos = H - std::max(bund, 4);
        lodret.MaxPos = std::max(top, 4);
    } else {
        vis = tVisesOverOgUnder();
        lodret.MinPos = H - 5;
        lodret.MaxPos = 5;
    }
    g.FVisTitel = vis.Titel;
    lodret.VisAkseTekst = vis.LodretTekst;
    vandret.VisAkseTekst = vis.VandretTekst;
    vandret.VisFaktiskTal = vis.VandretTal;
    lodret.VisFaktiskTal = vis.LodretTal;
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
    // A number at the right end is centred on MaxPos: with wide digits half of it can reach past
    // the 30 pixels between the plot and the field's right edge.
    if (vandret.VisFaktiskTal && SaenkTil(vandret.MaxPos, W - vandret.LabelBredde / 2 - 2))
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
