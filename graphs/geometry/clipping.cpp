#include "graphs/geometry/clipping.h"

#include "graphs/geometry/axishelpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// ============================== Segments ==============================

namespace {

// The clip of a segment that runs mostly along u (|du| > |dv|), written once for both axes: u is x
// and v is y for a mostly horizontal segment, the other way round for a mostly vertical one. uLo,
// uHi are the area's bounds along u, vLo, vHi along v (vLo the smaller).
bool KlipLangs(float& u1, float& v1, float& u2, float& v2, float uLo, float uHi, float vLo, float vHi)
{
    const bool byttet = u1 > u2;
    if (byttet) {
        BytSingle(u1, u2);
        BytSingle(v1, v2);
    }
    const float m = (v2 - v1) / (u2 - u1);
    const bool stiger = v2 - v1 > 0;
    if (u1 < uLo) {
        v1 += m * (uLo - u1);
        u1 = uLo;
    }
    if (u2 > uHi) {
        v2 += m * (uHi - u2);
        u2 = uHi;
    }
    bool synlig = true;
    if (stiger) {
        if (v1 > vHi || v2 < vLo) {
            synlig = false;
        } else {
            if (v1 < vLo) {
                u1 += (vLo - v1) / m;
                v1 = vLo;
                synlig = !(u1 > uHi);
            }
            if (synlig && v2 > vHi) {
                u2 += (vHi - v2) / m;
                v2 = vHi;
                synlig = !(u2 < uLo);
            }
        }
    } else {
        if (v1 < vLo || v2 > vHi) {
            synlig = false;
        } else {
            if (v1 > vHi) {
                u1 += (vHi - v1) / m;
                v1 = vHi;
                synlig = !(u1 > uHi);
            }
            if (synlig && v2 < vLo) {
                u2 += (vLo - v2) / m;
                v2 = vLo;
                synlig = !(u2 < uLo);
            }
        }
    }
    if (byttet) {
        BytSingle(u1, u2);
        BytSingle(v1, v2);
    }
    return synlig;
}

// Clamps the interval a .. b (in either order, the order kept) to lo .. hi.
void Klem(float& a, float& b, float lo, float hi)
{
    if (a <= b) {
        a = std::max(a, lo);
        b = std::min(b, hi);
    } else {
        b = std::max(b, lo);
        a = std::min(a, hi);
    }
}

}  // namespace

Integer KlipLinje(const tPlotOmraade& o, float& x1, float& y1, float& x2, float& y2)
{
    const auto inde = [&o](float x, float y) { return o.xL < x && x < o.xR && o.yT < y && y < o.yB; };
    if (inde(x1, y1) && inde(x2, y2))
        return 1;
    if ((x1 <= o.xL && x2 <= o.xL) || (x1 >= o.xR && x2 >= o.xR) || (y1 <= o.yT && y2 <= o.yT) ||
        (y1 >= o.yB && y2 >= o.yB))
        return 0;
    if (x1 == x2) {
        Klem(y1, y2, o.yT, o.yB);
        return o.xL < x1 && x1 < o.xR ? 1 : 0;
    }
    if (y1 == y2) {
        Klem(x1, x2, o.xL, o.xR);
        return o.yT < y1 && y1 < o.yB ? 1 : 0;
    }
    if (std::fabs(x2 - x1) > std::fabs(y2 - y1))
        return KlipLangs(x1, y1, x2, y2, o.xL, o.xR, o.yT, o.yB) ? 1 : 0;
    return KlipLangs(y1, x1, y2, x2, o.yT, o.yB, o.xL, o.xR) ? 1 : 0;
}

// ============================== Angle intervals ==============================

tArc LavArc(float a, float b)
{
    return a <= b ? tArc{a, b} : tArc{b, a};
}

void tArcList::AddArc(tArc a)
{
    if (Len < Plads)
        ++Len;
    Arcs[Len - 1] = a;
}

void tArcList::InterSect(tArc a)
{
    for (Word i = 0; i < Len; ++i) {
        tArc& b = Arcs[i];
        if (a.Fstart <= b.FSlut && b.Fstart <= a.FSlut)
            b = tArc{std::max(a.Fstart, b.Fstart), std::min(a.FSlut, b.FSlut)};
        else
            b.FSlut = b.Fstart;
    }
    for (Word i = Len; i > 0; --i)
        if (IsEmpty(Word(i - 1)))
            Delete(Word(i - 1));
}

void tArcList::Delete(Word i)
{
    if (Len == 0 || i >= Len)
        return;
    for (Word j = i; j + 1 < Len; ++j)
        Arcs[j] = Arcs[j + 1];
    --Len;
}

tArcList ArcUnion(const tArcList& A, const tArcList& B)
{
    if (A.Len == 0)
        return B;
    if (B.Len == 0)
        return A;
    tArcList r;
    Word i = 0;
    Word j = 0;
    while (i < A.Len && j < B.Len) {
        const bool aFoerst = A.Arcs[i].Fstart <= B.Arcs[j].Fstart;
        const tArc& f = aFoerst ? A.Arcs[i] : B.Arcs[j];
        const tArc& g = aFoerst ? B.Arcs[j] : A.Arcs[i];
        if (f.FSlut < g.Fstart) {
            r.AddArc(f);
            ++(aFoerst ? i : j);
        } else {
            r.AddArc(tArc{std::min(f.Fstart, g.Fstart), std::max(f.FSlut, g.FSlut)});
            ++i;
            ++j;
        }
    }
    for (; i < A.Len; ++i)
        r.AddArc(A.Arcs[i]);
    for (; j < B.Len; ++j)
        r.AddArc(B.Arcs[j]);
    return r;
}

