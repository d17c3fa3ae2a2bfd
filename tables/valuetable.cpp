// The value table: creation, geometry, scrolling, cursor and selection movement, painting. The
// cells, the Return walk and the row insertions and deletions are in valuetablecells.cpp.

#include "tables/valuetable.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "datamodel/recalcstate.h"
#include "engine/text/besked.h"
#include "engine/numlib/ranges.h"
#include "editing/displaymetrics.h"
#include "tables/tablehost.h"
#include "tables/tablepaint.h"
#include "tables/tablestream.h"

using namespace TabelFarve;

// Columns 0 to 6 are in use, with column 0 for the row labels. The width stored for column 6 is
// not what the layout uses, since ColWidth answers ScrWidth for ColMax.
ttbEnkel::ttbEnkel(QWidget* AOwner)
    : TtbBasis(AOwner)
    , FVarData(new tEVTList)
    , ColContents{tb_tabselect, tb_navn, tb_udtryk, tb_value, tb_uss, tb_enhed, tb_text2, tb_text1}
{
    ColMin = 1;
    ColMax = 6;
    Rowmin = 1;
    RowMax = 16000;
    // Row numbers, Navn, Udtryk, Værdi, Usik. (hidden), Enhed; Tekst takes the rest.
    ColWidths = {4 * CharWidth, 7 * CharWidth, 15 * CharWidth, 9 * CharWidth, 0, 6 * CharWidth, 2000, 0};
    DefColWidth = 6 * CharWidth;
    NumBredde = static_cast<Word>(ColWidths[3]);
    LeftCol = 1;
    TopRow = 1;
    InitSelection();
}

ttbEnkel::~ttbEnkel()
{
    // Set before the rows are deleted, so that a row calling VisFrem while it goes returns at once
    // instead of reaching into a list that is being taken down.
    FLukker = true;
    SletTabelListe(FVarData);
}

tEVTDatFelt* ttbEnkel::Raekke(Integer i) const
{
    return FVarData != nullptr ? FVarData->Hent(i) : nullptr;
}

tb_Felter ttbEnkel::Felt(Integer col) const
{
    // A column outside the arrays counts as the row-label kind, so callers may pass a column
    // number unchecked.
    if (col < 0 || col >= Kolonner)
        return tb_tabselect;
    return tb_Felter(ColContents[col]);
}

void ttbEnkel::VisFrem(Word VarNummer)
{
    if (FLukker)
        return;
    // The value column is found by its contents, not by a fixed number; the first match is enough.
    for (Integer col = ColMin; col <= ColMax; ++col)
        if (Felt(col) == tb_value) {
            RepaintValueCell(tCell{VarNummer, col});
            return;
        }
}

void ttbEnkel::RepaintValueCell(const tCell& cell)
{
    if (!ErSynlig() || TabelVaert == nullptr)
        return;
    // The width in whole characters decides how the number is formatted, as 72 pixels at CharWidth
    // 8 give 9. The lower limit of 1 avoids a division by zero before the font is measured.
    const Word bredde = Felt(cell.col) == tb_value ? Word(ColWidths[cell.col] / std::max<Integer>(1, CharWidth)) : 255;
    QString s;
    if (!GetDataOk(cell, s, bredde))
        return;
    QRect r;
    CellRect(cell, r);
    IndskrumpRect(r);
    // The cell's rectangle only decides whether a repaint is worth asking for; what is queued is
    // the whole table.
    if (!r.isEmpty() && r.left() <= ScrWidth && r.top() <= ScrHeight)
        TabelVaert->toPaintList(this);
}

// ---- Widths and extents ----

Integer ttbEnkel::ColWidth(Integer col) const
{
    if (col < 0)
        return 0;
    // The last column takes the rest of the field, so it reports the full ScrWidth and is cut off
    // at the right edge where it is drawn. It therefore never counts as hidden once the field has
    // a width, which gives the searches for a visible column a place to end.
    if (col < ColMax)
        return ColWidths[col];
    return ScrWidth;
}

void ttbEnkel::SetKolBredde(Integer col, Integer px)
{
    px = px < CharWidth ? 0 : HoldBredde(px);
    if (col >= 0 && col < ColMax) {
        ColWidths[col] = px;
        // NumBredde mirrors the value column's width and must follow every change of it.
        if (Felt(col) == tb_value)
            NumBredde = static_cast<Word>(px);
    }
    SetModified(true);
}

