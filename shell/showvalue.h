#pragma once

// The dialog "Vis værdi" of a program's show-value statement: the label "Værdien af udtrykket",
// the expression text and the position text, with "Fortsæt" (default) and "STOP" (cancel, so
// Escape chooses it). Closing the dialog's window continues the run, like Fortsæt.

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

    // True unless the dialog ended with STOP.
    bool Fortsaet() const { return result() != Rejected; }

    QLabel* LabelPosition;
    QLabel* LabelUdtryk;
    QPushButton* ButtonFortsaet;
    QPushButton* ButtonStop;

protected:
    void closeEvent(QCloseEvent* e) override;
};
