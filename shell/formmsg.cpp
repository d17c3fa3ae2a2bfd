/*
 * Looks up a fixed Danish text by its number in a constant table and decodes it from UTF-8 at each
 * call.
 */
#include "shell/formmsg.h"

namespace {

// The empty entry at 0 makes each number its own index, so the order is fixed: text 2 must stay
// "Side ", which AddTab puts before the page number.
constexpr const char* Tekster[FormMsgAntal + 1] = {
    "",
    "Løkken kører. Stop kørslen først",
    "Side ",
    "Kan ikke åbne filen. Forkert tegn",
    "Projektet er ændret! Vil du gemme?",
    "Kan ikke finde den angivne fil",
    "Kan ikke åbne filen.",
    "Der er sket en fejl ved indlæsningen",
    "|Værditabel|*.qev",
    "|Søjletabel|*.qes",
    "Der er fejl i filnavnet. Forkert tegn",
    "Filen er readOnly- Vælg et andet navn",
    "Kan ikke åbne filen. Projektet er ikke gemt",
    "Dette er ikke en Qemo fil",
    "Kunne ikke placere indholdet",
    "Reset burde ikke være enabled",
    "Der mangler et klar program",
    "Der mangler et løkke program",
    "Programfejl",
    "Programmet er gemt",
};

}  // namespace

QString FormMsg(Word n)
{
    if (n < 1 || n > FormMsgAntal)
        return QString();
    return QString::fromUtf8(Tekster[n]);
}
