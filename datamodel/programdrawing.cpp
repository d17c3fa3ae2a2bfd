/*
 * Turns the arguments of a drawing statement into an object that holds its geometry in axis
 * values, with line codes, angles and column rows decoded once in the constructor.
 * tDrawListe::AddOne stores the object and then lets it ask its graph field to show it; for
 * autoscale the list merges the boxes its drawings report. The full line differs: its segment
 * depends on the axis ranges, so SetLimits computes it anew. KLGraf is shared by the program's
 * drawing statements, and KLGrafOk fills it when it is nil.
 */
#include "datamodel/programdrawing.h"

#include "engine/numlib/columnaccess.h"
#include "datamodel/graffelt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

tGrafFelt* KLGraf = nullptr;

namespace {

// Brings the arc's start angle into the canvas's turn, as if by whole turns of 360 degrees: a
// start below 0 into [0, 360), one above 360 into (0, 360]. Computed, not stepped, so that a huge
// angle from a program cannot hang the drawing statement.
double Inden360(double v)
{
    // For -30 one turn is added, giving 330. For 750, ceil(390 / 360) = 2 turns are taken off,
    // giving 30. 360 itself is left alone, and 720 becomes 360.
    if (v < 0)
        v += 360 * std::ceil(-v / 360);
    else if (v > 360)
        v -= 360 * std::ceil((v - 360) / 360);
    // Rounding of a large angle may leave it a turn off, never more.
    if (v < 0)
        v += 360;
    else if (v > 360)
        v -= 360;
    return v;
}

// The box must already hold a point, since each edge only moves outwards from its present value.
void UdvidBoks(double x, double y, double& x1, double& y1, double& x2, double& y2)
{
    x1 = std::min(x1, x);
    x2 = std::max(x2, x);
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
}

}  // namespace

void GetLineSet(Word aLin, Word& d, tStregType& Dsh)
{
    if (aLin >= 1 && aLin <= 5) {
        d = aLin;
        Dsh = tStregType::Solid;
    } else if (aLin >= 6 && aLin <= 10) {
        // Code 8, for example, gives a dashed line of width 3.
        d = Word(aLin - 5);
        Dsh = tStregType::Dash;
    } else if (aLin >= 11 && aLin <= 15) {
        d = Word(aLin - 10);
        Dsh = tStregType::Dot;
    } else if (aLin >= 16 && aLin <= 20) {
        d = Word(aLin - 15);
        Dsh = tStregType::DashDot;
    } else {
        d = 1;
        Dsh = tStregType::Solid;
    }
}

// ============================== top_draw ==============================

void top_draw::DrawOne()
{
    if (FGrafWin != nullptr)
        FGrafWin->DrawOne(*this);
}

// ============================== The shapes ==============================

top_stregdraw::top_stregdraw(tGrafFelt* aGrafwin, Word aLin, TAlphaColor aclr)
    : top_draw(aGrafwin, aclr), Flin(aLin)
{
    // Decoded once, here; a later change of Flin would not reach Ft and Fd.
    GetLineSet(Flin, Ft, Fd);
}

top_DrawPkt::top_DrawPkt(tGrafFelt* aGrafwin, double x, double y, Word pkt, TAlphaColor aclr)
    : top_draw(aGrafwin, aclr), Fx(x), Fy(y), FPkt(pkt)
{
}

bool top_DrawPkt::GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const
{
    x1 = x2 = Fx;
    y1 = y2 = Fy;
    return true;
}

top_DrawLine::top_DrawLine(tGrafFelt* aGrafwin, double x1, double y1, double x2, double y2, Word alin,
                           TAlphaColor aclr)
    : top_stregdraw(aGrafwin, alin, aclr), Fx1(x1), Fy1(y1), Fx2(x2), Fy2(y2)
{
}

bool top_DrawLine::GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const
{
    x1 = std::min(Fx1, Fx2);
    x2 = std::max(Fx1, Fx2);
    y1 = std::min(Fy1, Fy2);
    y2 = std::max(Fy1, Fy2);
    return true;
}

// The inherited segment first runs from one direction vector before the point to one after it, and
// keeps those ends until SetLimits replaces them.
top_FullLine::top_FullLine(tGrafFelt* aGrafwin, double x, double y, double dx, double dy, Word alin,
                           TAlphaColor aclr)
    : top_DrawLine(aGrafwin, x - dx, y - dy, x + dx, y + dy, alin, aclr), Fx(x), fy(y), Fdx(dx), Fdy(dy)
{
}

