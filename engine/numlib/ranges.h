#pragma once

// Rectangle and interval helpers of the table and graph fields: a rectangle shrunk by one unit,
// two numbers put in order, and whether a number lies between two bounds given in either order.

#include "engine/basetypes.h"

#include <QRect>

// A rectangle of four 32-bit coordinates, the right and bottom edges included.
struct tRect {
    Integer Left = 0;
    Integer Top = 0;
    Integer Right = 0;
    Integer Bottom = 0;
};

// Moves every edge one unit inwards: Left + 1, Top + 1, Right - 1, Bottom - 1.
void IndskrumpRect(tRect& r);
void IndskrumpRect(QRect& r);

// lo := the smaller of a and b, hi := the larger.
void MinMaxOrden(Integer a, Integer b, Integer& lo, Integer& hi);
Integer MinInt(Integer a, Integer b);

// True when x lies between a and b inclusive, the bounds in either order.
bool MellemSingle(float x, float a, float b);
bool MellemDouble(double x, double a, double b);
