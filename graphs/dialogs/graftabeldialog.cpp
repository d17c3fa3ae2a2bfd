/*
 * Runs a form whose owner-drawn table shares one cell editor, laid over the cursor cell. The two
 * widgets pass their events to TDGrafTabel, which holds the cursor, scroll position and edit state
 * they share. A key in the table goes to TabelTast, which moves the cursor or calls AabnEditor;
 * the key that closes the editor goes to SlutRedigering, which stores the text and hands the key
 * back to TabelTast. Mouse clicks and loss of focus end an edit by their own routes. Udforlaeg
 * sets the measures when the form is shown, and CelleRect and CelleVed depend on them.
 */
#include "graphs/dialogs/graftabeldialog.h"

#include "editing/displaymetrics.h"
#include "editing/firstkey.h"
#include "editing/keyadapter.h"
#include "engine/expr/scanner.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr Word KeyE = VKey::Letter('E');
constexpr Word KeyF2 = VKey::F1 + 1;

// F2 and Space open the editor on the cell's text, in in-text mode.
bool ErTekstAabning(const tKeyRecord& k)
{
    // A typed space comes as a character with Key 0. TabelMusNed builds the same record for a
    // click on the cursor cell, so click, Space and F2 share one path through AabnEditor.
    return k.Key == KeyF2 || k.Key == VKey::Space || (k.Key == 0 && k.KeyChar == QLatin1Char(' '));
}

// Negative values become 0 before the cast. In the default rounding mode a half goes to the even
// number, so 440.5 gives 440 and 441.5 gives 442.
Word Rund(double v)
{
    return Word(std::max(0.0, std::nearbyint(v)));
}

// The widths of the table's columns 1 to 3 and its usable width, for a table w pixels wide whose
// row-number column is fwbot wide.
struct tKolonneBredder {
    Word Fw1 = 0, Fw2 = 0, FW3 = 0, Fw = 0;
};

// A table 441 pixels wide with a 32 pixel number column gives Fw1 = Fw2 = 147, Fw = 440 and FW3 =
// 440 - 32 - 147 - 147 - 2 = 112. Column 3 takes what is left and stops at 0 when nothing is.
tKolonneBredder KolonneBredder(double w, Word fwbot)
{
    tKolonneBredder k;
    k.Fw1 = k.Fw2 = Rund(w / 3);
    k.Fw = Rund(w - 0.5);
    k.FW3 = Word(std::max(0, k.Fw - fwbot - k.Fw1 - k.Fw2 - 2));
    return k;
}

// The widest the table grows to for its headings.
constexpr int MaksTabelBredde = 4000;

}  // namespace

// ============================== The table widget ==============================

tGrafTabelFlade::tGrafTabelFlade(TDGrafTabel& aDialog, QWidget* parent) : QWidget(parent), FDialog(&aDialog)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and TabelMusFlyt could not
    // change the pointer shape on hover.
    setMouseTracking(true);
    // Qt no longer erases the background with this attribute, so TegnTabel must fill the whole
    // region it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void tGrafTabelFlade::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (FDialog != nullptr)
        FDialog->TegnTabel(p, e->rect());
}

void tGrafTabelFlade::mousePressEvent(QMouseEvent* e)
{
    if (FDialog != nullptr)
        FDialog->TabelMusNed(e);
}

void tGrafTabelFlade::mouseMoveEvent(QMouseEvent* e)
{
    if (FDialog != nullptr)
        FDialog->TabelMusFlyt(e);
}

void tGrafTabelFlade::keyPressEvent(QKeyEvent* e)
{
    // Accepted even when the key gives no record: an ignored key would travel up to QDialog, which
    // acts on Return and Escape itself.
    e->accept();
    tKeyRecord k;
    if (FDialog != nullptr && KeyRecordOf(*e, k))
        FDialog->TabelTast(k);
}

void tGrafTabelFlade::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (FDialog != nullptr)
        FDialog->TabelFokusInd();
}

