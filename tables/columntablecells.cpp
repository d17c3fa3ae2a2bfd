// The column table's cells: reading and storing them through the column objects (header rows
// map to the heading fields, rows 0 and up to the elements), the column services the rest of the
// system uses, the selection's corner moves, and the Return walk through the selection.

#include <algorithm>

#include "datamodel/recalcstate.h"
#include "engine/text/danish.h"
#include "tables/columntable.h"
#include "tables/selectionwalk.h"

// ---- Column objects ----

tSjlDatFelt* ttbSoejle::SikrSoejle(Integer col)
{
    if (col < ColMin || col > ColMax)
        return nullptr;
    tSjlDatFelt* s = Soejle(col);
    if (s == nullptr) {
        s = new tSjlDatFelt(this, Word(col));
        if (!FVarData->SetDatP(Word(col), s)) {
            SletDataObjekt(s);
            return nullptr;
        }
    }
    return s;
}

bool ttbSoejle::IsEmpty(Word col) const
{
    tSjlDatFelt* s = Soejle(col);
    return s == nullptr
           || (s->IsEmpty() && Integer(s->GetColWidth()) == DefColWidth && s->FNumFormat == DefNumFormat
               && s->FStep == DefStep);
}

bool ttbSoejle::IsCellEmpty(const tCell& aCell) const
{
    tSjlDatFelt* s = Soejle(aCell.col);
    if (s == nullptr || aCell.row > RowMax)
        return true;
    return aCell.row < 0 ? s->FeltTom(RowKind(aCell.row)) : s->FeltNTom(Word(aCell.row));
}

void ttbSoejle::FjernHvisTom(Integer col)
{
    // During a batch edit the column stays: the batch's end removes the empty ones.
    if (!IOpdatering && Soejle(col) != nullptr && IsEmpty(Word(col)))
        FVarData->Delete(Word(col));
}

template <class Gem>
bool ttbSoejle::GemISoejle(Integer col, const QString& MR, Gem gem)
{
    tSjlDatFelt* s = MR.isEmpty() ? Soejle(col) : SikrSoejle(col);
    if (s == nullptr)
        return false;
    gem(*s);
    FjernHvisTom(col);
    SetModified(true);
    return true;
}

// ---- Cells as the table field asks for them ----

bool ttbSoejle::GetDataOk(const tCell& aCell, QString& MR, Word max)
{
    MR.clear();
    tSjlDatFelt* s = Soejle(aCell.col);
    if (s == nullptr || aCell.col < ColMin || aCell.row < Rowmin || aCell.row > RowMax)
        return false;
    if (aCell.row < 0)
        return s->GetHData(RowKind(aCell.row), MR, max);
    return s->GetNData(Word(aCell.row), MR, max);
}

void ttbSoejle::PutData(const tCell& aCell, const QString& MR, Integer& Select, Word& ErrNr)
{
    Select = 0;
    ErrNr = 0;
    if (aCell.col < ColMin || aCell.col > ColMax || aCell.row < Rowmin || aCell.row > RowMax)
        return;
    const bool gemt = GemISoejle(aCell.col, MR, [&](tSjlDatFelt& s) {
        if (aCell.row < 0)
            s.PutHData(RowKind(aCell.row), MR, Select, ErrNr);
        else
            s.PutNData(Word(aCell.row), MR, Select, ErrNr);
    });
    if (gemt && !IOpdatering)
        DataAendret();
}

bool ttbSoejle::EditOk(const tCell& aCell)
{
    if (aCell.col < ColMin || aCell.col > ColMax || aCell.row < Rowmin || aCell.row > RowMax)
        return false;
    tSjlDatFelt* s = Soejle(aCell.col);
    if (s == nullptr)
        return true;
    return aCell.row < 0 ? s->EditHOk(RowKind(aCell.row)) : s->EditNOk(Word(aCell.row));
}

bool ttbSoejle::IsEnhedCell(const tCell& cell)
{
    return cell.row >= Rowmin && cell.row < 0 && RowKind(cell.row) == tb_enhed;
}

tFeltArt ttbSoejle::FeltArt(const tCell& cell) const
{
    return cell.row < 0 ? tFeltArt::Tekst : tFeltArt::Vaerdi;
}

bool ttbSoejle::CelleTalOk(const tCell& cell, double& v) const
{
    tSjlDatFelt* s = Soejle(cell.col);
    tValiditet vali = va_tom;
    return s != nullptr && cell.row >= 0 && s->GetTalTilTabelOk(Word(cell.row), vali, v);
}

bool ttbSoejle::ErTekstVaerdi(const tCell& cell) const
{
    tSjlDatFelt* s = Soejle(cell.col);
    return s != nullptr && cell.row >= 0 && s->GetVali(Word(cell.row)) == va_tekst;
}

