/*
 * A row takes format and step from its table, if it has one, and forwards repaint requests under
 * its row number.
 */
#include "tables/valuerowview.h"

#include "tables/valuetable.h"

tEVTDatFelt::tEVTDatFelt(ttbEnkel* aOwner, Word VarNummer)
    : FTbEnkel(aOwner)
    , FVarNum(VarNummer)
{
    if (aOwner != nullptr) {
        FNumFormat = aOwner->DefNumFormat;
        FStep = aOwner->DefStep;
    }
}

void tEVTDatFelt::VisFrem(Word)
{
    if (FTbEnkel != nullptr)
        FTbEnkel->VisFrem(FVarNum);
}
