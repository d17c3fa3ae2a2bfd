#pragma once

// Table columns and value-table rows for data-model tests: made, registered with the stand-in
// document, named and filled through their own field operations, as the tables do.

#include "support/standin_document.h"

#include "datamodel/tablecolumn.h"
#include "datamodel/valuerow.h"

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

// A new value-table row (the real row class) named navn (a name or a function header), with
// udtryk typed into its expression field when it is not empty.
inline Top_enkell* NyVaerdiRaekke(tStandInDokument& doc, const QString& navn, const QString& udtryk = QString())
{
    auto* r = new Top_enkell;
    doc.Tilfoej(r);
    Integer select = 0;
    Word err = 0;
    r->PutData(tb_navn, navn, select, err);
    if (!udtryk.isEmpty())
        r->PutData(tb_udtryk, udtryk, select, err);
    return r;
}
