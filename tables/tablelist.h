#pragma once

// The list in which a table holds its data objects by number: the rows of a value table, the
// columns of a column table. A sparse list (tDynaList with 5 index bits per level) that owns its
// objects; its count is one more than the highest number in use. Opening or closing slots
// renumbers the objects that move, so that each object keeps the number it is shown under.
//
// T is the table's own object class: a data object with Moveto (it moved to a new number) and
// ForladTabel (it leaves its table before it is freed, so that its last notifications reach no
// one).

#include <algorithm>

#include "datamodel/datobj.h"
#include "datamodel/recalcstate.h"
#include "engine/expr/dynalist.h"

template <class T>
class tTabelListe : public tDynaList {
public:
    tTabelListe() : tDynaList(5) {}
    ~tTabelListe() override { DeleteAll(); }

    // The object numbered i, nil when the slot is empty.
    T* Get(Word i) const { return static_cast<T*>(GetDatP(i)); }
    // The same for any number; nil outside 0..65535.
    T* Hent(Integer i) const { return i >= 0 && i <= 0xFFFF ? Get(Word(i)) : nullptr; }

    // Opens Antal empty slots at Nr when Nr lies below the count; the objects from Nr on move on
    // and are renumbered. False (nothing changes) when the list cannot hold that many.
    bool IndsaetFelter(Word Nr, Word Antal)
    {
        if (Nr >= Flen() || Antal == 0)
            return true;
        if (!MakeSpace(Nr, Antal))
            return false;
        Omnummerer(Word(Nr + Antal));
        return true;
    }

    // Removes Antal slots from nr (at most up to the end), freeing their objects; the objects
    // after them move back and are renumbered. Nothing when nr lies at or beyond the count.
    void SletFelter(Word nr, Word Antal)
    {
        if (nr >= Flen())
            return;
        RemoveSpace(nr, Word(std::min<unsigned>(Antal, unsigned(Flen()) - nr)));
        Omnummerer(nr);
    }

protected:
    void DeleteItem(Word, Pointer item) override
    {
        auto* o = static_cast<T*>(item);
        o->ForladTabel();
        SletDataObjekt(o);
    }

private:
    void Omnummerer(Word fra)
    {
        for (unsigned i = fra; i < Flen(); ++i)
            if (T* o = Get(Word(i)))
                o->Moveto(Word(i));
    }
};

// Frees a table's list as one batch (what depends on its objects is set up again once,
// afterwards) and leaves the pointer nil.
template <class T>
void SletTabelListe(tTabelListe<T>*& liste)
{
    const tAutoOpdaterStop stop;
    delete liste;
    liste = nullptr;
}
