#include "editing/speclineedit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

#include "editing/keyadapter.h"
#include "editing/qe3memo.h"

namespace {

bool HarKontroltegn(const QString& s)
{
    for (QChar c : s)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

}  // namespace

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
    if (e->type() == QEvent::ShortcutOverride && ErSpecialTast(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QLineEdit::event(e);
}

void tSpecLineEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        PopupSaetInd();
        e->accept();
        return;
    }
    tKeyRecord rec;
    if (!KeyRecordOf(*e, rec)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const tKeyRecord before = rec;
    SpecKeyTranslate(FMyMode, rec);
    Skriv(e, before, rec);
}

void tSpecLineEdit::Skriv(QKeyEvent* e, const tKeyRecord& before, const tKeyRecord& after)
{
    if (after.Key == before.Key && after.KeyChar == before.KeyChar) {
        if (IsCmdShift(after.Shift) && HarKontroltegn(e->text())) {
            QKeyEvent plain(e->type(), e->key(), e->modifiers(), e->nativeScanCode(),
                            e->nativeVirtualKey(), e->nativeModifiers(), QString(),
                            e->isAutoRepeat(), e->count());
            QLineEdit::keyPressEvent(&plain);
            e->setAccepted(plain.isAccepted());
        } else {
            QLineEdit::keyPressEvent(e);
        }
    } else if (!after.KeyChar.isNull()) {
        insert(QString(after.KeyChar));
        e->accept();
    } else {
        e->accept();  // a mode switch, or a swallowed blank
    }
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
    if (s != text())
        setText(s);
    setCursorPosition(caret);
}
