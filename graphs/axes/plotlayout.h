#pragma once

// The plot-area layout of a graph field: the margins for title, captions and numbers, the pixel
// ends of both axes, their subdivision, room for the power-of-ten labels, equal scale and the
// tick length. Pure computation on the two axes and the field's size and metrics. What finds no
// room in a low field (at a large font) is left out, the title first, so that what is drawn
// stands inside the field.

#include "engine/basetypes.h"

class tAkseOpl;

struct tPlotLayout {
    // What the layout reads.
    Integer ScrWidth = 0;
    Integer ScrHeight = 0;
    bool HarTitel = false;    // the title is not empty
    bool FSkalaTro = false;   // equal scale on both axes
    Integer LH = 22;          // the shared LineHeight and CharWidth
    Integer CW = 8;
    // What it sets.
    bool FVisTitel = false;
    Integer ShortTick = 4;
    Integer LabelHoejde = 0;
    Integer Cifferbredde = 0;
};

// Lays out the horizontal axis vandret and the vertical axis lodret for the field described by g.
void BeregnPlotOmraade(tAkseOpl& vandret, tAkseOpl& lodret, tPlotLayout& g);

// 4 x (W + H + 3000) div 3000: 4 pixels for small fields, one more per 750 pixels of W + H.
Integer TickLaengde(Integer W, Integer H);
