// The value table's cells: reading and storing them through the row objects, the accessors the
// rest of the system uses, deleting and inserting rows as batch edits, and the Return walk
// through the selection.

#include <algorithm>

#include "datamodel/recalcstate.h"
#include "engine/text/danish.h"
#include "tables/selectionwalk.h"
#include "tables/valuetable.h"


namespace {

// The value table's walk through a rectangle: down a column, then to the top of the next.
void NextInRect(const tSelRec& rec, tCell& c)
{
    const tRamme r = Ramme(rec);
    TrinFremIRamme(c.row, r.lo.row, r.hi.row, c.col, r.lo.col, r.hi.col);
}

void PrevInRect(const tSelRec& rec, tCell& c)
{
    const tRamme r = Ramme(rec);
    TrinTilbageIRamme(c.row, r.lo.row, r.hi.row, c.col, r.lo.col, r.hi.col);
}

}  // namespace

// ---- Row objects ----

tEVTDatFelt* ttbEnkel::SikrRaekke(Word r)
{
    tEVTDatFelt* row = Raekke(r);
    if (row == nullptr) {
        row = new tEVTDatFelt(this, r);
        if (!FVarData->SetDatP(r, row)) {
            SletDataObjekt(row);
            return nullptr;
        }
    }
    return row;
}

// ---- Cells as the table field asks for them ----

bool ttbEnkel::GetDataOk(const tCell& aCell, QString& MR, Word max)
{
    tEVTDatFelt* row = Raekke(aCell.row);
    if (row == nullptr) {
        MR.clear();
        return false;
    }
    return row->GetDataOk(Felt(aCell.col), MR, max);
}

void ttbEnkel::PutData(const tCell& aCell, const QString& MR, Integer& Select, Word& ErrNr)
{
    Select = 0;
    ErrNr = 0;
    if (aCell.col < ColMin || aCell.col > ColMax || aCell.row < Rowmin || aCell.row > RowMax)
        return;
    const Word r = Word(aCell.row);
    tEVTDatFelt* row = Raekke(r);
    if (row == nullptr) {
        if (MR.isEmpty())
            return;
        row = SikrRaekke(r);
        if (row == nullptr)
            return;
    }
    row->PutData(Felt(aCell.col), MR, Select, ErrNr);
    // A row left with nothing in it goes, unless a batch edit is running (its clean-up does it).
    if (row->IsEmpty() && !IOpdatering)
        FVarData->Delete(r);
    SetModified(true);
    if (!IOpdatering)
        DataAendret();
}

bool ttbEnkel::EditOk(const tCell& aCell)
{
    if (aCell.col < ColMin || aCell.col > ColMax)
        return false;
    tEVTDatFelt* row = Raekke(aCell.row);
    return row == nullptr || row->EditOk(Felt(aCell.col));
}

bool ttbEnkel::HasNumValue(const tCell& cell)
{
    tEVTDatFelt* row = Raekke(cell.row);
    double v = 0;
    return Felt(cell.col) == tb_value && row != nullptr && row->GetNumOk(0, v);
}

bool ttbEnkel::StepCellValue(const tCell& cell, bool up)
{
    tEVTDatFelt* row = Raekke(cell.row);
    if (row == nullptr)
        return false;
    row->StepValue(up);
    SetModified(true);
    DataAendret();
    return true;
}

bool ttbEnkel::IsEnhedCell(const tCell& cell)
{
    return Felt(cell.col) == tb_enhed;
}

tFeltArt ttbEnkel::FeltArt(const tCell& cell) const
{
    return Felt(cell.col) == tb_value ? tFeltArt::Vaerdi : tFeltArt::Tekst;
}

bool ttbEnkel::CelleTalOk(const tCell& cell, double& v) const
{
    tValiditet vali = va_tom;
    return GetTaltilTabelOk(Word(cell.row), vali, v);
}

bool ttbEnkel::ErTekstVaerdi(const tCell& cell) const
{
    return GetVali(Word(cell.row)) == va_tekst;
}

void ttbEnkel::PutInTal(const tCell& aCell, double V)
{
    PutInTal(Word(aCell.row), V);
}

void ttbEnkel::GenopstilCurrent()
{
    tEVTDatFelt* row = Raekke(CurCell.row);
    if (row != nullptr && row->Ffejl)
        row->Genopstil();
}

// ---- Accessors ----

bool ttbEnkel::IsCellEmpty(const tCell& aCell) const
{
    tEVTDatFelt* row = Raekke(aCell.row);
    return row == nullptr || row->FeltTom(Felt(aCell.col));
}

bool ttbEnkel::IsEmpty(Word Row) const
{
    tEVTDatFelt* row = Raekke(Row);
    return row == nullptr || row->IsEmpty();
}

bool ttbEnkel::GetTalOk(Word i, tValiditet& Vali, double& V) const
{
    Vali = va_tom;
    V = 0;
    tEVTDatFelt* row = Raekke(i);
    return row != nullptr && row->GetTalOk(Vali, V);
}

