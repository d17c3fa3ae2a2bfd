/*
 * Turns a numbered series of points into a line path and marker positions in pixels, and finds the
 * part of the curve nearest a position. The points come through callbacks, so each routine asks
 * for validity first and maps to pixels only afterwards. Results go to the caller's variables;
 * nothing is kept between calls.
 */
#include "graphs/field/punktkurve.h"

#include "engine/numlib/ranges.h"
#include "graphs/field/tgraf.h"
#include "graphs/geometry/markers.h"

#include <cmath>

void OpstilKurveSti(const tTGraf* g, Integer sidste, const tKurvePunkt& punkt, Word lin, QPainterPath& sti,
                    tStiPen& pen)
{
    sti.clear();
    pen = tStiPen{};
    if (g == nullptr)
        return;
    Word bredde = 0, streg = 0, periode = 0;
    bool pil = false;
    LinjeType2Streg(lin, bredde, streg, periode, pil);
    const tPlotOmraade omraade = g->PlotOmraade();
    bool harForrige = false;
    float px = 0, py = 0;
    for (Integer nr = 0; nr <= sidste; ++nr) {
        double x = 0, y = 0;
        float sx = 0, sy = 0;
        if (!punkt(Word(nr), x, y) || !g->Vaerdi2PixF(x, y, sx, sy)) {
            // With point 2 of 0 .. 4 invalid, the segments are 0-1 and 3-4: point 3 only sets a
            // new start.
            pen.Nede = false;
            harForrige = false;
            continue;
        }
        if (harForrige)
            TilfoejStreg(sti, nullptr, pen, omraade, px, py, sx, sy, streg, periode, pil);
        // The uncut position is kept, so a segment whose start lies outside the plot area is still
        // cut along its true direction.
        px = sx;
        py = sy;
        harForrige = true;
    }
}

void OpstilMarkoerer(const tTGraf* g, Integer sidste, const tKurvePunkt& punkt, Word pkt, std::vector<float>& px,
                     std::vector<float>& py, Integer& n)
{
    px.clear();
    py.clear();
    if (g != nullptr) {
        const Word s = PktStoerrelse(pkt);
        for (Integer nr = 0; nr <= sidste; ++nr) {
            double x = 0, y = 0;
            float sx = 0, sy = 0;
            if (punkt(Word(nr), x, y) && g->Vaerdi2PixInd(x, y, s, sx, sy)) {
                px.push_back(sx);
                py.push_back(sy);
            }
        }
    }
    // An index, not a count: three markers give 2.
    n = Integer(px.size()) - 1;
}

int NaermesteSegment(const tTGraf* g, double x, double y, Integer sidste, bool linje, const tKurvePunkt& punkt,
                     const tKurveParameter& parameter, Word& nr, double& tt, double& xx, double& yy, double& x1,
                     double& y1, double& t1)
{
    nr = 0;
    tt = xx = yy = 0;
    // Also the search limit: if no point comes nearer than this, or nothing can be mapped, nr
    // stays 0 and point 0 alone decides the result.
    float best = 1000000;
    float cx = 0;
    float cy = 0;
    if (g != nullptr && g->Vaerdi2PixF(x, y, cx, cy) && sidste >= 0) {
        for (Integer i = 0; i <= sidste; ++i) {
            double px = 0, py = 0;
            float sx = 0, sy = 0;
            if (!punkt(Word(i), px, py) || !g->Vaerdi2PixF(px, py, sx, sy))
                continue;
            const float d = std::fabs(sx - cx) + std::fabs(sy - cy);
            if (d < best) {
                nr = Word(i);
                best = d;
            }
        }
    }
    if (!punkt(nr, xx, yy))
        return 0;
    tt = parameter(nr, xx);
    if (!linje)
        return 1;
    // Both coordinates must lie within the segment. On a result of 1, t1 is left unset and x1, y1
    // may hold the next point's values.
    if (Integer(nr) < sidste && punkt(Word(nr + 1), x1, y1) && MellemDouble(x, xx, x1) && MellemDouble(y, yy, y1)) {
        t1 = parameter(Word(nr + 1), x1);
        return 2;
    }
    double x0 = 0, y0 = 0;
    if (nr > 0 && punkt(Word(nr - 1), x0, y0) && MellemDouble(x, x0, xx) && MellemDouble(y, y0, yy)) {
        // The nearest point becomes the end before its values are overwritten by the start. For
        // (0,0), (4,4), (8,8) on linear axes and the cursor at (3,3), point 1 is nearest, but the
        // segment returned is nr = 0, from (0,0) to (4,4).
        x1 = xx;
        y1 = yy;
        t1 = tt;
        nr = Word(nr - 1);
        xx = x0;
        yy = y0;
        tt = parameter(nr, x0);
        return 2;
    }
    return 1;
}
