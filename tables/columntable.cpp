// The column table: creation, header rows, geometry, layout, scrolling, cursor steps, the mouse
// shape and the repaint requests of the columns. The cells, the column services and the Return
// walk are in columntablecells.cpp, the painting in columntablepaint.cpp.

#include "tables/columntable.h"

#include <algorithm>
#include <cmath>

#include "datamodel/recalcstate.h"
#include "engine/numlib/ranges.h"
#include "editing/displaymetrics.h"
#include "tables/tablehost.h"
#include "tables/tablepaint.h"
#include "tables/tablestream.h"

namespace {

constexpr Integer HoejdeUdenfor = 10000;  // the height of a row beyond RowMax

Integer HovedIndeks(Integer row)
{
    return row - ttbSoejle::ForsteHovedRaekke;
}

}  // namespace

ttbSoejle::ttbSoejle(QWidget* AOwner)
    : TtbBasis(AOwner)
    , FVarData(new tSjlList)
    , RowContents{tb_text1, tb_navn, tb_enhed, tb_udtryk, tb_uss, tb_value}
    , RowHeadOn{true, true, true, true, false, true}
{
    ColMin = 1;
    ColMax = MaxRaekke;
    Rowmin = ForsteHovedRaekke;
    RowMax = MaxRaekke;
    BotWidth = 6 * CharWidth;
    LeftCol = 1;
    TopHRow = ForsteHovedRaekke;
    TopNRow = 1;
    CurCell = {-4, 1};  // the name of the first column
    InitSelection();
    SetModified(false);
}

ttbSoejle::~ttbSoejle()
{
    FLukker = true;
    SletTabelListe(FVarData);
}

tSjlDatFelt* ttbSoejle::Soejle(Integer col) const
{
    return FVarData != nullptr ? FVarData->Hent(col) : nullptr;
}

// ---- Header rows ----

tb_Felter ttbSoejle::RowKind(Integer row) const
{
    return ErHovedRaekke(row) ? RowContents[HovedIndeks(row)] : tb_value;
}

bool ttbSoejle::RowOn(Integer row) const
{
    return !ErHovedRaekke(row) || row == 0 || RowHeadOn[HovedIndeks(row)];
}

void ttbSoejle::SetRowHeadOn(Integer row, bool on)
{
    if (!ErHovedRaekke(row) || row == 0 || RowHeadOn[HovedIndeks(row)] == on)
        return;
    RowHeadOn[HovedIndeks(row)] = on;
    // The cursor does not stay on a row that is no longer shown.
    if (!on && CurCell.row == row)
        RowStep(CurCell.row, 1);
    OpdaterLayout();
    NewSelection(CurCell, slCell);
    update();
}

// ---- Widths, heights and extents ----

Integer ttbSoejle::ColWidth(Integer col) const
{
    if (col < 0)
        return 0;
    if (col == 0)
        return BotWidth;
    if (const tSjlDatFelt* s = Soejle(col))
        return s->GetColWidth();
    return DefColWidth;
}

Integer ttbSoejle::RowHeight(Integer row) const
{
    if (row > RowMax)
        return HoejdeUdenfor;
    return RowOn(row) ? DefRowHeight : 0;
}

std::optional<Integer> ttbSoejle::VistKolonne(Integer col, Integer d) const
{
    for (Integer c = col; c >= ColMin && c <= ColMax; c += d)
        if (ColWidth(c) > 0)
            return c;
    return std::nullopt;
}

std::optional<Integer> ttbSoejle::VistRaekke(Integer row, Integer d) const
{
    for (Integer r = row; r >= Rowmin && r <= RowMax; r += d)
        if (RowOn(r))
            return r;
    return std::nullopt;
}

Integer ttbSoejle::SidsteRaekke() const
{
    Integer sidst = 1;
    for (Word c = 1; c < NumCols(); ++c)
        if (tSjlDatFelt* s = Soejle(c))
            sidst = std::max(sidst, s->SidsteNr());
    return sidst;
}

