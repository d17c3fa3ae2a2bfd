#pragma once

// Every modal question of the shell goes through one replaceable interface, so that nothing in
// the window blocks on a dialog when a test drives it: the application uses the real dialogs,
// a test installs an object that answers and records the questions.

#include <QString>

class QWidget;

// The answer to a question whether to save first ("Projektet er ikke gemt. Vil du gemme?" when
// the window closes, "Projektet er ændret! Vil du gemme?" before a project is replaced or closed).
enum class tGemSvar { Ja, Nej, Fortryd };

class tSpoergsmaal {
public:
    virtual ~tSpoergsmaal() = default;
    // The confirmation "Bekræft" with Ja / Nej; true only for Ja.
    virtual bool AskOk(QWidget* owner, const QString& quest) = 0;
    // The three-answer save question "Gemme dialog" with the text quest: Ja saves first, Nej
    // goes on without saving, Fortryd (also Escape and the close box) cancels the command.
    virtual tGemSvar AskGem(QWidget* owner, const QString& quest) = 0;
    // The show-value dialog of a running program; false only when the user chose STOP.
    virtual bool ShowValue(QWidget* owner, const QString& position, const QString& udtryk) = 0;
};

// The interface in use: the installed one, else the real dialogs.
tSpoergsmaal& Spoergsmaal();
// Installs q (nullptr: the real dialogs again) and returns the one installed before.
tSpoergsmaal* SetSpoergsmaal(tSpoergsmaal* q);
