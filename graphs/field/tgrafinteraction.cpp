// What the user does with a graph field apart from its dialogs: selecting items with the mouse,
// tracing a selected item point by point with the arrow keys, zoom mode, the keyboard commands,
// the popup and its commands, and the mouse-position and selection texts of the status bar.
//
// The field is in one of three modes: selection (normal), trace (FSporing) or zoom (FZoom).

#include "graphs/field/tgraf.h"

#include "datamodel/recalcstate.h"
#include "graphs/axes/akseopl.h"
#include "graphs/dialogs/akserdialog.h"
#include "graphs/axes/autoskaler.h"
#include "graphs/fit/fittekster.h"
#include "graphs/field/fitgraf.h"
#include "graphs/field/gemtplot.h"
#include "graphs/field/grafpopup.h"
#include "graphs/field/grafstyr.h"
#include "graphs/dialogs/grafvardialog.h"
#include "graphs/field/grfplot.h"
#include "graphs/field/grftext.h"
#include "editing/rude.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

void Status1(const QString& s)
{
    // Without a host there is no status bar to write to, so the text is dropped.
    if (GrafVaert != nullptr)
        GrafVaert->VisStatus1(s);
}

void Status2(const QString& s)
{
    if (GrafVaert != nullptr)
        GrafVaert->VisStatus2(s);
}

}  // namespace

// ============================== Selection ==============================

void tTGraf::UnselectAll(bool& changed)
{
    changed = false;
    // In this loop and the three below, the exchange stands to the left of ||, so it runs for each
    // item. With changed first, the first selected item would end the evaluation and the later
    // ones would stay selected.
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i)
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i)))
            changed = std::exchange(g->FSelected, false) || changed;
    for (Word i = 0; i < FitAntal(); ++i)
        if (top_FitGraf* f = FFitListe->GetFitGraf(i))
            changed = std::exchange(f->FSelected, false) || changed;
    for (Word i = 0; i < GemtAntal(); ++i)
        if (top_GemtPlot* g = FGemtListe->GetGemtPlot(i))
            changed = std::exchange(g->FSelected, false) || changed;
    for (Word i = 0; i < FgrfTxtListe->Flen(); ++i)
        if (top_GrfText* t = FgrfTxtListe->GetGrfText(i))
            changed = std::exchange(t->FSelected, false) || changed;
}

// Steps through the selected graphs: start with nr at -1 and call until it returns false. With
// graphs 1 and 3 selected, nr goes -1, 1, 3 and then back to -1 with false, so the same variable
// can start a new search.
bool tTGraf::GetNextSelGrafOk(Integer& nr) const
{
    for (Integer i = nr < 0 ? 0 : nr + 1; i < FGrafStyr->GrafLen(); ++i)
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(Word(i))); g != nullptr && g->FSelected) {
            nr = i;
            return true;
        }
    nr = -1;
    return false;
}

// Takes the first selected item as the one to trace, looking among the graphs, then the fit
// curves, then the saved graphs. The selection itself is only read; with nothing selected the kind
// becomes tsp_ingen.
bool tTGraf::setSelGrafok()
{
    Integer nr = -1;
    if (GetNextSelGrafOk(nr)) {
        FValgtTyp = tSporType::tsp_graff;
        FValgtNr = Word(nr);
        return true;
    }
    // The failed graph search has left nr at -1, which is where this search has to begin.
    if (FFitListe->GetNextSelOK(nr)) {
        FValgtTyp = tSporType::tsp_fitgraf;
        FValgtNr = Word(nr);
        return true;
    }
    if (FGemtListe->GetNextSelOK(nr)) {
        FValgtTyp = tSporType::tsp_gemt;
        FValgtNr = Word(nr);
        return true;
    }
    FValgtTyp = tSporType::tsp_ingen;
    return false;
}

// Enables the popup's commands from the selection. One data series alone allows fitting, saving,
// deleting and tracing; with a fit curve selected beside it g + o is 2, and all four are off.
// Selected graph texts are not counted.
void tTGraf::NaesteValgbare()
{
    tGrafPopup* m = GrafVaert != nullptr ? GrafVaert->GrafPopup() : nullptr;
    if (m == nullptr)
        return;
    Integer g = 0;
    bool dataserie = false;
    for (Integer nr = -1; GetNextSelGrafOk(nr);) {
        ++g;
        // Holds the kind of the last selected graph, which is enough because it is read only when
        // g is 1.
        dataserie = FGrafStyr->GetGrafAt(Word(nr))->FSlags == plott;
    }
    Integer o = 0;  // selected fit curves and saved graphs
    for (Integer nr = -1; FFitListe->GetNextSelOK(nr);)
        ++o;
    for (Integer nr = -1; FGemtListe->GetNextSelOK(nr);)
        ++o;
    m->MIRegres->setEnabled(g == 1 && o == 0 && dataserie);
    m->MIGemGrf->setEnabled(g == 1 && o == 0);
    m->MISletGrf->setEnabled(g + o == 1);
    m->MISproGrf->setEnabled(g + o == 1);
    m->MISltAll->setEnabled(GemtAntal() > 0);
    m->MIKoord->setEnabled(bool(GrafKommandoer.Koordinatakser));
    m->MIGrfTxt->setEnabled(bool(GrafKommandoer.Graftekster));
}

