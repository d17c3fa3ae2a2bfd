#pragma once

// Storing the coefficients of a fit into the tables, as the fit dialog's "Gem" and "OK" and the
// fit result dialog's "Ok" do: box i names a value-table entry that receives coefficient i of
// the model (its value, not its uncertainty, in the layout of the fit record), or, for a
// polynomial, a column without a formula whose rows 0, 1, ... receive all coefficients. Boxes
// without a usable name are skipped silently.

#include "graphs/fit/fitrecord.h"

#include <QString>
#include <QStringList>

#include <vector>

class top_datt;

// The message shown when a polynomial's coefficients are to go into one of the columns the
// fitted graph reads.
QString GrafSoejleBeskyttetTekst(const QString& soejle);

// navne[i]: the text of box i (anything that is not one identifier is skipped). graf: the
// columns whose rows the fitted graph reads; a polynomial's column among them is refused with a
// message (its rows would overwrite the data being fitted), and then nothing is stored and the
// result is false. Otherwise true.
bool GemFitKoefficienter(const tFitRes& R, const QStringList& navne, const std::vector<const top_datt*>& graf);
