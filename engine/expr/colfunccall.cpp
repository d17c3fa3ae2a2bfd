/*
 * Checks a column-function call against the function's signature and passes it on to the numeric
 * routine for that number. The signature letters drive everything before the switch: they fix how
 * many columns and numbers must arrive and which numbers must be whole counts. The switch can then
 * index its arguments without further tests.
 */
#include "engine/expr/colfunccall.h"

#include "engine/numlib/colsort.h"
#include "engine/numlib/fourier.h"
#include "engine/numlib/linalg.h"
#include "engine/numlib/polynomials.h"
#include "engine/numlib/polyroots.h"
#include "engine/numlib/sampled.h"

#include <QString>

#include <cmath>

namespace {

// A count argument: a whole number from 1 to 65535.
bool TilTaeller(double v, Word& w)
{
    // Written as a negated range test so that NaN fails as well. The range must hold before the
    // conversion below, which is undefined for a value that Word cannot hold.
    if (!(v >= 1 && v <= 65535) || v != std::trunc(v))
        return false;
    w = Word(v);
    return true;
}

// realfft's direction: its argument rounded to the nearest whole number; only 1 is forward, so
// every value outside the integer range is some other direction.
Integer TilRetning(double v)
{
    // Under the default rounding mode halves go to even: 0.5 becomes 0 and 1.5 becomes 2, so
    // neither counts as forward.
    const double r = std::nearbyint(v);
    return r == 1 ? 1 : (r == -1 ? -1 : 0);
}

} // namespace

bool KaldSjlFunc(tSjlFunc_nr n, top_datt* const* cols, int ncols, top_datt* result,
                 const double* nums, int nnums)
{
    QString sig;
    SjlFuncParTyper(n, sig);
    if (sig.isEmpty() || sig.contains(QLatin1Char('x')))
        return false; // unknown, or one of the forms the evaluator runs itself
    const int wantCols = int(sig.count(QLatin1Char('s')));
    // For a signature "ssi" this demands two columns and one number.
    if (ncols != wantCols || nnums != int(sig.size()) - wantCols)
        return false;

    // The numbers in call order, counts checked.
    Word w[3] = {0, 0, 0};
    // numIdx skips the columns, so w[k] belongs to nums[k]. Entries for letters other than "i"
    // stay 0 in w.
    for (int k = 0, numIdx = 0; k < sig.size(); ++k) {
        if (sig[k] == QLatin1Char('s'))
            continue;
        if (sig[k] == QLatin1Char('i') && !TilTaeller(nums[numIdx], w[numIdx]))
            return false;
        ++numIdx;
    }
    auto flag = [&](int k) { return nums[k] > 0; };

    switch (n) {
    case tsf_sort: return SjlFuncSort(cols[0], result, flag(0));
    case tsf_nint: return SjlFuncNInt(cols[0], cols[1], result, w[0]);
    case tsf_ndif: return SjlFuncNDif(cols[0], cols[1], result, w[0], w[1]);
    case tsf_lineq: return SjlFuncLinEq(cols[0], cols[1], result);
    case tsf_mmult: return SjlFuncMMult(cols[0], cols[1], result, w[0], w[1], w[2]);
    case tsf_polfit: return SjlFuncPolFit(cols[0], cols[1], result, w[0]);
    case tsf_poldiv: return SjlFuncPolDiv(cols[0], cols[1], result);
    case tsf_polmod: return SjlFuncPolMod(cols[0], cols[1], result);
    case tsf_poldif: return SjlFuncPolDif(cols[0], result);
    case tsf_polint: return SjlFuncPolInt(cols[0], result, nums[0]);
    case tsf_smooth: return SjlFuncSmooth(cols[0], result, nums[0]);
    case tsf_realfft: return SjlFuncRealFFT(cols[0], result, TilRetning(nums[0]));
    case tsf_minvers: return SjlFuncMInvers(cols[0], result);
    case tsf_polmult: return SjlFuncPolMult(cols[0], cols[1], result);
    case tsf_spctrm: return SjlFuncSpektrum(cols[0], result, flag(0));
    case tsf_box5stat: return SjlFuncBox5Stat(cols[0], result);
    case tsf_polzeroes: return SjlFuncPolZeroes(cols[0], result);
    case tsf_mtranspose: return SjlFuncMTranspose(cols[0], result, w[0], w[1]);
    case tsf_permute: return SjlFuncPermute(cols[0], result);
    default: return false;
    }
}