void tGrafTabelFlade::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (FDialog != nullptr)
        FDialog->TabelFokusUd();
}

bool tGrafTabelFlade::PopupHarMarkering() const
{
    // CursorTekst is also empty for a missing row and for a column without text, so there is
    // nothing to cut or copy in those cells either.
    return FDialog != nullptr && !FDialog->CursorTekst().isEmpty();
}

void tGrafTabelFlade::PopupKlip()
{
    if (FDialog == nullptr)
        return;
    // The copy comes first because SletCelle empties the text that KopierCelle reads.
    FDialog->KopierCelle();
    FDialog->SletCelle();
}

void tGrafTabelFlade::PopupKopier()
{
    if (FDialog == nullptr)
        return;
    FDialog->KopierCelle();
}

void tGrafTabelFlade::PopupSaetInd()
{
    if (FDialog == nullptr)
        return;
    FDialog->SaetIndCelle();
}

void tGrafTabelFlade::PopupSlet()
{
    if (FDialog == nullptr)
        return;
    FDialog->SletCelle();
}

void tGrafTabelFlade::PopupRedigerPlus()
{
    if (FDialog == nullptr)
        return;
    FDialog->RedigerPlusCelle();
}

// ============================== The cell editor ==============================

tGrafTabelEdit::tGrafTabelEdit(TDGrafTabel& aDialog, QWidget* parent) : tSpecLineEdit(parent), FDialog(&aDialog)
{
    setFrame(false);
}

void tGrafTabelEdit::keyPressEvent(QKeyEvent* e)
{
    tKeyRecord k;
    if (FDialog == nullptr || !KeyRecordOf(*e, k)) {
        tSpecLineEdit::keyPressEvent(e);
        return;
    }
    // Set before it is known whether the key changes the text, so after an arrow key or F2 too the
    // text counts as unsaved and is stored when the focus leaves.
    FDialog->TabIsSaved = false;
    if (k.Key == KeyF2) {
        FDialog->TabEditMode = !FDialog->TabEditMode;
        e->accept();
        return;
    }
    if (IsNavigationKey(FDialog->TabEditMode, k.Key) || k.Key == KeyE) {
        e->accept();
        FDialog->SlutRedigering(k);
        FDialog->TabIsSaved = true;
        FDialog->TabMode = me_normal;
        return;
    }
    // The dialog owns the mode between keys. It is lent to the line edit for this key and read
    // back afterwards, so the reset to me_normal at the end of an edit also holds for the next
    // one.
    FMyMode = FDialog->TabMode;
    tSpecLineEdit::keyPressEvent(e);
    FDialog->TabMode = FMyMode;
}

void tGrafTabelEdit::focusOutEvent(QFocusEvent* e)
{
    tSpecLineEdit::focusOutEvent(e);
    if (FDialog != nullptr)
        FDialog->EditFokusUd();
}

// ============================== The dialog ==============================

TDGrafTabel::TDGrafTabel(QWidget* aOwner, QSize klient, QSize panel, Word startRaekke) : QDialog(aOwner)
{
    setFixedSize(klient);
    Panel1 = new QWidget(this);
    Panel1->setGeometry(QRect(QPoint(0, 0), panel));
    RectTabel = new tGrafTabelFlade(*this, Panel1);
    RectTabel->setGeometry(Panel1->rect());
    // Created after RectTabel and with the same parent, so it is stacked above the table and
    // covers the cell it edits.
    TabEdit = new tGrafTabelEdit(*this, Panel1);
    TabEdit->hide();
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BAnnuller = new QPushButton(QStringLiteral("Annuller"), this);
    BAnnuller->setGeometry(klient.width() - 190, klient.height() - 40, 80, 26);
    BOK->setGeometry(klient.width() - 100, klient.height() - 40, 80, 26);
    connect(BOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(BAnnuller, &QPushButton::clicked, this, [this] { done(2); });
    FTopRow = 1;
    // A start row of 0 becomes 1. The row may lie below the visible part; RulTilCursor scrolls to
    // it when the table gets the focus.
    FCurcell = tCell{std::max<Integer>(1, startRaekke), 1};
    TabMode = me_normal;
    TabEditMode = false;
    TabIsSaved = true;
}

TDGrafTabel::~TDGrafTabel()
{
    // The child widgets are deleted by the QWidget base after this body, when the TDGrafTabel part
    // no longer exists, so their pointers to it are cleared here.
    RectTabel->Frigoer();
    TabEdit->Frigoer();
}

QString TDGrafTabel::Overskrift(Integer c) const
{
    if (c == 1)
        return QStringLiteral("1. koordinat");
    if (c == 2)
        return QStringLiteral("2. koordinat");
    return Kolonne3Overskrift();
}

Integer TDGrafTabel::EditorSkrift() const
{
    return FontSize;
}

void TDGrafTabel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Udforlaeg();
}

