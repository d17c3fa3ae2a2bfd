/*
 * Keeps the table's texts in a map and turns rows and columns into pixels and back, so that mouse,
 * keyboard, scrolling, selection and painting can be run in a real window. The window makes itself
 * the global host and owns the pane and the shared editor. The pane sizes the table to the space
 * its scroll bars leave and passes bar movements to the table's UseScrl. The table in turn sets
 * the bars through its FMitFelt pointer, with a flag that stops its own changes from coming back
 * as user scrolling. SetTable must join pane and table before any of this works, and the first
 * paint brings the layout up to date.
 */
#pragma once

// A small concrete table over the abstract table field, for tests: a grid of plain strings with
// a header band of column captions and a column of row numbers, laid out and painted as a value
// table is (rows of DefRowHeight under a header band of BotHeight, row labels in column 0, a
// last column that reaches the right edge), in a stand-in pane with a vertical scroll bar,
// inside a stand-in main window that owns the shared editor and the table popups and records what
// the tables tell it.
//
// Its own rules, so that the base's paths can be seen: a text beginning with "!" is rejected
// with error 7 at position 1; cells in Laast cannot be edited; a cell holding a number can be
// stepped by 1; the column captioned "Enhed" holds units.

#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/numlib/ranges.h"
#include "editing/displaymetrics.h"
#include "tables/flyedit.h"
#include "tables/tablehost.h"
#include "tables/tablepopups.h"
#include "tables/tbbasis.h"

// The pane: the table fills it but for a vertical scroll bar at the right.
class tTestRude : public QWidget, public tTabelRude {
public:
    explicit tTestRude(QWidget* parent)
        : QWidget(parent)
    {
        Bar = new QScrollBar(Qt::Vertical, this);
        Bar->setRange(0, 100);
        Bar->hide();
        QObject::connect(Bar, &QScrollBar::valueChanged, this, [this] {
            if (Table)
                Table->UseScrl(false);
        });
        BarH = new QScrollBar(Qt::Horizontal, this);
        BarH->setRange(0, 100);
        BarH->hide();
        QObject::connect(BarH, &QScrollBar::valueChanged, this, [this] {
            if (Table)
                Table->UseScrl(true);
        });
    }

    void SetTable(TtbBasis* t)
    {
        // Table is set before Layout, which gives the table its geometry only through this
        // pointer, and FMitFelt gives the table its way back to the pane's bars.
        Table = t;
        t->setParent(this);
        t->FMitFelt = this;
        Layout();
    }

    bool ErSynlig() const override { return Synlig; }
    void MyOnEnter() override { ++Enters; }
    void MyOnExit() override { ++Exits; }
    void SetScrolls(qreal, qreal vertH) override { BarLength = vertH; }
    void ShowScroll(bool isHoriz, bool onOff) override
    {
        QScrollBar* b = isHoriz ? BarH : Bar;
        // The test is isVisibleTo, not isVisible, so the answer is right even before the window is
        // shown. Leaving when nothing changes avoids a new layout, and so a resize of the table,
        // at each update of the bars.
        if (b->isVisibleTo(this) == onOff)
            return;
        b->setVisible(onOff);
        Layout();
    }
    // As the pane's bars: the view inside 0..100, so the maximum is 100 less the page.
    void SetScrllVal(bool isHoriz, qreal aVal, qreal aViewPortSize) override
    {
        QScrollBar* b = isHoriz ? BarH : Bar;
        // The page is rounded to whole per cent and clamped, so the range can't turn negative.
        // With 10 of 40 rows in view the page is 25 and the range 0..75; top row 11 then gives the
        // value 25. Range and page are set before the value, because the bar clamps a value to the
        // range it has at that moment.
        const int side = std::clamp(static_cast<int>(std::nearbyint(aViewPortSize)), 0, 100);
        b->setRange(0, 100 - side);
        b->setPageStep(side);
        b->setValue(static_cast<int>(std::nearbyint(aVal)));
    }
    void GetScrllVal(bool isHoriz, qreal& aVal, qreal& aViewPortSize, bool& isVisible) const override
    {
        const QScrollBar* b = isHoriz ? BarH : Bar;
        isVisible = b->isVisibleTo(this);
        aVal = isVisible ? b->value() : 0;
        aViewPortSize = isVisible ? b->pageStep() : 0;
    }

