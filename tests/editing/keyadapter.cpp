// The adapter from Qt key presses to the system's key record.

#include <QKeyEvent>
#include <gtest/gtest.h>

#include "editing/keyadapter.h"

namespace {

// One press as Qt reports it, followed by the record expected from it.
struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    // The text Qt attaches, which for Ctrl with a letter is a control character: Ctrl+A brings
    // "\x01", and none of it may reach the record.
    const char* text;
    // The native scan code, which names the physical key whatever the layout prints on it. It is 0
    // where a case does without it.
    quint32 scan;
    // 0 for a typed character, which is told by ch alone. Return, Tab and the other keys that do
    // not type have a code here and 0 in ch, even where Qt gives them a text.
    Word code;
    char16_t ch;
    tShiftState shift;
};

}  // namespace

TEST(KeyAdapter, KeyRecords)
{
    // The pairs differ in one thing each. A digit or sign typed with Ctrl has another code on the
    // keypad: 50 and 98 for "2", 189 and 109 for minus, 187 and 107 for plus. With Ctrl+Shift+2 Qt
    // reports the quote sign, and scan code 11 leads back to 50. The keypad modifier itself never
    // shows in the shift state.
    const Case cases[] = {
        {"typed letter", Qt::Key_A, {}, "a", 0, 0, u'a', 0},
        {"typed capital", Qt::Key_A, Qt::ShiftModifier, "A", 0, 0, u'A', ssShift},
        {"typed blank", Qt::Key_Space, {}, " ", 0, 0, u' ', 0},
        {"typed keypad digit", Qt::Key_2, Qt::KeypadModifier, "2", 0, 0, u'2', 0},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", 0, 65, 0, ssCtrl},
        {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, "\t", 0, 73, 0, ssCtrl},
        {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, "2", 0, 50, 0, ssCtrl},
        {"Ctrl+keypad 2", Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier, "2", 0, 98, 0,
         ssCtrl},
        {"Ctrl+Shift+2 on a layout with \" there", Qt::Key_QuoteDbl,
         Qt::ControlModifier | Qt::ShiftModifier, "\"", 11, 50, 0, ssCtrl | ssShift},
        {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, "-", 0, 189, 0, ssCtrl},
        {"Ctrl+keypad minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, "-", 0, 109,
         0, ssCtrl},
        // The "+" key of the main keyboard: "=" unshifted on a US layout, "+" on a Danish one.
        {"Ctrl+= (US)", Qt::Key_Equal, Qt::ControlModifier, "=", 21, 187, 0, ssCtrl},
        {"Ctrl+Shift+= (US)", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+", 21, 187, 0,
         ssCtrl | ssShift},
        {"Ctrl++ (Danish)", Qt::Key_Plus, Qt::ControlModifier, "+", 20, 187, 0, ssCtrl},
        {"Ctrl+keypad plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "+", 0, 107, 0,
         ssCtrl},
        {"typed plus", Qt::Key_Plus, {}, "+", 20, 0, u'+', 0},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, " ", 0, 32, 0, ssCtrl},
        {"Return", Qt::Key_Return, {}, "\r", 0, 13, 0, 0},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 0, 13, 0, 0},
        {"Tab", Qt::Key_Tab, {}, "\t", 0, 9, 0, 0},
        {"Backspace", Qt::Key_Backspace, {}, "\b", 0, 8, 0, 0},
        {"Escape", Qt::Key_Escape, {}, "\x1b", 0, 27, 0, 0},
        {"Left", Qt::Key_Left, {}, "", 0, 37, 0, 0},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, "", 0, 40, 0, ssShift},
        {"Page Down", Qt::Key_PageDown, {}, "", 0, 34, 0, 0},
        {"Delete", Qt::Key_Delete, {}, "\x7f", 0, 46, 0, 0},
        {"F9", Qt::Key_F9, {}, "", 0, 120, 0, 0},
        {"Alt+F12", Qt::Key_F12, Qt::AltModifier, "", 0, 123, 0, ssAlt},
        {"a key without a code", Qt::Key_Print, {}, "", 0, VKeyUkendt, 0, 0},
    };
    for (const Case& c : cases) {
        // The two zeros after the scan code are the native virtual key and the native modifiers,
        // so the adapter has only key, modifiers, scan code and text to go by.
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.scan, 0, 0, QString::fromUtf8(c.text));
        tKeyRecord rec;
        // Stops the test on false, since the record's fields mean something only when KeyRecordOf
        // has filled them.
        ASSERT_TRUE(KeyRecordOf(e, rec)) << c.what;
        EXPECT_EQ(rec.Key, c.code) << c.what;
        EXPECT_EQ(rec.KeyChar, QChar(c.ch)) << c.what;
        EXPECT_EQ(rec.Shift, c.shift) << c.what;
    }
}

