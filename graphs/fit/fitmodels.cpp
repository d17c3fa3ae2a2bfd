// One section per model, in the order of tDreg: a comment with its layout of FVals, then its
// value, its texts and how it is fitted, and last its entry with how the fit dialog offers it;
// the table at the end lists the entries. What all models share comes first.

#include "graphs/fit/fitmodels.h"

#include "engine/expr/evaluator.h"
#include "engine/expr/stackarr.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numbertext.h"
#include "graphs/fit/fitstream.h"
#include "graphs/fit/fittekster.h"
#include "graphs/fit/geofit.h"
#include "graphs/fit/logistic.h"
#include "graphs/fit/oscillation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// ============================== What the entries share ==============================

const QString Prik = QStringLiteral("·");

QString M(Word i)
{
    return GetRegTekst(i);
}

// A value written to the precision of its uncertainty, as the status equations write it.
QString U(double v, double d)
{
    QString s;
    TalMedUsikkerhed(20, s, v, d);
    return s;
}

// A coefficient's line: its name, then its value with its uncertainty.
QString Navngivet(const char* navn, double v, double d)
{
    return QString::fromUtf8(navn) + FitPlusMinus(v, d);
}

// The correlation coefficient's line.
QString Korrelation(double r)
{
    return M(1) + FitT8(r);
}

// Lines 1 and 2 of the layouts that begin a, sa, b, sb.
QString AogB(const tDblArr& V, Word i)
{
    return i == 1 ? Navngivet("a = ", V[0], V[1]) : Navngivet("b = ", V[2], V[3]);
}

QString AogBLinje(const tFitRes& R, Word i)
{
    return AogB(R.FVals, i);
}

// A term b of a sum is left out of the status equation, as a person would write it, when it is 0
// or smaller than its uncertainty (its text would be a lone "0").
bool LeddetBortfalder(double b, double sb)
{
    return b == 0 || std::fabs(b) < sb;
}

bool Indgang(const tDblArr& V, size_t k, double& v)
{
    if (k >= V.size())
        return false;
    v = V[k];
    return true;
}

// Box i stores V(2i): the value before its uncertainty.
bool HverAnden(const tDblArr& V, Word i, double& v)
{
    return Indgang(V, 2 * size_t(i), v);
}

// Box i stores V(i), in a layout without uncertainties.
bool Hver(const tDblArr& V, Word i, double& v)
{
    return Indgang(V, i, v);
}

// ============================== Dreg_lin: y = a*x + b ==============================
// FVals: a, sa, b, sb, r (the correlation coefficient). The least squares of y.

bool LinVaerdi(const tFitRes& R, double x, double& y)
{
    y = R.FVals[0] * x + R.FVals[2];
    return true;
}

QString LinLigning(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = a") + Prik + R.FxNavn + QStringLiteral(" + b");
}

QString LinLinje(const tFitRes& R, Word i)
{
    return i <= 2 ? AogB(R.FVals, i) : Korrelation(R.FVals[4]);
}

QString LinStatus(const tFitRes& R)
{
    const tDblArr& V = R.FVals;
    QString s = R.Fynavn + QStringLiteral(" = ") + U(V[0], V[1]) + Prik + R.FxNavn;
    if (!LeddetBortfalder(V[2], V[3]))
        s += (V[2] > 0 ? QStringLiteral(" + ") : QString()) + U(V[2], V[3]);
    return s;
}

bool LinFraLinie(const tLinie& L, tDblArr& V)
{
    V = {L.a, L.sa, L.b, L.sb, L.r};
    return true;
}

constexpr tFitModel Lin = {.Typ = Dreg_lin, .Antal = 5, .Kasser = 2, .Koef = HverAnden, .Vaerdi = LinVaerdi,
                           .Navn = 3, .Ligning = LinLigning, .Linjer = 3, .Linje = LinLinje,
                           .Status = LinStatus, .Linie = {.FraLinie = LinFraLinie},
                           .Dialog = {.Knap = "Lineær", .Plads = 0, .Geometrisk = Dreg_Geo}};

// ============================== Dreg_Geo: the orthogonal line ==============================
// FVals: theta (the angle of the line), s_theta, c, sc, r, xm, ym (the mean point). The line is
// -sin(theta)*x + cos(theta)*y + c = 0 with c = sin(theta)*xm - cos(theta)*ym, fitted by the least
// squares of the distances across it.

