#pragma once

// The drawing statements of the programs: select a graph field by its caption, set the pen's
// colour and line code, move the pen, and add segments, full lines, point markers, circles, arcs
// and polylines to the field's drawing list, or clear it.
//
// The pen (colour, line code, position) and the drawings belong to the program's current graph
// field, KLGraf (datamodel/programdrawing.h); selecting another field switches to that field's
// own pen. Every drawing made goes through the field's drawing list, which owns it and shows it
// at once. The position is changed only by Moveto and used only by Lineto, so consecutive
// Lineto statements all start at the point of the last Moveto.
//
// Arguments are evaluated in the order written, each taken off the stack at once; the first
// that fails reports its kind and ends the statement's own work. The field is looked up before
// any argument is evaluated. No drawing statement tests a pending run error before it starts.
//
// Run errors where a statement has no kind of its own to report: no graph field, or a caption
// that no field bears, is va_id; a circle or arc radius that is not above 0 is va_outRange, and
// so is a drawing that the field's full drawing list cannot take (the run stops there).

#include "datamodel/programdrawing.h"
#include "language/statement.h"

#include <QString>

#include <functional>

class top_KLFormell;
class Top_LoekkSjl;

// The 16 colours of SetColor(n), ARGB: black, maroon, green, olive, navy, purple, teal, grey,
// silver, red, lime, yellow, blue, fuchsia, aqua, white.
TAlphaColor KLFarve(Word nr);

// The graph field bearing a caption, none when no field does. The graph subsystem installs the
// lookup (its fields are found through the main window's FindGraf); without one no caption is
// found.
using tGrafOpslag = std::function<tGrafFelt*(const QString& caption)>;
void SetKLGrafOpslag(tGrafOpslag opslag);
tGrafFelt* KLFindGraf(const QString& caption);

// The drawing statements own their expressions, never a column or a field.
class tdrw_stm : public tStatement {
public:
    using tStatement::tStatement;

protected:
    // Evaluates the expressions in order, v[i] := the value of the i-th; false at the first that
    // fails (its kind is reported).
    static bool ArgumenterOk(std::initializer_list<top_KLFormell*> udtryk, double* v);
};

class tdrw_selWin : public tdrw_stm {
public:
    tdrw_selWin(Word Lnr, const QString& aCaption) : tdrw_stm(Lnr), FCaption(aCaption) {}
    QString FCaption;  // as written, up to the closing parenthesis

protected:
    bool Arbejd() override;
};

// SetColor(n), or SetColor(name) with the colour number FClr and no expression.
class tdrw_setColor : public tdrw_stm {
public:
    tdrw_setColor(Word Lnr, top_KLFormell* aNr, Word aClr) : tdrw_stm(Lnr), FnrUdtrk(aNr), FClr(aClr) {}
    ~tdrw_setColor() override;
    top_KLFormell* FnrUdtrk;
    Word FClr;

protected:
    bool Arbejd() override;
};

class tdrw_setRGB : public tdrw_stm {
public:
    tdrw_setRGB(Word Lnr, top_KLFormell* r, top_KLFormell* g, top_KLFormell* b)
        : tdrw_stm(Lnr), FR(r), FG(g), FB(b) {}
    ~tdrw_setRGB() override;
    top_KLFormell* FR;
    top_KLFormell* FG;
    top_KLFormell* FB;

protected:
    bool Arbejd() override;
};

class tdrw_setLin : public tdrw_stm {
public:
    tdrw_setLin(Word Lnr, top_KLFormell* aNr) : tdrw_stm(Lnr), FnrUdtrk(aNr) {}
    ~tdrw_setLin() override;
    top_KLFormell* FnrUdtrk;

protected:
    bool Arbejd() override;
};

// Moveto(x, y) and Lineto(x, y).
class tdrw_Moveto : public tdrw_stm {
public:
    tdrw_Moveto(Word Lnr, top_KLFormell* x, top_KLFormell* y) : tdrw_stm(Lnr), FUx(x), FUy(y) {}
    ~tdrw_Moveto() override;
    top_KLFormell* FUx;
    top_KLFormell* FUy;

protected:
    bool Arbejd() override;
};

class tdrw_Lineto : public tdrw_Moveto {
public:
    using tdrw_Moveto::tdrw_Moveto;

protected:
    bool Arbejd() override;
};

// Line(x1, y1, x2, y2) and FullLine(x, y, dx, dy): four expressions each.
class tdrw_Line : public tdrw_stm {
public:
    tdrw_Line(Word Lnr, top_KLFormell* x1, top_KLFormell* y1, top_KLFormell* x2, top_KLFormell* y2)
        : tdrw_stm(Lnr), FUx1(x1), FUy1(y1), FUx2(x2), FUy2(y2) {}
    ~tdrw_Line() override;
    top_KLFormell* FUx1;
    top_KLFormell* FUy1;
    top_KLFormell* FUx2;
    top_KLFormell* FUy2;

protected:
    bool Arbejd() override;
    // The four values, the field, or a run error.
    bool LinjeOk(tGrafFelt*& felt, double* v);
};

class tdrw_FullLine : public tdrw_Line {
public:
    using tdrw_Line::tdrw_Line;

protected:
    bool Arbejd() override;
};

class tdrw_plot : public tdrw_stm {
public:
    tdrw_plot(Word Lnr, top_KLFormell* x, top_KLFormell* y, top_KLFormell* nr)
        : tdrw_stm(Lnr), FUx(x), FUy(y), FUnr(nr) {}
    ~tdrw_plot() override;
    top_KLFormell* FUx;
    top_KLFormell* FUy;
    top_KLFormell* FUnr;

protected:
    bool Arbejd() override;
};

class tdrw_Circle : public tdrw_stm {
public:
    tdrw_Circle(Word Lnr, top_KLFormell* x, top_KLFormell* y, top_KLFormell* r)
        : tdrw_stm(Lnr), FUx(x), FUy(y), FUr(r) {}
    ~tdrw_Circle() override;
    top_KLFormell* FUx;
    top_KLFormell* FUy;
    top_KLFormell* FUr;

protected:
    bool Arbejd() override;
    // The centre and the radius; a radius not above 0 is a run error.
    bool CirkelOk(double* v);
};

// Arc(x, y, r, angle1, angle2), the angles in radians.
class tdrw_Arc : public tdrw_Circle {
public:
    tdrw_Arc(Word Lnr, top_KLFormell* x, top_KLFormell* y, top_KLFormell* r, top_KLFormell* v1,
             top_KLFormell* v2)
        : tdrw_Circle(Lnr, x, y, r), FUv1(v1), FUv2(v2) {}
    ~tdrw_Arc() override;
    top_KLFormell* FUv1;
    top_KLFormell* FUv2;

protected:
    bool Arbejd() override;
};

// PolyLine(Sx, Sy): program columns, or column locals (Fxnr, Fynr) when the column is none,
// looked up afresh each time.
class tdrw_PolyLine : public tdrw_stm {
public:
    tdrw_PolyLine(Word Lnr, Top_LoekkSjl* sx, Integer xnr, Top_LoekkSjl* sy, Integer ynr)
        : tdrw_stm(Lnr), Fsx(sx), Fsy(sy), Fxnr(xnr), Fynr(ynr) {}
    Top_LoekkSjl* Fsx;
    Top_LoekkSjl* Fsy;
    Integer Fxnr;
    Integer Fynr;

protected:
    bool Arbejd() override;
};

class tdrw_ClearWindow : public tdrw_stm {
public:
    using tdrw_stm::tdrw_stm;

protected:
    bool Arbejd() override;
};
