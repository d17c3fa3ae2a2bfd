#pragma once

// The data objects of a graph field. So that curves and axes recalculate like everything else, a
// graph keeps its settings and curves as data objects: one controller of the graph window
// (top_GrfStyrr) holding the curves, one axis-settings object (top_AkseStyrr), the dialog-field
// formulas that hold the axis ends and similar expressions (top_Dialff), and one top_Graff per
// curve with its x and y sub-formulas (Top_grfSFormell).
//
// The graph field derives its plotted curve, graph controller and axis controller from these and
// overrides the graph hooks of Top_Beregnn (datobj.h): a curve's ForlaengGraf (draw one more
// point), nulstilgrf (drop the cached drawing) and GetExtra; a controller's AkseOpl (the axis
// ranges, scales and log flags), VisFrem (repaint) and GrafAkseStyr (its field's axis-settings
// object); the axis controller's AkseOpl and Nyeakser (take new axis settings). The number of the
// last point drawn, FSidstePunkt, is a field of the curve here, which the plotted curve keeps.
//
// A curve has one of three forms, fixed when it is set up from its two texts:
//  - plott: a point curve of two quantities or columns, drawn row by row and growing point by
//    point while a program adds rows;
//  - paramm: a parametric curve "x(s) | s = a..b" and y(s), sampled adaptively in the window;
//  - graff: neither: the kind while it is set up, and what it keeps when its x side waits for an
//    undefined name or a parametric side has an error.

#include "engine/basetypes.h"
#include "engine/expr/dynalist.h"
#include "engine/expr/stackarr.h"
#include "datamodel/formula.h"
#include "datamodel/paramsampling.h"
#include "datamodel/rowformula.h"

#include <QString>

#include <vector>

class top_Graff;
class Top_enkell;

// The separator of a curve's x and y text.
inline constexpr char16_t GrafTekstSkille = u'§';

// A plain formula owned by a graph object: an axis end, a tick step and the like.
class top_Dialff : public top_formell {
public:
    top_Dialff() = default;
    // True with the value of row 0 when it is a number; otherwise V := 0 and false.
    bool GetTalOk(double& V);
};

// The axis settings as a data object: the parent of the dialog fields of the axes, and the
// parent of every parametric curve of its graph, so that a change of an axis resamples them.
class top_AkseStyrr : public Top_Beregnn {
public:
    top_AkseStyrr();

    // No package: va_tom; valid: va_tal. Otherwise every parent is made valid (results
    // ignored), the package is set valid, Nyeakser lets the axis controller take the new
    // settings, and the result is va_tal.
    tValiditet Goergyldig(Word nr) override;

    // Creates aDial when it is nil and makes it a parent of this object (enk, 0 both ways).
    void OpretDialff(top_Dialff*& aDial);
    // Unlinks aDial (when not nil) and frees it.
    void SletDialff(top_Dialff* aDial);
};

// The owning list of a controller's curves; deleting an entry frees the curve.
class tGraffListe : public tDynaList {
public:
    tGraffListe() : tDynaList(4) {}
    ~tGraffListe() override;

protected:
    void DeleteItem(Word index, Pointer item) override;
};

// The controller of one graph window: its curves, and the repaint of the whole graph once it is
// valid again. Each curve is a parent of the controller (enk, 0 both ways), and so is the axis
// controller, so a change of a curve or an axis updates it.
class top_GrfStyrr : public Top_Beregnn {
public:
    top_GrfStyrr();
    ~top_GrfStyrr() override;

    // ---- Fields ----
    tGraffListe* FGrafer;     // the curves, indexed from 0; slots may be empty
    bool FOpstiller = false;  // being set up: not made valid meanwhile (no repaints)
    // Set by the graph controller when it asks for a repaint of the whole graph; while it is set,
    // point curves reset their drawing instead of extending it.
    bool FGentegner = false;

    // No package: va_tom; valid, or being set up: va_tal at once. Otherwise the package is set
    // valid, VisFrem repaints the graph, va_tal.
    tValiditet Goergyldig(Word nr) override;
    // The curves go (each unlinks itself first), then the computed object.
    void FoerSlet() override;

    // ---- New virtual operation ----
    // The axis-settings object of the graph field that owns this controller, to which parametric
    // curves bind; nil here.
    virtual top_AkseStyrr* GrafAkseStyr() { return nullptr; }

    // ---- Dialog fields ----
    void OpretDialff(top_Dialff*& aDial);
    void SletDialff(top_Dialff* aDial);

    // ---- Curves ----
    top_Graff* GetGrafAt(Word nr) const;
    // Stores aGraf in slot nr; a different curve there is deleted first (SletGraf).
    void SetGrafAt(Word nr, top_Graff* aGraf);
    Word GrafLen() const { return FGrafer != nullptr ? FGrafer->Flen() : 0; }
    // The edge pair (curve, enk, 0) that makes a curve a parent of the controller.
    void ForbindGraf(top_Graff* aGraf);
    // Unlinks the curve in slot nr, then deletes the entry (which frees the curve); nothing for
    // an empty slot.
    void SletGraf(Word nr);
    // A curve being freed leaves the controller: its edges and its slot (nothing is freed).
    void GlemGraf(const top_Graff* aGraf);
    // Widens the box to hold every curve's points; always true.
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2);

