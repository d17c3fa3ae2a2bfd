#include "tables/flyedit.h"

#include <QApplication>
#include <QKeyEvent>

#include "editing/firstkey.h"
#include "editing/keyadapter.h"
#include "tables/tbbasis.h"

namespace {
constexpr Word KeyF2 = VKey::F1 + 1;
constexpr Word KeyE = VKey::Letter('E');
}  // namespace

tFlyEdit::tFlyEdit(QWidget* aOwner)
    : tSpecLineEdit(aOwner)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, QColor(0xFF000000u));
    pal.setColor(QPalette::Base, QColor(0xFFFFFFFFu));
    setPalette(pal);
    // The cell's grid and the selection outline frame the editor; a frame of its own would take
    // the room the text needs in a row of one line height.
    setFrame(false);
    hide();
    // Only what the user changes is an edit; the text the table seeds it with (setText) is not.
    connect(this, &QLineEdit::textEdited, this, [this] { FIsSaved = false; });
}

void tFlyEdit::Key1(Word& AKey, QChar& AKeyChar, tShiftState AShift)
{
    FIsSaved = !StartMedTast(*this, FMyMode, AKey, AKeyChar, AShift);
}

bool tFlyEdit::StarterRedigering(Word AKey, QChar AKeyChar, tShiftState AShift) const
{
    tMeModes mode = FMyMode;
    SpecKeyTranslate(mode, AKey, AKeyChar, AShift);
    return (AKey == 0 && !AKeyChar.isNull()) || mode != FMyMode;
}

void tFlyEdit::ParentKeyDown(Word& Key, tShiftState Shift)
{
    if (FMyTable)
        FMyTable->ParentKeyDown(Key, Shift);
}

void tFlyEdit::keyPressEvent(QKeyEvent* e)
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
    if (rec.Key == KeyF2) {
        FEditMode = !FEditMode;
        e->accept();
        return;
    }
    if (FMyTable && (IsNavigationKey(FEditMode, rec.Key) || rec.Key == KeyE)) {
        Word k = rec.Key;
        ParentKeyDown(k, rec.Shift);
        FMyMode = me_normal;
        e->accept();
        return;
    }
    Skriv(e, before, rec);
}

bool tFlyEdit::focusNextPrevChild(bool)
{
    // Tab ends the edit like the other navigation keys instead of moving the focus on.
    return false;
}

void tFlyEdit::focusOutEvent(QFocusEvent* e)
{
    tSpecLineEdit::focusOutEvent(e);
    // A popup menu or a dialog over the window (the extended editing) leaves the edit open; so
    // does handing the focus back to the table, which ends the edit itself.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (FMyTable == nullptr || QApplication::focusWidget() == FMyTable.data())
        return;
    MyOnExit();
}

void tFlyEdit::MyOnExit()
{
    if (!FIsSaved || FMyTable->IsEditing)
        FMyTable->ParentSave();
    FMyMode = me_normal;
}

void tFlyEdit::PopupRedigerPlus()
{
    Word k = KeyE;
    ParentKeyDown(k, ssCtrl);
}
