#pragma once

// What the small table dialogs share: spin boxes of column widths in whole characters and their
// OK and cancel buttons.

#include <QString>
#include <Qt>

#include "engine/basetypes.h"

class QDialog;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QWidget;

// The window of a small dialog of fixed size with a title and a close button.
Qt::WindowFlags FastDialog();

// The widest column a width box takes, in characters.
constexpr int MaxTegnBredde = 60;

// A box of whole characters from min to MaxTegnBredde.
QSpinBox* NyBreddeBoks(QWidget* parent, int min, int value);
// The box's characters in pixels (times CharWidth).
Integer BoksPixel(const QSpinBox* b);
// A pixel width into the box: below one character width 0, else the whole characters in it.
void SaetBoksPixel(QSpinBox* b, Integer px);
// A button of the dialog that ends it with OK (the default button) or cancels it.
QPushButton* NyOkKnap(QDialog* d, const QString& tekst);
QPushButton* NyAnnullerKnap(QDialog* d, const QString& tekst);
// The dialog's buttons in a row at the right, in the order given.
QHBoxLayout* KnapRaekke(QPushButton* a, QPushButton* b);
