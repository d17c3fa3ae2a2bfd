#pragma once

// What the data model and the programs need of a graph field (the graphs subsystem's tTGraf,
// which derives from this beside its widget class): the program's pen and drawings, the repaint
// request, the showing of a new drawing and the axis range ends. The graph fields of a document
// are reached through its graph registry, an interface the document implements beside its name
// lookups.

#include "engine/basetypes.h"
#include "datamodel/programdrawing.h"

class tGrafFelt {
public:
    tGrafFelt() = default;
    // A field that is the program's current graph field stops being it.
    virtual ~tGrafFelt();
    tGrafFelt(const tGrafFelt&) = delete;
    tGrafFelt& operator=(const tGrafFelt&) = delete;

    // ---- The program's pen (the drawing statements write it) ----
    TAlphaColor KLClr = SortFarve;
    Word KLLin = 1;   // line code of the drawings (GetLineSet)
    Word KLpkt = 1;   // point marker
    double KLX = 0;   // pen position in axis values
    double KLY = 0;
    // The program's drawings in this field, owned.
    tDrawListe FKLDrawListe;

    // ---- What the field implements ----
    // The repaint request: nothing while the graph controller is set up; queued while an update
    // pass runs and the field is visible; otherwise at once.
    virtual void Gentegn() = 0;
    // A drawing was just added: repaint when the field is visible and the drawing shows in it (a
    // marker inside the plot area, a segment with a visible part, a polyline of two points; a
    // circle or an arc always).
    virtual void DrawOne(top_draw& aDraw) = 0;
    // The range ends FR1, FR2 of the horizontal and the vertical axis.
    virtual void AkseGraenser(double& x1, double& x2, double& y1, double& y2) = 0;

    // When the field has drawings: all are deleted, the pen is reset (black, line 1, marker 1,
    // position 0, 0) and the field repaints.
    void NulStilKLDrawListe();
};

// The graph registry of a document: slots 1 to GrafAntal, each a graph field or empty.
class tGrafRegister {
public:
    virtual ~tGrafRegister() = default;
    // The highest slot in use; 0 without graphs.
    virtual Word GrafAntal() const = 0;
    // The field in slot n, nil for an empty slot.
    virtual tGrafFelt* GrafFelt(Word n) const = 0;
};

// The graph registry of the current document (Dokument), nil when there is none or the document
// keeps no graphs.
tGrafRegister* DokumentGrafer();
