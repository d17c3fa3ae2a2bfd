#pragma once

// The steps of the Return walk inside one selection record, shared by the tables. A walk runs
// along a fast axis (the column of a row-by-row walk, the row of a column-by-column walk) and
// steps the slow axis when the fast one wraps.

#include "engine/basetypes.h"
#include "editing/cellselection.h"

// The corners of a selection record, ordered.
struct tRamme {
    tCell lo;
    tCell hi;
};

tRamme Ramme(const tSelRec& rec);
bool HarKolonne(const tSelRec& rec, Integer col);

// Inside a rectangle: the fast coordinate one on (one back); before the rectangle it becomes
// its first (last), past it its first (last) again with the slow coordinate one on (one back);
// a slow coordinate outside the rectangle becomes its first (last).
void TrinFremIRamme(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer lLo, Integer lHi);
void TrinTilbageIRamme(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer lLo, Integer lHi);

// Along a record of whole columns or whole rows: the fast coordinate one on (one back), wrapping
// within hLo..hHi; a wrap steps the slow coordinate, but not past graense.
void TrinFrem(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer graense);
void TrinTilbage(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer graense);