void tTGraf::DeleteSelection()
{
    bool grafSlettet = false;
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i)
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i)); g != nullptr && g->FSelected) {
            FGrafStyr->SletGraf(i);
            grafSlettet = true;
        }
    bool fitSlettet = false;
    // From the last, since a removal moves the later curves down: taking out number 1 first would
    // make number 2 the new number 1, and the loop would pass it by. Word is unsigned, so i runs
    // one above the index to stop at 0. The two lists below are emptied the same way.
    for (Word i = FitAntal(); i > 0; --i)
        if (top_FitGraf* f = FFitListe->GetFitGraf(Word(i - 1)); f != nullptr && f->FSelected) {
            FFitListe->RemoveOne(Word(i - 1));
            fitSlettet = true;
        }
    bool gemtSlettet = false;
    for (Word i = GemtAntal(); i > 0; --i)
        if (top_GemtPlot* g = FGemtListe->GetGemtPlot(Word(i - 1)); g != nullptr && g->FSelected) {
            FGemtListe->RemoveOne(Word(i - 1));
            gemtSlettet = true;
        }
    bool tekstSlettet = false;
    for (Word i = FgrfTxtListe->Flen(); i > 0; --i)
        if (top_GrfText* t = FgrfTxtListe->GetGrfText(Word(i - 1)); t != nullptr && t->FSelected) {
            FgrfTxtListe->RemoveOne(Word(i - 1));
            tekstSlettet = true;
        }
    if (grafSlettet || fitSlettet || gemtSlettet || tekstSlettet)
        SetModified(true);
    // FValgtNr is a position in its list, so after a deletion of the traced kind it may point at
    // another item or past the end. The trace therefore ends even if the traced item itself was
    // not deleted.
    if ((grafSlettet && FValgtTyp == tSporType::tsp_graff) || (fitSlettet && FValgtTyp == tSporType::tsp_fitgraf) ||
        (gemtSlettet && FValgtTyp == tSporType::tsp_gemt))
        SlutSporing();
    // After the trace has ended, so that the status text is made from the remaining selection and
    // not from a deleted item.
    GentegnOgStatus();
    NaesteValgbare();
}

void tTGraf::SletallegemtegraferClick()
{
    if (GemtAntal() == 0)
        return;
    // The count is read afresh for each round, as each removal shortens the list.
    while (GemtAntal() > 0)
        FGemtListe->RemoveOne(Word(GemtAntal() - 1));
    if (FValgtTyp == tSporType::tsp_gemt)
        SlutSporing();
    SetModified(true);
    GentegnOgStatus();
}

// Among overlapping graphs without markers the highest number wins: if graphs 0 and 2 are both
// hit, nr becomes 2. If graph 1 is hit too and has markers, the search stops there with 1. Without
// a hit nr keeps its value.
bool tTGraf::GrafClickedOk(float x, float y, Word& nr) const
{
    bool fundet = false;
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i) {
        auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i));
        if (g == nullptr || !g->HitTestOk(x, y))
            continue;
        nr = i;
        fundet = true;
        // A graph with markers is hit where the markers are: no later graph takes it over.
        if (g->Fpkt != 0)
            break;
    }
    return fundet;
}

bool tTGraf::GemtGrafClickedOk(float x, float y, Word& nr) const
{
    return FGemtListe->HittestOk(x, y, nr);
}

// The first text hit wins, unlike the graphs, where a later one can take over. Without a hit nr
// keeps its value.
bool tTGraf::GrfTxtClickedOk(float x, float y, Word& nr) const
{
    for (Word i = 0; i < FgrfTxtListe->Flen(); ++i)
        if (const top_GrfText* t = FgrfTxtListe->GetGrfText(i); t != nullptr && t->ClickedOk(x, y)) {
            nr = i;
            return true;
        }
    return false;
}

// ============================== Trace ==============================

void tTGraf::SlutSporing()
{
    // The number and the position keep their old values; with the kind tsp_ingen no trace step
    // uses them.
    FSporing = false;
    FValgtTyp = tSporType::tsp_ingen;
}