void TDGrafTabel::setVisible(bool visible)
{
    // Before the form is placed, so that it is centred with the width it is shown with.
    if (visible && !isVisible())
        GivPladsTilOverskrifter();
    QDialog::setVisible(visible);
}

QFont TDGrafTabel::TabelSkrift() const
{
    QFont f = RectTabel->font();
    f.setPixelSize(int(std::max<Word>(1, FontSize)));
    return f;
}

bool TDGrafTabel::OverskrifterPasser(int bredde) const
{
    const QFontMetrics fm(TabelSkrift());
    // The number column must be computed as in Udforlaeg, or the widths tested here differ from
    // those painted.
    const tKolonneBredder k = KolonneBredder(bredde, Word(4 * CharWidth));
    // Column 1's heading starts a pixel right of the row numbers' border; three pixels of room
    // on either side keep the text off the grid lines.
    const int plads[3] = {k.Fw1 - 1, k.Fw2, k.FW3};
    // In a table 441 pixels wide column 1 offers 146 pixels, so its heading may be at most 140
    // wide.
    for (Integer c = 1; c <= 3; ++c)
        if (fm.horizontalAdvance(Overskrift(c)) + 6 > plads[c - 1])
            return false;
    return true;
}

void TDGrafTabel::GivPladsTilOverskrifter()
{
    // The headings are painted at the document's font size: at a large one the table widens
    // until each fits its column, and the form with it, the controls right of the table moving
    // along.
    int bredde = Panel1->width();
    // The starting width is the present one, so showing the form again with fitting headings
    // leaves dw at 0 and moves nothing.
    while (!OverskrifterPasser(bredde) && bredde < MaksTabelBredde)
        ++bredde;
    const int dw = bredde - Panel1->width();
    if (dw <= 0)
        return;
    // Read before the panel grows. A 441 pixel panel has its right edge at 440, and direct
    // children of the form that start beyond it move by dw; the table and editor belong to Panel1
    // and stay.
    const int hoejre = Panel1->geometry().right();
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && w != Panel1 && w->x() > hoejre)
            w->move(w->x() + dw, w->y());
    Panel1->resize(bredde, Panel1->height());
    RectTabel->setGeometry(Panel1->rect());
    setFixedSize(width() + dw, height());
}

// Called from showEvent, after setVisible has widened the table, so the widths come from its final
// size. Any edit left open is dropped without being stored.
void TDGrafTabel::Udforlaeg()
{
    Fwbot = Word(4 * CharWidth);
    const tKolonneBredder k = KolonneBredder(RectTabel->width(), Fwbot);
    Fw1 = k.Fw1;
    Fw2 = k.Fw2;
    Fw = k.Fw;
    FW3 = k.FW3;
    Fhbot = LineHeight;
    Fh = Rund(RectTabel->height() - 0.5);
    TabEdit->hide();
    QFont f = TabEdit->font();
    f.setPixelSize(int(std::max<Integer>(1, EditorSkrift())));
    TabEdit->setFont(f);
    IsEditing = false;
    FSelectOn = true;
    // FSelectOn was set directly, without CursorVist; that call comes through TabelFokusInd when
    // the focus arrives.
    RectTabel->setFocus(Qt::OtherFocusReason);
}

