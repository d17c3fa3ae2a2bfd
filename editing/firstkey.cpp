#include "editing/firstkey.h"

#include <QLineEdit>

bool StartMedTast(QLineEdit& edit, tMeModes& mode, Word& key, QChar& keyChar, tShiftState shift)
{
    SpecKeyTranslate(mode, key, keyChar, shift);
    // Only a press that is nothing but its character types it.
    const bool tegn = key == 0 && !keyChar.isNull();
    edit.setText(tegn ? QString(keyChar) : QString());
    edit.setCursorPosition(edit.text().size());
    return tegn;
}