    QScrollBar* Bar;   // vertical
    QScrollBar* BarH;  // horizontal
    TtbBasis* Table = nullptr;
    bool Synlig = true;
    int Enters = 0;
    int Exits = 0;
    qreal BarLength = 0;

protected:
    void resizeEvent(QResizeEvent*) override { Layout(); }

private:
    void Layout()
    {
        // Each bar takes 16 pixels from the table only while it is shown, and the two leave the
        // corner free when both are. Hidden bars get a geometry too, so they are in place when
        // ShowScroll turns them on.
        const int barW = Bar->isVisibleTo(this) ? 16 : 0;
        const int barH = BarH->isVisibleTo(this) ? 16 : 0;
        Bar->setGeometry(width() - 16, 0, 16, height() - barH);
        BarH->setGeometry(0, height() - 16, width() - barW, 16);
        if (Table)
            Table->setGeometry(0, 0, width() - barW, height() - barH);
    }
};

// The main window: the pane, a status line, and the shared editor as its own child.
class tTestVindue : public QWidget, public tTabelVaert {
public:
    tTestVindue()
    {
        // The global host pointer is set before the children are made, so code that runs in their
        // constructors already finds this window.
        TabelVaert = this;
        Rude = new tTestRude(this);
        Status = new QLabel(this);
        Edit = new tFlyEdit(this);
        PopVal = new tValPopup(this);
        PopSol = new tSolPopup(this);
        // The resize comes last, because resizeEvent uses Rude and Status without a null check.
        resize(640, 360);
    }
    ~tTestVindue() override
    {
        // A window made later may have taken over the pointer, and it is then left alone. The
        // child widgets are deleted by the QWidget base after this body has run, so they no longer
        // find a pointer to a half-destroyed host.
        if (TabelVaert == this)
            TabelVaert = nullptr;
    }

    tFlyEdit* TabEdit() override { return Edit; }
    void SetFejlNr(Word errnr) override
    {
        // Error 0 is recorded as well, so FejlNumre shows when an error was cleared and not just
        // when one was set.
        FejlNumre.push_back(errnr);
        Status->setText(errnr ? QStringLiteral("Fejl %1").arg(errnr) : QString());
    }
    void VisStatus3(const QString& s) override { Status->setText(s); }
    QString Status3Tekst() const override { return Status->text(); }
    // The repaint queue and the modified mark of every field (tFeltVaert), recorded.
    void SetGlobalModified() override { ++Modified; }
    // The same widget can be queued several times; RemoveFromPaintList takes out every entry for
    // it.
    void toPaintList(QWidget* w) override { PaintList.push_back(w); }
    void RemoveFromPaintList(QWidget* w) override { PaintList.removeAll(w); }
    tValPopup* ValPopup() override { return PopVal; }
    tSolPopup* SolPopup() override { return PopSol; }

    tTestRude* Rude;
    QLabel* Status;
    tFlyEdit* Edit;
    tValPopup* PopVal;  // the window's two table popups
    tSolPopup* PopSol;
    std::vector<Word> FejlNumre;
    int Modified = 0;
    QList<QWidget*> PaintList;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        Rude->setGeometry(0, 0, width(), height() - 24);
        Status->setGeometry(4, height() - 22, width() - 8, 20);
    }
};

// What is on screen follows from TopRow, LeftCol, ColWidths and the size of the field. Selection
// rectangles are held in pixels, so a method that changes TopRow also calls DoInvalidate and
// ShowSelection before it asks for a repaint. Rows and columns count from 1; row 0 is the header
// band and column 0 the row labels.
class tTestGrid : public TtbBasis {
public:
    static constexpr Integer Kolonner = 5;

    explicit tTestGrid(QWidget* owner)
        : TtbBasis(owner)
    {
        ColMin = 1;
        ColMax = Kolonner;
        Rowmin = 1;
        RowMax = 16000;
        // Captions and widths are indexed by column number, so entry 0 stands for the label
        // column. The last width is a mere placeholder, as ColWidth answers ScrWidth for ColMax.
        Overskrifter = {QString(), "Navn", "Udtryk", "Værdi", "Enhed", "Tekst"};
        ColWidths = {4 * CharWidth, 7 * CharWidth, 12 * CharWidth, 9 * CharWidth, 6 * CharWidth, 0};
        InitSelection();
    }

