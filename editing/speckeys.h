#pragma once

// Special-character keys shared by every edit field. A physical quantity needs characters a
// keyboard does not have (Greek letters, superscript and subscript digits, √ ∫ ° π ≤ ≥ ≠ and the
// multiplication dot); each field passes its key presses through SpecKeyTranslate, which rewrites
// them by the field's own mode. Command shortcuts switch the mode.
//
// Key presses arrive here as a platform-neutral record, so the rules can be tested without a
// display; the widget layer turns a QKeyEvent into it.

#include "engine/basetypes.h"

#include <QChar>

// The special-key mode of one edit field; every field starts in me_normal.
enum tMeModes : Byte {
    me_normal,
    me_Greek,  // the next typed letter becomes Greek
    me_math,   // the next typed character becomes a mathematical sign
    me_high,   // digits and "-" are superscript until another key
    me_low     // the next digit becomes a subscript digit
};

// The modifiers held with a key. On this platform the Command modifier is the Ctrl key.
using tShiftState = Byte;
inline constexpr tShiftState ssShift = 1;
inline constexpr tShiftState ssAlt = 2;
inline constexpr tShiftState ssCtrl = 4;

// Key codes in the system's own numbering (that of the original desktop platform). A printable
// character typed without Ctrl arrives as key code 0 with the character.
namespace VKey {
inline constexpr Word Back = 8;
inline constexpr Word Tab = 9;
inline constexpr Word Return = 13;
inline constexpr Word Escape = 27;
inline constexpr Word Space = 32;
inline constexpr Word Prior = 33;  // Page Up
inline constexpr Word Next = 34;   // Page Down
inline constexpr Word End = 35;
inline constexpr Word Home = 36;
inline constexpr Word Left = 37;
inline constexpr Word Up = 38;
inline constexpr Word Right = 39;
inline constexpr Word Down = 40;
inline constexpr Word Insert = 45;
inline constexpr Word Delete = 46;
inline constexpr Word Digit0 = 48;   // "0" .. "9" are 48 .. 57
inline constexpr Word A = 65;        // "A" .. "Z" are 65 .. 90
inline constexpr Word Numpad0 = 96;  // keypad 0 .. 9 are 96 .. 105
inline constexpr Word NumpadAdd = 107;
inline constexpr Word NumpadSubtract = 109;
inline constexpr Word F1 = 112;      // F1 .. F12 are 112 .. 123
inline constexpr Word Minus = 189;   // the "-" key of the main keyboard

constexpr Word Letter(char c) { return Word(A + (c - 'A')); }
}  // namespace VKey

// One key press: the key code (0 for a typed character), the character and the modifiers.
struct tKeyRecord {
    Word Key = 0;
    QChar KeyChar;
    tShiftState Shift = 0;
};

// Rewrites one key press by the field's mode, and may change the mode. On return the field
// inserts KeyChar when it is not 0; a Key of 0 means the press has no other meaning.
//
// me_normal, Command held: I ∫, O °, P π, R √; a digit key its superscript digit (subscript with
// Shift as well); a keypad digit its superscript digit; the minus keys "⁻"; G, M, H, L switch to
// the Greek, math, superscript and subscript modes. Without Command a typed "*" becomes "⋅".
// me_Greek: the next typed character: A–Z, a–z become Greek letters; the mode ends.
// me_math: the next typed character: r, i, o stand for the keys R, I, O; < ≤, > ≥, = ≠; the mode
// ends. Then the key R, I or O (also pressed as a key code in this mode) gives √, ∫ or °.
// me_high: typed digits and "-" become superscript and the mode lasts; a blank ends it and is
// swallowed; any other character or key ends it unchanged.
// me_low: a typed digit becomes a subscript digit; any press ends the mode.
void SpecKeyTranslate(tMeModes& mode, Word& Key, QChar& KeyChar, tShiftState Shift);
void SpecKeyTranslate(tMeModes& mode, tKeyRecord& key);

// The Command modifier is held.
bool IsCmdShift(tShiftState Shift);

// The keys a table grid takes from its cell editor: Tab, Return, Escape, Page Up, Page Down, Up
// and Down, and while the editor is not editing within its text also End, Home, Left and Right.
bool IsNavigationKey(bool aInText, Word Key);

// The Greek letter of a Latin key letter A–Z or a–z (small for small), or 0 for anything else.
QChar GreekOfLetter(QChar c);
