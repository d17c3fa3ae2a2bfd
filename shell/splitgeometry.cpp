/*
 * Computes pane and button rectangles from the divider positions and applies drags to those
 * positions. Resize() derives pixels from fractions, while DoMove() and DoSnap() go the other way
 * and store fractions from pixels. Whether a divider is straight is tested by exact equality, so
 * code that joins two pieces must assign one value to both.
 */
#include "shell/splitgeometry.h"

#include <algorithm>
#include <cmath>

// Unlike std::clamp, this is defined for lo > hi, which occurs on tiny pages: a width of 5 makes
// the upper limit W - 2 * e equal to -3.
qreal Klem(qreal v, qreal lo, qreal hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

float Broek(qreal pos, qreal size)
{
    return static_cast<float>(Klem(pos / size, 0, 1));
}

void tSplitGeometry::Resize(qreal w, qreal h)
{
    W = w;
    H = h;
    // Equal fractions give exactly equal pixels, so a straight divider stays straight at every
    // size.
    x1 = W * Fx1;
    x2 = W * Fx2;
    y1 = H * Fy1;
    y2 = H * Fy2;
}

// The upper panes are bounded by x1, the lower by x2, the left by y1 and the right by y2. With W =
// 400 and x1 = 200, the upper left pane is 196 wide and the upper right one starts at 204, also
// 196 wide.
QRectF tSplitGeometry::FeltRect(tFeltPos pos) const
{
    // Each pane keeps a gap of e from a divider line.
    const qreal e = dd + 1;
    switch (pos) {
    case Ftopleft:
        return {0, 0, Klem(x1 - e, 0, W - 2 * e), Klem(y1 - e, 0, H - 2 * e)};
    case FtopRight:
        return {Klem(x1 + e, 2 * e, W - 2 * e), 0, Klem(W - x1 - e, 0, W - 2 * e),
                Klem(y2 - e, 0, H - 2 * e)};
    case FbottomLeft:
        return {0, Klem(y1 + e, 2 * e, H - 2 * e), Klem(x2 - e, 0, W - 2 * e),
                Klem(H - y1 - e, 0, H - 2 * e)};
    case FbottomRight:
        return {Klem(x2 + e, 2 * e, W - 2 * e), Klem(y2 + e, 2 * e, H - 2 * e),
                Klem(W - x2 - e, 0, W - 2 * e), Klem(H - y2 - e, 0, H - 2 * e)};
    }
    return {};
}

QRectF tSplitGeometry::ButtonRect(tBTyp typ) const
{
    const qreal d = dd;
    switch (typ) {
    case BLeft:
        return {0, Klem(y1 - d, 0, H - 2 * d), Klem(x1 - d, 0, W - 2 * d), 2 * d};
    case Bright:
        return {Klem(x2 + d, 0, W - 2 * d), Klem(y2 - d, 0, H - 2 * d), Klem(W - x2 - d, 0, W - 2 * d),
                2 * d};
    case Btop:
        return {Klem(x1 - d, 0, W - 2 * d), 0, 2 * d, Klem(y1 - d, 0, H - 2 * d)};
    case Bbot:
        return {Klem(x2 - d, 0, W - 2 * d), Klem(y2 + d, 0, H - 2 * d), 2 * d,
                Klem(H - y2 - d, 0, H - 2 * d)};
    case Bkn1:
        return {Klem(x1 - d, 0, W - 2 * d), Klem(y1 - d, 0, H - 2 * d), 2 * d, 2 * d};
    case BKn2:
        return {Klem(x2 - d, 0, W - 2 * d), Klem(y2 - d, 0, H - 2 * d), 2 * d, 2 * d};
    case Bvert: {
        const qreal ya = std::min(y1, y2);
        const qreal yb = std::max(y1, y2);
        // The button exists just where the knots, each reaching 3 pixels out, leave room between
        // them: y1 = 100 and y2 = 160 give a height of 54 from 103, whereas 100 and 105 give an
        // empty rectangle that cannot be pressed.
        if (x1 == x2 && ya + 2 * d < yb)
            return {Klem(x1 - d, 0, W - 2 * d), Klem(ya + d, 2 * d, H - 4 * d), 2 * d,
                    Klem(yb - ya - 2 * d, 0, H - 4 * d)};
        return {Klem(x1 - d, 0, W - 2 * d), Klem(ya + d, 2 * d, H - 4 * d), 0, 0};
    }
    case Bhoriz: {
        const qreal xa = std::min(x1, x2);
        const qreal xb = std::max(x1, x2);
        if (y1 == y2 && xa + 2 * d < xb)
            return {Klem(xa + d, 2 * d, W - 4 * d), Klem(y1 - d, 0, H - 2 * d),
                    Klem(xb - xa - 2 * d, 0, W - 4 * d), 2 * d};
        return {Klem(xa + d, 2 * d, W - 4 * d), Klem(y1 - d, 0, H - 2 * d), 0, 0};
    }
    }
    return {};
}

// Each step leaves at least one divider straight. Were both broken, panes would overlap: with x1 =
// y1 = 100 and x2 = y2 = 200, the upper right and lower left panes would both cover the square
// from 100 to 200.
void tSplitGeometry::DoMove(tBTyp typ, qreal dx, qreal dy)
{
    switch (typ) {
    case BLeft:
        y1 += dy;
        if (x1 != x2)  // a broken vertical divider keeps the horizontal one straight
            y2 = y1;
        break;
    case Bright:
        y2 += dy;
        if (x1 != x2)
            y1 = y2;
        break;
    case Btop:
        x1 += dx;
        if (y1 != y2)
            x2 = x1;
        break;
    case Bbot:
        x2 += dx;
        if (y1 != y2)
            x1 = x2;
        break;
    case Bkn1:
        if (Dobbeltknap) {
            x1 += dx;
            y1 += dy;
            x2 = x1;
            y2 = y1;
        } else {
            // Read before y1 moves; afterwards a straight divider would look broken after any
            // vertical step.
            const bool horizBroken = y1 != y2;
            x1 += dx;
            y1 += dy;
            if (horizBroken)
                x2 = x1;
            else
                y2 = y1;
        }
        break;
    case BKn2:
        if (Dobbeltknap) {
            x2 += dx;
            y2 += dy;
            y1 = y2;
            x1 = x2;
        } else {
            // Taken before y2 changes, for the same reason as at knot 1.
            const bool horizStraight = y1 == y2;
            x2 += dx;
            y2 += dy;
            if (horizStraight)
                y1 = y2;
            else
                x1 = x2;
        }
        break;
    case Bvert:
        x1 += dx;
        x2 = x1;
        break;
    case Bhoriz:
        y1 += dy;
        y2 = y1;
        break;
    }
    // Fractions are clamped but pixels are not: x1 = -20 stores 0, and a next step of 30 brings it
    // to 10.
    StoreFractions();
}

void tSplitGeometry::DoSnap()
{
    if (std::abs(x1 - x2) <= SnapAfstand) {
        // The pieces meet halfway: 200 and 203 both become 201.5, while 200 and 204 stay apart.
        // The two dividers are tested independently.
        x1 = x2 = (x1 + x2) / 2;
        if (W > 0)
            Fx1 = Fx2 = Broek(x1, W);
    }
    if (std::abs(y1 - y2) <= SnapAfstand) {
        y1 = y2 = (y1 + y2) / 2;
        if (H > 0)
            Fy1 = Fy2 = Broek(y1, H);
    }
}

void tSplitGeometry::StoreFractions()
{
    // A page of no width or height has no meaningful fraction: keep the old ones rather than
    // storing an infinity or NaN that would reach the project file.
    if (W > 0) {
        Fx1 = Broek(x1, W);
        Fx2 = Broek(x2, W);
    }
    if (H > 0) {
        Fy1 = Broek(y1, H);
        Fy2 = Broek(y2, H);
    }
}
