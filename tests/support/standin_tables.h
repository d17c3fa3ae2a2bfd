#pragma once

// Table columns for data-model tests: made, registered with the stand-in document, named and
// filled through the column's own cell operations, as the column table does.

#include "support/standin_document.h"

#include "datamodel/tablecolumn.h"

#include <initializer_list>

// A new column of class T named navn, with the cell texts typed into rows 0, 1, ...
template <class T = Top_Soejll>
T* NySoejle(tStandInDokument& doc, const QString& navn, std::initializer_list<const char*> celler = {})
{
    auto* s = new T;
    doc.TilfoejSoejle(s);
    Integer select = 0;
    Word err = 0;
    s->PutHData(tb_navn, navn, select, err);
    Word r = 0;
    for (const char* c : celler)
        s->PutNData(r++, QString::fromUtf8(c), select, err);
    return s;
}
