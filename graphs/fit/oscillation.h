#pragma once

// The oscillation model y = A*sin(w*x + phi) + B for the Levenberg-Marquardt fit and its start
// values from the points; MrqModelFit (mrqmodel.h) fits it into a record by its entry in the
// table of models.

#include "graphs/fit/marquardt.h"

// The model for MrqFit with a = (A, w, phi, B): the value and its derivatives.
tValiditet SvgModel(double x, const tDblArr& a, tDblArr& Vals);

// Start values: B and A from the extremes; the period from the middles of the runs of points
// above B + 0.8*A (peaks) and below B - 0.8*A (troughs), or, without both a peak and a trough,
// w from the slope between the extremes over A. A constant series gives A = 0, w = phi = 0 and
// success. Result 0; 7 with fewer than 5 numbered points, no existing point, the two extremes at
// the same x, or a start that is not a finite number.
Byte SvgStartGaet(const tFitPunkter& punkter, double& A, double& w, double& phi, double& B);
