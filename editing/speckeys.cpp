/*
 * Rewrites one key press in place according to the field's mode. SpecKeyTranslate picks one
 * function by the mode at entry; that function tells typed characters (Key 0) from key codes,
 * changes the press and may set the mode for the next one. Nothing is remembered here between
 * presses: the caller owns the mode and must pass the same variable each time, in typing order.
 */
#include "editing/speckeys.h"

#include "engine/text/chartests.h"

namespace {

// The capital Greek letter of each key A..Z; the small letter is the capital's code + 32. Q has
// the unassigned capital U+03A2 so that its small letter is the final sigma ς U+03C2.
constexpr char16_t GreekCapitals[26] = {
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x03A6, 0x0397, 0x0398, 0x0399,  // A..I
    0x039E, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x03A2, 0x03A1,  // J..R
    0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A9, 0x03A7, 0x03A8, 0x0396,          // S..Z
};

bool IsDigitKey(Word key)
{
    return key >= VKey::Digit0 && key <= VKey::Digit0 + 9;
}

bool IsNumpadDigitKey(Word key)
{
    return key >= VKey::Numpad0 && key <= VKey::Numpad0 + 9;
}

// Command shortcuts of the normal mode: special characters, superscript and subscript digits,
// and the switches into the other modes.
void CommandKey(tMeModes& mode, Word& Key, QChar& KeyChar, tShiftState Shift)
{
    // A matching case sets either a character or a mode and then reaches the clearing of Key at
    // the end. After Ctrl+G both Key and KeyChar are thus empty, and the caller has nothing to
    // insert.
    switch (Key) {
    case VKey::Letter('I'): KeyChar = Chars::Integral; break;
    case VKey::Letter('O'): KeyChar = Chars::Degree; break;
    case VKey::Letter('P'): KeyChar = Chars::SmallPi; break;
    case VKey::Letter('R'): KeyChar = Chars::Root; break;
    case VKey::Letter('G'): mode = me_Greek; break;
    case VKey::Letter('M'): mode = me_math; break;
    case VKey::Letter('H'): mode = me_high; break;
    case VKey::Letter('L'): mode = me_low; break;
    case VKey::Minus:
    case VKey::NumpadSubtract: KeyChar = Chars::SuperMinus; break;
    default:
        // Ctrl+2 has Key 50, so 50 - 48 = 2 gives the superscript 2, and with Shift the subscript
        // 2.
        if (IsDigitKey(Key))
            KeyChar = (Shift & ssShift) ? SubDigit(Key - VKey::Digit0) : SuperDigit(Key - VKey::Digit0);
        else if (IsNumpadDigitKey(Key))
            KeyChar = SuperDigit(Key - VKey::Numpad0);
        else
            return;  // not one of ours: the press stays as it is
    }
    Key = 0;
}

void NormalMode(tMeModes& mode, Word& Key, QChar& KeyChar, tShiftState Shift)
{
    if (IsCmdShift(Shift))
        CommandKey(mode, Key, KeyChar, Shift);
    else if (KeyChar == u'*')
        KeyChar = Chars::MultDot;
}

void GreekMode(tMeModes& mode, Word Key, QChar& KeyChar)
{
    // A key code leaves the mode waiting, so the caret can be moved with the arrows before the
    // letter is typed.
    if (Key != 0)
        return;
    if (const QChar greek = GreekOfLetter(KeyChar); !greek.isNull())
        KeyChar = greek;
    // Reached by any typed character: one without a Greek letter, such as "5", stays as it is and
    // still ends the mode.
    mode = me_normal;
}

void MathMode(tMeModes& mode, Word& Key, QChar& KeyChar)
{
    // A typed letter is first turned into its key, so "r" and the key R share the second switch,
    // which replaces the letter by the sign. "<", ">" and "=" get their sign here and pass that
    // switch untouched, as Key is still 0.
    if (Key == 0) {
        switch (KeyChar.unicode()) {
        case u'R': case u'r': Key = VKey::Letter('R'); break;
        case u'I': case u'i': Key = VKey::Letter('I'); break;
        case u'O': case u'o': Key = VKey::Letter('O'); break;
        case u'<': KeyChar = Chars::LessEqual; break;
        case u'>': KeyChar = Chars::GreaterEqual; break;
        case u'=': KeyChar = Chars::NotEqual; break;
        default: break;
        }
        mode = me_normal;
    }
    switch (Key) {
    case VKey::Letter('I'): KeyChar = Chars::Integral; break;
    case VKey::Letter('O'): KeyChar = Chars::Degree; break;
    case VKey::Letter('R'): KeyChar = Chars::Root; break;
    default: break;
    }
}

void HighMode(tMeModes& mode, Word& Key, QChar& KeyChar)
{
    // The key keeps its code, so an arrow that ends the exponent also moves the caret.
    if (Key != 0) {
        mode = me_normal;
        return;
    }
    // The mode is left alone here and for "-", so "-12" typed in a row becomes superscript
    // throughout.
    if (IsDigit(KeyChar)) {
        KeyChar = SuperDigit(KeyChar.unicode() - u'0');
    } else if (KeyChar == u'-') {
        KeyChar = Chars::SuperMinus;
    } else {
        mode = me_normal;
        if (IsBlank(KeyChar))
            KeyChar = QChar();  // the blank only ends the exponent
    }
}

void LowMode(tMeModes& mode, Word Key, QChar& KeyChar)
{
    // Unlike in the Greek mode, a key code ends this mode as well: an arrow pressed before the
    // digit leaves that digit ordinary.
    if (Key == 0 && IsDigit(KeyChar))
        KeyChar = SubDigit(KeyChar.unicode() - u'0');
    mode = me_normal;
}

}  // namespace

QChar GreekOfLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return QChar(GreekCapitals[u - u'A']);
    // "b" is index 1: 0x0392 + 32 = 0x03B2, the small beta. The null character returned for
    // non-letters lets callers keep the original.
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(GreekCapitals[u - u'a'] + 32));
    return QChar();
}

void SpecKeyTranslate(tMeModes& mode, Word& Key, QChar& KeyChar, tShiftState Shift)
{
    // Only one case runs per press, so the press that switches the mode is not itself translated
    // by the new mode.
    switch (mode) {
    case me_normal: NormalMode(mode, Key, KeyChar, Shift); break;
    case me_Greek: GreekMode(mode, Key, KeyChar); break;
    case me_math: MathMode(mode, Key, KeyChar); break;
    case me_high: HighMode(mode, Key, KeyChar); break;
    case me_low: LowMode(mode, Key, KeyChar); break;
    }
}

void SpecKeyTranslate(tMeModes& mode, tKeyRecord& key)
{
    SpecKeyTranslate(mode, key.Key, key.KeyChar, key.Shift);
}

bool IsCmdShift(tShiftState Shift)
{
    // Tests the Ctrl bit alone, so Ctrl+Shift (4 + 1 = 5) counts too.
    return (Shift & ssCtrl) != 0;
}

bool IsNavigationKey(bool aInText, Word Key)
{
    switch (Key) {
    case VKey::Tab: case VKey::Return: case VKey::Escape: case VKey::Prior: case VKey::Next:
    case VKey::Up: case VKey::Down:
        return true;
    case VKey::End: case VKey::Home: case VKey::Left: case VKey::Right:
        // Within the text these four move the editor's caret, so the grid must leave them to it.
        return !aInText;
    default:
        return false;
    }
}
