// The texts of fit records: the header, coefficient, correlation and hint lines of every model,
// the status equation with its numbers, and the clipboard text of result lines.

#include "graphs/fit/fittekster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The names x and y end up in the header and status lines; for a user formula the x name carries
// the formula itself, as in "a*x+b".
tFitRes Post(tDreg t, tDblArr v, const char* x = "x", const char* y = "y")
{
    tFitRes R;
    R.FTyp = t;
    R.FVals = std::move(v);
    R.FxNavn = QString::fromUtf8(x);
    R.Fynavn = QString::fromUtf8(y);
    return R;
}

QStringList Linjer(const tFitRes& R)
{
    QStringList l;
    // The status line is included, so a record always gives seven lines, and the empty ones
    // between are compared too.
    for (Word i = 0; i <= FitStatusLinje; ++i)
        l << FitRes2Tekst(R, i);
    return l;
}

QStringList U8(std::initializer_list<const char*> l)
{
    QStringList s;
    for (const char* c : l)
        s << QString::fromUtf8(c);
    return s;
}

const QString Hint = QStringLiteral("Angiv evt. variable, hvor resultaterne skal gemmes");

TEST(FitTekster, TheMessageTable)
{
    EXPECT_EQ(GetRegTekst(1), "Korrelation: ");
    EXPECT_EQ(GetRegTekst(2), Hint);
    EXPECT_EQ(GetRegTekst(15), QString::fromUtf8("Udtrykkets uafhængige variabel skal enten være søjlenavn eller x"));
    EXPECT_EQ(GetRegTekst(27), "Der kunne ikke beregnes et resultat");
    EXPECT_EQ(GetRegTekst(29), "Koefficienterne: ");
    // Messages are numbered from 1 to 29; a number just outside gives an empty text.
    EXPECT_EQ(GetRegTekst(0), "");
    EXPECT_EQ(GetRegTekst(30), "");
}