    // ---- The grid's contents ----
    QString Celle(Integer row, Integer col) const { return Data.value(row).value(col); }
    void SetCelle(Integer row, Integer col, const QString& s)
    {
        // An empty text removes the cell, and a row left without cells is removed too.
        // SidsteRaekke relies on this: it takes the last key of Data, so an empty row left behind
        // would count as the last row with a text.
        if (s.isEmpty()) {
            Data[row].remove(col);
            if (Data[row].isEmpty())
                Data.remove(row);
        } else {
            Data[row][col] = s;
        }
    }
    // The last row that holds a text, 0 when none.
    Integer SidsteRaekke() const { return Data.isEmpty() ? 0 : Data.lastKey(); }

    QMap<Integer, QMap<Integer, QString>> Data;
    QSet<QPair<Integer, Integer>> Laast;
    QStringList Overskrifter;
    std::vector<Integer> ColWidths;
    // No method of this class changes LeftCol; ScrollCellVisible moves the view up and down only.
    // A sideways scrolled view has to be set from outside.
    Integer LeftCol = 1;
    Integer TopRow = 1;
    int Genopstillet = 0;
    int HoejreKlik = 0;
    int Indsaettelser = 0;  // rows opened by the last DoInsaet
    Integer GabY = -1;      // a line of pixels that holds no cell, as a gap between two bands

    static constexpr Integer EnhedKol = 4;

    // ---- Geometry ----
    Integer ColWidth(Integer col) const
    {
        if (col < 0)
            return 0;
        if (col < ColMax)
            return ColWidths[col];
        return ScrWidth;  // the last column reaches the right edge
    }

    void ColExtent(Integer col, Integer& x1, Integer& x2) override
    {
        KolonneUdstraekning(col, ColWidth(0), LeftCol, [this](Integer c) { return ColWidth(c); }, x1, x2);
    }

    void RowExtent(Integer row, Integer& y1, Integer& y2) const override
    {
        // Gives y1 inclusive and y2 exclusive, with y2 one pixel into the next row so that the
        // shared grid line belongs to both. With BotHeight 20, DefRowHeight 18 and TopRow 3, row 5
        // gets 56 and 75, while row 6 starts at 74. Rows scrolled off get an empty extent at
        // BotHeight, rows below the view one at ScrHeight; the paint loops stop on the latter.
        if (row < Rowmin) {
            y1 = 0;
            y2 = BotHeight + 1;
            return;
        }
        if (row < TopRow) {
            y1 = y2 = BotHeight;
            return;
        }
        // The product is formed in 64 bits, so a row far below the view can't overflow before it
        // is compared with ScrHeight.
        const Int64 y = BotHeight + Int64(row - TopRow) * DefRowHeight;
        if (y >= ScrHeight) {
            y1 = y2 = ScrHeight;
            return;
        }
        y1 = static_cast<Integer>(y);
        y2 = y1 + DefRowHeight;
        y2 = y2 < ScrHeight ? y2 + 1 : ScrHeight;
    }

    void CellRect(const tCell& cell, QRect& rect) override
    {
        Integer x1, x2, y1, y2;
        ColExtent(cell.col, x1, x2);
        RowExtent(cell.row, y1, y2);
        rect = QRect(x1, y1, x2 - x1, y2 - y1);
    }

    void CellAtPoint(QPoint pt, QRect& rect, tCell& cell, bool& iGab) override
    {
        iGab = pt.y() == GabY;
        Integer x1 = 0, x2 = ColWidth(0);
        if (pt.x() < ColWidth(0)) {
            cell.col = 0;
        } else {
            Integer c = LeftCol;
            x1 = ColWidth(0);
            x2 = x1 + ColWidth(c);
            // The comparison is strict, so a point exactly on a border belongs to the column at
            // its left: with a label column of 40 and a first column of 70, x = 110 is still
            // column 1. Columns of width 0 are stepped over, since they don't move x2. The search
            // stops at ColMax, so a point beyond the edge still gives a valid column; the row
            // search below works the same way with RowMax.
            while (x2 < pt.x() && c < ColMax) {
                x1 = x2;
                x2 += ColWidth(++c);
            }
            cell.col = c;
        }
        Integer y1 = 0, y2 = BotHeight;
        if (pt.y() < BotHeight) {
            cell.row = Rowmin - 1;
        } else {
            Integer r = TopRow;
            y1 = BotHeight;
            y2 = y1 + DefRowHeight;
            while (y2 < pt.y() && r < RowMax) {
                y1 = y2;
                y2 += DefRowHeight;
                ++r;
            }
            cell.row = r;
        }
        rect = QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    }

