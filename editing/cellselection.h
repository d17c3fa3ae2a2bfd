#pragma once

// Cells and selections of the table grids.

#include "engine/basetypes.h"

#include <QRect>

// One cell of a table grid.
struct tCell {
    Integer row = 0;
    Integer col = 0;
};

// What a selection rectangle covers: cells, whole columns, whole rows, or everything.
enum tSelTyp : Byte { slCell, slCol, slRow, slAll };

// How much is selected: nothing, one rectangle, or more than one.
enum tSelStruct : Byte { SlZero, slSimple, SlComplex };

// A selection rectangle: two corner cells, the rectangle on screen and whether it is up to date.
struct tSelRec {
    tCell Cell1;
    tCell Cell2;
    QRect TheRect;
    bool ValidRect = false;
    tSelTyp SelTyp = slCell;
};

bool CellsEqual(const tCell& a, const tCell& b);

// Orders two corners so that c1 holds the smaller row and column and c2 the larger ones, each
// coordinate on its own.
void NormSelRec(tCell& c1, tCell& c2);