// Moves the trace position along the traced item, to the left for a negative dpix; 0 asks the item
// for a position without a step. The item reads and updates FSpt, FSpx and Fspy directly, so each
// step goes on from the last one. Only a saved graph can turn FSporOk off here.
void tTGraf::SetNextSporPunkt(Integer dpix)
{
    FSporOk = true;
    if (FValgtTyp == tSporType::tsp_gemt) {
        // A saved graph steps by point numbers onto invalid points too: such a step has no
        // position, and the next step goes on from its number.
        if (const top_GemtPlot* g = FGemtListe->GetGemtPlot(FValgtNr))
            FSporOk = g->SetNextSporPkt(FSpnr, FSpt, FSpx, Fspy, dpix);
    } else if (FValgtTyp == tSporType::tsp_graff) {
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(FValgtNr)))
            g->SetNextSporPkt(FSpt, FSpx, Fspy, FSpnr, dpix);
    } else if (FValgtTyp == tSporType::tsp_fitgraf) {
        if (const top_FitGraf* f = FFitListe->GetFitGraf(FValgtNr))
            f->SetNextSporPkt(FSpt, FSpx, Fspy, dpix);
    }
}

// The items that can be traced form one row of numbers: the graphs, then the fit curves, then the
// saved graphs. With 3 graphs, 2 fit curves and 1 saved graph there are 6, where fit curve 1 has
// number 4 and saved graph 0 has number 5. Empty graph places count too.
Integer tTGraf::SporKandidater() const
{
    return Integer(FGrafStyr->GrafLen()) + FitAntal() + GemtAntal();
}

// The traced item's number in that common row, or -1 when nothing is traced.
Integer tTGraf::SporIndeks() const
{
    switch (FValgtTyp) {
    case tSporType::tsp_graff:
        return FValgtNr;
    case tSporType::tsp_fitgraf:
        return Integer(FGrafStyr->GrafLen()) + FValgtNr;
    case tSporType::tsp_gemt:
        return Integer(FGrafStyr->GrafLen()) + FitAntal() + FValgtNr;
    default:
        return -1;
    }
}

// The inverse of SporIndeks: with 3 graphs and 2 fit curves, 4 gives fit curve 4 - 3 = 1. k must
// lie from 0 to SporKandidater() - 1, which FlytSpor's modulo ensures; a larger number would be
// taken as a saved graph.
void tTGraf::SaetSporKandidat(Integer k)
{
    const Integer nG = FGrafStyr->GrafLen();
    const Integer nF = FitAntal();
    if (k < nG) {
        FValgtTyp = tSporType::tsp_graff;
        FValgtNr = Word(k);
    } else if (k < nG + nF) {
        FValgtTyp = tSporType::tsp_fitgraf;
        FValgtNr = Word(k - nG);
    } else {
        FValgtTyp = tSporType::tsp_gemt;
        FValgtNr = Word(k - nG - nF);
    }
}

// Only a graph can be passed over, when its place is empty or it has an error. Fit curves and
// saved graphs are accepted as they are.
bool tTGraf::SporKandidatOk(Integer k) const
{
    if (k >= FGrafStyr->GrafLen())
        return true;
    const top_Graff* g = FGrafStyr->GetGrafAt(Word(k));
    return g != nullptr && !g->Ffejl;
}

void tTGraf::FlytSpor(Integer retning)
{
    const Integer n = SporKandidater();
    const Integer fra = SporIndeks();
    // Without a traced item there is no number to count from.
    if (n == 0 || fra < 0)
        return;
    // Each candidate at most once: with none to take, the trace stays where it was.
    for (Integer skridt = 1; skridt <= n; ++skridt) {
        // The remainder of a negative number is negative in C++, so n is added before the second
        // modulo. From number 0 one step back with n = 6: -1 % 6 is -1, plus 6 is 5, the last
        // item. The step n comes back to the starting item itself.
        const Integer k = ((fra + retning * skridt) % n + n) % n;
        if (SporKandidatOk(k)) {
            SaetSporKandidat(k);
            return;
        }
    }
}

// Changes the item but not the position: FSpx and Fspy still hold the point on the old item, from
// which SetClosest then finds the nearest point on the new one.
void tTGraf::SetNextSpor()
{
    FlytSpor(1);
}

void tTGraf::SetPrevSpor()
{
    FlytSpor(-1);
}

