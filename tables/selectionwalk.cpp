/*
 * Steps through the cells of a selection one at a time, keeping the position in the caller's two
 * coordinates. Each step moves the fast coordinate first, and its wrap decides whether the slow
 * one moves. The rectangle steps go round from one corner to the opposite one; the others hold the
 * slow coordinate at a limit.
 */
#include "tables/selectionwalk.h"

tRamme Ramme(const tSelRec& rec)
{
    tRamme r{rec.Cell1, rec.Cell2};
    NormSelRec(r.lo, r.hi);
    return r;
}

bool HarKolonne(const tSelRec& rec, Integer col)
{
    const tRamme r = Ramme(rec);
    return col >= r.lo.col && col <= r.hi.col;
}

// With columns 2..4 and rows 1..3, column 4 of row 1 gives column 2 of row 2, and column 4 of row
// 3 starts over at column 2 of row 1.
void TrinFremIRamme(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer lLo, Integer lHi)
{
    ++hurtig;
    if (hurtig < hLo)
        hurtig = hLo;
    if (hurtig > hHi) {
        hurtig = hLo;
        ++langsom;
    }
    if (langsom < lLo || langsom > lHi)
        langsom = lLo;
}

void TrinTilbageIRamme(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer lLo, Integer lHi)
{
    --hurtig;
    // Coming from beyond the far edge only enters the rectangle, so the slow coordinate does not
    // step.
    if (hurtig > hHi)
        hurtig = hHi;
    if (hurtig < hLo) {
        hurtig = hHi;
        --langsom;
    }
    if (langsom < lLo || langsom > lHi)
        langsom = lHi;
}

void TrinFrem(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer graense)
{
    ++hurtig;
    if (hurtig < hLo) {
        hurtig = hLo;
    } else if (hurtig > hHi) {
        hurtig = hLo;
        // At graense the fast coordinate still wraps, so the walk repeats that last line.
        if (langsom < graense)
            ++langsom;
    }
}

void TrinTilbage(Integer& hurtig, Integer hLo, Integer hHi, Integer& langsom, Integer graense)
{
    --hurtig;
    if (hurtig > hHi) {
        hurtig = hHi;
    } else if (hurtig < hLo) {
        hurtig = hHi;
        if (langsom > graense)
            --langsom;
    }
}
