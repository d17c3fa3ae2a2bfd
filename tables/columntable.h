#pragma once

// The column table ("Søjletabel"): named data columns side by side, columns 1 to 16000, each
// with rows 0 to 16000. Above the data rows a band of header rows shows, for every column, the
// fields of its heading: rows -5 to -1 show the field kinds of RowContents (at first Tekst,
// Navn, Enhed, Udtryk and Usik.), row 0 the column's element 0 (kind "Værdi"); a header row can
// be hidden (RowHeadOn; Usik. is hidden at first, row 0 never). Rows 1 and up are the data rows.
// Column 0 holds the row labels; row -6 stands for the strip of column numbers at the top.
//
// The header band and the data rows scroll vertically each on its own (TopHRow, TopNRow) and
// horizontally together (LeftCol); a 2-pixel gap, which holds no cell, lies between them. Both
// scroll bars of the pane are used.
//
// The table holds no values of its own: a column exists as a data object (tSjlDatFelt, a
// Top_Soejll) only while it has content, or a width, number format or step of its own; a cell of
// a column without one reads as empty and may be edited. Header rows map to the heading fields of
// the column object, rows 0 and up to its elements; the column object owns texts, formula and
// values, recalculates and asks the table for repaints, which the main window's paint queue
// serves.

#include <array>
#include <optional>
#include <vector>

#include "datamodel/tabfelter.h"
#include "tables/cliptext.h"
#include "tables/columnview.h"
#include "tables/tbbasis.h"

class QIODevice;
class tBinLaeser;
class tBinSkriver;

class ttbSoejle : public TtbBasis {
    Q_OBJECT

public:
    static constexpr Integer ForsteHovedRaekke = -5;  // the first header row (Rowmin)
    static constexpr Integer HovedRaekker = 6;        // rows -5..0
    static constexpr Integer TalStrimmel = -6;        // the strip of column numbers

    // A column or row on screen: its number and its pixel range (b one past its grid line).
    struct tSted {
        Integer nr;
        Integer a;
        Integer b;
    };

    explicit ttbSoejle(QWidget* AOwner);
    ~ttbSoejle() override;

    // ---- Fields ----
    tSjlList* FVarData;  // the column objects by column number; owned
    // For the rows -5..0 (index row + 5): the field kind each shows, and whether it is shown.
    std::array<tb_Felter, HovedRaekker> RowContents;
    std::array<bool, HovedRaekker> RowHeadOn;
    Integer ScrLeft = 0;   // x range of the data columns
    Integer ScrRight = 0;
    Integer ScrNTop = 0;   // y range of the data rows
    Integer ScrNBot = 0;
    Integer ScrHTop = 0;   // y range of the header band
    Integer ScrHBot = 0;
    Integer LeftCol = 1;   // the first column shown
    Integer TopHRow = ForsteHovedRaekke;  // the first header row shown
    Integer TopNRow = 1;   // the first data row shown

    // One more than the highest column number in use (0 for an empty table): every walk over the
    // columns runs from 1 to NumCols - 1.
    Word NumCols() const { return FVarData != nullptr ? FVarData->Flen() : 0; }
    // The column object of column col, nil when the column has none.
    tSjlDatFelt* Soejle(Integer col) const;

    // ---- Header rows ----
    static bool ErHovedRaekke(Integer row) { return row >= ForsteHovedRaekke && row <= 0; }
    // The field kind row shows: a header row's RowContents, tb_value for rows 0 and up.
    tb_Felter RowKind(Integer row) const;
    // The row is shown: data rows always, header rows by RowHeadOn, row 0 always.
    bool RowOn(Integer row) const;
    // Shows or hides header row -5..-1 (row 0 is always shown); the layout follows.
    void SetRowHeadOn(Integer row, bool on);

    // ---- Geometry ----
    // Column 0 is BotWidth wide; a column has its object's width, or DefColWidth without one; 0
    // hides it.
    Integer ColWidth(Integer col) const;
    // DefRowHeight for data rows and shown header rows, 0 for a hidden header row, 10000 beyond
    // RowMax.
    Integer RowHeight(Integer row) const;
    // The y range of a row (y2 one past its lower grid line); row -6 spans the whole height.
    void RowExtent(Integer row, Integer& y1, Integer& y2) const override;
    // The largest last row over all columns, at least 1.
    Integer SidsteRaekke() const;

    // ---- Repaint requests from the column objects ----
    void VisFrem(Word VarNummer, Integer r);
    void VisFremES(Word VarNummer);
    void Gentegn(Word Varnummer);
    void GentegnHead(Word VarNummer);

