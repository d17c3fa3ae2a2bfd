/*
 * Keeps a plotted graph's points in parallel arrays indexed by point number and draws, traces,
 * hit-tests and stores them from there. Geometry, limits and tracing read a point through Pktok,
 * which Punkter hands to the shared curve routines as a callback. The pixel path and marker
 * positions are a cache: OpstilPlot fills it, DrawGraf and ClickedOk only read it, and nulstilgrf
 * empties it so that the next OpstilPlot builds it again. BevarValgteGraf creates a saved graph
 * from the selected plotted graph and hands it to the list. Write2Stream and CreateR must keep the
 * same field order.
 */
#include "graphs/field/gemtplot.h"

#include "engine/numlib/guarded.h"
#include "engine/text/binstream.h"
#include "engine/text/numbertext.h"
#include "engine/text/textwithnumber.h"
#include "graphs/axes/akseopl.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grfplot.h"
#include "graphs/geometry/markers.h"
#include "graphs/geometry/stistreg.h"
#include "graphs/field/tgraf.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

top_GemtPlot::top_GemtPlot(tTGraf* aGrafWin) : FGrafWin(aGrafWin), FGrafStyr(aGrafWin != nullptr ? aGrafWin->FGrafStyr : nullptr)
{
}

top_GemtPlot::top_GemtPlot(tTGraf* aGrafWin, Word aGrafNr) : top_GemtPlot(aGrafWin)
{
    auto* g = FGrafStyr != nullptr ? dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(aGrafNr)) : nullptr;
    if (g == nullptr)
        return;
    // The last index, not a count: a negative value means no points, and then only the style below
    // is copied.
    const Integer sidste = g->GrafSidstenr();
    if (sidste >= 0) {
        const size_t n = size_t(sidste) + 1;
        Fx.assign(n, 0);
        Fy.assign(n, 0);
        Fok.assign(n, false);
        // Ft stays empty when the source has no parameter values; tracing and storage take that
        // emptiness as the sign.
        if (!g->Ft.empty())
            Ft.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            double x = 0, y = 0;
            // An invalid point keeps its place with zeros and a false flag, so point numbers stay
            // those of the source.
            if (!g->PunktOk(Word(i), x, y))
                continue;
            Fx[i] = x;
            Fy[i] = y;
            Fok[i] = true;
            if (i < Ft.size() && i < g->Ft.size())
                Ft[i] = g->Ft[i];
        }
    }
    Flin = g->Flin;
    FPkt = g->Fpkt;
    FColor = g->FClr;
}

bool top_GemtPlot::Pktok(Word nr, double& x, double& y) const
{
    // The range test comes first because it guards the lookup in Fok. On failure x and y are left
    // as they were.
    if (nr >= Fx.size() || !Fok[nr])
        return false;
    x = Fx[nr];
    y = Fy[nr];
    return true;
}

tKurvePunkt top_GemtPlot::Punkter() const
{
    // The callback holds this object's address, so it must not be kept longer than the saved graph
    // lives.
    return [this](Word nr, double& x, double& y) { return Pktok(nr, x, y); };
}

// ============================== Geometry ==============================

void top_GemtPlot::nulstilgrf()
{
    FPathLin.clear();
    FPathLinOk = false;
    fNPkt = -1;
    FPktx.clear();
    FPkty.clear();
}

void top_GemtPlot::OpstilPlot()
{
    // Line type 0 means no line and marker 0 no markers; neither is built then. What is already
    // built is left alone.
    if (Flin != 0 && !FPathLinOk)
        OpstilPath();
    if (FPkt != 0 && fNPkt < 0)
        OpstilPktArr();
}

void top_GemtPlot::OpstilPath()
{
    // Set even if the path turns out empty, so an empty graph is not sampled again at each call.
    FPathLinOk = true;
    // A saved graph never grows: the pen is not kept for a next segment.
    tStiPen pen;
    OpstilKurveSti(FGrafWin, Integer(Antal()) - 1, Punkter(), Flin, FPathLin, pen);
}

void top_GemtPlot::OpstilPktArr()
{
    OpstilMarkoerer(FGrafWin, Integer(Antal()) - 1, Punkter(), FPkt, FPktx, FPkty, fNPkt);
}

void top_GemtPlot::DrawGraf(QPainter& p)
{
    TegnKurve(p, FPathLinOk ? &FPathLin : nullptr, Flin, FPkt, FColor, FSelected, FPktx, FPkty, fNPkt);
}