void ttbSoejle::ColExtent(Integer col, Integer& x1, Integer& x2)
{
    KolonneUdstraekning(col, ScrLeft, LeftCol, [this](Integer c) { return ColWidth(c); }, x1, x2);
}

void ttbSoejle::RowExtent(Integer row, Integer& y1, Integer& y2) const
{
    if (row < Rowmin) {
        y1 = 0;
        y2 = ScrHeight;
        return;
    }
    if (ErHovedRaekke(row)) {
        if (row < TopHRow) {
            y1 = y2 = ScrHTop;
            return;
        }
        Integer y = ScrHTop;
        for (Integer r = TopHRow; r < row && y < ScrHBot; ++r)
            y += RowHeight(r);
        if (y >= ScrHBot) {
            y1 = y2 = ScrHBot;
            return;
        }
        y1 = y;
        y2 = CelleSlut(y1 + RowHeight(row), ScrHBot);
        return;
    }
    if (row < TopNRow) {
        y1 = y2 = ScrNTop;
        return;
    }
    const Int64 y = ScrNTop + Int64(row - TopNRow) * DefRowHeight;
    if (y >= ScrNBot) {
        y1 = y2 = ScrNBot;
        return;
    }
    y1 = static_cast<Integer>(y);
    y2 = CelleSlut(y1 + RowHeight(row), ScrNBot);
}

void ttbSoejle::CellRect(const tCell& cell, QRect& rect)
{
    Integer x1, x2, y1, y2;
    ColExtent(cell.col, x1, x2);
    RowExtent(cell.row, y1, y2);
    rect = QRect(x1, y1, x2 - x1, y2 - y1);
}

