#pragma once

// The abstract table field: what the value table (ttbEnkel) and the column table (ttbSoejle)
// have in common. A custom-painted widget (antialiasing off) that owns the cursor cell, the
// selection (a list of selection records), the keyboard map, the mouse (cell clicks, header and
// row-label clicks, drag selection, column resizing), the wheel, the focus handling, the
// Modified flag, and the in-place editing with the one shared cell editor (tFlyEdit).
//
// The base never shows data itself. Everything that depends on the grid's layout or contents is
// a virtual operation that the two tables override; the base gives each the "empty" or "false"
// answer below and is never used on its own. What the two tables do alike over those operations
// (a selection record's rectangle, scrolling a cell into view, moving and dragging a record's
// corner) is done here once, with the edges that differ as parameters. Pixel values are whole numbers in the table's own
// coordinates, origin at its top left. A rectangle (QRect) covers the pixels from its left and
// top edge up to, not including, the pixel at left + width and top + height; the cell
// rectangles of the tables include the grid lines on both sides, so neighbours share a line.
//
// Cells are addressed as (row, col). Rows run from Rowmin to RowMax and columns from ColMin to
// ColMax; when a table maps a point to a cell it reports the header row as row Rowmin - 1 and the
// row-label column as column 0, so (Rowmin - 1, 0) is the corner cell.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "engine/basetypes.h"
#include "editing/cellselection.h"
#include "tables/tablehost.h"
#include "tables/tablecell.h"
#include "tables/tablepaint.h"
#include "editing/speckeys.h"

class QAction;
class QMenu;
class QPainter;
class tFlyEdit;
class tTabelRude;

// The mouse cursor shapes a table uses; the press handler acts on the shape that the last
// SetCursorState chose.
enum tMusForm : Byte {
    crDefault,    // selects cells, whole columns or rows
    crIBeam,      // over the cursor cell: a click opens the editor
    crSizeWE,     // near a column border in the header row: drags the column's width
    crHSplit,     // at the border after a hidden column: drags it open
    crVSplit,     // in the gap between a header band and the data rows: does nothing
    crHourGlass,  // while a batch edit runs
};

// A run of consecutive row or column numbers, first <= last.
struct tIndexInterval {
    Integer first = 0;
    Integer last = 0;
};

class TtbBasis : public QWidget {
    Q_OBJECT

public:
    ~TtbBasis() override;

    // ---- Fields (named as the tables know them) ----
    tTabelRude* FMitFelt = nullptr;  // the pane that holds the table; nil until it sets it
    QPointer<tFlyEdit> FMyEdit;      // the shared editor, from the main window
    bool IsCapturing = false;        // a left-button press is tracked until its release
    bool IsActive = false;           // the table holds the focus and shows its selection
    bool IsEditing = false;          // the editor is open over the cursor cell
    Word FEditErrNr = 0;             // a rejected edit kept when the editor lost the focus
    QString FEditText;
    tCell CurCell{1, 1};                 // the cursor cell
    std::vector<tSelRec> Selection;      // the selection records, at least one
    bool SelectValid = false;            // TheRect of each record, SelStruct and CurEdRect are current
    bool SelectOn = false;               // the selection is drawn
    tSelStruct SelStruct = slSimple;
    Integer SelNr = 0;                   // the record inside which Return walks
    QRect CurEdRect;                     // where the editor opens
    Word DefNumFormat = 900;             // format word and step index given to new rows/columns
    Integer DefStep = -6;
    Integer DefRowHeight = 0;            // = LineHeight
    Integer DefColWidth = 0;             // = TenChars at creation; each table may set its own
    Integer ScrWidth = 0;                // the field's size
    Integer ScrHeight = 0;
    Integer BotHeight = 0;               // height of the header band = LineHeight
    Integer BotWidth = 0;                // width of a row-label column = 6 x CharWidth
    Integer ColMin = 1;
    Integer ColMax = 1;
    Integer Rowmin = 1;
    Integer RowMax = 1;
    Word SizeCol = 0;                    // the column being resized, its left edge, the last x
    Integer SizeL = 0;
    Integer Sizex = 0;
    bool IsUpdScrl = false;  // set while the table moves its pane's bars itself
    bool NyFontOk = false;   // the layout has been computed for the current font