private:
    void SletAlleGrafer();
};

// A sub-formula of a curve: one value per row, owned by the curve. A parametric side has one
// parameter (the curve's) and holds the samples the curve computes; a side of a point curve is
// computed row by row like any per-row formula.
class Top_grfSFormell : public top_SFormell {
public:
    // A per-row formula of aGraf, of aGraf's kind of the moment.
    explicit Top_grfSFormell(top_Graff* aGraf);

    top_Graff* FGraf;  // its curve

    // Setting up a sub-formula sets up its whole curve.
    void Genopstil() override;
    top_datt* TilGenopstil() override;
    // A parametric side's rows are samples stored by the curve, not computed: asked for every
    // row, it marks them valid and answers whether the formula's inputs are valid, so that a
    // window without one valid sample still lets the curve resample.
    tValiditet Goergyldig(Word nr) override;
    // A parametric side returns va_tal without computing; otherwise as a formula.
    tValiditet UdregnFormel(Word nr) override;

    // Prepares aStak for running the code directly: 0 for the parameter slot, then, when the
    // formula has code, each parent's value in list order.
    void KlarStak(tStackArr& aStak);
    // Runs the code with the parameter slot set to t on a stack prepared by KlarStak, which it
    // leaves as it found it. True with a finite result.
    bool BeregnVed(tStackArr& aStak, double t, double& v);
};

class top_Graff : public top_formell {
public:
    // A curve of aGrfstyr for the x and y texts, set up at once (Genopstil). Create it with
    // automatic recalculation off, as the graph controller does, so that its first computation
    // runs once the object is whole. The caller stores it in the controller's list.
    top_Graff(top_GrfStyrr* aGrfstyr, const QString& Fvar1, const QString& Fvar2);
    ~top_Graff() override;

    // ---- Fields ----
    // The x and y sides: sub-formulas owned by the curve or, for a point curve, a table column
    // named by the text itself (not owned); nil when not set up.
    top_formell* Fx = nullptr;
    top_formell* Fy = nullptr;
    // The first and last parameter value of a parametric curve (owned; nil when not given).
    Top_enkell* Fstart = nullptr;
    Top_enkell* Fslut = nullptr;
    // The parameter of each sample of a parametric curve, by sample number.
    std::vector<double> Ft;
    top_GrfStyrr* FGrafStyr;
    // The number of the last point drawn so far, -1 when none: kept by the plotted curve (the
    // graph field), read here to tell a new row from a changed one.
    Integer FSidstePunkt = -1;

    // ---- Overrides ----
    Integer SidstePunkt() const override { return FSidstePunkt; }
    // Sets the curve up from its text: the sides, the kind, the edges.
    void Genopstil() override;
    // The text is "x§y": stored and set up (never compiled as one expression).
    void SetUdtryk(const QString& text) override;
    tValiditet Goergyldig(Word nr) override;
    // A new row of a point curve extends the drawing by one point; otherwise the computed-object
    // step.
    void Goerfaerdig(Word nr) override;
    // Samples a parametric curve; va_tal for the other kinds.
    tValiditet UdregnFormel(Word nr) override;
    // Leaves the controller, then goes as a formula (its sub-formulas with it).
    void FoerSlet() override;

    // ---- Operations ----
    // The two texts, split at the first "§".
    void GetDial(QString& Fvar1, QString& FVar2) const;
    // Point nr: true when both coordinates are numbers (no evaluation). A side that holds one
    // value is read at row 0 when the other does not.
    bool PunktOk(Word nr, double& x, double& y);
    // The curve at parameter t, computed now.
    bool ParPunktOk(double t, double& x, double& y);
    // The last point number; -1 without both sides.
    Integer GrafSidstenr();
    // Widens the box by every valid point (a parametric curve without an interval only in y,
    // since it follows the horizontal axis); always true.
    bool GetlimitsOk(double& x1, double& y1, double& x2, double& y2);

private:
    // The steps of Genopstil.
    void OpstilParametrisk(const QString& xUdtryk, const QString& yTekst, const QString& pnavn,
                           const QString& startTekst, const QString& slutTekst);
    // One side of a point curve; false when the y side is not to be set up after it.
    bool OpstilPunktSide(const QString& tekst, bool xSide);
    Top_grfSFormell* NySide(topdatType metode);
    Top_grfSFormell* NyParSide(const QString& udtryk);
    Top_enkell* NyGraense(const QString& tekst);
    void BindTilPladsholder(Top_grfSFormell* side, const QString& navn);
    void BindTilAkser();
    // Stores the samples in the sides and Ft; a failed sampling leaves no points.
    void GemPunkter(const std::vector<tParamPunkt>& punkter, bool medT);
    void SletPunkter();
    Top_grfSFormell* ParSide(top_formell* side) const;
    // The rows of point nr on the two sides: a side that holds one value is read at row 0 when
    // the other does not. Both sides exist.
    void SideRaekker(Word nr, Word& rx, Word& ry) const;
};