    // ---- Geometry and navigation (the contract of the table field) ----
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

    // Steps of the cursor (-3 first .. +3 last; see TtbBasis::MoveCursor); hidden columns and
    // hidden header rows are skipped.
    void ColStep(Integer& col, Integer step) const;
    void RowStep(Integer& row, Integer step) const;

    // ---- Cells (columntablecells.cpp) ----
    bool GetDataOk(const tCell& aCell, QString& MR, Word max) override;
    void PutData(const tCell& aCell, const QString& MR, Integer& Select, Word& ErrNr) override;
    bool EditOk(const tCell& aCell) override;
    bool HasNumValue(const tCell& cell) override;
    bool StepCellValue(const tCell& cell, bool up) override;
    bool IsEnhedCell(const tCell& cell) override;
    // The header rows -5..-1 are text fields, rows 0 and up value fields.
    tFeltArt FeltArt(const tCell& cell) const override;
    bool CelleTalOk(const tCell& cell, double& v) const override;
    bool ErTekstVaerdi(const tCell& cell) const override;
    void GenopstilCurrent() override;
    void ReturnFrem() override;
    void ReturnTilbage() override;

    // ---- Column services ----
    // The column's name; empty when col is not below NumCols or the column has no object.
    QString GetColName(Word col) const;
    // Stores a name into the column, making its object unless MR is empty.
    void SetcolName(Word col, const QString& MR);
    // The column whose name equals MR (Danish compare, letter case counts); nil when none.
    tSjlDatFelt* FindName(const QString& MR) const;
    // Stores V, given in the column's unit, into row 0 or a data row (nothing for a header row).
    void PutInTal(const tCell& aCell, double V) override;
    // Recomputes every column whose formula reads earlier rows, as a whole.
    void OpdaterTilder();
    // The column has no object, or its object is empty and has the table's default width, number
    // format and step: nothing of it would be kept by the clipboard or the stream.
    bool IsEmpty(Word col) const;
    // The cell has no column object or is empty.
    bool IsCellEmpty(const tCell& aCell) const override;
    // Frees the object of every column.
    void Sletall();

    // ---- The popup and its dialogs (columntablepopup.cpp) ----
    // Binds the main window's column-table popup to this table and opens it (not while
    // editing); the right mouse button does the same.
    void MySpeedClick() override;
    void MyRightClick() override;
    // "Tabelhoved...": which of the header rows -5..-1 are shown. After the dialog a cursor in a
    // header row that is now hidden moves down to the next shown row.
    void TabHovedClick();
    // "Talformat...": the number format and step of the cursor's column (the defaults for a
    // column without object); after OK a changed format (step) goes to every column of every
    // selection record, and a record of everything makes it the default as well.
    void TalformatClick();
    // "Kolonne bredde...": the width of the selected columns and the default width. A record of
    // everything with a width of at least two characters makes it the default of every column.
    // A cursor left in a hidden column moves right.
    void KolBreddeClick();
    // "Sorter ...": the dialog "Sorter søjle" for the cursor's column when it has an object
    // (whatever its number of rows); "OK" sorts it.
    void SorterClick();
    // The column's data rows can be sorted: it has an object and every data row may be edited
    // (a computed column is left as its formula makes it).
    bool KanSorteres(Integer col) const;
    // Sorts the data rows 0 to the last of the column in place as the column function sort
    // does: numbers before texts, texts in Danish order, the rest (empty rows included) last;
    // the reverse when descending. Row by row, with recalculation on. False (nothing changes)
    // when the column cannot be sorted.
    bool SorterSoejle(Integer col, bool voksende);

    // ---- The column-table stream (columntablestream.cpp) ----
    // Writes the table: the header rows, the defaults, the column widths, the cursor and every
    // column slot with its step, format, heading cells and typed-in data rows (computed values
    // are not stored). False when the device failed. The Modified mark stays: the save that wrote
    // the whole file clears it.
    bool Write2Stream(QIODevice& fs);
    // Reads a stream into this new, empty table with automatic recalculation on. A version text
    // without "Soejle" is refused with "Der er fejl i søjletabel"; a damaged stream stops where
    // the damage lies. Both set LoadError and give false; what was read before stays.
    bool ReadFromStream(QIODevice& fs);