bool GeoVaerdi(const tFitRes& R, double x, double& y)
{
    const tDblArr& V = R.FVals;
    // A vertical line has a value only near its x, where the curve is drawn as a stroke.
    double t = 0;
    if (std::fabs(V[0]) == std::numbers::pi / 2 || TanOk(t, V[0]) != 0) {
        y = 0;
        return std::fabs(V[5] - x) < 3.0;
    }
    y = t * (x - V[5]) + V[6];
    return true;
}

// The boxes store the line's coefficients of x and y, then c.
bool GeoKoef(const tDblArr& V, Word i, double& v)
{
    if (V.size() < 3)
        return false;
    v = i == 0 ? -std::sin(V[0]) : i == 1 ? std::cos(V[0]) : V[2];
    return true;
}

QString GeoLigning(const tFitRes& R)
{
    return QStringLiteral(" a") + Prik + R.FxNavn + QStringLiteral(" + b") + Prik + R.Fynavn
           + QStringLiteral(" + c = 0");
}

// The coefficients of x and y carry the uncertainty of the angle.
QString GeoLinje(const tFitRes& R, Word i)
{
    const tDblArr& V = R.FVals;
    const double s = std::sin(V[0]);
    const double c = std::cos(V[0]);
    switch (i) {
    case 1: return Navngivet("a = ", -s, std::fabs(c * V[1]));
    case 2: return Navngivet("b = ", c, std::fabs(s * V[1]));
    case 3: return Navngivet("c = ", V[2], V[3]);
    default: return Korrelation(V[4]);
    }
}

// A term whose coefficient is 0 is left out.
QString GeoStatus(const tFitRes& R)
{
    const tDblArr& V = R.FVals;
    const double sn = std::sin(V[0]);
    const double cs = std::cos(V[0]);
    QString s;
    if (sn != 0) {
        s = U(-sn, std::fabs(cs * V[1])) + QChar(0x032D) + R.FxNavn;
        if (cs != 0)
            s += QStringLiteral(" + ");
    }
    if (cs != 0)
        s += U(cs, std::fabs(sn * V[1])) + Prik + R.Fynavn;
    if (V[2] != 0)
        s += QStringLiteral(" + ") + U(V[2], std::fabs(V[3]));
    return s + QStringLiteral(" = 0");
}

Byte GeoLinieFit(const tFitPunkter& punkter, tDblArr& V)
{
    V.assign(7, 0);
    return GeoFit(punkter, V[0], V[1], V[2], V[3], V[4], V[5], V[6]);
}

constexpr tFitModel Geo = {.Typ = Dreg_Geo, .Antal = 7, .Kasser = 3, .Koef = GeoKoef, .Vaerdi = GeoVaerdi,
                           .Ortogonal = true, .Navn = 3, .Ligning = GeoLigning, .Linjer = 4, .Linje = GeoLinje,
                           .Status = GeoStatus, .Linie = {.EgenFit = GeoLinieFit}};

// ============================== Dreg_lin0: y = a*x ==============================
// FVals: a, sa, r. Never fitted, but evaluated and described when a file holds it; as the start
// model it opens the fit dialog on the straight line.

bool Lin0Vaerdi(const tFitRes& R, double x, double& y)
{
    y = R.FVals[0] * x;
    return true;
}

QString Lin0Ligning(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = a·") + R.FxNavn;
}

QString Lin0Linje(const tFitRes& R, Word i)
{
    return i == 1 ? Navngivet("a = ", R.FVals[0], R.FVals[1]) : Korrelation(R.FVals[2]);
}

QString Lin0Status(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = ") + U(R.FVals[0], R.FVals[1]) + Prik + R.FxNavn;
}

constexpr tFitModel Lin0 = {.Typ = Dreg_lin0, .Antal = 3, .Kasser = 1, .Koef = HverAnden,
                            .Vaerdi = Lin0Vaerdi, .Navn = 4, .Ligning = Lin0Ligning, .Linjer = 2,
                            .Linje = Lin0Linje, .Status = Lin0Status, .Dialog = {.StartSom = Dreg_lin}};

// ============================== Dreg_pot: y = b*x^a ==============================
// FVals: a (the exponent), sa, b (the factor), sb. Fitted as the line ln y = a*ln x + ln b.

bool PotVaerdi(const tFitRes& R, double x, double& y)
{
    double p = 0;
    if (PowerOk(p, x, R.FVals[0]) != 0)
        return false;
    y = R.FVals[2] * p;
    return true;
}

QString PotLigning(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = b") + Prik + R.FxNavn + QStringLiteral(" ") + QChar(0x0363);
}

