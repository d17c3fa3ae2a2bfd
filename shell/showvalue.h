#pragma once

// The dialog "Vis værdi" of a program's show-value statement: the label "Værdien af udtrykket",
// the expression text and the position text, with "Fortsæt" (the default button, so Return
// chooses it) and "STOP" (the cancel button, so Escape chooses it). STOP and Escape stop the run;
// Fortsæt, Return and the window's close box continue it.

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

protected:
    // Escape chooses STOP; the dialog's own handling would reject, which is what the close box
    // does and which continues the run.
    void keyPressEvent(QKeyEvent* e) override;

public:

    QLabel* LabelPosition;
    QLabel* LabelUdtryk;
    QPushButton* ButtonFortsaet;
    QPushButton* ButtonStop;
};
