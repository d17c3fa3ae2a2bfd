#pragma once

// The one in-place cell editor that every table shares: a single-line edit box that the main
// window owns (a child of it) and that a table borrows while one of its cells is edited. The
// table places it over the cursor cell and seeds it (TtbBasis::DoEdit); the keys that end an
// edit go back to the table (TtbBasis::ParentKeyDown), which stores the text if the user changed
// it; when the editor loses the focus to another control the table does the same
// (TtbBasis::ParentSave) and keeps a rejected text to reopen it.

#include <QPointer>

#include "editing/speclineedit.h"

class TtbBasis;

class tFlyEdit : public tSpecLineEdit {
    Q_OBJECT

public:
    explicit tFlyEdit(QWidget* aOwner);

    QPointer<TtbBasis> FMyTable;  // the table the editor serves; nil until one first opens it
    // In-text mode, toggled by F2: Home, End, Left and Right move the caret inside the text
    // instead of ending the edit.
    bool FEditMode = false;
    // Nothing in the editor is still to be stored: its text is the one the cell was opened on
    // or has been handed to the table. Only a change of the text (a key, a paste, a cut, the
    // extended editing) or a text the cell rejected makes it false; a key that changes nothing
    // (a caret move, F2, a mode switch) leaves it. Ending an edit stores the text only when it
    // is false: the cell's text as the editor shows it is rounded to the digits shown.
    bool FIsSaved = true;

    // Seeds the editor with a typed key: translated by the special-key mode, a character becomes
    // the whole text with the caret after it; anything else leaves the text empty, and counts as
    // no edit until something is typed (leaving the editor then stores nothing).
    virtual void Key1(Word& AKey, QChar& AKeyChar, tShiftState AShift);
    // The key, translated in the current special-key mode, types a character or switches the
    // mode. Only such a key starts an edit: any other would open the editor empty and lose the
    // cell's text without the user typing.
    bool StarterRedigering(Word AKey, QChar AKeyChar, tShiftState AShift) const;
    // Hands a key that ends the edit to the table.
    void ParentKeyDown(Word& Key, tShiftState Shift);

    // "Rediger+" of the shared menu: extended editing of the cell.
    void PopupRedigerPlus() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void MyOnExit();
};