QString PotStatus(const tFitRes& R)
{
    const tDblArr& V = R.FVals;
    return R.Fynavn + QStringLiteral(" = ") + U(V[2], V[3]) + Prik + R.FxNavn + QStringLiteral("^ ")
           + U(V[0], V[1]);
}

// The slope is a, the factor b = e^intercept with sb = |b * s_intercept|.
bool PotFraLinie(const tLinie& L, tDblArr& V)
{
    ClearCalcErr();
    const double b = CalcExp(L.b);
    V = {L.a, L.sa, b, CalcAbs(CalcMul(b, L.sb))};
    return CalcErr == 0;
}

constexpr tFitModel Pot = {.Typ = Dreg_pot, .Antal = 4, .Kasser = 2, .Koef = HverAnden, .Vaerdi = PotVaerdi,
                           .KunPositivX = true, .Navn = 5, .Ligning = PotLigning, .Linjer = 2,
                           .Linje = AogBLinje, .Status = PotStatus,
                           .Linie = {.Ln = LFLn_xy, .Vaegt = LFus_Log, .FraLinie = PotFraLinie},
                           .Dialog = {.Knap = "Potens", .Plads = 1}};

// ============================== Dreg_exp: y = b*a^x ==============================
// FVals: a = e^k, sa, b, sb, |k|, sk, |x2|, s_x2: k is the slope of the line ln y = k*x + ln b,
// x2 = ln 2 / k the x distance over which y doubles (k > 0) or halves. The header tells which.

bool EkspVaerdi(const tFitRes& R, double x, double& y)
{
    double p = 0;
    if (PowerOk(p, R.FVals[0], x) != 0)
        return false;
    y = R.FVals[2] * p;
    return true;
}

QString EkspLigning(const tFitRes& R)
{
    const QString& x = R.FxNavn;
    QString s = R.Fynavn + QStringLiteral(" = b") + Prik + QStringLiteral("a^ ") + x;
    if (R.FVals[0] < 1)
        s += QStringLiteral(" = b") + Prik + QStringLiteral("exp(-k") + Prik + x + QStringLiteral(") = b") + Prik
             + QStringLiteral("0.5^(") + x + QStringLiteral("/x½)");
    else
        s += QStringLiteral(" = b") + Prik + QStringLiteral("exp(k") + Prik + x + QStringLiteral(") = b") + Prik
             + QStringLiteral("2^(") + x + QStringLiteral("/x") + QChar(0x2082) + QStringLiteral(")");
    return s;
}

QString EkspLinje(const tFitRes& R, Word i)
{
    const tDblArr& V = R.FVals;
    switch (i) {
    case 1:
    case 2: return AogB(V, i);
    case 3: return Navngivet("k = ", V[4], V[5]);
    default:
        return (V[0] < 1 ? QStringLiteral("x½ = ") : QStringLiteral("x") + QChar(0x2082) + QStringLiteral(" = "))
               + FitPlusMinus(V[6], V[7]);
    }
}

QString EkspStatus(const tFitRes& R)
{
    const tDblArr& V = R.FVals;
    return R.Fynavn + QStringLiteral(" = ") + U(V[2], V[3]) + Prik + U(V[0], V[1]) + QStringLiteral("^")
           + R.FxNavn;
}

// From the slope k of ln y and its intercept B.
bool EkspFraLinie(const tLinie& L, tDblArr& V)
{
    ClearCalcErr();
    const double k = L.a;
    // An uncertainty below 1e-8 of k is rounding of an exact fit, for a falling y as well.
    double sk = std::fabs(L.sa);
    if (sk < std::fabs(k) * 1e-8)
        sk = 0;
    const double a = CalcExp(k);
    const double b = CalcExp(L.b);
    const double x2 = CalcDiv(std::numbers::ln2, k);
    V = {a,
         CalcAbs(CalcMul(a, sk)),
         b,
         CalcAbs(CalcMul(b, L.sb)),
         std::fabs(k),
         sk,
         std::fabs(x2),
         CalcAbs(CalcMul(x2, CalcDiv(sk, k)))};
    return CalcErr == 0;
}

