/*
 * Shrinks rectangles in place and orders or compares numbers, keeping no state.
 */
#include "engine/numlib/ranges.h"

void IndskrumpRect(tRect& r)
{
    ++r.Left;
    ++r.Top;
    --r.Right;
    --r.Bottom;
}

void IndskrumpRect(QRect& r)
{
    r.adjust(1, 1, -1, -1);
}

void MinMaxOrden(Integer a, Integer b, Integer& lo, Integer& hi)
{
    if (a <= b) {
        lo = a;
        hi = b;
    } else {
        lo = b;
        hi = a;
    }
}

Integer MinInt(Integer a, Integer b)
{
    return a < b ? a : b;
}

bool MellemDouble(double x, double a, double b)
{
    // Bounds 5 and 1 take the second branch; a NaN in any argument gives false.
    return a <= b ? (a <= x && x <= b) : (b <= x && x <= a);
}

bool MellemSingle(float x, float a, float b)
{
    // Widening float to double is exact, so no comparison changes.
    return MellemDouble(x, a, b);
}
