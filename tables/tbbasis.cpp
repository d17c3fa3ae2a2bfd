/*
 * Common behaviour of a table grid: it turns focus, key, mouse and paint events into cursor moves,
 * selection records and cell edits, and reaches cell contents and geometry through calls such as
 * GetDataOk, PutData, ColExtent and CellRect. The selection is a list of records with cached pixel
 * rectangles; a change calls DoInvalidate, and ShowSelection then recomputes them through
 * Dovalidate and asks for a repaint. The text editor belongs to the host and is lent to a table
 * through FMyTable, with IsEditing set here while an edit is open. An edit ends through
 * ParentKeyDown, ParentSave or AfslutVedTryk; a text that PutData refuses stays in the open editor
 * or, if the focus has gone, waits in FEditErrNr and FEditText until the table is used again.
 */
#include "tables/tbbasis.h"

#include <QAction>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "datamodel/documentservices.h"
#include "engine/numlib/ranges.h"
#include "editing/displaymetrics.h"
#include "editing/keyadapter.h"
#include "editing/editpopup.h"
#include "tables/clipboardpicture.h"
#include "tables/flyedit.h"
#include "tables/tablehost.h"
#include "tables/tablepaint.h"
#include "editing/uniteditdialog.h"

namespace {

// The function keys have consecutive codes, so F5 is F1 + 4.
constexpr Word KeyF2 = VKey::F1 + 1;
constexpr Word KeyF3 = VKey::F1 + 2;
constexpr Word KeyF5 = VKey::F1 + 4;
constexpr Word KeyF6 = VKey::F1 + 5;
constexpr Word KeyE = VKey::Letter('E');
// The "=" key of the main keyboard; the "-" key is VKey::Minus.
constexpr Word KeyLig = 187;

// Key codes the grid leaves alone and unconsumed: modifier and lock keys, the Windows and
// application keys and the like.
bool ErIgnoreretTast(Word k)
{
    // MyKeyDown returns on these with the key untouched, so keyPressEvent ignores the event and Qt
    // offers it to the parent widget. Tab is the exception: keyPressEvent accepts it all the same.
    return (k >= 1 && k <= 6) || k == VKey::Tab || (k >= 10 && k <= 12) || (k >= 16 && k <= 26)
           || (k >= 28 && k <= 31) || (k >= 41 && k <= 44) || (k >= 61 && k <= 63)
           || (k >= 91 && k <= 95) || k == 134 || k == 137 || k == 144 || k == 145
           || (k >= 160 && k <= 183) || (k >= 227 && k <= 255);
}

// The keys that step a number cell with Ctrl held: H, keypad + and "=" up; L, keypad - and
// "-" down.
bool ErStepOp(Word k)
{
    return k == VKey::Letter('H') || k == VKey::NumpadAdd || k == KeyLig;
}

bool ErStepNed(Word k)
{
    return k == VKey::Letter('L') || k == VKey::NumpadSubtract || k == VKey::Minus;
}

// A Command key that the grid acts on itself, or that makes a special character for the editor.
bool ErTabelCmdTast(const tKeyRecord& rec)
{
    // Used only to claim a key before the window's shortcuts see it; what the key then does is
    // decided in MyKeyDown.
    if (!IsCmdShift(rec.Shift))
        return false;
    switch (rec.Key) {
    case VKey::Letter('X'): case VKey::Letter('C'): case VKey::Letter('V'): case KeyE:
    case VKey::Letter('Z'): case VKey::Space: case VKey::Left: case VKey::Right: case VKey::Up:
    case VKey::Down: case VKey::Prior: case VKey::Next: case VKey::Home: case VKey::End:
    case VKey::Insert: case VKey::Delete: case VKey::Back: case VKey::Return:
    case VKey::NumpadAdd: case KeyLig:
        return true;
    default:
        return ErSpecialTegnTast(rec, me_normal);
    }
}

// Only Shift, Alt and Ctrl are carried over; other modifiers, such as the keypad flag, are
// dropped.
tShiftState ShiftAf(Qt::KeyboardModifiers m)
{
    tShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

}  // namespace

TtbBasis::TtbBasis(QWidget* AOwner)
    : QWidget(AOwner)
{
    // The press handler gives the table the focus itself: a click on the table while its
    // editor is open must reach the press handler (which commits) with the editor still holding
    // the focus.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, Qt sends move events only while a button is down, and the mouse shape
    // could not follow the pointer over cells and column borders.
    setMouseTracking(true);
    // Qt no longer clears the background before a paint event, so MyPaint has to cover the whole
    // rectangle it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a host there is no editor; the methods that open or close an edit test FMyEdit for
    // null first.
    FMyEdit = TabelVaert ? TabelVaert->TabEdit() : nullptr;
    if (FMyEdit) {
        QFont f = FMyEdit->font();
        f.setPixelSize(FontSize);
        FMyEdit->setFont(f);
    }
    DefColWidth = TenChars;
    BotHeight = LineHeight;
    BotWidth = 6 * CharWidth;
    DefRowHeight = LineHeight;
    InitSelection();
}

TtbBasis::~TtbBasis()
{
    // The editor may by now be lent to another table, and is then left alone.
    if (FMyEdit && FMyEdit->FMyTable == this) {
        // The editor no longer serves this table; hiding it must not store into it.
        FMyEdit->FMyTable = nullptr;
        FMyEdit->FIsSaved = true;
        FMyEdit->hide();
    }
    FinitSelection();
}

// ---- Small services ----

void TtbBasis::SetModified(bool on)
{
    // Setting the flag also marks the host as modified; clearing it concerns this table alone.
    FModified = on;
    if (on && TabelVaert)
        TabelVaert->SetGlobalModified();
}

bool TtbBasis::ErSynlig() const
{
    return FMitFelt != nullptr && FMitFelt->ErSynlig();
}

void TtbBasis::SetFejlNr(Word Enr)
{
    if (TabelVaert) {
        TabelVaert->SetFejlNr(Enr);
        // Kept so that MyOnExit can tell the table's own message from one written later by another
        // part.
        FEgenStatus3 = TabelVaert->Status3Tekst();
    }
}

void TtbBasis::SetStatus3(const QString& s)
{
    if (TabelVaert) {
        TabelVaert->VisStatus3(s);
        FEgenStatus3 = TabelVaert->Status3Tekst();
    }
}

// The shape is more than a picture: the press, move and release handlers read FMusForm to choose
// between sizing a column, opening the editor and dragging a selection.
void TtbBasis::SetMusForm(tMusForm f)
{
    FMusForm = f;
    switch (f) {
    case crDefault: setCursor(Qt::ArrowCursor); break;
    case crIBeam: setCursor(Qt::IBeamCursor); break;
    case crSizeWE: setCursor(Qt::SizeHorCursor); break;
    case crHSplit: setCursor(Qt::SplitHCursor); break;
    case crVSplit: setCursor(Qt::SplitVCursor); break;
    case crHourGlass: setCursor(Qt::WaitCursor); break;
    }
}

// The font is measured only while MetricsValid is unset, but the sizes derived from it are set on
// each call. DefRowHeight goes back to one text line, so a height set earlier is lost, while
// DefColWidth is left as it is.
void TtbBasis::UseFontSize()
{
    QFont f = font();
    f.setPixelSize(FontSize);
    if (!MetricsValid) {
        MaalMetrik(f);
        StandardSoejleBredde = TenChars;
    }
    TenChars = static_cast<Word>(10 * CharWidth);
    BotHeight = LineHeight;
    BotWidth = 6 * CharWidth;
    DefRowHeight = LineHeight;
    DoInvalidate();
    Dovalidate();
}

// ---- Selection records ----

void TtbBasis::InitSelection()
{
    // Leaves one record that covers just the cursor cell. FlytSelHjoerne takes Selection.back()
    // without a test, so the list must not be empty while the table is in use.
    SelStruct = slSimple;
    SelectOn = false;
    SelectValid = false;
    SelNr = 0;
    tSelRec rec;
    rec.Cell1 = CurCell;
    rec.Cell2 = CurCell;
    Selection.assign(1, rec);
}

void TtbBasis::FinitSelection()
{
    Selection.clear();
}

// Widens a cell to the range its kind stands for. With firstRow 1, the cell in row 4, column 2
// becomes rows 1 to RowMax of column 2 for slCol, and columns 1 to ColMax of row 4 for slRow. A
// row or cell record does not use firstRow.
tSelRec TtbBasis::BredPost(tCell cell, tSelTyp kind, Integer firstRow) const
{
    tSelRec rec;
    rec.SelTyp = kind;
    rec.Cell1 = cell;
    rec.Cell2 = cell;
    switch (kind) {
    case slCol:
        rec.Cell1.row = firstRow;
        rec.Cell2.row = RowMax;
        break;
    case slRow:
        rec.Cell1.col = 1;
        rec.Cell2.col = ColMax;
        break;
    case slAll:
        rec.Cell1 = tCell{firstRow, 1};
        rec.Cell2 = tCell{RowMax, ColMax};
        break;
    case slCell:
        break;
    }
    return rec;
}

// Replaces the whole list by one record and moves the cursor to cell. SelectValid and SelectOn are
// cleared so that ShowSelection computes the new rectangle instead of taking its early return.
void TtbBasis::NewSelection(tCell cell, tSelTyp kind)
{
    SelNr = 0;
    Selection.assign(1, BredPost(cell, kind, Rowmin));
    SelectValid = false;
    CurCell = cell;
    ScrollCellVisible(CurCell);
    SelectOn = false;
    update();  // the old selection goes from the screen also while the table is inactive
    ShowSelection();
    OpdaterScrollbars();
}

// A record joins the list only if it has the kind of the first one and is not a cell range;
// otherwise it starts a new selection. Ctrl-clicking column headers therefore collects columns,
// while Ctrl-clicking a cell begins again. A joining record does not move CurCell.
void TtbBasis::AddSelection(tCell cell, tSelTyp kind)
{
    if (!Selection.empty() && (Selection.front().SelTyp != kind || kind == slCell)) {
        NewSelection(cell, kind);
        return;
    }
    Selection.push_back(BredPost(cell, kind, 1));
    DoInvalidate();
    ShowSelection();
}

// Only marks the rectangles as out of date, so it is cheap to call several times; the work is done
// once, in the next Dovalidate.
void TtbBasis::DoInvalidate()
{
    SelectValid = false;
    for (tSelRec& rec : Selection)
        rec.ValidRect = false;
}

void TtbBasis::Dovalidate()
{
    if (SelectValid)
        return;
    // SelStruct is worked out from the number of records whose rectangle is not empty: none gives
    // SlZero, one slSimple, two or more SlComplex.
    SelStruct = SlZero;
    for (size_t i = 0; i < Selection.size(); ++i) {
        QRect r;
        const bool ikkeTom = CalcSelRect(static_cast<Integer>(i), r);
        Selection[i].TheRect = r;
        Selection[i].ValidRect = true;
        if (ikkeTom)
            SelStruct = (SelStruct == SlZero) ? slSimple : SlComplex;
    }
    // Cleared first, so that it stays empty if CellRect sets nothing; an empty rectangle is not
    // shrunk. PlacerEditor takes the editor's place and size from here.
    CurEdRect = QRect();
    CellRect(CurCell, CurEdRect);
    if (!CurEdRect.isEmpty())
        IndskrumpRect(CurEdRect);
    SelectValid = true;
}

// Does nothing while the table is inactive, or when the selection is already shown with valid
// rectangles. A caller that has changed the selection must therefore invalidate it first.
void TtbBasis::ShowSelection()
{
    if (!IsActive)
        return;
    if (SelectOn && SelectValid)
        return;
    Dovalidate();
    SelectOn = true;
    update();
    VisCelleInfo(CurCell);
}

void TtbBasis::HideSelection()
{
    if (!SelectOn)
        return;
    SelectOn = false;
    update();
}

// Hands back the state from before the hiding; passing that value to ShowSelect restores it, and a
// selection that was already hidden stays hidden.
void TtbBasis::Hideselect(bool& savesel)
{
    savesel = SelectOn;
    HideSelection();
}

void TtbBasis::ShowSelect(bool Status)
{
    if (Status == SelectOn)
        return;
    if (Status)
        ShowSelection();
    else
        HideSelection();
}

// Moves the cursor cell alone; the selection records keep their corners. Use NewSelection to move
// both.
void TtbBasis::FlytCursorTil(tCell c)
{
    if (CellsEqual(c, CurCell))
        return;
    CurCell = c;
    DoInvalidate();
    ScrollCellVisible(c);
    ShowSelection();
}

// Moves Cell2 of the last record while Cell1 stays as the anchor. For a column or row record only
// one index counts, and the caller gives the other one for the scrolling, so that dragging over
// column headers need not move the rows. Indices outside the table are clamped to its edge.
void TtbBasis::FlytSelHjoerne(tCell cell, Integer synligRaekke, Integer synligKolonne)
{
    tSelRec& rec = Selection.back();
    switch (rec.SelTyp) {
    case slCol: {
        const Integer col = std::clamp(cell.col, ColMin, ColMax);
        if (col != rec.Cell2.col) {
            rec.Cell2.col = col;
            DoInvalidate();
            ScrollCellVisible(tCell{synligRaekke, col});
        }
        break;
    }
    case slRow: {
        const Integer row = std::clamp(cell.row, Rowmin, RowMax);
        if (row != rec.Cell2.row) {
            rec.Cell2.row = row;
            DoInvalidate();
            ScrollCellVisible(tCell{row, synligKolonne});
        }
        break;
    }
    case slCell:
    case slAll:
        if (!CellsEqual(cell, rec.Cell2)) {
            cell.col = std::clamp(cell.col, ColMin, ColMax);
            cell.row = std::clamp(cell.row, Rowmin, RowMax);
            rec.Cell2 = cell;
            DoInvalidate();
            ScrollCellVisible(rec.Cell2);
        }
        break;
    }
    // The last record loses its valid mark when a branch above moved the corner; a pointer still
    // within the same cell costs no redraw.
    if (!Selection.back().ValidRect)
        ShowSelection();
}

// ShowSelection repaints only an active table, so update is called as well for data that changes
// while the focus is elsewhere.
void TtbBasis::DataAendret()
{
    DoInvalidate();
    ShowSelection();
    update();
}

// ---- Scrolling ----

void TtbBasis::ScrollCellForEdit(const tCell& cell)
{
    RulTilCelle(cell, true);
}

void TtbBasis::ScrollCellVisible(const tCell& cell)
{
    RulTilCelle(cell, false);
}

void TtbBasis::RulTilCelle(const tCell& cell, bool tilRedigering)
{
    // An index below the first data column or row, as for a header cell, leaves that direction
    // unscrolled. The results are kept apart because joining the two calls with || would skip the
    // row whenever the column had scrolled; EfterScroll then runs once for both.
    const bool kol = cell.col >= ColMin && ScrollToCol(cell.col, tilRedigering);
    const bool raek = cell.row >= Rowmin && ScrollToRow(cell.row);
    if (kol || raek)
        EfterScroll();
}

// Builds a record's rectangle from the left edge of its first column and the right edge of its
// last, and likewise for rows; a and b take the edges not needed. Columns reaching from 40 to 90
// and from 90 to 150 give x 40 and width 110. Whole rows take their x range, and whole columns
// their y range, from the caller. Returns false for an empty rectangle.
bool TtbBasis::PostRektangel(Integer i, QRect& rect, Integer raekkerX1, Integer raekkerX2, Integer kolonnerY1,
                             Integer kolonnerY2)
{
    tSelRec& rec = Selection[i];
    tCell c1 = rec.Cell1;
    tCell c2 = rec.Cell2;
    NormSelRec(c1, c2);
    Integer x1 = 0, x2 = 0, y1 = 0, y2 = 0, a = 0, b = 0;
    if (rec.SelTyp == slRow) {
        x1 = raekkerX1;
        x2 = raekkerX2;
    } else {
        ColExtent(c1.col, x1, a);
        ColExtent(c2.col, b, x2);
    }
    if (rec.SelTyp == slCol) {
        y1 = kolonnerY1;
        y2 = kolonnerY2;
    } else {
        RowExtent(c1.row, y1, a);
        RowExtent(c2.row, b, y2);
    }
    // The corners can give a negative size, which becomes 0 so that the rectangle counts as empty.
    rect = QRect(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1));
    rec.TheRect = rect;
    rec.ValidRect = true;
    return !rect.isEmpty();
}

