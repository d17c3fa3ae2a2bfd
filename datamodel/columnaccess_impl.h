#pragma once

// The column access of the engine (engine/numlib/columnaccess.h) on the data model's own columns: table
// columns (Top_Soejll) and program columns (Top_LoekkSjl). A program column that refers to a
// table column answers for that column's rows. Everything else reads as no column: no rows, -1
// counts, writes that do nothing.
//
// The implementation is installed as the engine's column access when the program starts.
//
// A single-value table column (one value standing for every row) has no rows of its own for the
// column functions (its last row is -1), but every one of its rows reads as row 0; its count of
// leading numbers is therefore bounded by the row limit of a column.

#include "engine/basetypes.h"
#include "engine/expr/valpk.h"

class top_datt;

// The kind of row r of a table or program column: va_tom for an absent row and for anything
// that is no column.
tValiditet SjlVali(top_datt* S, Word r);
