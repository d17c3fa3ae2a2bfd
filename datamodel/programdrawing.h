#pragma once

// The drawings of the set-up and loop programs: points, segments, lines through a point, circles,
// arcs and polylines through two program columns, in axis values. Each executed drawing statement
// makes one drawing object and appends it to the drawing list of the program's current graph field
// (KLGraf), which owns it until the program's drawings are cleared (NulstilAlleKLTegninger).
//
// The objects hold data only: the graph field paints them, by kind, through tDrawBesoeger, and
// decides whether a new drawing shows (DrawOne). Their values never change; the pixel geometry is
// the graph field's and is computed at every paint.

#include "engine/basetypes.h"
#include "engine/expr/dynalist.h"

#include <vector>

class tGrafFelt;
class top_datt;

// A colour as 32-bit ARGB, $AARRGGBB.
using TAlphaColor = Cardinal;
inline constexpr TAlphaColor SortFarve = 0xFF000000;

// The dash style of a drawing's stroke.
enum class tStregType : Byte { Solid, Dash, Dot, DashDot };

// The program's line code: 0 and codes above 20 a solid line of width 1; 1 to 5 a solid line of
// width n; 6 to 10 dashed of width n - 5; 11 to 15 dotted of width n - 10; 16 to 20 dash-dot of
// width n - 15.
void GetLineSet(Word aLin, Word& d, tStregType& Dsh);

class top_DrawPkt;
class top_DrawLine;
class top_FullLine;
class top_DrawCircle;
class top_DrawArc;
class top_DrawPoly;

// What paints the drawings (the graph field): one operation per kind.
class tDrawBesoeger {
public:
    virtual ~tDrawBesoeger() = default;
    virtual void Besoeg(top_DrawPkt& d) = 0;
    virtual void Besoeg(top_DrawLine& d) = 0;
    virtual void Besoeg(top_FullLine& d) = 0;
    virtual void Besoeg(top_DrawCircle& d) = 0;
    virtual void Besoeg(top_DrawArc& d) = 0;
    virtual void Besoeg(top_DrawPoly& d) = 0;
};

class top_draw {
public:
    top_draw(tGrafFelt* aGrafwin, TAlphaColor aclr) : FGrafWin(aGrafwin), Fclr(aclr) {}
    virtual ~top_draw() = default;
    top_draw(const top_draw&) = delete;
    top_draw& operator=(const top_draw&) = delete;

    tGrafFelt* FGrafWin;  // the field drawn into
    TAlphaColor Fclr;

    // Hands the drawing to the painter's operation for its kind.
    virtual void Besoeg(tDrawBesoeger& b) = 0;
    // Asks the field to show the new drawing (a repaint when it is visible and the drawing
    // shows there).
    virtual void DrawOne();
    // The box of the drawing in axis values, for autoscale; false for none.
    virtual bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const { return false; }
};

// A drawing stroked with the program's line code Flin, decoded into the stroke width Ft and the
// dash style Fd.
class top_stregdraw : public top_draw {
public:
    top_stregdraw(tGrafFelt* aGrafwin, Word aLin, TAlphaColor aclr);
    Word Flin;
    Word Ft;
    tStregType Fd;
};

// A point marker of kind FPkt (1 to 32) at (Fx, Fy).
class top_DrawPkt : public top_draw {
public:
    top_DrawPkt(tGrafFelt* aGrafwin, double x, double y, Word pkt, TAlphaColor aclr);
    double Fx, Fy;
    Word FPkt;
    void Besoeg(tDrawBesoeger& b) override { b.Besoeg(*this); }
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const override;
};

// A segment from (Fx1, Fy1) to (Fx2, Fy2).
class top_DrawLine : public top_stregdraw {
public:
    top_DrawLine(tGrafFelt* aGrafwin, double x1, double y1, double x2, double y2, Word alin,
                 TAlphaColor aclr);
    double Fx1, Fy1, Fx2, Fy2;
    void Besoeg(tDrawBesoeger& b) override { b.Besoeg(*this); }
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const override;
};