size_t TtbBasis::TegnedePoster() const
{
    switch (SelStruct) {
    case slSimple: return std::min<size_t>(1, Selection.size());
    case SlComplex: return Selection.size();
    default: return 0;
    }
}

// Shrinks the caller's rectangle in place and fetches the text to draw in it. False means there is
// nothing to draw: no room, no data or an empty text.
bool TtbBasis::CelleTekstOk(const tCell& cell, QRect& rect, QString& s)
{
    IndskrumpRect(rect);
    if (rect.isEmpty())
        return false;
    // The number of characters that fit: a width of 81 with 8-pixel characters gives 80 / 8 = 10.
    // The divisor is at least 1 so that an unset CharWidth cannot divide by zero, and the result
    // is held to 0..255.
    const Integer tegn = (rect.width() - 1) / std::max<Integer>(1, CharWidth);
    return GetDataOk(cell, s, Word(std::clamp<Integer>(tegn, 0, 255))) && !s.isEmpty();
}

// Gives the selected columns or rows as separate runs, highest first, so that a caller can delete
// run by run without shifting those still to come. Records 5 to 3, 4 to 6 and 9 to 9 become 3 to
// 5, 4 to 6 and 9, merge to 3 to 6 and 9, and come back as 9, then 3 to 6.
std::vector<tIndexInterval> TtbBasis::FaldendeIntervaller(tSelTyp kind) const
{
    std::vector<tIndexInterval> v;
    for (const tSelRec& rec : Selection) {
        if (rec.SelTyp != kind)
            continue;
        tIndexInterval iv;
        if (kind == slCol)
            MinMaxOrden(rec.Cell1.col, rec.Cell2.col, iv.first, iv.last);
        else
            MinMaxOrden(rec.Cell1.row, rec.Cell2.row, iv.first, iv.last);
        v.push_back(iv);
    }
    std::sort(v.begin(), v.end(),
              [](const tIndexInterval& a, const tIndexInterval& b) { return a.first < b.first; });
    std::vector<tIndexInterval> merged;
    for (const tIndexInterval& iv : v) {
        // Records that overlap or touch become one run (in 64 bits: last + 1 cannot overflow).
        if (!merged.empty() && Int64(iv.first) <= Int64(merged.back().last) + 1)
            merged.back().last = std::max(merged.back().last, iv.last);
        else
            merged.push_back(iv);
    }
    std::reverse(merged.begin(), merged.end());
    return merged;
}

