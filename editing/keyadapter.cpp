/*
 * Turns Qt key presses into key records, has the field's mode rewrite them, and acts on the
 * difference. A press goes through KeyRecordOf, then SpecKeyTranslate, then SkrivSpecTast, which
 * compares the record before and after to choose between the field's own handling, an inserted
 * character and nothing. ErFeltetsTast asks the same translation in advance whether a Ctrl press
 * belongs to the field, working on copies so that asking never moves the mode.
 */
#include "editing/keyadapter.h"

#include <QKeyEvent>

namespace {

bool ErModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// The digit key at the key's position on the main keyboard: X11 key codes 10..19 are the keys
// 1..9 and 0 on every layout. -1 when the scan code is not a digit key's.
int DigitOfScanCode(quint32 scan)
{
    if (scan >= 10 && scan <= 18)
        return static_cast<int>(scan) - 9;
    if (scan == 19)
        return 0;
    return -1;
}

Word KodeAf(const QKeyEvent& e)
{
    const int key = e.key();
    const bool keypad = (e.modifiers() & Qt::KeypadModifier) != 0;
    // Qt's codes for 0..9 and A..Z equal this numbering (48..57 and 65..90), so they pass
    // unchanged; a keypad 7 becomes 96 + 7 = 103.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? Word(VKey::Numpad0 + (key - Qt::Key_0)) : Word(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return Word(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return Word(VKey::F1 + (key - Qt::Key_F1));
    // Tried before the symbols below, so a digit key whose shifted symbol has a case there still
    // counts as the digit: scan code 11 gives 11 - 9 = 2, hence 50.
    if (const int d = DigitOfScanCode(e.nativeScanCode()); d >= 0 && !keypad)
        return Word(VKey::Digit0 + d);
    switch (key) {
    case Qt::Key_Backspace: return VKey::Back;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Key_Backtab; both share one code, and Shift remains in the record's
    // modifiers.
    case Qt::Key_Backtab: return VKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VKey::Return;
    case Qt::Key_Escape: return VKey::Escape;
    case Qt::Key_Space: return VKey::Space;
    case Qt::Key_PageUp: return VKey::Prior;
    case Qt::Key_PageDown: return VKey::Next;
    case Qt::Key_End: return VKey::End;
    case Qt::Key_Home: return VKey::Home;
    case Qt::Key_Left: return VKey::Left;
    case Qt::Key_Up: return VKey::Up;
    case Qt::Key_Right: return VKey::Right;
    case Qt::Key_Down: return VKey::Down;
    case Qt::Key_Insert: return VKey::Insert;
    case Qt::Key_Delete: return VKey::Delete;
    case Qt::Key_Plus: return keypad ? VKey::NumpadAdd : VKeyPlus;
    case Qt::Key_Equal: return VKeyPlus;
    case Qt::Key_Minus: return keypad ? VKey::NumpadSubtract : VKey::Minus;
    // Must not be 0, which would mark the press as a typed character.
    default: return VKeyUkendt;
    }
}

}  // namespace

bool KeyRecordOf(const QKeyEvent& e, tKeyRecord& rec)
{
    if (ErModifier(e.key()))
        return false;
    const Qt::KeyboardModifiers mods = e.modifiers();
    rec = tKeyRecord{};
    if (mods & Qt::ShiftModifier)
        rec.Shift |= ssShift;
    if (mods & Qt::AltModifier)
        rec.Shift |= ssAlt;
    if (mods & Qt::ControlModifier)
        rec.Shift |= ssCtrl;

    const QString text = e.text();
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    // A space is printable, so it arrives as a character, which is how the superscript mode sees
    // its ending blank. Return or Escape carries a control character and goes on to get a key
    // code.
    if (!ctrl && text.size() == 1 && text.at(0).isPrint()) {
        rec.Key = 0;
        rec.KeyChar = text.at(0);
        return true;
    }
    rec.Key = KodeAf(e);
    return true;
}

bool ErSpecialTegnTast(const tKeyRecord& rec, tMeModes mode)
{
    if (!IsCmdShift(rec.Shift))
        return false;
    tMeModes m = mode;
    tKeyRecord t = rec;
    SpecKeyTranslate(m, t);
    // The mode counts too: Ctrl+C in me_high keeps its record but ends the mode, so it is the
    // field's key.
    return t.Key != rec.Key || t.KeyChar != rec.KeyChar || m != mode;
}

namespace {

bool HarKontroltegn(const QString& s)
{
    for (QChar c : s)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

}  // namespace

void SpecKeyPress(QKeyEvent* e, tMeModes& mode, const std::function<void(QKeyEvent*)>& egen,
                  const std::function<void(QChar)>& indsaet)
{
    tKeyRecord rec;
    // A modifier alone bypasses the translation; otherwise the Shift pressed for a capital would
    // already end a mode such as me_low.
    if (!KeyRecordOf(*e, rec)) {
        egen(e);
        return;
    }
    const tKeyRecord foer = rec;
    SpecKeyTranslate(mode, rec);
    SkrivSpecTast(e, foer, rec, egen, indsaet);
}

void SkrivSpecTast(QKeyEvent* e, const tKeyRecord& foer, const tKeyRecord& efter,
                   const std::function<void(QKeyEvent*)>& egen, const std::function<void(QChar)>& indsaet)
{
    // The mode is not compared: Ctrl+C in me_high ends the mode and still reaches the field's own
    // handling.
    if (efter.Key == foer.Key && efter.KeyChar == foer.KeyChar) {
        if (IsCmdShift(efter.Shift) && HarKontroltegn(e->text())) {
            QKeyEvent uden(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                           e->nativeModifiers(), QString(), e->isAutoRepeat(), e->count());
            egen(&uden);
            // The field answered on the copy, while Qt reads the accepted flag of the original
            // event.
            e->setAccepted(uden.isAccepted());
        } else {
            egen(e);
        }
    } else if (!efter.KeyChar.isNull()) {
        indsaet(efter.KeyChar);
        e->accept();
    } else {
        e->accept();  // a mode switch, or a swallowed blank
    }
}

bool ErFeltetsTast(const QKeyEvent& e, tMeModes mode)
{
    tKeyRecord rec;
    if (!KeyRecordOf(e, rec) || !IsCmdShift(rec.Shift))
        return false;
    // The normal mode leaves Ctrl+E unchanged, so the translation test alone would miss it.
    return rec.Key == VKey::Letter('E') || ErSpecialTegnTast(rec, mode);
}
