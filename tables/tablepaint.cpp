/*
 * Draws the selection outline as four filled bars; they overlap at the corners, which the opaque
 * colour hides.
 */
#include "tables/tablepaint.h"

#include <QPainter>
#include <QRect>

void TegnOmrids(QPainter& p, const QRect& t)
{
    p.fillRect(QRect(t.left(), t.top(), t.width(), 2), TabelFarve::Omrids);
    // bottom() is the last row inside: for rows 0..9 this fills 8 and 9.
    p.fillRect(QRect(t.left(), t.bottom() - 1, t.width(), 2), TabelFarve::Omrids);
    p.fillRect(QRect(t.left(), t.top(), 2, t.height()), TabelFarve::Omrids);
    p.fillRect(QRect(t.right() - 1, t.top(), 2, t.height()), TabelFarve::Omrids);
}
