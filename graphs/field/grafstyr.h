#pragma once

// The two controller data objects of a graph field: the graph controller, which holds the plotted
// graphs and asks for a repaint once it is valid again, and the axis controller, parent of the
// axes' dialog fields and of the parametric curves, which makes the axes take new settings. A
// change of an axis expression or of a plotted quantity updates the graph controller.

#include "datamodel/graphobjects.h"
#include "datamodel/programdrawing.h"

#include <QString>

class tTGraf;

class tGrafStyr : public top_GrfStyrr {
public:
    explicit tGrafStyr(tTGraf* aGraf) : Fgraf(aGraf) {}

    tTGraf* Fgraf;

    // The inherited step, then the field's repaint request; a full repaint is then pending.
    void VisFrem(Word nr) override;
    // FR1, FR2, a and the log flag of the horizontal and the vertical axis.
    void AkseOpl(double& xmin, double& xmax, double& ax, double& ymin, double& ymax, double& ay,
                 bool& xlog, bool& ylog) override;
    // The field's axis controller, to which parametric curves bind.
    top_AkseStyrr* GrafAkseStyr() override;
    // All four flags false, then each plotted graph sets the flag of a limit that is the last
    // point of a graph growing in a running loop.
    void GetExtra(double x1, double y1, double x2, double y2, bool& bx1, bool& by1, bool& bx2,
                  bool& by2) override;

    // Creates, changes or deletes the plotted graph in slot nr: a graph whose two texts are
    // Fvar1 and FVar2 keeps its points and takes the new marker, line type and colour (a new
    // line type drops its path); all four of texts, marker and line empty or 0 delete it;
    // otherwise a new graph takes the slot.
    void OpretNyGraf(Word nr, const QString& Fvar1, const QString& FVar2, Word aPkt, Word aLin,
                     TAlphaColor acolor);
};

class tAkseStyr : public top_AkseStyrr {
public:
    explicit tAkseStyr(tTGraf* aGraf) : FGraf(aGraf) {}

    tTGraf* FGraf;

    void VisFrem(Word) override {}
    void AkseOpl(double& xmin, double& xmax, double& ax, double& ymin, double& ymax, double& ay,
                 bool& xlog, bool& ylog) override;
    // Both axes read their dialog fields, the plot is laid out again and every cached geometry
    // dropped.
    void Nyeakser() override;
};

// The axis window of a field, as AkseOpl reports it; zeros while the field has no axes.
void FeltAkseOpl(const tTGraf* g, double& xmin, double& xmax, double& ax, double& ymin, double& ymax,
                 double& ay, bool& xlog, bool& ylog);
