#pragma once

// What the tables share of their look and their pixel arithmetic: the colours of the cells, the
// lines, the grid and the selection, the outline of a selection record, and the end of a cell's
// pixel range.

#include <QColor>

#include <cmath>

#include "engine/basetypes.h"

class QPainter;
class QRect;

namespace TabelFarve {
inline const QColor Hvid = QColor::fromRgba(0xFFFFFFFFu);
inline const QColor Sort = QColor::fromRgba(0xFF000000u);
inline const QColor Kantlinje = QColor::fromRgba(0xFF808080u);  // the header's and labels' border
inline const QColor Gitter = QColor::fromRgba(0xFFD3D3D3u);     // between the cells
inline const QColor Omrids = QColor::fromRgba(0xFF1E90FFu);     // the selection's outline
inline const QColor Markering = QColor::fromRgba(0x2F2A96FFu);  // the selection's translucent fill
}  // namespace TabelFarve

// The whole number nearest v, halves to even.
inline Integer RundTilHel(qreal v)
{
    return static_cast<Integer>(std::nearbyint(v));
}

// The end (one past) of a cell's pixel range whose own pixels end before ende: the grid line at
// ende is included while it lies before graense, else the range stops at graense.
inline Integer CelleSlut(Integer ende, Integer graense)
{
    return ende < graense ? ende + 1 : graense;
}

// The outline of a selection record: two pixels wide along the inside of its rectangle.
void TegnOmrids(QPainter& p, const QRect& t);
