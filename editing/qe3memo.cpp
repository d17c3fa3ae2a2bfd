#include "editing/qe3memo.h"

#include <QContextMenuEvent>
#include <QIODevice>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include <algorithm>

#include "engine/text/besked.h"
#include "engine/text/streamstring.h"
#include "editing/displaymetrics.h"
#include "editing/keyadapter.h"

namespace {

tEditHelpHandler EditHelpHandler;

}  // namespace

tEditHelpHandler SetEditHelpHandler(tEditHelpHandler handler)
{
    tEditHelpHandler old = std::move(EditHelpHandler);
    EditHelpHandler = std::move(handler);
    return old;
}

tQe3Memo::tQe3Memo(QWidget* owner)
    : QPlainTextEdit(owner)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = font();
    f.setPixelSize(FontSize);
    setFont(f);
}

QString tQe3Memo::ForMangeLinjerTekst()
{
    return QStringLiteral("Feltet har mere end %1 linjer og kan ikke gemmes").arg(MaxLinjer);
}

// ---- Lines and selections ----

Word tQe3Memo::NumLines() const
{
    if (document()->isEmpty())
        return 0;
    const int n = document()->blockCount();
    return n > MaxLinjer ? Word(MaxLinjer) : Word(n);
}

QString tQe3Memo::GetLine(Word i) const
{
    if (i >= NumLines())
        return QString();
    return document()->findBlockByNumber(i).text();
}

int tQe3Memo::FindStart(Word lNr, Word lPos) const
{
    if (lNr >= NumLines())
        return 0;
    return document()->findBlockByNumber(lNr).position() + lPos;
}

void tQe3Memo::SetSelection(int start, int len)
{
    const int last = document()->characterCount() - 1;  // past the final paragraph separator
    start = std::clamp(start, 0, last);
    const int end = std::clamp(start + std::max(len, 0), 0, last);
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void tQe3Memo::SelectLinje(Word lNr)
{
    if (lNr >= NumLines()) {
        SetSelection(0, 0);
        return;
    }
    const QTextBlock b = document()->findBlockByNumber(lNr);
    SetSelection(b.position(), b.length() - 1);
}

void tQe3Memo::SelectLinPos(Word lNr, Word lPos)
{
    const Word n = NumLines();
    if (n == 0) {
        SetSelection(0, 0);
        return;
    }
    if (lNr >= n)
        lNr = n - 1;
    const QTextBlock b = document()->findBlockByNumber(lNr);
    const int len = b.length() - 1;
    if (lPos >= len)
        SetSelection(b.position() + len, 0);
    else
        SetSelection(b.position() + lPos, len - lPos);
}

void tQe3Memo::EditHelp()
{
    if (NumLines() == 0)
        setPlainText(QStringLiteral(" "));
    // The cursor follows every change of the text, also those made while the dialog is open.
    QTextCursor c = textCursor();
    c.clearSelection();
    QString line = c.block().text();
    int caret = c.positionInBlock();
    if (EditHelpHandler)
        EditHelpHandler(line, caret);
    ErstatLinje(c, line, caret);
}

void tQe3Memo::ErstatLinje(QTextCursor c, const QString& line, int caret)
{
    // The line and its place are taken from the text as it is now: the text may have changed
    // while the dialog was open, and the field stores a CR LF of the new text as one line break,
    // so the caret goes where the text before it ends up rather than to its count of characters.
    caret = std::clamp(caret, 0, int(line.size()));
    if (caret > 0 && caret < line.size() && line[caret - 1] == u'\r' && line[caret] == u'\n')
        ++caret;  // a CR LF is not split into two line breaks
    const QTextBlock b = c.block();
    c.beginEditBlock();
    c.setPosition(b.position());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(line.left(caret));
    const int pos = c.position();
    c.insertText(line.mid(caret));
    c.endEditBlock();
    c.setPosition(pos);
    setTextCursor(c);
}

// ---- Stream record ----

bool tQe3Memo::Write2Stream(QIODevice& fs) const
{
    // The count is 16-bit: a longer text would be written with a wrapped count and read back
    // short, so it is refused before anything is written.
    if (!document()->isEmpty() && document()->blockCount() > MaxLinjer) {
        Besked(ForMangeLinjerTekst());
        return false;
    }
    const Word n = NumLines();
    const char count[2] = {char(n & 0xFF), char(n >> 8)};
    if (fs.write(count, 2) != 2)
        return false;
    for (QTextBlock b = document()->begin(); n > 0 && b.isValid(); b = b.next())
        if (!SkrivStreng(fs, b.text()))
            return false;
    return true;
}

bool tQe3Memo::ReadFromStream(QIODevice& fs)
{
    unsigned char count[2];
    if (fs.read(reinterpret_cast<char*>(count), 2) != 2)
        return false;
    const Word n = Word(count[0] | (count[1] << 8));
    QStringList lines;
    // Every line takes at least its 4-byte length, so a damaged count reserves no more room
    // than the bytes left can fill.
    lines.reserve(int(std::min<qint64>(n, fs.bytesAvailable() / 4)));
    for (Word i = 0; i < n; ++i) {
        QString s;
        if (!LaesStreng(fs, s))
            return false;
        lines.append(s);
    }
    if (n > 0) {
        QTextCursor c(document());
        c.movePosition(QTextCursor::End);
        const QString text = lines.join(QChar(u'\n'));
        c.insertText(document()->isEmpty() ? text : QChar(u'\n') + text);
    }
    FTextModified = true;  // the runner parses the text before its next run
    emit TextRead(this);
    return true;
}

// ---- Keys ----

bool tQe3Memo::ErSpecialTast(const QKeyEvent& e) const
{
    return ErFeltetsTast(e, FMyMode);
}

bool tQe3Memo::event(QEvent* e)
{
    // The special-character keys belong to the field, not to the window's shortcuts.
    if (e->type() == QEvent::ShortcutOverride && ErSpecialTast(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void tQe3Memo::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        // Ctrl+V and Shift+Insert paste the clipboard's text, and nothing when it holds none.
        FTextModified = true;
        FTextChanged = true;
        SaetIndTekst();
        e->accept();
        emit TextEditedByUser(this);
        return;
    }
    tKeyRecord rec;
    if (!KeyRecordOf(*e, rec)) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    // Every key press counts as a change, even one that changes nothing, so that the next run
    // parses the program again.
    FTextModified = true;
    FTextChanged = true;
    SpecKeyPress(e, FMyMode, [this](QKeyEvent* k) { QPlainTextEdit::keyPressEvent(k); },
                 [this](QChar c) { insertPlainText(QString(c)); });
    emit TextEditedByUser(this);
}

void tQe3Memo::keyReleaseEvent(QKeyEvent* e)
{
    QPlainTextEdit::keyReleaseEvent(e);
    if (!e->isAutoRepeat() && e->key() == Qt::Key_E && (e->modifiers() & Qt::ControlModifier))
        EditHelp();
}

// ---- Focus and the shared popup menu ----

void tQe3Memo::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    PreparePopup();
    emit FocusEntered();
}

void tQe3Memo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    emit FocusLeft();
}

