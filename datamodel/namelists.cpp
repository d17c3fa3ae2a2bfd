/*
 * Keeps data objects in owning lists and finds them by scanning names or, for statistics, class
 * and columns. The derived lists build on Append and Remove of the common base, and their AddOne
 * methods free a new object that Append refuses. Statistics are made by a function that
 * SetColfSkaber must have installed beforehand.
 */
#include "datamodel/namelists.h"

#include "datamodel/textconstant.h"
#include "datamodel/updatequeues.h"

namespace {

tColfSkaber gColfSkaber = nullptr;

}  // namespace

tDataListe::~tDataListe()
{
    // DeleteAll has to run here: once the base destructor is reached, virtual calls no longer
    // arrive at this class's DeleteItem, which frees the objects.
    DeleteAll();
}

void tDataListe::DeleteItem(Word, Pointer item)
{
    SletDataObjekt(static_cast<top_datt*>(item));
}

bool tDataListe::Append(top_datt* aVar)
{
    if (Flen() >= MaxEntries())
        return false;
    return SetDatP(Flen(), aVar);
}

int tDataListe::IndexAf(const top_datt* avar) const
{
    if (avar == nullptr)
        return -1;
    for (int i = int(Flen()) - 1; i >= 0; --i)
        if (GetaVar(Word(i)) == avar)
            return i;
    return -1;
}

bool tDataListe::Udmeld(const top_datt* avar)
{
    const int i = IndexAf(avar);
    if (i < 0)
        return false;
    // The entry is emptied first, so closing the gap frees nothing.
    SetDatP(Word(i), nullptr);
    RemoveSpace(Word(i), 1);
    return true;
}

bool tDataListe::Remove(const top_datt* avar)
{
    top_datt* obj = const_cast<top_datt*>(avar);
    if (!Udmeld(avar))
        return false;
    // Taken out before it is freed: its destruction cannot meet itself in the list.
    SletDataObjekt(obj);
    return true;
}

void tDataListe::RemoveOne(Word i)
{
    // An empty entry has no object to free, so just its gap is closed.
    if (top_datt* obj = GetaVar(i))
        Remove(obj);
    else if (i < Flen())
        RemoveSpace(i, 1);
}

top_datt* tDataListe::FindNavn(const QString& MR) const
{
    for (Word i = 0; i < Flen(); ++i) {
        top_datt* obj = GetaVar(i);
        if (obj != nullptr && DanskSammenlign(obj->GetNavn(), MR) == 0)
            return obj;
    }
    return nullptr;
}

void tUkendtList::AddOne(top_datt* aChild, const QString& aNavn, top_datt*& Uk)
{
    auto* u = new Top_ukendtt(aNavn, aChild);
    if (!Append(u)) {
        // The placeholder must not keep an edge to its would-be child.
        SletDataObjekt(u);
        Uk = nullptr;
        return;
    }
    Uk = u;
}

top_stringg* tTxtList::FindTxt(const QString& aTxt) const
{
    for (Word i = 0; i < Flen(); ++i) {
        top_datt* obj = GetaVar(i);
        // The kind is tested because the cast to top_stringg is unchecked; an object of another
        // kind with the same name is passed over.
        if (obj != nullptr && obj->FSlags == stringg && DanskSammenlign(obj->GetNavn(), aTxt) == 0)
            return static_cast<top_stringg*>(obj);
    }
    return nullptr;
}

void tTxtList::FindOrAdd(const QString& aTxt, top_stringg*& astr)
{
    // Until AddText stores the new constant, another call with the same text creates a second
    // object.
    astr = FindTxt(aTxt);
    if (astr != nullptr)
        astr->IncRefCount();
    else
        astr = new top_stringg(aTxt);
}

bool tTxtList::AddText(top_stringg* astr)
{
    return Append(astr);
}

Word ColfKlasse(Word colfId)
{
    // For example, 14 gives 7 and 25 gives 8, so FindColf treats ids 12 and 15 over the same
    // columns as one statistic.
    if (colfId < 10)
        return colfId;
    return colfId < 20 ? 7 : 8;
}

void SetColfSkaber(tColfSkaber skaber)
{
    gColfSkaber = skaber;
}

top_datt* tColfList::FindColf(const top_datt* Sjl1, const top_datt* Sjl2, Word ColfId) const
{
    const Word klasse = ColfKlasse(ColfId);
    for (Word i = 0; i < Flen(); ++i) {
        top_datt* obj = GetaVar(i);
        top_datt* far1 = nullptr;
        top_datt* far2 = nullptr;
        Word id = 0;
        if (obj != nullptr && obj->ColfNoegleOk(far1, far2, id) && id == klasse && far1 == Sjl1 &&
            far2 == Sjl2)
            return obj;
    }
    return nullptr;
}

void tColfList::AddOne(top_datt* Sjl1, top_datt* Sjl2, Word ColfId, top_datt*& Kum)
{
    // No search is made here, so a caller that wants to share an existing statistic calls FindColf
    // first.
    Kum = gColfSkaber != nullptr ? gColfSkaber(Sjl1, Sjl2, ColfId) : nullptr;
    if (Kum == nullptr)
        return;
    if (!Append(Kum)) {
        SletDataObjekt(Kum);
        Kum = nullptr;
        return;
    }
    Kum->opdater(0);
}

bool tColfList::Remove(const top_datt* avar)
{
    if (avar == nullptr)
        return false;
    // This comes before the kind test, so an object that is not a statistic also leaves the queue,
    // although the result is false.
    if (VentendeOpdateringer != nullptr)
        VentendeOpdateringer->Slet(avar);
    if (avar->FSlags != kumuu)
        return false;
    return tDataListe::Remove(avar);
}
