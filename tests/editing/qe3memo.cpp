// The program and note text field: typing with the special-character keys, the modified flags,
// Ctrl+E, the shared popup menu, line selections and the field's stream record.

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "engine/text/besked.h"
#include "editing/editpopup.h"
#include "editing/qe3memo.h"
#include "support/qtadvarsler.h"
#include "support/qtprint.h"

namespace {

// Each test gets a new fixture object, so text, mode and flags never carry over. The two handlers
// are set through free functions and would, which is why TearDown resets both. The window is the
// field's parent and deletes it.
class Memo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures the fixture, so the handler it replaces is kept and must be put back
        // before the fixture is destroyed.
        OldBesked = SetBeskedHandler([this](const QString& s) { Beskeder << s; });
        Window.resize(400, 300);
        M = new tQe3Memo(&Window);
        M->resize(400, 300);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    void TearDown() override
    {
        // Some tests install a handler that captures their locals by reference. Those locals are
        // gone by now, so the handler must not stay callable.
        SetEditHelpHandler({});
        SetBeskedHandler(OldBesked);
    }

    QByteArray Record() const
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_TRUE(M->Write2Stream(buf));
        return buf.data();
    }

    // Qt returns line breaks in a selection as U+2029 and not as newlines, so an expected text
    // over several lines must be written that way.
    QString Selected() const { return M->textCursor().selectedText(); }

    QWidget Window;
    tQe3Memo* M = nullptr;
    QStringList Beskeder;

private:
    BeskedHandler OldBesked;
};

QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray a;
    for (int x : b)
        a.append(char(x));
    return a;
}

}  // namespace

