#pragma once

// The save question "Gemme dialog" shown when the window closes with unsaved changes: Ja
// (default), Nej and Fortryd (cancel). Escape and the window's close box count as Fortryd, so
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

    QLabel* Label1;
    QPushButton* ButtonJa;
    QPushButton* ButtonNej;
    QPushButton* ButtonFortryd;

private:
    enum { ResultJa = 1, ResultNej = 2 };
};
