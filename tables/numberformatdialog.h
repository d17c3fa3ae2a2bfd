#pragma once

// The dialog "Talformat": edits one number-format word (engine/text/numberformat.h) and one step index
// of the rows or columns a table has selected. The caller puts the current word into FTF and the
// step index into FSV, runs the dialog and, after OK, reads both back. While the user edits, the
// dialog shows three example numbers in the format and the step size as text.

#include <QDialog>

#include "engine/basetypes.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TDTalformat : public QDialog {
    Q_OBJECT

public:
    explicit TDTalformat(QWidget* owner);

    // The format word and the step index being edited. FTF follows the controls from the first
    // time the dialog is shown; FSV stays within -300..300 once the step buttons have moved it.
    Word FTF = 0;
    Integer FSV = 0;

    QGroupBox* GroupBox1;  // "Ciffer format"
    QRadioButton* RBBetCif;
    QSpinBox* SBBetCif;    // significant digits, 1 to 13
    QRadioButton* RBDec;
    QSpinBox* SBDec;       // decimals, 0 to 13
    QCheckBox* CBNul;
    QGroupBox* GroupBox2;  // "Tipotens format"
    QRadioButton* RBAuto;
    QRadioButton* RBSci;
    QRadioButton* RBEng;
    QLabel* Label1;        // "Stepværdi"
    QPushButton* BStepNed;
    QPushButton* BStepUp;
    QLabel* LabelStep;     // the step size as text
    QGroupBox* GroupBox3;  // "Eksempler"
    QLabel* Label2;        // the examples 2.34e7, 2.34 and 0.0234 in the format
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Button3;  // "OK"
    QPushButton* Button4;  // "Annuler"

    // The three numbers the examples show.
    static constexpr double Eksempel[3] = {2.34e7, 2.34, 0.0234};

    // Loads the controls from FTF and shows the examples and the step (run on every show).
    void FormActivate();
    void BStepNedClick();
    void BStepUpClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // FTF := the word the controls describe.
    void LaesFormat();
    // Refreshes the examples from the controls; nothing while the controls are being loaded.
    void VisEksempler();
    void VisStep();

    QButtonGroup* FCifferGruppe;
    QButtonGroup* FPotensGruppe;
    bool First = true;  // the controls are being loaded from FTF
};

// Runs the dialog on a format word and a step index, owned by owner; after OK both hold what the
// dialog shows and true is returned, otherwise they are left as they were.
bool EditTalformat(QWidget* owner, Word& fmt, Integer& step);