    bool CalcSelRect(Integer i, QRect& rect) override
    {
        tSelRec& rec = Selection[i];
        tCell c1 = rec.Cell1, c2 = rec.Cell2;
        // NormSelRec gets copies, so the record keeps its own Cell1 and Cell2, which ExtendSelTo
        // needs as the fixed and the moving end.
        NormSelRec(c1, c2);
        QRect a, b;
        switch (rec.SelTyp) {
        case slRow: {
            Integer y1, y2, y3, y4;
            RowExtent(c1.row, y1, y2);
            RowExtent(c2.row, y3, y4);
            // Both corners of this QRect are inclusive, hence the -1. If the rows are all scrolled
            // off the top, y1 and y4 both equal BotHeight, the height becomes 0 and the method
            // returns false.
            rect = QRect(QPoint(ColWidths[0], y1), QPoint(ScrWidth - 1, y4 - 1));
            break;
        }
        case slCol: {
            Integer x1, x2, x3, x4;
            ColExtent(c1.col, x1, x2);
            ColExtent(c2.col, x3, x4);
            rect = QRect(QPoint(x1, BotHeight), QPoint(x4 - 1, ScrHeight - 1));
            break;
        }
        default:
            CellRect(c1, a);
            CellRect(c2, b);
            rect = QRect(QPoint(a.left(), a.top()), QPoint(b.right(), b.bottom()));
            break;
        }
        rec.TheRect = rect;
        rec.ValidRect = true;
        return !rect.isEmpty();
    }

    void OpdaterLayout() override
    {
        UseFontSize();
        if (FMitFelt)
            FMitFelt->SetScrolls(ScrWidth, ScrHeight - BotHeight);
        OpdaterScrollbars();
        // Marks the layout as current; MyPaint runs this method again only while the flag is off.
        NyFontOk = true;
    }

    Integer SynligeRaekker() const
    {
        // Counts whole rows only and is at least 1, so a page step always moves and
        // ScrollCellVisible never computes a top row below the wanted cell. The inner max keeps a
        // row height of 0 from dividing by zero.
        return std::max<Integer>(1, (ScrHeight - BotHeight) / std::max<Integer>(1, DefRowHeight));
    }

    void OpdaterScrollbars() override
    {
        if (FMitFelt == nullptr)
            return;
        // Setting a bar's value emits valueChanged, which calls UseScrl at once. The flag makes
        // UseScrl ignore that call; otherwise the rounding to whole per cent would move the view.
        // With 300 rows in the sum, TopRow 2 gives 0.33, the bar stores 0, and UseScrl would set
        // TopRow back to 1.
        IsUpdScrl = true;
        // One empty row after the last text is counted in, so there is room to type a new row.
        // UseScrl must use the same sum to convert back.
        const double n = SidsteRaekke() + 1;
        const double v = double(ScrHeight - BotHeight) / std::max<Integer>(1, DefRowHeight);
        if (n > v && v > 1) {
            FMitFelt->ShowScroll(false, true);
            FMitFelt->SetScrllVal(false, (TopRow - 1) / n * 100, v / n * 100);
        } else {
            FMitFelt->ShowScroll(false, false);
        }
        IsUpdScrl = false;
    }

    void UseScrl(bool IsHoriz) override
    {
        if (IsUpdScrl || IsHoriz || FMitFelt == nullptr || IsEditing)
            return;
        qreal p, size;
        bool vis;
        FMitFelt->GetScrllVal(false, p, size, vis);
        // Turns the per cent back into a row: with the last text in row 39 and the bar at 25, 0.25
        // * 40 + 1 gives row 11.
        const Integer ny = static_cast<Integer>(std::nearbyint(p / 100 * (SidsteRaekke() + 1))) + 1;
        if (ny != TopRow) {
            TopRow = std::clamp(ny, Rowmin, RowMax);
            DoInvalidate();
            ShowSelection();
            update();
        }
    }

