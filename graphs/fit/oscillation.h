#pragma once

// The oscillation model y = A*sin(w*x + phi) + B for the Levenberg-Marquardt fit, its start
// values from the points, and the whole fit into a record.

#include "graphs/fit/fitrecord.h"
#include "graphs/fit/marquardt.h"

// The model for MrqFit with a = (A, w, phi, B): the value and its derivatives.
tValiditet SvgModel(double x, const tDblArr& a, tDblArr& Vals);

// Start values: B and A from the extremes; the period from the middles of the runs of points
// above B + 0.8*A (peaks) and below B - 0.8*A (troughs), or, without both a peak and a trough,
// w from the slope between the extremes over A. A constant series gives A = 0, w = phi = 0 and
// success. Result 0; 7 with fewer than 5 numbered points, no existing point, the two extremes at
// the same x, or a start that is not a finite number.
Byte SvgStartGaet(const tFitPunkter& punkter, double& A, double& w, double& phi, double& B);

// The oscillation fit: start values, then MrqFit. On success R.FTyp := dreg_svg and
// R.FVals := (A, w, phi, B); R is unchanged otherwise. start: SvgStartGaet's result; when it is
// not 0, MrqFit has not run and the result is ModelFejl.
tMrqResultat SvgFit(const tFitPunkter& punkter, tFitRes& R, Byte& start);