    bool Modified() const { return FModified; }
    // Every edit, insertion, deletion, width change and paste sets it (which marks the document
    // changed); the stream writer and the saving of the project clear it.
    void SetModified(bool on);

    // ---- The contract with the tables (in slot order) ----
    // Clear or remove what the selection holds, in one batch edit.
    virtual void DeleteSelection() {}
    // Put the selection on the clipboard as text.
    virtual void CopySel2Clip() {}
    // Paste clipboard text at the cursor.
    virtual void DoPaste() {}
    // Insert empty rows or cells at the cursor (the Insert key).
    virtual void DoInsaet() {}
    // Return: move the cursor to the next cell, inside a selection of several cells through its
    // cells; Shift+Return: the same backwards. A single-cell selection leaves the cursor.
    virtual void ReturnFrem() {}
    virtual void ReturnTilbage() {}
    // The cell under a point and its rectangle; header row = Rowmin - 1, row labels = column 0.
    // iGab: the point lies in a gap that holds no cell (the cell is then not to be used).
    virtual void CellAtPoint(QPoint pt, QRect& rect, tCell& cell, bool& iGab) {}
    // The cell may be edited.
    virtual bool EditOk(const tCell& aCell) { return false; }
    // The pixel rectangle of selection record i; true when it is not empty. The base caches
    // the answer in the record's TheRect and ValidRect.
    virtual bool CalcSelRect(Integer i, QRect& rect) { return false; }
    // The pixel rectangle of a cell (grid lines included); empty when it is not on screen.
    virtual void CellRect(const tCell& cell, QRect& rect) {}
    // Recompute sizes after a font, size or width change (starting with UseFontSize), then the
    // scroll bars; sets NyFontOk.
    virtual void OpdaterLayout() {}
    // Move Cell2 of the last record to the cell (by steps for ExtendSel), scrolling it into
    // view; the cursor stays.
    virtual void ExtendSelTo(tCell cell) {}
    virtual void ExtendSel(Integer dcol, Integer drow) {}
    // Extend the last record to the cell under a dragged point, scrolling at the edges.
    virtual void DragSelTo(QPoint pt) {}
    // Move a cell by steps within the table's limits. A step is -3 first, -2 one page back, -1
    // one back, 0, +1 one on, +2 one page on, +3 last.
    virtual void MoveCursor(tCell& cell, Integer dcol, Integer drow) {}
    // Scroll so that the cell is visible with room for the editor / minimally so that it is
    // visible (implemented here over the three below): its column, unless it lies left of
    // ColMin (a row label), and its row, unless it lies above Rowmin (a strip above the rows);
    // then EfterScroll when either moved.
    virtual void ScrollCellForEdit(const tCell& cell);
    virtual void ScrollCellVisible(const tCell& cell);
    // Scroll minimally so that the column is on screen (for editing with room for the editor),
    // or the row; true when the scroll position changed.
    virtual bool ScrollToCol(Integer col, bool tilRedigering) { return false; }
    virtual bool ScrollToRow(Integer row) { return false; }
    // After the scroll position changed: the selection, the scroll bars and the picture follow.
    virtual void EfterScroll() {}
    // Show the cell's information text in the third status field.
    virtual void VisCelleInfo(const tCell& cell) {}
    // Set the pane's scroll bars from the scroll position (with IsUpdScrl set).
    virtual void OpdaterScrollbars() {}
    // Set a column's width in pixels; less than one CharWidth hides it (width 0), more than
    // MaxBreddePx (tables/tablestream.h) gives that width, so that every width set is one the
    // table's stream reads back.
    virtual void SetKolBredde(Integer col, Integer px) {}
    // The column's horizontal pixel range (x2 one past its right grid line), the row's vertical
    // one (y2 one past its bottom grid line).
    virtual void ColExtent(Integer col, Integer& x1, Integer& x2) {}
    virtual void RowExtent(Integer row, Integer& y1, Integer& y2) const {}
    // The cell shows a number that can be stepped; StepCellValue steps it by its step setting
    // and is true when it did.
    virtual bool HasNumValue(const tCell& cell) { return false; }
    virtual bool StepCellValue(const tCell& cell, bool up) { return false; }
    // The cell holds a unit of measure: extended editing opens the unit dialog.
    virtual bool IsEnhedCell(const tCell& cell) { return false; }
    // A key handed on by the editor: ends the edit with it (implemented here).
    virtual void ParentKeyDown(Word& Key, tShiftState Shift);
    // The grid's key map (implemented here). A key the table handles is consumed: AKey and
    // AKeyChar are both set to 0; any other key is left as it is.
    virtual void MyKeyDown(Word& AKey, QChar& AKeyChar, tShiftState AShift);
    // Scroll by the wheel; Handled := true when the table took the event.
    virtual void MyMouseWheel(tShiftState Shift, Integer WheelDelta, bool& Handled) {}
    // Open the table's popup menu.
    virtual void MyRightClick() {}
    // The pane's tools button: binds the main window's popup of the table's kind to this table
    // and opens it near the table's top right corner; nothing while a cell is being edited.
    virtual void MySpeedClick() {}
    // A scroll bar of the pane was moved by the user (ignored while IsUpdScrl).
    virtual void UseScrl(bool IsHoriz) {}
    // Set the mouse cursor shape for a position (through SetMusForm).
    virtual void SetCursorState(qreal x, qreal y) {}
    // The cell's text; a number formatted in at most max characters (texts come whole): the
    // painting passes what fits, the editor 16, the copy and stream writers 255.
    virtual bool GetDataOk(const tCell& aCell, QString& MR, Word max)
    {
        MR.clear();
        return false;
    }
    // Store a typed text into the cell: ErrNr 0 on success, else the error number and Select
    // the error position (both start at 0).
    virtual void PutData(const tCell& aCell, const QString& MR, Integer& Select, Word& ErrNr) {}
    // The kind of field the cell belongs to, and what the rules of a value field read and store
    // (tables/tablecell.h holds the rules of both kinds).
    virtual tFeltArt FeltArt(const tCell& cell) const { return tFeltArt::Tekst; }
    // The cell holds nothing.
    virtual bool IsCellEmpty(const tCell& aCell) const { return true; }
    // A value field's number in the unit of its row or column; false when it holds none.
    virtual bool CelleTalOk(const tCell& cell, double& v) const { return false; }
    // A value field holds a text.
    virtual bool ErTekstVaerdi(const tCell& cell) const { return false; }
    // Stores V, given in the unit of the row or column, into a value field.
    virtual void PutInTal(const tCell& aCell, double V) {}
    // After Esc: set the cursor cell's object up again when it holds an error.
    virtual void GenopstilCurrent() {}
    // F3 and F5: dependency diagnostics of the cursor cell's object.
    virtual void DebugForaeldre() {}
    virtual void DebugBoern() {}
    // The paint handler: R is the update rectangle. Runs with antialiasing off and the font at
    // FontSize pixels.
    virtual void MyPaint(QPainter& canvas, const QRect& R) {}

