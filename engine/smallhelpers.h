#pragma once

// Small shared routines: texts with a number appended, rectangle and interval helpers.

#include "engine/basetypes.h"

#include <QRect>
#include <QString>

// s, one blank and the decimal digits of n ("-" first when negative); s is copied as it is.
QString TekstMedTal(const QString& s, Integer n);

// s, one blank and x in scientific notation with 15 significant digits: one digit, ".", 14
// digits, "E", the exponent's sign and at least three exponent digits, e.g. «x 1.50000000000000E+002».
// Written without the C library's locale; an infinity or NaN is written "INF", "-INF", "NAN".
QString TekstMedReal(const QString& s, double x);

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
