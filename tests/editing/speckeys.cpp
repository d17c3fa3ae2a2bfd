/*
 * Checks how key presses turn into mathematical signs and how the input modes begin and end.
 * SpecKeyTranslate takes the mode and the key record by reference and changes them in place; a
 * character still in the record afterwards is what the edit field inserts. CheckSteps tests single
 * calls, each from a mode of its own, while Field carries mode and text through a whole sequence.
 * A record built here holds either a key code or a character, with 0 or a null QChar in the other
 * place.
 */
#include "editing/speckeys.h"

#include "support/qtprint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

tKeyRecord Typed(char16_t c)
{
    return {0, QChar(c), 0};
}

// Leaves the character null, as a command key types nothing itself. The cast is needed because
// combining the shift flags with | gives an int.
tKeyRecord Cmd(Word key, tShiftState more = 0)
{
    return {key, QChar(), tShiftState(ssCtrl | more)};
}

tKeyRecord CmdLetter(char letter)
{
    return Cmd(VKey::Letter(letter));
}

// A minimal edit field: every press goes through the translation, and a character left in the
// press is inserted.
struct Field {
    tMeModes mode = me_normal;
    QString text;

    // The key is taken by value because the translation rewrites it. A key code that is left over
    // is ignored here, and returning the field lets presses be chained.
    Field& Press(tKeyRecord key)
    {
        SpecKeyTranslate(mode, key);
        if (!key.KeyChar.isNull())
            text += key.KeyChar;
        return *this;
    }
    Field& Type(const QString& s)
    {
        for (QChar c : s)
            Press(Typed(c.unicode()));
        return *this;
    }
};

struct Step {
    tMeModes modeIn;
    tKeyRecord in;
    tMeModes modeOut;
    Word keyOut;
    char16_t charOut;
};

// Steps do not depend on each other, since each starts from its own modeIn. Besides the expected
// results, the shift state must come out unchanged in every step; the number in a message counts
// from 0.
void CheckSteps(const std::vector<Step>& steps)
{
    int line = 0;
    for (const Step& s : steps) {
        tMeModes mode = s.modeIn;
        tKeyRecord key = s.in;
        SpecKeyTranslate(mode, key);
        EXPECT_EQ(mode, s.modeOut) << "step " << line;
        EXPECT_EQ(key.Key, s.keyOut) << "step " << line;
        EXPECT_EQ(key.KeyChar, QChar(s.charOut)) << "step " << line;
        EXPECT_EQ(key.Shift, s.in.Shift) << "step " << line;
        ++line;
    }
}

}  // namespace

// A key that gives a sign or starts a mode comes out with key code 0, so nothing later acts on it
// again. Shift turns a digit of the main row into a subscript but leaves a numpad digit a
// superscript.
TEST(SpecKeys, NormalModeCommandKeys)
{
    const Word R = VKey::Letter('R');
    CheckSteps({
        {me_normal, CmdLetter('I'), me_normal, 0, u'∫'},
        {me_normal, CmdLetter('O'), me_normal, 0, u'°'},
        {me_normal, CmdLetter('P'), me_normal, 0, u'π'},
        {me_normal, CmdLetter('R'), me_normal, 0, u'√'},
        {me_normal, Cmd(Word(VKey::Digit0 + 2)), me_normal, 0, u'²'},
        {me_normal, Cmd(Word(VKey::Digit0 + 0)), me_normal, 0, u'⁰'},
        {me_normal, Cmd(Word(VKey::Digit0 + 9)), me_normal, 0, u'⁹'},
        {me_normal, Cmd(Word(VKey::Digit0 + 2), ssShift), me_normal, 0, u'₂'},
        {me_normal, Cmd(Word(VKey::Numpad0 + 2)), me_normal, 0, u'²'},
        {me_normal, Cmd(Word(VKey::Numpad0 + 2), ssShift), me_normal, 0, u'²'},
        {me_normal, Cmd(VKey::Minus), me_normal, 0, u'⁻'},
        {me_normal, Cmd(VKey::NumpadSubtract), me_normal, 0, u'⁻'},
        {me_normal, CmdLetter('G'), me_Greek, 0, 0},
        {me_normal, CmdLetter('M'), me_math, 0, 0},
        {me_normal, CmdLetter('H'), me_high, 0, 0},
        {me_normal, CmdLetter('L'), me_low, 0, 0},
        // Other Command keys are left for the field and the window's shortcuts.
        {me_normal, CmdLetter('C'), me_normal, VKey::Letter('C'), 0},
        {me_normal, Cmd(VKey::Left), me_normal, VKey::Left, 0},
        // Without Command the letter keys mean nothing special.
        {me_normal, {R, QChar(), 0}, me_normal, R, 0},
        {me_normal, {Word(VKey::Digit0 + 2), QChar(), ssShift}, me_normal, Word(VKey::Digit0 + 2), 0},
        {me_normal, Typed(u'*'), me_normal, 0, u'⋅'},
        {me_normal, Typed(u'x'), me_normal, 0, u'x'},
        {me_normal, {VKey::Return, QChar(), 0}, me_normal, VKey::Return, 0},
    });
}

