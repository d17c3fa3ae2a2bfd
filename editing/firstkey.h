#pragma once

// The key that opens a cell editor seeds it: in the tables' shared cell editor (tFlyEdit) and in
// the table of the graph dialogs alike.

#include <QChar>

#include "editing/speckeys.h"

class QLineEdit;

// Seeds the editor with the key that opened it. The key goes through the special-key translation
// in mode (and may switch the mode); a character it types becomes the whole text with the caret
// after it, any other key leaves the text empty. True when a character was typed.
bool StartMedTast(QLineEdit& edit, tMeModes& mode, Word& key, QChar& keyChar, tShiftState shift);
