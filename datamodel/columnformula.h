#pragma once

// The column formula of a table column: the text of its expression field, in one of four forms.
//
//   expression              x*2 + 1          computed row by row
//   leading parts and one   1, 1, x~ + x~~   the parts before the last comma fill rows 0, 1, ...:
//   expression                               a part that is one number is that row's typed value,
//                                            any other part that row's own hidden cell formula;
//                                            the last part computes the rows after them
//   sequence                0, 0.5 .. 10     typed rows s, s + d, s + 2d, ... (d = a - s) while
//                                            the value does not pass the end; no formula
//   column function         sort(x)          one call fills the whole column at once
//
// A name followed by n tildes reads the row n rows before; a column whose formula reads earlier
// rows of itself is recursive and is computed in passes of eight rows (the recursive-row queues),
// up to the iteration limit ColumnIterMax or the stop condition.
//
// The formula's operations are members of Top_Soejll (tablecolumn.h) and live in
// columnformula.cpp: installing a text (SetUdtryk), the edges of the names it reads
// (BestemOpdatering), the computation of a column-function column and the refresh of its
// dependants. This header holds the reading of the text, which touches no column, so that a
// formula can be checked whole before the column's old formula is taken down.

#include "engine/basetypes.h"

#include <QString>

#include <vector>

// A sequence has at most this many rows.
inline constexpr Integer MaxSekvensRaekker = 16000;

// The parts of a column-formula text.
struct tSoejleFormelDele {
    enum class tForm { Udtryk, Sekvens, SjlFunktion };

    tForm form = tForm::Udtryk;
    // The leading parts, in row order (empty for a column function), and where each begins in
    // the text (0-based).
    std::vector<QString> ledende;
    std::vector<Integer> ledendeStart;
    // The expression of the rows after the leading parts, or the whole call of a column
    // function; the range "a .. b" of a sequence.
    QString rest;
    // Where rest begins in the text (0-based), to place the compiler's error position.
    Integer restStart = 0;
    // A sequence's first value and range.
    double start = 0;
    double fra = 0;
    double til = 0;
};

// Reads the form of a column-formula text. Commas inside parentheses do not split it.
tSoejleFormelDele DelSoejleFormel(const QString& MR);

// The values of the sequence with first value s through a to b: s + r·d for r = 0, 1, ... with
// d = a - s, while the value has not passed b, at most MaxSekvensRaekker values. Each value is
// computed from s (no sum of steps drifts), and a value within rounding of b (a billionth of the
// step) is b itself, so that "0, 0.1 .. 0.3" ends with 0.3. False (ud empty) when d is 0 or
// overflows, or a value overflows.
bool SekvensVaerdierOk(double s, double a, double b, std::vector<double>& ud);
