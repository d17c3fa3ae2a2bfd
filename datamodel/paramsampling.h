#pragma once

// Adaptive sampling of a parametric curve x(t), y(t) for drawing in a graph window. The parameter
// range is cut into 33 equal intervals; an interval is halved while its midpoint does not lie on
// the straight line between its ends (tested in screen tolerance: a tenth of a pixel on each axis),
// never below a half-interval of span / 16000. Samples that lie on a straight line with their
// neighbours are dropped, so a straight stretch costs two points whatever its length. Points where
// the curve cannot be computed are kept as failed points (a run of failures collapses into one),
// and an interval whose ends both fail is not refined.
//
// The sampler is a pure routine: it is given the window, the range and the curve as a function
// and returns the points; the curve object stores them.

#include "engine/basetypes.h"

#include <cstddef>
#include <functional>
#include <vector>

// The window of a graph as its axes give it: the range ends, the scale (pixels per unit, or per
// natural-log unit on a logarithmic axis) and the logarithmic flag of each axis.
struct tAkseVindue {
    double xmin = 0, xmax = 0, ax = 0;
    double ymin = 0, ymax = 0, ay = 0;
    bool xlog = false, ylog = false;
};

// One sample: its parameter, its point and whether the point could be computed.
struct tParamPunkt {
    double t = 0, x = 0, y = 0;
    bool gyldig = false;
};

// The curve at parameter t: true with the point when both coordinates could be computed.
using tKurveFunk = std::function<bool(double t, double& x, double& y)>;

inline constexpr int ParamIntervaller = 33;
// The finest half-interval is the span divided by this.
inline constexpr double ParamMinDeling = 16000;

// Samples the curve from t0 to t1 into punkter, at most maxPunkter points (further points are
// dropped, so memory stays bounded for a curve that bends everywhere). False, with no points, when
// t0 equals t1, when the span or the tolerances cannot be formed (a scale of 0, numbers out of
// range). A point whose coordinates are not finite counts as failed.
bool SamplParamKurve(const tAkseVindue& vindue, double t0, double t1, const tKurveFunk& kurve,
                     std::size_t maxPunkter, std::vector<tParamPunkt>& punkter);

// The straight-line test of three valid points: b lies within the tolerances tx, ty of the line
// from a to c (on a logarithmic axis in log units; a coordinate there that is not positive fails
// the test). Three points beyond the same edge of the window pass at once.
bool PaaRetLinje(const tAkseVindue& v, double tx, double ty, const tParamPunkt& a,
                 const tParamPunkt& b, const tParamPunkt& c);
