#include "graphs/dialogs/fitkasser.h"

#include "editing/displaymetrics.h"
#include "editing/speclineedit.h"
#include "engine/expr/scanner.h"
#include "graphs/dialogs/fitflade.h"

#include <algorithm>

namespace {

// A coefficient box: 69 wide, its right edge 5 pixels inside the work area's.
constexpr int KasseBredde = 69;
constexpr int KasseIndrykning = 5;
// The iteration and tolerance boxes of the user formula: wide enough to show "0.0001" whole in
// the box's frame at its font size.
constexpr int TalKasseBredde = 60;
// The least room the user formula's box keeps beside its label.
constexpr int MindsteFormelBredde = 120;

// The room a box of this kind keeps free at the right of its line in the result area.
int KassePlads(tEditSlags slags)
{
    switch (slags) {
    case tes_non:
        return 0;
    case tes_tekst:
        return MindsteFormelBredde;
    case tes_heltal:
    case tes_real:
        return TalKasseBredde + 1;
    default:
        return KasseBredde + KasseIndrykning;
    }
}

}  // namespace

void RydFitKasser(const tFitFlade& flade, const tFitKasser& kasser, tFitKasseSlags& slags)
{
    const int x = flade.geometry().right() + 1 - KasseIndrykning - KasseBredde;
    for (tSpecLineEdit* e : kasser) {
        e->hide();
        e->clear();
        e->setGeometry(x, e->y(), KasseBredde, LineHeight + 2);
    }
    slags.fill(tes_non);
}

void PlacerFitKasser(tFitFlade& flade, const tFitKasser& kasser, const tFitKasseSlags& slags)
{
    // The room first: it decides where the lines wrap, and so where each line stands.
    for (size_t j = 0; j < kasser.size(); ++j)
        flade.SetPlads(int(j) + 1, KassePlads(slags[j]));
    const int hoejde = flade.RaekkeHoejde();
    const int hoejre = flade.geometry().right() + 1;
    for (size_t j = 0; j < kasser.size(); ++j) {
        if (slags[j] == tes_non)
            continue;
        tSpecLineEdit* e = kasser[j];
        const int linje = int(j) + 1;
        const int y = flade.y() + flade.Top(linje);
        const int efterTekst = flade.x() + flade.TekstSlut(linje) + 1;
        switch (slags[j]) {
        case tes_tekst:  // the user formula, from its label to the area's right edge
            e->setGeometry(efterTekst, y, hoejre - efterTekst, hoejde);
            break;
        case tes_heltal:  // the iteration limit, after its label
            e->setGeometry(efterTekst, y, TalKasseBredde, hoejde);
            break;
        case tes_real:  // the tolerance, lined up with the iteration limit above it
            e->setGeometry(std::max(efterTekst, flade.x() + flade.TekstSlut(linje - 1) + 1), y, TalKasseBredde,
                           hoejde);
            break;
        default:  // a coefficient's name, at the area's right edge
            e->setGeometry(hoejre - KasseIndrykning - KasseBredde, y, KasseBredde, hoejde);
            break;
        }
        e->show();
        e->raise();
    }
}

bool FitKasseNavnOk(const tFitKasser& kasser, Word nr, QString& MR)
{
    MR = nr < kasser.size() ? kasser[nr]->text() : QString();
    return ErIdentifier(MR);
}