bool ttbSoejle::HasNumValue(const tCell& cell)
{
    tSjlDatFelt* s = Soejle(cell.col);
    double v = 0;
    return cell.row >= 0 && cell.row <= RowMax && s != nullptr && s->GetNumOk(Word(cell.row), v);
}

bool ttbSoejle::StepCellValue(const tCell& cell, bool up)
{
    tSjlDatFelt* s = Soejle(cell.col);
    if (cell.row < 0 || cell.row > RowMax || s == nullptr || s->GetVali(Word(cell.row)) != va_tal)
        return false;
    s->StepValue(cell.row, up);
    SetModified(true);
    DataAendret();
    return true;
}

void ttbSoejle::GenopstilCurrent()
{
    tSjlDatFelt* s = Soejle(CurCell.col);
    if (s != nullptr && s->Ffejl)
        s->Genopstil();
}

// ---- Column services ----

QString ttbSoejle::GetColName(Word col) const
{
    const tSjlDatFelt* s = col < NumCols() ? Soejle(col) : nullptr;
    return s != nullptr ? s->GetNavn() : QString();
}

void ttbSoejle::SetcolName(Word col, const QString& MR)
{
    Integer select = 0;
    Word err = 0;
    GemISoejle(col, MR, [&](tSjlDatFelt& s) { s.PutHData(tb_navn, MR, select, err); });
}

tSjlDatFelt* ttbSoejle::FindName(const QString& MR) const
{
    // Columns without a name hold no name, not the empty one.
    if (MR.isEmpty())
        return nullptr;
    for (Word c = 0; c < NumCols(); ++c) {
        tSjlDatFelt* s = Soejle(c);
        if (s != nullptr && DanskSammenlign(s->GetNavn(), MR) == 0)
            return s;
    }
    return nullptr;
}

void ttbSoejle::PutInTal(const tCell& aCell, double V)
{
    if (aCell.row < 0 || aCell.row > RowMax)
        return;
    if (tSjlDatFelt* s = SikrSoejle(aCell.col)) {
        s->PutInTal(Word(aCell.row), V);
        FjernHvisTom(aCell.col);  // an overflow stored nothing in a new column
    }
    SetModified(true);
}

void ttbSoejle::OpdaterTilder()
{
    for (Word c = 1; c < NumCols(); ++c)
        if (tSjlDatFelt* s = Soejle(c); s != nullptr && s->FTildeformel)
            s->opdater(HeleRaekker);
}

void ttbSoejle::Sletall()
{
    const Word n = NumCols();
    for (Word c = 0; c < n; ++c)
        FVarData->Delete(c);
    SetModified(true);
}

// ---- The selection's moving corner ----

void ttbSoejle::ExtendSelTo(tCell cell)
{
    FlytSelHjoerne(cell, TopNRow, LeftCol);
}

void ttbSoejle::ExtendSel(Integer dcol, Integer drow)
{
    tCell c = Selection.back().Cell2;
    MoveCursor(c, dcol, drow);
    ExtendSelTo(c);
}

void ttbSoejle::DragSelTo(QPoint pt)
{
    TraekSelHjoerne(pt, ScrLeft, ScrRight, ScrHTop, ScrNBot, [&](const tSelRec& rec, tCell& c) {
        QRect r;
        tCell under = c;
        bool gab = false;
        CellAtPoint(pt, r, under, gab);
        if (gab) {
            // Across the gap the corner steps into the other part, one row at a time.
            RowStep(c.row, c.row <= 0 ? 1 : -1);
        } else if (rec.SelTyp != slCol && pt.y() >= ScrHTop && pt.y() < ScrHBot && c.row >= 2) {
            // From the data rows into the header band the data rows scroll up one by one. The
            // strip of column numbers above the band is no part of it, and a record of whole
            // columns has no row to scroll: there the corner follows the column under the point.
            RowStep(c.row, -1);
        } else {
            c = under;
        }
    });
}

// ---- The Return walk ----

namespace {

// One step of a record of cells or of everything, across its columns and then down its rows;
// after its last cell back to its first.
void TvaersFrem(const tRamme& r, tCell& c)
{
    TrinFremIRamme(c.col, r.lo.col, r.hi.col, c.row, r.lo.row, r.hi.row);
}

void TvaersTilbage(const tRamme& r, tCell& c)
{
    TrinTilbageIRamme(c.col, r.lo.col, r.hi.col, c.row, r.lo.row, r.hi.row);
}

// c comes after old in the row-by-row order of a walk across.
bool Efter(const tCell& c, const tCell& old)
{
    return c.row > old.row || (c.row == old.row && c.col > old.col);
}

}  // namespace

