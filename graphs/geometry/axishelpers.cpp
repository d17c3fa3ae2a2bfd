/*
 * Turns doubles into whole pixels, axis steps and text, with no state shared between the
 * functions. Conversions to Integer come after a range test that NaN cannot pass either. PaentTrin
 * builds its step from the span's leading digit and Ti2Pot.
 */
#include "graphs/geometry/axishelpers.h"

#include "engine/text/numbertext.h"

#include <charconv>
#include <cmath>
#include <numbers>

Integer RundSikkert(double x)
{
    if (std::isnan(x))
        return -StoersteHeltal + 1;
    if (std::fabs(x) >= StoersteHeltal)
        return x > 0 ? StoersteHeltal : -StoersteHeltal + 1;
    // Just under a half is subtracted: 3 becomes 2.500000001 and rounds to 3, where 2.5 would tie
    // to the even 2.
    return Integer(std::nearbyint(x - 0.499999999));
}

double Ti2Pot(Integer n)
{
    return std::exp(n * std::numbers::ln10);
}

double AfrundTilTrin(double x, double step)
{
    const double q = x / step;
    if (!std::isfinite(q) || std::fabs(q) >= StoersteHeltal)
        return x;
    // A quotient of 2.3 becomes 2.799999 and rounds up to 3, while 2.0000005 becomes 2.4999995 and
    // stays 2.
    return step * std::nearbyint(q + 0.499999);
}

bool PaentTrin(double& trin, Integer& eksponent, double span)
{
    if (!std::isfinite(span))
        return false;
    QChar c;
    Integer e = 0;
    TalEksponent(c, e, span);
    if (c == QLatin1Char('1') || c == QLatin1Char('2')) {
        // A span of 150 has digit 1 and e = 2, giving step 20 and eksponent 1.
        trin = (c == QLatin1Char('1') ? 0.2 : 0.5) * Ti2Pot(e);
        eksponent = e - 1;
        return true;
    }
    if (c >= QLatin1Char('3') && c <= QLatin1Char('9')) {
        trin = Ti2Pot(e);
        eksponent = e;
        return true;
    }
    return false;
}

double RelEpsilon(double x)
{
    const double m = std::fabs(x);
    // The factor grows as m shrinks, which keeps the first three results above about 1e-304, still
    // a normal double.
    if (m > 1e-298)
        return m * 0.000001;
    if (m > 1e-300)
        return m * 0.0001;
    if (m > 1e-302)
        return m * 0.01;
    return m;
}

bool KlemPos(Integer lo, Integer& v, Integer hi)
{
    if (v < lo) {
        v = lo;
        return true;
    }
    if (hi >= 1 && v > hi) {
        v = hi;
        return true;
    }
    return false;
}

bool MellemTol(float x, float a, float b)
{
    return std::fmin(a, b) - 3 <= x && x <= std::fmax(a, b) + 3;
}

bool HeltalOk(double v, Integer& p, double lo, double hi)
{
    if (!(v >= lo && v <= hi))  // also false for NaN
        return false;
    p = Integer(std::nearbyint(v));
    return true;
}

QString FastTekst(double x, int decimaler)
{
    if (!std::isfinite(x))
        return QString();
    // The largest double needs 309 digits; sign, point and 20 decimals bring that to 331
    // characters.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed,
                                 decimaler < 0 ? 0 : (decimaler > 20 ? 20 : decimaler));
    if (r.ec != std::errc())
        return QString();
    QString s = QString::fromLatin1(buf, r.ptr - buf);
    // A value that rounds to zero is written without its sign.
    if (s.startsWith(QLatin1Char('-')) && s.count(QLatin1Char('0')) + s.count(QLatin1Char('.')) == s.size() - 1)
        s.remove(0, 1);
    return s;
}