// ============================== Geometry ==============================

QRect TDGrafTabel::CelleRect(Integer r, Integer c) const
{
    // Column c lies between kant[c] and kant[c + 1]; column 0 holds the row numbers.
    const Integer kant[5] = {0, Fwbot, Fwbot + Fw1, Fwbot + Fw1 + Fw2, Fwbot + Fw1 + Fw2 + FW3};
    c = std::clamp<Integer>(c, 0, 3);
    Integer top = 0;
    Integer bund = Fhbot;
    if (r > 0) {
        // A row scrolled off the top gets height 0, which the painting code takes as not visible.
        if (r < FTopRow)
            return QRect(kant[c], 0, kant[c + 1] - kant[c], 0);
        // With Fhbot 20 and FTopRow 3, row 5 has top 60 and bund 81. The extra pixel makes the
        // cell include the grid line it shares with the next row.
        top = Fhbot + (r - FTopRow) * Fhbot;
        bund = top + Fhbot + 1;
    }
    // Rows below the table collapse to height 0 at Fh, and a partly visible row is cut off there.
    top = std::min<Integer>(top, Fh);
    bund = std::min<Integer>(bund, Fh);
    return QRect(QPoint(kant[c], top), QPoint(kant[c + 1] - 1, bund - 1));
}

tCell TDGrafTabel::CelleVed(QPointF p) const
{
    const Integer x = Integer(std::nearbyint(p.x()));
    const Integer y = Integer(std::nearbyint(p.y()));
    tCell c;
    if (x < Fwbot)
        c.col = 0;
    else if (x <= Fwbot + Fw1)
        c.col = 1;
    else if (x <= Fwbot + Fw1 + Fw2)
        c.col = 2;
    else
        c.col = 3;
    // The test for 0 also protects the loop below, which would never end with a row height of 0.
    if (y < Fhbot || Fhbot == 0) {
        c.row = 0;
    } else {
        Integer k = 0;
        // With Fhbot 20, y 40 still gives k 0 and y 41 gives k 1, so the shared grid line belongs
        // to the upper row. The row found may lie past the last used one; callers check the range.
        while ((k + 2) * Fhbot < y)
            ++k;
        c.row = FTopRow + k;
    }
    return c;
}

// ============================== Cursor ==============================

void TDGrafTabel::SkjulCursor()
{
    if (!FSelectOn)
        return;
    FSelectOn = false;
    RectTabel->update();
}

void TDGrafTabel::VisCursor()
{
    // CursorVist runs only on the change from hidden to shown. Code that moves the cursor
    // therefore calls SkjulCursor first, or the choosers would keep the values of the old row.
    if (FSelectOn)
        return;
    FSelectOn = true;
    RectTabel->update();
    CursorVist();
}

// Column steps of 2 or more go to the outer column. Row steps of 1 move a row, 2 a page, and 3 to
// row 1 or the last used row. A single step down may pass the last used row up to RowMax, which is
// how a new row is reached.
void TDGrafTabel::FlytCursor(Integer dcol, Integer drow)
{
    Integer& c = FCurcell.col;
    if (dcol <= -2)
        c = 1;
    else if (dcol == -1 && c > 1)
        --c;
    else if (dcol == 1 && c < 3)
        ++c;
    else if (dcol >= 2)
        c = 3;

    Integer& r = FCurcell.row;
    const Integer side = Fh > Fhbot ? Fh - Fhbot : 0;
    if (drow == -3) {
        r = 1;
    } else if (drow == -1 && r > 1) {
        --r;
    } else if (drow == 1 && r < RowMax) {
        ++r;
    } else if (drow == 3) {
        r = std::max<Integer>(1, RaekkeAntal());
    } else if (drow == -2) {
        // A page is the number of full rows less one: Fh 240 and Fhbot 20 give side 220, h runs
        // from 20 to 200 and the cursor moves 10 rows.
        for (Integer h = Fhbot; h < side && r > 1; h += Fhbot)
            --r;
    } else if (drow == 2) {
        // Paging down stops at the last used row; a cursor already beyond it stays where it is.
        const Integer loft = std::max<Integer>(1, std::min<Integer>(RaekkeAntal(), RowMax));
        for (Integer h = Fhbot; h < side && r < loft; h += Fhbot)
            ++r;
    }
    RulTilCursor();
}

