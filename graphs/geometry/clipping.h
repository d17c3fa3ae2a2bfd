#pragma once

// Clipping to a graph field's plot area, in pixel coordinates: a segment is cut to the area
// (KlipLinje); a whole ellipse (ClipCirkel) or an elliptical arc (ClipBue) is not cut
// geometrically: the routines find the angle intervals of the ellipse that lie inside the area,
// and the caller draws those intervals as arcs.
//
// Angles follow the painter's arc convention: degrees from the positive horizontal axis, growing
// clockwise on the screen (the vertical pixel axis points down), normally within 0 .. 360. The
// point of the ellipse (cx, cy, rx, ry) at angle t is (cx + rx cos t, cy + ry sin t).

#include "engine/basetypes.h"

#include <array>

// The plot area: xL .. xR horizontally, yT (top) .. yB (bottom) vertically.
struct tPlotOmraade {
    float xL = 0, xR = 0, yT = 0, yB = 0;
};

// 1 when some part of the segment lies in the area: the four coordinates are then the ends of
// that part, in the same direction as before; 0 when none (the coordinates may have changed).
Integer KlipLinje(const tPlotOmraade& o, float& x1, float& y1, float& x2, float& y2);

// An angle interval, Fstart <= FSlut; Fstart = FSlut counts as empty.
struct tArc {
    float Fstart = 0;
    float FSlut = 0;
    bool operator==(const tArc&) const = default;
};

// The interval of two angles in either order.
tArc LavArc(float a, float b);

// The visible intervals of an ellipse in increasing order of angle, not overlapping. Room for
// every piece an arc can be cut into.
class tArcList {
public:
    static constexpr Word Plads = 9;

    Word Len = 0;
    std::array<tArc, Plads> Arcs{};  // entries 0 .. Len - 1 in use

    // Appends a (with every place in use, a replaces the last).
    void AddArc(tArc a);
    // Every interval becomes its intersection with a; the empty ones are deleted.
    void InterSect(tArc a);
    bool IsEmpty(Word i) const { return Arcs[i].Fstart == Arcs[i].FSlut; }
    // Deletes interval i; the later ones move down.
    void Delete(Word i);
};

// The union of two lists of ordered intervals.
tArcList ArcUnion(const tArcList& A, const tArcList& B);

// The ellipse inscribed in the box x1 .. x2 x y1 .. y2 (either order) against the area xL .. xR x
// yT .. yB: alles = it lies wholly inside (draw it whole), ingen = nothing of it is inside,
// otherwise list holds the visible intervals (possibly none). A box thinner than half a pixel
// draws nothing (ingen).
void ClipCirkel(bool& alles, bool& ingen, tArcList& list, float x1, float x2, float y1, float y2, float xL,
                float xR, float yT, float yB);

// The same for the arc of the ellipse (cx, cy, rx, ry) from angle start over sweep degrees
// (sweep >= 0).
void ClipBue(bool& alles, bool& ingen, tArcList& list, float cx, float cy, float rx, float ry, float start,
             float sweep, float xL, float xR, float yT, float yB);
