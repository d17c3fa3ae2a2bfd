#pragma once

// The value table ("Værditabel"): one named quantity per row, up to 16000 rows, with a fixed set
// of columns, one per field of the row's data object: Navn, Udtryk, Værdi, Usik. (hidden at
// first; a drag on the header border opens it), Enhed and Tekst, the last reaching to the right
// edge of the field. Column 0 holds the row numbers.
//
// The table holds no values of its own: a row exists as a data object (tEVTDatFelt) only while
// it has content; a cell of a row without one reads as empty and may be edited. Every cell
// operation hands the column's field kind to the row object, which owns the field's text and
// value. A row whose value changes asks for a repaint, which the main window's paint queue
// serves.
//
// Scrolling is by whole rows and columns (TopRow, LeftCol); only the vertical scroll bar of the
// pane is used. Rows are DefRowHeight high under a header band of BotHeight.

#include <array>

#include "datamodel/tabfelter.h"
#include "engine/expr/valpk.h"
#include "tables/cliptext.h"
#include "tables/tbbasis.h"
#include "tables/valuerowview.h"

class QIODevice;
class tBinLaeser;
class tBinSkriver;

class ttbEnkel : public TtbBasis {
    Q_OBJECT

public:
    static constexpr Integer Kolonner = 8;  // ColContents and ColWidths: columns 0..7

    explicit ttbEnkel(QWidget* AOwner);
    ~ttbEnkel() override;

    // ---- Fields ----
    tEVTList* FVarData;                           // the rows by row number; owned
    std::array<Byte, Kolonner> ColContents;       // the field kind (tb_Felter) of each column
    std::array<Integer, Kolonner> ColWidths{};    // pixels; 0 hides a column
    Integer LeftCol = 1;                          // the first data column shown
    Integer TopRow = 1;                           // the first data row shown
    Word NumBredde = 0;                           // the width of the Værdi column

    // One more than the highest row that has an object (0 for an empty table): the first free
    // row after the last one in use.
    Word EVLen() const { return FVarData->Flen(); }
    // The row object of row i, nil when the row has none.
    tEVTDatFelt* Raekke(Integer i) const;
    // The field kind of a grid column (tb_tabselect outside 0..7).
    tb_Felter Felt(Integer col) const;
    // The width of a column as the geometry uses it: the last column reaches the right edge.
    Integer ColWidth(Integer col) const;
    // The first row's top and the last row's bottom of a row (grid lines included, y2 one past).
    void RowExtent(Integer row, Integer& y1, Integer& y2) const override;

    // A row's value changed: its value cell is repainted when it is on screen.
    void VisFrem(Word VarNummer);

    // ---- Geometry and navigation ----
    void CellAtPoint(QPoint pt, QRect& rect, tCell& cell, bool& iGab) override;
    bool CalcSelRect(Integer i, QRect& rect) override;
    void CellRect(const tCell& cell, QRect& rect) override;
    void OpdaterLayout() override;
    void ExtendSelTo(tCell cell) override;
    void ExtendSel(Integer dcol, Integer drow) override;
    void DragSelTo(QPoint pt) override;
    void MoveCursor(tCell& cell, Integer dcol, Integer drow) override;
    void VisCelleInfo(const tCell& cell) override;
    void OpdaterScrollbars() override;
    void SetKolBredde(Integer col, Integer px) override;
    void ColExtent(Integer col, Integer& x1, Integer& x2) override;
    void MyMouseWheel(tShiftState Shift, Integer WheelDelta, bool& Handled) override;
    void UseScrl(bool IsHoriz) override;
    void SetCursorState(qreal x, qreal y) override;
    void MyPaint(QPainter& canvas, const QRect& R) override;

    // Steps of the cursor within the limits (-3 first .. +3 last; see TtbBasis::MoveCursor).
    void ColStep(Integer& col, Integer step) const;
    void RowStep(Integer& row, Integer step) const;

    // ---- Cells ----
    bool GetDataOk(const tCell& aCell, QString& MR, Word max) override;
    void PutData(const tCell& aCell, const QString& MR, Integer& Select, Word& ErrNr) override;
    bool EditOk(const tCell& aCell) override;
    bool HasNumValue(const tCell& cell) override;
    bool StepCellValue(const tCell& cell, bool up) override;
    bool IsEnhedCell(const tCell& cell) override;
    // Værdi is the value field, every other column a text field.
    tFeltArt FeltArt(const tCell& cell) const override;
    bool CelleTalOk(const tCell& cell, double& v) const override;
    bool ErTekstVaerdi(const tCell& cell) const override;
    void PutInTal(const tCell& aCell, double V) override;
    void GenopstilCurrent() override;
    void ReturnFrem() override;
    void ReturnTilbage() override;
    void DeleteSelection() override;
    void DoInsaet() override;

    // ---- The clipboard (valuetableclip.cpp) ----
    // The selection as clipboard text, with a header line naming the fields of its columns.
    void CopySel2Clip() override;
    // The clipboard's text at the cursor (see IndsaetTekst).
    void DoPaste() override;
    // Pastes a text as one batch edit. A text that begins with a header line puts each of its
    // columns into the field the header names, whatever the cursor's column; any other text is
    // a block whose cells go to the cursor cell and the columns right of it. Room is made first
    // (empty cells or rows are used, rows are inserted before occupied ones); a text that does
    // not fit is refused before anything is stored. A faulty text ends the paste with a message
    // and keeps what was stored before the fault.
    void IndsaetTekst(tClipReader& r);
    // The first of the columns 1 to 5 that shows the kind, else the Tekst column (6).
    Integer ColOfKind(tb_Felter kind) const;
    // Room for n cells from a cell downwards: the empty, editable cells there are used, and at
    // the first one that is not, the missing rows are inserted. False (nothing changes) when
    // those rows cannot be inserted without pushing a used row past RowMax.
    bool MakeRoomInColumn(tCell cell, Integer n);
    // The same with whole empty rows.
    bool MakeRoomInRows(Integer row, Integer n);

