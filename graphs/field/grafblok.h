#pragma once

// The graph block: the stored form of a graph field inside its pane's field record, and the copy
// of a graph field into another (moving a field to another pane). The block holds, in order:
//
//   "Graf 1.0"; the title, axis-caption and number font names; the title and number font sizes
//   (Int32; the caption size is not stored); the frame (Boolean); the title;
//   the horizontal and the vertical axis record: range start, range end, unit, axis-line
//   position (strings: the texts the axes dialog shows, but for an end that equal scale
//   stretched, which keeps the range as set), caption, then the Booleans
//   logarithmic, ticks, grid, numbers, include 0, axis line;
//   equal scale (Boolean); the text-section version (Word 1), the text count and the texts
//   (x expression, y expression, text, font size, colour);
//   the fit-curve count and the fit curves (the fit record of graphs/fit/fitstream.h, line type
//   Word, colour); the saved-graph count and the saved graphs (point count, and when there are points
//   the parameter flag and the points: valid, then t when there is a parameter, x and y; line
//   type, marker, colour); a reserved Word 0;
//   the number of graph slots and per slot 1 with x expression, y expression, marker, line type
//   and colour, or 3 for an empty slot.
// Numbers are little-endian, a Boolean one byte (read as true when not 0), colours 32-bit ARGB.
// The loop program's drawings are not stored.
//
// Reading holds every count to the bytes that remain and every kind, marker and line type to
// its range. A record that is whole but unsound (a fit whose model or values do not fit, stored
// code that does not pass its check, a marker or line type out of range) is skipped with the
// load-error flag; a count the bytes cannot hold or an unknown slot kind stops the read, since
// nothing after it can be found. The field's modified mark is left to the save that wrote the
// whole file.

class tTGraf;

// The version text of the block; a block whose first text does not contain "Graf" is refused.
inline constexpr const char* GrafBlokVersion = "Graf 1.0";

// Copies graph field fra into til, a new, empty field: frame, title, both axes (range texts,
// unit, axis-line position, caption and flags), equal scale, the loop program's pen and a copy of
// every drawing, the fit curves, the saved graphs, the texts and the plotted graphs; til's
// modified mark becomes fra's. Fonts, colours and line widths keep til's defaults. The program's
// current graph field (KLGraf) is the caller's to hand over.
void KopierGraf(const tTGraf& fra, tTGraf& til);
