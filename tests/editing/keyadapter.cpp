// The adapter from Qt key presses to the system's key record.

#include <QKeyEvent>
#include <gtest/gtest.h>

#include "editing/keyadapter.h"

namespace {

struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    quint32 scan;
    Word code;
    char16_t ch;
    tShiftState shift;
};

}  // namespace

TEST(KeyAdapter, KeyRecords)
{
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
        const QKeyEvent e(QEvent::KeyPress, c.key, c.mods, c.scan, 0, 0, QString::fromUtf8(c.text));
        tKeyRecord rec;
        ASSERT_TRUE(KeyRecordOf(e, rec)) << c.what;
        EXPECT_EQ(rec.Key, c.code) << c.what;
        EXPECT_EQ(rec.KeyChar, QChar(c.ch)) << c.what;
        EXPECT_EQ(rec.Shift, c.shift) << c.what;
    }
}

TEST(KeyAdapter, ModifiersAloneAreNoKeyPress)
{
    for (int key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr,
                    Qt::Key_CapsLock}) {
        const QKeyEvent e(QEvent::KeyPress, key, Qt::ShiftModifier);
        tKeyRecord rec;
        EXPECT_FALSE(KeyRecordOf(e, rec)) << key;
    }
}
