#include "engine/text/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/text/chartests.h"
#include "engine/text/numberformat.h"

namespace {

constexpr int NumDigits = 12;

// A finite x in scientific form with 12 significant digits, rounded to nearest: the digits with
// the point removed, the decimal exponent of the first digit, the sign. nd counts the digits that
// are shown at most: all 12, or under "drop zeros" the digits up to the last non-zero one.
struct Digits
{
    char d[NumDigits];
    int e = 0;
    bool neg = false;
    int nd = NumDigits;
};

// The significant digits, trailing zeros not counted (at least 1).
int SignificantCount(const Digits& D)
{
    int n = NumDigits;
    while (n > 1 && D.d[n - 1] == '0')
        --n;
    return n;
}

Digits ScientificDigits(double x, bool dropZeros)
{
    // std::to_chars is exact and locale-free: "d.ddddddddddde+XX".
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                                   NumDigits - 1);
    const char* p = buf;
    Digits D;
    D.neg = x < 0;
    if (*p == '-')
        ++p;
    D.d[0] = *p++;
    ++p;  // the point
    for (int i = 1; i < NumDigits; ++i)
        D.d[i] = *p++;
    ++p;  // 'e'
    const bool negExp = *p == '-';
    ++p;  // the exponent's sign is always written
    std::from_chars(p, res.ptr, D.e);
    if (negExp)
        D.e = -D.e;
    if (dropZeros)
        D.nd = SignificantCount(D);
    return D;
}

// Rounds to the first n digits (1 <= n < 12): the digits from n + 1 on become 0, and when digit
// n + 1 was 5 or more, digit n is raised with carry. True on a carry out of the first digit: the
// digits then read 1000... and the exponent has grown by 1.
bool RoundAt(Digits& D, int n)
{
    const bool up = D.d[n] >= '5';
    std::fill(D.d + n, D.d + NumDigits, '0');
    if (!up)
        return false;
    int i = n - 1;
    while (i >= 0 && D.d[i] == '9')
        D.d[i--] = '0';
    if (i >= 0) {
        ++D.d[i];
        return false;
    }
    D.d[0] = '1';
    ++D.e;
    return true;
}

// Rounds at n when digits beyond n count (n < nd); the carry as RoundAt.
bool RoundIfNeeded(Digits& D, int n)
{
    return n < D.nd && RoundAt(D, n);
}

// Under "drop zeros", zeros that rounding left at the end are dropped as well as those of the
// 12-digit form, so 2.3004 in four digits is "2.3", not "2.300".
int DropRoundedZeros(const Digits& D, int n, bool dropZeros)
{
    return dropZeros ? std::min(n, SignificantCount(D)) : n;
}

QLatin1StringView DigitRun(const Digits& D, int from, int count)
{
    return QLatin1StringView(D.d + from, count);
}

int FloorDiv3(int e)
{
    return e >= 0 ? e / 3 : -((-e + 2) / 3);
}

struct Layout
{
    Word fmt;
    int width;
    bool decMode;
    bool dropZeros;
};

// Mantissa and power of ten; n digits asked for (decimals after the first digit in decimals
// mode).
void FormatScientific(const Layout& L, Digits& D, int n, QString& mant, QString& expo)
{
    if (L.decMode)
        ++n;
    n = std::max(1, std::min(n, D.nd));
    const int need = EksponentBredde(D.e) + n + (n >= 2 ? 1 : 0) + (D.neg ? 1 : 0);
    bool lowered = false;
    if (need > L.width) {
        const int fitted = std::max(1, n - (need - L.width));
        lowered = fitted < n;
        n = fitted;
    }
    // A carry up to 10^0 drops the power of ten and leaves room for one digit more.
    if (RoundIfNeeded(D, n) && D.e == 0 && lowered)
        ++n;
    n = DropRoundedZeros(D, n, L.dropZeros);
    if (D.neg)
        mant += u'-';
    mant += QLatin1Char(D.d[0]);
    if (n >= 2) {
        mant += u'.';
        mant += DigitRun(D, 1, n - 1);
    }
    expo = EksponentTekst(D.e);
}

