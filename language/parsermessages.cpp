/*
 * Maps parser error codes to Danish text through a table indexed by the code, and composes the
 * displayed error from the same lookup.
 */
#include "language/parsermessages.h"

QString KLFejlTekst(tKlE_nr code)
{
    // Entries must follow the order of tKlE_nr, since the enum value is the index; too few would
    // still compile, leaving null pointers at the end.
    static const char* const tekster[KlEAntal] = {
        "Ingen fejl",
        "Variabelnavn forventet",
        "Variabel navn findes allerede",
        "Fejl i udtryk",
        "DO forventet",
        "ENDWHILE forventet",
        "] forventet",
        "Søjle forventet",
        ":= forventet",
        "Løkke variabel forventet",
        "Forkert antal variable",
        "Procedure navn forventet",
        "then forventet",
        "endif forventet",
        "to forventet",
        "next forventet",
        "return kan kun bruges i en funktion",
        "programfejl",
        "syntaks fejl",
        "endfunc forventet",
        "endproc forventet",
        "( forventet",
        ") forventet",
        "forkert antal parametre",
        "until forventet",
        "of forventet",
        ": forventet",
        "endmodel forventet",
        "Ingen afledede i model",
        "For mange variable i modellen",
        ", forventet",
        "modelnavn forventet",
        "Fejl i deklaration",
        "Enkeltværdi variabel forventet",
        "integrationsmetode forventet",
        "Ikke implementeret",
    };
    return code < KlEAntal ? QString::fromUtf8(tekster[code]) : QString();
}

QString KLParserFejlVisning(tKlE_nr code)
{
    const QString syntaks = KLFejlTekst(KLE_syntax);
    // The test avoids "syntaks fejl: syntaks fejl". KLe_null gets no such treatment and gives
    // "syntaks fejl: Ingen fejl", while a code of 36 or more leaves nothing after the colon and
    // space.
    return code == KLE_syntax ? syntaks : syntaks + QStringLiteral(": ") + KLFejlTekst(code);
}
