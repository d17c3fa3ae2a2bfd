#pragma once

// The one adapter from a Qt key press to the system's key record (editing/speckeys.h), used by
// every edit field before SpecKeyTranslate:
//  - a printable character typed without Ctrl is key code 0 with the character;
//  - any other key gets its code in the system's numbering and no character, so control
//    characters that Qt reports with Ctrl are never inserted;
//  - the digit of Ctrl+digit comes from the key's position, so Ctrl+Shift+2 is the key "2"
//    whatever symbol the layout puts on shifted 2;
//  - a press of a modifier alone is no key press at all.

#include "editing/speckeys.h"

#include <functional>

class QChar;
class QKeyEvent;

// A key that has no code of its own in the system's numbering.
inline constexpr Word VKeyUkendt = 255;
// The key of the main keyboard that carries "+" (with "=" beside it on some layouts, alone on
// others): one code for both, as the number cells step up by it with Ctrl held.
inline constexpr Word VKeyPlus = 187;

// The record of one key press; false for a press of a modifier alone.
bool KeyRecordOf(const QKeyEvent& e, tKeyRecord& rec);

// The key press is a Command key that makes a special character or switches the special-key
// mode, for an edit field in mode.
bool ErSpecialTegnTast(const tKeyRecord& rec, tMeModes mode);
// The press is a Command key that an edit field in mode takes for itself rather than leaving it
// to the window's shortcuts: a special character, a mode switch, or E for extended editing.
bool ErFeltetsTast(const QKeyEvent& e, tMeModes mode);

// A key press in a special-key field of mode: the field's own handling (egen) gets every key that
// the mode leaves as it is, a Ctrl key without the control character Qt gives it, so the widget
// never inserts one; a key the mode turns into another character has that character inserted
// (indsaet); a mode switch or a swallowed blank does nothing more. The event is accepted unless
// the field's own handling leaves it.
void SpecKeyPress(QKeyEvent* e, tMeModes& mode, const std::function<void(QKeyEvent*)>& egen,
                  const std::function<void(QChar)>& indsaet);
// The same for a press whose record the field has translated itself (foer as it came, efter as
// translated), for a field that acts on some translated keys first.
void SkrivSpecTast(QKeyEvent* e, const tKeyRecord& foer, const tKeyRecord& efter,
                   const std::function<void(QKeyEvent*)>& egen, const std::function<void(QChar)>& indsaet);