// A column, row or whole-table record counts as several cells whatever its extent; only a single
// slCell record with equal corners is one cell.
bool TtbBasis::FlereCeller() const
{
    return Selection.size() > 1
           || (!Selection.empty()
               && (Selection.front().SelTyp != slCell
                   || !CellsEqual(Selection.front().Cell1, Selection.front().Cell2)));
}

bool TtbBasis::IntetAtKopiere(bool harObjekt)
{
    if (Selection.empty())
        return true;
    const tSelRec& foerste = Selection.front();
    // Several separate cell ranges are not copied; several columns or several rows are.
    if (foerste.SelTyp == slCell && Selection.size() > 1)
        return true;
    // Only a single cell with harObjekt set is judged by its text; in the other cases that reach
    // this point there is something to copy, even if the cells are empty.
    if (FlereCeller() || !harObjekt)
        return false;
    QString t;
    GetDataOk(foerste.Cell1, t, 255);
    return t.isEmpty();
}

Integer TtbBasis::IndsaetOensket(const tSelRec& rec) const
{
    // These records span the rows of the whole table, so their height says nothing about how many
    // rows are wanted, and one is asked for.
    if (rec.SelTyp == slCol || rec.SelTyp == slAll)
        return 1;
    // The corners may stand in either order: rows 7 to 4 ask for 4 rows. The difference is taken
    // in 64 bits so that it cannot overflow.
    return static_cast<Integer>(std::abs(Int64(rec.Cell1.row) - Int64(rec.Cell2.row)) + 1);
}