    void MyMouseWheel(tShiftState, Integer WheelDelta, bool& Handled) override
    {
        // The wheel counts as handled even while editing, when the view stays put. Otherwise each
        // call moves one row, whatever the size of the delta.
        Handled = true;
        if (IsUpdScrl || IsEditing)
            return;
        TopRow = std::clamp(TopRow + (WheelDelta < 1 ? 1 : -1), Integer(1), RowMax);
        OpdaterScrollbars();
        DoInvalidate();
        ShowSelection();
        update();
    }

    void SetKolBredde(Integer col, Integer px) override
    {
        // A width below one character becomes 0, which hides the column: ColStep passes over it
        // and the painting leaves it out. The last column is not stored, since its width is always
        // ScrWidth.
        if (px < CharWidth)
            px = 0;
        if (col >= 0 && col < ColMax)
            ColWidths[col] = px;
        SetModified(true);
    }

    // ---- Movement ----
    void ColStep(Integer& col, Integer step) const
    {
        // The sign of the step is the direction and its size the reach: 1 is the next visible
        // column, 2 and 3 the end. With column 3 hidden, a step of 1 from column 2 lands on 4.
        // When no visible column remains on that side, col stays as it was.
        switch (step) {
        case -3:
        case -2:
            col = ColMin;
            while (col < ColMax && ColWidth(col) == 0)
                ++col;
            break;
        case -1: {
            Integer c = col - 1;
            while (c >= ColMin && ColWidth(c) == 0)
                --c;
            if (c >= ColMin)
                col = c;
            break;
        }
        case 1: {
            Integer c = col + 1;
            while (c < ColMax && ColWidth(c) == 0)
                ++c;
            if (c <= ColMax)
                col = c;
            break;
        }
        case 2:
        case 3: col = ColMax; break;
        default: break;
        }
    }

    void RowStep(Integer& row, Integer step) const
    {
        switch (step) {
        case -3: row = 1; break;
        case -2: row = std::max(Rowmin, row - SynligeRaekker()); break;
        case -1: row = std::max(Rowmin, row - 1); break;
        case 1: row = std::min(RowMax, row + 1); break;
        case 2: row = std::min(RowMax, row + SynligeRaekker()); break;
        // The far end is the first empty row after the last text, not RowMax.
        case 3: row = std::clamp(SidsteRaekke() + 1, Rowmin, RowMax); break;
        default: break;
        }
    }

    void MoveCursor(tCell& cell, Integer dcol, Integer drow) override
    {
        ColStep(cell.col, dcol);
        RowStep(cell.row, drow);
    }

    void ExtendSelTo(tCell cell) override
    {
        tSelRec& rec = Selection.back();
        // The clamp also takes care of drags along the bands: while rows are dragged in the label
        // column, CellAtPoint gives column 0, which becomes ColMin and is then unused, as just the
        // row is taken over.
        cell.col = std::clamp(cell.col, ColMin, ColMax);
        cell.row = std::clamp(cell.row, Rowmin, RowMax);
        tCell ny = rec.Cell2;
        if (rec.SelTyp == slCol)
            ny.col = cell.col;
        else if (rec.SelTyp == slRow)
            ny.row = cell.row;
        else
            ny = cell;
        if (!CellsEqual(ny, rec.Cell2)) {
            rec.Cell2 = ny;
            DoInvalidate();
            ScrollCellVisible(ny);
        }
        // ScrollCellVisible shows the selection itself when it has to scroll; this call covers the
        // case where it didn't.
        if (!Selection.back().ValidRect)
            ShowSelection();
    }

    void ExtendSel(Integer dcol, Integer drow) override
    {
        tCell c = Selection.back().Cell2;
        MoveCursor(c, dcol, drow);
        ExtendSelTo(c);
    }

    void DragSelTo(QPoint pt) override
    {
        const tSelRec& rec = Selection.back();
        tCell c = rec.Cell2;
        bool trin = false;
        // Beyond an edge the selection grows one step per call from its moving end, so repeated
        // calls keep extending it. Row selections ignore x and column selections ignore y, as
        // those drags run inside the label column or the header band. Once a step is taken in
        // either direction, the point itself is not looked up.
        if (rec.SelTyp != slRow && pt.x() >= ScrWidth) {
            ColStep(c.col, 1);
            trin = true;
        } else if (rec.SelTyp != slRow && pt.x() <= ColWidth(0)) {
            ColStep(c.col, -1);
            trin = true;
        }
        if (rec.SelTyp != slCol && pt.y() >= ScrHeight) {
            RowStep(c.row, 1);
            trin = true;
        } else if (rec.SelTyp != slCol && pt.y() <= BotHeight) {
            RowStep(c.row, -1);
            trin = true;
        }
        bool iGab = false;
        if (!trin) {
            QRect r;
            CellAtPoint(pt, r, c, iGab);
        }
        ExtendSelTo(c);
    }

