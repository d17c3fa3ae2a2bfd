/*
 * Keeps the pixel geometry of one plotted graph in step with its points, and answers hit tests,
 * traces and closest-point searches. Ugyldiggoer decides whether a change drops the geometry;
 * OpstilPlot builds what is missing at a paint, and ForlaengGraf adds single rows between paints.
 * Building and extending share FSidstePunkt, xold, yold, FPenDown and FLen, so each must leave
 * them ready for the next segment. Trace and closest point work from the data points and not from
 * the cached path.
 */
#include "graphs/field/grfplot.h"

#include "datamodel/varref.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numbertext.h"
#include "engine/text/textwithnumber.h"
#include "graphs/axes/akseopl.h"
#include "graphs/geometry/clipping.h"
#include "graphs/field/grafstyr.h"
#include "graphs/geometry/markers.h"
#include "graphs/geometry/stistreg.h"
#include "graphs/field/tgraf.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

top_grfPlot::top_grfPlot(top_GrfStyrr* aGrfstyr, const QString& Fvar1, const QString& FVar2, Word apkt,
                         Word aLin, TAlphaColor aColor)
    : top_Graff(aGrfstyr, Fvar1, FVar2), Fpkt(apkt), Flin(aLin), FClr(aColor)
{
}

top_grfPlot::~top_grfPlot() = default;

tTGraf* top_grfPlot::Graf() const
{
    auto* styr = dynamic_cast<tGrafStyr*>(FGrafStyr);
    return styr != nullptr ? styr->Fgraf : nullptr;
}

// ============================== Data-object overrides ==============================

void top_grfPlot::Genopstil()
{
    top_Graff::Genopstil();
}

void top_grfPlot::Ugyldiggoer(Word nr)
{
    const bool serie = Fx != nullptr && Fy != nullptr && (!Fx->FEnkSoejll || !Fy->FEnkSoejll);
    // With FSidstePunkt at 9, row 10 returns here and the geometry stays; row 9 or 4 alters a
    // point already taken in, so everything is dropped. HeleRaekker is tested separately because
    // it does not stand for a single new row.
    if (Integer(nr) > FSidstePunkt && nr != HeleRaekker && FSlags == plott && serie)
        return;
    nulstilgrf();
    top_Graff::Ugyldiggoer(0);
    if (nr == HeleRaekker)
        FSidstePunkt = -1;
}

void top_grfPlot::GetExtra(double x1, double y1, double x2, double y2, bool& bx1, bool& by1, bool& bx2,
                           bool& by2)
{
    // Only a series with at least two points can be growing, and only while the loop runs.
    if (FSlags != plott || FSidstePunkt < 1 || GrafVaert == nullptr || !GrafVaert->LoekkenKoerer())
        return;
    double x = 0;
    double y = 0;
    if (!PunktOk(Word(FSidstePunkt), x, y))
        return;
    // The flags are or-ed because several graphs report into the same four. A limit counts only
    // when it equals the last point exactly.
    bx1 = bx1 || x == x1;
    bx2 = bx2 || x == x2;
    by1 = by1 || y == y1;
    by2 = by2 || y == y2;
}

void top_grfPlot::nulstilgrf()
{
    if (FPathLinOk) {
        FPathLin.clear();
        FPathLinOk = false;
    }
    // FSidstePunkt is left as it is, so the next row still counts as a continuation and
    // ForlaengGraf finds the geometry gone and asks for a full repaint.
    fNPkt = -1;
    FPktx.clear();
    FPkty.clear();
    // The field's cached layer shows the geometry that goes.
    if (tTGraf* g = Graf())
        g->NulstilLag();
}

// ============================== Building ==============================

bool top_grfPlot::GetXYOk(double x, double y, Integer& ix, Integer& iy) const
{
    const tTGraf* g = Graf();
    return g != nullptr && g->Vaerdi2Pix(x, y, ix, iy);
}

bool top_grfPlot::GetXYxOk(double x, double y, float& sx, float& sy) const
{
    const tTGraf* g = Graf();
    return g != nullptr && g->Vaerdi2PixF(x, y, sx, sy);
}

void top_grfPlot::OpstilPlot()
{
    bool bygget = false;
    if (Flin != 0 && !FPathLinOk) {
        OpstilPath();
        bygget = true;
    }
    if (Fpkt != 0 && fNPkt < 0) {
        OpstilPktArr();
        bygget = true;
    }
    if (!bygget)
        return;
    double x = 0;
    double y = 0;
    // Extension must start where this build ended. Without a valid point FSidstePunkt becomes -1,
    // and ForlaengGraf then draws no segment from the old xold and yold.
    FSidstePunkt = SidsteGyldige(x, y);
    if (FSidstePunkt >= 0) {
        xold = x;
        yold = y;
    }
}

