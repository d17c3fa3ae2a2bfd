#pragma once

// What the value-table and the column-table streams share: the cell record (a kind byte, then a
// number or a text), the kind byte of a row or column record, its step index and number format,
// the table's four defaults and the cursor cell, with the limits a reader holds every value to.
// A value outside them marks the stream damaged (the reader's failure flag), so that a damaged
// file is never read on out of step.

#include <QString>

#include "engine/basetypes.h"
#include "engine/text/binstream.h"
#include "editing/cellselection.h"

class TtbBasis;

// Cell kinds: a number in the row's or column's unit, a text, nothing.
inline constexpr Byte CelleTal = 0;
inline constexpr Byte CelleTekst = 1;
inline constexpr Byte CelleTom = 3;
// Row and column record kinds: a record follows, or the slot is empty.
inline constexpr Byte PostFindes = 1;
inline constexpr Byte PostTom = 3;

// Step indices run from -300 to 300; a column is at most 60 characters of the largest font
// (24 pixels) wide; a row is at most this high.
inline constexpr Integer MaxTrin = 300;
inline constexpr Integer MaxBreddePx = 60 * 24;
// Earlier versions set no upper limit on a width (a column dragged wider than the screen): the
// widest they could store is what a column's 16-bit width field holds.
inline constexpr Integer MaxGemtBreddePx = 0xFFFF;
inline constexpr Integer MaxRaekkeHoejdePx = 240;

struct tCelleRecord {
    Byte Art = CelleTom;
    double Tal = 0;
    QString Tekst;

    static tCelleRecord SomTal(double v) { return {CelleTal, v, QString()}; }
    static tCelleRecord SomTekst(const QString& s) { return {CelleTekst, 0, s}; }
};

void SkrivCelle(tBinSkriver& s, const tCelleRecord& c);
// Reads the record of a cell of the table and, where gem, stores it there (GemIndhold,
// tables/tablecell.h; a store the cell refuses is no fault of the stream). A number is taken
// only for a value field and must be finite; any other kind fails the stream.
bool LaesCelle(tBinLaeser& l, TtbBasis& t, const tCell& cell, bool gem);

// The start of a row or column record: the kind byte, and for a record its step index (Int32)
// and number-format word. Findes is false for an empty slot; a kind other than 1 or 3 or a step
// outside -300..300 fails the stream.
struct tPostHoved {
    bool Findes = false;
    Integer Step = 0;
    Word Format = 0;
};
void SkrivPostHoved(tBinSkriver& s, Integer step, Word format);
bool LaesPostHoved(tBinLaeser& l, tPostHoved& h);

// A column width as the tables hold it: at most MaxBreddePx, so that the readers take it.
Integer HoldBredde(Integer px);
// A stored column width: false for one no version wrote (negative or above MaxGemtBreddePx),
// else true with px brought down to MaxBreddePx.
bool TagBredde(Integer& px);

// DefRowHeight, DefColWidth (Int32 each), DefNumFormat (Word), DefStep (Int32). The reader
// keeps the table's own values unless all four are within their limits: a row height within
// 0..MaxRaekkeHoejdePx, a default width of at least one pixel (a width of its own below one
// character hides a column, a default of 0 would hide every column without one; the limit does
// not follow the font, so that a file saved at one font size reads at another) that TagBredde
// takes, a step within -300..300.
void SkrivStandarder(tBinSkriver& s, const TtbBasis& t);
bool LaesStandarder(tBinLaeser& l, TtbBasis& t);

// The cursor cell: row, then column (Int32 each). The reader clamps it into the table.
void SkrivCursor(tBinSkriver& s, const TtbBasis& t);
bool LaesCursor(tBinLaeser& l, TtbBasis& t);

// The stream's version text contains ord (any version number is read); a stream that ends before
// it fails.
bool LaesVersion(tBinLaeser& l, const QString& ord, QString& laest);

// The reader found the stream damaged: the load-error flag, and false for its caller.
bool StroemSkadet();