TEST(FitTekster, EveryModelsLines)
{
    const double pi = std::numbers::pi;
    // The uncertainty sets the decimals: 2.01 with 0.0252 becomes "2.01 ± 0.03". An uncertainty of
    // 0 drops the ± part, and the value then shows up to five digits, as ln 2 does in 0.69315. The
    // exponential header follows a: 0.5 gives exp(-k·x) and a halving distance, 2 gives exp(k·t)
    // and a doubling distance, while the stored k is positive in both.
    const struct {
        tFitRes R;
        QStringList linjer;  // lines 0 .. 6
    } cases[] = {
        {Post(Dreg_lin, {2.01, 0.0252, 0.98, 0.0616, 0.99975}, "t", "s"),
         U8({"Lineær regression: s = a·t + b", "a = 2.01 ± 0.03", "b = 0.98 ± 0.06", "Korrelation: 0.9998", "",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "s = 2.01·t + 0.98"})},
        // A negative b carries its own sign.
        {Post(Dreg_lin, {2, 0, -1, 0, 1}),
         U8({"Lineær regression: y = a·x + b", "a = 2", "b = -1", "Korrelation: 1.000", "",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "y = 2·x-1"})},
        {Post(Dreg_Geo, {pi / 4, 0, 0.5, 0, 1, 1, 2}),
         U8({"Lineær regression:  a·x + b·y + c = 0", "a = -0.70711", "b = 0.70711", "c = 0.5",
             "Korrelation: 1.000", "Angiv evt. variable, hvor resultaterne skal gemmes",
             "-0.70711̭x + 0.70711·y + 0.5 = 0"})},
        {Post(Dreg_lin0, {2, 0, 1}),
         U8({"Proportionalitet: y = a·x", "a = 2", "Korrelation: 1.000", "", "",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "y = 2·x"})},
        {Post(Dreg_pot, {2, 0, 3, 0}),
         U8({"Potens: y = b·x ͣ", "a = 2", "b = 3", "", "", "Angiv evt. variable, hvor resultaterne skal gemmes",
             "y = 3·x^ 2"})},
        {Post(Dreg_exp, {0.5, 0, 3, 0, std::log(2), 0, 1, 0}),
         U8({"Eksponentiel: y = b·a^ x = b·exp(-k·x) = b·0.5^(x/x½)", "a = 0.5", "b = 3", "k = 0.69315", "x½ = 1",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "y = 3·0.5^x"})},
        {Post(Dreg_exp, {2, 0, 3, 0, std::log(2), 0, 1, 0}, "t", "N"),
         U8({"Eksponentiel: N = b·a^ t = b·exp(k·t) = b·2^(t/x₂)", "a = 2", "b = 3", "k = 0.69315", "x₂ = 1",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "N = 3·2^t"})},
        {Post(Dreg_Log, {2, 0, 1, 0}),
         U8({"Logaritmisk: y = a·LN(x) + b", "a = 2", "b = 1", "", "",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "y = 2·LN(x) + 1"})},
        {Post(dreg_lgs, {10, 0, 1, 0, 4, 0}),
         U8({"Logistisk: y = M / (1 + c·exp(-b·x) )", "M = 10.00", "b = 1.000", "c = 4.000", "",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "y = 10.00 / (1 + 4.000·exp(-1.000·x))"})},
        {Post(dreg_svg, {2, 3, 0.5, 1}),
         U8({"Svingning: y = A·sin(ω·x + φ) + B", "A = 2.000", "ω = 3.000", "φ = 0.5000", "B = 1.000",
             "Angiv evt. variable, hvor resultaterne skal gemmes", "y = 2.000·sin(3.000·x + 0.5000) + 1.000"})},
        {Post(Dreg_pol, {1, 0, 1}),
         U8({"Polynomium: y = c₀ + c₁·x...+ cₙ·xⁿ", "Koefficienterne: ", "1.000 ; 0.000 ; 1.000", "", "", "",
             "y = c₀ + c₁·x...+ cₙ·xⁿ"})},
        {Post(dreg_Brg, {2, 1}, "a*x+b"),
         U8({"y = a*x+b", "Værdierne findes i tabellerne", "", "", "", "", "y = a*x+b"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Linjer(c.R), c.linjer) << int(c.R.FTyp);
}

// The status equation leaves out a b that is 0 or smaller than its uncertainty, as a person
// would write it.
TEST(FitTekster, TheStatusEquationDropsATermOfNothing)
{
    // With b = 0.004 and uncertainty 0.01 the term vanishes whatever its sign; 0.5 with the same
    // uncertainty stays and is written with two decimals, as 0.50.
    const struct {
        tDreg t;
        double b;
        double sb;
        const char* linje;
    } cases[] = {
        {Dreg_lin, 0, 0, "y = 2·x"},
        {Dreg_lin, -0.004, 0.01, "y = 2·x"},
        {Dreg_lin, 0.004, 0.01, "y = 2·x"},
        {Dreg_lin, 0.5, 0.01, "y = 2·x + 0.50"},
        {Dreg_Log, 0, 0, "y = 2·LN(x)"},
        {Dreg_Log, 0.004, 0.01, "y = 2·LN(x)"},
        {Dreg_Log, -0.5, 0.01, "y = 2·LN(x) -0.50"},
    };
    for (const auto& c : cases) {
        // The line needs a fifth value, its correlation, which the logarithmic model does not
        // store; a record too short for its model would give an empty text instead of an equation.
        const tDblArr v = c.t == Dreg_lin ? tDblArr{2, 0, c.b, c.sb, 1} : tDblArr{2, 0, c.b, c.sb};
        EXPECT_EQ(FitRes2Tekst(Post(c.t, v), FitStatusLinje), QString::fromUtf8(c.linje)) << c.b;
    }
}

TEST(FitTekster, APolynomialListsAtMostSixCoefficients)
{
    EXPECT_EQ(FitRes2Tekst(Post(Dreg_pol, {1, 2, 3, 4, 5, 6}), 2),
              "1.000 ; 2.000 ; 3.000 ; 4.000 ; 5.000 ; 6.000");
    // Seven coefficients give an empty line, not a list cut after the sixth.
    EXPECT_EQ(FitRes2Tekst(Post(Dreg_pol, {1, 2, 3, 4, 5, 6, 7}), 2), "");
    // Its header needs no coefficient: the fit dialog shows it before the fit.
    EXPECT_EQ(FitRes2Tekst(Post(Dreg_pol, {}), 0), QString::fromUtf8("Polynomium: y = c₀ + c₁·x...+ cₙ·xⁿ"));
}

// A record from a file with fewer values than its model needs describes nothing it lacks.
TEST(FitTekster, AShortRecordHasNoLines)
{
    for (Word i = 1; i <= FitStatusLinje; ++i) {
        EXPECT_EQ(FitRes2Tekst(Post(Dreg_lin, {2, 0}), i), "") << i;
        EXPECT_EQ(FitRes2Tekst(Post(Dreg_Geo, {1, 0, 0, 0, 1}), i), "") << i;
    }
    // Unlike the polynomial's, this header cannot be written without values, because a decides
    // between the halving and the doubling form.
    EXPECT_EQ(FitRes2Tekst(Post(Dreg_exp, {}), 0), "");
    EXPECT_EQ(FitRes2Tekst(Post(tDreg(12), {1, 2, 3}), 0), "");
    // The record is complete here; 7 is simply one past the status line.
    EXPECT_EQ(FitRes2Tekst(Post(Dreg_lin, {2, 0, 1, 0, 1}), 7), "");
}

TEST(FitTekster, TheClipboardTextEndsEachLineWithCRAndTheWholeWithCRLF)
{
    const QStringList l = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // The second argument is how many lines to take, so "c" is left out. "a" and "b" each get
    // their CR, and the closing CRLF follows the last of these, which gives two CRs in a row.
    EXPECT_EQ(FitLinjerTilClip(l, 2), "a\rb\r\r\n");
    // Taking no lines still leaves the closing CRLF.
    EXPECT_EQ(FitLinjerTilClip(l, 0), "\r\n");
}

} // namespace
