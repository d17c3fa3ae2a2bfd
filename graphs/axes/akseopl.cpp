/*
 * Maps one axis's values to pixels and back, chooses its ticks and numbers, and turns range ends
 * into text and text into range ends. The dialog fields feed Nyeakser, which sets FR1 and FR2;
 * BeregnInddeling then derives the scale a and hands over to TilvaekstInddel for regular steps or
 * ArrayInddel for listed values. The pixel ends, ScrMax and the label metrics must be in place
 * before that call, since the mappings and the position texts depend on a. Values are kept in SI,
 * but both subdivision methods switch the range to the axis unit while they work and convert it
 * back before returning. Arithmetic that may overflow goes through guarded calls, whose shared
 * error code is cleared before a chain and read after it.
 */
#include "graphs/axes/akseopl.h"

#include "datamodel/graphobjects.h"
#include "engine/text/chartests.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numberformat.h"
#include "engine/text/numbertext.h"
#include "engine/expr/scanner.h"
#include "engine/text/units.h"
#include "graphs/geometry/axishelpers.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

constexpr double LnTi = std::numbers::ln10;

// No list grows beyond this many values, whatever a range asks for: an axis has no more pixels.
constexpr size_t MaxMaerker = 4000;

// 10 to the n-th power, correctly rounded (0.1 is the Double nearest to a tenth).
double P10(Integer n)
{
    return std::pow(10.0, double(n));
}

// One guarded operation: r := f(...) when it leaves no error code; true then.
template <class F>
bool Vagt(double& r, F f)
{
    // The error code is shared, so an earlier failure must be cleared first. On failure r keeps
    // its old value, which lets callers pass the same variable as operand and target.
    ClearCalcErr();
    const double v = f();
    if (GetCalcErr() != 0 || !std::isfinite(v))
        return false;
    r = v;
    return true;
}

// The number of characters of x written as a whole number.
Integer HeltalsLaengde(double x)
{
    return Integer(FastTekst(x, 0).size());
}

