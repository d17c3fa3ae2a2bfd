#pragma once

// The fields of a value-table row (and of a column heading), as the table's column headings name
// them.

#include "engine/basetypes.h"

#include <QString>

enum tb_Felter : Byte {
    tb_text1 = 0,     // "Tekst": the first free text
    tb_navn = 1,      // "Navn": the name, with the parameter list of a function
    tb_udtryk = 2,    // "Udtryk": the expression
    tb_value = 3,     // "Værdi": the value (number or text)
    tb_uss = 4,       // "Usik.": the uncertainty
    tb_enhed = 5,     // "Enhed": the unit
    tb_text2 = 6,     // "Tekst": the second free text
    tb_tabselect = 7  // not a field: the table's whole-row selection
};

// The caption of a field's column ("Tekst", "Navn", "Udtryk", "Værdi", "Usik.", "Enhed",
// "Tekst"); empty for tb_tabselect.
QString FeltOverskrift(tb_Felter f);

// The field a column caption names: an empty caption gives tb_text1 and false; a caption that
// begins with a digit gives tb_value and true; otherwise the first of tb_text1 .. tb_enhed whose
// caption equals s exactly (letter case included) and true; no match gives tb_text2 and false.
bool FeltNrAfOverskrift(const QString& s, tb_Felter& nr);
