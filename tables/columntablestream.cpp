// The column-table stream: "Soejle 1.0", the six header rows' kinds and shown flags, the
// defaults, the column widths, the cursor, then one record per column slot from 0.

#include <algorithm>

#include "engine/text/besked.h"
#include "tables/columntable.h"
#include "tables/tablestream.h"

namespace {

const QString SoejleVersion = QStringLiteral("Soejle 1.0");
constexpr Word BreddeBlok = 1;  // the marker of the width block
constexpr Integer Pladser = MaxRaekke + 1;  // column slots 0..16000, rows 0..16000

// Rows -5..-1 show heading fields; row 0 always shows the value.
bool HovedArtOk(Integer i, Byte art)
{
    if (i == ttbSoejle::HovedRaekker - 1)
        return art == tb_value;
    return art <= tb_text2 && art != tb_value;
}

}  // namespace

bool ttbSoejle::Write2Stream(QIODevice& fs)
{
    tBinSkriver s(fs);
    s.SkrivStr(SoejleVersion);
    for (Integer i = 0; i < HovedRaekker; ++i) {
        s.SkrivByte(RowContents[i]);
        s.SkrivByte(RowHeadOn[i] ? 1 : 0);
    }
    SkrivStandarder(s, *this);
    const Word n = NumCols();
    s.SkrivWord(BreddeBlok);
    s.SkrivWord(n);
    for (Integer col = 1; col <= n; ++col)
        s.SkrivInt32(ColWidth(col));
    SkrivCursor(s, *this);
    s.SkrivWord(n);
    for (Word col = 0; col < n && s.Ok(); ++col)
        SkrivSoejle(s, col);
    return s.Ok();
}

void ttbSoejle::SkrivSoejle(tBinSkriver& s, Word col)
{
    tSjlDatFelt* sjl = Soejle(col);
    if (sjl == nullptr || IsEmpty(col)) {
        s.SkrivByte(PostTom);
        return;
    }
    SkrivPostHoved(s, sjl->FStep, sjl->FNumFormat);
    for (Integer row = ForsteHovedRaekke; row < 0; ++row)
        SkrivCelle(s, CelleIndhold(*this, tCell{row, col}));
    const Word antal = GemteRaekker(*sjl);
    s.SkrivWord(antal);
    for (Word r = 0; r < antal && s.Ok(); ++r)
        SkrivCelle(s, CelleIndhold(*this, tCell{r, col}));
}

Word ttbSoejle::GemteRaekker(tSjlDatFelt& s) const
{
    const Integer sidste = std::min<Integer>(s.SidsteNr(), MaxRaekke);
    if (sidste < 0)
        return 0;
    if (s.EditNOk(Word(sidste)))
        return Word(sidste + 1);
    Word n = 0;
    while (n <= sidste && s.EditNOk(n))
        ++n;
    return n;
}

bool ttbSoejle::ReadFromStream(QIODevice& fs)
{
    tBinLaeser l(fs);
    QString version;
    if (!LaesVersion(l, QStringLiteral("Soejle"), version)) {
        if (l.Ok())
            Besked(QStringLiteral("Der er fejl i søjletabel"));
        return StroemSkadet();
    }
    if (!LaesHovedRaekker(l) || !LaesStandarder(l, *this) || !LaesBredder(l) || !LaesCursor(l, *this))
        return StroemSkadet();
    const Word m = l.LaesWord();
    if (!l.TjekAntal(m, Pladser, 1))
        return StroemSkadet();
    for (Word col = 0; col < m; ++col)
        if (!LaesSoejle(l, col))
            return StroemSkadet();
    // The cursor does not stay on a hidden header row.
    if (!RowOn(CurCell.row))
        RowStep(CurCell.row, 1);
    SetModified(false);
    OpdaterLayout();
    NewSelection(CurCell, slCell);
    NyFontOk = false;
    return true;
}

bool ttbSoejle::LaesHovedRaekker(tBinLaeser& l)
{
    std::array<tb_Felter, HovedRaekker> kinds{};
    std::array<bool, HovedRaekker> vist{};
    for (Integer i = 0; i < HovedRaekker; ++i) {
        const Byte art = l.LaesByte();
        const Byte on = l.LaesByte();
        if (!HovedArtOk(i, art) || on > 1)
            l.Fejl();
        kinds[i] = tb_Felter(art);
        vist[i] = on == 1 || i == HovedRaekker - 1;  // row 0 is always shown
    }
    if (!l.Ok())
        return false;
    RowContents = kinds;
    RowHeadOn = vist;
    return true;
}

bool ttbSoejle::LaesBredder(tBinLaeser& l)
{
    // Another marker than the writer's means that no width block follows.
    if (l.LaesWord() != BreddeBlok)
        return l.Ok();
    const Word n = l.LaesWord();
    if (!l.TjekAntal(n, Pladser, 4))
        return false;
    for (Integer col = 1; col <= n; ++col) {
        Integer w = l.LaesInt32();
        if (!TagBredde(w))
            l.Fejl();
        if (!l.Ok())
            return false;
        if (w != DefColWidth)
            SetKolBredde(col, w);
    }
    return true;
}

bool ttbSoejle::LaesSoejle(tBinLaeser& l, Word col)
{
    tPostHoved h;
    if (!LaesPostHoved(l, h) || !h.Findes)
        return l.Ok();
    // Columns count from 1: a record for slot 0 is read past, not stored.
    const bool gem = col >= ColMin && col <= ColMax;
    if (gem) {
        // Each makes the column object only when it differs from the table's default.
        if (h.Step != DefStep || Soejle(col) != nullptr)
            if (tSjlDatFelt* s = SikrSoejle(col))
                s->FStep = h.Step;
        if (h.Format != DefNumFormat || Soejle(col) != nullptr)
            if (tSjlDatFelt* s = SikrSoejle(col))
                s->FNumFormat = h.Format;
    }
    for (Integer row = ForsteHovedRaekke; row < 0; ++row)
        if (!LaesCelle(l, *this, tCell{row, col}, gem))
            return false;
    const Word antal = l.LaesWord();
    if (!l.TjekAntal(antal, Pladser, 1))
        return false;
    for (Word r = 0; r < antal; ++r)
        if (!LaesCelle(l, *this, tCell{r, col}, gem))
            return false;
    return true;
}
