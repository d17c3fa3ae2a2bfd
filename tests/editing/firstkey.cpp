// The key that opens a cell editor seeds its text, through the special-key mode.

#include "editing/firstkey.h"

#include "support/qtprint.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct tFoersteTast {
    const char* navn;
    tMeModes modeInd;
    tKeyRecord tast;
    QString tekst;  // the editor's text afterwards
    bool tegn;      // a character was typed
    tMeModes modeUd;
};

TEST(FirstKey, TheOpeningKeySeedsTheText)
{
    const tFoersteTast tilfaelde[] = {
        {"a typed letter", me_normal, {0, QChar(u'x'), 0}, QStringLiteral("x"), true, me_normal},
        {"translated by the mode", me_normal, {0, QChar(u'*'), 0}, QStringLiteral("⋅"), true, me_normal},
        {"a Command character", me_normal, {VKey::Letter('P'), QChar(), ssCtrl}, QStringLiteral("π"), true,
         me_normal},
        {"a Greek letter", me_Greek, {0, QChar(u'w'), 0}, QStringLiteral("ω"), true, me_normal},
        {"a mode switch", me_normal, {VKey::Letter('G'), QChar(), ssCtrl}, QString(), false, me_Greek},
        {"a key without character", me_normal, {VKey::F1 + 3, QChar(), 0}, QString(), false, me_normal},
        // A sign that keeps its key code is no typed character.
        {"a sign with its key", me_math, {0, QChar(u'r'), 0}, QString(), false, me_normal},
    };
    for (const tFoersteTast& t : tilfaelde) {
        QLineEdit edit;
        edit.setText(QStringLiteral("gammel"));
        tMeModes mode = t.modeInd;
        Word key = t.tast.Key;
        QChar keyChar = t.tast.KeyChar;
        EXPECT_EQ(StartMedTast(edit, mode, key, keyChar, t.tast.Shift), t.tegn) << t.navn;
        EXPECT_EQ(edit.text(), t.tekst) << t.navn;
        EXPECT_EQ(edit.cursorPosition(), t.tekst.size()) << t.navn;
        EXPECT_EQ(mode, t.modeUd) << t.navn;
    }
}

}  // namespace
