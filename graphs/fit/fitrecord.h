#pragma once

// A curve fit as a self-contained record: the model, the names of the two quantities, the fitted
// coefficients with their uncertainties and, for a user formula, its compiled code. The fit
// dialog produces it, the fit result dialog shows it, a fit curve draws it and the graph block
// stores it. What a model is (its layout of FVals, which is also the file format, its value, its
// texts and its fit) is written once, in its entry of the table of models (fitmodels.h); the
// routines below look the model up there.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/numlib/colfunc.h"

#include <QString>

// The model of a fit, stored as one byte.
enum tDreg : Byte {
    Dreg_lin = 0,  // y = a*x + b, least squares in y
    Dreg_Geo = 1,  // the straight line by orthogonal (geometric) least squares
    Dreg_lin0 = 2, // y = a*x; never fitted, but evaluated and described when a file holds it
    Dreg_pot = 3,  // y = b*x^a
    Dreg_exp = 4,  // y = b*a^x
    Dreg_Log = 5,  // y = a*ln x + b
    dreg_lgs = 6,  // y = M / (1 + c*e^(-b*x))
    dreg_svg = 7,  // y = A*sin(w*x + phi) + B
    Dreg_pol = 8,  // y = c0 + c1*x + ... + cn*x^n
    dreg_Brg = 9,  // a user formula with fitted parameters
};
inline constexpr Byte DregAntal = 10;

struct tFitRes {
    tDreg FTyp = Dreg_lin;
    QString FxNavn;  // the x quantity's name in result texts; dreg_Brg: the fitted formula
    QString Fynavn;  // the y quantity's name
    tCodeArr FCode;  // dreg_Brg only: slot 0 of its frame is x, slot j + 1 the value FVals[j]
    tDblArr FVals;   // the coefficients in the layout of the model's entry in fitmodels.cpp
};

// The fewest entries of FVals that model t needs: its layout's count, 1 for a polynomial (a
// constant), 0 for a user formula; -1 for a byte that names no model.
Integer FitResMindsteAntal(tDreg t);

// The record can be evaluated: a known model with at least its layout's entries, and a user
// formula with code of a sound layout. A curve whose record fails this is skipped when it is
// read and when it is drawn.
bool FitResGyldig(const tFitRes& R);

// The number of coefficient boxes of the fit dialogs that the model's entry gives (0 .. 4); 0 for
// a user formula and for a byte that names no model.
Word FitResAntalKoef(const tFitRes& R);

// The one box of the model names a column, whose rows receive all the coefficients (the
// polynomial); the other models' boxes name value-table entries.
bool FitResKasseSoejle(const tFitRes& R);

// The coefficient that box i (0 .. FitResAntalKoef - 1) stores into a value-table entry:
// V(2i) for every model but three: Dreg_Geo gives -sin V0, cos V0, V2; dreg_svg gives Vi;
// Dreg_pol has one box for a column and gives coefficient i (ci, row i of that column). False
// for a box the model does not have or an entry the record lacks.
bool FitResKoef(const tFitRes& R, Word i, double& v);

// The model's value at x. False (y = 0) where the model has no value: a geometric line that is
// vertical, away from its x (true with y = 0 within 3 of it); a power that fails; x <= 0 of the
// logarithm; a user formula without code or whose evaluation fails; any result that is not a
// finite number; and a record that fails FitResGyldig.
bool FvalueOK(const tFitRes& R, double x, double& y);

// The model is defined for x > 0 only (the power and the logarithm): its curve starts there.
bool FitResKunPositivX(const tFitRes& R);

// The record passes FitResGyldig and is the orthogonal line, whose curve is one segment across
// the plot that is hit, traced and measured along its direction.
bool FitResOrtogonal(const tFitRes& R);

// The y range that the curve of a record which passes FitResGyldig keeps to at every x, for the
// autoscale: 0 .. M for the logistic, B - A .. B + A for the oscillation. False (y1, y2
// unchanged) for the other models.
bool FitResYOmraade(const tFitRes& R, double& y1, double& y2);