TEST(KeyAdapter, ModifiersAloneAreNoKeyPress)
{
    // A modifier sends a key press of its own when it goes down. Taken as a key, it would already
    // count as input before the key it belongs to arrives.
    for (int key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr,
                    Qt::Key_CapsLock}) {
        const QKeyEvent e(QEvent::KeyPress, key, Qt::ShiftModifier);
        tKeyRecord rec;
        EXPECT_FALSE(KeyRecordOf(e, rec)) << key;
    }
}

// ---- The key press of a special-key field ----

namespace {

// What the field's own handling got of a press.
enum class Egen { Intet, Som, UdenTegn };

// The mode and the press going in, then what should come of it: the mode afterwards, the inserted
// text and what the field itself was given.
struct Tryk {
    const char* what;
    tMeModes mode;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    quint32 scan;
    tMeModes modeEfter;
    const char* indsat;  // what the field had inserted for it
    Egen egen;
    // Defaults to true, so only the cases about a press the field leaves have to name it.
    bool egenTager = true;  // the field's own handling accepts what it gets
};

// What Trykket observed, partly through the two callbacks. The egen fields keep their defaults
// when the field's own handling is not called.
struct Udfald {
    tMeModes mode;
    QString indsat;
    // A count and not a flag, so a press handed over twice would fail as well.
    int egenKald = 0;
    bool egenSamme = false;  // the field got the press itself
    QString egenTekst;
    int egenKey = 0;
    Qt::KeyboardModifiers egenMods;
    bool accepteret = false;
};

// Runs one press through SpecKeyPress with callbacks that only take notes, so the routine is
// tested without any real field.
Udfald Trykket(const Tryk& t)
{
    QKeyEvent e(QEvent::KeyPress, t.key, t.mods, t.scan, 0, 0, QString::fromUtf8(t.text));
    e.setAccepted(!t.egenTager);  // neither way may leave the acceptance as it came
    Udfald u;
    // A copy, because SpecKeyPress changes the mode it is given and the table must stay as it is.
    u.mode = t.mode;
    SpecKeyPress(
        &e, u.mode,
        [&](QKeyEvent* k) {
            ++u.egenKald;
            // Compares addresses: the field may get this very event or another one made without
            // the text.
            u.egenSamme = k == &e;
            u.egenTekst = k->text();
            u.egenKey = k->key();
            u.egenMods = k->modifiers();
            // When k is another event, this acceptance has to be carried back to e, which is where
            // it is read afterwards.
            k->setAccepted(t.egenTager);
        },
        [&](QChar c) { u.indsat += c; });
    u.accepteret = e.isAccepted();
    return u;
}

}  // namespace

