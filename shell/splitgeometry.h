#pragma once

// The geometry of a page of four panes: where the two dividers lie, the rectangles of the four
// panes and of the eight splitter buttons, and what a drag of each button does to the dividers.
// Pure computation without widgets, so that it can be tested exactly.
//
// The vertical divider has an upper piece at x1 and a lower piece at x2; the horizontal divider
// has a left piece at y1 and a right piece at y2. Knot 1 is (x1, y1), knot 2 is (x2, y2). The
// fractions Fx1.. are the stored truth (they are written to the project file as IEEE singles,
// always within 0..1); the pixel positions are recomputed from them whenever the page is resized.
// A drag does not clamp the pixel positions, so a divider dragged off the page and back follows
// the pointer all the way.

#include <QRectF>

#include "shell/felttypes.h"

// The eight splitter buttons, in the order the page creates them.
enum tBTyp : Byte {
    BLeft = 0,   // left piece of the horizontal divider
    Bright = 1,  // right piece of the horizontal divider
    Btop = 2,    // upper piece of the vertical divider
    Bbot = 3,    // lower piece of the vertical divider
    Bkn1 = 4,    // knot 1 at (x1, y1)
    BKn2 = 5,    // knot 2 at (x2, y2)
    Bvert = 6,   // a straight vertical divider between the two knots
    Bhoriz = 7,  // a straight horizontal divider between the two knots
};
inline constexpr int SpltButAntal = 8;

// lo when v < lo, else hi when v > hi, else v (in this order, also when lo > hi).
qreal Klem(qreal v, qreal lo, qreal hi);
// The fraction pos / size held to 0..1 (size > 0). A divider dragged past the page's edge lies
// on the edge as far as the page record goes: the record takes fractions within 0..1 only, and
// the panes look the same either way, since every rectangle is clamped to the page.
float Broek(qreal pos, qreal size);

struct tSplitGeometry {
    static constexpr qreal dd = 3.0;      // half the thickness of a splitter button
    static constexpr qreal SnapAfstand = 3.0;  // pieces released this close make one divider

    qreal W = 0, H = 0;                    // page size
    qreal x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // divider pieces in page pixels
    float Fx1 = 0.5f, Fy1 = 0.5f, Fx2 = 0.5f, Fy2 = 0.5f;
    bool Dobbeltknap = false;  // both dividers straight: knot 1 drags the whole cross

    // Lay the page out for size w x h: the pixel positions follow the fractions.
    void Resize(qreal w, qreal h);
    // Both dividers straight (the cross).
    bool ErKryds() const { return x1 == x2 && y1 == y2; }

    QRectF FeltRect(tFeltPos pos) const;
    QRectF ButtonRect(tBTyp typ) const;

    // One step of a drag of button typ by (dx, dy) pixels; the fractions follow the positions.
    void DoMove(tBTyp typ, qreal dx, qreal dy);
    // At release: pieces within 3 pixels of each other become one straight divider.
    void DoSnap();

private:
    void StoreFractions();
};
