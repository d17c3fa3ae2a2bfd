#pragma once

// What the benchmarks of a loop that plots share: page 1 of the main window with a graph over its
// top half and the set-up and loop programs below, and the wait for the repaints after a run.

#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"
#include "editing/qe3memo.h"
#include "shell/felt.h"
#include "shell/mainwindow.h"
#include "shell/split4.h"
#include "shell/tabitem.h"

#include <QApplication>
#include <QElapsedTimer>

// The programs typed into the shown window vindue and prepared once, and a curve of x against y
// in the graph, which this returns; at most passer passes a run.
inline tTGraf* KurveSide(Tform1& vindue, const QString& klar, const QString& lokke, const QString& x,
                         const QString& y, Word passer)
{
    T4Split* side = vindue.FpTabs[1]->F4Split;
    side->GetFelt(Ftopleft)->OpretGraf();
    side->GetFelt(FbottomLeft)->OpretKlar();
    side->GetFelt(FbottomRight)->OpretLokke();
    tTGraf* graf = vindue.FDokument.FGrafFelt.At(1);
    vindue.FDokument.FKlar->setPlainText(klar);
    vindue.FDokument.FLokke->setPlainText(lokke);
    vindue.FDokument.FKlar->FTextModified = vindue.FDokument.FLokke->FTextModified = true;
    LoopMax = passer;
    vindue.FDokument.FKlarLokke->RunReady();
    graf->FGrafStyr->OpretNyGraf(0, x, y, tgp_fcircle2, tgl_t1, 0xFF0000C0);
    return graf;
}

// After Kør: the repaints still queued after the last pass, and their paint. False when the run
// did not make all passer passes or the curve does not show every point.
inline bool KurveFaerdig(Tform1& vindue, tTGraf* graf, Word passer)
{
    auto* kurve = dynamic_cast<top_grfPlot*>(graf->FGrafStyr->GetGrafAt(0));
    QElapsedTimer vent;
    vent.start();
    while ((vindue.TimerPaint->isActive() || !graf->LagGyldigt()) && vent.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return vindue.FDokument.FKlarLokke->LoekkOpdNr() == passer && kurve != nullptr && kurve->FSidstePunkt == passer;
}