bool ttbEnkel::GetTaltilTabelOk(Word i, tValiditet& Vali, double& V) const
{
    Vali = va_tom;
    V = 0;
    tEVTDatFelt* row = Raekke(i);
    return row != nullptr && row->GetTalTilTabelOk(Vali, V);
}

tValiditet ttbEnkel::GetVali(Word i) const
{
    tEVTDatFelt* row = Raekke(i);
    return row != nullptr ? row->GetVali(0) : va_tom;
}

Word ttbEnkel::GetNumFormat(Word i) const
{
    tEVTDatFelt* row = Raekke(i);
    return row != nullptr ? row->FNumFormat : DefNumFormat;
}

Integer ttbEnkel::GetStepValue(Word r) const
{
    tEVTDatFelt* row = Raekke(r);
    return row != nullptr ? row->FStep : DefStep;
}

void ttbEnkel::SetNumFormat(Word r, Word aFormat)
{
    if (Raekke(r) == nullptr && aFormat == DefNumFormat)
        return;
    if (tEVTDatFelt* row = SikrRaekke(r)) {
        row->FNumFormat = aFormat;
        VisFrem(r);
    }
    SetModified(true);
}

void ttbEnkel::SetStepValue(Word r, Integer sp)
{
    if (Raekke(r) == nullptr && sp == DefStep)
        return;
    if (tEVTDatFelt* row = SikrRaekke(r))
        row->FStep = sp;
    SetModified(true);
}

void ttbEnkel::PutTal(Word i, double V)
{
    if (tEVTDatFelt* row = SikrRaekke(i))
        row->PutTal(V);
    SetModified(true);
}

void ttbEnkel::PutInTal(Word i, double V)
{
    if (tEVTDatFelt* row = SikrRaekke(i))
        row->PutInTal(V);
    SetModified(true);
}

QString ttbEnkel::GetEVName(Word i) const
{
    tEVTDatFelt* row = Raekke(i);
    return row != nullptr ? row->GetName() : QString();
}

void ttbEnkel::SetEVName(Word i, const QString& MR)
{
    tEVTDatFelt* row = MR.isEmpty() ? Raekke(i) : SikrRaekke(i);
    if (row == nullptr)
        return;
    Integer select = 0;
    Word err = 0;
    row->PutData(tb_navn, MR, select, err);
    SetModified(true);
}

tEVTDatFelt* ttbEnkel::FindName(const QString& MR) const
{
    // Rows without a name hold no name, not the empty one.
    if (MR.isEmpty() || FVarData == nullptr)
        return nullptr;
    for (Word i = 0; i < EVLen(); ++i) {
        tEVTDatFelt* row = FVarData->Get(i);
        if (row != nullptr && DanskSammenlign(row->GetName(), MR) == 0)
            return row;
    }
    return nullptr;
}

QString ttbEnkel::GetEVInfo(Word i) const
{
    tEVTDatFelt* row = Raekke(i);
    return row != nullptr ? row->GetVarInfo() : QString();
}

void ttbEnkel::Sletfelter(tCell Cell1, tCell Cell2)
{
    NormSelRec(Cell1, Cell2);
    const Integer sidste = std::min<Integer>(Cell2.row, EVLen());
    for (Integer r = std::max(Cell1.row, Rowmin); r <= sidste; ++r)
        for (Integer c = std::max(Cell1.col, ColMin); c <= std::min(Cell2.col, ColMax); ++c) {
            if (Raekke(r) == nullptr)
                break;
            if (EditOk(tCell{r, c})) {
                Integer select = 0;
                Word err = 0;
                PutData(tCell{r, c}, QString(), select, err);
            }
        }
    SetModified(true);
}

void ttbEnkel::SletVars(Word i, Word Antal)
{
    FVarData->SletFelter(i, Antal);
    SetModified(true);
}

void ttbEnkel::RydVar(Word i)
{
    FVarData->Delete(i);
}

void ttbEnkel::Sletall()
{
    const Word n = EVLen();
    for (Word i = 0; i < n; ++i)
        RydVar(i);
    SetModified(true);
}

void ttbEnkel::IndsaetRows(Word r, Word Antal)
{
    FVarData->IndsaetFelter(r, Antal);
    SetModified(true);
}

// ---- Deleting and inserting as batch edits ----

void ttbEnkel::DeleteSelection()
{
    if (IOpdatering)
        return;
    const tMusForm form = MusForm();
    {
        const tBatchRedigering batch;
        SetMusForm(crHourGlass);
        SletMarkering();
        OpdaterScrollbars();
    }
    RydTommeRaekker();
    SetModified(true);
    SetMusForm(form);
    DataAendret();
}

void ttbEnkel::SletMarkering()
{
    // Cells and whole columns are cleared in place; whole rows go, the highest first, so that
    // removing one run never moves another that is still to go.
    const std::vector<tSelRec> poster = Selection;
    for (const tSelRec& rec : poster) {
        if (rec.SelTyp == slCell || rec.SelTyp == slCol)
            Sletfelter(rec.Cell1, rec.Cell2);
        else if (rec.SelTyp == slAll)
            Sletall();
    }
    for (const tIndexInterval& iv : FaldendeIntervaller(slRow))
        SletVars(Word(iv.first), Word(iv.last - iv.first + 1));
    NewSelection(CurCell, slCell);
}

