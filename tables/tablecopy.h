#pragma once

// Copying a whole table into a new, empty one of its kind, as moving a field to another pane
// does, and the names of its rows or columns kept apart. Names are unique in the document: the
// copy takes everything but the names while the source still holds them; the caller takes the
// name list from the source, frees the source, and then gives the list to the copy.

#include <QString>

class ttbEnkel;
class ttbSoejle;

// The layout (widths, field kinds of the columns, scroll position, cursor, defaults) and every
// row's step, number format and typed fields; a value computed from an expression is left to be
// computed again. Recalculation is off while the cells go in.
void KopierVaerdiTabel(ttbEnkel& fra, ttbEnkel& til);
// The layout (header rows with their kinds and shown flags, scroll positions, cursor, defaults)
// and every column's step, format, width, heading fields and the data rows a table file would
// keep (typed numbers and texts).
void KopierSoejleTabel(ttbSoejle& fra, ttbSoejle& til);

// The names of rows 1 .. the last in use (columns 1 .. the last in use), each followed by "#", so
// that a row without a name keeps its place.
QString EVTNavneListe(const ttbEnkel& t);
QString SjlNavneListe(const ttbSoejle& t);
// Gives piece k of such a list to row (column) k; empty pieces and names a row refuses are
// skipped without a message.
void EVTNavneFraListe(const QString& liste, ttbEnkel& t);
void SjlNavneFraListe(const QString& liste, ttbSoejle& t);