void TDGrafTabel::RulTilCursor()
{
    const Integer r = FCurcell.row;
    if (r < FTopRow) {
        FTopRow = r;
    } else {
        const Integer side = Fh > Fhbot ? Fh - Fhbot : 0;
        Integer top = r;
        Integer h = 2 * Fhbot;
        // Walks up from the cursor row while there is room, but not past the present top, so a
        // visible row causes no scrolling. With side 220, Fhbot 20 and FTopRow 1, row 15 gives top
        // 6.
        while (top > FTopRow && h < side) {
            --top;
            h += Fhbot;
        }
        // Takes back a step that overshot: with side 215 the walk ends at h 220, and one row is
        // given up again.
        while (h > side && top < r && top < RowMax) {
            ++top;
            h -= Fhbot;
        }
        FTopRow = top;
    }
    RectTabel->update();
}

// ============================== Keys ==============================

void TDGrafTabel::TabelTast(tKeyRecord k)
{
    if (TabEdit->hasFocus())
        return;
    // A typed character replaces the cell's text, so nothing from the previous edit may remain in
    // the editor.
    if (!IsEditing)
        TabEdit->clear();
    const bool ctrl = (k.Shift & ssCtrl) != 0;
    const bool shift = (k.Shift & ssShift) != 0;
    const auto naviger = [&](Integer dcol, Integer drow) {
        const bool fraKolonne3 = FCurcell.col == 3;
        SkjulCursor();
        FlytCursor(dcol, drow);
        // Only a single step right hands over the focus; Ctrl+Right and End stay in the table. At
        // column 3 the step leaves the cursor in place and moves the focus if there is a control
        // for it.
        if (FCurcell.col == 3 && dcol == 1 && (fraKolonne3 || FokusVedAnkomstTilKolonne3()))
            if (QWidget* w = Kolonne3Fokus())
                w->setFocus(Qt::TabFocusReason);
        VisCursor();
    };
    if (k.Key == 0) {
        if (!k.KeyChar.isNull())
            AabnEditor(k);
        return;
    }
    if (ErTekstAabning(k)) {
        AabnEditor(k);
        return;
    }
    switch (k.Key) {
    // These keys do nothing in the table; without the cases they would reach the last line and
    // open the editor.
    case VKey::Back:
    case VKey::Tab:
    case VKey::F1 + 2:  // F3
    case VKey::F1 + 4:  // F5
    case VKey::F1 + 5:  // F6
        return;
    case VKey::Return:
        done(1);
        return;
    case VKey::Escape:
        done(2);
        return;
    case VKey::Left:
        naviger(ctrl ? -2 : -1, 0);
        return;
    case VKey::Right:
        naviger(ctrl ? 2 : 1, 0);
        return;
    case VKey::Up:
        naviger(0, ctrl ? -2 : -1);
        return;
    case VKey::Down:
        naviger(0, ctrl ? 2 : 1);
        return;
    case VKey::Prior:
        naviger(0, ctrl ? -3 : -2);
        return;
    case VKey::Next:
        naviger(0, ctrl ? 3 : 2);
        return;
    case VKey::Home:
        naviger(-3, ctrl ? -3 : 0);
        return;
    case VKey::End:
        naviger(3, ctrl ? 3 : 0);
        return;
    case VKey::Insert:
        if (ctrl)
            KopierCelle();
        else if (shift)
            SaetIndCelle();
        return;
    case VKey::Delete:
        if (shift)
            KopierCelle();
        SletCelle();
        return;
    default:
        break;
    }
    // Combinations with Alt as well, such as AltGr on Windows, are not shortcuts and go on to the
    // editor.
    if (ctrl && !(k.Shift & ssAlt)) {
        switch (k.Key) {
        case VKey::Letter('C'):
            KopierCelle();
            return;
        case VKey::Letter('V'):
            SaetIndCelle();
            return;
        case VKey::Letter('X'):
        case VKey::Letter('Z'):
            return;
        default:
            break;
        }
    }
    // Any other key code opens the editor empty (E: the extended editor on the cell's text).
    AabnEditor(k);
}