namespace {

// What an insertion of wanted slots at at may open when lastUsed is the last slot in use and
// graense the last slot there is.
Integer BegraensetAntal(Integer at, Integer wanted, Integer lastUsed, Integer graense)
{
    // Nothing is opened behind the last used slot, where there is nothing to move, or when the
    // last slot is already in use.
    if (wanted < 1 || at > lastUsed || lastUsed >= graense)
        return 0;
    // Limits the count to the free slots at the end, so that no used slot is pushed out: with
    // wanted 5, lastUsed 98 and graense 100, two are opened.
    return std::min(wanted, graense - lastUsed);
}

}  // namespace

Integer TtbBasis::BegraensetIndsaetAntal(Integer atRow, Integer wanted, Integer lastUsed) const
{
    return BegraensetAntal(atRow, wanted, lastUsed, RowMax);
}

Integer TtbBasis::IndsaetKolOensket(const tSelRec& rec) const
{
    // As for rows, but here it is a whole-row record whose width says nothing, and it asks for one
    // column.
    if (rec.SelTyp == slRow || rec.SelTyp == slAll)
        return 1;
    return static_cast<Integer>(std::abs(Int64(rec.Cell1.col) - Int64(rec.Cell2.col)) + 1);
}

Integer TtbBasis::BegraensetKolIndsaetAntal(Integer atCol, Integer wanted, Integer lastUsed) const
{
    return BegraensetAntal(atCol, wanted, lastUsed, ColMax);
}

// ---- Focus ----

void TtbBasis::Aktiver()
{
    // Must come first, since ShowSelection does nothing while the table is inactive.
    IsActive = true;
    OpdaterLayout();
    DoInvalidate();
    ShowSelection();
}

void TtbBasis::MyOnEnter()
{
    // While an edit is open, the focus moving between table and editor is not a new entry.
    if (IsEditing)
        return;
    Aktiver();
    if (FMitFelt)
        FMitFelt->MyOnEnter();
    // A text refused when the focus left the table is put back in the editor now.
    if (FEditErrNr != 0)
        GenaabnFejl();
}

void TtbBasis::MyOnExit()
{
    // The focus going to the table's own editor is no exit. ParentSave clears IsEditing before it
    // calls this, so that leaving from the editor does count.
    if (IsEditing)
        return;
    IsActive = false;
    HideSelection();
    SetMusForm(crDefault);
    // The table clears only what it wrote itself: a message written meanwhile by another part
    // (a run that moved the focus to its program field to show an error) stays.
    if (TabelVaert && TabelVaert->Status3Tekst() == FEgenStatus3)
        SetStatus3(QString());
    if (FMitFelt)
        FMitFelt->MyOnExit();
}

