#pragma once

// The user-formula fit: any expression of the language fitted to the points of a plotted graph.
// The formula refers by name to the independent variable (the x column's name, or x) and to
// quantities of the document. Value-table entries that hold a plain typed-in number, and elements
// s[i] of columns that hold plain data, are the parameters to fit; everything else it names is a
// constant at its current value. The formula is compiled with the fit's own name call-back, its
// analytic derivative by every parameter is appended to its code, and the fit core's one
// Levenberg-Marquardt loop runs with a model that evaluates that code; the fitted values can
// then be written into the tables.
//
// Frame of the compiled code: slot 0 is x, slot nr + 1 the value of parent edge nr. The fit
// records its parent edges only in its own list (it adds no child edge to the objects), so it is
// meant for one calculation while the objects it names stay as they are.
//
// The code the fit leaves for the fit record (UCode, with UstkVals as its values) therefore only
// loads slots 0 .. UstkVals.size(): a stored record names no object, and its code can be checked
// word by word before it is run.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/identifier.h"
#include "engine/numlib/colfunc.h"
#include "datamodel/varref.h"
#include "graphs/fit/fitpoints.h"
#include "graphs/fit/marquardt.h"

#include <QString>

#include <memory>
#include <vector>

class top_datt;
class tStackArr;
class top_Graff;

// The points of a plotted graph as the fits read them: nr = 0 .. GrafSidstenr, through PunktOk.
tFitPunkter GrafPunkter(top_Graff* aGraf);

// The name the fit texts give the graph's x (or y) side: the column's name when that side is a
// table column, else "x" (or "y").
QString GrafSideNavn(const top_Graff* aGraf, bool xSide);

class top_FitKurve {
public:
    // The error of a fit that has nothing to fit with, or whose values cannot be read.
    static constexpr Integer FejlIngenKode = 14;
    // No fitted parameter, or the fit itself failed.
    static constexpr Integer FejlIngenLoesning = 26;

    top_FitKurve(top_Graff* aGraf, const QString& aFormel);
    ~top_FitKurve();
    top_FitKurve(const top_FitKurve&) = delete;
    top_FitKurve& operator=(const top_FitKurve&) = delete;

    // ---- Fields ----
    top_Graff* FGraf;
    QString FXname;           // the independent variable's name in the formula (MakeCode)
    QString FUdtryk;          // the formula text (f's expression after the shorthand f(u))
    tCodeArr FCode;           // the formula's code followed by each derivative's
    std::vector<Word> FLista; // fitted parameter j: the number of its parent edge, ascending
    tDblArr Fa;               // current value of each fitted parameter
    Word Fmfit = 0;           // number of fitted parameters
    std::unique_ptr<tVarListe> Foraeldre;  // the objects the formula refers to; made on first use
    Integer FFejl = 0;        // 0, a compile error number, FejlIngenKode or FejlIngenLoesning
    Word Fiter = 40;          // iteration limit (0 runs one)
    double Feps = 1e-5;       // the fit stops when the root mean square residual falls below it
    double FEpsOut = 0;       // root mean square residual after the fit
    bool FCalcOk = false;     // the last Beregn succeeded
    double FChisq = 0;        // best sum of squared residuals
    double FChiSqMin = 0;     // Feps^2 * FNdata
    Word FNdata = 0;          // graph points used
    tDblArr UstkVals;         // value of every parent edge; fitted parameters hold their fit
    tCodeArr UCode;           // the formula's code alone
    tMrqResultat FResultat;   // what the loop reported (iterations, outcome)

    // ---- The compiler's call-backs ----
    // The name call-back (see tIdentifier): the frame slot of aName.
    Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k, top_datt*& avar);
    // nr := the index of the parent edge (avar, Opmet, opdnr), made when there is none; false when
    // the list is full.
    bool FindOrCreateParent(top_datt* avar, topdatType Opmet, Word opdnr, Word& nr);

    // ---- Points and values ----
    bool GetXYok(Word nr, double& x, double& y);
    // The value of parent edge nr's object at the edge's row; false when nr is not an edge.
    bool GetFitValueOk(Word nr, double& x);
    // Writes x into the value-table entry, or the column's row, of parent edge nr; nothing for
    // other kinds.
    void SetFitValue(Word nr, double x);

    // ---- The fit ----
    // Compiles the formula with its derivatives (FFejl tells the outcome).
    void MakeCode();
    // MakeCode, then the fit; FFejl 0 and FCalcOk on success. No table changes.
    void Beregn();
    // Writes each fitted value into its table entry; Fa then holds the values the tables had.
    void FlipFitValues();

private:
    class tKald : public tIdentifier {
    public:
        explicit tKald(top_FitKurve* f) : mF(f) {}
        Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                      tDataObjekt*& avar) override;

    private:
        top_FitKurve* mF;
    };

    // Edge nr becomes a fitted parameter (once).
    void GoerTilParameter(Word nr);
    // The shorthand f(u): the text is exactly a call of a value-table function of one parameter
    // on a name; FXname and FUdtryk then become its parameter and its expression.
    void FunktionsGenvej();
    // The loop's model: the formula's value and its derivatives at x for the parameters a.
    tValiditet Model(double x, const tDblArr& a, tDblArr& Vals);
    // BrgFit: the Levenberg-Marquardt loop on Fa; true on success.
    bool BrgFit();

    tKald FKald{this};
    tStackArr* FStak = nullptr;  // the value stack while Beregn runs
    Word FBase = 0;              // its count below the formula's results
};