void TDGrafTabel::AabnEditor(tKeyRecord k)
{
    if (!ErTekstKolonne(FCurcell.col))
        return;
    // Hiding and showing again makes CursorVist run, and the scrolling must come before CelleRect,
    // which gives no height for a row out of view.
    SkjulCursor();
    RulTilCursor();
    VisCursor();
    FCurEdRect = CelleRect(FCurcell.row, FCurcell.col);
    TabEdit->setGeometry(FCurEdRect);
    // Must be set before the editor takes the focus, so that TabelFokusUd returns at once and
    // leaves the cursor column alone.
    IsEditing = true;
    // The editor is never shown here; it only carries the text to SlutRedigering, which opens the
    // extended editor.
    if (k.Key == KeyE) {
        TabEdit->setText(CursorTekst());
        SlutRedigering(tKeyRecord{KeyE, QChar(), ssCtrl});
        return;
    }
    TabEdit->show();
    TabEdit->setFocus(Qt::OtherFocusReason);
    if (ErTekstAabning(k)) {
        TabEdit->setText(CursorTekst());
        TabEdit->setCursorPosition(TabEdit->text().size());
        TabEditMode = true;
        return;
    }
    // The key that opened the editor is already input, so leaving the cell straight away stores
    // it.
    TabIsSaved = false;
    StartMedTast(*TabEdit, TabMode, k.Key, k.KeyChar, k.Shift);
}

void TDGrafTabel::SlutRedigering(tKeyRecord k)
{
    TabEditMode = false;
    if (k.Key == KeyE) {
        QString s = TabEdit->text();
        int caret = 0;
        ShowEditHelp(s, caret);
        // An unchanged text ends like Escape and stores nothing; a changed one ends like Return,
        // so it is stored and the cursor moves right.
        if (s == TabEdit->text()) {
            k = tKeyRecord{VKey::Escape, QChar(), 0};
        } else {
            TabEdit->setText(s);
            k = tKeyRecord{VKey::Return, QChar(), 0};
        }
    }
    const bool escape = k.Key == VKey::Escape;
    if (!escape)
        GemCursorTekst(TabEdit->text());
    // Return would close the form in TabelTast. As Right it moves from column 1 to 2, or from 2 to
    // 3, where the focus may pass to a chooser.
    if (k.Key == VKey::Return)
        k.Key = VKey::Right;
    TabIsSaved = true;
    TabMode = me_normal;
    // Cleared before the editor is hidden and loses the focus, so that EditFokusUd finds no edit
    // to end and does not store an escaped text.
    IsEditing = false;
    TabEdit->hide();
    RectTabel->setFocus(Qt::OtherFocusReason);
    RectTabel->update();
    if (escape) {
        SkjulCursor();
        VisCursor();
        return;
    }
    k.KeyChar = QChar();
    TabelTast(k);
}

// ============================== Cells ==============================

QString TDGrafTabel::CursorTekst() const
{
    if (!ErTekstKolonne(FCurcell.col) || !HarRaekke(FCurcell.row))
        return QString();
    return CelleTekst(FCurcell.row, FCurcell.col);
}

void TDGrafTabel::GemCursorTekst(const QString& s)
{
    if (ErTekstKolonne(FCurcell.col))
        GemCelleTekst(FCurcell.row, FCurcell.col, s);
    RectTabel->update();
}

