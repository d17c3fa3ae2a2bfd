#pragma once

// The rows of a value table as the table holds them: each row is a value-table row of the data
// model (Top_enkell) that knows its table and its row number, so that a change of its value asks
// the table for a repaint; and the list that holds the rows by row number (rows count from 1,
// index 0 holds none) and owns them.

#include "datamodel/valuerow.h"
#include "tables/tablelist.h"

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
    // The row leaves its table before it is deleted, so that its last notifications reach no one.
    void ForladTabel() { FTbEnkel = nullptr; }
};

// The rows by row number (rows count from 1, slot 0 holds none).
using tEVTList = tTabelListe<tEVTDatFelt>;