void TtbBasis::MyOnClick()
{
    if (!IsActive)
        Aktiver();
}

// FTagerFokus is set while SkjulEditor moves the focus back here; without that exception the focus
// would bounce to the editor that is about to be hidden.
void TtbBasis::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // Focus given to the table while its editor is open (a click on the pane's title, say)
    // belongs to the editor, or the next key would start a new edit over the open one.
    if (IsEditing && !FTagerFokus && FMyEdit && FMyEdit->FMyTable == this && FMyEdit->isVisible()) {
        FMyEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    MyOnEnter();
}

void TtbBasis::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    // A popup menu of the table, or another application's window, does not take the table out
    // of use: its selection stays for the menu's commands.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    MyOnExit();
}

bool TtbBasis::focusNextPrevChild(bool)
{
    // Tab is a key of the grid (it does nothing there), not a move to the next control.
    return false;
}

// ---- Keyboard ----

bool TtbBasis::event(QEvent* e)
{
    // The Command keys of the grid and of the special characters belong to the table, not to
    // the window's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        // Accepting the ShortcutOverride makes Qt deliver the key as an ordinary key press, which
        // then reaches keyPressEvent, instead of firing a menu shortcut.
        tKeyRecord rec;
        if (KeyRecordOf(*static_cast<QKeyEvent*>(e), rec) && ErTabelCmdTast(rec)) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void TtbBasis::keyPressEvent(QKeyEvent* e)
{
    tKeyRecord rec;
    if (!KeyRecordOf(*e, rec)) {
        e->ignore();
        return;
    }
    // Copies, because MyKeyDown clears the key and character it has used; both being empty
    // afterwards means the event was consumed.
    Word key = rec.Key;
    QChar ch = rec.KeyChar;
    MyKeyDown(key, ch, rec.Shift);
    // Tab does nothing in the grid, and it does not move the focus out of the table either.
    if ((key == 0 && ch.isNull()) || key == VKey::Tab)
        e->accept();
    else
        e->ignore();
}

// With Shift the selection is extended, otherwise it shrinks to the moved cursor cell. A call with
// 0, 0 and no Shift thus just reduces the selection to the cursor cell. The amounts go unchanged
// to ExtendSel or MoveCursor; Page Up and Ctrl+Up both pass a drow of -2.
void TtbBasis::Bevaeg(Integer dcol, Integer drow, tShiftState shift)
{
    if (shift & ssShift) {
        ExtendSel(dcol, drow);
        ShowSelection();
    } else {
        MoveCursor(CurCell, dcol, drow);
        NewSelection(CurCell, slCell);
    }
}

// A key that was used comes back as 0 with an empty character; one that was not comes back
// unchanged. Besides the grid's events, ParentKeyDown calls this with the key that ended an edit.
void TtbBasis::MyKeyDown(Word& AKey, QChar& AKeyChar, tShiftState AShift)
{
    if (IsCapturing)
        return;
    if (FMyEdit && FMyEdit->hasFocus())
        return;  // the editor handles its own keys and hands some on
    const bool cmd = IsCmdShift(AShift);
    const bool shift = (AShift & ssShift) != 0;
    const bool alt = (AShift & ssAlt) != 0;
    const Word key = AKey;
    const QChar ch = AKeyChar;

    // A character without a key code can only be typed text, apart from the shifted space, which
    // selects the column.
    if (key == 0) {
        if (ch.isNull())
            return;
        if (ch == u' ' && shift && !(cmd && alt))
            NewSelection(CurCell, slCol);
        else
            DoEdit(0, ch, AShift);
        AKey = 0;
        AKeyChar = QChar();
        return;
    }
    if (ErIgnoreretTast(key))
        return;

    switch (key) {
    case VKey::Back: DeleteSelection(); break;
    case VKey::Delete:
        if (shift)
            CopySel2Clip();
        DeleteSelection();
        break;
    case VKey::Insert:
        if (cmd)
            CopySel2Clip();
        else if (shift)
            DoPaste();
        else
            DoInsaet();
        break;
    case VKey::Return:
        if (shift)
            ReturnTilbage();
        else
            ReturnFrem();
        break;
    case VKey::Escape:
        // With Shift held, Bevaeg extends the selection instead of replacing it, so it has to be
        // reduced to the cursor cell first.
        if (shift)
            NewSelection(CurCell, slCell);
        Bevaeg(0, 0, AShift);
        break;
    case VKey::Space:
        // The order matters: Ctrl+Shift must be tested before Shift alone, or it would select the
        // column instead of the whole table. A plain space opens the editor with the cell's text.
        if (cmd && shift)
            NewSelection(CurCell, slAll);
        else if (shift)
            NewSelection(CurCell, slCol);
        else if (cmd && !alt)
            NewSelection(CurCell, slRow);
        else
            DoEdit(0, u' ', AShift);
        break;
    case VKey::Left: Bevaeg(cmd ? -2 : -1, 0, AShift); break;
    case VKey::Right: Bevaeg(cmd ? 2 : 1, 0, AShift); break;
    case VKey::Up: Bevaeg(0, cmd ? -2 : -1, AShift); break;
    case VKey::Down: Bevaeg(0, cmd ? 2 : 1, AShift); break;
    case VKey::Prior: Bevaeg(0, cmd ? -3 : -2, AShift); break;
    case VKey::Next: Bevaeg(0, cmd ? 3 : 2, AShift); break;
    case VKey::Home: Bevaeg(-3, cmd ? -3 : 0, AShift); break;
    case VKey::End: Bevaeg(3, cmd ? 3 : 0, AShift); break;
    case KeyF3:
        DebugForaeldre();
        Bevaeg(0, 0, AShift);
        break;
    case KeyF5:
        DebugBoern();
        Bevaeg(0, 0, AShift);
        break;
    case KeyF6: Bevaeg(0, 0, AShift); break;
    // A key with no meaning in the grid goes to DoEdit, where the editor decides whether it starts
    // an edit.
    default:
        if (cmd && !alt && key == VKey::Letter('X')) {
            CopySel2Clip();
            DeleteSelection();
        } else if (cmd && !alt && key == VKey::Letter('C')) {
            CopySel2Clip();
        } else if (cmd && !alt && key == VKey::Letter('V')) {
            DoPaste();
        } else if (cmd && !alt && key == KeyE) {
            DoEdit(KeyE, QChar(), AShift);
        } else if (cmd && !alt && key == VKey::Letter('Z')) {
            // no undo: the key is taken so that it does not open the editor
        } else {
            DoEdit(key, ch, AShift);
        }
        break;
    }
    AKey = 0;
    AKeyChar = QChar();
}

// ---- Mouse ----

void TtbBasis::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    if (!hasFocus() && !IsEditing) {
        setFocus(Qt::MouseFocusReason);
        if (IsEditing)
            return;  // entering reopened a kept edit: the press does nothing else
    }
    // A table that already holds the focus gets no focus event from the press, so it is activated
    // here.
    if (!IsActive)
        MyOnClick();
    MyMouseDown(e->button(), ShiftAf(e->modifiers()), e->position());
}