void TDGrafTabel::KopierCelle()
{
    const QString s = CursorTekst();
    // An empty cell leaves the clipboard as it was.
    if (!s.isEmpty())
        if (QClipboard* c = QGuiApplication::clipboard())
            c->setText(s);
}

void TDGrafTabel::SaetIndCelle()
{
    QClipboard* c = QGuiApplication::clipboard();
    if (c == nullptr || !ErTekstKolonne(FCurcell.col))
        return;
    // One cell: the text up to the first TAB or line end; a cell that reads as a number is no
    // name or expression to paste.
    QString s = c->text();
    const qsizetype slut = s.indexOf(QRegularExpression(QStringLiteral("[\t\r\n]")));
    if (slut >= 0)
        s.truncate(slut);
    // "x^2", a TAB and "7" paste as "x^2", while " 12 " is trimmed to a number and leaves the cell
    // unchanged, as empty text does.
    s = s.trimmed();
    double tal = 0;
    if (!s.isEmpty() && !ErEtTal(s, tal))
        GemCursorTekst(s);
    RectTabel->setFocus(Qt::OtherFocusReason);
    RectTabel->update();
}

void TDGrafTabel::SletCelle()
{
    if (HarRaekke(FCurcell.row))
        GemCursorTekst(QString());
}

void TDGrafTabel::RedigerPlusCelle()
{
    AabnEditor(tKeyRecord{KeyE, QChar(), ssCtrl});
}

// ============================== Painting ==============================

void TDGrafTabel::TegnTabel(QPainter& p, const QRect& omraade)
{
    p.fillRect(omraade, Qt::white);
    p.setFont(TabelSkrift());
    const Integer n = RaekkeAntal();
    for (Integer c = 1; c <= 3; ++c)
        for (Integer r = FTopRow; r <= n; ++r) {
            const QRect cr = CelleRect(r, c);
            // Skips instead of stopping: rows below the table have height 0, and a repaint may
            // cover only some of the cells.
            if (cr.height() <= 0 || !cr.intersects(omraade))
                continue;
            if (ErTekstKolonne(c)) {
                const QString s = HarRaekke(r) ? CelleTekst(r, c) : QString();
                if (!s.isEmpty()) {
                    p.setPen(QColor::fromRgba(TekstFarve(r, c)));
                    p.drawText(cr.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, s);
                }
            } else {
                p.fillRect(cr, Qt::white);
                if (HarRaekke(r))
                    TegnCelle(p, r, c, cr);
            }
        }
    p.setPen(Qt::black);
    for (Integer c = 1; c <= 3; ++c) {
        QRect hr = CelleRect(0, c);
        if (c == 1)
            hr.setLeft(Fwbot + 1);
        p.drawText(hr, Qt::AlignCenter, Overskrift(c));
    }
    // Numbers run to the bottom of the table regardless of how many rows are used, so the empty
    // rows that can be filled are numbered too.
    for (Integer r = FTopRow, y = Fhbot + 1; y < omraade.bottom() + 1 && y < Fh; ++r, y += Fhbot)
        p.drawText(QRect(0, y, Fwbot + 1, Fhbot), Qt::AlignCenter, QString::asprintf("%d", int(r)));
    p.setPen(QPen(QColor::fromRgba(0xFF808080), 1));
    p.drawLine(omraade.left(), Fhbot, omraade.right(), Fhbot);
    p.drawLine(Fwbot, omraade.top(), Fwbot, omraade.bottom());
    p.setPen(QPen(QColor::fromRgba(0xFFD3D3D3), 1));
    p.drawLine(Fwbot + Fw1, Fhbot, Fwbot + Fw1, Fh);
    p.drawLine(Fwbot + Fw1 + Fw2, Fhbot, Fwbot + Fw1 + Fw2, Fh);
    for (Integer y = 2 * Fhbot; y < Fh && Fhbot > 0; y += Fhbot)
        p.drawLine(Fwbot, y, Fw, y);
    if (FSelectOn)
        TegnCursor(p, omraade);
}

