#pragma once

// A one-line edit box with the special-character keys of every edit field: each key press goes
// through SpecKeyTranslate with the box's own mode (Greek letters, superscript digits, √, π and
// the like), the Command shortcuts that make special characters are taken before the window's
// shortcuts, and the shared edit popup ("Klip" .. "Rediger+") serves the box while it has the
// focus or is right-clicked. The table cell editor and the dialogs' edit boxes build on it.

#include <QLineEdit>

#include "editing/speckeys.h"
#include "editing/editpopup.h"
#include "editing/keyadapter.h"

class tSpecLineEdit : public QLineEdit, public tEditPopupClient {
    Q_OBJECT

public:
    explicit tSpecLineEdit(QWidget* parent = nullptr);

    tMeModes FMyMode = me_normal;

    // tEditPopupClient
    bool PopupHarMarkering() const override;
    bool PopupHarTekst() const override;
    void PopupKlip() override;
    void PopupKopier() override;
    void PopupSaetInd() override;
    void PopupSlet() override;
    void PopupVaelgAlt() override;
    // "Rediger+": the extended-editing dialog on the whole text.
    void PopupRedigerPlus() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // Types one key press whose record went through the translation: before is the record as it
    // came, after as translated. A translated character is inserted, a mode switch swallowed,
    // and an untouched press goes to the edit control without the control character that Qt
    // gives a Ctrl key.
    void Skriv(QKeyEvent* e, const tKeyRecord& before, const tKeyRecord& after);

    // The press is a Command key that the box takes for itself (a special character, a mode
    // switch, or E for extended editing).
    bool ErSpecialTast(const QKeyEvent& e) const;
};

// The extended-editing dialog on one line of text with the caret at aCaret, through the handler
// that the program fields share (SetEditHelpHandler); text and caret change only when the user
// confirmed, and stay as they are while no dialog is installed.
void ShowEditHelp(QString& aText, int& aCaret);