TEST(SpecKeyPress, TranslatesInsertsOrPassesOnByTheMode)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Tryk cases[] = {
        // Normal mode: Command keys make special characters and switch modes; "*" is the dot.
        {"a letter", me_normal, Qt::Key_A, {}, "a", 0, me_normal, "", Egen::Som},
        {"*", me_normal, Qt::Key_Asterisk, Qt::ShiftModifier, "*", 0, me_normal, "⋅", Egen::Intet},
        {"Ctrl+P", me_normal, Qt::Key_P, ctrl, "\x10", 0, me_normal, "π", Egen::Intet},
        {"Ctrl+I (a tab to Qt)", me_normal, Qt::Key_I, ctrl, "\t", 0, me_normal, "∫", Egen::Intet},
        {"Ctrl+O", me_normal, Qt::Key_O, ctrl, "\x0f", 0, me_normal, "°", Egen::Intet},
        {"Ctrl+R", me_normal, Qt::Key_R, ctrl, "\x12", 0, me_normal, "√", Egen::Intet},
        {"Ctrl+2", me_normal, Qt::Key_2, ctrl, "2", 11, me_normal, "²", Egen::Intet},
        {"Ctrl+Shift+2, \" on the layout", me_normal, Qt::Key_QuoteDbl, ctrlShift, "\"", 11, me_normal,
         "₂", Egen::Intet},
        {"Ctrl+keypad 2", me_normal, Qt::Key_2, ctrl | Qt::KeypadModifier, "2", 0, me_normal, "²",
         Egen::Intet},
        {"Ctrl+minus", me_normal, Qt::Key_Minus, ctrl, "-", 0, me_normal, "⁻", Egen::Intet},
        {"Ctrl+G", me_normal, Qt::Key_G, ctrl, "\x07", 0, me_Greek, "", Egen::Intet},
        {"Ctrl+M", me_normal, Qt::Key_M, ctrl, "\r", 0, me_math, "", Egen::Intet},
        {"Ctrl+H", me_normal, Qt::Key_H, ctrl, "\b", 0, me_high, "", Egen::Intet},
        {"Ctrl+L", me_normal, Qt::Key_L, ctrl, "\x0c", 0, me_low, "", Egen::Intet},
        // Other Command keys reach the field without the control character Qt gives them.
        {"Ctrl+C", me_normal, Qt::Key_C, ctrl, "\x03", 0, me_normal, "", Egen::UdenTegn},
        {"Ctrl+C that the field leaves", me_normal, Qt::Key_C, ctrl, "\x03", 0, me_normal, "",
         Egen::UdenTegn, false},
        {"Ctrl+Left", me_normal, Qt::Key_Left, ctrl, "", 0, me_normal, "", Egen::Som},
        {"Return", me_normal, Qt::Key_Return, {}, "\r", 0, me_normal, "", Egen::Som},
        {"Left that the field leaves", me_normal, Qt::Key_Left, {}, "", 0, me_normal, "", Egen::Som,
         false},
        {"Shift alone", me_Greek, Qt::Key_Shift, {}, "", 0, me_Greek, "", Egen::Som},
        // Greek: the next typed character, a letter made Greek.
        {"Greek w", me_Greek, Qt::Key_W, {}, "w", 0, me_normal, "ω", Egen::Intet},
        {"Greek W", me_Greek, Qt::Key_W, Qt::ShiftModifier, "W", 0, me_normal, "Ω", Egen::Intet},
        {"Greek 5", me_Greek, Qt::Key_5, {}, "5", 0, me_normal, "", Egen::Som},
        {"Greek, then Left", me_Greek, Qt::Key_Left, {}, "", 0, me_Greek, "", Egen::Som},
        // Math: the next typed character.
        {"math <", me_math, Qt::Key_Less, Qt::ShiftModifier, "<", 0, me_normal, "≤", Egen::Intet},
        {"math =", me_math, Qt::Key_Equal, {}, "=", 0, me_normal, "≠", Egen::Intet},
        {"math r", me_math, Qt::Key_R, {}, "r", 0, me_normal, "√", Egen::Intet},
        {"math x", me_math, Qt::Key_X, {}, "x", 0, me_normal, "", Egen::Som},
        {"math, Ctrl+I", me_math, Qt::Key_I, ctrl, "\t", 0, me_math, "∫", Egen::Intet},
        // Superscript lasts over digits and "-"; a blank ends it and is swallowed.
        {"high 1", me_high, Qt::Key_1, {}, "1", 10, me_high, "¹", Egen::Intet},
        {"high -", me_high, Qt::Key_Minus, {}, "-", 0, me_high, "⁻", Egen::Intet},
        {"high blank", me_high, Qt::Key_Space, {}, " ", 0, me_normal, "", Egen::Intet},
        {"high x", me_high, Qt::Key_X, {}, "x", 0, me_normal, "", Egen::Som},
        {"high Backspace", me_high, Qt::Key_Backspace, {}, "\b", 0, me_normal, "", Egen::Som},
        // Subscript: one key.
        {"low 2", me_low, Qt::Key_2, {}, "2", 11, me_normal, "₂", Egen::Intet},
        {"low a", me_low, Qt::Key_A, {}, "a", 0, me_normal, "", Egen::Som},
    };
    for (const Tryk& t : cases) {
        const Udfald u = Trykket(t);
        EXPECT_EQ(u.mode, t.modeEfter) << t.what;
        EXPECT_EQ(u.indsat, QString::fromUtf8(t.indsat)) << t.what;
        // The field is called once or not at all; a press that was inserted or that switched the
        // mode must not reach it as well.
        EXPECT_EQ(u.egenKald, t.egen == Egen::Intet ? 0 : 1) << t.what;
        // Som demands the original event. UdenTegn demands another with the same key and modifiers
        // but no text, so the field still knows Ctrl+C as a command and cannot take "\x03" for a
        // character.
        if (t.egen == Egen::Som) {
            EXPECT_TRUE(u.egenSamme) << t.what;
        } else if (t.egen == Egen::UdenTegn) {
            EXPECT_FALSE(u.egenSamme) << t.what;
            EXPECT_EQ(u.egenKey, t.key) << t.what;
            EXPECT_EQ(u.egenMods, t.mods) << t.what;
            EXPECT_EQ(u.egenTekst, QString()) << t.what;
        }
        // A press the routine handles itself is accepted; one the field got is as the field left it.
        EXPECT_EQ(u.accepteret, t.egen == Egen::Intet || t.egenTager) << t.what;
    }
}

