#pragma once

// The four edit boxes beside the result lines of the fit dialogs ("Kurvefit" and "Fit resultat"):
// what each box holds and where it stands. Box j stands beside line j + 1 where the result area
// lays that line out, so that it moves down with its line when a line above it wraps onto more
// rows, or up when the area sets its text a size smaller; the area keeps each box's room free
// at the right of the box's line, so that the line's own text wraps before it.

#include "engine/basetypes.h"

#include <QString>

#include <array>

class tFitFlade;
class tSpecLineEdit;

// What an edit box of the fit dialogs holds: nothing (hidden), the name of a value-table entry,
// the name of a column, a text (the user formula), an integer (iteration limit), a real number
// (tolerance).
enum tEditSlags : Byte { tes_non, tes_EvNavn, tes_SjlNavn, tes_tekst, tes_heltal, tes_real };

using tFitKasser = std::array<tSpecLineEdit*, 4>;
using tFitKasseSlags = std::array<tEditSlags, 4>;

// Every box hidden, emptied and holding nothing, 69 wide with its right edge 5 pixels inside
// the area's.
void RydFitKasser(const tFitFlade& flade, const tFitKasser& kasser, tFitKasseSlags& slags);

// Keeps each box's room free at the right of its line, then places every box that holds
// something beside its line as the area now lays the lines out, and shows it: a coefficient's
// name at the area's right edge, the user formula from its label to that edge, the iteration
// limit after its label and the tolerance lined up with it.
void PlacerFitKasser(tFitFlade& flade, const tFitKasser& kasser, const tFitKasseSlags& slags);

// MR := the text of box nr (empty beyond the four); true when it is exactly one identifier.
bool FitKasseNavnOk(const tFitKasser& kasser, Word nr, QString& MR);