void ttbEnkel::ColExtent(Integer col, Integer& x1, Integer& x2)
{
    KolonneUdstraekning(col, ColWidth(0), LeftCol, [this](Integer c) { return ColWidth(c); }, x1, x2);
}

void ttbEnkel::RowExtent(Integer row, Integer& y1, Integer& y2) const
{
    if (row < Rowmin) {
        y1 = 0;
        y2 = ScrHeight;
        return;
    }
    // A row scrolled off the top is empty at the header's lower edge and one below the field is
    // empty at the bottom. A selection reaching outside the screen thus gets its edge at the
    // border of the data area.
    if (row < TopRow) {
        y1 = y2 = BotHeight;
        return;
    }
    // With BotHeight 20, DefRowHeight 20 and TopRow 5, row 7 starts at 20 + 2 * 20 = 60. The
    // product is taken in Int64 so that a distant row cannot overflow it.
    const Int64 y = BotHeight + Int64(row - TopRow) * DefRowHeight;
    if (y >= ScrHeight) {
        y1 = y2 = ScrHeight;
        return;
    }
    y1 = static_cast<Integer>(y);
    y2 = CelleSlut(y1 + DefRowHeight, ScrHeight);
}

void ttbEnkel::CellRect(const tCell& cell, QRect& rect)
{
    Integer x1, x2, y1, y2;
    ColExtent(cell.col, x1, x2);
    RowExtent(cell.row, y1, y2);
    rect = QRect(x1, y1, x2 - x1, y2 - y1);
}

