// The graph field's Autoskaler: the limits of everything drawn collected, and the new ranges
// written as the texts of the axes' range formulas.

#include "graphs/field/tgraf.h"

#include "datamodel/recalcstate.h"
#include "engine/text/numberformat.h"
#include "engine/text/numbertext.h"
#include "graphs/axes/akseopl.h"
#include "graphs/axes/autoskaler.h"
#include "graphs/field/grafstyr.h"

#include <algorithm>

namespace {

// Widens x1..x2, y1..y2 by what a collector finds, whether it widens the box it is given or sets
// its own limits.
template <class F>
void Udvid(double& x1, double& y1, double& x2, double& y2, F samler)
{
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