    // ---- Shared operations ----
    // The pane is on the active page (false while the table has no pane).
    bool ErSynlig() const;
    // Hands an error number to the third status field (0 clears it).
    void SetFejlNr(Word Enr);
    // Shows a text in the third status field.
    void SetStatus3(const QString& s);
    // The mouse cursor shape now in use, and the way the tables set it.
    tMusForm MusForm() const { return FMusForm; }
    void SetMusForm(tMusForm f);

    // ColExtent over a band of data columns that starts at x = venstre with column leftCol, each
    // as wide as bredde gives: a column before ColMin spans the whole width (the row labels'
    // header reaches across), one left of the band is empty at its left edge, one past the
    // right edge is empty there, and the last shown one ends at the right edge.
    template <class Bredde>
    void KolonneUdstraekning(Integer col, Integer venstre, Integer leftCol, Bredde bredde, Integer& x1,
                             Integer& x2) const
    {
        if (col < ColMin) {
            x1 = 0;
            x2 = ScrWidth;
            return;
        }
        if (col < leftCol) {
            x1 = x2 = venstre;
            return;
        }
        Integer x = venstre;
        for (Integer c = leftCol; c < col && x < ScrWidth; ++c)
            x += bredde(c);
        if (x >= ScrWidth) {
            x1 = x2 = ScrWidth;
            return;
        }
        x1 = x;
        x2 = CelleSlut(x1 + bredde(col), ScrWidth);
    }

    // Font size and metrics: measures LineHeight and CharWidth when they are not valid (halves
    // rounded to even), then sets TenChars, BotHeight, BotWidth and DefRowHeight from them.
    void UseFontSize();

