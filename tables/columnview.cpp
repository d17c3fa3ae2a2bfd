/*
 * Passes a column's change notices on to its table together with the column number; without a
 * table they stop here.
 */
#include "tables/columnview.h"

#include "tables/columntable.h"

tSjlDatFelt::tSjlDatFelt(ttbSoejle* aOwner, Word VarNummer)
    : FTbSoejle(aOwner)
    , FVarNum(VarNummer)
{
    if (aOwner != nullptr) {
        FNumFormat = aOwner->DefNumFormat;
        FStep = aOwner->DefStep;
        SetColWidth(Word(aOwner->DefColWidth));
    }
}

void tSjlDatFelt::VisFrem(Word nr)
{
    Top_Soejll::VisFrem(nr);
    if (FTbSoejle == nullptr)
        return;
    // Row 0 of a one-value column takes its own call; other cells are repainted one by one.
    if (FEnkSoejll && nr == 0)
        FTbSoejle->VisFremES(FVarNum);
    else
        FTbSoejle->VisFrem(FVarNum, nr);
}

void tSjlDatFelt::gentegn()
{
    if (FTbSoejle != nullptr)
        FTbSoejle->Gentegn(FVarNum);
}

void tSjlDatFelt::GentegnHead()
{
    if (FTbSoejle != nullptr)
        FTbSoejle->GentegnHead(FVarNum);
}