// Moves the trace to the point of the traced item nearest to FSpx, Fspy. These are both the target
// of the search and its result, so the caller must set them, or leave the old position in them,
// first.
void tTGraf::SetClosest()
{
    if (FValgtTyp == tSporType::tsp_gemt) {
        // A saved graph without a valid point nearby leaves the position as it is.
        const top_GemtPlot* g = FGemtListe->GetGemtPlot(FValgtNr);
        Word nr = 0;
        // The search writes to locals, so that a failed one cannot spoil the position that is
        // kept.
        double t = 0, x = 0, y = 0;
        if (g != nullptr && g->GetClosest(FSpx, Fspy, nr, t, x, y)) {
            FSpnr = nr;
            FSpt = t;
            FSpx = x;
            Fspy = y;
            FSporOk = true;
        }
        return;
    }
    FSporOk = true;
    if (FValgtTyp == tSporType::tsp_fitgraf) {
        const top_FitGraf* f = FFitListe->GetFitGraf(FValgtNr);
        double t = 0, x = 0, y = 0;
        if (f != nullptr && f->GetClosest(FSpx, Fspy, t, x, y)) {
            FSpt = t;
            FSpx = x;
            Fspy = y;
        } else {
            // No nearest point was found, so the curve is asked for a position of its own instead
            // of keeping one that belonged to another item.
            SetNextSporPunkt(0);
        }
        return;
    }
    if (FValgtTyp != tSporType::tsp_graff)
        return;
    auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(FValgtNr));
    if (g == nullptr)
        return;
    Word nr = 0;
    double t = 0, x = 0, y = 0;
    if (g->GetClosest(FSpx, Fspy, nr, t, x, y)) {
        FSpnr = nr;
        FSpt = t;
        FSpx = x;
        Fspy = y;
    } else {
        SetNextSporPunkt(0);
    }
}

void tTGraf::SporingClick()
{
    // This must come before UnselectAll below: the item to trace is found by its selection flag,
    // which is then cleared.
    if (setSelGrafok()) {
        FSporing = true;
        // The modes exclude each other, and the keys test FZoom first: left on, it would keep the
        // arrow keys from the trace.
        FZoom = false;
        SetNextSporPunkt(0);
    }
    bool changed = false;
    UnselectAll(changed);
    GentegnOgStatus();
    NaesteValgbare();
}

// ============================== Status ==============================

QString tTGraf::GrafStatusTekst() const
{
    const auto grafTekst = [](const top_Graff* g) {
        QString x;
        QString y;
        g->GetDial(x, y);
        return QStringLiteral("( ") + x + QStringLiteral(" , ") + y + QStringLiteral(" )");
    };
    // A mode's text goes before that of the selection: the traced item in trace mode, the help
    // text in zoom mode, and else the texts of all selected graphs and curves in a row.
    if (FSporing) {
        if (FValgtTyp == tSporType::tsp_graff)
            if (const top_Graff* g = FGrafStyr->GetGrafAt(FValgtNr))
                return grafTekst(g);
        if (FValgtTyp == tSporType::tsp_fitgraf)
            if (const top_FitGraf* f = FFitListe->GetFitGraf(FValgtNr))
                return FitRes2Tekst(f->FKFit, 6);
        if (FValgtTyp == tSporType::tsp_gemt)
            return GetGrafTekst(1);
        // The traced number no longer has an item.
        return QString();
    }
    if (FZoom)
        return GetGrafTekst(2);
    QString s;
    for (Integer nr = -1; GetNextSelGrafOk(nr);) {
        // The separator goes in front of each part but the first, across all three loops: a graph
        // and a fit curve are separated just as two graphs are.
        if (!s.isEmpty())
            s += GetGrafTekst(3);
        s += grafTekst(FGrafStyr->GetGrafAt(Word(nr)));
    }
    for (Integer nr = -1; FFitListe->GetNextSelOK(nr);) {
        if (!s.isEmpty())
            s += GetGrafTekst(3);
        s += FitRes2Tekst(FFitListe->GetFitGraf(Word(nr))->FKFit, 6);
    }
    for (Integer nr = -1; FGemtListe->GetNextSelOK(nr);) {
        if (!s.isEmpty())
            s += GetGrafTekst(3);
        s += GetGrafTekst(1);
    }
    return s;
}

void tTGraf::GrafStatus()
{
    Status2(GrafStatusTekst());
}

void tTGraf::GentegnOgStatus()
{
    Gentegn();
    GrafStatus();
}

// ============================== Zoom ==============================

