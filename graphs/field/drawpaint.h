#pragma once

// How a graph field paints the loop program's drawings and decides whether a new one shows. The
// drawings hold axis values only (datamodel/programdrawing.h); here each kind is converted to
// pixels at every paint, clipped to the plot area and stroked with its colour and the width and
// dash style of its line code, so drawings follow zoom and axis changes.

#include "datamodel/programdrawing.h"

class QPainter;
class tTGraf;

// Paints every drawing of the field's list in creation order.
void TegnTegninger(const tTGraf& graf, QPainter& p);

// Paints one drawing: a marker inside the plot area, a segment or a full line where it is
// visible, a circle or an arc as the visible arcs of its ellipse, a polyline segment by segment.
// A drawing whose values do not map to pixels is not drawn.
void TegnTegning(const tTGraf& graf, top_draw& d, QPainter& p);

// Whether a new drawing can show in the field (its repaint is then worth asking for): a marker
// inside the plot area, a segment or full line with a visible part, a polyline of two points or
// more; a circle or an arc always.
bool TegningKanSes(const tTGraf& graf, top_draw& d);