// ============================== Ellipses ==============================

namespace {

constexpr double Grader = 180 / std::numbers::pi;

struct tEllipse {
    float x1, x2, y1, y2;  // the box, ordered
    float cx, cy, rx, ry;
};

// The two intersections of l with (a1, b1) and with (a2, b2), united.
void BevarForening(tArcList& l, tArc a, tArc b)
{
    tArcList k = l;
    l.InterSect(a);
    k.InterSect(b);
    l = ArcUnion(l, k);
}

// The angle a (0 .. 180) at which the vertical line x cuts the ellipse; false when it does not.
bool LodretSnit(const tEllipse& e, float x, float& a)
{
    if (!(e.x1 <= x && x <= e.x2))
        return false;
    a = float(std::acos(std::clamp((double(x) - e.cx) / e.rx, -1.0, 1.0)) * Grader);
    return true;
}

// The angle s (-90 .. 90) at which the horizontal line y cuts the ellipse; false when it does not.
bool VandretSnit(const tEllipse& e, float y, float& s)
{
    if (!(e.y1 <= y && y <= e.y2))
        return false;
    s = float(std::asin(std::clamp((double(y) - e.cy) / e.ry, -1.0, 1.0)) * Grader);
    return true;
}

// Cuts the list with the four edges of the area, in the order right, bottom, left, top; with
// stopTom the cutting ends as soon as the list is empty (ingen is then set).
void SkaerMedKanter(const tEllipse& e, tArcList& l, float xL, float xR, float yT, float yB, bool stopTom,
                    bool& ingen)
{
    const auto tom = [&] {
        if (stopTom && l.Len == 0) {
            ingen = true;
            return true;
        }
        return false;
    };
    float v = 0;
    if (LodretSnit(e, xR, v))
        l.InterSect(LavArc(v, 360 - v));
    if (tom())
        return;
    if (VandretSnit(e, yB, v)) {
        if (v > 0)
            BevarForening(l, LavArc(0, v), LavArc(180 - v, 360));
        else
            l.InterSect(LavArc(180 - v, 360 + v));
    }
    if (tom())
        return;
    if (LodretSnit(e, xL, v))
        BevarForening(l, LavArc(0, v), LavArc(360 - v, 360));
    if (tom())
        return;
    if (VandretSnit(e, yT, v)) {
        if (v > 0)
            l.InterSect(LavArc(v, 180 - v));
        else
            BevarForening(l, LavArc(0, 180 - v), LavArc(360 + v, 360));
    }
    tom();
}

// Orders the box and the area; true when the box meets the area. alles when it lies inside.
bool Moedes(tEllipse& e, float& xL, float& xR, float& yT, float& yB, bool& alles)
{
    if (e.x1 > e.x2)
        BytSingle(e.x1, e.x2);
    if (e.y1 > e.y2)
        BytSingle(e.y1, e.y2);
    if (xL > xR)
        BytSingle(xL, xR);
    if (yT > yB)
        BytSingle(yT, yB);
    if (e.x1 > xR || e.x2 < xL || e.y1 > yB || e.y2 < yT)
        return false;
    alles = e.x1 >= xL && e.x2 <= xR && e.y1 >= yT && e.y2 <= yB;
    return true;
}

// A box thinner than half a pixel has no angles to speak of: its radius ratios are no numbers.
bool ForTynd(const tEllipse& e)
{
    return !(e.x2 - e.x1 >= 0.5f) || !(e.y2 - e.y1 >= 0.5f);
}

}  // namespace

void ClipCirkel(bool& alles, bool& ingen, tArcList& list, float x1, float x2, float y1, float y2, float xL,
                float xR, float yT, float yB)
{
    alles = false;
    ingen = false;
    list = tArcList();
    tEllipse e{x1, x2, y1, y2, 0, 0, 0, 0};
    if (!Moedes(e, xL, xR, yT, yB, alles)) {
        ingen = true;
        return;
    }
    if (alles)
        return;
    if (ForTynd(e)) {
        ingen = true;
        return;
    }
    e.cx = (e.x1 + e.x2) / 2;
    e.rx = (e.x2 - e.x1) / 2;
    e.cy = (e.y1 + e.y2) / 2;
    e.ry = (e.y2 - e.y1) / 2;
    list.AddArc(tArc{0, 360});
    SkaerMedKanter(e, list, xL, xR, yT, yB, false, ingen);
}

void ClipBue(bool& alles, bool& ingen, tArcList& list, float cx, float cy, float rx, float ry, float start,
             float sweep, float xL, float xR, float yT, float yB)
{
    alles = false;
    ingen = false;
    list = tArcList();
    tEllipse e{cx - rx, cx + rx, cy - ry, cy + ry, cx, cy, std::fabs(rx), std::fabs(ry)};
    if (!Moedes(e, xL, xR, yT, yB, alles)) {
        ingen = true;
        return;
    }
    if (alles)
        return;
    if (ForTynd(e) || !std::isfinite(start) || !std::isfinite(sweep)) {
        ingen = true;
        return;
    }
    const float slut = start + sweep;
    if (slut <= 360) {
        list.AddArc(tArc{start, slut});
    } else {
        list.AddArc(tArc{0, slut - 360});
        list.AddArc(tArc{start, 360});
    }
    SkaerMedKanter(e, list, xL, xR, yT, yB, true, ingen);
}