void TtbBasis::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    MyMouseMove(ShiftAf(e->modifiers()), e->position());
}

void TtbBasis::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    MyMouseUp(e->button(), ShiftAf(e->modifiers()), e->position());
}

void TtbBasis::wheelEvent(QWheelEvent* e)
{
    if (e->angleDelta().y() == 0) {
        e->ignore();  // a sideways wheel: the tables scroll only up and down by the wheel
        return;
    }
    bool handled = false;
    MyMouseWheel(ShiftAf(e->modifiers()), e->angleDelta().y(), handled);
    e->setAccepted(handled);
}

// Ends an open edit when another cell is pressed. True means the press may go on; false means
// PutData refused the text, and the editor stays open with it and the error shown.
bool TtbBasis::AfslutVedTryk()
{
    if (FMyEdit == nullptr)
        return true;
    Word ErrNr = 0;
    Integer Select = 0;
    FMyEdit->FMyMode = me_normal;
    if (!FMyEdit->FIsSaved)
        PutData(CurCell, FMyEdit->text(), Select, ErrNr);
    if (ErrNr != 0) {
        SetFejlNr(ErrNr);
        FMyEdit->FIsSaved = false;
        FMyEdit->FEditMode = true;
        FMyEdit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Set before SkjulEditor moves the focus, so that a ParentSave on the way would find nothing
    // left to store.
    FMyEdit->FIsSaved = true;
    FMyEdit->FEditMode = false;
    SkjulEditor();
    // Cleared only after the focus has come back, so that MyOnEnter does not take the return from
    // the editor for a new entry.
    IsEditing = false;
    SetFejlNr(0);
    return true;
}

void TtbBasis::MyMouseDown(Qt::MouseButton button, tShiftState shift, QPointF p)
{
    if (!IsActive)
        return;
    if (button == Qt::RightButton) {
        MyRightClick();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const QPoint pt(RundTilHel(p.x()), RundTilHel(p.y()));
    // A refused text that is still waiting comes before anything else: the press only reopens it,
    // wherever it landed.
    if (FEditErrNr != 0) {
        GenaabnFejl();
        return;
    }
    QRect rect;
    tCell cell = CurCell;
    bool iGab = false;
    CellAtPoint(pt, rect, cell, iGab);
    if (iGab)
        return;  // the gap between header band and data rows holds no cell: nothing happens
    if (IsEditing) {
        // A press in the cell being edited leaves the edit open; one in another cell must store
        // the text first.
        if (CellsEqual(cell, CurCell))
            return;
        if (!AfslutVedTryk())
            return;
    }
    // The shape for the press point: a press without a move before it acts as the mouse shows.
    SetCursorState(p.x(), p.y());

    switch (FMusForm) {
    case crSizeWE:
    case crHSplit:
        // A border can be caught from either side. Less than 6 pixels inside a cell's left edge it
        // is the column to the left that is sized: with the edge at 200, a press at 203 sizes
        // cell.col - 1, one at 274 cell.col.
        SizeCol = static_cast<Word>(pt.x() - rect.left() < 6 ? cell.col - 1 : cell.col);
        // SizeL keeps the column's left edge for the whole drag, and Sizex starts at its right
        // edge.
        ColExtent(SizeCol, SizeL, Sizex);
        break;
    case crIBeam:
        NewSelection(cell, slCell);
        break;
    default: {
        tSelTyp kind = slCell;
        if (cell.row == Rowmin - 1 && cell.col == 0) {
            // The corner cell selects everything (Ctrl adds another such record) and does not
            // start a drag.
            const tCell hjoerne{Rowmin, ColMin};
            if (shift & ssCtrl)
                AddSelection(hjoerne, slAll);
            else
                NewSelection(hjoerne, slAll);
            return;
        }
        // A press in column 0 selects the row and one in the header row the column; the cell moves
        // to the first data cell so that the cursor never lands in a header.
        if (cell.col == 0) {
            cell.col = ColMin;
            kind = slRow;
        } else if (cell.row == Rowmin - 1) {
            cell.row = Rowmin;
            kind = slCol;
        }
        if (shift & ssShift)
            ExtendSelTo(cell);
        else if (shift & ssCtrl)
            AddSelection(cell, kind);
        else
            NewSelection(cell, kind);
        break;
    }
    }
    // From here until the release, moves go to the drag and MyKeyDown ignores keys.
    IsCapturing = true;
}

void TtbBasis::MyMouseMove(tShiftState shift, QPointF p)
{
    if (!IsActive)
        return;
    if (!IsCapturing) {
        SetCursorState(p.x(), p.y());
        return;
    }
    if (IsEditing)
        return;
    const QPoint pt(RundTilHel(p.x()), RundTilHel(p.y()));
    switch (FMusForm) {
    case crSizeWE:
    case crHSplit:
        // The width is the distance from the fixed left edge: with SizeL at 100 and the pointer at
        // 160 the column becomes 60 wide. Moves of less than a pixel are skipped, since each
        // change redoes the layout.
        if (std::abs(p.x() - Sizex) >= 1) {
            Sizex = pt.x();
            SetKolBredde(SizeCol, Sizex - SizeL);
            OpdaterLayout();
            DoInvalidate();
            ShowSelection();
            update();
        }
        break;
    case crIBeam: {
        QRect rect;
        tCell cell = CurCell;
        bool iGab = false;
        CellAtPoint(pt, rect, cell, iGab);
        // Leaving the pressed cell turns the press into a selection drag. The changed shape also
        // keeps MyMouseUp from opening the editor.
        if (iGab || !CellsEqual(cell, CurCell)) {
            SetMusForm(crDefault);
            DragSelTo(pt);
        }
        break;
    }
    default: DragSelTo(pt); break;
    }
}

void TtbBasis::MyMouseUp(Qt::MouseButton button, tShiftState shift, QPointF p)
{
    if (button != Qt::LeftButton || IsEditing || !IsActive || !IsCapturing)
        return;
    IsCapturing = false;
    // The shape is still an I-beam only if the pointer stayed in the pressed cell. The space makes
    // DoEdit open the editor with the cell's own text, as F2 does.
    if (FMusForm == crIBeam && EditOk(CurCell))
        DoEdit(0, u' ', shift);
}

// ---- Painting and size ----

void TtbBasis::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f = font();
    f.setPixelSize(FontSize);
    p.setFont(f);
    MyPaint(p, e->rect());
}

void TtbBasis::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ScrWidth = RundTilHel(width() - 0.5);
    ScrHeight = RundTilHel(height() - 0.5);
    OpdaterLayout();
    DoInvalidate();
    update();
}

