#include "graphs/fit/fittekster.h"

#include "engine/text/numbertext.h"
#include "graphs/fit/fitmodels.h"

namespace {

// Messages are known by their place, counted from 1, and the models' Navn holds such numbers:
// inserting or removing one shifts all that follow.
const char* const RegTekster[] = {
    "Korrelation: ",
    "Angiv evt. variable, hvor resultaterne skal gemmes",
    "Lineær regression: ",
    "Proportionalitet: ",
    "Potens: ",
    "Eksponentiel: ",
    "Logaritmisk: ",
    "Logistisk: ",
    "Svingning: ",
    "Polynomium: ",
    "Værdierne findes i tabellerne",
    "Der kunne ikke findes en løsning.",
    "Prøv med en bedre funktion eller et bedre gæt",
    "Der er fejl i fitudtrykket. ",
    "Udtrykkets uafhængige variabel skal enten være søjlenavn eller x",
    "Antal brugte datapunkter: ",
    ". Fejl: ",
    "Kvadratsumsafvigelse: ",
    "Værdierne a,b,s[3]..tilpasses, så funktionsudtrykket fitter punkterne",
    "Maksimalt antal iterationer: ",
    "Fejlmargin: ",
    "Beregn",
    "Gem",
    "En værdi er uden for sit definitionsområde",
    "Der er overløb i beregningerne",
    "Der er fejl i data",
    "Der kunne ikke beregnes et resultat",
    "Angiv evt. en søjle til koefficienterne",
    "Koefficienterne: ",
};

} // namespace

QString GetRegTekst(Word i)
{
    // Number 0 gives a null string, so a model without a name starts its header with the equation.
    if (i < 1 || i > std::size(RegTekster))
        return QString();
    return QString::fromUtf8(RegTekster[i - 1]);
}

QString FitPlusMinus(double v, double d)
{
    return TalPlusMinusTekst(20, v, d);
}

QString FitT8(double v)
{
    return TalTilTekst(4, 8, v);
}

QString FitT6(double v)
{
    return TalTilTekst(4, 6, v);
}

void FitRes2Tekst(const tFitRes& aFitRes, Word i, QString& s)
{
    s.clear();
    const tFitModel* m = FitModel(aFitRes.FTyp);
    if (m == nullptr || i > FitStatusLinje)
        return;
    // The fit dialog shows a header before there are any coefficients, unless it reads them.
    const bool udenVaerdier = i == 0 && !m->LigningLaeserVaerdier;
    // Past this test the entry's functions may read the first Antal values; a header let through
    // without them must not.
    if (!udenVaerdier && aFitRes.FVals.size() < size_t(m->Antal))
        return;
    if (i == 0)
        s = GetRegTekst(m->Navn) + m->Ligning(aFitRes);
    else if (i == FitStatusLinje)
        s = m->Status(aFitRes);
    else if (i <= m->Linjer)
        s = m->Linje(aFitRes, i);
    else if (i == FitLinjeAntal - 1 && m->Kasser > 0 && !m->KasseSoejle)
        s = GetRegTekst(2);  // the boxes take the names of value-table entries
}

QString FitRes2Tekst(const tFitRes& aFitRes, Word i)
{
    QString s;
    FitRes2Tekst(aFitRes, i, s);
    return s;
}

QString FitDialogTekst(const tFitRes& aFitRes, Word i)
{
    const tFitModel* m = FitModel(aFitRes.FTyp);
    // Only a null string falls through to the record's own line; an empty one that is not null
    // stands as a blank line.
    if (m != nullptr && m->Dialog.Linje != nullptr)
        if (QString s = m->Dialog.Linje(aFitRes, i); !s.isNull())
            return s;
    return FitRes2Tekst(aFitRes, i);
}

Word FitResAntalLinjer(const tFitRes& aFitRes)
{
    const tFitModel* m = FitModel(aFitRes.FTyp);
    return m != nullptr ? m->Linjer : 0;
}

QString FitLinjerTilClip(const QStringList& linjer, int antal)
{
    QString s;
    // Each line ends in a bare CR and the whole in CR LF, so lines a and b give a, CR, b, CR, CR,
    // LF. An antal beyond the list is harmless.
    for (int i = 0; i < antal && i < linjer.size(); ++i)
        s += linjer[i] + QLatin1Char('\r');
    return s + QStringLiteral("\r\n");
}
