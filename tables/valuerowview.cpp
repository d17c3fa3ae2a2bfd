#include "tables/valuerowview.h"

#include <algorithm>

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

void tEVTList::Omnummerer(Word fra)
{
    for (unsigned i = fra; i < Flen(); ++i)
        if (tEVTDatFelt* r = GetRow(Word(i)))
            r->Moveto(Word(i));
}

bool tEVTList::IndsaetFelter(Word Nr, Word Antal)
{
    if (Nr >= Flen() || Antal == 0)
        return true;
    if (!MakeSpace(Nr, Antal))
        return false;
    Omnummerer(Word(Nr + Antal));
    return true;
}

void tEVTList::SletFelter(Word nr, Word Antal)
{
    if (nr >= Flen())
        return;
    const Word n = Word(std::min<unsigned>(Antal, unsigned(Flen()) - nr));
    RemoveSpace(nr, n);
    Omnummerer(nr);
}

void tEVTList::DeleteItem(Word, Pointer item)
{
    auto* r = static_cast<tEVTDatFelt*>(item);
    r->FTbEnkel = nullptr;
    SletDataObjekt(r);
}