Integer top_grfPlot::SidsteGyldige(double& x, double& y)
{
    // If rows 8 and 9 of 0 to 9 have no valid values yet, the result is 7; an empty graph gives
    // -1.
    Integer nr = GrafSidstenr();
    while (nr >= 0 && !PunktOk(Word(nr), x, y))
        --nr;
    return nr;
}

tKurvePunkt top_grfPlot::Punkter()
{
    return [this](Word nr, double& x, double& y) { return PunktOk(nr, x, y); };
}

void top_grfPlot::OpstilPath()
{
    // Set even if the path turns out empty, so that a graph without visible segments is not built
    // again at every paint.
    FPathLinOk = true;
    // Up to the last valid point only: rows after it that are no points yet (a running loop has
    // written them, their values are still to come) must not lift the pen, or the segment that
    // extends the line to the next point would start a subpath of its own and the dash pattern
    // anew, unlike a build through every point.
    double sidsteX = 0;
    double sidsteY = 0;
    tStiPen pen;
    OpstilKurveSti(Graf(), SidsteGyldige(sidsteX, sidsteY), Punkter(), Flin, FPathLin, pen);
    // The pen state is kept so that the next added segment continues the same subpath and dash
    // period.
    FPenDown = pen.Nede;
    FLen = pen.Len;
}

void top_grfPlot::OpstilGrafPath(float x1, float y1, float x2, float y2, Word streg, Word periode, bool pil,
                                 QPainterPath* stykke)
{
    const tTGraf* g = Graf();
    if (g == nullptr) {
        FPenDown = false;
        return;
    }
    tStiPen pen{FPenDown, FLen};
    TilfoejStreg(FPathLin, stykke, pen, g->PlotOmraade(), x1, y1, x2, y2, streg, periode, pil);
    FPenDown = pen.Nede;
    FLen = pen.Len;
}

void top_grfPlot::OpstilPktArr()
{
    // Markers do not connect to each other, so the range need not stop at the last valid point as
    // it does for the path.
    OpstilMarkoerer(Graf(), GrafSidstenr(), Punkter(), Fpkt, FPktx, FPkty, fNPkt);
}

void top_grfPlot::Gempunkt(float sx, float sy)
{
    // fNPkt is an index, not a count, and the arrays grow in steps: going from 31 to 32 in arrays
    // of 32 makes them 64 long. Readers must therefore stop at fNPkt, not at the array size.
    ++fNPkt;
    if (size_t(fNPkt) >= FPktx.size()) {
        FPktx.resize(size_t(fNPkt) + 32);
        FPkty.resize(size_t(fNPkt) + 32);
    }
    FPktx[size_t(fNPkt)] = sx;
    FPkty[size_t(fNPkt)] = sy;
}

// ============================== Growing while a loop runs ==============================

void top_grfPlot::BedOmFuldTegning()
{
    tTGraf* g = Graf();
    if (g == nullptr)
        return;
    g->NulstilLag();
    g->Gentegn();
    // Until that paint, new rows reset the geometry instead of extending it.
    if (FGrafStyr != nullptr)
        FGrafStyr->FGentegner = true;
}

void top_grfPlot::TegnStykke(const QPainterPath& stykke)
{
    tTGraf* g = Graf();
    if (g == nullptr || stykke.isEmpty())
        return;
    Word bredde = 0, streg = 0, periode = 0;
    bool pil = false;
    LinjeType2Streg(Flin, bredde, streg, periode, pil);
    // The bounding box ignores the pen width, so it is widened on all sides; a width of 2 gives 8
    // pixels.
    const qreal kant = bredde + 6;
    g->TegnILag([&](QPainter& p) { StrygSti(p, stykke, FClr, bredde, FSelected); },
                stykke.boundingRect().adjusted(-kant, -kant, kant, kant));
}

void top_grfPlot::TegnNytPunkt(float sx, float sy)
{
    tTGraf* g = Graf();
    if (g == nullptr)
        return;
    const qreal kant = PktStoerrelse(Fpkt) + 6;
    g->TegnILag(
        [&](QPainter& p) {
            TegnSignatur(Fpkt, p, FClr, sx, sy);
            if (FSelected)
                TegnFCircle(Fpkt, p, FClr, sx, sy);
        },
        QRectF(sx - kant, sy - kant, 2 * kant + 1, 2 * kant + 1));
}