// Engineering: the power of ten a multiple of 3, one to three digits before the point.
void FormatEngineering(const Layout& L, Digits& D, int n, QString& mant, QString& expo)
{
    int e3 = 3 * FloorDiv3(D.e);
    int ip = D.e - e3 + 1;
    const int neg = D.neg ? 1 : 0;
    if (L.decMode)
        n += ip;
    n = std::max(1, std::min(n, D.nd));
    const int need = EksponentBredde(e3) + n + (n > ip ? 1 : 0) + neg + (n < ip ? ip - n : 0);
    if (need > L.width)
        n = std::max(1, n - (need - L.width));
    D.nd = std::max(D.nd, ip);
    if (n < D.nd) {
        if (RoundAt(D, n)) {
            if (ip == 3) {
                ip = 1;
                e3 += 3;
            } else {
                ++ip;
            }
        }
        while (ip < n && EksponentBredde(e3) + n + neg + 1 > L.width)
            --n;
    }
    n = DropRoundedZeros(D, n, L.dropZeros);
    if (D.neg)
        mant += u'-';
    mant += DigitRun(D, 0, ip);
    if (n > ip) {
        mant += u'.';
        mant += DigitRun(D, ip, n - ip);
    }
    expo = EksponentTekst(e3);
}

// Automatic: fixed point when it fits the width, else scientific.
void FormatAutomatic(Layout L, Digits& D, int n, QString& mant, QString& expo)
{
    const int neg = D.neg ? 1 : 0;
    if (L.decMode) {
        const int decimals = FmtDecimaler(L.fmt);
        if (D.e < 0) {
            n += D.e + 1;  // the decimals that reach significant digits
            if (n == 0 && D.d[0] >= '5') {
                // Rounds up to one unit of the last decimal.
                std::fill(D.d, D.d + NumDigits, '0');
                D.d[0] = '1';
                ++D.e;
                n = 1;
            }
            if (n <= 0) {
                // Rounds to zero: no sign and no exponent. With no decimals at all the text is
                // "0", as any other number with no decimals is written without a point.
                if (L.dropZeros || decimals == 0)
                    mant = QStringLiteral("0");
                else
                    mant = QStringLiteral("0.") + QString(std::min(decimals, 13), u'0');
                return;
            }
        } else {
            n = D.e + 1 + decimals;
        }
    }
    n = std::min(n, D.nd);
    const int e = D.e;
    if (e + neg + 1 > L.width || (e < 0 && n - e + neg + 1 > L.width) || std::abs(e) >= 13) {
        if (L.decMode) {
            n = L.width - 1;  // counted as significant digits from here on
            L.decMode = false;
        }
        FormatScientific(L, D, n, mant, expo);
        return;
    }
    if (e >= 0) {
        while (n + (n > e + 1 ? 1 : 0) + neg > L.width && n >= 2)
            --n;
    }
    n = std::max(n, 1);
    if (RoundIfNeeded(D, n) && L.decMode)
        ++n;
    n = std::min(n, D.nd);
    n = DropRoundedZeros(D, n, L.dropZeros);

    if (D.neg)
        mant += u'-';
    if (D.e < 0) {
        mant += QStringLiteral("0.");
        mant += QString(-D.e - 1, u'0');
        mant += DigitRun(D, 0, n);
    } else if (D.e < n) {
        mant += DigitRun(D, 0, D.e + 1);
        if (n - D.e >= 2) {
            mant += u'.';
            mant += DigitRun(D, D.e + 1, n - D.e - 1);
        }
    } else {
        mant += DigitRun(D, 0, n);
        mant += QString(D.e - n + 1, u'0');
    }
}

QString NonFiniteText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    return x < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
}

}  // namespace

Integer EksponentBredde(Integer e)
{
    const Int64 a = std::abs(Int64(e));
    if (a == 0)
        return 0;
    if (a < 10)
        return 3;
    if (a < 100)
        return 4;
    if (a < 1000)
        return 5;
    return 6;
}

QString EksponentTekst(Integer e)
{
    return e == 0 ? QString() : QString::number(e);
}

