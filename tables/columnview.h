#pragma once

// The columns of a column table as the table holds them: each column is a table column of the
// data model (Top_Soejll) that knows its table and its column number, so that a change of a cell,
// of the whole column or of its heading asks the table for a repaint; and the list that holds
// the columns by column number and owns them (slot 0 stands for the row labels and holds none).

#include "datamodel/tablecolumn.h"
#include "tables/tablelist.h"

class ttbSoejle;

class tSjlDatFelt : public Top_Soejll {
public:
    // A new empty column number VarNummer of aOwner, with the table's number format, step and
    // column width.
    tSjlDatFelt(ttbSoejle* aOwner, Word VarNummer);

    ttbSoejle* FTbSoejle;  // the table; nil once the column is leaving it
    Word FVarNum;          // the column number

    // Cell nr became final: the table repaints it (for a column holding one value for all rows,
    // row 0 stands for every row).
    void VisFrem(Word nr) override;
    // The whole column, or its heading, changed: the table repaints.
    void gentegn() override;
    void GentegnHead() override;

    // The column moved to number Nytnr (columns were inserted or removed before it).
    void Moveto(Word Nytnr) { FVarNum = Nytnr; }
    void ForladTabel() { FTbSoejle = nullptr; }
};

// The columns by column number (columns count from 1, slot 0 holds none).
using tSjlList = tTabelListe<tSjlDatFelt>;
