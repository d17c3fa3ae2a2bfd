#pragma once

// The logistic model y = M / (1 + c*e^(-b*x)) for the Levenberg-Marquardt fit and its start
// values from the points; MrqModelFit (mrqmodel.h) fits it into a record by its entry in the
// table of models.

#include "graphs/fit/marquardt.h"

// The model for MrqFit with a = (M, b, c): the value and its derivatives by M, b and c.
tValiditet LgsModel(double x, const tDblArr& a, tDblArr& Vals);

// Start values from the relative growth (dy/dx)/y = b - (b/M)*y, estimated over the pairs of
// consecutive point numbers and fitted as a straight line in the pairs' mean y; c is then the mean
// of (M/y - 1)*e^(b*x) over the points with y > 0. A pair with a missing point, or with equal x
// (it tells no growth), is skipped. Result 0; 5 when a point of a pair has y <= 0, no two pairs
// differ in their mean y, or the arithmetic fails.
Byte LgsStartGaet(const tFitPunkter& punkter, double& M, double& b, double& c);