void top_grfPlot::ForlaengGraf(Word nr, double x, double y)
{
    // The last point before this one: the marker below moves FSidstePunkt on, and a skipped row
    // must still lift the pen, or the next segment would join the line across the gap.
    const Integer forrige = FSidstePunkt;
    // Only the row straight after the last point gets a segment: after point 4, row 5 is joined to
    // it but row 6 is not.
    if (Flin != 0 && FSidstePunkt >= 0 && Integer(nr) == FSidstePunkt + 1) {
        if (!FPathLinOk) {
            // The path was dropped (a resize, a new scale): a segment alone would hide every
            // point before it, so the whole path is built at the next paint.
            BedOmFuldTegning();
        } else {
            Word bredde = 0, streg = 0, periode = 0;
            bool pil = false;
            LinjeType2Streg(Flin, bredde, streg, periode, pil);
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // xold and yold must still hold the previous point here. PlotPunkt overwrites them, so
            // the segment has to come before the marker.
            if (GetXYxOk(xold, yold, x1, y1) && GetXYxOk(x, y, x2, y2)) {
                QPainterPath stykke;
                OpstilGrafPath(x1, y1, x2, y2, streg, periode, pil, &stykke);
                TegnStykke(stykke);
            } else {
                FPenDown = false;
            }
        }
    }
    if (Fpkt != 0)
        PlotPunkt(nr, x, y);
    xold = x;
    yold = y;
    if (Integer(nr) > forrige + 1)
        FPenDown = false;
    FSidstePunkt = std::max<Integer>(FSidstePunkt, nr);
}

void top_grfPlot::PlotPunkt(Word nr, double x, double y)
{
    tTGraf* g = Graf();
    float sx = 0;
    float sy = 0;
    // A marker that does not fit in the plot area is not stored, yet the point below still becomes
    // the last one.
    if (g != nullptr && g->Vaerdi2PixInd(x, y, PktStoerrelse(Fpkt), sx, sy)) {
        if (fNPkt < 0) {
            // The marker positions were dropped: all of them are found again at the next paint.
            BedOmFuldTegning();
        } else {
            Gempunkt(sx, sy);
            TegnNytPunkt(sx, sy);
        }
    }
    xold = x;
    yold = y;
    FSidstePunkt = std::max<Integer>(FSidstePunkt, nr);
}

// ============================== Drawing and hit test ==============================

void top_grfPlot::DrawGraf(QPainter& p)
{
    TegnKurve(p, FPathLinOk ? &FPathLin : nullptr, Flin, Fpkt, FClr, FSelected, FPktx, FPkty, fNPkt);
}

bool top_grfPlot::HitTestOk(float Fmx, float Fmy) const
{
    // The marker box with a margin of 3 pixels.
    return KurveRamt(FPathLinOk ? &FPathLin : nullptr, FPktx, FPkty, fNPkt, float(PktStoerrelse(Fpkt)) + 3, Fmx, Fmy);
}

// ============================== Trace ==============================

double top_grfPlot::ParameterAf(Word nr, double x) const
{
    // Without a stored parameter value, x serves as its own parameter.
    return nr < Ft.size() ? Ft[nr] : x;
}