// ---- Editing ----

QPoint TtbBasis::EditorPos(Integer x, Integer y) const
{
    // An editor without a parent is a window of its own and is placed in screen coordinates. mapTo
    // demands an ancestor of this table; for an unrelated parent the way goes through the screen.
    QWidget* parent = FMyEdit ? FMyEdit->parentWidget() : nullptr;
    if (parent == nullptr)
        return mapToGlobal(QPoint(x, y));
    if (parent->isAncestorOf(this))
        return mapTo(parent, QPoint(x, y));
    return parent->mapFromGlobal(mapToGlobal(QPoint(x, y)));
}

// Takes the editor over for this table and lays it on the cursor cell. Callers scroll the cell
// into view first and have made sure that there is an editor.
void TtbBasis::PlacerEditor()
{
    FMyEdit->FMyTable = this;
    if (!SelectValid)
        Dovalidate();
    const QPoint p = EditorPos(CurEdRect.left(), CurEdRect.top());
    QFont f = FMyEdit->font();
    f.setPixelSize(FontSize);
    FMyEdit->setFont(f);
    FMyEdit->setGeometry(p.x(), p.y(), CurEdRect.width(), CurEdRect.height());
}

void TtbBasis::VisEditor()
{
    FMyEdit->raise();
    FMyEdit->show();
    FMyEdit->setFocus(Qt::OtherFocusReason);
}

void TtbBasis::SkjulEditor()
{
    // The table takes the focus before the editor hides, so that hiding does not hand the
    // focus to some other control.
    FTagerFokus = true;
    setFocus(Qt::OtherFocusReason);
    FTagerFokus = false;
    FMyEdit->hide();
}

// Opens the editor on the cursor cell again with the text that PutData refused. The kept number
// and text are used before they are cleared, and IsEditing is set before VisEditor takes the
// focus, so that MyOnExit does not see the table as left.
void TtbBasis::GenaabnFejl()
{
    if (FMyEdit == nullptr)
        return;
    SetFejlNr(FEditErrNr);
    ScrollCellForEdit(CurCell);
    PlacerEditor();
    FMyEdit->setText(FEditText);
    FEditErrNr = 0;
    FEditText.clear();
    IsEditing = true;
    FMyEdit->FIsSaved = false;
    FMyEdit->FEditMode = true;
    VisEditor();
    FMyEdit->selectAll();
}

// Starts an edit from a key or character. Nothing happens without an editor or in a cell that
// EditOk turns down.
void TtbBasis::DoEdit(Word Key, QChar KeyChar, tShiftState Shift)
{
    if (FMyEdit == nullptr || !EditOk(CurCell))
        return;
    ScrollCellForEdit(CurCell);

    if (HasNumValue(CurCell) && (Shift & ssCtrl) && (ErStepOp(Key) || ErStepNed(Key))) {
        // Ctrl with a step key changes the number directly, without the editor. If StepCellValue
        // returns false, the key is treated like any other.
        if (StepCellValue(CurCell, ErStepOp(Key)))
            return;
    }

    QString tekst;
    if (Key == KeyE) {
        // Extended editing: the dialog gets the cell's text; the editor only carries it.
        PlacerEditor();
        if (!GetDataOk(CurCell, tekst, 16))
            tekst.clear();
        FMyEdit->setText(tekst);
        Word k = KeyE;
        ParentKeyDown(k, Shift);
        return;
    }

    // F2 and a plain space open the cell's present text for changing; any other key must be one
    // the editor lets start a new text.
    const bool medTekst = Key == KeyF2 || (Key == 0 && KeyChar == u' ');
    if (!medTekst && !FMyEdit->StarterRedigering(Key, KeyChar, Shift))
        return;
    IsEditing = true;
    PlacerEditor();
    VisEditor();
    if (medTekst) {
        if (!GetDataOk(CurCell, tekst, 16))
            tekst.clear();
        FMyEdit->setText(tekst);
        // The cell's own text, as shown: nothing to store until the user changes it. Whatever the
        // last edit left (or the editor started with) does not count.
        FMyEdit->FIsSaved = true;
        FMyEdit->FEditMode = true;
    } else {
        Word k = Key;
        QChar c = KeyChar;
        // The key that started the edit was sent to the table, so it is handed on for the new text
        // to begin with it.
        FMyEdit->Key1(k, c, Shift);
    }
}

