#pragma once

// Drags as the user makes them with the mouse: a table column's right border in the header strip,
// and the knot where the dividers of a page cross.

#include <QPoint>
#include <QTest>

#include "shell/split4.h"
#include "tables/tbbasis.h"

// The right border of column col in the table's header strip dragged by dx pixels, after a click
// that makes the table the active one.
inline void TraekKant(TtbBasis* t, Integer col, int dx)
{
    QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(t->BotWidth / 2, t->height() - 5));
    Integer x1, x2;
    t->ColExtent(col, x1, x2);
    const QPoint tryk(x2 - 3, t->BotHeight / 2);
    QTest::mouseMove(t, tryk);
    QTest::mousePress(t, Qt::LeftButton, {}, tryk);
    QTest::mouseMove(t, tryk + QPoint(dx, 0));
    QTest::mouseRelease(t, Qt::LeftButton, {}, tryk + QPoint(dx, 0));
}

// The knot of a page dragged by (dx, dy).
inline void TraekKnude(T4Split* side, int dx, int dy)
{
    TSpltBut* b = side->SpltBut(Bkn1);
    const QPoint at(b->width() / 2, b->height() / 2);
    QTest::mousePress(b, Qt::LeftButton, {}, at);
    QTest::mouseMove(b, at + QPoint(dx, dy));
    QTest::mouseRelease(b, Qt::LeftButton, {}, at);
}