namespace {

// Writes the new range of an axis into its range formulas; false when the routine failed.
template <class F>
bool ZoomAkse(tAkseOpl& akse, F interval)
{
    // The routine works on copies, so a range it refuses leaves the axis and its formulas as they
    // were.
    double lo = akse.FR1;
    double hi = akse.FR2;
    if (!interval(lo, hi, akse.FVisLog))
        return false;
    QString s1;
    QString s2;
    // Both texts are made before either formula is written, so that the first write cannot
    // influence the second text.
    akse.Pos2MRax(lo, s1);
    akse.Pos2MRax(hi, s2);
    if (akse.FGR1 != nullptr)
        akse.FGR1->SetUdtryk(s1);
    if (akse.FGR2 != nullptr)
        akse.FGR2->SetUdtryk(s2);
    return true;
}

}  // namespace

void tTGraf::ZoomCentrer(double x, double y)
{
    // gammel receives the previous state of the automatic updating and is given back at the end,
    // so that a caller who had already stopped it does not find it running again.
    bool gammel = false;
    StopAutoOpdater(gammel);
    FGrafStyr->FOpstiller = true;
    // The vertical axis is tried only when the horizontal one succeeded.
    if (ZoomAkse(*FAkse1, [x](double& lo, double& hi, bool log) { return ZoomCentrerInterval(lo, hi, log, x); }))
        ZoomAkse(*FAkse2, [y](double& lo, double& hi, bool log) { return ZoomCentrerInterval(lo, hi, log, y); });
    // The flag is lowered after both axes are written and before the update, so one update covers
    // all four range ends.
    FGrafStyr->FOpstiller = false;
    FAkseStyr->opdater(0);
    SetAutoOpdater(gammel);
    SetModified(true);
}

// A factor above 1 widens both ranges and one below 1 narrows them: the plus key passes 1/f and
// the minus key f. The order of the steps is that of ZoomCentrer.
void tTGraf::ZoomFaktor(double f)
{
    bool gammel = false;
    StopAutoOpdater(gammel);
    FGrafStyr->FOpstiller = true;
    const auto skaler = [f](double& lo, double& hi, bool log) { return ZoomSkalerInterval(lo, hi, log, f); };
    if (ZoomAkse(*FAkse1, skaler))
        ZoomAkse(*FAkse2, skaler);
    FGrafStyr->FOpstiller = false;
    FAkseStyr->opdater(0);
    SetAutoOpdater(gammel);
    SetModified(true);
}

void tTGraf::ZoomClick()
{
    FZoom = !FZoom;
    if (FZoom) {
        setCursor(Qt::SizeAllCursor);
        bool changed = false;
        UnselectAll(changed);
        if (FSporing) {
            // Sets changed even if nothing was selected, since the traced point has to disappear
            // from the drawing.
            SlutSporing();
            changed = true;
        }
        if (changed)
            Gentegn();
        // Entering zoom mode says so with a capital C; the selection's status in zoom mode
        // (GetGrafTekst(2)) has a small one.
        Status2(QStringLiteral("Zoom ind/ud med +/-, Centrer med klik"));
        NaesteValgbare();
    } else {
        setCursor(Qt::CrossCursor);
        Status2(QStringLiteral(" "));
    }
}

void tTGraf::AutoskalerKommando(bool vandret, bool lodret)
{
    Autoskaler(vandret, lodret);
}

// ============================== Keys ==============================

void tTGraf::keyPressEvent(QKeyEvent* e)
{
    // The field takes every key.
    e->accept();
    const Integer key = e->key();
    const Qt::KeyboardModifiers mod = e->modifiers();
    const QString tegn = e->text();
    if (key == Qt::Key_C && mod.testFlag(Qt::ControlModifier))
        return;  // copying a graph as text is not offered
    if (key == Qt::Key_Delete) {
        DeleteSelection();
        return;
    }
    // Tested before the modes, as are Delete and Z, so these keys work while zooming and tracing
    // too.
    if (key == Qt::Key_A && !mod.testFlag(Qt::ControlModifier)) {
        Autoskaler(true, true);
        return;
    }
    if (key == Qt::Key_Z && !mod.testFlag(Qt::ControlModifier)) {
        ZoomClick();
        return;
    }
    if (FZoom) {
        // Plus with the factor 1.5 scales the ranges by 1/1.5, about 0.67, and a minus with the
        // same modifier undoes it. The signs are compared as text and not as key codes, so it does
        // not matter where on the keyboard they are.
        const double f = mod.testFlag(Qt::ShiftModifier) ? 2 : 1.5;
        if (tegn == QStringLiteral("+"))
            ZoomFaktor(1 / f);
        else if (tegn == QStringLiteral("-"))
            ZoomFaktor(f);
        else if (key == Qt::Key_Escape)
            ZoomClick();
        // Zoom mode ends the handling here, so the arrow keys do nothing in it.
        return;
    }
    if (!FSporing)
        return;
    // Shift is tested first, so Shift and Ctrl together give 5 and not 10.
    const Integer n = mod.testFlag(Qt::ShiftModifier) ? 5 : (mod.testFlag(Qt::ControlModifier) ? 10 : 1);
    switch (key) {
    case Qt::Key_Left:
        SetNextSporPunkt(-n);
        break;
    case Qt::Key_Right:
        SetNextSporPunkt(n);
        break;
    case Qt::Key_Up:
        SetPrevSpor();
        // After the change of item, as it searches on the item that is traced now.
        SetClosest();
        break;
    case Qt::Key_Down:
        SetNextSpor();
        SetClosest();
        break;
    case Qt::Key_Escape:
        SlutSporing();
        break;
    default:
        // A key without a meaning in trace mode skips the redrawing below.
        return;
    }
    GentegnOgStatus();
}

