// The value-table stream: "Value 1.0", the layout (defaults, the field kind and width of the
// eight grid columns, the cursor), then one record per row slot from 0 to the last row in use.

#include <algorithm>

#include "engine/text/besked.h"
#include "tables/tablestream.h"
#include "tables/valuetable.h"

namespace {

const QString VaerdiVersion = QStringLiteral("Value 1.0");

// The grid columns' field kinds are a permutation of the eight kinds.
bool ErFeltPermutation(std::array<Byte, ttbEnkel::Kolonner> kinds)
{
    std::sort(kinds.begin(), kinds.end());
    for (Byte i = 0; i < ttbEnkel::Kolonner; ++i)
        if (kinds[i] != i)
            return false;
    return true;
}

}  // namespace

bool ttbEnkel::Write2Stream(QIODevice& fs)
{
    tBinSkriver s(fs);
    s.SkrivStr(VaerdiVersion);
    SkrivStandarder(s, *this);
    for (Byte k : ColContents)
        s.SkrivByte(k);
    for (Integer c = 0; c < Kolonner; ++c)
        s.SkrivInt32(ColWidth(c));
    s.SkrivInt32(0);  // reserved
    SkrivCursor(s, *this);
    const Word n = EVLen();
    s.SkrivInt32(n);
    for (Word r = 0; r < n && s.Ok(); ++r)
        SkrivRaekke(s, r);
    return s.Ok();
}

void ttbEnkel::SkrivRaekke(tBinSkriver& s, Word r)
{
    if (IsEmpty(r)) {
        s.SkrivByte(PostTom);
        return;
    }
    SkrivPostHoved(s, GetStepValue(r), GetNumFormat(r));
    for (Integer c = 0; c < Kolonner; ++c)
        SkrivCelle(s, GemtIndhold(r, c));
}

tCelleRecord ttbEnkel::GemtIndhold(Word r, Integer c)
{
    const tCell cell{r, c};
    if (FeltArt(cell) == tFeltArt::Vaerdi && !EditOk(cell))
        return {};
    return CelleIndhold(*this, cell);
}

bool ttbEnkel::ReadFromStream(QIODevice& fs)
{
    tBinLaeser l(fs);
    QString version;
    if (!LaesVersion(l, QStringLiteral("Value"), version)) {
        if (l.Ok())
            Besked(QStringLiteral("Fejl i Værditabel: Læste ") + version);
        return StroemSkadet();
    }
    if (!LaesStandarder(l, *this) || !LaesKolonner(l))
        return StroemSkadet();
    l.LaesInt32();  // reserved
    if (!LaesCursor(l, *this))
        return StroemSkadet();
    const Integer n = l.LaesInt32();
    if (!l.TjekAntal(n, RowMax + 1, 1))
        return StroemSkadet();
    for (Integer r = 0; r < n; ++r)
        if (!LaesRaekke(l, Word(r)))
            return StroemSkadet();
    NewSelection(CurCell, slCell);
    SetModified(false);
    NyFontOk = false;
    return true;
}

bool ttbEnkel::LaesKolonner(tBinLaeser& l)
{
    std::array<Byte, Kolonner> kinds{};
    for (Byte& k : kinds)
        k = l.LaesByte();
    std::array<Integer, Kolonner> widths{};
    for (Integer& w : widths)
        w = l.LaesInt32();
    // The last two columns reach to the field's edge: their widths are the field's and are not
    // taken.
    if (!ErFeltPermutation(kinds))
        l.Fejl();
    for (Integer c = 0; c < ColMax; ++c)
        if (!TagBredde(widths[size_t(c)]))
            l.Fejl();
    if (!l.Ok())
        return false;
    ColContents = kinds;
    for (Integer c = 0; c < ColMax; ++c)
        SetKolBredde(c, widths[c]);
    return true;
}

bool ttbEnkel::LaesRaekke(tBinLaeser& l, Word r)
{
    tPostHoved h;
    if (!LaesPostHoved(l, h) || !h.Findes)
        return l.Ok();
    // Rows count from 1: a record for slot 0 is read past, not stored.
    const bool gem = r >= Rowmin;
    if (gem) {
        SetStepValue(r, h.Step);
        SetNumFormat(r, h.Format);
    }
    for (Integer c = 0; c < Kolonner; ++c)
        if (!LaesCelle(l, *this, tCell{r, c}, gem))
            return false;
    return true;
}