// Small and capital letters lie 0x20 apart. Q gives final sigma, U+03C2, which has no capital, so
// its capital place is the unassigned U+03A2, written by number. F and V both give phi. Each
// letter needs a new Ctrl+G, because the mode ends after one character.
TEST(SpecKeys, GreekMode)
{
    const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const QString capitals = QStringLiteral("ΑΒΓΔΕΦΗΘΙΞΚΛΜΝΟΠ") + QChar(0x03A2) + QStringLiteral("ΡΣΤΥΦΩΧΨΖ");
    const QString smalls = QStringLiteral("αβγδεφηθιξκλμνοπςρστυφωχψζ");
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(Field().Press(CmdLetter('G')).Type(latin.mid(i, 1)).text, capitals.mid(i, 1));
        EXPECT_EQ(Field().Press(CmdLetter('G')).Type(latin.mid(i, 1).toLower()).text, smalls.mid(i, 1));
    }
    CheckSteps({
        {me_Greek, Typed(u'w'), me_normal, 0, u'ω'},
        {me_Greek, Typed(u'5'), me_normal, 0, u'5'},
        {me_Greek, Typed(u'æ'), me_normal, 0, u'æ'},
        // A key code changes nothing and the next typed letter is still Greek.
        {me_Greek, {VKey::Left, QChar(), 0}, me_Greek, VKey::Left, 0},
    });
    Field f;
    f.Press(CmdLetter('G')).Type("ww");
    EXPECT_EQ(f.text, QStringLiteral("ωw"));
    EXPECT_EQ(f.mode, me_normal);
}

TEST(SpecKeys, MathMode)
{
    const Word R = VKey::Letter('R'), I = VKey::Letter('I'), O = VKey::Letter('O');
    CheckSteps({
        {me_math, Typed(u'<'), me_normal, 0, u'≤'},
        {me_math, Typed(u'>'), me_normal, 0, u'≥'},
        {me_math, Typed(u'='), me_normal, 0, u'≠'},
        {me_math, Typed(u'x'), me_normal, 0, u'x'},
        {me_math, Typed(u'r'), me_normal, R, u'√'},
        {me_math, Typed(u'R'), me_normal, R, u'√'},
        {me_math, Typed(u'i'), me_normal, I, u'∫'},
        {me_math, Typed(u'O'), me_normal, O, u'°'},
        // A key code keeps the mode; R, I and O still give their signs.
        {me_math, {I, QChar(), ssCtrl}, me_math, I, u'∫'},
        {me_math, {VKey::Right, QChar(), 0}, me_math, VKey::Right, 0},
    });
    EXPECT_EQ(Field().Press(CmdLetter('M')).Type("<<").text, QStringLiteral("≤<"));
    EXPECT_EQ(Field().Press(CmdLetter('M')).Type("x=").text, QStringLiteral("x="));
}

