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
#include <memory>

class Top_LoekkSjl;

// The 16 colours of SetColor(n), ARGB: black, maroon, green, olive, navy, purple, teal, grey,
// silver, red, lime, yellow, blue, fuchsia, aqua, white.
TAlphaColor KLFarve(Word nr);

// The graph field bearing a caption, none when no field does. The main window installs the
// lookup, which asks the document's registry of graph fields (tDocument::FindGraf); without one no
// caption is found.
using tGrafOpslag = std::function<tGrafFelt*(const QString& caption)>;
void SetKLGrafOpslag(tGrafOpslag opslag);
tGrafFelt* KLFindGraf(const QString& caption);

// The drawing statements own their expressions, never a column or a field.
class tdrw_stm : public tStatement {
public:
    using tStatement::tStatement;
    // An argument, which the statement owns.
    using tUdtryk = std::unique_ptr<top_KLFormell>;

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
    tdrw_setColor(Word Lnr, tUdtryk aNr, Word aClr) : tdrw_stm(Lnr), FnrUdtrk(std::move(aNr)), FClr(aClr) {}
    tUdtryk FnrUdtrk;
    Word FClr;

protected:
    bool Arbejd() override;
};

class tdrw_setRGB : public tdrw_stm {
public:
    tdrw_setRGB(Word Lnr, tUdtryk r, tUdtryk g, tUdtryk b)
        : tdrw_stm(Lnr), FR(std::move(r)), FG(std::move(g)), FB(std::move(b)) {}
    tUdtryk FR;
    tUdtryk FG;
    tUdtryk FB;

protected:
    bool Arbejd() override;
};

class tdrw_setLin : public tdrw_stm {
public:
    tdrw_setLin(Word Lnr, tUdtryk aNr) : tdrw_stm(Lnr), FnrUdtrk(std::move(aNr)) {}
    tUdtryk FnrUdtrk;

protected:
    bool Arbejd() override;
};

// Moveto(x, y) and Lineto(x, y).
class tdrw_Moveto : public tdrw_stm {
public:
    tdrw_Moveto(Word Lnr, tUdtryk x, tUdtryk y) : tdrw_stm(Lnr), FUx(std::move(x)), FUy(std::move(y)) {}
    tUdtryk FUx;
    tUdtryk FUy;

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
    tdrw_Line(Word Lnr, tUdtryk x1, tUdtryk y1, tUdtryk x2, tUdtryk y2)
        : tdrw_stm(Lnr), FUx1(std::move(x1)), FUy1(std::move(y1)), FUx2(std::move(x2)), FUy2(std::move(y2)) {}
    tUdtryk FUx1;
    tUdtryk FUy1;
    tUdtryk FUx2;
    tUdtryk FUy2;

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
    tdrw_plot(Word Lnr, tUdtryk x, tUdtryk y, tUdtryk nr)
        : tdrw_stm(Lnr), FUx(std::move(x)), FUy(std::move(y)), FUnr(std::move(nr)) {}
    tUdtryk FUx;
    tUdtryk FUy;
    tUdtryk FUnr;

protected:
    bool Arbejd() override;
};

class tdrw_Circle : public tdrw_stm {
public:
    tdrw_Circle(Word Lnr, tUdtryk x, tUdtryk y, tUdtryk r)
        : tdrw_stm(Lnr), FUx(std::move(x)), FUy(std::move(y)), FUr(std::move(r)) {}
    tUdtryk FUx;
    tUdtryk FUy;
    tUdtryk FUr;

protected:
    bool Arbejd() override;
    // The centre and the radius; a radius not above 0 is a run error.
    bool CirkelOk(double* v);
};

// Arc(x, y, r, angle1, angle2), the angles in radians.
class tdrw_Arc : public tdrw_Circle {
public:
    tdrw_Arc(Word Lnr, tUdtryk x, tUdtryk y, tUdtryk r, tUdtryk v1, tUdtryk v2)
        : tdrw_Circle(Lnr, std::move(x), std::move(y), std::move(r)), FUv1(std::move(v1)), FUv2(std::move(v2)) {}
    tUdtryk FUv1;
    tUdtryk FUv2;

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
