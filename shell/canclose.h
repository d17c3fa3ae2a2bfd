#pragma once

// The save question "Gemme dialog" shown before unsaved changes would be lost (the window
// closes, a project is opened or all fields are closed): Ja (default), Nej and Fortryd (cancel). Escape and the window's close box count as Fortryd, so
// that closing the question never closes the window with the document unsaved.

#include <QDialog>

#include "shell/questions.h"

class QLabel;
class QPushButton;

class TDCanClose : public QDialog {
    Q_OBJECT

public:
    explicit TDCanClose(QWidget* owner);

    // The answer after the dialog has ended.
    tGemSvar Svar() const;
    // The question; "Projektet er ikke gemt. Vil du gemme?" until set.
    QString Quest() const;
    void SetQuest(const QString& s);

    QLabel* Label1;
    QPushButton* ButtonJa;
    QPushButton* ButtonNej;
    QPushButton* ButtonFortryd;

private:
    enum { ResultJa = 1, ResultNej = 2 };
};
