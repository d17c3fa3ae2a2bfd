#pragma once

// The text field of the set-up program ("Klar program"), the loop program ("Løkke program") and
// notes: a plain-text editor without wrapping (a pane turns wrapping on for notes) with the
// special-character keys of every edit field, two modified flags, the shared edit popup menu with
// "Rediger+", the program text as the runner reads it (its lines, the selection of a program line
// or error position), and its own record in the project file. An empty field has 0 lines.
//
// The field reaches the pane and the main window around it only through its signals, so it
// needs nothing of the shell.

#include <QPlainTextEdit>
#include <functional>

#include "datamodel/programtext.h"
#include "editing/speckeys.h"
#include "editing/editpopup.h"

class QIODevice;

enum tMemoFelt : Byte { tMF_Klar, tMF_Lokke, tMF_Note };

// The extended-editing dialog is reached through a replaceable handler: the dialog installs
// itself, tests install a recorder. It gets one line and the caret column and changes both only
// when the user confirmed. Without a handler the line and caret stay as they are.
using tEditHelpHandler = std::function<void(QString& text, int& caret)>;
tEditHelpHandler SetEditHelpHandler(tEditHelpHandler handler);

class tQe3Memo : public QPlainTextEdit, public tEditPopupClient, public tProgramTekst {
    Q_OBJECT

public:
    // A program or note with more lines than this cannot be written: the count is 16-bit.
    static constexpr int MaxLinjer = 65535;

    explicit tQe3Memo(QWidget* owner);

    tMeModes FMyMode = me_normal;
    bool FTextModified = false;   // changed since the runner last parsed it
    bool FTextChanged = false;    // changed since the project was last saved
    tMemoFelt FMF = tMF_Note;

    bool ErProgram() const { return FMF != tMF_Note; }

    // tProgramTekst
    Word NumLines() const override;
    QString GetLine(Word i) const override;
    void SelectLinje(Word lNr) override;
    void SelectLinPos(Word lNr, Word lPos) override;
    void TagFokus() override { setFocus(); }
    bool TekstAendret() const override { return FTextModified; }
    void TekstLaest() override { FTextModified = false; }

    // Character offset of column lPos (from 0) of line lNr; 0 when lNr is beyond the text.
    int FindStart(Word lNr, Word lPos) const;
    void SetSelection(int start, int len);

    // Edits the caret's line in the extended-editing dialog.
    void EditHelp();

    // The field's record: a 16-bit line count, then each line as a stream string. A field of
    // more than 65535 lines is refused with a message and nothing is written; false then, and
    // when the device fails.
    bool Write2Stream(QIODevice& fs) const;
    // Reads a record and appends its lines to the text already held; false, with the text left
    // as it was, for a damaged record.
    bool ReadFromStream(QIODevice& fs);

    // The tools button of the pane: opens the shared menu for this field at (width - 150, 15).
    void MySpeedClick();

    // The text of a record that is too long to be written.
    static QString ForMangeLinjerTekst();

    // tEditPopupClient
    bool PopupHarMarkering() const override;
    bool PopupHarTekst() const override;
    void PopupKlip() override;
    void PopupKopier() override;
    void PopupSaetInd() override;
    void PopupSlet() override;
    void PopupVaelgAlt() override;
    void PopupRedigerPlus() override;

signals:
    void FocusEntered();
    void FocusLeft();
    // The user changed the text (a key press or an edit from the menu).
    void TextEditedByUser(tQe3Memo* memo);
    // Lines were read into the field from a file.
    void TextRead(tQe3Memo* memo);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Inserts the clipboard's text at the caret; nothing when it holds none.
    void SaetIndTekst();
    void MarkEdited();
    void PreparePopup();
    // Replaces the line of c with line, the caret at its column caret.
    void ErstatLinje(QTextCursor c, const QString& line, int caret);
    bool ErSpecialTast(const QKeyEvent& e) const;
};
