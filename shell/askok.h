#pragma once

// The confirmation dialog "Bekræft": a question with the buttons Ja (default) and Nej (cancel).
// Closing the dialog's window answers Nej.

#include <QDialog>

class QLabel;
class QPushButton;

class TFAskOk : public QDialog {
    Q_OBJECT

public:
    explicit TFAskOk(QWidget* owner);

    QString Quest() const;
    void SetQuest(const QString& s);

    QLabel* Label1;
    QPushButton* Button1;  // "&Ja"
    QPushButton* Button2;  // "&Nej"
};