void ttbEnkel::RydTommeRaekker()
{
    // The rows a batch edit left empty lose their objects once their dependants are up to date.
    for (Word r = 1; r < EVLen(); ++r)
        if (IsEmpty(r) && Raekke(r) != nullptr)
            FVarData->Delete(r);
}

void ttbEnkel::DoInsaet()
{
    Dovalidate();
    if (IOpdatering || SelStruct != slSimple)
        return;
    // As many rows as the selection spans, but never so many that the last row in use would be
    // pushed past the last row of the table.
    const Integer antal =
        BegraensetIndsaetAntal(CurCell.row, IndsaetOensket(Selection.front()), Integer(EVLen()) - 1);
    HideSelection();
    {
        const tBatchRedigering batch;
        if (antal > 0)
            IndsaetRows(Word(CurCell.row), Word(antal));
        NewSelection(CurCell, slCell);
    }
    SetModified(true);
    DataAendret();
}

// ---- The Return walk ----

tCell ttbEnkel::ReturnFremTrin(tCell old)
{
    const Integer antal = Integer(Selection.size());
    tCell c = old;
    const tSelRec& rec = Selection[SelNr];
    if (rec.SelTyp == slCol) {
        // Across the record's columns, then on to the next record in the same row, and after
        // the last record back to the first in the next row.
        TrinFrem(c.col, Ramme(rec).lo.col, Ramme(rec).hi.col, c.row, RowMax);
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
    }
    // Down the column, then to the top of the next one.
    NextInRect(rec, c);
    if (antal < 2 || c.row > old.row)
        return c;
    // The record is done with this column: the same column in a later record, else the nearest
    // column to the right that any record holds, else the first column of the first record.
    for (Integer j = SelNr + 1; j < antal; ++j)
        if (HarKolonne(Selection[j], old.col)) {
            SelNr = j;
            return tCell{Ramme(Selection[j]).lo.row, old.col};
        }
    Integer bedst = -1;
    Integer bedstKol = 0;
    for (Integer j = 0; j < antal; ++j) {
        tCell t{Rowmin - 1, old.col + 1};
        NextInRect(Selection[j], t);
        if (t.col >= old.col + 1 && (bedst < 0 || t.col < bedstKol)) {
            bedst = j;
            bedstKol = t.col;
        }
    }
    if (bedst < 0) {
        bedst = 0;
        bedstKol = Ramme(Selection[0]).lo.col;
    }
    SelNr = bedst;
    return tCell{Ramme(Selection[bedst]).lo.row, bedstKol};
}

tCell ttbEnkel::ReturnTilbageTrin(tCell old)
{
    const Integer antal = Integer(Selection.size());
    tCell c = old;
    const tSelRec& rec = Selection[SelNr];
    if (rec.SelTyp == slCol) {
        TrinTilbage(c.col, Ramme(rec).lo.col, Ramme(rec).hi.col, c.row, Rowmin);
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
    }
    PrevInRect(rec, c);
    if (antal < 2 || c.row < old.row)
        return c;
    for (Integer j = SelNr - 1; j >= 0; --j)
        if (HarKolonne(Selection[j], old.col)) {
            SelNr = j;
            return tCell{Ramme(Selection[j]).hi.row, old.col};
        }
    Integer bedst = -1;
    Integer bedstKol = 0;
    for (Integer j = antal - 1; j >= 0; --j) {
        tCell t{RowMax + 1, old.col - 1};
        PrevInRect(Selection[j], t);
        if (t.col <= old.col - 1 && (bedst < 0 || t.col > bedstKol)) {
            bedst = j;
            bedstKol = t.col;
        }
    }
    if (bedst < 0) {
        bedst = 0;
        bedstKol = Ramme(Selection[0]).hi.col;
    }
    SelNr = bedst;
    return tCell{Ramme(Selection[bedst]).hi.row, bedstKol};
}

void ttbEnkel::ReturnGang(bool frem)
{
    if (SelNr < 0 || SelNr >= Integer(Selection.size()))
        SelNr = 0;
    // A step that lands in a hidden column is taken again from there. The walk is bounded, so
    // a selection of hidden columns alone leaves the cursor where it is.
    const Int64 graense = Int64(RowMax + 2) * (ColMax + 2) * Int64(Selection.size() + 1);
    tCell c = CurCell;
    for (Int64 n = 0; n < graense; ++n) {
        c = frem ? ReturnFremTrin(c) : ReturnTilbageTrin(c);
        if (ColWidth(c.col) != 0) {
            FlytCursorTil(c);
            return;
        }
    }
}

void ttbEnkel::ReturnFrem()
{
    ReturnGang(true);
}

void ttbEnkel::ReturnTilbage()
{
    ReturnGang(false);
}