// Ends an edit with the key that closed it. Escape drops the text, any other key stores it, and
// the key then goes to MyKeyDown so that Return or an arrow also moves the cursor. If PutData
// refuses the text, Key becomes 0 and the editor stays open.
void TtbBasis::ParentKeyDown(Word& Key, tShiftState Shift)
{
    if (FMyEdit == nullptr)
        return;
    FMyEdit->FEditMode = false;
    FEditErrNr = 0;
    FEditText.clear();

    if (Key == KeyE) {
        const QString foer = FMyEdit->text();
        QString tekst = foer;
        int caret = 0;
        if (IsEnhedCell(CurCell))
            EditEnhed(tekst, caret);
        else
            ShowEditHelp(tekst, caret);
        // The dialog's outcome is turned into a key: a changed text is stored as if by Return, an
        // unchanged one is left as if by Escape.
        if (tekst != foer) {
            FMyEdit->setText(tekst);
            FMyEdit->FIsSaved = false;
            Key = VKey::Return;
        } else {
            Key = VKey::Escape;
        }
        // The Ctrl of the key that opened the dialog must not affect the Return or Escape put in
        // its place.
        Shift = 0;
        IsEditing = true;
        FMyEdit->show();
    }

    if (Key == VKey::Escape) {
        GenopstilCurrent();
        FMyEdit->FIsSaved = true;
        SkjulEditor();
    } else {
        FMyEdit->FMyMode = me_normal;
        Integer Select = 0;
        Word ErrNr = 0;
        // A text left as it was opened ends the edit like Return, but is not stored back.
        if (!FMyEdit->FIsSaved)
            PutData(CurCell, FMyEdit->text(), Select, ErrNr);
        if (ErrNr != 0) {
            SetFejlNr(ErrNr);
            Key = 0;
            ShowSelection();
            FMyEdit->FIsSaved = false;
            FMyEdit->FEditMode = true;
            FMyEdit->raise();
            FMyEdit->show();
            FMyEdit->setFocus(Qt::OtherFocusReason);
            // The caret goes to the position PutData reported; 0 or one past the end of the text
            // leaves it alone.
            if (Select > 0 && Select <= FMyEdit->text().size())
                FMyEdit->setCursorPosition(Select);
            return;
        }
        FMyEdit->FIsSaved = true;
        SkjulEditor();
    }

    IsEditing = false;
    SetFejlNr(0);
    ShowSelection();
    OpdaterScrollbars();
    // The key can act in the grid only now: MyKeyDown returns at once while the editor holds the
    // focus, and SkjulEditor has just taken it back.
    if (Key != 0) {
        QChar none;
        MyKeyDown(Key, none, Shift);
    }
}

// Ends an edit without giving the focus back to the table, and so calls MyOnExit itself.
void TtbBasis::ParentSave()
{
    if (FMyEdit == nullptr)
        return;
    FMyEdit->FEditMode = false;
    IsEditing = false;
    // Read before FIsSaved is set; the flag then keeps the hiding below from storing the text a
    // second time.
    const bool gem = !FMyEdit->FIsSaved;
    FMyEdit->FIsSaved = true;
    FMyEdit->hide();
    FMyEdit->FMyMode = me_normal;
    const QString tekst = FMyEdit->text();
    Integer Select = 0;
    Word ErrNr = 0;
    // An editor opened and left without a change stores nothing: storing the shown text back
    // would round a number to the digits it was shown with.
    if (gem)
        PutData(CurCell, tekst, Select, ErrNr);
    MyOnExit();
    // The focus has gone elsewhere, so the refused text is not shown now; MyOnEnter or the next
    // left press reopens it.
    if (ErrNr != 0) {
        FEditErrNr = ErrNr;
        FEditText = tekst;
    }
}

void TtbBasis::MyRedEx()
{
    // Takes the same way as Ctrl+E typed in the grid.
    DoEdit(KeyE, QChar(), ssCtrl);
}

void TtbBasis::BilledeClick()
{
    BilledeTilKlipbord(this);
}

void TtbBasis::BindFaellesPunkter(QAction* klip, QAction* kopier, QAction* indsaet, QAction* slet,
                                  QAction* redex, QAction* billede)
{
    connect(klip, &QAction::triggered, this, &TtbBasis::MyClipClick);
    connect(kopier, &QAction::triggered, this, &TtbBasis::MyCopyClick);
    connect(indsaet, &QAction::triggered, this, &TtbBasis::MyPasteClick);
    connect(slet, &QAction::triggered, this, &TtbBasis::MyDeleteClick);
    connect(redex, &QAction::triggered, this, &TtbBasis::MyRedEx);
    connect(billede, &QAction::triggered, this, &TtbBasis::BilledeClick);
    // Tested once, at binding, so it fits only a menu built just before it opens.
    indsaet->setEnabled(ClipHarData());
}

void TtbBasis::AabnPopup(QMenu* m)
{
    // Opens near the top right corner of the table, 150 pixels in and 15 down. popup returns at
    // once, so the menu must outlive this call.
    m->popup(mapToGlobal(QPoint(width() - 150, 15)));
}