void TDGrafTabel::TegnCursor(QPainter& p, const QRect& omraade)
{
    FCurEdRect = CelleRect(FCurcell.row, FCurcell.col);
    // The frame is two pixels wide and reaches outside the cell, so the test allows for a margin
    // that the clip then limits to the repainted region.
    if (FCurEdRect.height() <= 0 || !FCurEdRect.adjusted(-2, -2, 2, 2).intersects(omraade))
        return;
    p.save();
    p.setClipRect(omraade);
    p.setPen(QPen(QColor::fromRgba(0xFF1E90FF), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(FCurEdRect);
    p.restore();
}

// ============================== Mouse and focus ==============================

void TDGrafTabel::TabelMusFlyt(QMouseEvent* e)
{
    const tCell c = CelleVed(e->position());
    const bool tekst = c.row == FCurcell.row && c.col == FCurcell.col && ErTekstKolonne(c.col);
    RectTabel->setCursor(tekst ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void TDGrafTabel::TabelMusNed(QMouseEvent* e)
{
    const tCell c = CelleVed(e->position());
    if (e->button() == Qt::RightButton) {
        tEditPopup* m = SharedEditPopup();
        // The popup is for the cursor cell, so the cell under the mouse plays no part and a right
        // click does not move the cursor.
        if (m != nullptr && ErTekstKolonne(FCurcell.col) && !TabEdit->hasFocus()) {
            m->Prepare(RectTabel, RectTabel);
            m->popup(mapToGlobal(QPoint(170, 40)));
        }
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    const bool sammeCelle = c.row == FCurcell.row && c.col == FCurcell.col;
    if (IsEditing && sammeCelle && !TabIsSaved)
        return;
    // The text is stored while FCurcell is still the edited cell; the cursor moves further down. A
    // click on the header or the row numbers ends the edit but leaves the cursor.
    if (IsEditing && !sammeCelle) {
        if (!TabIsSaved)
            GemCursorTekst(TabEdit->text());
        TabIsSaved = true;
        TabEditMode = false;
        TabMode = me_normal;
        IsEditing = false;
        TabEdit->hide();
        RectTabel->setFocus(Qt::MouseFocusReason);
    } else if (sammeCelle && ErTekstKolonne(c.col) && !IsEditing) {
        AabnEditor(tKeyRecord{0, QLatin1Char(' '), 0});
        return;
    }
    if (c.col >= 1 && c.col <= 3 && c.row >= 1 && c.row < RowMax) {
        SkjulCursor();
        FCurcell = c;
        RectTabel->setFocus(Qt::MouseFocusReason);
        VisCursor();
    }
}

void TDGrafTabel::TabelFokusInd()
{
    SkjulCursor();
    RulTilCursor();
    VisCursor();
}

void TDGrafTabel::TabelFokusUd()
{
    // The focus went to another control (a chooser) while browsing: the cursor stands on the
    // signature column of its row, so the choosers act on that row.
    if (IsEditing || TabEdit->hasFocus())
        return;
    // With no focus widget the application itself has lost the focus. Then, or when another window
    // has it, the cursor keeps its column.
    QWidget* ny = QApplication::focusWidget();
    if (ny == nullptr || ny == TabEdit || ny->window() != this)
        return;
    SkjulCursor();
    FCurcell.col = 3;
    VisCursor();
}

void TDGrafTabel::EditFokusUd()
{
    // SlutRedigering and TabelMusNed clear IsEditing before they hide the editor, so this handles
    // only focus that leaves by another way, such as a click on a button.
    if (!IsEditing)
        return;
    if (!TabIsSaved)
        GemCursorTekst(TabEdit->text());
    TabEditMode = false;
    IsEditing = false;
    TabEdit->hide();
    TabMode = me_normal;
    TabIsSaved = true;
}