// The fit dialog writes the header in x and y with a combining x for the exponent, and names the
// doubling distance x2; before the fit, and after a failed one, its header is the bare equation.
QString EkspDialogLinje(const tFitRes& R, Word i)
{
    const tDblArr& V = R.FVals;
    const QString ligning = QStringLiteral("y = b") + Prik + QStringLiteral("a ") + QChar(0x036F);
    const bool fittet = V.size() >= 8;  // the layout's eight values
    if (i == 0 && !fittet)
        return M(6) + ligning;
    if (!fittet)
        return QString();
    const bool vokser = V[0] > 1;  // k > 0
    if (i == 0) {
        const QString s = M(6) + QStringLiteral(" ") + ligning;
        if (vokser)
            return s + QStringLiteral(" = b") + Prik + QStringLiteral("exp(k") + Prik + QStringLiteral("x) = b") + Prik
                   + QStringLiteral("2^(x/x2)");
        return s + QStringLiteral(" = b") + Prik + QStringLiteral("exp(-k") + Prik + QStringLiteral("x) = b") + Prik
               + QStringLiteral("0.5^(x/x½)");
    }
    if (i == 4)
        return (vokser ? QStringLiteral("x2 = ") : QStringLiteral("x½ = ")) + FitPlusMinus(V[6], V[7]);
    return QString();
}

constexpr tFitModel Eksp = {.Typ = Dreg_exp, .Antal = 8, .Kasser = 4, .Koef = HverAnden, .Vaerdi = EkspVaerdi,
                            .Navn = 6, .Ligning = EkspLigning, .LigningLaeserVaerdier = true, .Linjer = 4,
                            .Linje = EkspLinje, .Status = EkspStatus,
                            .Linie = {.Ln = LFLn_y, .Vaegt = LFus_Log, .FraLinie = EkspFraLinie},
                            .Dialog = {.Knap = "Eksponentiel", .Plads = 2, .Linje = EkspDialogLinje}};

// ============================== Dreg_Log: y = a*ln x + b ==============================
// FVals: a, sa, b, sb. Fitted as the line through (ln x, y).

bool LogVaerdi(const tFitRes& R, double x, double& y)
{
    if (x <= 0)
        return false;
    y = R.FVals[0] * std::log(x) + R.FVals[2];
    return true;
}

QString LogLigning(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = a") + QStringLiteral("·LN(") + R.FxNavn + QStringLiteral(") + b");
}

QString LogStatus(const tFitRes& R)
{
    const tDblArr& V = R.FVals;
    QString s = R.Fynavn + QStringLiteral(" = ") + U(V[0], V[1]) + Prik + QStringLiteral("LN(") + R.FxNavn
                + QStringLiteral(")");
    if (!LeddetBortfalder(V[2], V[3]))
        s += QStringLiteral(" ") + (V[2] > 0 ? QStringLiteral("+ ") : QString()) + U(V[2], V[3]);
    return s;
}

bool LogFraLinie(const tLinie& L, tDblArr& V)
{
    V = {L.a, L.sa, L.b, L.sb};
    return true;
}

constexpr tFitModel Log = {.Typ = Dreg_Log, .Antal = 4, .Kasser = 2, .Koef = HverAnden, .Vaerdi = LogVaerdi,
                           .KunPositivX = true, .Navn = 7, .Ligning = LogLigning, .Linjer = 2,
                           .Linje = AogBLinje, .Status = LogStatus,
                           .Linie = {.Ln = LFLn_x, .FraLinie = LogFraLinie},
                           .Dialog = {.Knap = "Logaritmisk", .Plads = 3}};

// ============================== dreg_lgs: y = M / (1 + c*e^(-b*x)) ==============================
// FVals: M, 0, b, 0, c, 0 (the fit gives no uncertainties). Fitted by Levenberg-Marquardt with
// the parameters (M, b, c); the curve stays between 0 and M.

bool LgsVaerdi(const tFitRes& R, double x, double& y)
{
    const tDblArr& V = R.FVals;
    // An e^(-b*x) beyond the range is an overflow, though the quotient would tend to 0.
    const double e = std::exp(-V[2] * x);
    y = V[0] / (V[4] * e + 1);
    return std::isfinite(e);
}

void LgsYOmraade(const tDblArr& V, double& y1, double& y2)
{
    y1 = 0;
    y2 = V[0];
}

