/*
 * Links a graph field to its two controllers: one holds the plotted graphs, the other passes new
 * axis settings on. Both answer AkseOpl through FeltAkseOpl, so graphs and parametric curves work
 * from the same axis window. OpretNyGraf is the entry point for editing a graph slot, and Nyeakser
 * the one for changed axes.
 */
#include "graphs/field/grafstyr.h"

#include "datamodel/recalcstate.h"
#include "engine/text/danish.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/grfplot.h"
#include "graphs/field/tgraf.h"

void FeltAkseOpl(const tTGraf* g, double& xmin, double& xmax, double& ax, double& ymin, double& ymax,
                 double& ay, bool& xlog, bool& ylog)
{
    const tAkseOpl* a1 = g != nullptr ? g->FAkse1 : nullptr;
    const tAkseOpl* a2 = g != nullptr ? g->FAkse2 : nullptr;
    if (a1 == nullptr || a2 == nullptr) {
        xmin = xmax = ax = ymin = ymax = ay = 0;
        xlog = ylog = false;
        return;
    }
    xmin = a1->FR1;
    xmax = a1->FR2;
    ax = a1->a;
    xlog = a1->FVisLog;
    ymin = a2->FR1;
    ymax = a2->FR2;
    ay = a2->a;
    ylog = a2->FVisLog;
}

// ============================== tGrafStyr ==============================

void tGrafStyr::VisFrem(Word nr)
{
    top_GrfStyrr::VisFrem(nr);
    if (Fgraf != nullptr)
        Fgraf->Gentegn();
    FGentegner = true;
}

void tGrafStyr::AkseOpl(double& xmin, double& xmax, double& ax, double& ymin, double& ymax, double& ay,
                        bool& xlog, bool& ylog)
{
    FeltAkseOpl(Fgraf, xmin, xmax, ax, ymin, ymax, ay, xlog, ylog);
}

top_AkseStyrr* tGrafStyr::GrafAkseStyr()
{
    if (Fgraf == nullptr)
        return nullptr;
    return Fgraf->FAkseStyr;
}

void tGrafStyr::GetExtra(double x1, double y1, double x2, double y2, bool& bx1, bool& by1, bool& bx2,
                         bool& by2)
{
    // Cleared once before the loop, since the graphs only ever raise these flags.
    bx1 = by1 = bx2 = by2 = false;
    for (Word i = 0; i < GrafLen(); ++i)
        if (top_Graff* g = GetGrafAt(i))
            g->GetExtra(x1, y1, x2, y2, bx1, by1, bx2, by2);
}

void tGrafStyr::OpretNyGraf(Word nr, const QString& Fvar1, const QString& FVar2, Word aPkt, Word aLin,
                            TAlphaColor acolor)
{
    const bool intet = Fvar1.isEmpty() && FVar2.isEmpty() && aPkt == 0 && aLin == 0;
    // An empty slot, or one holding another kind of graph, fails the cast and goes on to the
    // replacement below.
    if (auto* g = dynamic_cast<top_grfPlot*>(GetGrafAt(nr))) {
        QString x;
        QString y;
        g->GetDial(x, y);
        if (DanskSammenlign(x, Fvar1) == 0 && DanskSammenlign(y, FVar2) == 0) {
            g->Fpkt = aPkt;
            // Only the path depends on the line type. Colour is applied when drawing, so changing
            // it alone needs no rebuild.
            if (g->Flin != aLin) {
                g->Flin = aLin;
                g->nulstilgrf();
            }
            g->FClr = acolor;
            if (intet)
                SletGraf(nr);
            return;
        }
    }
    SletGraf(nr);
    // Automatic updating is held off until the new graph is both connected and in its slot; the
    // earlier state is then restored, not simply switched on.
    bool gammel = false;
    StopAutoOpdater(gammel);
    if (!intet) {
        auto* g = new top_grfPlot(this, Fvar1, FVar2, aPkt, aLin, acolor);
        ForbindGraf(g);
        SetGrafAt(nr, g);
    }
    SetAutoOpdater(gammel);
}

// ============================== tAkseStyr ==============================

void tAkseStyr::AkseOpl(double& xmin, double& xmax, double& ax, double& ymin, double& ymax, double& ay,
                        bool& xlog, bool& ylog)
{
    FeltAkseOpl(FGraf, xmin, xmax, ax, ymin, ymax, ay, xlog, ylog);
}

void tAkseStyr::Nyeakser()
{
    if (FGraf == nullptr || FGraf->FLukker || FGraf->FAkse1 == nullptr || FGraf->FAkse2 == nullptr)
        return;
    // The order matters: the axes take their settings first, the plot area is then laid out for
    // them, and the cached pixels go last because they depend on both.
    FGraf->FAkse1->Nyeakser();
    FGraf->FAkse2->Nyeakser();
    FGraf->BeregnPlotOmraade();
    FGraf->Nulstilalle();
}
