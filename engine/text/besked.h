#pragma once

// Besked: the one way every subsystem shows a message to the user and waits until it is
// acknowledged. The engine links only QtCore, so the showing is done by a replaceable handler:
// the application installs one that runs a modal message box with one OK button at start-up;
// tests install a recorder. Until then the text goes to standard error.

#include "engine/basetypes.h"

#include <QString>
#include <functional>

using BeskedHandler = std::function<void(const QString&)>;

// Installs handler (an empty one restores the standard-error default) and returns the one that
// was installed before, so a caller can put it back.
BeskedHandler SetBeskedHandler(BeskedHandler handler);

// Shows s and returns when the message is closed.
void Besked(const QString& s);
// Besked of TekstMedTal(s, n).
void BeskedTal(const QString& s, Integer n);
