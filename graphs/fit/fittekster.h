#pragma once

// The texts of curve fits: the fit dialog's table of 29 messages, and the lines in which a fit
// record describes itself (a header with the model's equation, one line per coefficient with
// its uncertainty, a correlation line, a hint, and the equation with the numbers filled in, which
// the graph field shows in its status bar). The fit dialog, the fit result dialog and the graph
// field's status text all take their lines from here.

#include "engine/basetypes.h"
#include "graphs/fit/fitrecord.h"

#include <QString>
#include <QStringList>

// Message i (1 .. 29) of the fit dialog, e.g. 1 "Korrelation: ", 27 "Der kunne ikke beregnes et
// resultat"; empty for any other i.
QString GetRegTekst(Word i);

// The number of result lines a fit dialog shows (0 .. 5); line 6 is the status equation.
inline constexpr Word FitLinjeAntal = 6;
inline constexpr Word FitStatusLinje = 6;

// Line i (0 .. 6) of the record, '' for a line its model does not have, and for a line of a
// record whose coefficients are fewer than its model needs (a header reads none, but the
// exponential's).
void FitRes2Tekst(const tFitRes& aFitRes, Word i, QString& s);
QString FitRes2Tekst(const tFitRes& aFitRes, Word i);

// Line i as the fit dialog "Kurvefit" writes it: the record's own line, unless the model's entry
// has one of its own for the dialog (the exponential's header and doubling distance).
QString FitDialogTekst(const tFitRes& aFitRes, Word i);

// The lines 1 .. n below the header that describe the record's coefficients (with the
// correlation, or a message); line 5 is then the hint to name value-table entries for them, for
// a model whose boxes take such names. 0 for a byte that names no model.
Word FitResAntalLinjer(const tFitRes& aFitRes);

// A coefficient with its uncertainty as the result lines write it: "x ± u" in width 20.
QString FitPlusMinus(double v, double d);
// A number in four significant digits, width 8 (the correlation) or 6 (uncertainty-free values).
QString FitT8(double v);
QString FitT6(double v);

// The clipboard text of result lines: the first antal lines, each followed by a carriage return,
// the whole ended by CR LF.
QString FitLinjerTilClip(const QStringList& linjer, int antal);
