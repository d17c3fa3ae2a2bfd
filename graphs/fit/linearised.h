#pragma once

// The straight-line family of the fit dialog as records: the line, the orthogonal line, and the
// power, exponential and logarithmic models fitted as lines through transformed values.

#include "graphs/fit/fitrecord.h"
#include "graphs/fit/linfit.h"

// A coefficient derived from the fitted line cannot be computed (an exponential whose slope k is
// 0 has no doubling distance, an e^intercept beyond the range of numbers).
inline constexpr Byte LinFitAfledtFejl = 1;

// Fits model (Dreg_lin, Dreg_Geo, Dreg_pot, Dreg_exp or Dreg_Log) as its entry in the table of
// models says (fitmodels.h) and, on success, sets R.FTyp and R.FVals in the layout of that entry;
// on failure R is unchanged. akser: the graph's
// logarithmic axes. The power model fits ln y against ln x and the exponential ln y against x,
// weighted by y^2 (so the fit approximates the least squares of y itself), except when the axes
// show exactly that plot (both logarithmic for the power, only y for the exponential): then
// every point weighs the same, as the graph shows them. Result: 0, LinFit's or GeoFit's 5 or 7,
// or LinFitAfledtFejl (also for a model outside the family).
Byte LinieFit(const tFitPunkter& punkter, tDreg model, tLFLn akser, tFitRes& R);
