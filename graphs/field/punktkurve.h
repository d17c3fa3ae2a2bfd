#pragma once

// A curve through numbered points in a graph field: what the plotted graph (grfplot.h) and the
// saved graph (gemtplot.h) share. Each gives its points by number, valid or not, with their
// values; from them both build the same pixel geometry (the path of their line, broken at every
// point that is invalid or has no pixel position, and the positions of their markers inside the
// plot area) and find the point nearest the cursor the same way.

#include "engine/basetypes.h"
#include "graphs/geometry/stistreg.h"

#include <QPainterPath>

#include <functional>
#include <vector>

class tTGraf;

// The points of a curve by number: valid, and their values.
using tKurvePunkt = std::function<bool(Word nr, double& x, double& y)>;
// The parameter of point nr whose x value is x.
using tKurveParameter = std::function<double(Word nr, double x)>;

// The path of line type lin through the points 0 .. sidste of punkt in field g, built anew in
// sti: each two consecutive points that are valid and have a pixel position are one segment,
// cut to the plot area and continuing the pen and the dash pattern; any other point lifts the
// pen, so that the line breaks there. The pen starts up and ends as the last point left it;
// without a field the path stays empty.
void OpstilKurveSti(const tTGraf* g, Integer sidste, const tKurvePunkt& punkt, Word lin, QPainterPath& sti,
                    tStiPen& pen);

// The positions of marker pkt at the points 0 .. sidste of punkt in field g that are valid and
// lie inside the plot area by the marker's half-size, in px and py anew; n the index of the last
// one, -1 for none.
void OpstilMarkoerer(const tTGraf* g, Integer sidste, const tKurvePunkt& punkt, Word pkt, std::vector<float>& px,
                     std::vector<float>& py, Integer& n);

// The closest-point search over the points 0 .. sidste of punkt in field g: the valid point
// with the smallest Manhattan distance in pixels to (x, y) (the first of equal ones) gives nr,
// (xx, yy) and its parameter tt. With a line, the segment to the next point, or from the one
// before, that holds the cursor between its ends then makes nr and (xx, yy, tt) its start and
// (x1, y1, t1) its end. 0 when the nearest point is not valid, 1 for the point alone, 2 for a
// segment.
int NaermesteSegment(const tTGraf* g, double x, double y, Integer sidste, bool linje, const tKurvePunkt& punkt,
                     const tKurveParameter& parameter, Word& nr, double& tt, double& xx, double& yy, double& x1,
                     double& y1, double& t1);
