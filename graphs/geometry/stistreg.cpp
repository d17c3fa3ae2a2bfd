/*
 * Builds the pixel path of a curve one segment at a time, strokes it and tests the cursor against
 * it. TilfoejStreg clips a segment, moves to its start if the pen is up, and adds a solid line or
 * lets StregGang cut it into dashes. The same tStiPen must follow a run from call to call, since
 * it carries the pen state and the dash position. The dashes are real breaks in the path, so
 * StrygSti can use a solid pen.
 */
#include "graphs/geometry/stistreg.h"

#include "graphs/geometry/markers.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// The path being extended, and optionally the piece just added to it (which starts at the
// path's current point, so that it can be drawn on its own).
struct tSti {
    QPainterPath& hoved;
    QPainterPath* stykke;

    void MoveTo(QPointF p)
    {
        hoved.moveTo(p);
        if (stykke != nullptr)
            stykke->moveTo(p);
    }
    void LineTo(QPointF p)
    {
        // An empty QPainterPath would start its line at (0, 0). The start point has to be read
        // before hoved.lineTo moves the current position.
        if (stykke != nullptr && stykke->elementCount() == 0)
            stykke->moveTo(hoved.currentPosition());
        hoved.lineTo(p);
        if (stykke != nullptr)
            stykke->lineTo(p);
    }
};

// Round joins avoid the long spikes that mitered corners give where a curve turns sharply.
QPen StiPen(TAlphaColor farve, qreal bredde)
{
    QPen pen(QColor::fromRgba(farve), bredde);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The dash walk over one segment: dashes of length D in periods of P pixels, continuing the
// period the pen is in.
void StregGang(tSti& sti, tStiPen& pen, float x1, float y1, float x2, float y2, float D, float P)
{
    float L = std::hypot(x2 - x1, y2 - y1);
    // Two equal points have no direction, and dividing by L would fail; the dash position is left
    // as it was.
    if (!(L > 0))
        return;
    const float ux = (x2 - x1) / L;
    const float uy = (y2 - y1) / L;
    float sx = x1;
    float sy = y1;
    // With D = 8, P = 14 and 30 pixels from x = 0, the walk draws to 8, moves to 14, draws to 22,
    // moves to 28 and draws to 30. Len is then 2, so the next segment first draws the 6 pixels
    // left of that dash.
    while (L > 0) {
        if (pen.Len < D) {
            if (pen.Len + L <= D) {
                pen.Len += L;
                // Ends on the given point and not on the summed sx, sy, so rounding errors don't
                // pass on to the next segment.
                sti.LineTo(QPointF(x2, y2));
                return;
            }
            const float d = D - pen.Len;
            sx += ux * d;
            sy += uy * d;
            sti.LineTo(QPointF(sx, sy));
            // Set and not added to, so that rounding can't leave Len just below D and start a
            // sliver of another dash.
            pen.Len = D;
            L -= d;
        } else {
            if (pen.Len + L <= P) {
                // The segment ends inside a gap, so the path gets nothing; the move comes when a
                // later segment finishes the gap.
                pen.Len += L;
                return;
            }
            const float d = P - pen.Len;
            sx += ux * d;
            sy += uy * d;
            sti.MoveTo(QPointF(sx, sy));
            pen.Len = 0;
            L -= d;
        }
    }
}

}  // namespace

void TilfoejStreg(QPainterPath& hoved, QPainterPath* stykke, tStiPen& pen, const tPlotOmraade& omraade,
                  float x1, float y1, float x2, float y2, Word streg, Word periode, bool pil)
{
    if (KlipLinje(omraade, x1, y1, x2, y2) == 0) {
        // The next visible segment then begins with a move of its own, and no line is drawn across
        // the hidden stretch.
        pen.Nede = false;
        return;
    }
    tSti sti{hoved, stykke};
    if (!pen.Nede) {
        sti.MoveTo(QPointF(x1, y1));
        pen.Nede = true;
        pen.Len = 0;
    }
    // Dashed segments leave here, so pil has an effect on solid ones only.
    if (streg != 0) {
        StregGang(sti, pen, x1, y1, x2, y2, streg, periode);
        return;
    }
    sti.LineTo(QPointF(x2, y2));
    QPointF e1, e2;
    if (pil && PileEnder(x1, y1, x2, y2, e1, e2)) {
        // The head is drawn from the tip to e1, then from e2 back to the tip. Ending at the tip
        // matters: the pen is still down and the next segment continues from the current point.
        sti.LineTo(e1);
        sti.MoveTo(e2);
        sti.LineTo(QPointF(x2, y2));
    }
}