// The line through (Fx, fy) with direction (Fdx, Fdy), drawn across the whole visible range: the
// inherited segment is stretched to the axis range ends (SetLimits) before every paint and
// DrawOne. It takes no part in autoscale.
class top_FullLine : public top_DrawLine {
public:
    top_FullLine(tGrafFelt* aGrafwin, double x, double y, double dx, double dy, Word alin,
                 TAlphaColor aclr);
    double Fx, fy, Fdx, Fdy;
    // The segment's ends at the horizontal axis's range ends when the line is at most 45 degrees
    // steep (in values), else at the vertical axis's; both ends (x, y) for a zero direction.
    void SetLimits();
    void Besoeg(tDrawBesoeger& b) override { b.Besoeg(*this); }
    void DrawOne() override;
    bool GetLimitsOk(double&, double&, double&, double&) const override { return false; }
};

// A circle of radius Fr about (Fxc, Fyc), in axis values.
class top_DrawCircle : public top_stregdraw {
public:
    top_DrawCircle(tGrafFelt* aGrafwin, double x, double y, double r, Word aLin, TAlphaColor aclr);
    double Fxc, Fyc, Fr;
    void Besoeg(tDrawBesoeger& b) override { b.Besoeg(*this); }
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const override;
};

// An arc of the circle about (Fxc, Fyc) with radius Fr. The program gives the angles in radians,
// counter-clockwise; the arc keeps them as screen degrees, clockwise from the positive horizontal
// axis (Fv1 <= Fv2, Fv1 brought into 0..360), and as the start and sweep the canvas draws.
class top_DrawArc : public top_stregdraw {
public:
    top_DrawArc(tGrafFelt* aGrafwin, double x, double y, double r, double v1, double v2, Word aLin,
                TAlphaColor aclr);
    double Fxc, Fyc, Fr, Fv1, Fv2;
    float Fstart, Fsweep;
    void Besoeg(tDrawBesoeger& b) override { b.Besoeg(*this); }
    // The box of the centre and the arc's two end points.
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const override;
};

// A polyline through points copied when it is made.
class top_DrawPoly : public top_stregdraw {
public:
    // From two program columns: the rows 0 to the smaller of their last rows (none when that is
    // row 0) where both hold a number, read through the column access.
    top_DrawPoly(tGrafFelt* aGrafWin, top_datt* sx, top_datt* sy, Word aLin, TAlphaColor aclr);
    // From two arrays (the graph copy): as many points as aFx has.
    top_DrawPoly(tGrafFelt* aGrafWin, const std::vector<double>& aFx, const std::vector<double>& aFy,
                 Word aLin, TAlphaColor aClr);
    std::vector<double> Fx, Fy;
    void Besoeg(tDrawBesoeger& b) override { b.Besoeg(*this); }
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const override;
};

// The drawings of one graph field in the order they were made; it owns them.
class tDrawListe : public tDynaList {
public:
    tDrawListe() : tDynaList(5) {}
    ~tDrawListe() override;

    top_draw* GetDrawobj(Word nr) const { return static_cast<top_draw*>(GetDatP(nr)); }
    // Appends the drawing (the list owns it from then on) and shows it at once (DrawOne). A
    // drawing the list cannot take (the list is full at MaxEntries) is freed and the result is
    // false, so the statement that made it can tell the user.
    bool AddOne(top_draw* aDraw);
    // Appends only.
    bool AddOne0(top_draw* aDraw);
    // Deletes entry i (the drawing is freed) and closes the gap.
    void RemoveOne(Word i);
    // Deletes every entry holding avar, from the last down.
    void Remove(const top_draw* avar);
    void SletAlle() { DeleteAll(); }
    // Widens the box by every drawing that reports limits; true when any did.
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) const;

protected:
    void DeleteItem(Word index, Pointer item) override;
};

// The graph field the program's drawing statements draw in, or nil; set by the window-select
// statement and by KLGrafOk, cleared when that field is destroyed.
extern tGrafFelt* KLGraf;

// When KLGraf is nil it becomes the first graph field of the document's graph registry (empty
// slots skipped); true when KLGraf is set afterwards.
bool KLGrafOk();

// Removes the program's drawings from every graph field of the document (empty registry slots
// are skipped, not taken as the end).
void NulstilAlleKLTegninger();