// ============================== Mouse ==============================

bool tTGraf::ErIPlot(float x, float y) const
{
    // Pixels count downwards, so the top of the vertical axis, MaxPos, is the smaller number: with
    // MaxPos 20 and MinPos 300, y = 150 is inside. The borders themselves are outside.
    return FAkse1->MinPos < x && x < FAkse1->MaxPos && FAkse2->MaxPos < y && y < FAkse2->MinPos;
}

void tTGraf::mousePressEvent(QMouseEvent* e)
{
    // The press only notes the position and the modifiers; the click itself is carried out on
    // release, from these values.
    FmouseX = float(e->position().x());
    FmouseY = float(e->position().y());
    FShift = e->modifiers();
    FVenstreNede = e->button() == Qt::LeftButton;
    if (e->button() == Qt::RightButton)
        MySpeedClick();
    e->accept();
}

void tTGraf::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs both the press and the release of the left button on the field; dragging out
    // of it before the release cancels the click.
    const bool klik = FVenstreNede && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    FVenstreNede = false;
    // Qt sends a release after the double click as well. The flag is used up here, so that this
    // release does not count as one more click and change the selection.
    if (std::exchange(FDobbeltKlik, false))
        return;
    if (klik)
        MyOnClick();
}

void tTGraf::mouseDoubleClickEvent(QMouseEvent* e)
{
    FmouseX = float(e->position().x());
    FmouseY = float(e->position().y());
    FShift = e->modifiers();
    // The double click event comes in place of a second press, so it notes the position itself.
    FVenstreNede = false;
    if (e->button() != Qt::LeftButton)
        return;
    FDobbeltKlik = true;
    MyOnDblClick();
}

void tTGraf::mouseMoveEvent(QMouseEvent* e)
{
    FmouseX = float(e->position().x());
    FmouseY = float(e->position().y());
    if (!ErIPlot(FmouseX, FmouseY)) {
        unsetCursor();
        Status1(QString());
        return;
    }
    setCursor(FZoom ? Qt::SizeAllCursor : Qt::CrossCursor);
    double vx = 0;
    double vy = 0;
    QString sx;
    QString sy;
    // Pixel to value and value to text must succeed on both axes; otherwise the text is cleared
    // rather than left showing an earlier position.
    if (FAkse1->InvTpOk(FmouseX, vx) && FAkse2->InvTpOk(FmouseY, vy) && FAkse1->Pos2MRe(vx, sx) &&
        FAkse2->Pos2MRe(vy, sy))
        Status1(QStringLiteral("( ") + sx + QStringLiteral(" , ") + sy + QStringLiteral(" )"));
    else
        Status1(QString());
}