    // ---- The popup and its dialogs (valuetablepopup.cpp) ----
    // Binds the main window's value-table popup to this table and opens it (not while editing);
    // the right mouse button does the same.
    void MySpeedClick() override;
    void MyRightClick() override;
    // "Tabelhoved...": the widths of columns 1 to 5 in the dialog "TabelHoved"; after "Ok" each
    // changed width is set (0 hides the column). A cursor left in a hidden column moves right.
    void TabHovedClick();
    // "Talformat...": the number format and step of the cursor's row in the dialog; after OK a
    // changed format (step) goes to the rows of every selection record that are in use, and a
    // record of everything also makes it the table's default for rows made later.
    void TalformatClick();

    // ---- What the rest of the system asks of the rows (defaults for a row without object) ----
    bool IsCellEmpty(const tCell& aCell) const override;
    bool IsEmpty(Word Row) const;
    bool GetTalOk(Word i, tValiditet& Vali, double& V) const;
    bool GetTaltilTabelOk(Word i, tValiditet& Vali, double& V) const;
    tValiditet GetVali(Word i) const;
    Word GetNumFormat(Word i) const;
    Integer GetStepValue(Word r) const;
    void SetNumFormat(Word r, Word aFormat);
    void SetStepValue(Word r, Integer sp);
    void PutTal(Word i, double V);
    void PutInTal(Word i, double V);
    QString GetEVName(Word i) const;
    void SetEVName(Word i, const QString& MR);
    // The first row whose name equals MR (Danish compare, letter case counts); nil when none.
    tEVTDatFelt* FindName(const QString& MR) const;
    QString GetEVInfo(Word i) const;
    // Clears every editable cell of the rectangle (rows beyond the last row in use are empty).
    void Sletfelter(tCell Cell1, tCell Cell2);
    // Removes Antal rows from row i; the rows below move up.
    void SletVars(Word i, Word Antal);
    void RydVar(Word i);
    void Sletall();
    // Inserts Antal empty rows at row r; the rows from r on move down.
    void IndsaetRows(Word r, Word Antal);

    // ---- The value-table stream (valuetablestream.cpp) ----
    // Writes the table: its layout, then every row slot up to the last in use with its step,
    // format and the texts or numbers of its cells (computed values are not stored). False when
    // the device failed. The Modified mark stays: the save that wrote the whole file clears it.
    bool Write2Stream(QIODevice& fs);
    // Reads a stream into this new, empty table, row by row with automatic recalculation on. A
    // version text without "Value" is refused with "Fejl i Værditabel: Læste " and the text; a
    // damaged stream (a kind, count or value outside its limits, or too few bytes) stops where the
    // damage lies. Both set LoadError and give false; what was read before stays.
    bool ReadFromStream(QIODevice& fs);

    // Copies the source's layout and cells, all but the row names, into this new, empty table
    // (tablecopy.cpp; the document's move of a field goes through KopierVaerdiTabel).
    void KopierFra(ttbEnkel& fra);

private:
    // A row of the source that is in use: its step, format and cells.
    void KopierRaekke(ttbEnkel& fra, Word r);
    void SkrivRaekke(tBinSkriver& s, Word r);
    // What a copy or the stream keeps of a cell: its content (tables/tablecell.h), but nothing of
    // a value computed from the expression, which is computed again from the expression.
    tCelleRecord GemtIndhold(Word r, Integer c);
    bool LaesRaekke(tBinLaeser& l, Word r);
    bool LaesKolonner(tBinLaeser& l);

    // DeleteSelection's work inside a batch edit that is already running: what the selection
    // records cover is cleared or removed and the selection becomes the cursor cell.
    void SletMarkering();
    // The rows left empty lose their objects (after a batch edit).
    void RydTommeRaekker();
    // Room making: inserts n rows at row r; false when the last used row would pass RowMax.
    bool IndsaetPlads(Integer r, Integer n);
    // The clipboard text of a cell: its row's copy text of the column's field.
    QString KopiTekst(Integer row, Integer col) const;
    // The two kinds of paste, after the first token; the message that ended them, or empty. The
    // block paste walks the text twice (tables/pastewalk.h): to measure it, then to store it.
    QString HovedIndsaet(tClipReader& r, const QString& hoved);
    QString BlokIndsaet(tClipReader& r);

    // The row object of row r, made when it has none.
    tEVTDatFelt* SikrRaekke(Word r);
    // The value cell of a row is queued for repainting when it is on screen.
    void RepaintValueCell(const tCell& cell);

    // Scrolling so that a column or row is visible, minimally or, for editing, with room for
    // the editor; true when LeftCol or TopRow changed.
    bool ScrollToCol(Integer col, bool tilRedigering) override;
    bool ScrollToRow(Integer row) override;
    void EfterScroll() override;

    tCell ReturnFremTrin(tCell old);
    tCell ReturnTilbageTrin(tCell old);
    // Return (frem) or Shift+Return: the steps of the walk until a visible column is reached.
    void ReturnGang(bool frem);

    // Painting.
    void PaintCell(QPainter& p, const tCell& cell, QRect rect);
    void PaintSelection(QPainter& p, const QRect& R);
    void PaintSelMarks(QPainter& p, const tSelRec& rec);

    bool FLukker = false;  // the table is being destroyed: its rows ask for no repaint
};
