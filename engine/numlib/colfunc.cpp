/*
 * Copies columns to and from plain arrays, with row numbers kept below SjlMaxRaekker; a
 * whole-column read either succeeds for each requested row or leaves the array empty.
 */
#include "engine/numlib/colfunc.h"

#include "engine/numlib/columnaccess.h"

#include <algorithm>
#include <cmath>

Integer SjlLaengde(top_datt* S)
{
    return std::min(SjlTalAntal(S), SjlMaxRaekker);
}

Integer SjlSidste(top_datt* S)
{
    return std::min(SjlSidsteRaekke(S), SjlMaxRaekker - 1);
}

bool LaesSjl(top_datt* S, Integer count, tDblArr& a)
{
    a.clear();
    if (count < 0 || count > SjlMaxRaekker)
        return false;
    a.resize(size_t(count));
    for (Integer k = 0; k < count; ++k) {
        if (!SjlVaerdiOk(S, Word(k), a[size_t(k)])) {
            a.clear();
            return false;
        }
    }
    return true;
}

void SkrivSjl(const tDblArr& a, top_datt* S)
{
    // Values beyond SjlMaxRaekker are dropped; len is then the first unwritten row, handed to
    // SjlRydFra.
    const size_t len = std::min(a.size(), size_t(SjlMaxRaekker));
    for (size_t k = 0; k < len; ++k)
        SjlPutTal(S, Word(k), a[k]);
    SjlRydFra(S, Word(len));
}

bool LaesKvadratSjl(top_datt* S, Word& n, tDblArr& a)
{
    const Integer c = SjlLaengde(S);
    n = 0;
    if (c < 1)
        return false;
    // The rounded root is only a candidate: 9 and 10 both give 3, but 3 * 3 confirms only 9.
    const auto root = Integer(std::nearbyint(std::sqrt(double(c))));
    if (root * root != c)
        return false;
    n = Word(root);
    return LaesSjl(S, c, a);
}

bool LaesPar(top_datt* Sx, top_datt* Sy, Word r, double& x, double& y)
{
    // Both reads run before the results are combined, so a failing x does not skip y.
    const bool okX = SjlVaerdiOk(Sx, r, x);
    const bool okY = SjlVaerdiOk(Sy, r, y);
    return okX && okY;
}

bool AlleEndelige(const tDblArr& a)
{
    return std::all_of(a.begin(), a.end(), [](double v) { return std::isfinite(v); });
}
