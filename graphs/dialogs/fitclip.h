#pragma once

// Text that the fit dialogs put on the clipboard goes through this one function, so that the
// tables' clipboard writer can take it over in one place.

#include <QString>

// Puts tekst on the clipboard as plain text (nothing when there is no clipboard).
void FitTekstTilClipboard(const QString& tekst);
