/*
 * Gives the graph item lists their ownership: every way of removing an entry ends in DeleteItem,
 * which frees the item.
 */
#include "graphs/field/grafitems.h"

#include "graphs/field/grftext.h"

tGrafElementListe::~tGrafElementListe()
{
    // The list is emptied here because, once the base destructor runs, virtual calls no longer
    // reach this DeleteItem.
    DeleteAll();
}

void tGrafElementListe::DeleteItem(Word, Pointer item)
{
    delete static_cast<tGrafElement*>(item);
}

void tGrafElementListe::AddOne(tGrafElement* item)
{
    if (item != nullptr && !SetDatP(Flen(), item))
        delete item;
}

void tGrafElementListe::RemoveOne(Word i)
{
    if (i < Flen())
        RemoveSpace(i, 1);
}

void tGrafElementListe::Remove(const tGrafElement* item)
{
    for (Word i = Flen(); i > 0; --i)
        if (GetElement(Word(i - 1)) == item)
            RemoveOne(Word(i - 1));
}

top_GrfText* tGrfTextListe::GetGrfText(Word nr) const
{
    return dynamic_cast<top_GrfText*>(GetElement(nr));
}