// The text of x in scientific notation with a sign place (a blank or "-") and seven significant
// digits: " 2.500000E-01".
QString VidenskabeligTekst(double x)
{
    char buf[64];
    // The magnitude is formatted without its sign, so the sign place is one character wide and the
    // digits start at a fixed position. AkseTalTekst counts on those positions.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 6);
    QString s = QString::fromLatin1(buf, r.ptr - buf).toUpper();
    return (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

}  // namespace

// ============================== Construction ==============================

tAkseOpl::tAkseOpl(top_AkseStyrr* aAkseStyr) : FAkseStyr(aAkseStyr)
{
    if (FAkseStyr != nullptr) {
        FAkseStyr->OpretDialff(FGR1);
        FAkseStyr->OpretDialff(FGR2);
        FAkseStyr->OpretDialff(FGAkseVed);
    }
}

tAkseOpl::~tAkseOpl()
{
    if (FAkseStyr == nullptr)
        return;
    FAkseStyr->SletDialff(FGAkseVed);
    FAkseStyr->SletDialff(FGR2);
    FAkseStyr->SletDialff(FGR1);
}

// ============================== Mappings ==============================

namespace {

bool PixelOk(const tAkseOpl& ak, double r, double& v)
{
    // On a log axis the offset is ln r - LNr1, so LNr1 must belong to the current FR1. The range
    // test also rejects NaN, because every comparison with it is false.
    ClearCalcErr();
    const double d = ak.FVisLog ? CalcSub(CalcLn(r), ak.LNr1) : CalcSub(r, ak.FR1);
    v = CalcAdd(double(ak.MinPos), CalcMul(ak.a, d));
    return GetCalcErr() == 0 && v >= -2147483647.0 && v < 2147483647.0;
}

}  // namespace

bool tAkseOpl::tpOk(double r, Integer& p) const
{
    double v = 0;
    if (!PixelOk(*this, r, v) || !HeltalOk(v, p, -2147483647.0, 2147483647.0)) {
        p = 1;
        return false;
    }
    return true;
}

bool tAkseOpl::tpxOk(double r, float& p) const
{
    double v = 0;
    if (!PixelOk(*this, r, v)) {
        p = 1;
        return false;
    }
    p = float(v);
    return true;
}

bool tAkseOpl::tpInOk(double r, Word d, float& s) const
{
    if (!tpxOk(r, s))
        return false;
    // A vertical axis has MinPos above MaxPos, hence the min and max. With pixel ends 300 and 20
    // and d = 5, a pixel must lie strictly between 25 and 295.
    const double lo = std::min(MinPos, MaxPos) + double(d);
    const double hi = std::max(MinPos, MaxPos) - double(d);
    return lo < s && s < hi;
}

Integer tAkseOpl::tpMinus(double r, double s) const
{
    Integer pr = 0;
    Integer ps = 0;
    // A failed mapping gives 1 rather than 0, so q in TilvaekstInddel does not become zero through
    // a failure. The result is negative on a vertical axis when r > s, which is why callers take
    // its absolute value.
    if (!tpOk(r, pr) || !tpOk(s, ps))
        return 1;
    return Integer(Int64(pr) - ps);  // both within 32 bits; the difference is clamped below
}

bool tAkseOpl::InvTpOk(double p, double& r) const
{
    ClearCalcErr();
    // The inverse of PixelOk: the pixel offset is divided by a, then added to FR1 or, on a log
    // axis, to LNr1 before the exponential. r is untouched on failure.
    const double d = CalcDiv(CalcSub(p, double(MinPos)), a);
    const double v = FVisLog ? CalcExp(CalcAdd(LNr1, d)) : CalcAdd(FR1, d);
    if (GetCalcErr() != 0 || !std::isfinite(v))
        return false;
    r = v;
    return true;
}

// ============================== Subdivision ==============================

void tAkseOpl::IngenInddeling()
{
    // Clears everything that would draw a tick or number but leaves a alone. Callers set a
    // themselves, because a range too wide to subdivide can still have a usable scale.
    FInddelt = false;
    VisFaktiskTal = false;
    Labtyp = tLabelType::Tilvaekst;
    Exp3 = 0;
    p10Exp3 = 1;
    Decimaler = 0;
    dLil = dMel = dStor = foersteLabel = 0;
    LabelBredde = 0;
    Labelunits = 0;
    Majors.clear();
    Minors.clear();
}

void tAkseOpl::BeregnInddeling()
{
    GrWidth = std::abs(MaxPos - MinPos);
    if (GrWidth < 2) {
        // No scale: the one of an earlier, longer axis would no longer fit the range, and the
        // range texts written with it (GetMRs) would lose the range.
        a = 0;
        IngenInddeling();
        return;
    }
    // Half the ratio of field to axis length: a 600 pixel field with a 300 pixel axis gives 1.
    // Multiplied by the number of decades it measures how crowded a log axis is.
    ScrFactor = ScrMax * 0.5 / GrWidth;
    // A log axis cannot start at zero or below, so the start is replaced in FR1 itself. The range
    // -10 to 10 becomes 0.1 to 10, two decades.
    if (FVisLog && FR1 <= 0) {
        if (FR2 < 1e-298) {
            FR1 = 1;
            FR2 = 100;
        } else {
            FR1 = FR2 / 100;
        }
    }
    const double span = double(MaxPos) - double(MinPos);
    double L = 1;
    p10Exp3 = 1;
    if (FVisLog) {
        LNr1 = std::log(FR1);
        L = std::log(FR2) - LNr1;
        MangeDekader = L > 708;
        // Written as a negation so that NaN, as well as an empty or reversed range, ends here with
        // scale 0.
        if (!(L > 0) || !std::isfinite(L)) {
            a = 0;
            IngenInddeling();
            return;
        }
        // span is signed, so a becomes negative when MaxPos is below MinPos. For 1 to 100 over 300
        // pixels, L is about 4.605 and a about 65.1 pixels per ln unit.
        a = span / L;
    } else {
        MangeDekader = false;
        const double bredde = FR2 - FR1;
        if (std::isfinite(bredde) && bredde > 0) {
            a = span / bredde;
        } else {
            // A span beyond the range of Double still maps (in halves); it is not subdivided.
            const double halv = FR2 / 2 - FR1 / 2;
            // For -1e308 to 1e308 the width overflows, but half of it is 1e308; 300 pixels then
            // give a = 150 / 1e308. An empty or reversed range gets a = 0.
            a = halv > 0 && std::isfinite(halv) ? span / 2 / halv : 0;
            IngenInddeling();
            return;
        }
    }
    FInddelt = true;
    // A log range covering too small a part of a decade has few round values to list and gets
    // regular steps instead. With ScrFactor 1, 1 to 100 counts as 2 and is listed, while 1 to 2
    // counts as about 0.3 and is stepped.
    if (FVisLog && RundSikkert(ScrFactor * L / LnTi) > 0)
        ArrayInddel();
    else
        TilvaekstInddel();
}

void tAkseOpl::AkseTalTekst(double step)
{
    // Finds the decimals needed to write multiples of step after the power of ten is taken out. A
    // step of 0.25 gives " 2.500000E-01": the five zeros start at index 4, so d = 5 and cifre = 2,
    // and with x = -1 Decimaler is 2 + 1 - 1 = 2. Without such a run of zeros three digits are
    // assumed.
    const double s = step / p10Exp3;
    const QString t = VidenskabeligTekst(s);
    const qsizetype d = t.indexOf(QStringLiteral("00000")) + 1;
    const Integer cifre = d >= 1 && d <= 6 ? Integer(d) - 3 : 3;
    const Integer nier = t.contains(QStringLiteral("9.99")) ? 1 : 0;
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    Integer x = 0;
    if (e >= 0) {
        const QString ex = t.mid(e + 1);
        x = ex.toInt();
    }
    Decimaler = std::max<Integer>(0, cifre - (x + nier) - 1);
}

void tAkseOpl::TilvaekstInddel()
{
    // Picks a small step from the pixel density, widens the numbered step until the numbers fit,
    // then places the first number. The later steps use tpMinus, so a must already be valid and in
    // the same unit as the range.
    Labtyp = tLabelType::Tilvaekst;
    Majors.clear();
    Minors.clear();
    const double f = FEnhFaktor;
    const bool medEnhed = f != 1;
    // In display units while the steps are chosen; a log axis's scale is per ln unit and does
    // not change with the unit.
    if (medEnhed) {
        Vagt(FR1, [&] { return CalcDiv(FR1, f); });
        Vagt(FR2, [&] { return CalcDiv(FR2, f); });
        // The scale must follow the range or tpMinus would measure wrong distances: with f = 1000,
        // a range of 0 to 5000 becomes 0 to 5 and a = 0.06 becomes 60. On a log axis the unit
        // merely shifts all pixels equally, which cancels in a difference.
        if (!FVisLog)
            Vagt(a, [&] { return CalcMul(a, f); });
    }

    // The value width of 15 pixels. For -10 to 10 over 300 pixels raw is 1, so p = 1, ratio = 1
    // and the small step is 2, or 30 pixels.
    const double raw = (FR2 - FR1) * 15 / GrWidth;
    const Integer e = RundSikkert(std::log(raw) / LnTi);
    const double p = P10(e);
    const double ratio = raw / p;
    double m = 0;
    double k = 0;
    // m and k are the numbered and medium steps counted in small steps; s is the leading digit of
    // the numbered step. With dLil = 2p and m = 5 that step is 10p, so s = 1. The three must be
    // changed together.
    int s = 1;
    if (ratio <= 2) {
        dLil = 2 * p;
        m = 5;
        k = 5;
        s = 1;
    } else if (ratio <= 5) {
        dLil = 5 * p;
        m = 2;
        k = 2;
        s = 1;
    } else {
        dLil = 10 * p;
        k = 5;
        // True when fewer than two multiples of 5 * dLil fall in the range; the numbered step then
        // starts at twice the small step instead of five times.
        if (FVisTick && AfrundTilTrin(FR1 - dLil / 100, 5 * dLil) + 5 * dLil > FR2 + dLil / 100) {
            m = 2;
            k = 2;
            s = 2;
        } else {
            m = 5;
            s = 5;
        }
    }
    // Measured at the upper end, where equal steps lie closest together on a log axis, so the
    // spacing found there suffices for the rest.
    const double q = std::abs(double(tpMinus(FR2, FR2 - dLil)));

    const double M = std::max(-FR1, FR2);
    // Takes out a power of 1000 once the largest magnitude is awkward to write: an end at 25000
    // gives Exp3 = 3 and is shown as 25, while ends such as 10 or 500 keep Exp3 = 0.
    Exp3 = M > 0.09999 && M < 9999.99 ? 0 : 3 * RundSikkert(std::log(M) / LnTi / 3);
    p10Exp3 = P10(Exp3);

    const Integer n = HeltalsLaengde(M / p10Exp3);
    AkseTalTekst(dLil);
    // Counts whole digits, decimals, the decimal point and a minus sign. For -10 to 10 in steps of
    // 2 that is 2 + 0 + 0 + 1 = 3 digit widths. The decimals are those of the small step, as the
    // numbered step is not known yet.
    LabelBredde = (n + Decimaler + (Decimaler > 0 ? 1 : 0) + (FR1 < -0.01 * M ? 1 : 0)) * CifferBredde;
    if (FVandret)
        Labelunits = FVisLog ? LabelBredde : LabelBredde + CifferBredde;
    else
        Labelunits = FVisLog ? LabelHoejde : 2 * LabelHoejde;

    // Wider label steps: never closer than 1.1 label units, and a step of leading digit 2 or 5
    // is widened while more than 7.5 numbers would fit. Bounded: q is at least one pixel.
    const double need = Labelunits * 1.1 / std::max(q, 1.0);
    for (int i = 0; i < 200 && (m < need || (m * q * 15 <= 2.0 * GrWidth && s != 1)); ++i) {
        // Moves the numbered step along 1, 2, 5, 10 by factors 2, 2.5 and 2, so it keeps a round
        // leading digit. Starting at m = 5 with s = 1, m runs 5, 10, 25, 50.
        if (s == 1) {
            m = 2 * m;
            s = 2;
        } else if (s == 2) {
            m = 5 * m / 2;
            s = 5;
        } else {
            m = 2 * m;
            s = 1;
        }
    }
    if (m == 2 && k == 5)
        k = 10;
    dMel = k * dLil;
    dStor = m * dLil;

    // A hundredth of a small step of slack, so that a range end lying a rounding error beyond a
    // tick still counts as being on it.
    const double tol = dLil / 100;
    const auto op = [&](double x, double st) { return AfrundTilTrin(x - tol, st); };
    const auto ned = [&](double x, double st) { return -AfrundTilTrin(-(x + tol), st); };
    foersteLabel = op(FR1, dStor);
    if (foersteLabel + dStor <= FR2) {
        AkseTalTekst(dStor);
    } else if (foersteLabel <= FR2) {
        // One number in range: a second at the outermost tick on the other side.
        double t = 0;
        // The second number goes into the emptier half. For 3 to 13 with small step 2 and the
        // number 10, 20 >= 16 holds, so the first number becomes 4 and dStor 6, giving 4 and 10.
        if (2 * foersteLabel >= FR1 + FR2) {
            t = op(FR1, dLil);
            dStor = foersteLabel - t;
            foersteLabel = t;
        } else {
            t = ned(FR2, dLil);
            dStor = t - foersteLabel;
        }
        // If the pair would overlap, the two outermost small ticks are tried; they are used when
        // they lie farther apart than Labelunits.
        if (std::abs(tpMinus(foersteLabel + dStor, foersteLabel)) <= Labelunits) {
            foersteLabel = op(FR1, dLil);
            t = ned(FR2, dLil);
            if (std::abs(tpMinus(t, foersteLabel)) > Labelunits)
                dStor = t - foersteLabel;
        }
        AkseTalTekst(dStor);
    } else {
        // No number in range: the numbers go at the two outermost medium ticks, or at the two
        // outermost small ticks when no medium tick lies in the range or they are too close.
        foersteLabel = op(FR1, dMel);
        double t = ned(FR2, dMel);
        if (t > foersteLabel && std::abs(tpMinus(t, foersteLabel)) > Labelunits) {
            AkseTalTekst(dMel);
        } else {
            foersteLabel = op(FR1, dLil);
            t = ned(FR2, dLil);
            AkseTalTekst(dLil);
            // Even the widest pair of ticks cannot hold two numbers, or there is just one tick, so
            // numbers are switched off for this axis.
            if (!(t > foersteLabel) || std::abs(tpMinus(t, foersteLabel)) <= Labelunits)
                VisFaktiskTal = false;
        }
        dStor = t - foersteLabel;
    }

    // Range, steps and first number return to SI, and a is scaled back. Exp3, p10Exp3 and
    // Decimaler stay in terms of the axis unit, which is why AkseTalTekstAf divides by the unit
    // factor before using them.
    if (medEnhed) {
        if (!FVisLog)
            Vagt(a, [&] { return CalcDiv(a, f); });
        for (double* v : {&FR1, &FR2, &dLil, &dMel, &dStor, &foersteLabel})
            Vagt(*v, [&] { return CalcMul(*v, f); });
    }
}

void tAkseOpl::ArrayInddel()
{
    const double f = FEnhFaktor;
    const bool medEnhed = f != 1;
    if (medEnhed) {
        Vagt(FR1, [&] { return CalcDiv(FR1, f); });
        Vagt(FR2, [&] { return CalcDiv(FR2, f); });
    }
    LabelBredde = 4 * CifferBredde;
    // Decades weighted by ScrFactor, so a short axis in a large field counts as more crowded. D
    // alone decides below which values are listed and which are numbered.
    const Integer D = std::max<Integer>(1, RundSikkert((std::log(FR2) - std::log(FR1)) * ScrFactor / LnTi));
    QChar c1;
    Integer e1 = 0;
    TalEksponent(c1, e1, FR1);
    QChar c2;
    Integer e2 = 0;
    TalEksponent(c2, e2, FR2);
    // Counts the powers of ten in the range: 1 to 1000 gives 3 - 0 + 1 = 4 and decade numbers,
    // while 2 to 90 gives 1 - 0 = 1 and ordinary numbers with a common power.
    const Integer potenser = e2 - e1 + (c1 == QLatin1Char('1') ? 1 : 0);
    Exp3 = 0;
    if (potenser <= 2) {
        Labtyp = tLabelType::ArrayExp3;
        if (FR2 < 0.09999 || FR2 > 2000.1)
            Exp3 = 3 * RundSikkert(std::log(FR2) / (LnTi * 3));
    } else {
        Labtyp = tLabelType::ArrayLogTen;
    }
    p10Exp3 = P10(Exp3);

    Majors.clear();
    Minors.clear();
    // A slight widening at both ends keeps a tick that coincides with a range end despite
    // rounding.
    const double lo = FR1 * 0.9999;
    // The upper bound stays a number: a range end near the largest Double would make it
    // infinite, and the decade walk below would never end.
    const double hi = std::min(FR2 * 1.0001, DBL_MAX);
    // Values below the range are dropped here, which lets both walks start early; the upper bound
    // is left to the loops.
    const auto tilfoej = [&](double v, bool major) {
        if (lo <= v && Majors.size() + Minors.size() < MaxMaerker)
            (major ? Majors : Minors).push_back(v);
    };

    if (D >= 6) {
        // From six weighted decades on, just powers of ten are listed: trin is the exponent step
        // between ticks and hver the one between numbers. hver is a multiple of trin in each case,
        // so no number is skipped by the walk.
        Integer trin = 1;
        Integer hver = 3;
        if (D >= 51) {
            static constexpr Integer T[9] = {0, 5, 10, 20, 50, 100, 200, 500, 1000};
            int i = 3;
            // For D = 100 the limit 6 * 20 already suffices, giving ticks every 5 decades and
            // numbers every 20. For D = 200 i moves on to 4, giving 10 and 50.
            while (D > 6 * T[i] && i < 8)
                ++i;
            trin = T[i - 2];
            hver = T[i];
        } else if (D >= 38) {
            trin = 3;
            hver = 12;
        } else if (D >= 26) {
            trin = 3;
            hver = 9;
        } else if (D >= 18) {
            trin = 3;
            hver = 6;
        }
        // The division truncates toward zero. A positive e1 = 7 with trin 3 starts at 6, which
        // tilfoej drops if it is too low; a negative e1 = -7 starts at -6, the first multiple
        // inside.
        for (Integer e = (e1 / trin) * trin; e <= 300 && P10(e) < hi; e += trin)
            tilfoej(P10(e), e % hver == 0);
    } else {
        // g is the digit step within a decade: 1 lists 1 to 9, 2 lists 2, 4, 6, 8, 10, and 5 lists
        // 5 and 10. With D <= 2 the digits 2 and 5 are numbered too, so 1 to 100 shows 1, 2, 5,
        // 10, 20, 50, 100.
        const int g = D <= 2 ? 1 : (D == 3 ? 2 : 5);
        const auto nummereret = [&](int j) {
            if (j == 1 || j == 10)
                return true;
            return D <= 2 && (j == 2 || j == 5);
        };
        int j = g;
        // Starts one decade low because with g = 2 or 5 a power of ten appears as 10 times the
        // decade below; starting at e1 would miss the first one.
        double fak = P10(e1 - 1);
        for (double v = j * fak; v <= hi && Majors.size() + Minors.size() < MaxMaerker; v = j * fak) {
            tilfoej(v, nummereret(j));
            if (j > 8) {
                j = g;
                fak *= 10;
            } else {
                j += g;
            }
        }
    }

    if (Labtyp == tLabelType::ArrayLogTen) {
        if (e1 < -9)
            LabelBredde = 6 * CifferBredde;
        else if (e1 < 0 || e2 >= 10)
            LabelBredde = 5 * CifferBredde;
    }
    if (medEnhed) {
        Vagt(FR1, [&] { return CalcMul(FR1, f); });
        Vagt(FR2, [&] { return CalcMul(FR2, f); });
        for (std::vector<double>* liste : {&Minors, &Majors})
            for (double& v : *liste)
                Vagt(v, [&] { return CalcMul(v, f); });
    }
}

bool tAkseOpl::Sep10Pot() const
{
    // Decade numbers carry their own exponent, so they need no separate power of ten.
    return Labtyp != tLabelType::ArrayLogTen && Exp3 != 0 && VisFaktiskTal;
}

void tAkseOpl::LavSkalaTro(double a2)
{
    ClearCalcErr();
    const double d = CalcDiv(double(MaxPos) - double(MinPos), a2);
    // The minus sign expects a2 with the sign opposite to this axis's own a, as between a
    // horizontal and a vertical axis. With FR1 = -10, 300 pixels and a2 = -20, d is -15 and FR2
    // becomes 5. A log axis needs LNr1 from an earlier BeregnInddeling.
    const double r = FVisLog ? CalcExp(CalcSub(LNr1, d)) : CalcSub(FR1, d);
    if (GetCalcErr() != 0 || !std::isfinite(r) || r > 1e300)
        return;
    // Saved at the first move only, so repeated calls do not overwrite the range as set with an
    // already moved end.
    if (!FR2Strakt) {
        FR2Strakt = true;
        FR2FoerStrakt = FR2;
    }
    FR2 = r;
    BeregnInddeling();
}

void tAkseOpl::GlemSkalaTro()
{
    if (!FR2Strakt)
        return;
    // Restores the end but not the scale; a and the ticks stay as they were until BeregnInddeling
    // runs.
    FR2 = FR2FoerStrakt;
    FR2Strakt = false;
}

// ============================== Range and dialog texts ==============================

bool tAkseOpl::Nyeakser()
{
    bool aendret = false;
    double s1 = FR1;
    double s2 = FR2;
    // A failed read may have changed s1, so the current value is put back and the end counts as
    // unchanged.
    if (FGR1 == nullptr || !FGR1->GetTalOk(s1))
        s1 = FR1;
    if (FGR2 == nullptr || !FGR2->GetTalOk(s2))
        s2 = FR2;
    // FR2 may still hold a value moved by LavSkalaTro. It then differs from its field and counts
    // as a change, unless GlemSkalaTro ran first.
    if (s1 != FR1 || s2 != FR2) {
        aendret = true;
        FR2Strakt = false;
        const bool byttet = s1 > s2;
        FR1 = std::min(s1, s2);
        FR2 = std::max(s1, s2);
        if (FR1 == 0 && FR2 == 0) {
            FR2 = 1e-300;
        } else if (FR1 != 0 && (FR1 > 0) == (FR2 > 0)) {
            double forskel = 0;
            // Ends that are equal or nearly so would give no usable span. The end entered first is
            // kept and the other moved away: 5 and 5 become 5 and 5 + RelEpsilon(5). The enclosing
            // test keeps FR1 = 0 out of the division.
            const bool tom = std::fabs(FR2 / FR1 - 1) <= 0.000001 || SubOk(forskel, FR2, FR1) != 0 ||
                             std::fabs(forskel) <= 5e-305;
            if (tom) {
                if (byttet)
                    FR1 = FR2 - RelEpsilon(FR2);
                else
                    FR2 = FR1 + RelEpsilon(FR1);
            }
        }
    }
    double s3 = FAkseVed;
    if (FGAkseVed == nullptr || !FGAkseVed->GetTalOk(s3))
        s3 = FAkseVed;
    if (s3 != FAkseVed) {
        FAkseVed = s3;
        // The position of the axis line affects the plot only while that line is drawn.
        aendret = aendret || FAkse;
    }
    return aendret;
}

QString tAkseOpl::GraenseTekst(const top_Dialff* dial, double aktuel, bool& enable) const
{
    // The value in the axis unit: to the pixel's precision when the axis has been laid out,
    // else in full precision (never a made-up default).
    const auto tekst = [this](double v) {
        QString s;
        if (!Pos2MR(v, s)) {
            double x = v;
            if (FEnhFaktor != 1)
                Vagt(x, [&] { return CalcDiv(v, FEnhFaktor); });
            Pos2MRax(x, s);
        }
        return s;
    };
    double v = 0;
    auto* d = const_cast<top_Dialff*>(dial);
    if (d != nullptr && d->GetTalOk(v)) {
        // The field and the axis disagree, so the axis's current value is shown and enable is
        // raised. It is never lowered here, so one call per end can share the flag.
        if (v != aktuel) {
            enable = true;
        } else {
            double tal = 0;
            // Text that is not a plain number is an expression and is returned as written;
            // replacing it by its value would stop the axis from following the quantity.
            if (!TalMedPotensOk(d->FUdtryk, tal))
                return d->FUdtryk;
            return tekst(tal);
        }
    }
    return tekst(aktuel);
}

void tAkseOpl::GetMRs(QString& mr1, QString& mr2, QString& mrEnhed, QString& mrakse, bool& enable) const
{
    enable = false;
    mr1 = GraenseTekst(FGR1, FR1, enable);
    mr2 = GraenseTekst(FGR2, FR2, enable);
    mrEnhed = FEnhed;
    mrakse = FGAkseVed != nullptr ? FGAkseVed->FUdtryk : QString();
}

void tAkseOpl::GemteMRs(QString& mr1, QString& mr2, QString& mrEnhed, QString& mrakse) const
{
    bool enable = false;
    GetMRs(mr1, mr2, mrEnhed, mrakse, enable);
    // The field still holds the end as set, so comparing it with FR2FoerStrakt finds a match and
    // keeps an expression, where GetMRs saw a mismatch with the moved FR2.
    if (FR2Strakt)
        mr2 = GraenseTekst(FGR2, FR2FoerStrakt, enable);
}

void tAkseOpl::SetMRs(const QString& mr1, const QString& mr2, const QString& mrEnhed, const QString& mrakse)
{
    FEnhed = mrEnhed;
    double f = 1;
    // A missing, unknown, zero or non-finite factor becomes 1. It must be settled before iSI
    // converts the end texts below.
    FEnhFaktor = !FEnhed.isEmpty() && EnhedsFaktorOk(FEnhed, f) && std::isfinite(f) && f != 0 ? f : 1;
    const auto iSI = [this](const QString& mr) {
        double x = 0;
        // Plain numbers are read in the axis unit and stored in SI: with factor 1000, 5 is stored
        // as 5000. Expressions pass through unchanged.
        if (FEnhFaktor == 1 || !TalMedPotensOk(mr, x) || !Vagt(x, [&] { return CalcMul(x, FEnhFaktor); }))
            return mr;
        return TalTilTekst(FmtFuldPraecision, 20, x);
    };
    const QString t1 = iSI(mr1);
    const QString t2 = iSI(mr2);
    if (FGR1 != nullptr)
        FGR1->SetUdtryk(t1);
    if (FGR2 != nullptr)
        FGR2->SetUdtryk(t2);
    if (FGAkseVed != nullptr)
        FGAkseVed->SetUdtryk(mrakse);
    Nyeakser();
}

bool tAkseOpl::PosTekst(double skala, double r, QString& MR) const
{
    MR.clear();
    if (!(std::fabs(skala) >= 1e-298) || !std::isfinite(r))
        return false;
    // The value width of one pixel. With skala = 15 and r = 3.14159, d is about 0.067, so eD = -2,
    // eR = 0 and n = 0 + 1 + 2 = 3 digits.
    double d = std::fabs(1 / skala);
    if (FVisLog) {
        if (d > 700 || r <= 0)
            return false;
        // On a log axis a pixel is a factor exp(d), so its width in value grows with r.
        d = (std::exp(d) - 1) * r;
    }
    if (std::fabs(r) < d) {
        MR = QStringLiteral("0.00");
        return true;
    }
    QChar c;
    Integer eD = 0;
    Integer eR = 0;
    TalEksponent(c, eD, d);
    TalEksponent(c, eR, r);
    const Integer n = std::clamp<Integer>(eR + 1 - eD, 1, 15);
    MR = TalTilTekst(Word(n + 192), 12, r);
    return true;
}

bool tAkseOpl::Pos2MRa(double r, QString& MR) const
{
    return PosTekst(a, r, MR);
}

bool tAkseOpl::Pos2MR(double r, QString& MR) const
{
    if (FEnhFaktor == 1)
        return PosTekst(a, r, MR);
    // In the axis unit the value and the pixels per unit change by the factor; a log axis's
    // scale is per ln unit and stays.
    double x = 0;
    double skala = a;
    if (!Vagt(x, [&] { return CalcDiv(r, FEnhFaktor); }) ||
        (!FVisLog && !Vagt(skala, [&] { return CalcMul(a, FEnhFaktor); }))) {
        MR.clear();
        return false;
    }
    return PosTekst(skala, x, MR);
}

bool tAkseOpl::Pos2MRe(double r, QString& MR) const
{
    if (!Pos2MR(r, MR))
        return false;
    if (FEnhFaktor != 1)
        MR += QLatin1Char(' ') + FEnhed;
    return true;
}

bool tAkseOpl::Pos2MRax(double r, QString& MR) const
{
    // No unit conversion happens here; a caller wanting the axis unit divides first, as
    // GraenseTekst does.
    MR = TalTilTekst(FmtFuldPraecision, 20, r);
    return true;
}

// ============================== Number texts ==============================

QString AkseTalTekstAf(const tAkseOpl& akse, double v)
{
    double x = v;
    if (akse.FEnhFaktor != 1 && !Vagt(x, [&] { return CalcDiv(v, akse.FEnhFaktor); }))
        x = v;
    if (akse.Labtyp == tLabelType::ArrayLogTen) {
        QChar c;
        Integer e = 0;
        TalEksponent(c, e, x);
        // Between powers of ten the leading digit suffices, since the neighbouring decade numbers
        // give the size: 20 is written as 2.
        if (c != QLatin1Char('1'))
            return QString(c);
        switch (e) {
        case -2:
            return QStringLiteral("0.01");
        case -1:
            return QStringLiteral("0.1");
        case 0:
            return QStringLiteral("1");
        case 1:
            return QStringLiteral("10");
        case 2:
            return QStringLiteral("100");
        default:
            return QStringLiteral("10") + TiPotensTekst(e);
        }
    }
    x = x / akse.p10Exp3;
    Integer dec = akse.Decimaler;
    if (akse.Labtyp == tLabelType::ArrayExp3) {
        QChar c;
        Integer e = 0;
        TalEksponent(c, e, x);
        // Listed values have no common step, so each gets decimals from its own exponent: 0.05 has
        // e = -2 and gets two, 20 gets none.
        dec = e < 0 ? -e : 0;
    }
    return FastTekst(x, std::clamp<Integer>(dec, 0, 20));
}
