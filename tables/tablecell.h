#pragma once

// The rules of a table cell, written once for each kind of field and used by every way a cell's
// content travels: the copy of a table into another pane, the table streams and the paste, so
// that none of them can come to read or store a cell otherwise than the others. Both tables
// know two kinds of field. A text field (the value table's fields other than Værdi, the column
// table's header rows -5..-1) holds a text as it was typed. A value field (the value table's
// Værdi, the column table's rows 0 and up) holds a number in the unit of its row or column, or a
// text, which goes in behind the text marker "'" so that it stays a text also where it reads as
// a number or an expression.
//
// A content travels as a cell record (tables/tablestream.h): a number, a text or nothing. Which
// cells a copy, a stream or a paste takes at all stays with each table.

#include <QString>

#include "engine/basetypes.h"
#include "tables/tablestream.h"

class TtbBasis;

// The kind of field a cell belongs to (TtbBasis::FeltArt).
enum class tFeltArt : Byte { Tekst, Vaerdi };

// The content of a cell: a text field's text (nothing when the cell is empty); a value field's
// number in the unit when it holds a number it can show, its text when it holds a text, else
// nothing.
tCelleRecord CelleIndhold(TtbBasis& t, const tCell& cell);

// Stores a content into a cell: a text as it is into a text field and behind the text marker
// into a value field, a number into a value field in its unit; nothing for an empty content.
// The error number PutData gave (0 for a number and for nothing).
Word GemIndhold(TtbBasis& t, const tCell& cell, const tCelleRecord& c);

// Stores a text as if the user had typed it into the cell: in a value field a text that is a
// number (ClipErTal) goes in as that number, and only where the cell may be edited; any other
// text goes to PutData, and a cell that refuses it keeps its content.
void GemSomSkrevet(TtbBasis& t, const tCell& cell, const QString& s);