    // Copies the source's layout and columns, all but the column names, into this new, empty
    // table (tablecopy.cpp; the document's move of a field goes through KopierSoejleTabel).
    void KopierFra(ttbSoejle& fra);

private:
    // A column of the source that has an object and is not empty: its step, format, width and
    // the cells the stream would keep.
    void KopierSoejle(ttbSoejle& fra, Word col);
    void SkrivSoejle(tBinSkriver& s, Word col);
    // The data rows a column stores: up to its last row when that is typed in, else the leading
    // run of typed-in rows.
    Word GemteRaekker(tSjlDatFelt& s) const;
    bool LaesHovedRaekker(tBinLaeser& l);
    bool LaesBredder(tBinLaeser& l);
    bool LaesSoejle(tBinLaeser& l, Word col);

public:
    // ---- The block commands (columntableclip.cpp), each one batch edit ----
    // Cells, whole columns or rows go (cut is copy and then this): whole columns are removed and
    // the later ones move left; cells and whole rows are cleared in the header rows and removed
    // in the data rows, the cells below moving up; everything removes every column.
    void DeleteSelection() override;
    // The selection as clipboard text: every line "#" and a row label ("#Navn", "#0", "#12"),
    // then the row's cells, separated by TABs.
    void CopySel2Clip() override;
    // The clipboard's text at the cursor (see IndsaetTekst).
    void DoPaste() override;
    // Empty cells at a data cell that may be edited (as many as the selection spans in rows),
    // else empty columns at the cursor's column (as many as it spans in columns).
    void DoInsaet() override;
    // Pastes a text. One that begins with a row label is put line by line into the rows the
    // labels name, its cells into the columns from the cursor's on (the form this table copies);
    // any other text is a block of cells at the cursor, numbers in the data rows as numbers.
    // Room is made first: empty columns from a header row, empty cells in each of the block's
    // columns in the data rows (an empty column before a computed one). A text that does not
    // fit is refused before anything is stored; a faulty one ends with a message and keeps what
    // was stored before the fault.
    void IndsaetTekst(tClipReader& r);
    // Clears the header cells of the rectangle that may be edited and removes its data cells in
    // every column that may be edited at its last row.
    void Sletfelter(tCell Cell1, tCell Cell2);
    // Remove one or Antal column slots from slot i; the later columns move left.
    void SletVar(Word i);
    void SletVars(Word i, Word Antal);
    // Opens Antal empty column slots at Col; the later columns move right. False (nothing
    // changes) when the last column in use would pass ColMax.
    bool IndsaetCols(Word Col, Word Antal);
    // Empty data cells for the data rows of the rectangle in each of its columns, the cells
    // below moving down. When a column is not editable at the rectangle's first data row (a
    // computed column) the message "Kan ikke indsætte i et beregnet felt" is shown and nothing is
    // inserted; nothing either when a column would pass the last row. False when refused.
    // IndsaetFelt is one cell, IndsaetFeltned antal cells down from aCell. The block commands
    // make their room their own way (see PladsISoejle).
    bool IndsaetFelter(tCell Cell1, tCell Cell2);
    bool IndsaetFelt(tCell aCell);
    bool IndsaetFeltned(tCell aCell, Word antal);

private:
    // ---- The block commands' parts (columntableclip.cpp) ----
    // "#" and the label of a row: the header row's kind name, a data row's number.
    QString RaekkeEtiket(Integer row) const;
    // A cell's copy text: a header field's text, a data cell's copy text; empty without column.
    QString KopiTekst(Integer row, Integer col) const;
    void KopierLinje(TClipWrite& w, Integer row, const std::vector<Integer>& kolonner) const;
    // The last row in use among the columns (RowMax for one holding one value for all rows).
    Integer BrugtTil(const std::vector<Integer>& kolonner) const;
    // Room for n data cells in a column from a row (row 0 from a header row): its empty cells,
    // then inserted ones; a computed column gets an empty column before it. False when the
    // insertion is refused.
    bool PladsISoejle(Integer col, Integer fraRaekke, Integer n);
    // n empty columns from col: the empty ones, then inserted slots.
    bool TommeSoejler(Integer col, Integer n);
    // The room of a paste of linjer lines, bredde columns wide, into the columns.
    bool GoerPlads(const std::vector<Integer>& kolonner, Integer fraRaekke, Integer linjer, Integer bredde);
    // The columns left empty lose their objects (after a batch edit).
    void FjernTommeSoejler();
    // DeleteSelection's work inside a batch edit that is already running.
    void SletMarkering();
    // The plain paste: the text is walked twice (tables/pastewalk.h), to measure it and to store
    // it; the message number that stopped it, or 0.
    int AlmIndsaet(tClipReader& r);
    // The paste by row labels: checks and counts the lines, then stores them.
    struct tHovedMaal {
        Integer bredde = 0;         // the TABs of the first line
        Integer vaerdiLinjer = 0;   // lines of data rows
        Integer foersteVaerdi = 0;  // the first and the last data row they go to
        Integer sidsteVaerdi = 0;
    };
    int HovedTael(tClipReader& r, tHovedMaal& m);
    int HovedIndsaet(tClipReader& r);
    // The header row that shows the kind; row 0 when none does.
    Integer HovedRaekkeMed(tb_Felter kind) const;
    // The row a line with that label goes to after one that went to row.
    Integer NaesteHovedMaal(Integer row, const QString& etiket) const;