    // Selection records.
    void InitSelection();
    void FinitSelection();
    // The selection becomes one record of that kind at the cell, widened by kind (whole columns:
    // rows Rowmin..RowMax; whole rows: columns 1..ColMax; everything: (Rowmin, 1)..(RowMax,
    // ColMax)); the cursor moves to the cell and is scrolled into view.
    void NewSelection(tCell cell, tSelTyp kind);
    // Ctrl+click: appends a record of whole columns (rows 1..RowMax), whole rows or everything
    // when the selection already holds records of that kind; otherwise as NewSelection. So
    // several whole columns or rows are collected, never scattered cells.
    void AddSelection(tCell cell, tSelTyp kind);
    void Dovalidate();
    void DoInvalidate();
    void ShowSelection();
    void HideSelection();
    void Hideselect(bool& savesel);
    void ShowSelect(bool Status);

    // The rows (kind slRow) or columns (kind slCol) that the records of that kind cover, merged
    // where they overlap or touch, from the highest down: deleting them interval by interval in
    // this order removes exactly the selected rows or columns, since a deletion never moves what
    // lies before it.
    std::vector<tIndexInterval> FaldendeIntervaller(tSelTyp kind) const;
    // The selection covers more than the one cell of a single record of cells.
    bool FlereCeller() const;
    // A copy of the selection would copy nothing: it is empty, its first record is one of cells
    // and others follow, or it is a single cell whose row or column has an object (harObjekt)
    // and whose text is empty.
    bool IntetAtKopiere(bool harObjekt);
    // The rows an insertion over selection record rec asks for: the rows a record of cells or
    // of whole rows spans; a record of whole columns or of everything asks for one row.
    Integer IndsaetOensket(const tSelRec& rec) const;
    // How many empty rows an insertion at row atRow may open when wanted rows are asked for and
    // lastUsed is the last row that holds data: none when no data lies at or below atRow (the
    // insertion would move nothing), else at most as many as keep the last data row at RowMax.
    Integer BegraensetIndsaetAntal(Integer atRow, Integer wanted, Integer lastUsed) const;
    // The same for columns: an insertion of columns over a record asks for the columns a record
    // of cells or of whole columns spans, one for a record of rows or of everything; at most as
    // many open as keep the last used column at ColMax.
    Integer IndsaetKolOensket(const tSelRec& rec) const;
    Integer BegraensetKolIndsaetAntal(Integer atCol, Integer wanted, Integer lastUsed) const;

    // Focus, as the table's own focus events and the pane's click call them.
    void MyOnEnter();
    void MyOnExit();
    void MyOnClick();

    // Editing with the shared editor.
    // Starts editing the cursor cell with a key: a typed character seeds the editor, Space or a
    // blank and F2 open it on the cell's text, Ctrl with H, L, + or - may step a number instead,
    // and E (with Ctrl) opens the extended editing.
    void DoEdit(Word Key, QChar KeyChar, tShiftState Shift);
    // Ends an edit because the editor lost the focus: the text is stored when it was changed; a
    // rejected text is kept in FEditErrNr/FEditText and reopened at the next entry or press.
    void ParentSave();
    // The "Rediger+" items of the tables' popup menus.
    void MyRedEx();
    // The popups' clipboard items: cut (copy, then clear what is selected), copy, paste and
    // delete; and "Billede", a framed picture of the table on the clipboard.
    void MyClipClick()
    {
        CopySel2Clip();
        DeleteSelection();
    }
    void MyCopyClick() { CopySel2Clip(); }
    void MyPasteClick() { DoPaste(); }
    void MyDeleteClick() { DeleteSelection(); }
    void BilledeClick();
    // A point of the table in the coordinates of the editor's parent (the main window).
    QPoint EditorPos(Integer x, Integer y) const;

protected:
    explicit TtbBasis(QWidget* AOwner);

    // The items both tables' popups have: cut, copy, paste (enabled while the clipboard holds
    // text), delete, "Rediger+" and "Billede", bound to this table.
    void BindFaellesPunkter(QAction* klip, QAction* kopier, QAction* indsaet, QAction* slet,
                            QAction* redex, QAction* billede);
    // Opens a popup 150 pixels left of the table's right edge and 15 below its top.
    void AabnPopup(QMenu* m);

