#pragma once

// The column table's dialog "Søjlebredde": the width of the selected columns and the table's
// default column width, each in whole characters (the default at least 2, both at most 60). The
// caller sets both in pixels, runs the dialog and, after "Ok", reads them back in pixels.

#include <QDialog>

#include "engine/basetypes.h"

class QLabel;
class QPushButton;
class QSpinBox;

class TDSjlBredde : public QDialog {
    Q_OBJECT

public:
    explicit TDSjlBredde(QWidget* owner);

    QLabel* Label1;        // "Angiv søjlebredde for valgt(e) søjle(r)"
    QSpinBox* SpinBox1;    // the selected columns' width
    QLabel* Label2;        // "Angiv default søjlebredde "
    QSpinBox* SpinBox2;    // the default width
    QPushButton* Button1;  // "Annuller"
    QPushButton* Button2;  // "Ok"

    // Read: the box's characters times CharWidth. Written: below one CharWidth 0, else the whole
    // characters in the pixels.
    Integer Width() const;
    void SetWidth(Integer px);
    Integer DefWidth() const;
    void SetDefWidth(Integer px);
};
