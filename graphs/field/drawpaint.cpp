/*
 * Turns drawings held in axis values into clipped strokes on a painter. Both entry points,
 * painting and the visibility test, send the same visitor through top_draw::Besoeg, which picks
 * the overload for the kind of drawing. With a painter the visitor strokes; with a null painter it
 * only sets Synlig. Keeping both in one class makes the test for markers and segments follow the
 * same mapping and clipping as the painting.
 */
#include "graphs/field/drawpaint.h"

#include "graphs/geometry/clipping.h"
#include "graphs/geometry/markers.h"
#include "graphs/field/tgraf.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

Qt::PenStyle PenStil(tStregType d)
{
    switch (d) {
    case tStregType::Dash:
        return Qt::DashLine;
    case tStregType::Dot:
        return Qt::DotLine;
    case tStregType::DashDot:
        return Qt::DashDotLine;
    case tStregType::Solid:
        break;
    }
    return Qt::SolidLine;
}

void SaetStreg(QPainter& p, const top_stregdraw& d)
{
    // Flat caps end each line and dash exactly at its length; square or round caps would lengthen
    // dashes and narrow the gaps.
    QPen pen(QColor::fromRgba(d.Fclr), d.Ft, PenStil(d.Fd), Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setOpacity(1.0);
}

// A segment given in axis values, in pixels and clipped to the plot area; false when an end does
// not map or nothing of it is visible.
bool KlippetSegment(const tTGraf& graf, double x1, double y1, double x2, double y2, QLineF& l)
{
    float px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    // Both ends must map before clipping, so a segment with one unmappable end is dropped whole.
    // The output l is written only on success.
    if (!graf.Vaerdi2PixF(x1, y1, px1, py1) || !graf.Vaerdi2PixF(x2, y2, px2, py2))
        return false;
    if (KlipLinje(graf.PlotOmraade(), px1, py1, px2, py2) == 0)
        return false;
    l = QLineF(px1, py1, px2, py2);
    return true;
}

// The box of the circle about (xc, yc) with radius r, in pixels.
bool CirkelBoks(const tTGraf& graf, double xc, double yc, double r, float& sx1, float& sy1, float& sx2,
                float& sy2)
{
    // Opposite corners are mapped, not a pixel radius, because the two axes may have different
    // scales and the circle then becomes an ellipse. Pixel y grows downwards, so sy1 is normally
    // the larger y.
    return graf.Vaerdi2PixF(xc - r, yc - r, sx1, sy1) && graf.Vaerdi2PixF(xc + r, yc + r, sx2, sy2);
}

// The painter's arcs run counter-clockwise in sixteenths of a degree; the drawings' angles run
// clockwise on the screen in degrees.
void TegnBue(QPainter& p, const QRectF& boks, float start, float sweep)
{
    // Both signs are flipped: a start of 90 with a sweep of 45 becomes -1440 and -720, which Qt
    // draws from the bottom of the box clockwise towards the left.
    p.drawArc(boks, int(std::lround(-start * 16.0)), int(std::lround(-sweep * 16.0)));
}

void TegnBuer(QPainter& p, const QRectF& boks, const tArcList& liste)
{
    // The list holds start and end angles, while TegnBue wants a sweep, hence the difference: 30
    // to 75 gives 45.
    for (Word i = 0; i < liste.Len; ++i)
        TegnBue(p, boks, liste.Arcs[i].Fstart, liste.Arcs[i].FSlut - liste.Arcs[i].Fstart);
}

// Paints each kind (Paint) or only tells whether it would show (Synlig).
class tTegningMaler : public tDrawBesoeger {
public:
    tTegningMaler(const tTGraf& graf, QPainter* p) : FGraf(graf), FP(p) {}
    bool Synlig = false;

    void Besoeg(top_DrawPkt& d) override
    {
        float px = 0, py = 0;
        if (!FGraf.Vaerdi2PixInd(d.Fx, d.Fy, PktStoerrelse(d.FPkt), px, py))
            return;
        Synlig = true;
        if (FP != nullptr)
            TegnSignatur(d.FPkt, *FP, d.Fclr, px, py);
    }
    void Besoeg(top_DrawLine& d) override { Segment(d, d.Fx1, d.Fy1, d.Fx2, d.Fy2); }
    void Besoeg(top_FullLine& d) override
    {
        // Must run before the ends are read, as Segment takes Fx1 to Fy2 right afterwards.
        d.SetLimits();
        Segment(d, d.Fx1, d.Fy1, d.Fx2, d.Fy2);
    }
    void Besoeg(top_DrawCircle& d) override
    {
        // Set before any mapping or clipping, so the visibility test says yes even for a circle
        // that painting then leaves out.
        Synlig = true;
        if (FP == nullptr)
            return;
        float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
        if (!CirkelBoks(FGraf, d.Fxc, d.Fyc, d.Fr, sx1, sy1, sx2, sy2))
            return;
        const tPlotOmraade o = FGraf.PlotOmraade();
        bool alles = false, ingen = false;
        tArcList liste;
        // The arguments are the x pair and then the y pair, unlike the corner order of CirkelBoks.
        // The result is one of three cases: all visible, none visible, or the visible arcs in
        // liste.
        ClipCirkel(alles, ingen, liste, sx1, sx2, sy1, sy2, o.xL, o.xR, o.yT, o.yB);
        if (ingen)
            return;
        SaetStreg(*FP, d);
        FP->setRenderHint(QPainter::Antialiasing, true);
        // The corners come with y reversed, so the box is normalized to a positive height before
        // it is drawn.
        const QRectF boks = QRectF(QPointF(sx1, sy1), QPointF(sx2, sy2)).normalized();
        if (alles)
            FP->drawEllipse(boks);
        else
            TegnBuer(*FP, boks, liste);
    }
    void Besoeg(top_DrawArc& d) override
    {
        Synlig = true;
        if (FP == nullptr)
            return;
        float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0, cx = 0, cy = 0;
        if (!CirkelBoks(FGraf, d.Fxc, d.Fyc, d.Fr, sx1, sy1, sx2, sy2) ||
            !FGraf.Vaerdi2PixF(d.Fxc, d.Fyc, cx, cy))
            return;
        // The half-axes come from the mapped box, but the centre is mapped on its own: on a
        // logarithmic axis it is not the middle of the box. The arc's box is then rebuilt around
        // that centre.
        const float rx = std::fabs(sx2 - sx1) / 2;
        const float ry = std::fabs(sy2 - sy1) / 2;
        const tPlotOmraade o = FGraf.PlotOmraade();
        bool alles = false, ingen = false;
        tArcList liste;
        ClipBue(alles, ingen, liste, cx, cy, rx, ry, d.Fstart, d.Fsweep, o.xL, o.xR, o.yT, o.yB);
        if (ingen)
            return;
        SaetStreg(*FP, d);
        FP->setRenderHint(QPainter::Antialiasing, true);
        const QRectF boks(QPointF(cx - rx, cy - ry), QPointF(cx + rx, cy + ry));
        if (alles)
            TegnBue(*FP, boks, d.Fstart, d.Fsweep);
        else
            TegnBuer(*FP, boks, liste);
    }
    void Besoeg(top_DrawPoly& d) override
    {
        if (d.Fx.size() < 2)
            return;
        // Set without clipping, so a polyline counts as visible even when its segments all lie
        // outside the plot area.
        Synlig = true;
        if (FP == nullptr)
            return;
        SaetStreg(*FP, d);
        // Each pair its own line, so a dash pattern starts again at every point.
        for (size_t i = 1; i < d.Fx.size(); ++i) {
            QLineF l;
            // A point that does not map costs only the pairs touching it: if point 2 of 0..4
            // fails, 0-1 and 3-4 are still drawn.
            if (KlippetSegment(FGraf, d.Fx[i - 1], d.Fy[i - 1], d.Fx[i], d.Fy[i], l))
                FP->drawLine(l);
        }
    }

private:
    void Segment(const top_stregdraw& d, double x1, double y1, double x2, double y2)
    {
        QLineF l;
        if (!KlippetSegment(FGraf, x1, y1, x2, y2, l))
            return;
        Synlig = true;
        if (FP == nullptr)
            return;
        SaetStreg(*FP, d);
        FP->drawLine(l);
    }

    const tTGraf& FGraf;
    QPainter* FP;
};

}  // namespace

void TegnTegning(const tTGraf& graf, top_draw& d, QPainter& p)
{
    // The pen, brush, opacity and smoothing set for one drawing must not reach the next one or the
    // caller's painting.
    p.save();
    // Straight segments keep to whole pixels like the plotted graphs; circles and arcs turn
    // smoothing on for themselves.
    p.setRenderHint(QPainter::Antialiasing, false);
    tTegningMaler m(graf, &p);
    d.Besoeg(m);
    p.restore();
}

void TegnTegninger(const tTGraf& graf, QPainter& p)
{
    const tDrawListe& liste = graf.FKLDrawListe;
    // Empty entries in the list are skipped.
    for (Word i = 0; i < liste.Flen(); ++i)
        if (top_draw* d = liste.GetDrawobj(i))
            TegnTegning(graf, *d, p);
}

bool TegningKanSes(const tTGraf& graf, top_draw& d)
{
    // The null painter makes the visitor stop before it strokes, so only Synlig is found.
    tTegningMaler m(graf, nullptr);
    d.Besoeg(m);
    return m.Synlig;
}