    // The cursor moves to c inside the selection (the Return walk): it becomes CurCell, is
    // scrolled into view and the selection is shown again with it. Nothing when it is there.
    void FlytCursorTil(tCell c);
    // ExtendSelTo of both tables: Cell2 of the last record moves to the cell (a record of whole
    // columns takes only its column, one of whole rows only its row, each kept within the
    // limits) and is scrolled into view; synligRaekke and synligKolonne are a row and a column on
    // screen, used for the coordinate that the record does not move.
    void FlytSelHjoerne(tCell cell, Integer synligRaekke, Integer synligKolonne);
    // DragSelTo of both tables, from Cell2 of the last record: unless the record holds whole
    // rows, a point at or right of hoejre steps the corner one column right and one at or left of
    // venstre one column left; unless it holds whole columns, a point at or below bund steps it
    // one row down and one at or above top one row up (ExtendSelTo scrolls the new corner into
    // view, so a drag held at an edge scrolls). A point within the four edges hands the record
    // and the corner to inden, which moves the corner as the table's cells under the point ask.
    // Then ExtendSelTo.
    template <class Inden>
    void TraekSelHjoerne(QPoint pt, Integer venstre, Integer hoejre, Integer top, Integer bund, Inden inden)
    {
        // +1 at or past the far edge, -1 at or before the near one, else 0.
        const auto trin = [](Integer v, Integer naer, Integer fjern) -> Integer {
            return v >= fjern ? 1 : v <= naer ? -1 : 0;
        };
        const tSelRec& rec = Selection.back();
        tCell c = rec.Cell2;
        const Integer dcol = rec.SelTyp == slRow ? 0 : trin(pt.x(), venstre, hoejre);
        const Integer drow = rec.SelTyp == slCol ? 0 : trin(pt.y(), top, bund);
        if (dcol != 0 || drow != 0)
            MoveCursor(c, dcol, drow);
        else
            inden(rec, c);
        ExtendSelTo(c);
    }
    // CalcSelRect of both tables: record i reaches from its first corner's cell to its last's
    // (the corners taken in either order), across any gap between them; a record of whole rows
    // spans x from raekkerX1 to raekkerX2 and one of whole columns y from kolonnerY1 to kolonnerY2,
    // the edges of the table's area for them. The record caches the answer.
    bool PostRektangel(Integer i, QRect& rect, Integer raekkerX1, Integer raekkerX2, Integer kolonnerY1,
                       Integer kolonnerY2);
    // The data has changed: the selection, the cursor's information line and the picture are
    // brought up to date.
    void DataAendret();
    // How many selection records the painting outlines: none, the first, or all of them.
    size_t TegnedePoster() const;
    // The text a cell paints: rect is shrunk to the inside of the cell's grid lines and the text
    // read in as many characters as fit there; false when there is nothing to draw.
    bool CelleTekstOk(const tCell& cell, QRect& rect, QString& s);

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

    void MyMouseDown(Qt::MouseButton button, tShiftState shift, QPointF p);
    void MyMouseMove(tShiftState shift, QPointF p);
    void MyMouseUp(Qt::MouseButton button, tShiftState shift, QPointF p);

private:
    // The table holds the focus: the layout is brought up to date and the selection shown.
    void Aktiver();
    void Bevaeg(Integer dcol, Integer drow, tShiftState shift);
    // The record of one kind at the cell, widened over the whole rows or columns from firstRow.
    tSelRec BredPost(tCell cell, tSelTyp kind, Integer firstRow) const;
    // ScrollCellForEdit (tilRedigering) and ScrollCellVisible.
    void RulTilCelle(const tCell& cell, bool tilRedigering);
    // Attaches the editor to this table and places it over CurEdRect, not yet shown.
    void PlacerEditor();
    void VisEditor();
    // The editor gives the focus back to the table and hides.
    void SkjulEditor();
    void GenaabnFejl();
    // A press elsewhere while editing commits first; false when the text was rejected.
    bool AfslutVedTryk();

    bool FModified = false;
    // The table leaves the repaint queue when it goes, after its own class has freed its rows.
    tPaintListeAfmelder FPaintAfmelder{this, [] { return static_cast<tFeltVaert*>(TabelVaert); }};
    tMusForm FMusForm = crDefault;
    bool FTagerFokus = false;  // the table takes the focus back from its editor
    QString FEgenStatus3;      // what the third status field showed after the table last wrote it
};