void tTGraf::MyOnClick()
{
    if (!IsActive) {
        // A click on a field that is not active only activates it.
        IsActive = true;
        setFocus(Qt::MouseFocusReason);
        return;
    }
    const float x = FmouseX;
    const float y = FmouseY;
    if (FZoom) {
        double vx = 0;
        double vy = 0;
        if (Pix2Vaerdi(x, y, vx, vy))
            ZoomCentrer(vx, vy);
        NaesteValgbare();
        return;
    }
    if (FSporing) {
        Word nr = 0;
        FSporOk = true;
        if (GrafClickedOk(x, y, nr)) {
            FValgtTyp = tSporType::tsp_graff;
            FValgtNr = nr;
            double vx = 0;
            double vy = 0;
            // The cast cannot give null here, as GrafClickedOk only returns numbers of graphs that
            // passed the same cast.
            auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(nr));
            Word pnr = 0;
            double t = 0, px = 0, py = 0;
            if (Pix2Vaerdi(x, y, vx, vy) && g->GetClosest(vx, vy, pnr, t, px, py)) {
                FSpnr = pnr;
                FSpt = t;
                FSpx = px;
                Fspy = py;
            } else {
                SetNextSporPunkt(0);
            }
        } else if (FFitListe->HittestOk(x, y, nr)) {
            FValgtTyp = tSporType::tsp_fitgraf;
            FValgtNr = nr;
            // This search takes the click in pixels, so it needs no conversion to axis values.
            FFitListe->GetFitGraf(nr)->ClosePnt(x, y, FSpt, FSpx, Fspy);
        } else if (GemtGrafClickedOk(x, y, nr)) {
            // The point of the saved graph nearest the click; the middle point when the click
            // has no values.
            FValgtTyp = tSporType::tsp_gemt;
            FValgtNr = nr;
            double vx = 0;
            double vy = 0;
            if (Pix2Vaerdi(x, y, vx, vy)) {
                // The click's values are put in as the position because SetClosest searches from
                // there.
                FSpx = vx;
                Fspy = vy;
                SetClosest();
            } else {
                SetNextSporPunkt(0);
            }
        } else {
            // A click beside all items leaves trace mode.
            SlutSporing();
        }
        GentegnOgStatus();
        return;
    }
    // The modifiers are those held at the press. With Shift or Ctrl the hit item is added to the
    // selection; without them it replaces it.
    const bool tilfoej = FShift.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
    bool changed = false;
    if (!tilfoej)
        UnselectAll(changed);
    Word nr = 0;
    if (GrafClickedOk(x, y, nr)) {
        auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(nr));
        // The exchange returns the old flag, so an item already selected counts as no change. A
        // click with Shift on it leaves it selected and needs no redrawing.
        changed = !std::exchange(g->FSelected, true) || changed;
    } else if (FFitListe->HittestOk(x, y, nr)) {
        top_FitGraf* f = FFitListe->GetFitGraf(nr);
        changed = !std::exchange(f->FSelected, true) || changed;
    } else if (GemtGrafClickedOk(x, y, nr)) {
        top_GemtPlot* g = FGemtListe->GetGemtPlot(nr);
        changed = !std::exchange(g->FSelected, true) || changed;
    } else if (GrfTxtClickedOk(x, y, nr)) {
        top_GrfText* t = FgrfTxtListe->GetGrfText(nr);
        changed = !std::exchange(t->FSelected, true) || changed;
    }
    if (changed)
        Gentegn();
    GrafStatus();
    NaesteValgbare();
}

void tTGraf::MyOnDblClick()
{
    IsActive = true;
    bool changed = false;
    // The first click of the pair may have selected an item; that selection is removed before a
    // dialog opens.
    UnselectAll(changed);
    if (changed)
        Gentegn();
    const float x = FmouseX;
    const float y = FmouseY;
    Word nr = 0;
    if (ErIPlot(x, y)) {
        if (FFitListe->HittestOk(x, y, nr)) {
            FitResDialog(nr);
            return;
        }
        if (GrfTxtClickedOk(x, y, nr)) {
            // Rows count from 1 and items from 0: text 2 opens the dialog at row 3.
            if (GrafKommandoer.Graftekster)
                GrafKommandoer.Graftekster(*this, Word(nr + 1));
            return;
        }
        // A hit on graph 2 starts at row 3. A double click on an empty spot with 4 graphs starts
        // at row 5, the first one after them, ready for a new graph.
        GrafVarStartRaekke = GrafClickedOk(x, y, nr) ? Word(nr + 1) : Word(FGrafStyr->GrafLen() + 1);
        GrafVarClick();
        // Back to the first row, where the dialog starts when it is opened from the popup.
        GrafVarStartRaekke = 1;
        return;
    }
    if (!GrafKommandoer.Koordinatakser)
        return;
    const float top = float(FAkse2->MaxPos);
    const float bund = float(FAkse2->MinPos);
    const float venstre = float(FAkse1->MinPos);
    const float hoejre = float(FAkse1->MaxPos);
    // Around the plot, the place chooses the starting field. With top 40, bund 300 and height 360,
    // y = 15 gives the title, 30 the vertical axis text and 340 the horizontal one, as the limit
    // is 330. At y = 310 the left or right half picks a range end, and to the left of the plot y =
    // 170 divides the two. To the right the value set here stands.
    tAkseStartFelt felt = tAkseStartFelt::da_fgx1;
    if (y < top)
        felt = y < top / 2 ? tAkseStartFelt::da_titel : tAkseStartFelt::da_ytxt;
    else if (y > bund)
        felt = y > (bund + float(ScrHeight)) / 2
                   ? tAkseStartFelt::da_xtxt
                   : (x < (venstre + hoejre) / 2 ? tAkseStartFelt::da_fgx1 : tAkseStartFelt::da_fgx2);
    else if (x < venstre)
        felt = y > (top + bund) / 2 ? tAkseStartFelt::da_fgx3 : tAkseStartFelt::da_fgx4;
    GrafKommandoer.Koordinatakser(*this, felt);
}

