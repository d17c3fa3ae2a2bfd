#pragma once

// The clipboard text of the tables and of the graph dialogs' tables: plain UTF-16 text, cells
// separated by TAB, every written line ended by CR LF. A header cell is "#" followed by a field
// name ("Tekst", "Navn", "Udtryk", "Værdi", "Usik.", "Enhed") or by a row number; a leading
// apostrophe marks a text value; numbers are written as the number formatter writes them (a
// power of ten as "⋅10" with superscript digits).
//
// tClipReader cuts such a text into tokens, cell by cell; TClipWrite collects a text and puts it
// on the clipboard once, when it is finished. The layout of a copied block (which rows and
// columns, in which order) is each table's own. Whether the clipboard holds text at all is
// ClipHarData (editing/editpopup.h), which the Paste items of every popup use.

#include <QString>

#include "engine/basetypes.h"

// The kind of a token.
enum tClipReadType : Byte {
    CR_Number,  // a number; its text is normalised (see tClipReader::ReadCell)
    CR_Text,    // a text cell
    CR_NL,      // a line end: CR LF, a lone CR or a lone LF
    CR_Tab,     // the separator between two cells
    CR_Tom,     // never returned by the reader
    CR_Head,    // "#" and a header name; the name (without "#") is the token's text
    CR_ukendt,  // the end of the text, or a control character other than TAB, CR and LF,
                // which the reader does not pass (so every later call returns it again)
};

class tClipReader {
public:
    // A reader of text; the whole of it is read, whatever its length.
    explicit tClipReader(const QString& text);
    // A reader of what the clipboard holds now as text (empty when there is none).
    static tClipReader FraClipboard();

    // The next token. In number mode (IsNum, for cells that hold numbers) a comma also serves
    // as the decimal point, "E" introduces an exponent and a blank ends a number, so that
    // numbers separated by blanks are tokens of their own; blanks before a token are skipped.
    // A number token's text is normalised: its sign and digits as written, "." as the decimal
    // point and a power of ten as "⋅", "10^" and the exponent. Anything that is not a whole
    // number is a text token holding the cell as written.
    void ReadCell(bool IsNum, QString& s, tClipReadType& CRType);
    // The same without numbers: every cell that is not a header, TAB, line end or the end is a
    // text token, blanks included.
    void ReadQeCell(QString& s, tClipReadType& CRType);
    // Reads again from the start.
    void reset() { Fpos = 0; }
    // The current character; character 0 before the first and after the last.
    QChar LastChar() const;

    const QString& Tekst() const { return FClpTxt; }
    // The cell of the last number token as it was written (without the blanks before it), for
    // storing a number that does not convert as the text the user sees.
    QString TalSomSkrevet() const { return FClpTxt.mid(FTalStart - 1, Fpos - FTalStart); }

private:
    // One token; medTal: blanks before it are skipped and numbers are recognised.
    void Laes(bool medTal, bool IsNum, QString& s, tClipReadType& CRType);
    // The current position moves on by one; the character there becomes current.
    QChar Frem();
    // The current character is appended to s and the position moves on.
    void Tag(QString& s);
    // s := the characters from start up to the next control character (the cell as text).
    void LaesSomTekst(qsizetype start, QString& s);
    // After "#": the name up to the first blank or control character; true with CR_Head when
    // it is a header name.
    bool LaesHoved(QString& s);
    // A line end or a TAB at the current character: true with its kind, the position past it.
    bool Skilletegn(tClipReadType& CRType);
    // The number body and its power of ten from the current character; false when the cell
    // is no number.
    bool LaesTal(bool IsNum, QString& s);
    bool LaesTiPotens(bool IsNum, QString& s);
    // Takes a run of digits; false when there is none.
    bool TagCifre(QString& s);

    QString FClpTxt;
    qsizetype Fpos = 0;  // 1-based position of the current character; 0 before the first
    qsizetype FTalStart = 1;  // where the last number token began
};

// Collects the text of one copy; when it is destroyed, the text is put on the clipboard (when
// there is a clipboard), so the clipboard changes once per copy.
class TClipWrite {
public:
    TClipWrite() = default;
    ~TClipWrite();
    TClipWrite(const TClipWrite&) = delete;
    TClipWrite& operator=(const TClipWrite&) = delete;

    // Appends s; the caller supplies the TABs and the CR LFs.
    void writeStr(const QString& s) { FClpTxt += s; }
    const QString& Tekst() const { return FClpTxt; }

private:
    QString FClpTxt;
};

// The line end the tables write.
inline const QString ClipLinjeslut = QStringLiteral("\r\n");

// Converts a number text, as the reader normalises it or as a cell holds it ("12", "-1.5E3",
// "2⋅10^-3"), to x; err 0 on success, otherwise the position of the fault or the text's length.
// A number whose value would be infinite is an error; one too small for a double becomes 0.
void ClipTilTal(const QString& s, double& x, Integer& err);
// After leading blanks, s is a number for ClipTilTal; an empty rest or one beginning with an
// apostrophe (a text value) is none.
bool ClipErTal(const QString& s, double& x, Integer& err);
