#pragma once

// Building and stroking the pixel path of a curve in a graph field, shared by the plotted graphs
// and the fit curves: a segment is cut to the plot area and appended to the path, continuing the
// pen and the dash pattern of the run that builds it; the finished path is stroked in the curve's
// colour and width, and once more as a halo when the curve is selected.

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"
#include "graphs/geometry/clipping.h"

#include <QPainterPath>

#include <vector>

class QPainter;

// The pen of one run that builds a path: whether the next segment continues the path's current
// point, and the pixels walked in the current dash period.
struct tStiPen {
    bool Nede = false;
    float Len = 0;
};

// Appends the segment (x1, y1) -> (x2, y2) in pixels to hoved: cut to omraade (the pen lifts when
// nothing of it shows), a move when the pen is up (the dash starts again), then a line or the dash
// walk with dash length streg and period periode (streg 0: solid), and with pil an arrowhead at
// the end. The part added goes to stykke as well when it is given, starting at the path's current
// point, so that it can be drawn on its own.
void TilfoejStreg(QPainterPath& hoved, QPainterPath* stykke, tStiPen& pen, const tPlotOmraade& omraade,
                  float x1, float y1, float x2, float y2, Word streg, Word periode, bool pil);

// Strokes sti in farve and bredde at full opacity, and when valgt once more 4 pixels wider at
// opacity 0.3.
void StrygSti(QPainter& p, const QPainterPath& sti, TAlphaColor farve, Word bredde, bool valgt);

// The cursor (mx, my) lies within about 3 pixels of a segment between consecutive points of sti.
bool StiNaerPunkt(const QPainterPath& sti, float mx, float my);

// The cursor (mx, my) hits a curve as TegnKurve draws it: it lies in the box of half-size halv
// about one of the marker positions 0 .. sidste of px, py (its edges included), or near a
// segment of sti (nil when the path is not built).
bool KurveRamt(const QPainterPath* sti, const std::vector<float>& px, const std::vector<float>& py, Integer sidste,
               float halv, float mx, float my);

// Draws a curve of line type lin and marker pkt: the path when it is built (sti non-nil), then
// the markers at the positions 0 .. sidste of px, py, each with its halo when the curve is
// selected.
void TegnKurve(QPainter& p, const QPainterPath* sti, Word lin, Word pkt, TAlphaColor farve, bool valgt,
               const std::vector<float>& px, const std::vector<float>& py, Integer sidste);
