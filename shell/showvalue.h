#pragma once

// The dialog "Vis værdi" of a program's show-value statement: the label "Værdien af udtrykket",
// the expression text and the position text, with "Fortsæt" (default) and "STOP". Only STOP
// stops the run: Escape and closing the dialog's window continue it, like Fortsæt, so that a
// key pressed to get rid of the dialog does not end a simulation.

#include <QDialog>

class QLabel;
class QPushButton;

class TDShowValue : public QDialog {
    Q_OBJECT

public:
    explicit TDShowValue(QWidget* owner);

    QString Position() const;
    void SetPosition(const QString& s);
    QString Udtryk() const;
    void SetUdtryk(const QString& s);

    // The result of the STOP button.
    static constexpr int Stoppet = 2;
    // True unless the dialog ended with STOP.
    bool Fortsaet() const { return result() != Stoppet; }

    QLabel* LabelPosition;
    QLabel* LabelUdtryk;
    QPushButton* ButtonFortsaet;
    QPushButton* ButtonStop;
};