bool top_GemtPlot::GetLimitsOk(double& x1, double& y1, double& x2, double& y2)
{
    bool nogen = false;
    for (Word nr = 0; nr < Antal(); ++nr) {
        double x = 0, y = 0;
        if (!Pktok(nr, x, y))
            continue;
        // The box is only widened, so the caller must start it with meaningful values.
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
        nogen = true;
    }
    return nogen;
}

// ============================== Hit test and trace ==============================

bool top_GemtPlot::ClickedOk(float fmx, float fmy) const
{
    // The marker's half-size only: a saved graph lies under its plotted graph as often as not,
    // and the plotted graph keeps the wider box.
    return KurveRamt(FPathLinOk ? &FPathLin : nullptr, FPktx, FPkty, fNPkt, float(PktStoerrelse(FPkt)), fmx, fmy);
}

bool top_GemtPlot::SetNextSporPkt(Word& nr, double& t, double& x, double& y, Integer dpix) const
{
    const Integer n = Antal();
    if (n == 0)
        return true;
    Integer k = 0;
    if (dpix == 0) {
        // The trace starts in the middle: 5 points give number 2.
        k = n / 2;
    } else {
        // Steps stop at the ends: with 5 points, number 3 and a step of 4 give 7, which becomes 4.
        k = Integer(nr) + dpix;
        if (k < 1)
            k = 0;
        else if (k >= n)
            k = n - 1;
    }
    // The number is stored before the validity test, so a trace standing on an invalid point can
    // still step past it.
    nr = Word(k);
    if (!Pktok(nr, x, y))
        return false;
    if (nr < Ft.size())
        t = Ft[nr];
    return true;
}

QString top_GemtPlot::Spor2MR(Word nr, double t, double x, double y) const
{
    if (Antal() == 0)
        return QString();
    QString s = QStringLiteral("( ");
    if (Ft.empty()) {
        // The parameter is left out when it equals x, since it would only repeat the coordinate.
        s += TekstMedTal(QString(), nr) + QStringLiteral(": ");
    } else if (t != x) {
        QString ts;
        // The uncertainty passed on is the parameter span divided by the number of points: 0 to 10
        // over 5 points gives 2.
        TalMedUsikkerhed(30, ts, t, std::fabs(Ft.back() - Ft.front()) / double(Ft.size()));
        s += ts + QStringLiteral(", ");
    }
    QString xs, ys;
    if (FGrafWin != nullptr && FGrafWin->FAkse1->Pos2MR(x, xs) && FGrafWin->FAkse2->Pos2MR(y, ys))
        s += xs + QStringLiteral(", ") + ys + QStringLiteral(")");
    return s;
}

bool top_GemtPlot::GetClosest(double x, double y, Word& nr, double& tt, double& xx, double& yy) const
{
    double x1 = 0, y1 = 0, t1 = 0;
    // The result is 0 for no point, 1 for a nearest point alone, and 2 or more when x1, y1 and t1
    // also hold the segment's other end.
    const int fundet = NaermesteSegment(FGrafWin, x, y, Integer(Antal()) - 1, Flin != 0, Punkter(),
                                        [this](Word n, double px) { return ParameterAf(n, px); }, nr, tt, xx, yy,
                                        x1, y1, t1);
    if (fundet < 2)
        return fundet != 0;
    // The position on the segment, interpolated linearly along the dominant distance.
    ClearCalcErr();
    double t2 = tt, x2 = xx, y2 = yy;
    // Example: nearest point (0, 0) with t 0, other end (4, 2) with t 8, cursor (1, 0). The x
    // distance is larger, so t becomes 1/4 of 8 = 2, y becomes 2/4 of 1 = 0.5 and x is 1. A cursor
    // exactly on the point takes neither branch.
    if (std::fabs(y - yy) < std::fabs(x - xx)) {
        t2 = CalcAdd(tt, CalcMul(CalcDiv(x - xx, x1 - xx), t1 - tt));
        y2 = CalcAdd(yy, CalcMul(CalcDiv(y1 - yy, x1 - xx), x - xx));
        x2 = x;
    } else if (std::fabs(y - yy) != 0) {
        t2 = CalcAdd(tt, CalcMul(CalcDiv(y - yy, y1 - yy), t1 - tt));
        x2 = CalcAdd(xx, CalcMul(CalcDiv(x1 - xx, y1 - yy), y - yy));
        y2 = y;
    }
    // A failed step (a zero-length segment) leaves the nearest point itself.
    if (GetCalcErr() == 0) {
        // The three values are replaced together, so t, x and y always describe one position.
        tt = t2;
        xx = x2;
        yy = y2;
    }
    return true;
}

