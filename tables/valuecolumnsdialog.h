#pragma once

// The value table's dialog "TabelHoved": the widths of its columns Navn, Udtryk, Værdi, Usik.
// and Enhed in whole characters (0 hides a column, 60 is the widest). The caller sets the widths
// in pixels, runs the dialog and, after "Ok", reads them back in pixels.

#include <QDialog>

#include "engine/basetypes.h"

class QLabel;
class QPushButton;
class QSpinBox;

class TDValHoved : public QDialog {
    Q_OBJECT

public:
    explicit TDValHoved(QWidget* owner);

    QLabel* Label1;  // "Kolonne bredder i tegn"
    QSpinBox* SpinBox1;  // Navn
    QSpinBox* SpinBox2;  // Udtryk
    QSpinBox* SpinBox3;  // Værdi
    QSpinBox* SpinBox4;  // Usik.
    QSpinBox* SpinBox5;  // Enhed
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnuller;

    // For columns 1 to 5 the box's characters times CharWidth; 0 for any other column.
    Integer GetWidth(Integer col) const;
    // For columns 1 to 5: a width below one CharWidth sets 0, else its whole characters.
    void SetWidth(Integer col, Integer w);

private:
    QSpinBox* Boks(Integer col) const;
};