void top_FullLine::SetLimits()
{
    if (FGrafWin == nullptr)
        return;
    double xr1 = 0, xr2 = 0, yr1 = 0, yr2 = 0;
    FGrafWin->AkseGraenser(xr1, xr2, yr1, yr2);
    // A zero direction is taken out first, because both branches below divide by a component of
    // it.
    if (Fdx == 0 && Fdy == 0) {
        Fx1 = Fx2 = Fx;
        Fy1 = Fy2 = fy;
    } else if (std::fabs(Fdy) <= std::fabs(Fdx)) {
        // Dividing by the larger component keeps the divisor from being 0 and the slope within -1
        // to 1. Through (1, 2) with direction (2, 1) and a horizontal range of 0 to 10, the ends
        // are (0, 1.5) and (10, 6.5).
        Fx1 = xr1;
        Fx2 = xr2;
        Fy1 = fy + (Fx1 - Fx) * Fdy / Fdx;
        Fy2 = fy + (Fx2 - Fx) * Fdy / Fdx;
    } else {
        Fy1 = yr1;
        Fy2 = yr2;
        Fx1 = Fx + (Fy1 - fy) * Fdx / Fdy;
        Fx2 = Fx + (Fy2 - fy) * Fdx / Fdy;
    }
}

void top_FullLine::DrawOne()
{
    // The axes may have changed since the last call, so the ends are renewed before the field
    // looks at the drawing.
    SetLimits();
    top_DrawLine::DrawOne();
}

top_DrawCircle::top_DrawCircle(tGrafFelt* aGrafwin, double x, double y, double r, Word aLin,
                               TAlphaColor aclr)
    : top_stregdraw(aGrafwin, aLin, aclr), Fxc(x), Fyc(y), Fr(r)
{
}

bool top_DrawCircle::GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const
{
    x1 = Fxc - Fr;
    y1 = Fyc - Fr;
    x2 = Fxc + Fr;
    y2 = Fyc + Fr;
    return true;
}

top_DrawArc::top_DrawArc(tGrafFelt* aGrafwin, double x, double y, double r, double v1, double v2,
                         Word aLin, TAlphaColor aclr)
    : top_stregdraw(aGrafwin, aLin, aclr), Fxc(x), Fyc(y), Fr(r)
{
    constexpr double grader = 180 / std::numbers::pi;
    // Subtracting from 360 turns counter-clockwise angles into clockwise ones, which also reverses
    // their order: v1 gives the upper end. Angles 0 and pi / 2 become Fv1 = 270 and Fv2 = 360. The
    // swap below handles a v2 smaller than v1.
    Fv2 = 360 - v1 * grader;
    Fv1 = 360 - v2 * grader;
    if (Fv2 < Fv1)
        std::swap(Fv1, Fv2);
    const double spaend = Fv2 - Fv1;
    // Written so that a NaN span fails the test and lands in the else branch. Only the start is
    // brought into the turn; the end follows from the span, so Fv2 may exceed 360.
    if (spaend <= 360) {
        Fv1 = Inden360(Fv1);
        Fv2 = Fv1 + spaend;
    } else {
        // More than a turn, or angles that are no numbers: the whole circle.
        Fv1 = 0;
        Fv2 = 360;
    }
    Fstart = float(Fv1);
    Fsweep = float(Fv2 - Fv1);
}

bool top_DrawArc::GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const
{
    constexpr double radianer = std::numbers::pi / 180;
    // The box starts as the centre alone, so the centre is part of it however short the arc is.
    x1 = x2 = Fxc;
    y1 = y2 = Fyc;
    // The sine is subtracted because the stored angles run clockwise while the axis values grow
    // upwards: 270 degrees gives Fyc + Fr, the top.
    const auto udvid = [&](double a) {
        UdvidBoks(Fxc + Fr * std::cos(a * radianer), Fyc - Fr * std::sin(a * radianer), x1, y1, x2, y2);
    };
    udvid(Fv1);
    udvid(Fv2);
    // The arc bulges out to every quarter turn it passes (a semicircle reaches its top).
    for (double k = std::ceil(Fv1 / 90); k * 90 < Fv2; ++k)
        udvid(k * 90);
    return true;
}