void ttbEnkel::CellAtPoint(QPoint pt, QRect& rect, tCell& cell, bool& iGab)
{
    iGab = false;  // header and rows touch: no gap
    // Across: a point on a border belongs to the column on its left.
    Integer x1 = 0;
    Integer x2 = ColWidth(0);
    if (pt.x() < ColWidth(0)) {
        cell.col = 0;
    } else {
        Integer c = LeftCol;
        x1 = ColWidth(0);
        x2 = x1 + ColWidth(c);
        // A hidden column adds no width, so the loop walks on past it. ColMax ends the walk for a
        // point beyond the last column.
        while (x2 < pt.x() && c < ColMax) {
            x1 = x2;
            x2 += ColWidth(++c);
        }
        cell.col = c;
    }
    // Down: the header band is the row before the first.
    Integer y1 = 0;
    Integer y2 = BotHeight;
    if (pt.y() < BotHeight) {
        cell.row = Rowmin - 1;
    } else {
        const Int64 d = pt.y() - BotHeight;
        const Int64 h = std::max<Integer>(1, DefRowHeight);
        // The border pixel belongs to the row above it: with header and rows 20 high, y = 40 gives
        // (20 - 1) / 20 = 0, the top row, and y = 41 gives 1, the next. The upper bound keeps a
        // point far down at RowMax.
        const Int64 k = std::min<Int64>(d <= 0 ? 0 : (d - 1) / h, Int64(RowMax) - TopRow);
        cell.row = static_cast<Integer>(TopRow + std::max<Int64>(0, k));
        y1 = static_cast<Integer>(BotHeight + std::max<Int64>(0, k) * h);
        y2 = y1 + DefRowHeight;
    }
    // The extra pixel takes in the grid line on the far side, so that r.right() is exactly x2, the
    // border that SetCursorState measures its distance from.
    rect = QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

bool ttbEnkel::CalcSelRect(Integer i, QRect& rect)
{
    // Whole rows run from the row labels to the right edge, whole columns from the header band
    // to the bottom.
    return PostRektangel(i, rect, ColWidths[0], ScrWidth, BotHeight, ScrHeight);
}

void ttbEnkel::OpdaterLayout()
{
    // Comes first, because the header and row heights it sets go into the scroll range and bars
    // below. NyFontOk is set last and keeps MyPaint from laying out again.
    UseFontSize();
    if (FMitFelt)
        FMitFelt->SetScrolls(ScrWidth, ScrHeight - BotHeight);
    OpdaterScrollbars();
    NyFontOk = true;
}

// ---- Steps ----

void ttbEnkel::ColStep(Integer& col, Integer step) const
{
    const Integer avail = ScrWidth - ColWidth(0);
    auto fremOverSkjulte = [&] {
        while (col < ColMax && ColWidth(col) == 0)
            ++col;
    };
    // May stop on a hidden ColMin, since there is nothing further left; the backward steps
    // therefore finish with fremOverSkjulte.
    auto tilbageOverSkjulte = [&] {
        while (col > ColMin && ColWidth(col) == 0)
            --col;
    };
    // A column wider than the field counts as half of it, so that a page step from it still moves
    // at least one column.
    auto startBredde = [&] {
        Integer w = ColWidth(col);
        return w > avail ? avail / 2 : w;
    };
    switch (step) {
    case -3:
        col = ColMin;
        fremOverSkjulte();
        break;
    case -2: {
        tilbageOverSkjulte();
        Integer w = startBredde();
        while (w < avail && col > ColMin) {
            --col;
            w += ColWidth(col);
        }
        fremOverSkjulte();
        break;
    }
    case -1:
        if (col > ColMin)
            --col;
        // If column 1 is hidden, a step back from column 2 reaches 1 and is then sent forward to 2
        // again, so the cursor stays on a visible column.
        tilbageOverSkjulte();
        fremOverSkjulte();
        break;
    case 1:
        if (col < ColMax)
            ++col;
        fremOverSkjulte();
        break;
    case 2: {
        Integer w = startBredde();
        // With widths 56, 120 and 72 and 200 pixels available, a page from column 1 sums 56, 176,
        // 248 and lands on column 3. A hidden column leaves the sum unchanged, so the walk does
        // not end on one.
        while (w < avail && col < ColMax) {
            ++col;
            w += ColWidth(col);
        }
        break;
    }
    case 3: col = ColMax; break;
    default: break;
    }
}

void ttbEnkel::RowStep(Integer& row, Integer step) const
{
    const Integer avail = ScrHeight - BotHeight;
    const Integer trin = std::max<Integer>(1, DefRowHeight);
    // The row stepped from is counted too, so it stays on screen after a page: 100 pixels and rows
    // of 20 give four steps, from row 10 to row 6. A row higher than the field counts half, which
    // still allows a step.
    Integer h = trin > avail ? avail / 2 : trin;
    switch (step) {
    case -3: row = 1; break;
    case -2:
        while (h < avail && row >= 2) {
            --row;
            h += trin;
        }
        break;
    case -1:
        if (row > Rowmin)
            --row;
        break;
    case 1:
        if (row < RowMax)
            ++row;
        break;
    case 2: {
        // Paging down stops one row past EVLen(), where a new row can be started, while single
        // steps may go on to RowMax. A cell already beyond the limit stays where it is.
        const Integer limit = std::min<Integer>(EVLen() + 1, RowMax);
        while (h < avail && row < limit) {
            ++row;
            h += trin;
        }
        break;
    }
    // The clamp turns an EVLen() of 0 into row 1.
    case 3: row = std::clamp<Integer>(EVLen(), Rowmin, RowMax); break;
    default: break;
    }
}

void ttbEnkel::MoveCursor(tCell& cell, Integer dcol, Integer drow)
{
    ColStep(cell.col, dcol);
    RowStep(cell.row, drow);
}

void ttbEnkel::ExtendSel(Integer dcol, Integer drow)
{
    // The walk starts from Cell2, the corner that moves, and not from CurCell, which stays put.
    tCell c = Selection.back().Cell2;
    MoveCursor(c, dcol, drow);
    ExtendSelTo(c);
}

void ttbEnkel::ExtendSelTo(tCell cell)
{
    // TopRow and LeftCol are on screen by definition, so extending whole columns does not scroll
    // the rows, nor whole rows the columns.
    FlytSelHjoerne(cell, TopRow, LeftCol);
}

void ttbEnkel::DragSelTo(QPoint pt)
{
    // Within the data area the corner is the cell under the point.
    TraekSelHjoerne(pt, ColWidth(0), ScrWidth, BotHeight, ScrHeight, [&](const tSelRec&, tCell& c) {
        QRect r;
        bool iGab = false;
        // iGab can be ignored here, because this table's CellAtPoint always answers false for it.
        CellAtPoint(pt, r, c, iGab);
    });
}

// ---- Scrolling ----

bool ttbEnkel::ScrollToCol(Integer col, bool tilRedigering)
{
    col = std::clamp(col, ColMin, ColMax);
    const Integer gammel = LeftCol;
    if (col < LeftCol) {
        LeftCol = col;
        return true;
    }
    // From the column leftwards while the columns fit; for editing a column wider than the field
    // counts half, otherwise only the last (which reaches the edge) does.
    const Integer avail = ScrWidth - ColWidth(0);
    if (avail <= 0)
        return false;  // not laid out yet: nothing is on screen to scroll
    Integer w = ColWidth(col);
    if (tilRedigering ? w > avail : col == ColMax)
        w = tilRedigering ? avail / 2 : ScrWidth / 2;
    Integer c = col;
    // The climb stops at LeftCol, so a column that already fits leaves the position alone. With
    // 200 pixels, LeftCol 1 and widths 56, 120 and 72, column 3 sums 72, 192, 248; taking column 1
    // off again leaves 192 and LeftCol becomes 2.
    while (c > LeftCol && w < avail)
        w += ColWidth(--c);
    // Too wide by the leftmost column taken: it goes again (for editing one column at most), but
    // never past the column itself, which must stay on screen.
    while (w > avail && c < col) {
        w -= ColWidth(c);
        ++c;
        if (tilRedigering)
            break;
    }
    LeftCol = c;
    return LeftCol != gammel;
}

bool ttbEnkel::ScrollToRow(Integer row)
{
    row = std::clamp(row, Rowmin, RowMax);
    const Integer gammel = TopRow;
    if (row < TopRow) {
        TopRow = row;
        return true;
    }
    // Upwards while the rows fit; all rows are equally high, so one row too many is the most
    // the climb can overshoot, for editing as for showing.
    const Integer avail = ScrHeight - BotHeight;
    if (avail <= 0)
        return false;
    const Integer trin = std::max<Integer>(1, DefRowHeight);
    Integer h = trin;
    Integer r = row;
    // With 110 pixels and rows of 20, going from TopRow 1 to row 10 climbs to row 5 at 120, one
    // too many, so TopRow becomes 6. A row already fully on screen climbs back to the old TopRow
    // and the answer is false.
    while (r > TopRow && h < avail) {
        --r;
        h += trin;
    }
    if (h > avail && r < row)
        ++r;
    TopRow = r;
    return TopRow != gammel;
}

void ttbEnkel::EfterScroll()
{
    // The cached selection rectangles are in pixels and depend on TopRow and LeftCol, so they must
    // be dropped before the selection is shown again.
    DoInvalidate();
    ShowSelection();
    OpdaterScrollbars();
    update();
}

// ---- Scroll bar and wheel ----

void ttbEnkel::OpdaterScrollbars()
{
    if (FMitFelt == nullptr)
        return;
    // Setting the bars can report back as if the user had moved them; while this flag is set
    // UseScrl ignores such calls.
    IsUpdScrl = true;
    // The range includes one empty row after the last one in use.
    double n = EVLen() + 1;
    const double v = double(ScrHeight - BotHeight) / std::max<Integer>(1, DefRowHeight);
    // Scrolled beyond the last row in use: the bar's range reaches the rows on screen.
    if (n > v && TopRow > n + 1 - v)
        n = TopRow + std::nearbyint(v + 0.5) - 1;
    if (n > v && v > 1) {
        FMitFelt->ShowScroll(false, true);
        FMitFelt->SetScrllVal(false, (TopRow - 1) / n * 100, v / n * 100);
    } else {
        FMitFelt->ShowScroll(false, false);
    }
    IsUpdScrl = false;
}

void ttbEnkel::UseScrl(bool IsHoriz)
{
    if (IsUpdScrl)
        return;
    if (IsHoriz) {
        Besked(QStringLiteral("Der skulle ikke være en vandret scroller"));
        return;
    }
    if (IsEditing || FMitFelt == nullptr)
        return;
    qreal p = 0;
    qreal size = 0;
    bool synlig = false;
    FMitFelt->GetScrllVal(false, p, size, synlig);
    // A position in percent becomes a row: with 19 rows in use, 50 percent gives 10 + 1 = row 11.
    // The bar is not set again from here, so it stays where the user put it.
    const Integer ny = std::clamp<Integer>(RundTilHel(p / 100 * (EVLen() + 1)) + 1, Rowmin, RowMax);
    if (ny != TopRow) {
        TopRow = ny;
        DoInvalidate();
        ShowSelection();
        update();
    }
    // The focus goes to the table even when the row is unchanged, since the user has just worked
    // on the bar.
    setFocus(Qt::OtherFocusReason);
}

void ttbEnkel::MyMouseWheel(tShiftState, Integer WheelDelta, bool& Handled)
{
    // The event counts as taken even when it is ignored below, as during an edit, where scrolling
    // would move the cell away from under the editor.
    Handled = true;
    if (IsUpdScrl || IsEditing)
        return;
    // One row per event, whatever the size of the delta. Only TopRow moves; the cursor cell keeps
    // its place and may leave the screen.
    RowStep(TopRow, WheelDelta < 1 ? 1 : -1);
    TopRow = std::max<Integer>(TopRow, 1);
    OpdaterScrollbars();
    DoInvalidate();
    ShowSelection();
    update();
}

// ---- Mouse shape and information line ----

void ttbEnkel::SetCursorState(qreal x, qreal y)
{
    const QPoint pt(RundTilHel(x), RundTilHel(y));
    if (pt.x() >= ScrWidth) {
        SetMusForm(crDefault);
        return;
    }
    QRect r;
    tCell c;
    bool iGab = false;
    CellAtPoint(pt, r, c, iGab);
    tMusForm form = crDefault;
    if (c.col == 0) {
        form = crDefault;
    } else if (c.row >= Rowmin) {
        form = CellsEqual(c, CurCell) ? crIBeam : crDefault;
    } else if (r.right() - pt.x() < 6) {
        form = crSizeWE;
    } else if (pt.x() - r.left() < 6) {
        if (c.col == ColMin)
            form = crDefault;
        else if (ColWidth(c.col - 1) == 0)
            form = crHSplit;  // the hidden column to the left can be dragged open
        else if (c.col <= LeftCol)
            form = crDefault;
        else
            form = crSizeWE;
    }
    SetMusForm(form);
}

void ttbEnkel::VisCelleInfo(const tCell& cell)
{
    QString s;
    // A row number without a row object leaves s empty, which clears the previous cell's text from
    // the field.
    if (tEVTDatFelt* r = Raekke(cell.row))
        r->GetInfoMR(Felt(cell.col), s);
    SetStatus3(s);
}

// ---- Painting ----

void ttbEnkel::MyPaint(QPainter& p, const QRect& R)
{
    // Every extent below depends on the measured sizes, so a pending layout has to be done first.
    if (!NyFontOk)
        OpdaterLayout();
    const Integer hoejre = R.left() + R.width();  // one past R's right edge
    const Integer bund = R.top() + R.height();

    // The first column and row that reach into R.
    Integer col0 = LeftCol;
    Integer x1, x2;
    ColExtent(col0, x1, x2);
    while (col0 < ColMax && x2 <= R.left()) {
        ++col0;
        ColExtent(col0, x1, x2);
    }
    Integer row0 = TopRow;
    Integer y1, y2;
    RowExtent(row0, y1, y2);
    // Equal row heights let the first row be computed instead of searched for: with TopRow 5,
    // header and rows 20 high and R.top() 60, it is 5 + 40 / 20 = 7. If the top row reaches into
    // R, row0 is already right.
    if (y2 <= R.top() && DefRowHeight > 0)
        row0 = std::min<Integer>(RowMax, TopRow + (R.top() - BotHeight) / DefRowHeight);

    // The background goes first, then texts, lines and selection on top of each other; another
    // order would let the fill or the texts cover the lines.
    p.fillRect(R, Hvid);
    p.setPen(Sort);

    // Data cells; the last row, RowMax, is painted like every other.
    for (Integer col = col0; col <= ColMax; ++col) {
        ColExtent(col, x1, x2);
        if (x1 >= hoejre || x1 >= ScrWidth)
            break;
        if (ColWidth(col) == 0)
            continue;
        for (Integer row = row0; row <= RowMax; ++row) {
            RowExtent(row, y1, y2);
            if (y1 >= bund || y1 >= ScrHeight)
                break;
            PaintCell(p, tCell{row, col}, QRect(x1, y1, x2 - x1, y2 - y1));
        }
    }

    // The header band: the corner, then the captions from LeftCol, the last to the right edge.
    if (R.top() < BotHeight + 1) {
        Integer x = ColWidths[0];
        for (Integer col = LeftCol; col <= ColMax && x < ScrWidth; ++col) {
            // The last caption is centred in what is left of the field, not in the ScrWidth that
            // ColWidth reports.
            const Integer w = col == ColMax ? ScrWidth + 2 - x : ColWidths[col];
            if (w > 0)
                p.drawText(QRect(x, 0, w, BotHeight), Qt::AlignCenter, FeltOverskrift(Felt(col)));
            x += w;
        }
    }

    // Row numbers.
    if (R.left() < ColWidths[0] + 1) {
        for (Integer row = row0; row <= RowMax; ++row) {
            RowExtent(row, y1, y2);
            if (y1 >= bund || y1 >= ScrHeight)
                break;
            // The full DefRowHeight is used even for a row cut off at the bottom, so that its
            // number stands where it does in a whole row.
            p.drawText(QRect(0, y1 + 1, ColWidths[0], DefRowHeight - 1), Qt::AlignCenter,
                       QString::number(row));
        }
    }

    // The dark lines under the header and right of the row numbers, then the grid.
    p.setPen(Kantlinje);
    p.drawLine(R.left(), BotHeight, hoejre - 1, BotHeight);
    p.drawLine(ColWidths[0], R.top(), ColWidths[0], bund - 1);
    p.setPen(Gitter);
    Integer x = ColWidths[0];
    // The last column gets no line on its right, and a hidden one is skipped because its line
    // would fall on its neighbour's.
    for (Integer col = LeftCol; col < ColMax && x < hoejre; ++col) {
        if (ColWidths[col] == 0)
            continue;
        x += ColWidths[col];
        if (x < hoejre)
            p.drawLine(x, R.top(), x, bund - 1);
    }
    // With a row height of 0 the loop would never advance.
    if (DefRowHeight > 0)
        for (Integer y = BotHeight + DefRowHeight; y < bund && y < ScrHeight; y += DefRowHeight)
            if (y >= R.top())
                p.drawLine(R.left(), y, hoejre - 1, y);

    if (SelectOn) {
        // PaintSelection reads each record's TheRect, which may have been invalidated by a scroll
        // since the last paint.
        Dovalidate();
        PaintSelection(p, R);
    }
}

void ttbEnkel::PaintCell(QPainter& p, const tCell& cell, QRect rect)
{
    QString s;
    if (!CelleTekstOk(cell, rect, s))
        return;
    Qt::Alignment vandret = Qt::AlignLeft;
    const tb_Felter f = Felt(cell.col);
    // Numbers stand to the right, but a value field that holds a text is aligned left like the
    // other texts.
    if (f == tb_uss || (f == tb_value && GetVali(Word(cell.row)) == va_tal))
        vandret = Qt::AlignRight;
    // A row cut off by the bottom of the field keeps its text where a whole row has it.
    const Qt::Alignment lodret = rect.height() < DefRowHeight - 1 ? Qt::AlignTop : Qt::AlignVCenter;
    p.drawText(rect.adjusted(2, 0, -2, 0), vandret | lodret | Qt::TextSingleLine, s);
}

void ttbEnkel::PaintSelection(QPainter& p, const QRect& R)
{
    for (size_t i = 0; i < TegnedePoster(); ++i) {
        const tSelRec& rec = Selection[i];
        PaintSelMarks(p, rec);
        if (!rec.TheRect.isEmpty() && rec.TheRect.intersects(R))
            TegnOmrids(p, rec.TheRect);
    }
}

void ttbEnkel::PaintSelMarks(QPainter& p, const tSelRec& rec)
{
    tCell c1 = rec.Cell1;
    tCell c2 = rec.Cell2;
    // Works on copies, because the record must keep which corner is the one being dragged.
    NormSelRec(c1, c2);
    // Rows above the screen are skipped, and the loops below break at the field's edges, so a
    // record of whole columns with its 16000 rows costs no more than the rows shown.
    const Integer rad0 = std::max(c1.row, TopRow);
    for (Integer col = std::max(c1.col, LeftCol); col <= c2.col; ++col) {
        QRect r;
        CellRect(tCell{rad0, col}, r);
        if (r.left() >= ScrWidth)
            break;
        // A record of whole columns also marks its captions, inside the band's edges; a hidden
        // column is too narrow for it.
        if (rec.SelTyp == slCol && r.width() > 2)
            p.fillRect(QRect(r.left() + 1, 1, r.width() - 2, BotHeight - 2), Markering);
        for (Integer row = rad0; row <= c2.row; ++row) {
            CellRect(tCell{row, col}, r);
            if (r.top() >= ScrHeight)
                break;
            IndskrumpRect(r);
            // The cursor cell is left unmarked, so that it stands out within the selection.
            if (!r.isEmpty() && !CellsEqual(tCell{row, col}, CurCell))
                p.fillRect(r, Markering);
        }
    }
    if (rec.SelTyp == slRow) {
        for (Integer row = rad0; row <= c2.row; ++row) {
            Integer y1, y2;
            RowExtent(row, y1, y2);
            if (y1 >= ScrHeight)
                break;
            p.fillRect(QRect(1, y1 + 1, ColWidths[0] - 2, y2 - y1 - 2), Markering);
        }
    }
}