    void ScrollCellVisible(const tCell& cell) override
    {
        // Moves no further than needed: with 10 whole rows in view from row 1, cell row 12 gives
        // top row 3, so that it becomes the lowest whole row. A header cell lies below Rowmin and
        // never scrolls the view.
        Integer top = TopRow;
        if (cell.row >= Rowmin && cell.row < TopRow)
            top = cell.row;
        else if (cell.row >= TopRow + SynligeRaekker())
            top = cell.row - SynligeRaekker() + 1;
        if (top != TopRow) {
            TopRow = std::max(top, Integer(1));
            DoInvalidate();
            ShowSelection();
            OpdaterScrollbars();
            update();
        }
    }

    void ScrollCellForEdit(const tCell& cell) override { ScrollCellVisible(cell); }

    void SetCursorState(qreal x, qreal y) override
    {
        const QPoint pt(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
        QRect r;
        tCell c;
        if (pt.x() >= ScrWidth) {
            SetMusForm(crDefault);
            return;
        }
        bool iGab = false;
        CellAtPoint(pt, r, c, iGab);
        if (iGab) {
            SetMusForm(crVSplit);
        } else if (c.col == 0) {
            SetMusForm(crDefault);
        } else if (c.row >= Rowmin) {
            SetMusForm(CellsEqual(c, CurCell) ? crIBeam : crDefault);
        } else if (r.right() - pt.x() < 6) {
            // A column border can be gripped within 6 pixels on either side. On its left side it
            // is the right edge of this column; on its right side, below, it belongs to the column
            // before. If that one is hidden the split cursor appears, and if it is scrolled off or
            // is the label column there is nothing to size.
            SetMusForm(crSizeWE);
        } else if (pt.x() - r.left() < 6) {
            if (c.col == ColMin)
                SetMusForm(crDefault);
            else if (ColWidth(c.col - 1) == 0)
                SetMusForm(crHSplit);
            else if (c.col <= LeftCol)
                SetMusForm(crDefault);
            else
                SetMusForm(crSizeWE);
        } else {
            SetMusForm(crDefault);
        }
    }

    // ---- Cells ----
    bool GetDataOk(const tCell& aCell, QString& MR, Word) override
    {
        MR = Celle(aCell.row, aCell.col);
        return !MR.isEmpty();
    }

    void PutData(const tCell& aCell, const QString& MR, Integer& Select, Word& ErrNr) override
    {
        Select = 0;
        ErrNr = 0;
        // The text is recorded before it is judged, so rejected texts are in Gemt too. A rejected
        // text leaves the cell and the modified mark untouched.
        Gemt << MR;
        if (MR.startsWith(u'!')) {
            ErrNr = 7;
            Select = 1;
            return;
        }
        SetCelle(aCell.row, aCell.col, MR);
        SetModified(true);
        update();
    }

    bool EditOk(const tCell& c) override { return c.col >= ColMin && !Laast.contains({c.row, c.col}); }

    bool HasNumValue(const tCell& c) override
    {
        bool ok = false;
        Celle(c.row, c.col).toDouble(&ok);
        return ok;
    }

    bool StepCellValue(const tCell& c, bool up) override
    {
        bool ok = false;
        const double v = Celle(c.row, c.col).toDouble(&ok);
        if (!ok)
            return false;
        SetCelle(c.row, c.col, QString::number(v + (up ? 1 : -1)));
        SetModified(true);
        update();
        return true;
    }

    bool IsEnhedCell(const tCell& c) override { return c.col == EnhedKol; }
    void GenopstilCurrent() override { ++Genopstillet; }
    void VisCelleInfo(const tCell& c) override { SetStatus3(Celle(c.row, c.col)); }
    void MyRightClick() override { ++HoejreKlik; }
    void CopySel2Clip() override { ++Kopieret; }
    void DoPaste() override { ++Indsat; }
    int Kopieret = 0;
    int Indsat = 0;

    // Return walks down the first record's rectangle, then on to the top of its next column.
    void ReturnFrem() override
    {
        tCell a = Selection[SelNr].Cell1, b = Selection[SelNr].Cell2;
        NormSelRec(a, b);
        tCell c = CurCell;
        // In a selection of rows 2..4 and columns 1..2, (4,1) is followed by (2,2), and (4,2) by
        // (2,1). In a single cell the walk ends where it began and FlytCursor does nothing.
        // ReturnTilbage goes the same way backwards.
        if (++c.row > b.row) {
            c.row = a.row;
            if (++c.col > b.col)
                c.col = a.col;
        }
        FlytCursor(c);
    }

    void ReturnTilbage() override
    {
        tCell a = Selection[SelNr].Cell1, b = Selection[SelNr].Cell2;
        NormSelRec(a, b);
        tCell c = CurCell;
        if (--c.row < a.row) {
            c.row = b.row;
            if (--c.col < a.col)
                c.col = b.col;
        }
        FlytCursor(c);
    }

    // The cursor moves inside the selection, which stays as it is.
    void FlytCursor(tCell c)
    {
        if (CellsEqual(c, CurCell))
            return;
        CurCell = c;
        DoInvalidate();
        ScrollCellVisible(c);
        ShowSelection();
    }

    // Whole rows go (the rows below move up); cells and whole columns are cleared.
    void DeleteSelection() override
    {
        // The order of the intervals matters, because SletRaekker renumbers the rows below:
        // removing rows 2 and 3 first would turn row 6 into row 4 before its own turn came.
        for (const tIndexInterval& iv : FaldendeIntervaller(slRow))
            SletRaekker(iv.first, iv.last - iv.first + 1);
        for (const tSelRec& rec : Selection) {
            if (rec.SelTyp == slRow)
                continue;
            tCell a = rec.Cell1, b = rec.Cell2;
            NormSelRec(a, b);
            // A column selection can reach far below the texts, so the loop ends at the last row
            // with a text. The limit is read anew for each row, since clearing cells can lower it.
            for (Integer r = a.row; r <= std::min(b.row, SidsteRaekke()); ++r)
                for (Integer c = a.col; c <= b.col; ++c)
                    if (EditOk({r, c}))
                        SetCelle(r, c, QString());
        }
        NewSelection(CurCell, slCell);
        SetModified(true);
        update();
    }

    void DoInsaet() override
    {
        if (SelStruct != slSimple)
            return;
        Indsaettelser = BegraensetIndsaetAntal(CurCell.row, IndsaetOensket(Selection.front()), SidsteRaekke());
        if (Indsaettelser > 0) {
            QMap<Integer, QMap<Integer, QString>> ny;
            // The rows are put into a new map, as moving keys within Data could overwrite rows not
            // yet moved. With the cursor in row 3 and 2 rows opened, row 3 becomes 5 and row 2
            // stays.
            for (auto it = Data.cbegin(); it != Data.cend(); ++it)
                ny.insert(it.key() >= CurCell.row ? it.key() + Indsaettelser : it.key(), it.value());
            Data = ny;
        }
        NewSelection(CurCell, slCell);
        SetModified(true);
        update();
    }

    void SletRaekker(Integer first, Integer count)
    {
        QMap<Integer, QMap<Integer, QString>> ny;
        for (auto it = Data.cbegin(); it != Data.cend(); ++it) {
            // Rows from first up to first + count - 1 are in neither branch and so vanish. With
            // first 3 and count 2, row 5 becomes row 3.
            if (it.key() < first)
                ny.insert(it.key(), it.value());
            else if (it.key() >= first + count)
                ny.insert(it.key() - count, it.value());
        }
        Data = ny;
    }

    QStringList Gemt;  // every text handed to PutData

    // ---- Painting ----
    void MyPaint(QPainter& p, const QRect& R) override
    {
        // Must come before any drawing, since the extents below depend on the layout.
        if (!NyFontOk)
            OpdaterLayout();
        p.fillRect(R, QColor(0xFFFFFFFFu));
        p.setPen(QColor(0xFF000000u));
        // Data cells; the last row, RowMax, is painted like every other.
        for (Integer col = LeftCol; col <= ColMax; ++col) {
            if (ColWidth(col) == 0)
                continue;
            Integer x1, x2;
            ColExtent(col, x1, x2);
            if (x1 >= R.right() + 1)
                break;
            for (Integer row = TopRow; row <= RowMax; ++row) {
                Integer y1, y2;
                RowExtent(row, y1, y2);
                if (y1 >= std::min(ScrHeight, R.bottom() + 1))
                    break;
                QRect r(x1, y1, x2 - x1, y2 - y1);
                IndskrumpRect(r);
                QString s;
                if (GetDataOk({row, col}, s, 255))
                    p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, s);
            }
        }
        // Header captions and row numbers.
        for (Integer col = LeftCol; col <= ColMax; ++col) {
            Integer x1, x2;
            ColExtent(col, x1, x2);
            if (x1 >= ScrWidth)
                break;
            if (x2 > x1)
                p.drawText(QRect(x1, 0, x2 - x1, BotHeight + 1), Qt::AlignCenter, Overskrifter[col]);
        }
        for (Integer row = TopRow; row <= RowMax; ++row) {
            Integer y1, y2;
            RowExtent(row, y1, y2);
            if (y1 >= ScrHeight)
                break;
            p.drawText(QRect(0, y1, ColWidths[0] + 1, DefRowHeight), Qt::AlignCenter, QString::number(row));
        }
        // Border lines and the grid.
        p.setPen(QColor(0xFFD3D3D3u));
        for (Integer col = LeftCol; col < ColMax; ++col) {
            Integer x1, x2;
            ColExtent(col, x1, x2);
            if (x1 >= ScrWidth)
                break;
            if (x2 > x1)
                p.drawLine(x2 - 1, 0, x2 - 1, ScrHeight);
        }
        for (Integer y = BotHeight + DefRowHeight; y < ScrHeight; y += DefRowHeight)
            p.drawLine(0, y, ScrWidth, y);
        p.setPen(QColor(0xFF808080u));
        p.drawLine(0, BotHeight, ScrWidth, BotHeight);
        p.drawLine(ColWidths[0], 0, ColWidths[0], ScrHeight);
        // The selection is painted last, so its translucent fill and its frame lie over texts and
        // grid lines.
        if (SelectOn)
            PaintSelection(p);
    }