// Digits and the minus keep the mode going. A space ends it and is removed, and other characters
// end it but are kept, so 2x2 gives ²x2.
TEST(SpecKeys, SuperscriptMode)
{
    Field f;
    f.Press(CmdLetter('H')).Type("-12 3");
    EXPECT_EQ(f.text, QStringLiteral("⁻¹²3"));
    EXPECT_EQ(f.mode, me_normal);

    CheckSteps({
        {me_high, Typed(u'7'), me_high, 0, u'⁷'},
        {me_high, Typed(u'-'), me_high, 0, u'⁻'},
        {me_high, Typed(u' '), me_normal, 0, 0},
        {me_high, Typed(u'+'), me_normal, 0, u'+'},
        {me_high, Typed(u'x'), me_normal, 0, u'x'},
        {me_high, {VKey::Back, QChar(), 0}, me_normal, VKey::Back, 0},
    });
    EXPECT_EQ(Field().Press(CmdLetter('H')).Type("2x2").text, QStringLiteral("²x2"));
}

// One character ends the mode, whether it was a digit or not. A digit that comes as a key code is
// not lowered, but it ends the mode too.
TEST(SpecKeys, SubscriptMode)
{
    EXPECT_EQ(Field().Press(CmdLetter('L')).Type("23").text, QStringLiteral("₂3"));
    CheckSteps({
        {me_low, Typed(u'0'), me_normal, 0, u'₀'},
        {me_low, Typed(u'9'), me_normal, 0, u'₉'},
        {me_low, Typed(u'a'), me_normal, 0, u'a'},
        {me_low, {Word(VKey::Digit0 + 2), QChar(), 0}, me_normal, Word(VKey::Digit0 + 2), 0},
    });
}

TEST(SpecKeys, TypedSequences)
{
    EXPECT_EQ(Field().Type("2*3").text, QStringLiteral("2⋅3"));
    Field f;
    // Step by step: m, then φ from Ctrl+G and v, ² from Ctrl+2, +x as typed, ₁ from Ctrl+Shift+1,
    // √ from Ctrl+R, and a plain 2.
    f.Type("m").Press(CmdLetter('G')).Type("v").Press(Cmd(Word(VKey::Digit0 + 2))).Type("+x")
        .Press(Cmd(Word(VKey::Digit0 + 1), ssShift)).Press(CmdLetter('R')).Type("2");
    EXPECT_EQ(f.text, QStringLiteral("mφ²+x₁√2"));
    EXPECT_EQ(f.mode, me_normal);
    // In superscript mode a Command shortcut only ends the mode; it does not switch to another.
    Field g;
    g.Press(CmdLetter('H')).Press(CmdLetter('G')).Type("a");
    EXPECT_EQ(g.mode, me_normal);
    EXPECT_EQ(g.text, QStringLiteral("a"));
}

TEST(SpecKeys, CommandModifierAndNavigationKeys)
{
    EXPECT_TRUE(IsCmdShift(ssCtrl));
    EXPECT_TRUE(IsCmdShift(ssCtrl | ssShift));
    EXPECT_FALSE(IsCmdShift(ssShift | ssAlt));
    EXPECT_FALSE(IsCmdShift(0));

    for (Word key : {VKey::Tab, VKey::Return, VKey::Escape, VKey::Prior, VKey::Next, VKey::Up, VKey::Down}) {
        EXPECT_TRUE(IsNavigationKey(true, key)) << key;
        EXPECT_TRUE(IsNavigationKey(false, key)) << key;
    }
    // These four count as navigation only when the first argument is false; the keys in the loop
    // above count either way.
    for (Word key : {VKey::End, VKey::Home, VKey::Left, VKey::Right}) {
        EXPECT_FALSE(IsNavigationKey(true, key)) << key;
        EXPECT_TRUE(IsNavigationKey(false, key)) << key;
    }
    for (Word key : {Word(0), VKey::Back, VKey::Delete, VKey::Insert, VKey::Space, VKey::F1, VKey::Letter('A')})
        EXPECT_FALSE(IsNavigationKey(false, key)) << key;
}