// ============================== The popup ==============================

void tTGraf::MySpeedClick()
{
    tGrafPopup* m = GrafVaert != nullptr ? GrafVaert->GrafPopup() : nullptr;
    if (m == nullptr)
        return;
    // The popup comes from the host and is connected anew at each right click. The old connections
    // must go first, or a command could run twice or on the field that used the popup before.
    m->Frigoer();
    const auto bind = [this](QAction* a, void (tTGraf::*kommando)()) {
        connect(a, &QAction::triggered, this, kommando);
    };
    bind(m->MIGrafVar, &tTGraf::GrafVarClick);
    connect(m->MIKoord, &QAction::triggered, this, [this] {
        if (GrafKommandoer.Koordinatakser)
            GrafKommandoer.Koordinatakser(*this, tAkseStartFelt::da_fgx1);
    });
    connect(m->MIGrfTxt, &QAction::triggered, this, [this] {
        if (GrafKommandoer.Graftekster)
            GrafKommandoer.Graftekster(*this, 1);
    });
    bind(m->MIBegge, &tTGraf::BeggeakserClick);
    bind(m->MILodret, &tTGraf::LodretakseClick);
    bind(m->MIVandret, &tTGraf::VandretakseClick);
    connect(m->MIGemGrf, &QAction::triggered, this, [this] {
        Integer nr = -1;
        if (GetNextSelGrafOk(nr) && BevarValgteGraf() != nullptr) {
            // The graph is unselected only when the saving gave a result. The static cast holds
            // because GetNextSelGrafOk returns only numbers of plotted graphs.
            static_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(Word(nr)))->FSelected = false;
            GentegnOgStatus();
        }
    });
    bind(m->MISletGrf, &tTGraf::SletvalgtegrafClick);
    bind(m->MISltAll, &tTGraf::SletallegemtegraferClick);
    bind(m->MIRegres, &tTGraf::RegressionClick);
    bind(m->MISproGrf, &tTGraf::SporingClick);
    bind(m->MIZoom, &tTGraf::ZoomClick);
    bind(m->MIGrfSnap, &tTGraf::BilledeClick);
    // Just before showing, so the commands match the selection at this moment.
    NaesteValgbare();
    m->popup(mapToGlobal(QPoint(width() - 150, 15)));
}

void tTGraf::BilledeClick()
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setImage(grab().toImage());
}

void tTGraf::GrafVarClick()
{
    TDGrafVar d(this);
    d.setWindowTitle(QStringLiteral("Grafvariable i ") + (FMitFelt != nullptr ? FMitFelt->Titel() : QString()));
    // Row i belongs to graph place i, so an empty place leaves its row unfilled and the numbers
    // still agree when the answer is read.
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i)
        if (auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i))) {
            auto* r = new tGrVarFelt;
            g->GetDial(r->Fvar1, r->FVar2);
            r->FPkt = g->Fpkt;
            r->FLin = g->Flin;
            r->FColor = g->FClr;
            d.SetGrVarFelt(i, r);
        }
    if (d.exec() != 1)
        return;
    // The longer of the two counts: with 2 graphs and 3 rows, row 2 makes a new graph, and graphs
    // beyond the rows are still reached.
    const Word n = std::max(d.GrafAntal(), FGrafStyr->GrafLen());
    for (Word i = 0; i < n; ++i) {
        const tGrVarFelt* r = d.GetGrVarFelt(i);
        const top_Graff* foer = FGrafStyr->GetGrafAt(i);
        // A row whose two coordinate texts were both emptied deletes its graph.
        if (r == nullptr || (r->Fvar1.isEmpty() && r->FVar2.isEmpty()))
            FGrafStyr->SletGraf(i);
        else
            FGrafStyr->OpretNyGraf(i, r->Fvar1, r->FVar2, r->FPkt, r->FLin, r->FColor);
        // The object at the traced place has been replaced or removed, so the trace position no
        // longer belongs to what stands there. A graph that is still the same object keeps its
        // trace.
        if (FValgtTyp == tSporType::tsp_graff && FValgtNr == i && FGrafStyr->GetGrafAt(i) != foer)
            SlutSporing();
    }
    // One update after all rows, before the redrawing and the status text that show the result.
    FGrafStyr->opdater(0);
    SetModified(true);
    GentegnOgStatus();
}
