#include "engine/expr/compileerrors.h"

namespace {

// The table is kept as UTF-8 literals and converted on each call; the texts are short and the
// calls are rare (one per reported error).
constexpr const char* FejlTekster[UdtrFejlAntal + 1] = {
    "",
    "Fejl i tal",
    "Fejl i udtryk",
    "Forkert antal parametre",
    "Højreparantes forventet",
    "Syntaksfejl",
    "Overløb i hukommelsen",
    "Stakoverløb ved differentiation",
    "Stakoverløb ved differentiation",
    "Fejl ved differentiation",
    "Programfejl (ukendt)",
    "For kompliceret differentiation",
    "Differentiation af eksponentialfunktion med ikke-positivt grundtal",
    "Indeks udenfor grænser",
    "Udtrykket kan ikke beregnes",
    "Rekursive udtryk er ikke tilladt her",
    "Fejl i navn",
    "Programfejl",
    "Variabelnavn forventet",
    "Tekst forventet",
    "Procedure brugt som funktion",
    "Navnet er allerede erklæret i Klar-løkke",
    "Søjlenavnet er allerede erklæret i Klar-løkke",
    "Fejl i lokal variabel",
    "Forkert antal parametre i differentialkvotient",
    "Funktioner ikke tilladt her",
    "Der er intet at fitte",
    "En søjlevariabel forventet",
    "Fejl i en lokal type",
    "Cirkulær definition ved differentiation",
    "Ingen konvergens efter disse skridt ",
};

}  // namespace

QString UdtrFejlTekst(Word nr)
{
    if (nr > UdtrFejlAntal)
        return QString();
    return QString::fromUtf8(FejlTekster[nr]);
}
