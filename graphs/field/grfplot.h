#pragma once

// A plotted graph: one curve of a graph field, its two expressions plotted against each other
// (the data side is top_Graff), drawn with a point marker, a line, or both. It caches its pixel
// geometry: a path for the line, split into subpaths at invalid or invisible points and cut to
// the plot area, and the positions of its markers inside the plot area. The geometry is built
// from all points at a paint after a reset, and extended one point at a time while a loop adds
// rows. It also answers the hit test, the trace step, the trace text and the closest point.

#include "datamodel/graphobjects.h"
#include "datamodel/programdrawing.h"
#include "graphs/field/punktkurve.h"

#include <QPainterPath>
#include <QString>

#include <vector>

class QPainter;
class tTGraf;

class top_grfPlot : public top_Graff {
public:
    top_grfPlot(top_GrfStyrr* aGrfstyr, const QString& Fvar1, const QString& FVar2, Word apkt, Word aLin,
                TAlphaColor aColor);
    ~top_grfPlot() override;

    // ---- Fields ----
    Word Fpkt;           // point marker (0 = none)
    Word Flin;           // line type (0 = none)
    TAlphaColor FClr;
    float FLen = 0;      // pixels walked in the current dash period
    bool FPenDown = false;  // the next segment continues the path's current point
    double xold = 0;     // the last point taken into the geometry
    double yold = 0;
    bool FSelected = false;
    QPainterPath FPathLin;
    bool FPathLinOk = false;
    Integer fNPkt = -1;  // index of the last marker position; -1 = not built
    std::vector<float> FPktx;
    std::vector<float> FPkty;

    // ---- Data-object overrides ----
    void Genopstil() override;
    // A new row beyond the last point of a series keeps the geometry (ForlaengGraf adds it);
    // anything else drops it and invalidates the curve.
    void Ugyldiggoer(Word nr) override;
    void GetExtra(double x1, double y1, double x2, double y2, bool& bx1, bool& by1, bool& bx2,
                  bool& by2) override;
    void nulstilgrf() override;
    // Extends the geometry by point nr (a loop added a row). The path and the marker positions
    // are extended only when they are built; otherwise the field is asked for a full repaint,
    // which builds them from every point.
    void ForlaengGraf(Word nr, double x, double y) override;

    // ---- Geometry ----
    // Builds what is missing; called at the start of every paint.
    void OpstilPlot();
    void OpstilPath();
    void OpstilPktArr();
    void Gempunkt(float sx, float sy);
    void PlotPunkt(Word nr, double x, double y);
    void DrawGraf(QPainter& p);

    // ---- Mapping, hit test, trace ----
    bool GetXYOk(double x, double y, Integer& ix, Integer& iy) const;
    bool GetXYxOk(double x, double y, float& sx, float& sy) const;
    bool HitTestOk(float Fmx, float Fmy) const;
    bool SetNextSporPkt(double& t, double& x, double& y, Word& nr, Integer dpix);
    QString Spor2MR(Word nr, double t, double x, double y);
    bool GetClosest(double x, double y, Word& nr, double& tt, double& xx, double& yy);

    // The field the graph is drawn in; nil when its controller belongs to none.
    tTGraf* Graf() const;

private:
    // Appends the segment (x1, y1) -> (x2, y2) in pixels to the path: clipped, continuing the
    // pen and the dash pattern, with an arrowhead for the arrow types. The part added goes to
    // stykke as well when it is given, starting at the path's current point.
    void OpstilGrafPath(float x1, float y1, float x2, float y2, Word streg, Word periode, bool pil,
                        QPainterPath* stykke);
    // Asks the field for a repaint that builds the geometry anew.
    void BedOmFuldTegning();
    // Draws a new piece of path or a new marker into the field's cached layer.
    void TegnStykke(const QPainterPath& stykke);
    void TegnNytPunkt(float sx, float sy);
    double ParameterAf(Word nr, double x) const;
    // The graph's points by number, as the geometry and the closest-point search take them.
    tKurvePunkt Punkter();
    // The number of the last valid point, with its values in x, y; -1 when there is none.
    Integer SidsteGyldige(double& x, double& y);
};
