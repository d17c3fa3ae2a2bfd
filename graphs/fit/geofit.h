#pragma once

// The straight line by orthogonal (geometric) least squares: the line that minimises the sum of
// squared distances across it, -sin(theta)*x + cos(theta)*y + c = 0 through the mean point.

#include "graphs/fit/fitpoints.h"

// theta: the line's angle in radians (pi/2 for a vertical line), with its uncertainty stheta;
// c = sin(theta)*xm - cos(theta)*ym with sc; r the correlation coefficient (1 when x or y does
// not vary); (xm, ym) the mean point. The uncertainties come from the spread across the line,
// sum of squared distances / (count - 2), and are 0 with two points. Result 0 on success; 5 when
// the arithmetic fails (a cloud without a direction: equal spread in x and y, no correlation);
// 7 with fewer than 2 points.
Byte GeoFit(const tFitPunkter& punkter, double& theta, double& stheta, double& c, double& sc,
            double& r, double& xm, double& ym);