    // The columns that a change of every column in a selection record reaches: a record of
    // whole rows or of everything ends at the last column in use (the default serves the
    // columns after it), any other its own columns.
    tIndexInterval AendredeKolonner(const tSelRec& rec) const;

    // The column object of column col, made when it has none; nil outside 1..ColMax.
    tSjlDatFelt* SikrSoejle(Integer col);
    // Stores MR into column col through gem(column object), which puts it into a heading field
    // or an element: a missing object is made unless MR is empty (then nothing is stored), one
    // left with nothing in it goes again (FjernHvisTom), and the table counts as changed. False
    // when nothing was stored.
    template <class Gem>
    bool GemISoejle(Integer col, const QString& MR, Gem gem);
    // Frees the column's object when nothing of it is left (IsEmpty), unless a batch edit runs.
    void FjernHvisTom(Integer col);
    // A column or data cell is queued for repainting when its rectangle is on screen.
    void RepaintCelle(const tCell& cell);

    // The shown columns from LeftCol that start inside the field; the shown header rows from
    // TopHRow and the data rows from TopNRow that start inside their areas, in that order.
    std::vector<tSted> KolonnerPaaSkaermen() const;
    std::vector<tSted> RaekkerPaaSkaermen() const;

    // Width and height of the data area and of the header band.
    Integer DataBredde() const { return ScrRight - ScrLeft; }
    Integer DataHoejde() const { return ScrNBot - ScrNTop; }
    Integer BaandHoejde() const { return ScrHBot - ScrHTop; }
    // The nearest shown column from col in direction d (+1 or -1), col itself when it is shown;
    // none when there is none within ColMin..ColMax.
    std::optional<Integer> VistKolonne(Integer col, Integer d) const;
    // The same for rows within Rowmin..RowMax (only header rows can be hidden).
    std::optional<Integer> VistRaekke(Integer row, Integer d) const;
    std::optional<Integer> ForsteVisteHovedRaekke() const { return VistRaekke(ForsteHovedRaekke, 1); }

    // Scrolling so that a column or row is visible, minimally or, for editing, with room for the
    // editor; true when LeftCol, TopHRow or TopNRow changed.
    bool ScrollToCol(Integer col, bool tilRedigering) override;
    bool ScrollToRow(Integer row) override;
    void EfterScroll() override;
    // After a scroll-bar move or a wheel step: the layout, the selection and the picture.
    void EfterBrugerScroll();
    // Shows or hides one scroll bar of the pane for n columns or rows of which v fit, the first
    // shown being foerste.
    void SaetScrollbar(bool vandret, double n, double v, Integer foerste);

    // The Return walk (columntablecells.cpp).
    tCell ReturnFremTrin(tCell old);
    tCell ReturnTilbageTrin(tCell old);
    void ReturnGang(bool frem);
    // Some record of the selection holds a shown cell.
    bool HarVistCelle() const;

    // Painting (columntablepaint.cpp).
    void PaintCellText(QPainter& p, const tCell& cell, QRect rect, const QRect& R, bool hoved);
    void PaintLabels(QPainter& p, const QRect& R, const std::vector<tSted>& kolonner,
                     const std::vector<tSted>& raekker);
    void PaintGrid(QPainter& p, const QRect& R, const std::vector<tSted>& kolonner,
                   const std::vector<tSted>& raekker);
    void PaintSelection(QPainter& p, const QRect& R, const std::vector<tSted>& kolonner,
                        const std::vector<tSted>& raekker);
    void PaintSelMarks(QPainter& p, const tSelRec& rec, const std::vector<tSted>& kolonner,
                       const std::vector<tSted>& raekker);

    bool FLukker = false;  // the table is being destroyed: its columns ask for no repaint
};