void StrygSti(QPainter& p, const QPainterPath& sti, TAlphaColor farve, Word bredde, bool valgt)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // drawPath also fills with the current brush, which would colour the area a curve encloses.
    p.setBrush(Qt::NoBrush);
    p.setOpacity(1.0);
    p.setPen(StiPen(farve, bredde));
    p.drawPath(sti);
    if (valgt) {
        p.setOpacity(0.3);
        p.setPen(StiPen(farve, bredde + 4));
        p.drawPath(sti);
    }
    p.restore();
}

namespace {

// The cursor (mx, my) lies near the segment (x1, y1) - (x2, y2): within its bounding box widened
// by 3 pixels and within about 3 pixels of the line.
bool PunktNaerLinje(double mx, double my, double x1, double y1, double x2, double y2)
{
    // The test below measures against the endless line, so the box is what stops hits beyond the
    // ends.
    if (mx < std::min(x1, x2) - 3 || mx > std::max(x1, x2) + 3 || my < std::min(y1, y2) - 3 ||
        my > std::max(y1, y2) + 3)
        return false;
    // The left side is the distance times the segment's length. The sum on the right is 1 to 1.41
    // times that length, so no square root is needed and the tolerance runs from 3 pixels on a
    // level segment to about 4.2 on a diagonal one.
    return std::fabs((my - y1) * (x2 - x1) - (mx - x1) * (y2 - y1)) <=
           3 * (std::fabs(x2 - x1) + std::fabs(y2 - y1));
}

}  // namespace

bool StiNaerPunkt(const QPainterPath& sti, float mx, float my)
{
    // Moves count as links too, so the cursor also hits in the gaps of a dashed curve. A path with
    // fewer than two elements is never hit.
    for (int i = 1; i < sti.elementCount(); ++i) {
        const QPainterPath::Element a = sti.elementAt(i - 1);
        const QPainterPath::Element b = sti.elementAt(i);
        if (PunktNaerLinje(mx, my, a.x, a.y, b.x, b.y))
            return true;
    }
    return false;
}

bool KurveRamt(const QPainterPath* sti, const std::vector<float>& px, const std::vector<float>& py, Integer sidste,
               float halv, float mx, float my)
{
    // sidste is inclusive: px and py must hold sidste + 1 values, and -1 means no markers.
    for (Integer i = 0; i <= sidste; ++i) {
        const float x = px[size_t(i)];
        const float y = py[size_t(i)];
        if (x - halv <= mx && mx <= x + halv && y - halv <= my && my <= y + halv)
            return true;
    }
    return sti != nullptr && StiNaerPunkt(*sti, mx, my);
}

void TegnKurve(QPainter& p, const QPainterPath* sti, Word lin, Word pkt, TAlphaColor farve, bool valgt,
               const std::vector<float>& px, const std::vector<float>& py, Integer sidste)
{
    if (sti != nullptr) {
        Word bredde = 0, streg = 0, periode = 0;
        bool pil = false;
        LinjeType2Streg(lin, bredde, streg, periode, pil);
        // Dash and arrowheads are already part of the path, so only the width is used. Qt draws a
        // pen of width 0 as a one-pixel line, so a curve of line type 0 must come with sti nil.
        StrygSti(p, *sti, farve, bredde, valgt);
    }
    for (Integer i = 0; i <= sidste; ++i) {
        TegnSignatur(pkt, p, farve, px[size_t(i)], py[size_t(i)]);
        if (valgt)
            TegnFCircle(pkt, p, farve, px[size_t(i)], py[size_t(i)]);
    }
}