bool top_grfPlot::SetNextSporPkt(double& t, double& x, double& y, Word& nr, Integer dpix)
{
    if (Ffejl || FSlags == graff)
        return false;
    const Integer sidste = GrafSidstenr();
    // Point number n moved to the nearest valid point: down, else up from 0.
    const auto gyldigNaer = [&](Integer n) {
        double px = 0;
        double py = 0;
        Integer k = n;
        while (k > 0 && !PunktOk(Word(k), px, py))
            --k;
        if (!PunktOk(Word(k), px, py)) {
            k = 0;
            while (k < sidste && !PunktOk(Word(k), px, py))
                ++k;
        }
        return k;
    };
    const auto stil = [&](Integer n) {
        nr = Word(std::max<Integer>(0, n));
        const bool ok = PunktOk(nr, x, y);
        return ok;
    };
    // Here dpix counts points, not pixels. A dpix of 0 starts in the middle, point 5 when the last
    // is 10; otherwise the target is held within the graph, so 8 plus 5 also ends at 10.
    if (FSlags == plott || Flin == 0 || dpix == 0) {
        Integer n = 0;
        if (dpix == 0)
            n = sidste >= 0 ? sidste / 2 : 0;
        else
            n = std::clamp<Integer>(Integer(nr) + dpix, 0, std::max<Integer>(sidste, 0));
        const bool ok = stil(gyldigNaer(n));
        if (FSlags == paramm && Flin != 0)
            t = ParameterAf(nr, x);
        else if (nr < Ft.size())
            t = Ft[nr];
        return ok;
    }

    // A parametric curve with a line: dpix pixels along the curve, neighbour by neighbour.
    for (int vagt = 0; vagt <= 16384 && dpix != 0; ++vagt) {
        const Integer retning = dpix < 0 ? -1 : 1;
        if ((retning < 0 && nr == 0) || (retning > 0 && Integer(nr) >= sidste))
            return true;
        Integer k = Integer(nr) + retning;
        double xk = 0;
        double yk = 0;
        // At a gap the trace jumps to the next valid point in its direction and stops there,
        // dropping the rest of dpix. If none follows, the position is unchanged.
        if (!PunktOk(Word(k), xk, yk)) {
            while (k > 0 && k < sidste && !PunktOk(Word(k), xk, yk))
                k += retning;
            if (!PunktOk(Word(k), xk, yk))
                return true;
            nr = Word(k);
            x = xk;
            y = yk;
            t = ParameterAf(nr, xk);
            return true;
        }
        const double tk = ParameterAf(Word(k), xk);
        Integer ix = 0, iy = 0, kx = 0, ky = 0;
        if (!GetXYOk(x, y, ix, iy) || !GetXYOk(xk, yk, kx, ky))
            return true;
        const Int64 dxp = std::abs(Int64(kx) - ix);
        const Int64 dyp = std::abs(Int64(ky) - iy);
        // The distance is the larger of the two pixel differences, so 3 across and 4 up counts as
        // 4.
        const Int64 d = dyp < dxp ? dxp : dyp;
        if (std::abs(Int64(dpix)) <= d) {
            x = xk;
            y = yk;
            double xmin = 0, xmax = 0, ax = 0, ymin = 0, ymax = 0, ay = 0;
            bool xlog = false, ylog = false;
            if (FGrafStyr != nullptr)
                FGrafStyr->AkseOpl(xmin, xmax, ax, ymin, ymax, ay, xlog, ylog);
            const bool udenfor = dyp < dxp ? (xk < xmin || xk > xmax) : (yk < ymin || yk > ymax);
            if (udenfor) {
                t = tk;
                return true;
            }
            // The target lies before the neighbour, so the parameter is interpolated: dpix 3, d 4,
            // t 1 and tk 2 give 1.75. The division is sound because dpix is not 0 here, which
            // makes d at least 1.
            const double t2 = t + double(dpix) * std::fabs(tk - t) / double(d);
            double px = 0;
            double py = 0;
            // When the curve can be evaluated at t2, nr stays and the point lies between two
            // stored ones; otherwise the neighbour's x and y, set above, stand.
            if (ParPunktOk(t2, px, py)) {
                x = px;
                y = py;
            } else {
                nr = Word(k);
            }
            t = t2;
            return true;
        }
        // With dpix 10 and d 4, 6 pixels remain for the next turn; -10 becomes -6.
        dpix = Integer(dpix > 0 ? dpix - d : dpix + d);
        t = tk;
        x = xk;
        y = yk;
        nr = Word(k);
    }
    return true;
}

QString top_grfPlot::Spor2MR(Word nr, double t, double x, double y)
{
    if (Ffejl)
        return QString();
    QString s = QStringLiteral("( ");
    if (FSlags == plott) {
        s += TekstMedTal(QString(), nr) + QStringLiteral(": ");
    } else if (FSlags == paramm && !Ft.empty() && t != x) {
        QString ts;
        // The average spacing of the parameter values goes along with t: 100 values from 0 to 10
        // give 0.1.
        TalMedUsikkerhed(30, ts, t, std::fabs(Ft.back() - Ft.front()) / double(Ft.size()));
        s += ts + QStringLiteral(", ");
    }
    const tTGraf* g = Graf();
    QString xs;
    QString ys;
    if (g != nullptr && g->FAkse1->Pos2MR(x, xs) && g->FAkse2->Pos2MR(y, ys))
        s += xs + QStringLiteral(", ") + ys + QStringLiteral(")");
    return s;
}

bool top_grfPlot::GetClosest(double x, double y, Word& nr, double& tt, double& xx, double& yy)
{
    double x1 = 0, y1 = 0, t1 = 0;
    const int fundet = NaermesteSegment(Graf(), x, y, GrafSidstenr(), Flin != 0, Punkter(),
                                        [this](Word n, double px) { return ParameterAf(n, px); }, nr, tt, xx, yy,
                                        x1, y1, t1);
    // Below 2 there is no segment to interpolate in: 0 means nothing was found, anything else that
    // the values already set are the answer.
    if (fundet < 2)
        return fundet != 0;
    // Cleared first, so that an earlier calculation error cannot discard this result.
    ClearCalcErr();
    // The axis with the larger difference gives the fraction, which avoids dividing by a near-zero
    // span on a steep or flat segment. With xx 2, x1 6, x 3, tt 10 and t1 20, the fraction is 0.25
    // and tt becomes 12.5.
    if (std::fabs(y - yy) < std::fabs(x - xx))
        tt = CalcAdd(tt, CalcMul(CalcDiv(x - xx, x1 - xx), t1 - tt));
    else if (std::fabs(y - yy) != 0)
        tt = CalcAdd(tt, CalcMul(CalcDiv(y - yy, y1 - yy), t1 - tt));
    double px = 0, py = 0;
    if (GetCalcErr() == 0 && ParPunktOk(tt, px, py)) {
        xx = px;
        yy = py;
    }
    return true;
}