top_DrawPoly::top_DrawPoly(tGrafFelt* aGrafWin, top_datt* sx, top_datt* sy, Word aLin, TAlphaColor aclr)
    : top_stregdraw(aGrafWin, aLin, aclr)
{
    const Integer n = std::min(SjlSidsteRaekke(sx), SjlSidsteRaekke(sy));
    // Starting at row 0 means that n = 0 would be a single point, which makes no line.
    for (Integer r = 0; n > 0 && r <= n; ++r) {
        double x = 0;
        double y = 0;
        // A row counts only when both columns have a number, so Fx and Fy stay equally long and
        // the points on either side of a skipped row become neighbours.
        if (SjlVaerdiOk(sx, Word(r), x) && SjlVaerdiOk(sy, Word(r), y)) {
            Fx.push_back(x);
            Fy.push_back(y);
        }
    }
}

top_DrawPoly::top_DrawPoly(tGrafFelt* aGrafWin, const std::vector<double>& aFx,
                           const std::vector<double>& aFy, Word aLin, TAlphaColor aClr)
    : top_stregdraw(aGrafWin, aLin, aClr)
{
    // The points both arrays hold.
    const size_t n = std::min(aFx.size(), aFy.size());
    Fx.assign(aFx.begin(), aFx.begin() + std::ptrdiff_t(n));
    Fy.assign(aFy.begin(), aFy.begin() + std::ptrdiff_t(n));
}

bool top_DrawPoly::GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const
{
    if (Fx.empty())
        return false;
    // Starts from the first point rather than from 0, which would pull the origin into the box.
    x1 = x2 = Fx[0];
    y1 = y2 = Fy[0];
    for (size_t i = 1; i < Fx.size(); ++i)
        UdvidBoks(Fx[i], Fy[i], x1, y1, x2, y2);
    return true;
}

// ============================== tDrawListe ==============================

tDrawListe::~tDrawListe()
{
    // Must be done in this destructor: once the base destructor runs, virtual calls no longer
    // reach this class's DeleteItem.
    DeleteAll();
}

void tDrawListe::DeleteItem(Word, Pointer item)
{
    // The virtual destructor of top_draw makes this free the whole object, whatever its kind.
    delete static_cast<top_draw*>(item);
}

bool tDrawListe::AddOne0(top_draw* aDraw)
{
    // On false the caller still owns the drawing; AddOne frees it in that case.
    return aDraw != nullptr && SetDatP(Flen(), aDraw);
}

bool tDrawListe::AddOne(top_draw* aDraw)
{
    if (!AddOne0(aDraw)) {
        delete aDraw;
        return false;
    }
    // Comes after the append, so the drawing is already in the list when the field is asked to
    // show it.
    aDraw->DrawOne();
    return true;
}

void tDrawListe::RemoveOne(Word i)
{
    if (i < Flen())
        RemoveSpace(i, 1);
}

void tDrawListe::Remove(const top_draw* avar)
{
    // Going down, a removal shifts only entries already checked. i stays one above the index
    // because an unsigned Word cannot go below 0.
    for (Word i = Flen(); i > 0; --i)
        if (GetDrawobj(Word(i - 1)) == avar)
            RemoveOne(Word(i - 1));
}

bool tDrawListe::GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const
{
    bool nogen = false;
    for (Word i = 0; i < Flen(); ++i) {
        const top_draw* d = GetDrawobj(i);
        // Each drawing writes to copies, as it overwrites what it is given. The caller must set
        // the box beforehand: 0 to 10 merged with a circle spanning 6 to 12 gives 0 to 12.
        double a1 = x1, b1 = y1, a2 = x2, b2 = y2;
        if (d == nullptr || !d->GetLimitsOk(a1, b1, a2, b2))
            continue;
        x1 = std::min(x1, a1);
        y1 = std::min(y1, b1);
        x2 = std::max(x2, a2);
        y2 = std::max(y2, b2);
        nogen = true;
    }
    return nogen;
}

// ============================== The program's graph field ==============================

bool KLGrafOk()
{
    if (KLGraf == nullptr) {
        if (const tGrafRegister* reg = DokumentGrafer()) {
            // The registry counts from 1. The search ends at the first field found, and a KLGraf
            // already set is not looked up again.
            for (Word n = 1; n <= reg->GrafAntal() && KLGraf == nullptr; ++n)
                KLGraf = reg->GrafFelt(n);
        }
    }
    return KLGraf != nullptr;
}

void NulstilAlleKLTegninger()
{
    const tGrafRegister* reg = DokumentGrafer();
    if (reg == nullptr)
        return;
    for (Word n = 1; n <= reg->GrafAntal(); ++n)
        if (tGrafFelt* f = reg->GrafFelt(n))
            f->NulStilKLDrawListe();
}
