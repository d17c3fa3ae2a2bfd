#pragma once

// The least-squares polynomial through the points of a graph, by the orthogonal polynomials of
// the column function "polfit" (engine/numlib/polynomials.h).

#include "graphs/fit/fitpoints.h"

// The polynomial of the given degree through the existing points: c receives degree + 1 power
// coefficients, constant term first. False (c unchanged, CalcErr set) unless there are at least
// degree + 1 points with distinct x, all finite, and the arithmetic succeeds.
bool PolFit(const tFitPunkter& punkter, Word degree, tDblArr& c);