tCell ttbSoejle::ReturnFremTrin(tCell old)
{
    const Integer antal = Integer(Selection.size());
    tCell c = old;
    const tSelRec& rec = Selection[SelNr];
    const tRamme r = Ramme(rec);
    switch (rec.SelTyp) {
    case slCol:
        // Across the record's columns, then one row down; several records take turns in a row.
        TrinFrem(c.col, r.lo.col, r.hi.col, c.row, RowMax);
        if (antal > 1 && c.row != old.row) {
            if (SelNr + 1 < antal) {
                ++SelNr;
                c.row = old.row;
            } else {
                SelNr = 0;
            }
            c.col = Ramme(Selection[SelNr]).lo.col;
        }
        return c;
    case slRow:
        // Down the record's rows, then one column on; several records take turns in a column.
        TrinFrem(c.row, r.lo.row, r.hi.row, c.col, ColMax);
        if (antal > 1 && c.col != old.col) {
            if (SelNr + 1 < antal) {
                ++SelNr;
                c.col = old.col;
            } else {
                SelNr = 0;
            }
            c.row = Ramme(Selection[SelNr]).lo.row;
        }
        return c;
    case slCell:
    case slAll:
        TvaersFrem(r, c);
        // Past the last cell of the record the walk goes on at the first cell of the next.
        if (antal > 1 && !Efter(c, old)) {
            SelNr = (SelNr + 1) % antal;
            c = Ramme(Selection[SelNr]).lo;
        }
        return c;
    }
    return c;
}

tCell ttbSoejle::ReturnTilbageTrin(tCell old)
{
    const Integer antal = Integer(Selection.size());
    tCell c = old;
    const tSelRec& rec = Selection[SelNr];
    const tRamme r = Ramme(rec);
    switch (rec.SelTyp) {
    case slCol:
        TrinTilbage(c.col, r.lo.col, r.hi.col, c.row, Rowmin);
        if (antal > 1 && c.row != old.row) {
            if (SelNr > 0) {
                --SelNr;
                c.row = old.row;
            } else {
                SelNr = antal - 1;
            }
            c.col = Ramme(Selection[SelNr]).hi.col;
        }
        return c;
    case slRow:
        TrinTilbage(c.row, r.lo.row, r.hi.row, c.col, ColMin);
        if (antal > 1 && c.col != old.col) {
            if (SelNr > 0) {
                --SelNr;
                c.col = old.col;
            } else {
                SelNr = antal - 1;
            }
            c.row = Ramme(Selection[SelNr]).hi.row;
        }
        return c;
    case slCell:
    case slAll:
        TvaersTilbage(r, c);
        if (antal > 1 && Efter(c, old)) {
            SelNr = (SelNr + antal - 1) % antal;
            c = Ramme(Selection[SelNr]).hi;
        }
        return c;
    }
    return c;
}

bool ttbSoejle::HarVistCelle() const
{
    for (const tSelRec& rec : Selection) {
        const tRamme r = Ramme(rec);
        const bool raekke = r.hi.row >= 0 || VistRaekke(std::max(r.lo.row, Rowmin), 1).value_or(1) <= r.hi.row;
        if (raekke && VistKolonne(std::max(r.lo.col, ColMin), 1).value_or(ColMax + 1) <= r.hi.col)
            return true;
    }
    return false;
}

void ttbSoejle::ReturnGang(bool frem)
{
    if (SelNr < 0 || SelNr >= Integer(Selection.size()))
        SelNr = 0;
    if (!HarVistCelle())
        return;  // a selection of hidden columns alone: the cursor stays
    // A step that lands on a hidden column or a hidden header row is taken again from there. In
    // a record of whole rows a hidden column is passed at once: its last row is taken as the
    // place the walk stands on, so that the next step goes on to the next column.
    const Int64 graense = 4 * Int64(ColMax + RowMax - Rowmin + 4) * Int64(Selection.size() + 1);
    const Integer antal = Integer(Selection.size());
    tCell c = CurCell;
    for (Int64 n = 0; n < graense; ++n) {
        c = frem ? ReturnFremTrin(c) : ReturnTilbageTrin(c);
        const bool skjultKolonne = ColWidth(c.col) == 0;
        if (!skjultKolonne && RowOn(c.row)) {
            FlytCursorTil(c);
            return;
        }
        if (skjultKolonne && Selection[SelNr].SelTyp == slRow) {
            SelNr = frem ? antal - 1 : 0;
            const tRamme r = Ramme(Selection[SelNr]);
            c.row = frem ? r.hi.row : r.lo.row;
        }
    }
}

void ttbSoejle::ReturnFrem()
{
    ReturnGang(true);
}

void ttbSoejle::ReturnTilbage()
{
    ReturnGang(false);
}
