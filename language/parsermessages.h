#pragma once

// The messages of the program parser: one number per kind of parse error, with its Danish text.
// A parse error is shown as "syntaks fejl", followed for every code but 18 by ": " and the text of
// its code.

#include "engine/basetypes.h"

#include <QString>

enum tKlE_nr : Byte {
    KLe_null,        // "Ingen fejl"
    Kle_varNavn,     // "Variabelnavn forventet"
    KLe_DblDef,      // "Variabel navn findes allerede"
    KLE_FejlUdtr,    // "Fejl i udtryk"
    KLe_do,          // "DO forventet"
    kle_endwhile,    // "ENDWHILE forventet"
    KLE_RB,          // "] forventet"
    KLE_Sojle,       // "Søjle forventet"
    KLE_KolEq,       // ":= forventet"
    KLE_KLVar,       // "Løkke variabel forventet"
    KLE_Antal,       // "Forkert antal variable"
    KLE_Proc,        // "Procedure navn forventet"
    KLE_then,        // "then forventet"
    KLE_Endif,       // "endif forventet"
    KLE_TO,          // "to forventet"
    KLE_Next,        // "next forventet"
    KLE_return,      // "return kan kun bruges i en funktion"
    KLE_Program,     // "programfejl"
    KLE_syntax,      // "syntaks fejl"
    KLE_EndFunc,     // "endfunc forventet"
    KLE_EndProc,     // "endproc forventet"
    kle_lp,          // "( forventet"
    kle_rp,          // ") forventet"
    kle_param,       // "forkert antal parametre"
    kle_until,       // "until forventet"
    kle_of,          // "of forventet"
    kle_kolon,       // ": forventet"
    kle_endmodel,    // "endmodel forventet"
    kle_nodifs,      // "Ingen afledede i model"
    kle_formange,    // "For mange variable i modellen"
    kle_komma,       // ", forventet"
    kle_modelnavn,   // "modelnavn forventet"
    kle_Dekl,        // "Fejl i deklaration"
    kle_EV,          // "Enkeltværdi variabel forventet"
    Kle_intMeth,     // "integrationsmetode forventet"
    kle_Ukendt,      // "Ikke implementeret"
};
inline constexpr int KlEAntal = 36;

// The text of a parser message; empty for a number outside the table.
QString KLFejlTekst(tKlE_nr code);
// What the status field shows for a parse error: "syntaks fejl", and for any code but 18 ": "
// and the code's text.
QString KLParserFejlVisning(tKlE_nr code);