TEST(SpecKeyPress, AFieldsOwnTranslationIsWrittenTheSameWay)
{
    // A field that translates the record itself hands both records over: a changed character is
    // inserted, a changed key without a character does nothing more, an unchanged one is the field's.
    const tKeyRecord foer{VKey::Letter('G'), QChar(), ssCtrl};
    // In the first two cases the key went from the letter's code to 0, which marks the press as
    // used. Only a character beside it gives something to insert.
    struct Case {
        const char* what;
        tKeyRecord efter;
        const char* indsat;
        int egenKald;
    } cases[] = {
        {"a character", {0, QChar(u'Η'), ssCtrl}, "Η", 0},
        {"a mode switch", {0, QChar(), ssCtrl}, "", 0},
        {"unchanged", foer, "", 1},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier, 0, 0, 0, "\x07");
        // Starts out ignored, so the acceptance checked at the end must come from the routine or
        // from the callback.
        e.ignore();
        // "unset" tells a callback that never ran from one that received an empty text.
        QString indsat, egenTekst = QStringLiteral("unset");
        int egenKald = 0;
        SkrivSpecTast(
            &e, foer, c.efter,
            [&](QKeyEvent* k) {
                ++egenKald;
                egenTekst = k->text();
                k->accept();
            },
            [&](QChar ch) { indsat += ch; });
        EXPECT_EQ(indsat, QString::fromUtf8(c.indsat)) << c.what;
        EXPECT_EQ(egenKald, c.egenKald) << c.what;
        EXPECT_TRUE(e.isAccepted()) << c.what;
        if (c.egenKald == 1) {
            EXPECT_TRUE(egenTekst.isEmpty()) << c.what << ": the control character is kept from the field";
        }
    }
}

TEST(SpecKeyPress, TheFieldTakesItsCommandKeysFromTheWindowsShortcuts)
{
    // The two answers differ for Ctrl+E: it makes no special character, yet the field claims it
    // for extended editing. Ctrl+C and Ctrl+S stay with the window.
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        // Math mode waits for a typed character, so it does not turn Ctrl+C into a key of the
        // field, while Ctrl+O keeps its sign there.
        tMeModes mode;
        bool special;  // ErSpecialTegnTast
        bool felt;     // ErFeltetsTast
    } cases[] = {
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, me_normal, true, true},
        {"Ctrl+G", Qt::Key_G, Qt::ControlModifier, me_normal, true, true},
        {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, me_normal, true, true},
        {"Ctrl+E, extended editing", Qt::Key_E, Qt::ControlModifier, me_normal, false, true},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, me_normal, false, false},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, me_normal, false, false},
        {"Ctrl+C in math mode", Qt::Key_C, Qt::ControlModifier, me_math, false, false},
        {"Ctrl+O in math mode", Qt::Key_O, Qt::ControlModifier, me_math, true, true},
        {"P without Ctrl", Qt::Key_P, {}, me_normal, false, false},
        {"Alt+P", Qt::Key_P, Qt::AltModifier, me_normal, false, false},
    };
    for (const Case& c : cases) {
        // Built without a text, so the answers rest on the key and its modifiers.
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        tKeyRecord rec;
        ASSERT_TRUE(KeyRecordOf(e, rec)) << c.what;
        EXPECT_EQ(ErSpecialTegnTast(rec, c.mode), c.special) << c.what;
        // Takes the Qt event itself, while ErSpecialTegnTast takes the record already made from
        // it.
        EXPECT_EQ(ErFeltetsTast(e, c.mode), c.felt) << c.what;
    }
}
