/*
 * Compares grid cells and orders selection corners.
 */
#include "editing/cellselection.h"

#include "engine/numlib/ranges.h"

bool CellsEqual(const tCell& a, const tCell& b)
{
    return a.row == b.row && a.col == b.col;
}

void NormSelRec(tCell& c1, tCell& c2)
{
    // The inputs are copied because c1 and c2 receive the results.
    const tCell a = c1;
    const tCell b = c2;
    MinMaxOrden(a.row, b.row, c1.row, c2.row);
    MinMaxOrden(a.col, b.col, c1.col, c2.col);
}