// ============================== The list ==============================

top_GemtPlot* tGemtListe::GetGemtPlot(Word nr) const
{
    return dynamic_cast<top_GemtPlot*>(GetElement(nr));
}

bool tGemtListe::HittestOk(float fmx, float fmy, Word& nr) const
{
    // The first hit in list order wins; nr is unchanged when nothing is hit.
    for (Word i = 0; i < Flen(); ++i) {
        const top_GemtPlot* g = GetGemtPlot(i);
        if (g != nullptr && g->ClickedOk(fmx, fmy)) {
            nr = i;
            return true;
        }
    }
    return false;
}

bool tGemtListe::GetNextSelOK(Integer& nr) const
{
    // A negative nr starts the search. With graphs 1 and 4 selected, repeated calls from -1 give
    // 1, 4 and then false with -1, ready for a new round.
    nr = nr < 0 ? 0 : nr + 1;
    for (; nr < Integer(Flen()); ++nr) {
        const top_GemtPlot* g = GetGemtPlot(Word(nr));
        if (g != nullptr && g->FSelected)
            return true;
    }
    nr = -1;
    return false;
}

// ============================== The field's keep command ==============================

top_GemtPlot* tTGraf::BevarValgteGraf()
{
    // Only the first selected plotted graph is kept, even when several are selected.
    for (Word i = 0; i < FGrafStyr->GrafLen(); ++i) {
        auto* g = dynamic_cast<top_grfPlot*>(FGrafStyr->GetGrafAt(i));
        if (g == nullptr || !g->FSelected)
            continue;
        auto* gemt = new top_GemtPlot(this, i);
        FGemtListe->AddOne(gemt);
        // Only the pointer is compared; gemt must not be dereferenced before this test.
        if (FGemtListe->GetGemtPlot(Word(FGemtListe->Flen() - 1)) != gemt)
            return nullptr;  // the list was full and freed it
        SetModified(true);
        update();
        return gemt;
    }
    return nullptr;
}

// ============================== The stored saved graph ==============================

void top_GemtPlot::Write2Stream(tBinSkriver& s) const
{
    const Word n = Antal();
    s.SkrivWord(n);
    // An empty graph has no parameter byte, and an invalid point is its validity byte alone;
    // CreateR relies on both.
    if (n > 0) {
        const bool medT = !Ft.empty();
        s.SkrivByte(medT ? 1 : 0);
        for (Word i = 0; i < n; ++i) {
            s.SkrivByte(Fok[i] ? 1 : 0);
            if (!Fok[i])
                continue;
            if (medT)
                s.SkrivDouble(Ft[i]);
            s.SkrivDouble(Fx[i]);
            s.SkrivDouble(Fy[i]);
        }
    }
    s.SkrivWord(Flin);
    s.SkrivWord(FPkt);
    s.SkrivInt32(Integer(FColor));
}

top_GemtPlot* top_GemtPlot::CreateR(tTGraf* aGrafWin, tBinLaeser& l)
{
    // Every point takes at least its validity byte: the arrays never outgrow the bytes left.
    const Word n = l.LaesWord();
    if (!l.TjekAntal(n, 0xFFFF, 1))
        return nullptr;
    auto g = std::make_unique<top_GemtPlot>(aGrafWin);
    if (n > 0) {
        const bool medT = l.LaesByte() != 0;
        g->Fx.assign(n, 0);
        g->Fy.assign(n, 0);
        g->Fok.assign(n, false);
        if (medT)
            g->Ft.assign(n, 0);
        for (Word i = 0; i < n && l.Ok(); ++i) {
            g->Fok[i] = l.LaesByte() != 0;
            if (!g->Fok[i])
                continue;
            if (medT)
                g->Ft[i] = l.LaesDouble();
            g->Fx[i] = l.LaesDouble();
            g->Fy[i] = l.LaesDouble();
        }
    }
    g->Flin = l.LaesWord();
    g->FPkt = l.LaesWord();
    g->FColor = TAlphaColor(l.LaesInt32());
    // The style is checked after the whole record is read, so the stream stands at the next record
    // and a list reader can skip this one and go on.
    if (!l.Ok() || g->Flin > SidsteLinjeType || g->FPkt > SidsteSignatur)
        return nullptr;
    return g.release();
}
