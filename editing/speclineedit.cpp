/*
 * Routes the keys, clipboard commands and popup commands of a one-line edit box. A key press first
 * passes event, which claims special keys ahead of window shortcuts, and then keyPressEvent, which
 * hands it to SpecKeyPress with the box's mode. The shared popup is pointed at the box on focus
 * and on right-click and calls back through the Popup methods, so its paste and the paste key take
 * one path.
 */
#include "editing/speclineedit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include "editing/keyadapter.h"
#include "editing/qe3memo.h"


void ShowEditHelp(QString& aText, int& aCaret)
{
    // The handler is kept where the program fields install it; reading it means taking it out
    // and putting it straight back.
    tEditHelpHandler handler = SetEditHelpHandler({});
    SetEditHelpHandler(handler);
    if (handler)
        handler(aText, aCaret);
}

tSpecLineEdit::tSpecLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

bool tSpecLineEdit::ErSpecialTast(const QKeyEvent& e) const
{
    return ErFeltetsTast(e, FMyMode);
}

bool tSpecLineEdit::event(QEvent* e)
{
    // Accepting the override makes Qt deliver the key as an ordinary press, so it reaches
    // keyPressEvent instead of triggering a shortcut.
    if (e->type() == QEvent::ShortcutOverride && ErSpecialTast(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void tSpecLineEdit::keyPressEvent(QKeyEvent* e)
{
    // Paste is caught before the translation because QLineEdit's own handling would bypass the
    // empty-clipboard test in PopupSaetInd.
    if (e->matches(QKeySequence::Paste)) {
        PopupSaetInd();
        e->accept();
        return;
    }
    SpecKeyPress(e, FMyMode, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); },
                 [this](QChar c) { insert(QString(c)); });
}

void tSpecLineEdit::Skriv(QKeyEvent* e, const tKeyRecord& before, const tKeyRecord& after)
{
    SkrivSpecTast(e, before, after, [this](QKeyEvent* k) { QLineEdit::keyPressEvent(k); },
                  [this](QChar c) { insert(QString(c)); });
}

void tSpecLineEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (tEditPopup* menu = SharedEditPopup())
        menu->Prepare(this, this);
}

void tSpecLineEdit::contextMenuEvent(QContextMenuEvent* e)
{
    tEditPopup* menu = SharedEditPopup();
    if (menu == nullptr) {
        QLineEdit::contextMenuEvent(e);
        return;
    }
    menu->Prepare(this, this);
    menu->popup(e->globalPos());
}

bool tSpecLineEdit::PopupHarMarkering() const
{
    return hasSelectedText();
}

bool tSpecLineEdit::PopupHarTekst() const
{
    return !text().isEmpty();
}

void tSpecLineEdit::PopupKlip()
{
    cut();
}

void tSpecLineEdit::PopupKopier()
{
    copy();
}

void tSpecLineEdit::PopupSaetInd()
{
    // A clipboard without text leaves the box as it is: the line edit's own paste would replace
    // the selection with nothing.
    const QString tekst = ClipTekst();
    if (!tekst.isEmpty() && !isReadOnly())
        insert(tekst);
}

void tSpecLineEdit::PopupSlet()
{
    del();
}

void tSpecLineEdit::PopupVaelgAlt()
{
    selectAll();
}

void tSpecLineEdit::PopupRedigerPlus()
{
    QString s = text();
    int caret = cursorPosition();
    ShowEditHelp(s, caret);
    // setText clears the undo history, so unchanged text is left alone. The caret comes last
    // because setText moves it to the end.
    if (s != text())
        setText(s);
    setCursorPosition(caret);
}
