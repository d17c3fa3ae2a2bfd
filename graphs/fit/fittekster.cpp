#include "graphs/fit/fittekster.h"

#include "engine/text/numbertext.h"

#include <cmath>

namespace {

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

const QString Prik = QStringLiteral("·");

QString M(Word i) { return GetRegTekst(i); }

// A value written to the precision of its uncertainty, as the status equation writes it.
QString U(double v, double d)
{
    QString s;
    TalMedUsikkerhed(20, s, v, d);
    return s;
}

// A term b of a sum is left out of the equation, as a person would write it, when it is 0 or
// smaller than its uncertainty (its text would be a lone "0").
bool LeddetBortfalder(double b, double sb)
{
    return b == 0 || std::fabs(b) < sb;
}

// The polynomial's general equation, from y on: y = c0 + c1*x...+ cn*x^n.
QString PolLigning(const QString& x, const QString& y)
{
    return y + QStringLiteral(" = c") + QChar(0x2080) + QStringLiteral(" + c") + QChar(0x2081) + Prik + x
           + QStringLiteral("...") + QStringLiteral("+ c") + QStringLiteral("ₙ") + Prik + x
           + QStringLiteral("ⁿ");
}

QString Overskrift(const tFitRes& R)
{
    const QString& x = R.FxNavn;
    const QString& y = R.Fynavn;
    const tDblArr& V = R.FVals;
    switch (R.FTyp) {
    case Dreg_lin: return M(3) + y + QStringLiteral(" = a") + Prik + x + QStringLiteral(" + b");
    case Dreg_Geo:
        return M(3) + QStringLiteral(" a") + Prik + x + QStringLiteral(" + b") + Prik + y
               + QStringLiteral(" + c = 0");
    case Dreg_lin0: return M(4) + y + QStringLiteral(" = a·") + x;
    case Dreg_pot: return M(5) + y + QStringLiteral(" = b") + Prik + x + QStringLiteral(" ") + QChar(0x0363);
    case Dreg_exp: {
        QString s = M(6) + y + QStringLiteral(" = b") + Prik + QStringLiteral("a^ ") + x;
        if (V[0] < 1)
            s += QStringLiteral(" = b") + Prik + QStringLiteral("exp(-k") + Prik + x + QStringLiteral(") = b")
                 + Prik + QStringLiteral("0.5^(") + x + QStringLiteral("/x½)");
        else
            s += QStringLiteral(" = b") + Prik + QStringLiteral("exp(k") + Prik + x + QStringLiteral(") = b")
                 + Prik + QStringLiteral("2^(") + x + QStringLiteral("/x") + QChar(0x2082) + QStringLiteral(")");
        return s;
    }
    case Dreg_Log: return M(7) + y + QStringLiteral(" = a") + QStringLiteral("·LN(") + x + QStringLiteral(") + b");
    case dreg_lgs:
        return M(8) + y + QStringLiteral(" = M / (1 + c") + Prik + QStringLiteral("exp(-b") + Prik + x
               + QStringLiteral(") )");
    case dreg_svg:
        return M(9) + y + QStringLiteral(" = A") + Prik + QStringLiteral("sin(") + QStringLiteral("ω") + Prik + x
               + QStringLiteral(" + ") + QStringLiteral("φ") + QStringLiteral(") + B");
    case Dreg_pol: return M(10) + PolLigning(x, y);
    case dreg_Brg: return y + QStringLiteral(" = ") + x;
    }
    return QString();
}

QString Navngivet(const char* navn, double v, double d)
{
    return QString::fromUtf8(navn) + FitPlusMinus(v, d);
}

QString PolKoefficienter(const tDblArr& V)
{
    if (V.empty() || V.size() > 6)
        return QString();
    QStringList dele;
    for (const double c : V)
        dele << FitT6(c);
    return dele.join(QStringLiteral(" ; "));
}

// Lines 1 .. 5.
QString KoefficientLinje(const tFitRes& R, Word i)
{
    const tDblArr& V = R.FVals;
    const QString hint = i == 5 ? M(2) : QString();
    switch (R.FTyp) {
    case Dreg_lin:
        switch (i) {
        case 1: return Navngivet("a = ", V[0], V[1]);
        case 2: return Navngivet("b = ", V[2], V[3]);
        case 3: return M(1) + FitT8(V[4]);
        default: return hint;
        }
    case Dreg_Geo: {
        const double s = std::sin(V[0]);
        const double c = std::cos(V[0]);
        switch (i) {
        case 1: return Navngivet("a = ", -s, std::fabs(c * V[1]));
        case 2: return Navngivet("b = ", c, std::fabs(s * V[1]));
        case 3: return Navngivet("c = ", V[2], V[3]);
        case 4: return M(1) + FitT8(V[4]);
        default: return hint;
        }
    }
    case Dreg_lin0:
        switch (i) {
        case 1: return Navngivet("a = ", V[0], V[1]);
        case 2: return M(1) + FitT8(V[2]);
        default: return hint;
        }
    case Dreg_pot:
    case Dreg_Log:
        switch (i) {
        case 1: return Navngivet("a = ", V[0], V[1]);
        case 2: return Navngivet("b = ", V[2], V[3]);
        default: return hint;
        }
    case Dreg_exp:
        switch (i) {
        case 1: return Navngivet("a = ", V[0], V[1]);
        case 2: return Navngivet("b = ", V[2], V[3]);
        case 3: return Navngivet("k = ", V[4], V[5]);
        case 4:
            return (V[0] < 1 ? QStringLiteral("x½ = ") : QStringLiteral("x") + QChar(0x2082) + QStringLiteral(" = "))
                   + FitPlusMinus(V[6], V[7]);
        default: return hint;
        }
    case dreg_lgs:
        switch (i) {
        case 1: return QStringLiteral("M = ") + FitT6(V[0]);
        case 2: return QStringLiteral("b = ") + FitT6(V[2]);
        case 3: return QStringLiteral("c = ") + FitT6(V[4]);
        default: return hint;
        }
    case dreg_svg:
        switch (i) {
        case 1: return QStringLiteral("A = ") + FitT6(V[0]);
        case 2: return QStringLiteral("ω = ") + FitT6(V[1]);
        case 3: return QStringLiteral("φ = ") + FitT6(V[2]);
        case 4: return QStringLiteral("B = ") + FitT6(V[3]);
        default: return hint;
        }
    case Dreg_pol:
        switch (i) {
        case 1: return M(29);
        case 2: return PolKoefficienter(V);
        default: return QString();
        }
    case dreg_Brg: return i == 1 ? M(11) : QString();
    }
    return QString();
}

// Line 6: the equation with the numbers filled in.
QString StatusLigning(const tFitRes& R)
{
    const QString& x = R.FxNavn;
    const QString& y = R.Fynavn;
    const tDblArr& V = R.FVals;
    const QString lig = y + QStringLiteral(" = ");
    switch (R.FTyp) {
    case Dreg_lin: {
        QString s = lig + U(V[0], V[1]) + Prik + x;
        if (!LeddetBortfalder(V[2], V[3]))
            s += (V[2] > 0 ? QStringLiteral(" + ") : QString()) + U(V[2], V[3]);
        return s;
    }
    case Dreg_lin0: return lig + U(V[0], V[1]) + Prik + x;
    case Dreg_pot: return lig + U(V[2], V[3]) + Prik + x + QStringLiteral("^ ") + U(V[0], V[1]);
    case Dreg_exp: return lig + U(V[2], V[3]) + Prik + U(V[0], V[1]) + QStringLiteral("^") + x;
    case Dreg_Log: {
        QString s = lig + U(V[0], V[1]) + Prik + QStringLiteral("LN(") + x + QStringLiteral(")");
        if (!LeddetBortfalder(V[2], V[3]))
            s += QStringLiteral(" ") + (V[2] > 0 ? QStringLiteral("+ ") : QString()) + U(V[2], V[3]);
        return s;
    }
    case Dreg_Geo: {
        const double sn = std::sin(V[0]);
        const double cs = std::cos(V[0]);
        QString s;
        if (sn != 0) {
            s = U(-sn, std::fabs(cs * V[1])) + QChar(0x032D) + x;
            if (cs != 0)
                s += QStringLiteral(" + ");
        }
        if (cs != 0)
            s += U(cs, std::fabs(sn * V[1])) + Prik + y;
        if (V[2] != 0)
            s += QStringLiteral(" + ") + U(V[2], std::fabs(V[3]));
        return s + QStringLiteral(" = 0");
    }
    case dreg_lgs:
        return lig + FitT6(V[0]) + QStringLiteral(" / (1 + ") + FitT6(V[4]) + Prik + QStringLiteral("exp(-")
               + FitT6(V[2]) + Prik + x + QStringLiteral("))");
    case dreg_svg:
        return lig + FitT6(V[0]) + Prik + QStringLiteral("sin(") + FitT6(V[1]) + Prik + x + QStringLiteral(" + ")
               + FitT6(V[2]) + QStringLiteral(") + ") + FitT6(V[3]);
    case Dreg_pol: return PolLigning(x, y);
    case dreg_Brg: return lig + x;
    }
    return QString();
}

} // namespace

QString GetRegTekst(Word i)
{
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
    const Integer mindst = FitResMindsteAntal(aFitRes.FTyp);
    if (mindst < 0 || i > FitStatusLinje)
        return;
    // Only the exponential's header reads a coefficient (whether y grows or falls); the fit
    // dialog shows the others' headers before there are any.
    const bool udenVaerdier = i == 0 && aFitRes.FTyp != Dreg_exp;
    if (!udenVaerdier && aFitRes.FVals.size() < size_t(mindst))
        return;
    if (i == 0)
        s = Overskrift(aFitRes);
    else if (i == FitStatusLinje)
        s = StatusLigning(aFitRes);
    else
        s = KoefficientLinje(aFitRes, i);
}

QString FitRes2Tekst(const tFitRes& aFitRes, Word i)
{
    QString s;
    FitRes2Tekst(aFitRes, i, s);
    return s;
}

QString FitLinjerTilClip(const QStringList& linjer, int antal)
{
    QString s;
    for (int i = 0; i < antal && i < linjer.size(); ++i)
        s += linjer[i] + QLatin1Char('\r');
    return s + QStringLiteral("\r\n");
}
