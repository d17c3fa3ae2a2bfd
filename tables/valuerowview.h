#pragma once

// The rows of a value table as the table holds them: each row is a value-table row of the data
// model (Top_enkell) that knows its table and its row number, so that a change of its value asks
// the table for a repaint; and the list that holds the rows by row number (rows count from 1,
// index 0 holds none) and owns them.

#include "datamodel/valuerow.h"
#include "engine/dynalist.h"

class ttbEnkel;

class tEVTDatFelt : public Top_enkell {
public:
    // A new empty row number VarNummer of aOwner, with the table's number format and step.
    tEVTDatFelt(ttbEnkel* aOwner, Word VarNummer);

    ttbEnkel* FTbEnkel;  // the table; nil once the row is leaving it
    Word FVarNum;        // the row number

    // The value of the row is final: the table repaints its value cell.
    void VisFrem(Word nr) override;
    // The row moved to number Nytnr (rows were inserted or deleted above it).
    void Moveto(Word Nytnr) { FVarNum = Nytnr; }
};

class tEVTList : public tDynaList {
public:
    tEVTList() : tDynaList(5) {}
    ~tEVTList() override { DeleteAll(); }

    tEVTDatFelt* GetRow(Word i) const { return static_cast<tEVTDatFelt*>(GetDatP(i)); }

    // Opens Antal empty rows at Nr when Nr lies below the count; the rows from Nr on move down
    // and are renumbered. False (nothing changes) when the list cannot hold that many.
    bool IndsaetFelter(Word Nr, Word Antal);
    // Removes Antal rows from nr (at most up to the end), freeing them; the rows after them move
    // up and are renumbered. Nothing when nr lies at or beyond the count.
    void SletFelter(Word nr, Word Antal);

protected:
    // A row leaves its table before it is deleted, so that its last notifications reach no one.
    void DeleteItem(Word index, Pointer item) override;

private:
    void Omnummerer(Word fra);
};
