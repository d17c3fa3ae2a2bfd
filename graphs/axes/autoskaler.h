#pragma once

// Automatic scaling of a graph field's axes: the ranges are set so that everything drawn fits with
// a small margin, linear ends rounded out to nice steps. The field's Autoskaler (autoskaler.cpp)
// collects the limits and writes the new ranges as texts of the axes' range formulas; the limit
// arithmetic is here so that it can be checked with numbers alone.

#include "engine/basetypes.h"

// Pushes the limit grense away from the other limit anden (grense is the upper limit when it is
// larger): on a log axis by an eighth of the logarithmic span (the whole span when hel), on a
// linear axis by a 64th of the span (the whole span when hel). A limit the arithmetic cannot
// reach is held at +-1e300 (a lower limit of a log axis at 1e-300).
void AutoskalerKant(double& grense, bool log, bool hel, double anden);

// The range lo..hi (the collected limits of an axis, lo < hi) made into an autoscaled range: a
// log axis with lo <= 0 starts at hi / 100 (1 to 100 when hi < 1e-298); both ends pushed out,
// the upper first (bhi, blo: that end is the last point of a graph growing in a running loop and
// gets a whole span); on a linear axis 0 included when med0, and both ends rounded outwards to the
// nice step of the span.
void AutoskalerInterval(double& lo, double& hi, bool log, bool med0, bool blo, bool bhi);

// Zoom of one axis range. ZoomCentrerInterval keeps the span and centres it on c (on a log axis
// in logarithms); ZoomSkalerInterval scales the span about its centre by f (f < 1 zooms in) and
// rounds linear ends outwards to the nice step of the new span. False, lo and hi untouched, on
// an arithmetic failure (a centre of 0 or below on a log axis, a span beyond Double).
bool ZoomCentrerInterval(double& lo, double& hi, bool log, double c);
bool ZoomSkalerInterval(double& lo, double& hi, bool log, double f);
