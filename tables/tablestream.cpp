/*
 * Writes and reads the parts table files have in common: cells, record heads, widths, defaults and
 * the cursor. Each reader takes the values in the order its writer put them, and marks the stream
 * failed on a value out of range. Values are checked before they reach the table, so a reader that
 * returns false has left it unchanged.
 */
#include "tables/tablestream.h"

#include <algorithm>
#include <cmath>

#include "tables/tbbasis.h"

void SkrivCelle(tBinSkriver& s, const tCelleRecord& c)
{
    // The kind goes first because it tells the reader what follows; an empty cell is this one
    // byte.
    s.SkrivByte(c.Art);
    if (c.Art == CelleTal)
        s.SkrivDouble(c.Tal);
    else if (c.Art == CelleTekst)
        s.SkrivStr(c.Tekst);
}

bool LaesCelle(tBinLaeser& l, TtbBasis& t, const tCell& cell, bool gem)
{
    const bool talTilladt = t.FeltArt(cell) == tFeltArt::Vaerdi;
    tCelleRecord c;
    c.Art = l.LaesByte();
    switch (c.Art) {
    case CelleTom:
        break;
    case CelleTekst:
        c.Tekst = l.LaesStr();
        break;
    case CelleTal:
        c.Tal = l.LaesDouble();
        // A number is accepted only in a value field and only when finite. Otherwise it falls
        // through to the failure below, like an unknown kind.
        if (talTilladt && std::isfinite(c.Tal))
            break;
        [[fallthrough]];
    default:
        l.Fejl();
    }
    if (!l.Ok())
        return false;
    // Without gem the record is still read in full, so the stream stands at the next cell.
    if (gem)
        GemIndhold(t, cell, c);
    return true;
}

void SkrivPostHoved(tBinSkriver& s, Integer step, Word format)
{
    s.SkrivByte(PostFindes);
    s.SkrivInt32(step);
    s.SkrivWord(format);
}

bool LaesPostHoved(tBinLaeser& l, tPostHoved& h)
{
    // Clearing first means that an empty record leaves Findes false and no values from an earlier
    // call.
    h = tPostHoved{};
    const Byte art = l.LaesByte();
    if (art == PostFindes) {
        h.Findes = true;
        h.Step = l.LaesInt32();
        h.Format = l.LaesWord();
        // Both limits themselves are allowed.
        if (h.Step < -MaxTrin || h.Step > MaxTrin)
            l.Fejl();
    } else if (art != PostTom) {
        l.Fejl();
    }
    return l.Ok();
}

Integer HoldBredde(Integer px)
{
    return std::min(px, MaxBreddePx);
}

bool TagBredde(Integer& px)
{
    // The check comes before the cap: a width above MaxBreddePx but within MaxGemtBreddePx is
    // accepted and cut down, while a refused one leaves px as it was.
    if (px < 0 || px > MaxGemtBreddePx)
        return false;
    px = HoldBredde(px);
    return true;
}

void SkrivStandarder(tBinSkriver& s, const TtbBasis& t)
{
    s.SkrivInt32(t.DefRowHeight);
    s.SkrivInt32(t.DefColWidth);
    s.SkrivWord(t.DefNumFormat);
    s.SkrivInt32(t.DefStep);
}

bool LaesStandarder(tBinLaeser& l, TtbBasis& t)
{
    // All four are read into locals first, so one bad value keeps the table's old defaults
    // together.
    const Integer hoejde = l.LaesInt32();
    Integer bredde = l.LaesInt32();
    const Word format = l.LaesWord();
    const Integer step = l.LaesInt32();
    if (hoejde < 0 || hoejde > MaxRaekkeHoejdePx || bredde < 1
        || !TagBredde(bredde) || step < -MaxTrin || step > MaxTrin)
        l.Fejl();
    if (!l.Ok())
        return false;
    t.DefRowHeight = hoejde;
    t.DefColWidth = bredde;
    t.DefNumFormat = format;
    t.DefStep = step;
    return true;
}

void SkrivCursor(tBinSkriver& s, const TtbBasis& t)
{
    s.SkrivInt32(t.CurCell.row);
    s.SkrivInt32(t.CurCell.col);
}

bool LaesCursor(tBinLaeser& l, TtbBasis& t)
{
    const Integer row = l.LaesInt32();
    const Integer col = l.LaesInt32();
    if (!l.Ok())
        return false;
    // A position outside the table is no error but moves to the nearest edge: with Rowmin -5, row
    // -9 becomes -5. The table's limits must therefore be set before this call.
    t.CurCell = tCell{std::clamp(row, t.Rowmin, t.RowMax), std::clamp(col, t.ColMin, t.ColMax)};
    return true;
}

bool LaesVersion(tBinLaeser& l, const QString& ord, QString& laest)
{
    laest = l.LaesStr();
    // The word may stand anywhere in the text; laest hands the whole text back, also on failure.
    return l.Ok() && laest.contains(ord);
}

bool StroemSkadet()
{
    // Returns false so that a reader can record the damage and leave in one statement.
    LoadError = true;
    return false;
}
