#pragma once

// A fit curve: the drawn result of a curve fit, a fit record shown in a graph field as a smooth
// curve with a line type and a colour. The model is sampled over the visible horizontal range
// into a pixel path: 33 equal intervals, each halved where the curve bends by more than a tenth
// of a pixel (at most 8 times, so at most 8448 chords), and where the model has no value the pen
// lifts within span/16000 of the boundary. The orthogonal straight line is drawn as one segment
// across the plot. The path is cached until the scale or size changes. A fit curve also answers
// the hit test, the trace step and text, the point under a click and the limits for autoscale.
//
// Its record is copied at creation and never changes after it; the line type and colour may.

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"
#include "graphs/fit/fitrecord.h"
#include "graphs/field/grafitems.h"

#include <QPainterPath>
#include <QString>

class tBinLaeser;
class tBinSkriver;
class tGrafStyr;
class tTGraf;

class top_FitGraf : public tGrafElement {
public:
    top_FitGraf(tTGraf* aGrafWin, const tFitRes& aFitRes, Word aLin, TAlphaColor aColor);

    // ---- Fields ----
    tFitRes FKFit;          // the fit (a copy)
    tTGraf* FGrafWin;       // the graph field
    tGrafStyr* FGrafStyr;   // its graph controller, for the axis ranges
    Word Flin;              // line type (tgrf_line)
    TAlphaColor FColor;
    bool FSelected = false; // drawn with a halo
    QPainterPath FPathLin;  // the sampled curve in pixels
    bool FPathLinOk = false;

    // ---- Graph item ----
    void Draw(QPainter& p) override { DrawGraf(p); }
    void Opstil() override { OpstilPath(); }
    void nulstilgrf() override;
    // A logistic fit's 0 and M, an oscillation's B - A and B + A as y1 and y2; false (nothing
    // changed) for every other model. The x limits are never set.
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) override;

    // ---- Geometry ----
    // Samples the curve into the path, unless it is current.
    void OpstilPath();
    void DrawGraf(QPainter& p);
    // The line type changes; the path is built again at the next paint.
    void SetLinje(Word aLin);

    // ---- The model ----
    bool FvalueOK(double x, double& y) const;
    // The curve at trace parameter t: the orthogonal line's point (xm + t cos, ym + t sin), else
    // (t, the model at t).
    bool tvalueok(double t, double& x, double& y) const;

    // ---- Hit test and trace ----
    // The curve passes within 3 pixels of (fmx, fmy), vertically (horizontally for a steep
    // orthogonal line).
    bool ClickedOk(float fmx, float fmy) const;
    // One trace step of dpix pixels along the dominant axis; dpix 0 starts the trace. True unless
    // the final evaluation fails.
    bool SetNextSporPkt(double& t, double& x, double& y, Integer dpix) const;
    // "( x , y )" in the axes' formatting; empty when either cannot be written.
    QString Spor2MR(double x, double y) const;
    // The curve point under the pixel (ix, iy).
    void ClosePnt(float ix, float iy, double& t, double& x, double& y) const;
    // The curve point for the position (x, y) in axis values.
    bool GetClosest(double x, double y, double& tt, double& xx, double& yy) const;

    // ---- The stored fit curve: the fit record, line type, colour ----
    void Write2Stream(tBinSkriver& s) const;
    // Fills this curve from the stream; false when the record is unsound (see LaesFitRes, and a
    // line type out of range) or the stream failed.
    bool ReadFromStream(tBinLaeser& l);

private:
    bool ErGeo() const { return FitResOrtogonal(FKFit); }
    bool Stejl() const;
    // The orthogonal line's point at parameter t.
    void GeoPunkt(double t, double& x, double& y) const;
};
