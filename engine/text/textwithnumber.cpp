#include "engine/text/textwithnumber.h"

#include <charconv>
#include <cmath>
#include <string_view>

QString TekstMedTal(const QString& s, Integer n)
{
    return s + QLatin1Char(' ') + QString::number(n);  // QString::number ignores the locale
}

namespace {

// x as d.ddddddddddddddE+xxx (a sign first when negative), or INF / -INF / NAN.
QString ScientificText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (x == 0.0)
        x = 0.0;  // no sign on a negative zero
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const std::string_view text(buf, std::size_t(res.ptr - buf));
    // to_chars writes "d.dddde+dd": keep the mantissa, rewrite the exponent.
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    const char sign = text[e + 1];
    std::string_view digits = text.substr(e + 2);
    QString out = QString::fromLatin1(mantissa.data(), qsizetype(mantissa.size()));
    out += QLatin1Char('E');
    out += QLatin1Char(sign);
    for (std::size_t i = digits.size(); i < 3; ++i)
        out += QLatin1Char('0');
    out += QString::fromLatin1(digits.data(), qsizetype(digits.size()));
    return out;
}

}  // namespace

QString TekstMedReal(const QString& s, double x)
{
    return s + QLatin1Char(' ') + ScientificText(x);
}