void tQe3Memo::PreparePopup()
{
    if (tEditPopup* menu = SharedEditPopup())
        menu->Prepare(this, this);
}

void tQe3Memo::contextMenuEvent(QContextMenuEvent* e)
{
    tEditPopup* menu = SharedEditPopup();
    if (menu == nullptr) {
        QPlainTextEdit::contextMenuEvent(e);
        return;
    }
    menu->Prepare(this, this);
    menu->popup(e->globalPos());
}

void tQe3Memo::MySpeedClick()
{
    tEditPopup* menu = SharedEditPopup();
    if (menu == nullptr)
        return;
    menu->Prepare(this, this);
    menu->popup(mapToGlobal(QPoint(width() - 150, 15)));
}

void tQe3Memo::MarkEdited()
{
    FTextModified = true;
    FTextChanged = true;
    emit TextEditedByUser(this);
}

bool tQe3Memo::PopupHarMarkering() const
{
    return textCursor().hasSelection();
}

bool tQe3Memo::PopupHarTekst() const
{
    return NumLines() >= 1;
}

void tQe3Memo::PopupKlip()
{
    cut();
    MarkEdited();
}

void tQe3Memo::PopupKopier()
{
    copy();
}

void tQe3Memo::PopupSaetInd()
{
    SaetIndTekst();
    MarkEdited();
}

void tQe3Memo::SaetIndTekst()
{
    const QString tekst = ClipTekst();
    if (!tekst.isEmpty() && !isReadOnly())
        insertPlainText(tekst);
}

bool tQe3Memo::canInsertFromMimeData(const QMimeData* source) const
{
    return source != nullptr && source->hasText();
}

void tQe3Memo::insertFromMimeData(const QMimeData* source)
{
    // Programs and notes are plain text: a drop brings its text only.
    if (source != nullptr && source->hasText())
        insertPlainText(source->text());
}

void tQe3Memo::PopupSlet()
{
    textCursor().removeSelectedText();
    MarkEdited();
}

void tQe3Memo::PopupVaelgAlt()
{
    selectAll();
}

void tQe3Memo::PopupRedigerPlus()
{
    EditHelp();
    MarkEdited();
}