TEST_F(Memo, AnEmptyFieldHasNoLines)
{
    // A QTextDocument has one block even when it is empty, so its block count cannot be used
    // directly: empty text has to count as no lines.
    EXPECT_EQ(M->NumLines(), 0);
    EXPECT_EQ(M->GetLine(0), QString());
    EXPECT_EQ(M->FMF, tMF_Note);
    EXPECT_EQ(M->FMyMode, me_normal);
    EXPECT_FALSE(M->FTextModified);
    EXPECT_FALSE(M->FTextChanged);
    EXPECT_EQ(M->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(Memo, TypingMarksBothFlagsAndReports)
{
    // The count follows key presses, not changes of the text: six for the characters, none for
    // Shift alone, and the seventh for Left.
    QSignalSpy edited(M, &tQe3Memo::TextEditedByUser);
    QTest::keyClicks(M, QStringLiteral("x:=2*3"));
    EXPECT_EQ(M->toPlainText(), QStringLiteral("x:=2⋅3"));
    EXPECT_EQ(edited.count(), 6);
    EXPECT_TRUE(M->FTextModified);
    EXPECT_TRUE(M->FTextChanged);

    // Every key press counts, even one that changes nothing; a modifier alone does not.
    M->FTextModified = false;
    QTest::keyClick(M, Qt::Key_Shift);
    EXPECT_FALSE(M->FTextModified);
    QTest::keyClick(M, Qt::Key_Left);
    EXPECT_TRUE(M->FTextModified);
    EXPECT_EQ(edited.count(), 7);
}

TEST_F(Memo, SpecialCharacterKeys)
{
    // One key press. The events are built by hand so that a case can choose the text that comes
    // with the key, such as a line feed with Ctrl+J.
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;  // what the key types, for character keys
    };
    // Keys pressed in turn on an empty field, and the text they leave. Ctrl+H, minus, 1, 2, space,
    // 3 gives ⁻¹²3: the mode lasts over the minus and both digits, the space ends it and is
    // swallowed, and the 3 is plain. Ctrl+L lowers one digit only, so 2, 3 gives ₂3.
    struct Case {
        std::vector<Step> steps;
        QString expected;
    } cases[] = {
        {{{Qt::Key_G, Qt::ControlModifier, ""}, {Qt::Key_W, {}, "w"}}, QStringLiteral("ω")},
        {{{Qt::Key_G, Qt::ControlModifier, ""}, {Qt::Key_5, {}, "5"}}, QStringLiteral("5")},
        {{{Qt::Key_2, Qt::ControlModifier, ""}}, QStringLiteral("²")},
        {{{Qt::Key_I, Qt::ControlModifier, ""}, {Qt::Key_P, Qt::ControlModifier, ""}},
         QStringLiteral("∫π")},
        {{{Qt::Key_H, Qt::ControlModifier, ""}, {Qt::Key_Minus, {}, "-"}, {Qt::Key_1, {}, "1"},
          {Qt::Key_2, {}, "2"}, {Qt::Key_Space, {}, " "}, {Qt::Key_3, {}, "3"}},
         QStringLiteral("⁻¹²3")},
        {{{Qt::Key_L, Qt::ControlModifier, ""}, {Qt::Key_2, {}, "2"}, {Qt::Key_3, {}, "3"}},
         QStringLiteral("₂3")},
        {{{Qt::Key_M, Qt::ControlModifier, ""}, {Qt::Key_Less, {}, "<"}}, QStringLiteral("≤")},
        // Ctrl keys that are not special insert no control character.
        {{{Qt::Key_J, Qt::ControlModifier, "\n"}, {Qt::Key_B, Qt::ControlModifier, "\x02"}},
         QString()},
    };
    for (const Case& c : cases) {
        M->clear();
        // The mode is held in the field between key presses, so one left pending by a case would
        // change the first character of the next.
        M->FMyMode = me_normal;
        for (const Step& s : c.steps) {
            QKeyEvent press(QEvent::KeyPress, s.key, s.mods, QString::fromUtf8(s.text));
            QCoreApplication::sendEvent(M, &press);
        }
        EXPECT_EQ(M->toPlainText(), c.expected) << c.expected.toStdString();
    }
}

// Qt offers a key to the focus widget as a ShortcutOverride event before it looks for shortcuts.
// The field has to accept that event, or Ctrl+2 would trigger the action and never arrive as a key
// press.
TEST_F(Memo, SpecialKeysAreNotTakenByWindowShortcuts)
{
    QAction action(&Window);
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    Window.addAction(&action);
    QSignalSpy triggered(&action, &QAction::triggered);
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    M->setFocus();
    QTest::keyClick(M, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(M->toPlainText(), QStringLiteral("²"));
    EXPECT_EQ(triggered.count(), 0);
}

// The handler gets the line and the column in it by reference and returns new values the same way.
// Position 7 lies in the line that starts at 5, so column 2 goes in; column 4 comes back and the
// caret lands at 5 + 4 = 9.
TEST_F(Memo, CtrlEEditsTheCaretLine)
{
    QString seenText;
    int seenCaret = -1;
    SetEditHelpHandler([&](QString& text, int& caret) {
        seenText = text;
        seenCaret = caret;
        text = QStringLiteral("y:=sin(x)");
        caret = 4;
    });
    M->setPlainText(QStringLiteral("a:=1\nx:=2\nb:=3"));
    QTextCursor c = M->textCursor();
    c.setPosition(7);  // line 1, column 2
    M->setTextCursor(c);
    QTest::keyClick(M, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(seenText, QStringLiteral("x:=2"));
    EXPECT_EQ(seenCaret, 2);
    EXPECT_EQ(M->toPlainText(), QStringLiteral("a:=1\ny:=sin(x)\nb:=3"));
    EXPECT_EQ(M->textCursor().position(), 5 + 4);
    EXPECT_FALSE(M->textCursor().hasSelection());
    EXPECT_TRUE(M->FTextModified);
}

// With no line to edit, the handler is given a single blank. That blank stays in the field
// although the handler changed nothing, so the field goes from no lines to one.
TEST_F(Memo, CtrlEInAnEmptyFieldEditsOneBlank)
{
    QString seen = QStringLiteral("unset");
    SetEditHelpHandler([&](QString& text, int&) { seen = text; });  // cancelled: unchanged
    QTest::keyClick(M, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(seen, QStringLiteral(" "));
    EXPECT_EQ(M->toPlainText(), QStringLiteral(" "));
    EXPECT_EQ(M->NumLines(), 1);
}

TEST_F(Memo, RedigerPlusPlacesTheCaretInTheTextAsItIsAfterTheDialog)
{
    tEditPopup menu(&Window);
    SetSharedEditPopup(&menu);
    // 152 characters, longer than each text the dialogs below return, so a position computed from
    // the old line would lie beyond the new text.
    const QString lang = QStringLiteral("k := k + 1; ") + QString(140, QLatin1Char('x'));
    struct Case {
        const char* what;
        QString foer;  // the field's text
        int linje;     // the line the caret ends, with the last three characters selected
        std::function<void(QString&, int&)> dialog;
        QString efter;
        int caret;  // where the caret goes in the field
    } cases[] = {
        // A line pasted from a table copy into the dialog ends its rows with CR LF, which the
        // field keeps as one line break each: the text stored is shorter than the dialog's.
        {"rows pasted into the last line, caret at their end", QStringLiteral("a := 1\n") + lang, 1,
         [](QString& t, int& c) {
             // These are 33 characters with two CR LF pairs. Each pair becomes one break in the
             // field, leaving 9 + 1 + 9 + 1 + 11 = 31, and the line itself starts at 7.
             t = QStringLiteral("A[k] := k\r\nB[k] := k\r\npause(0.05)");
             c = int(t.size());
         },
         QStringLiteral("a := 1\nA[k] := k\nB[k] := k\npause(0.05)"), 7 + 31},
        {"rows pasted into a middle line, caret in the second", QStringLiteral("a := 1\n") + lang +
         QStringLiteral("\nb := 2"), 1,
         [](QString& t, int& c) {
             t = QStringLiteral("A[k] := k\r\nB[k] := k\r\npause(0.05)");
             // The second row starts at 9 + 2 = 11 in the dialog's text but at 9 + 1 = 10 in the
             // field, so only the pair before the caret shifts it.
             c = 11 + 4;  // after "B[k]"
         },
         QStringLiteral("a := 1\nA[k] := k\nB[k] := k\npause(0.05)\nb := 2"), 7 + 10 + 4},
        {"caret between CR and LF", QStringLiteral("a := 1\n") + lang, 1,
         [](QString& t, int& c) {
             t = QStringLiteral("x\r\ny");
             // This position splits a pair that is one break in the field; the caret goes after
             // that break, to the start of y.
             c = 2;
         },
         QStringLiteral("a := 1\nx\ny"), 7 + 2},
        // The field's text changed while the dialog was open: the edited line is the caret's
        // line as the text is now.
        {"lines before the caret's line removed meanwhile", QStringLiteral("a := 1\nb := 2\n") + lang, 2,
         [this](QString& t, int& c) {
             // A separate cursor that starts at position 0. Two steps down with the anchor kept
             // select two whole lines with their breaks, so the edited line changes from number 2
             // to 0 while the dialog is open.
             QTextCursor fjern(M->document());
             fjern.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
             fjern.removeSelectedText();
             t = QStringLiteral("y := 2");
             c = 1;
         },
         QStringLiteral("y := 2"), 1},
        {"the whole text replaced by a shorter one meanwhile", QStringLiteral("a := 1\n") + lang, 1,
         [this](QString& t, int& c) {
             M->setPlainText(QStringLiteral("k := 1"));
             t = QStringLiteral("z := 3");
             c = 6;
         },
         QStringLiteral("z := 3"), 6},
    };
    for (const Case& c : cases) {
        M->setPlainText(c.foer);
        // The anchor ends up at the line's end and the caret three characters before it. The edit
        // must still replace the whole line, not just the selected part.
        QTextCursor at(M->document()->findBlockByNumber(c.linje));
        at.movePosition(QTextCursor::EndOfBlock);
        at.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);  // a selection, cancelled
        M->setTextCursor(at);
        SetEditHelpHandler(c.dialog);
        tQtAdvarsler advarsler;
        M->setFocus();
        // Prepare has to come first: it makes M the control the menu acts on, and trigger() does
        // nothing on an action that is disabled.
        menu.Prepare(M, M);
        menu.MIredex->trigger();
        EXPECT_EQ(tQtAdvarsler::Alle(), QString()) << c.what;
        EXPECT_EQ(M->toPlainText(), c.efter) << c.what;
        EXPECT_EQ(M->textCursor().position(), c.caret) << c.what;
        EXPECT_FALSE(M->textCursor().hasSelection()) << c.what;
        EXPECT_TRUE(M->FTextModified) << c.what;
    }
    // The menu is a local object, so the shared pointer has to be cleared before it goes.
    SetSharedEditPopup(nullptr);
}

TEST_F(Memo, RedigerPlusIsOneStepToUndo)
{
    // setPlainText clears the undo history, so the one undo() below can take back nothing but the
    // edit. If the edit were several steps, a half-changed text would remain.
    M->setPlainText(QStringLiteral("a := 1\nb := 2"));
    QTextCursor at(M->document()->findBlockByNumber(1));
    M->setTextCursor(at);
    SetEditHelpHandler([](QString& t, int& c) {
        t = QStringLiteral("x\r\ny := 3");
        c = 4;
    });
    QTest::keyClick(M, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(M->toPlainText(), QStringLiteral("a := 1\nx\ny := 3"));
    M->undo();
    EXPECT_EQ(M->toPlainText(), QStringLiteral("a := 1\nb := 2"));
}

// The record is a 16-bit line count, then for each line a 32-bit character count and its UTF-16
// units, all with the low byte first. ø is U+00F8 and is stored as F8 00.
TEST_F(Memo, StreamRecordBytes)
{
    EXPECT_EQ(Record(), Bytes({0x00, 0x00}));  // no lines: the count alone
    M->setPlainText(QStringLiteral("a\nbø"));
    EXPECT_EQ(Record(), Bytes({0x02, 0x00,                                      // two lines
                               0x01, 0x00, 0x00, 0x00, 0x61, 0x00,              // "a"
                               0x02, 0x00, 0x00, 0x00, 0x62, 0x00, 0xF8, 0x00}));  // "bø"
}

TEST_F(Memo, ReadingAppendsToTheTextAlreadyHeld)
{
    tQe3Memo source(&Window);
    source.setPlainText(QStringLiteral("a\nbø"));
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    ASSERT_TRUE(source.Write2Stream(buf));
    buf.seek(0);

    QSignalSpy read(M, &tQe3Memo::TextRead);
    M->setPlainText(QStringLiteral("x"));
    // The x already held stays as the first line. After reading, FTextModified is set but
    // FTextChanged is not, whereas typing sets both.
    ASSERT_TRUE(M->ReadFromStream(buf));
    EXPECT_EQ(M->toPlainText(), QStringLiteral("x\na\nbø"));
    EXPECT_TRUE(M->FTextModified);
    EXPECT_FALSE(M->FTextChanged);
    EXPECT_EQ(read.count(), 1);
    EXPECT_TRUE(buf.atEnd());

    buf.seek(0);
    // An empty field has no line to append after, so the text read must not get an empty line in
    // front.
    tQe3Memo empty(&Window);
    ASSERT_TRUE(empty.ReadFromStream(buf));
    EXPECT_EQ(empty.toPlainText(), QStringLiteral("a\nbø"));
}

// Nothing may be added until the whole record has been read, since the second case has a sound
// first line. The third announces 0x7FFFFFFF characters with two bytes left, which has to end as a
// failed read with the text untouched.
TEST_F(Memo, ADamagedRecordLeavesTheTextAsItWas)
{
    M->setPlainText(QStringLiteral("keep"));
    const QByteArray cases[] = {
        Bytes({0x01}),                                           // no whole count
        Bytes({0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x61, 0x00}),  // one line of two
        Bytes({0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x61, 0x00}),  // a count beyond the data
    };
    for (const QByteArray& data : cases) {
        QBuffer buf;
        buf.setData(data);
        buf.open(QIODevice::ReadOnly);
        EXPECT_FALSE(M->ReadFromStream(buf)) << data.toHex().constData();
        EXPECT_EQ(M->toPlainText(), QStringLiteral("keep"));
    }
}

TEST_F(Memo, MoreThan65535LinesAreRefusedNotWrapped)
{
    // 65535 is the largest 16-bit line count, stored as FF FF. One more line would wrap to 0 and
    // read back as an empty text.
    QStringList lines(65535, QStringLiteral("x"));
    M->setPlainText(lines.join(u'\n'));
    ASSERT_EQ(M->NumLines(), 65535);
    const QByteArray full = Record();
    EXPECT_EQ(full.left(2), Bytes({0xFF, 0xFF}));

    lines.append(QStringLiteral("y"));
    M->setPlainText(lines.join(u'\n'));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_FALSE(M->Write2Stream(buf));
    EXPECT_TRUE(buf.data().isEmpty());  // nothing written, no wrapped count
    ASSERT_EQ(Beskeder.size(), 1);
    EXPECT_EQ(Beskeder.front(), tQe3Memo::ForMangeLinjerTekst());
    EXPECT_TRUE(Beskeder.front().contains(QStringLiteral("65535")));
}

TEST_F(Memo, LinesAndSelections)
{
    M->setPlainText(QStringLiteral("abc\ndefgh\nijklmn"));
    EXPECT_EQ(M->NumLines(), 3);
    EXPECT_EQ(M->GetLine(1), QStringLiteral("defgh"));
    EXPECT_EQ(M->GetLine(3), QString());
    EXPECT_EQ(M->FindStart(1, 2), 6);
    EXPECT_EQ(M->FindStart(3, 2), 0);

    M->SelectLinPos(2, 3);  // an error at column 3 of line 2: from the fourth character on
    EXPECT_EQ(Selected(), QStringLiteral("lmn"));
    M->SelectLinPos(9, 1);  // beyond the text: the last line
    EXPECT_EQ(Selected(), QStringLiteral("jklmn"));
    M->SelectLinPos(0, 3);  // at the line's end: nothing
    EXPECT_EQ(Selected(), QString());
    M->SelectLinje(1);
    EXPECT_EQ(Selected(), QStringLiteral("defgh"));
    // SelectLinPos falls back on the last line when the number is too high; SelectLinje selects
    // nothing and puts the caret at 0.
    M->SelectLinje(5);
    EXPECT_EQ(Selected(), QString());
    EXPECT_EQ(M->textCursor().position(), 0);
    M->SetSelection(4, 100);  // clamped to the text
    EXPECT_EQ(Selected(), QStringLiteral("defgh\u2029ijklmn"));

    M->clear();
    M->SelectLinPos(0, 0);
    EXPECT_EQ(Selected(), QString());
}

TEST_F(Memo, SharedPopupServesTheFocusedField)
{
    tEditPopup menu(&Window);
    SetSharedEditPopup(&menu);
    QGuiApplication::clipboard()->setText(QStringLiteral("z:=1"));
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    // setFocus sends no focus event to a widget that already has the focus, so the focus is
    // dropped first.
    M->clearFocus();
    M->setFocus();  // the field that gets the focus makes itself the menu's client
    ASSERT_TRUE(QTest::qWaitFor([this, &menu] { return menu.Control() == M; }, 1000));
    EXPECT_FALSE(menu.MIKlip->isEnabled());  // nothing selected
    EXPECT_FALSE(menu.MIVlgAlt->isEnabled());  // no text
    EXPECT_TRUE(menu.MIIns->isEnabled());
    EXPECT_TRUE(menu.MIredex->isEnabled());

    QSignalSpy edited(M, &tQe3Memo::TextEditedByUser);
    menu.MIIns->trigger();  // pasting counts as typing
    EXPECT_EQ(M->toPlainText(), QStringLiteral("z:=1"));
    EXPECT_TRUE(M->FTextModified);
    EXPECT_TRUE(M->FTextChanged);
    EXPECT_EQ(edited.count(), 1);

    M->MySpeedClick();  // the tools button opens the menu prepared for the field's new state
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.MIVlgAlt->isEnabled());
    EXPECT_FALSE(menu.MISlet->isEnabled());
    menu.hide();
    menu.MIVlgAlt->trigger();
    // The menu is prepared again after the selection has changed; MISlet was disabled the last
    // time, and its trigger would be ignored.
    M->MySpeedClick();
    EXPECT_TRUE(menu.MISlet->isEnabled());
    menu.hide();
    menu.MISlet->trigger();
    EXPECT_EQ(M->NumLines(), 0);
    SetSharedEditPopup(nullptr);
}