void FormaterTal(Word fmt, Integer width, QString& mant, QString& expo, double x)
{
    mant.clear();
    expo.clear();
    if (!std::isfinite(x)) {
        mant = NonFiniteText(x);
        return;
    }
    // No text is wider than a few dozen characters; the bound keeps the width sums in range.
    const Layout L{fmt, std::clamp(width, 0, 1000), FmtErDec(fmt), FmtNulBort(fmt)};
    Digits D = ScientificDigits(x, L.dropZeros);
    // Without decimals mode at least one significant digit is shown.
    const int n = L.decMode ? FmtDecimaler(fmt) : std::max(1, FmtCifre(fmt));
    const double ax = std::fabs(x);
    if (FmtErSci(fmt))
        FormatScientific(L, D, n, mant, expo);
    else if (FmtErEng(fmt) && !(ax > 0.099 && ax < 1))
        FormatEngineering(L, D, n, mant, expo);
    else
        FormatAutomatic(L, D, n, mant, expo);
}

void TalTilTekst(Word fmt, Integer width, QString& s, double x)
{
    QString expo;
    FormaterTal(fmt, width, s, expo, x);
    if (!expo.isEmpty())
        s += SuperExpTekst(expo);
}

QString TalTilTekst(Word fmt, Integer width, double x)
{
    QString s;
    TalTilTekst(fmt, width, s, x);
    return s;
}

void TalEksponent(QChar& c, Integer& e, double x)
{
    if (x == 0 || !std::isfinite(x)) {
        c = u'0';
        e = 0;
        return;
    }
    Digits D = ScientificDigits(x, false);
    RoundAt(D, 2);
    c = QLatin1Char(D.d[0]);
    e = D.e;
}

namespace {

// The cases the two uncertainty texts share: a zero value, an uncertainty too small to matter,
// a width too narrow. True when s is then the whole text.
bool UsikkerhedSpecialOk(Integer width, QString& s, double x, double u)
{
    if (std::fabs(x) < 1e-300) {
        s = QStringLiteral("0");
        return true;
    }
    if (u == 0 || u < std::fabs(x) * 1e-8) {
        TalTilTekst(FmtUdenUsikkerhed, width, s, x);
        return true;
    }
    if (width < 8) {
        s.clear();
        return true;
    }
    return false;
}

// The significant digits of x down to the first digit of the uncertainty.
int CifreTilUsikkerhed(double x, double u)
{
    QChar c;
    Integer ex = 0;
    Integer eu = 0;
    TalEksponent(c, ex, x);
    TalEksponent(c, eu, u);
    return std::max(1, ex + 1 - eu);
}

}  // namespace

void TalMedUsikkerhed(Integer width, QString& s, double x, double u)
{
    if (UsikkerhedSpecialOk(width, s, x, u))
        return;
    if (std::fabs(x) < u) {
        s = QStringLiteral("0 ");
        return;
    }
    const int d = CifreTilUsikkerhed(x, u);
    TalTilTekst(Word(d < 8 ? d : 5), width / 2 + 3, s, x);
}

void TalPlusMinusTekst(Integer width, QString& s, double x, double u)
{
    if (UsikkerhedSpecialOk(width, s, x, u))
        return;
    // The uncertainty in one digit, or two when its first digit is a 1.
    QChar first;
    Integer eu = 0;
    TalEksponent(first, eu, u);
    const QString su = TalTilTekst(first == u'1' ? 2 : 1, width / 2 - 3, u);
    if (std::fabs(x) < u) {
        s = QStringLiteral("0 ±") + su;
        return;
    }
    const int d = CifreTilUsikkerhed(x, u);
    if (d < 8)
        s = TalTilTekst(Word(d), width / 2 + 3, x) + QStringLiteral(" ± ") + su;
    else
        TalTilTekst(5, width / 2 + 3, s, x);
}

QString TalPlusMinusTekst(Integer width, double x, double u)
{
    QString s;
    TalPlusMinusTekst(width, s, x, u);
    return s;
}

QString StepTekst(Integer n)
{
    n = std::clamp(n, StepIndeksMin, StepIndeksMax);
    if (n >= 0) {
        const int q = n / 3;
        const QChar digit = QLatin1Char("125"[n % 3]);
        if (q <= 3)
            return digit + QString(q, u'0');
        return digit + SuperExpTekst(QString::number(q));
    }
    // 0.5, 0.2, 0.1, 0.05, ...: the digit of -1, -2, -3 and every third index below them.
    const int k = -(n + 1);
    const int q = k / 3;
    const QChar digit = QLatin1Char("521"[k % 3]);
    if (q <= 2)
        return QStringLiteral("0.") + QString(q, u'0') + digit;
    return digit + SuperExpTekst(QString::number(-q - 1));
}
