#include "engine/text/numberformat.h"

#include <algorithm>
#include <cmath>

void MakeNumFormat(Word& w, int digits, int decimals, int style, bool decMode, bool dropZeros)
{
    w = Word(std::clamp(digits, 0, 15) | (std::clamp(decimals, 0, 15) << 8));
    if (style == 0 || style == FmtBitSci || style == FmtBitEng)
        w |= Word(style);
    if (dropZeros)
        w |= FmtBitNulBort;
    if (decMode)
        w |= FmtBitDec;
}

double AfrundCifre(Word fmt, double x)
{
    // k is the number of digits before the point: floor(log10 |x|) + 1. (Truncating the logarithm
    // toward zero instead would count one digit too few at the exact powers 0.1, 0.01, ...)
    int k = 0;
    if (x != 0 && std::isfinite(x))
        k = int(std::floor(std::log10(std::fabs(x)))) + 1;
    const int q = std::clamp(k - FmtCifre(fmt), -300, 300);
    return std::pow(10.0, q);
}

double StepStoerrelse(Integer n)
{
    static constexpr double Digits[3] = {1, 2, 5};
    n = std::clamp(n, StepIndeksMin, StepIndeksMax);
    // Floor division, so that -1 is 5 * 10^-1 and -3 is 1 * 10^-1.
    const int q = n >= 0 ? n / 3 : -((-n + 2) / 3);
    const double digit = Digits[n - 3 * q];
    // Dividing by an exact power of ten rounds once, so 0.005 comes out as the literal 0.005.
    return q >= 0 ? digit * std::pow(10.0, q) : digit / std::pow(10.0, -q);
}