    void PaintSelection(QPainter& p)
    {
        const size_t n = SelStruct == SlComplex ? Selection.size() : (SelStruct == slSimple ? 1 : 0);
        for (size_t i = 0; i < n; ++i) {
            const tSelRec& rec = Selection[i];
            tCell a = rec.Cell1, b = rec.Cell2;
            NormSelRec(a, b);
            const QColor fyld(0x2A, 0x96, 0xFF, 0x2F);
            // Starts at the first column and row in view and breaks off at the edges of the field,
            // so a selection of 16000 rows costs no more than the visible part.
            for (Integer col = std::max(a.col, LeftCol); col <= b.col; ++col) {
                QRect r;
                CellRect({std::max(a.row, TopRow), col}, r);
                if (r.left() >= ScrWidth)
                    break;
                if (rec.SelTyp == slCol)
                    p.fillRect(QRect(r.left() + 1, 1, r.width() - 2, BotHeight - 2), fyld);
                for (Integer row = std::max(a.row, TopRow); row <= b.row; ++row) {
                    CellRect({row, col}, r);
                    if (r.top() >= ScrHeight)
                        break;
                    IndskrumpRect(r);
                    // The current cell is left without fill, which makes it stand out within the
                    // selection.
                    if (!CellsEqual({row, col}, CurCell))
                        p.fillRect(r, fyld);
                }
            }
            if (rec.SelTyp == slRow)
                for (Integer row = std::max(a.row, TopRow); row <= b.row; ++row) {
                    QRect r;
                    CellRect({row, 0}, r);
                    if (r.top() >= ScrHeight)
                        break;
                    p.fillRect(QRect(1, r.top() + 1, ColWidths[0] - 2, r.height() - 2), fyld);
                }
            p.setPen(QPen(QColor(0xFF1E90FFu), 2));
            p.setBrush(Qt::NoBrush);
            // The frame uses the rectangle CalcSelRect stored, not one computed here, so it
            // follows the view only if the rectangles were renewed after the last scroll.
            p.drawRect(rec.TheRect.adjusted(0, 0, -1, -1));
        }
    }
};
