#pragma once

// The fit models as one table. Everything that differs from one model to the next stands in the
// model's entry, written in fitmodels.cpp beside its maths: the layout of FVals and what the
// coefficient boxes store, the value counts a stored record may hold, the value at x, the lines
// in which a record describes itself, how the model is fitted (as a straight line through
// transformed points, or by Levenberg-Marquardt from a start guess), and how the fit dialog
// offers it. The record (fitrecord.h), its stream (fitstream.h), its texts (fittekster.h), the
// fits (linearised.h, mrqmodel.h), the fit dialogs and the fit curve look the model up instead of
// each switching over the models, so that a new model is one entry and its tests.

#include "engine/expr/valpk.h"
#include "graphs/fit/fitpoints.h"
#include "graphs/fit/fitrecord.h"
#include "graphs/fit/linfit.h"

#include <QString>

#include <optional>
#include <vector>

// How a model of the straight-line family is fitted (LinieFit): by a fit of its own (EgenFit, the
// orthogonal line by GeoFit), or else as the line through its points with the values Ln replaced
// by their logarithm, weighted by Vaegt except when the graph's axes show exactly that plot, the
// record's values then derived from the line (FraLinie: false when a derived value cannot be
// computed).
struct tLinieFit {
    tLFLn Ln = LFLn_non;
    tLFus Vaegt = LFus_non;
    bool (*FraLinie)(const tLinie& L, tDblArr& V) = nullptr;
    Byte (*EgenFit)(const tFitPunkter& punkter, tDblArr& V) = nullptr;
};

// How a model is fitted by Levenberg-Marquardt (MrqModelFit): its value with the derivatives by
// its Parametre parameters a (an MrqFit model), the start values of a from the points (0, or the
// start guess's error), and the record's values from the fitted parameters (null: the parameters
// themselves).
struct tMrqModelFit {
    Word Parametre = 0;
    tValiditet (*Model)(double x, const tDblArr& a, tDblArr& Vals) = nullptr;
    Byte (*StartGaet)(const tFitPunkter& punkter, tDblArr& a) = nullptr;
    tDblArr (*Vaerdier)(const tDblArr& a) = nullptr;
};

// How the fit dialog "Kurvefit" offers a model. A click on its button fits it at once, in the way
// its entry says: a user formula (Kode) when "Beregn" is pressed, a polynomial (Grad) of the
// degree in the box beside the buttons, a Levenberg-Marquardt model, else as a straight line.
struct tFitDialog {
    // The caption of the model's radio button and its place among them from the top (0 first);
    // no caption: the model has no button of its own.
    const char* Knap = nullptr;
    Word Plads = 0;
    // The box "Geometrisk fit" beside the button, which switches to this model while it is ticked.
    std::optional<tDreg> Geometrisk = std::nullopt;
    // A start model without a button of its own opens the dialog as this one does.
    std::optional<tDreg> StartSom = std::nullopt;
    // The model has the box of the polynomial's degree, and is fitted to that degree.
    bool Grad = false;
    // Lines the dialog writes otherwise than the record describes itself: line i of R as the
    // dialog writes it, or a null string for the record's own line. The dialog writes the header
    // in x and y, with R's values once the fit has given them (R.FVals empty before).
    QString (*Linje)(const tFitRes& R, Word i) = nullptr;
};

struct tFitModel {
    tDreg Typ = Dreg_lin;

    // ---- The layout ----
    // The fewest entries of FVals a record needs. A stored record holds exactly as many or, when
    // GemtHoejst is set, from one to GemtHoejst.
    Integer Antal = 0;
    size_t GemtHoejst = 0;
    bool Kode = false;  // the record carries the compiled code of a formula
    // The coefficient boxes of the fit dialogs and what box i stores (false for an entry the
    // record lacks). With KasseSoejle the one box names a column, whose row i receives value i.
    Word Kasser = 0;
    bool KasseSoejle = false;
    bool (*Koef)(const tDblArr& V, Word i, double& v) = nullptr;

    // ---- The value ----
    // The value at x of a record that passes FitResGyldig, before the test that it is a finite
    // number.
    bool (*Vaerdi)(const tFitRes& R, double x, double& y) = nullptr;
    bool KunPositivX = false;  // the model is defined for x > 0 only
    // The model is the orthogonal line: its curve is one segment across the plot, hit, traced and
    // measured along its direction rather than as a value at each x.
    bool Ortogonal = false;
    // The y range the curve keeps to at every x, which the autoscale takes in; none when null.
    void (*YOmraade)(const tDblArr& V, double& y1, double& y2) = nullptr;

    // ---- The texts ----
    Word Navn = 0;  // the message (GetRegTekst) that begins the header; 0 for none
    QString (*Ligning)(const tFitRes& R) = nullptr;  // the header after the name
    bool LigningLaeserVaerdier = false;  // the header depends on the coefficients
    // Lines 1 .. Linjer below the header: the coefficients, the correlation, a message.
    Word Linjer = 0;
    QString (*Linje)(const tFitRes& R, Word i) = nullptr;
    QString (*Status)(const tFitRes& R) = nullptr;  // the equation with the numbers filled in

    // ---- The fit: empty for a model not fitted that way ----
    tLinieFit Linie{};
    tMrqModelFit Mrq{};

    // ---- The fit dialog ----
    tFitDialog Dialog{};
};

// The entry of model t; nullptr for a byte that names no model.
const tFitModel* FitModel(tDreg t);

// The models the fit dialog offers on buttons, from the top.
std::vector<const tFitModel*> FitDialogModeller();

// The model that graph axes with the logarithmic flags akser suggest: the first in the table that
// is fitted as the straight line through its points transformed exactly as the axes show them,
// so that the fit is the line the graph shows (the plain line for linear axes).
const tFitModel& FitModelTilAkser(tLFLn akser);