void ttbSoejle::CellAtPoint(QPoint pt, QRect& rect, tCell& cell, bool& iGab)
{
    iGab = false;
    // Across: a point on a border belongs to the column on its left.
    Integer x1 = 0;
    Integer x2 = ScrLeft;
    if (pt.x() < ScrLeft) {
        cell.col = 0;
    } else {
        Integer c = VistKolonne(LeftCol, 1).value_or(LeftCol);
        x1 = ScrLeft;
        x2 = x1 + ColWidth(c);
        while (x2 < pt.x() && c < ColMax) {
            x1 = x2;
            x2 += ColWidth(++c);
        }
        cell.col = c;
    }
    // Down: the strip of column numbers, the header band, the gap, the data rows.
    Integer y1 = 0;
    Integer y2 = BotHeight;
    if (pt.y() < BotHeight) {
        cell.row = TalStrimmel;
    } else if (pt.y() < ScrHBot) {
        Integer r = VistRaekke(TopHRow, 1).value_or(0);
        y1 = ScrHTop;
        y2 = y1 + RowHeight(r);
        while (y2 < pt.y() && r < 0) {
            r = VistRaekke(r + 1, 1).value_or(0);
            y1 = y2;
            y2 += RowHeight(r);
        }
        cell.row = r;
    } else if (pt.y() < ScrNTop) {
        iGab = true;  // no cell
        cell.row = 0;
        y1 = ScrHBot;
        y2 = ScrNTop - 1;
    } else {
        const Int64 d = pt.y() - ScrNTop;
        const Int64 h = std::max<Integer>(1, DefRowHeight);
        const Int64 k = std::clamp<Int64>(d <= 0 ? 0 : (d - 1) / h, 0, Int64(RowMax) - TopNRow);
        cell.row = static_cast<Integer>(TopNRow + k);
        y1 = static_cast<Integer>(ScrNTop + k * h);
        y2 = y1 + DefRowHeight;
    }
    rect = QRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

bool ttbSoejle::CalcSelRect(Integer i, QRect& rect)
{
    // Whole rows span the data area; whole columns run from below the strip of column numbers,
    // through the header band and the gap, to the bottom of the data rows. A record of cells
    // that reaches from the header band into the data rows covers the gap between them, as its
    // fill does.
    return PostRektangel(i, rect, ScrLeft, ScrRight, BotHeight, ScrNBot);
}

void ttbSoejle::SetKolBredde(Integer col, Integer px)
{
    px = px < CharWidth ? 0 : HoldBredde(px);
    // A column without an object gets one to hold a width of its own; one left at the defaults
    // with nothing in it goes again.
    if (col >= ColMin && col <= ColMax && (Soejle(col) != nullptr || px != DefColWidth))
        if (tSjlDatFelt* s = SikrSoejle(col)) {
            s->SetColWidth(Word(px));
            FjernHvisTom(col);
        }
    SetModified(true);
}

// ---- Layout ----

void ttbSoejle::OpdaterLayout()
{
    UseFontSize();
    BotWidth = 6 * CharWidth;
    ScrLeft = BotWidth;
    ScrHTop = BotHeight;
    Integer baand = 0;
    for (Integer r = ForsteHovedRaekke; r <= 0; ++r)
        baand += RowHeight(r);
    ScrHBot = std::min(ScrHTop + baand, ScrHeight);
    ScrNTop = ScrHBot + 2;  // the gap between header band and data rows
    ScrRight = ScrWidth;
    ScrNBot = ScrHeight;
    ScrLeft = std::min(ScrLeft, ScrRight);
    ScrNBot = std::max(ScrNBot, ScrNTop);
    if (FMitFelt)
        FMitFelt->SetScrolls(DataBredde(), DataHoejde());
    OpdaterScrollbars();
    DoInvalidate();
    Dovalidate();
    NyFontOk = true;
}

// ---- Steps ----

void ttbSoejle::ColStep(Integer& col, Integer step) const
{
    const Integer avail = DataBredde();
    // A column wider than the data area counts as half of it.
    auto startBredde = [&](Integer c) {
        const Integer w = ColWidth(c);
        return w > avail ? avail / 2 : w;
    };
    auto tag = [&col](std::optional<Integer> c) {
        if (c)
            col = *c;
    };
    switch (step) {
    case -3: tag(VistKolonne(ColMin, 1)); break;
    case -1: tag(VistKolonne(col - 1, -1)); break;
    case 1: tag(VistKolonne(col + 1, 1)); break;
    case -2: {
        Integer c = col;
        Integer w = startBredde(c);
        while (w < avail && c > ColMin)
            w += ColWidth(--c);
        tag(VistKolonne(c, 1));
        break;
    }
    case 2: {
        Integer c = col;
        Integer w = startBredde(c);
        while (w < avail && c < ColMax)
            w += ColWidth(++c);
        const auto frem = VistKolonne(c, 1);
        tag(frem ? frem : VistKolonne(c, -1));
        break;
    }
    case 3: {
        // The first column after the highest in use, which is never beyond ColMax.
        const Integer c = std::clamp<Integer>(NumCols(), ColMin, ColMax);
        const auto tilbage = VistKolonne(c, -1);
        tag(tilbage ? tilbage : VistKolonne(c, 1));
        break;
    }
    default: break;
    }
}

void ttbSoejle::RowStep(Integer& row, Integer step) const
{
    const Integer trin = std::max<Integer>(1, DefRowHeight);
    auto tag = [&row](std::optional<Integer> r) {
        if (r)
            row = *r;
    };
    switch (step) {
    case -3:
        if (row > 1)
            row = 1;
        else
            tag(ForsteVisteHovedRaekke());
        break;
    case -1: tag(VistRaekke(row - 1, -1)); break;
    case 1: tag(VistRaekke(row + 1, 1)); break;
    case -2:
        if (row < 2) {
            // Within the header band, down to its first shown row.
            const Integer area = BaandHoejde();
            const Integer gulv = ForsteVisteHovedRaekke().value_or(0);
            Integer h = RowHeight(row);
            while (h < area && row > gulv) {
                row = VistRaekke(row - 1, -1).value_or(gulv);
                h += RowHeight(row);
            }
        } else {
            const Integer area = DataHoejde();
            Integer h = trin;
            while (h < area && row > 1) {
                --row;
                h += trin;
            }
        }
        break;
    case 2:
        if (row == 0) {
            row = 1;  // from the last header row to the first data row
        } else if (row < 0) {
            const Integer area = BaandHoejde();
            Integer h = RowHeight(row);
            while (h < area && row < 0) {
                row = VistRaekke(row + 1, 1).value_or(0);
                h += RowHeight(row);
            }
        } else {
            const Integer area = DataHoejde();
            const Integer limit = std::min(SidsteRaekke() + 1, RowMax);
            Integer h = trin;
            while (h < area && row < limit) {
                ++row;
                h += trin;
            }
        }
        break;
    case 3: row = std::min(SidsteRaekke(), RowMax); break;
    default: break;
    }
}

void ttbSoejle::MoveCursor(tCell& cell, Integer dcol, Integer drow)
{
    ColStep(cell.col, dcol);
    RowStep(cell.row, drow);
}

// ---- Scrolling ----

bool ttbSoejle::ScrollToCol(Integer col, bool tilRedigering)
{
    col = std::clamp(col, ColMin, ColMax);
    const Integer gammel = LeftCol;
    if (col < LeftCol) {
        LeftCol = col;
        return true;
    }
    const Integer avail = DataBredde();
    if (avail <= 0)
        return false;  // not laid out yet: nothing is on screen to scroll
    Integer w = ColWidth(col);
    if (tilRedigering && w > avail)
        w = avail / 2;  // the start of a wide column stays in view for the editor
    // The leftmost column from which the columns up to col fit.
    Integer c = col;
    while (c > LeftCol && w + ColWidth(c - 1) <= avail)
        w += ColWidth(--c);
    if (c > LeftCol) {
        LeftCol = c;
        while (LeftCol < col && ColWidth(LeftCol) == 0)
            ++LeftCol;
    }
    return LeftCol != gammel;
}

bool ttbSoejle::ScrollToRow(Integer row)
{
    row = std::clamp(row, Rowmin, RowMax);
    Integer& foerste = ErHovedRaekke(row) ? TopHRow : TopNRow;
    const Integer gammel = foerste;
    if (row < foerste) {
        foerste = row;
        return true;
    }
    const Integer avail = ErHovedRaekke(row) ? BaandHoejde() : DataHoejde();
    if (avail <= 0)
        return false;
    // The first row from which the rows up to row fit (at least row itself).
    Integer h = RowHeight(row);
    Integer r = row;
    while (r > foerste && h + RowHeight(r - 1) <= avail)
        h += RowHeight(--r);
    if (r > foerste)
        foerste = r;
    return foerste != gammel;
}

void ttbSoejle::EfterScroll()
{
    DoInvalidate();
    OpdaterScrollbars();
    ShowSelection();
    update();
}

// ---- Scroll bars and wheel ----

void ttbSoejle::OpdaterScrollbars()
{
    if (FMitFelt == nullptr)
        return;
    IsUpdScrl = true;
    // Without a row height and a column width (before the first layout) no bar can be sized.
    if (DefRowHeight <= 0 || DefColWidth <= 0) {
        FMitFelt->ShowScroll(false, false);
        FMitFelt->ShowScroll(true, false);
    } else {
        SaetScrollbar(false, SidsteRaekke() + 1, double(DataHoejde()) / DefRowHeight, TopNRow);
        SaetScrollbar(true, NumCols(), double(DataBredde()) / DefColWidth, LeftCol);
    }
    IsUpdScrl = false;
}

void ttbSoejle::SaetScrollbar(bool vandret, double n, double v, Integer foerste)
{
    // Scrolled beyond the last in use: the bar's range reaches what is on screen. (Only when
    // more exist than fit: otherwise every table, even an empty one, would show its bars.)
    if (n > v && foerste > n + 1 - v)
        n = foerste + std::nearbyint(v + 0.5) - 1;
    if (n > v && v > 1) {
        FMitFelt->ShowScroll(vandret, true);
        FMitFelt->SetScrllVal(vandret, (foerste - 1) / n * 100, v / n * 100);
    } else {
        FMitFelt->ShowScroll(vandret, false);
    }
}

void ttbSoejle::EfterBrugerScroll()
{
    OpdaterLayout();
    DoInvalidate();
    ShowSelection();
    update();
}

void ttbSoejle::UseScrl(bool IsHoriz)
{
    if (IsUpdScrl || IsEditing || FMitFelt == nullptr)
        return;
    qreal p = 0;
    qreal size = 0;
    bool synlig = false;
    FMitFelt->GetScrllVal(IsHoriz, p, size, synlig);
    if (IsHoriz) {
        Integer ny = std::clamp<Integer>(RundTilHel(p / 100 * NumCols()) + 1, ColMin, ColMax);
        ny = VistKolonne(ny, 1).value_or(ny);
        if (ny != LeftCol) {
            LeftCol = ny;
            EfterBrugerScroll();
        }
    } else {
        const Integer ny = std::clamp<Integer>(RundTilHel(p / 100 * (SidsteRaekke() + 1)) + 1, 1, RowMax);
        if (ny != TopNRow) {
            TopNRow = ny;
            EfterBrugerScroll();
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void ttbSoejle::MyMouseWheel(tShiftState, Integer WheelDelta, bool& Handled)
{
    Handled = true;
    if (IsUpdScrl || IsEditing)
        return;
    // The data rows only, one row a step, never above row 1.
    TopNRow = std::clamp<Integer>(TopNRow + (WheelDelta <= 0 ? 1 : -1), 1, RowMax);
    EfterBrugerScroll();
}

// ---- Mouse shape and information line ----

void ttbSoejle::SetCursorState(qreal x, qreal y)
{
    const QPoint pt(RundTilHel(x), RundTilHel(y));
    QRect r;
    tCell c;
    bool gab = false;
    CellAtPoint(pt, r, c, gab);
    tMusForm form = crDefault;
    if (gab) {
        form = crVSplit;
    } else if (pt.x() < ScrLeft || pt.x() >= ScrRight) {
        form = crDefault;
    } else if (pt.y() >= BotHeight) {
        form = CellsEqual(c, CurCell) ? crIBeam : crDefault;
    } else if (r.right() - pt.x() < 6) {
        form = crSizeWE;
    } else if (pt.x() - r.left() < 6) {
        if (c.col == ColMin || c.col <= LeftCol)
            form = crDefault;
        else if (ColWidth(c.col - 1) == 0)
            form = crHSplit;  // the hidden column to the left can be dragged open
        else
            form = crSizeWE;
    }
    SetMusForm(form);
}

void ttbSoejle::VisCelleInfo(const tCell& cell)
{
    QString s;
    if (tSjlDatFelt* k = Soejle(cell.col)) {
        if (cell.row >= Rowmin && cell.row < 0)
            k->GetHData(RowKind(cell.row), s, 255);
        else if (cell.row >= 0 && cell.row <= RowMax)
            k->GetInfoMR(Word(cell.row), s);
    }
    SetStatus3(s);
}

// ---- Repaint requests ----

void ttbSoejle::RepaintCelle(const tCell& cell)
{
    if (!ErSynlig() || TabelVaert == nullptr)
        return;
    QRect r;
    CellRect(cell, r);
    IndskrumpRect(r);
    if (!r.isEmpty() && r.left() <= ScrRight && r.top() <= ScrNBot)
        TabelVaert->toPaintList(this);
}

void ttbSoejle::VisFrem(Word VarNummer, Integer r)
{
    if (FLukker || r < 0 || (r == 0 && !RowOn(0)))
        return;
    RepaintCelle(tCell{r, VarNummer});
}

void ttbSoejle::VisFremES(Word VarNummer)
{
    if (!FLukker)
        RepaintCelle(tCell{0, VarNummer});
}

void ttbSoejle::Gentegn(Word)
{
    if (!FLukker)
        update();
}

void ttbSoejle::GentegnHead(Word)
{
    if (!FLukker)
        update();
}
