#pragma once

// A saved graph ("Gemt graf"): a frozen copy of a plotted graph, the values of its points at the
// moment the user keeps it, drawn with the same marker, line type and colour and connected to no
// data object any more. It lets the user keep the result of one run while the loop produces the
// next. Its path and markers are built and drawn as a plotted graph's; it never grows. It answers
// the hit test (the marker box without the plotted graph's 3-pixel margin), the trace step by
// point numbers (an invalid point gives no position), the trace text and the closest point.

#include "datamodel/programdrawing.h"
#include "engine/basetypes.h"
#include "graphs/field/grafitems.h"
#include "graphs/field/punktkurve.h"

#include <QPainterPath>
#include <QString>

#include <vector>

class tBinLaeser;
class tBinSkriver;
class tGrafStyr;
class tTGraf;

class top_GemtPlot : public tGrafElement {
public:
    // A copy of plotted graph number aGrafNr of the field's controller; without points when the
    // controller holds no plotted graph there.
    top_GemtPlot(tTGraf* aGrafWin, Word aGrafNr);
    // An empty saved graph whose arrays and style the caller fills in (a graph copy, a reader).
    explicit top_GemtPlot(tTGraf* aGrafWin);

    // ---- Fields ----
    std::vector<double> Ft;  // parameter of each point; empty when the source had none
    std::vector<double> Fx;
    std::vector<double> Fy;
    std::vector<bool> Fok;   // the point is valid
    tTGraf* FGrafWin;
    tGrafStyr* FGrafStyr;
    Word Flin = 0;           // line type (tgrf_line)
    Word FPkt = 0;           // point marker
    TAlphaColor FColor = SortFarve;
    bool FSelected = false;
    QPainterPath FPathLin;
    bool FPathLinOk = false;
    Integer fNPkt = -1;      // index of the last marker position; -1 = not built
    std::vector<float> FPktx;
    std::vector<float> FPkty;

    // ---- Graph item ----
    void Draw(QPainter& p) override { DrawGraf(p); }
    void Opstil() override { OpstilPlot(); }
    void nulstilgrf() override;
    // Widens the box by every valid point; false when there is none.
    bool GetLimitsOk(double& x1, double& y1, double& x2, double& y2) override;

    // ---- Points and geometry ----
    Word Antal() const { return Word(Fx.size()); }
    // Point nr is valid; its values.
    bool Pktok(Word nr, double& x, double& y) const;
    // Builds the path (with a line) and the marker positions (with a marker) when missing.
    void OpstilPlot();
    void OpstilPath();
    void OpstilPktArr();
    void DrawGraf(QPainter& p);

    // ---- Hit test and trace ----
    // A stored marker position within the marker's half-size of (fmx, fmy), or a segment of the
    // path within 3 pixels.
    bool ClickedOk(float fmx, float fmy) const;
    // One trace step of dpix point numbers (0: the middle point). True when the saved graph has
    // no points (nothing moves) or point nr is valid; an invalid point gives false.
    bool SetNextSporPkt(Word& nr, double& t, double& x, double& y, Integer dpix) const;
    // "( n: x, y)" or, with parameter values, "( t, x, y)"; empty without points.
    QString Spor2MR(Word nr, double t, double x, double y) const;
    // The valid point nearest to (x, y) in pixels and, with a line, the position on the segment
    // beside it that holds the cursor, interpolated linearly. True when that point was valid.
    bool GetClosest(double x, double y, Word& nr, double& tt, double& xx, double& yy) const;

    // ---- The stored saved graph (the graph block) ----
    void Write2Stream(tBinSkriver& s) const;
    // A saved graph of aGrafWin read from the stream; nil when its line type or marker is out of
    // range or the stream failed.
    static top_GemtPlot* CreateR(tTGraf* aGrafWin, tBinLaeser& l);

private:
    double ParameterAf(Word nr, double x) const { return nr < Ft.size() ? Ft[nr] : x; }
    // The saved points by number, as the geometry and the closest-point search take them.
    tKurvePunkt Punkter() const;
};

// "Bevar valgte graf" of the popup is tTGraf::BevarValgteGraf (gemtplot.cpp).
