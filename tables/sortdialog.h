#pragma once

// The column table's dialog "Sorter søjle": sort the cursor's column, ascending while "Voksende"
// is ticked (as it is at first), else descending.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TDSort : public QDialog {
    Q_OBJECT

public:
    explicit TDSort(QWidget* owner);

    QLabel* Label1;        // "Sorter den aktuelle søjle"
    QCheckBox* CheckBox1;  // "Voksende"
    QPushButton* Button1;  // "Annuller"
    QPushButton* Button2;  // "OK"
};
