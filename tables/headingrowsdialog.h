#pragma once

// The column table's dialog "Tabelhoved": which of the header rows -5 to -1 are shown, one check
// box each in row order (at first Tekst, Navn, Enhed, Udtryk and Usikkerhed).

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

class TDSjlHoved : public QDialog {
    Q_OBJECT

public:
    explicit TDSjlHoved(QWidget* owner);

    QLabel* Label1;  // "Angiv, hvilke felter, der skal være synlige"
    QCheckBox* CBTekst;
    QCheckBox* CBNavn;
    QCheckBox* CBEnhed;
    QCheckBox* CBUdtryk;
    QCheckBox* CBUsik;
    QPushButton* Button1;  // "Annuller"
    QPushButton* Button2;  // "Ok"

    // The boxes of rows -5 to -1, in that order.
    std::array<QCheckBox*, 5> Bokse() const { return {CBTekst, CBNavn, CBEnhed, CBUdtryk, CBUsik}; }
};