QString LgsLigning(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = M / (1 + c") + Prik + QStringLiteral("exp(-b") + Prik + R.FxNavn
           + QStringLiteral(") )");
}

QString LgsLinje(const tFitRes& R, Word i)
{
    const char* const navne[] = {"M = ", "b = ", "c = "};
    return QString::fromUtf8(navne[i - 1]) + FitT6(R.FVals[2 * size_t(i - 1)]);
}

QString LgsStatus(const tFitRes& R)
{
    const tDblArr& V = R.FVals;
    return R.Fynavn + QStringLiteral(" = ") + FitT6(V[0]) + QStringLiteral(" / (1 + ") + FitT6(V[4]) + Prik
           + QStringLiteral("exp(-") + FitT6(V[2]) + Prik + R.FxNavn + QStringLiteral("))");
}

// The start guess reads CalcErr after its sums, so it starts from none.
Byte LgsStart(const tFitPunkter& punkter, tDblArr& a)
{
    ClearCalcErr();
    return LgsStartGaet(punkter, a[0], a[1], a[2]);
}

tDblArr LgsVaerdier(const tDblArr& a)
{
    return {a[0], 0, a[1], 0, a[2], 0};
}

constexpr tFitModel Lgs = {.Typ = dreg_lgs, .Antal = 6, .Kasser = 3, .Koef = HverAnden, .Vaerdi = LgsVaerdi,
                           .YOmraade = LgsYOmraade, .Navn = 8, .Ligning = LgsLigning, .Linjer = 3,
                           .Linje = LgsLinje, .Status = LgsStatus,
                           .Mrq = {.Parametre = 3, .Model = LgsModel, .StartGaet = LgsStart,
                                   .Vaerdier = LgsVaerdier},
                           .Dialog = {.Knap = "Logistisk", .Plads = 5}};

// ============================== dreg_svg: y = A*sin(w*x + phi) + B ==============================
// FVals: A, w, phi, B, the parameters of its Levenberg-Marquardt fit; the curve stays between
// B - A and B + A.

bool SvgVaerdi(const tFitRes& R, double x, double& y)
{
    const tDblArr& V = R.FVals;
    y = V[0] * std::sin(V[1] * x + V[2]) + V[3];
    return true;
}

void SvgYOmraade(const tDblArr& V, double& y1, double& y2)
{
    y1 = V[3] - V[0];
    y2 = V[3] + V[0];
}

QString SvgLigning(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = A") + Prik + QStringLiteral("sin(") + QStringLiteral("ω") + Prik
           + R.FxNavn + QStringLiteral(" + ") + QStringLiteral("φ") + QStringLiteral(") + B");
}

QString SvgLinje(const tFitRes& R, Word i)
{
    const char* const navne[] = {"A = ", "ω = ", "φ = ", "B = "};
    return QString::fromUtf8(navne[i - 1]) + FitT6(R.FVals[i - 1]);
}

QString SvgStatus(const tFitRes& R)
{
    const tDblArr& V = R.FVals;
    return R.Fynavn + QStringLiteral(" = ") + FitT6(V[0]) + Prik + QStringLiteral("sin(") + FitT6(V[1]) + Prik
           + R.FxNavn + QStringLiteral(" + ") + FitT6(V[2]) + QStringLiteral(") + ") + FitT6(V[3]);
}

Byte SvgStart(const tFitPunkter& punkter, tDblArr& a)
{
    return SvgStartGaet(punkter, a[0], a[1], a[2], a[3]);
}

constexpr tFitModel Svg = {.Typ = dreg_svg, .Antal = 4, .Kasser = 4, .Koef = Hver, .Vaerdi = SvgVaerdi,
                           .YOmraade = SvgYOmraade, .Navn = 9, .Ligning = SvgLigning, .Linjer = 4,
                           .Linje = SvgLinje, .Status = SvgStatus,
                           .Mrq = {.Parametre = 4, .Model = SvgModel, .StartGaet = SvgStart},
                           .Dialog = {.Knap = "Svingning", .Plads = 6}};

// ============================== Dreg_pol: y = c0 + c1*x + ... + cn*x^n ==============================
// FVals: c0 .. cn, the constant term first; a stored record is of degree 0 to 5. Its one box
// names a column, whose row j receives cj. The fit dialog fits it to the degree in its box.

bool PolVaerdi(const tFitRes& R, double x, double& y)
{
    const tDblArr& V = R.FVals;
    // Horner's rule from the highest coefficient down.
    y = V.back();
    for (size_t j = V.size() - 1; j-- > 0;)
        y = y * x + V[j];
    return true;
}

// The general equation from y on, in the header and as the status equation:
// y = c0 + c1*x...+ cn*x^n.
QString PolLigning(const tFitRes& R)
{
    const QString& x = R.FxNavn;
    return R.Fynavn + QStringLiteral(" = c") + QChar(0x2080) + QStringLiteral(" + c") + QChar(0x2081) + Prik + x
           + QStringLiteral("...") + QStringLiteral("+ c") + QStringLiteral("ₙ") + Prik + x + QStringLiteral("ⁿ");
}

// The coefficients on one line, when they are few enough for it.
QString PolKoefficienter(const tDblArr& V)
{
    if (V.empty() || V.size() > 6)
        return QString();
    QStringList dele;
    for (const double c : V)
        dele << FitT6(c);
    return dele.join(QStringLiteral(" ; "));
}

QString PolLinje(const tFitRes& R, Word i)
{
    return i == 1 ? M(29) : PolKoefficienter(R.FVals);
}

constexpr tFitModel Pol = {.Typ = Dreg_pol, .Antal = 1, .GemtHoejst = 6, .Kasser = 1, .KasseSoejle = true,
                           .Koef = Hver, .Vaerdi = PolVaerdi, .Navn = 10, .Ligning = PolLigning, .Linjer = 2,
                           .Linje = PolLinje, .Status = PolLigning,
                           .Dialog = {.Knap = "Polynomium", .Plads = 4, .Grad = true}};

// ============================== dreg_Brg: a user formula ==============================
// FVals: the values of the objects the formula refers to, in the order of first reference, the
// fitted parameters among them holding their fitted values; FxNavn holds the formula and FCode
// its code, with x in slot 0 of its frame and FVals[j] in slot j + 1. The formula is fitted by
// the graph's user-formula fit (graphs/dialogs/fitkurve), which needs the document's objects.

// The frame x, V0, V1, ... on a stack of its own.
bool BrgVaerdi(const tFitRes& R, double x, double& y)
{
    if (R.FCode.IsEmpty())
        return false;
    tStackArr stack;
    if (!stack.Push(x))
        return false;
    for (const double v : R.FVals)
        if (!stack.Push(v))
            return false;
    Integer err = 0;
    return UdregnVaerdiOk(R.FCode, stack, 0, y, err);
}

// The fitted formula, in the header and as the status equation.
QString BrgLigning(const tFitRes& R)
{
    return R.Fynavn + QStringLiteral(" = ") + R.FxNavn;
}

QString BrgLinje(const tFitRes&, Word)
{
    return M(11);
}

constexpr tFitModel Brg = {.Typ = dreg_Brg, .Antal = 0, .GemtHoejst = MaxBrugerVaerdier, .Kode = true,
                           .Vaerdi = BrgVaerdi, .Ligning = BrgLigning, .Linjer = 1, .Linje = BrgLinje,
                           .Status = BrgLigning, .Dialog = {.Knap = "Brugerdefineret", .Plads = 7}};

// ============================== The table ==============================

constexpr const tFitModel* Modeller[] = {&Lin, &Geo, &Lin0, &Pot, &Eksp, &Log, &Lgs, &Svg, &Pol, &Brg};

// Entry t is model t: the byte of a stored record is its index.
constexpr bool ITypensOrden()
{
    if (std::size(Modeller) != DregAntal)
        return false;
    for (Byte t = 0; t < DregAntal; ++t)
        if (Modeller[t]->Typ != t)
            return false;
    return true;
}
static_assert(ITypensOrden(), "the table holds every model at its ordinal");

// The fit dialog's buttons stand at the places 0 .. n - 1, one at each.
constexpr bool KnappernesPladser()
{
    Word n = 0;
    for (const tFitModel* m : Modeller)
        n += m->Dialog.Knap != nullptr ? 1 : 0;
    for (Word plads = 0; plads < n; ++plads) {
        int k = 0;
        for (const tFitModel* m : Modeller)
            k += m->Dialog.Knap != nullptr && m->Dialog.Plads == plads ? 1 : 0;
        if (k != 1)
            return false;
    }
    return true;
}
static_assert(KnappernesPladser(), "one button at each place of the fit dialog");

} // namespace

const tFitModel* FitModel(tDreg t)
{
    return Byte(t) < DregAntal ? Modeller[Byte(t)] : nullptr;
}

std::vector<const tFitModel*> FitDialogModeller()
{
    std::vector<const tFitModel*> v;
    for (const tFitModel* m : Modeller)
        if (m->Dialog.Knap != nullptr)
            v.push_back(m);
    std::ranges::sort(v, {}, [](const tFitModel* m) { return m->Dialog.Plads; });
    return v;
}

const tFitModel& FitModelTilAkser(tLFLn akser)
{
    for (const tFitModel* m : Modeller)
        if (m->Linie.FraLinie != nullptr && m->Linie.Ln == akser)
            return *m;
    return Lin;
}
