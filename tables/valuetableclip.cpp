// The value table's clipboard: copying the selection as text with a header line of field names,
// and pasting text, either by those names or as a block at the cursor, as one batch edit.

#include <algorithm>

#include "datamodel/recalcstate.h"
#include "engine/text/besked.h"
#include "tables/pastewalk.h"
#include "tables/selectionwalk.h"
#include "tables/valuetable.h"

namespace {

const QString DataKanIkke = QStringLiteral("Data kan ikke indsættes her ");
const QString SoejleTabel = QStringLiteral(", søjletabel?");
const QString ManglerData = QStringLiteral(", der mangler data i en linje");

const QString Tabulator = QStringLiteral("\t");

QString Hoved(tb_Felter f)
{
    return QLatin1Char('#') + FeltOverskrift(f);
}

bool ErTekstFelt(tb_Felter f)
{
    return f == tb_text1 || f == tb_text2;
}

// The block paste's walk from the cursor cell: it measures (the widest line in columns from the
// cursor's to the rightmost one a cell lands in, the last row a cell lands in) or stores. The
// Tekst fields take the rest of a line; a cell the table cannot take is skipped.
class tBlokGang : public tIndsaetGang {
public:
    tBlokGang(ttbEnkel& t, bool gem) : tIndsaetGang(t), T(t), FGem(gem) {}

    Integer Bredde = 0;
    Integer SidsteRaekke = 0;

protected:
    bool TagerLinjen(const tCell& c) const override { return ErTekstFelt(T.Felt(c.col)); }
    void Hoejre(tCell& c) override { T.ColStep(c.col, 1); }
    void Ned(tCell& c) override { ++c.row; }
    void LinjeSlut() override
    {
        if (FHoejre > 0)
            Bredde = std::max(Bredde, FHoejre - T.CurCell.col + 1);
        FHoejre = 0;
    }
    bool Land(const tCell& c, const tCelleRecord& indhold) override
    {
        FHoejre = std::max(FHoejre, c.col);
        SidsteRaekke = std::max(SidsteRaekke, c.row);
        if (FGem && c.row <= T.RowMax && T.EditOk(c))
            GemIndhold(T, c, indhold);  // a cell the row refuses is skipped
        return true;
    }

private:
    ttbEnkel& T;
    const bool FGem;
    Integer FHoejre = 0;  // the rightmost column a cell of this line landed in
};

}  // namespace

// ---- Copy ----

QString ttbEnkel::KopiTekst(Integer row, Integer col) const
{
    QString s;
    if (tEVTDatFelt* r = Raekke(row))
        r->GetCopyMR(Felt(col), s);
    return s;
}

void ttbEnkel::CopySel2Clip()
{
    if (IntetAtKopiere(!Selection.empty() && Raekke(Selection.front().Cell1.row) != nullptr))
        return;
    const tSelRec& foerste = Selection.front();
    const Integer sidsteRaekke = Integer(EVLen()) - 1;
    TClipWrite w;
    // One line of cells joined by TAB and ended by CR LF.
    const auto linje = [&w](const QStringList& celler) { w.writeStr(celler.join(Tabulator) + ClipLinjeslut); };

    if (foerste.SelTyp == slCell) {
        const tRamme r = Ramme(foerste);
        QStringList hoved;
        for (Integer c = r.lo.col; c <= r.hi.col; ++c)
            hoved << Hoved(Felt(c));
        linje(hoved);
        for (Integer row = r.lo.row; row <= std::min(r.hi.row, sidsteRaekke); ++row) {
            QStringList celler;
            for (Integer c = r.lo.col; c <= r.hi.col; ++c)
                celler << KopiTekst(row, c);
            linje(celler);
        }
        return;
    }
    if (foerste.SelTyp == slCol) {
        // Every record's columns side by side, in the order the records were selected.
        std::vector<Integer> kolonner;
        for (const tSelRec& rec : Selection)
            for (Integer c = Ramme(rec).lo.col; c <= Ramme(rec).hi.col; ++c)
                kolonner.push_back(c);
        QStringList hoved;
        for (Integer c : kolonner)
            hoved << Hoved(Felt(c));
        linje(hoved);
        for (Integer row = 1; row <= sidsteRaekke; ++row) {
            QStringList celler;
            for (Integer c : kolonner)
                celler << KopiTekst(row, c);
            linje(celler);
        }
        return;
    }
    // Whole rows and everything: all six fields of every row, record after record.
    QStringList hoved;
    for (Integer c = 1; c <= 6; ++c)
        hoved << Hoved(Felt(c));
    linje(hoved);
    for (const tSelRec& rec : Selection) {
        const tRamme r = Ramme(rec);
        for (Integer row = std::max(r.lo.row, Rowmin); row <= std::min(r.hi.row, sidsteRaekke); ++row) {
            QStringList celler;
            for (Integer c = 1; c <= 6; ++c)
                celler << KopiTekst(row, c);
            linje(celler);
        }
    }
}

// ---- Paste ----

void ttbEnkel::DoPaste()
{
    tClipReader r = tClipReader::FraClipboard();
    IndsaetTekst(r);
}

Integer ttbEnkel::ColOfKind(tb_Felter kind) const
{
    for (Integer c = 1; c <= 5; ++c)
        if (Felt(c) == kind)
            return c;
    return 6;
}

void ttbEnkel::IndsaetTekst(tClipReader& r)
{
    QString besked;
    {
        const tBatchRedigering batch;
        QString s;
        tClipReadType t;
        r.ReadCell(Felt(CurCell.col) == tb_value, s, t);
        besked = t == CR_Head ? HovedIndsaet(r, s) : BlokIndsaet(r);
    }

    // Also after a fault: what was stored or inserted stays and is shown, and the table counts
    // as changed when anything was.
    RydTommeRaekker();
    if (besked.isEmpty())
        SetModified(true);
    OpdaterScrollbars();
    DataAendret();
    if (!besked.isEmpty())
        Besked(besked);
}

bool ttbEnkel::IndsaetPlads(Integer r, Integer n)
{
    if (n <= 0 || r >= Integer(EVLen()))
        return true;  // nothing below would move
    if (Integer(EVLen()) - 1 + n > RowMax)
        return false;
    IndsaetRows(Word(r), Word(n));
    return true;
}

bool ttbEnkel::MakeRoomInColumn(tCell cell, Integer n)
{
    n = std::min(n, RowMax - cell.row + 1);
    while (n > 0 && IsCellEmpty(cell) && EditOk(cell)) {
        ++cell.row;
        --n;
    }
    return IndsaetPlads(cell.row, n);
}

bool ttbEnkel::MakeRoomInRows(Integer row, Integer n)
{
    n = std::min(n, RowMax - row + 1);
    while (n > 0 && IsEmpty(Word(row))) {
        ++row;
        --n;
    }
    return IndsaetPlads(row, n);
}

QString ttbEnkel::HovedIndsaet(tClipReader& r, const QString& hoved)
{
    // The header line: the column of each named field, in order.
    std::vector<Integer> kolonner;
    tb_Felter kind;
    FeltNrAfOverskrift(hoved, kind);
    kolonner.push_back(ColOfKind(kind));
    QString s;
    tClipReadType t;
    r.ReadQeCell(s, t);
    while (t == CR_Tab) {
        r.ReadQeCell(s, t);
        if (t == CR_Head) {
            if (kolonner.size() == 6)
                return DataKanIkke;
            FeltNrAfOverskrift(s, kind);
            kolonner.push_back(ColOfKind(kind));
            r.ReadQeCell(s, t);
        } else if (t == CR_Text) {
            return DataKanIkke + SoejleTabel;
        }
    }
    if (t != CR_NL)
        return {};  // a header line alone

    // Every line after the header line is one row; a line end after the last adds none.
    Integer linjer = 0;
    for (r.ReadQeCell(s, t); t != CR_ukendt; r.ReadQeCell(s, t)) {
        ++linjer;
        while (t != CR_NL && t != CR_ukendt)
            r.ReadQeCell(s, t);
        if (t == CR_ukendt)
            break;
    }
    if (CurCell.row + linjer - 1 > RowMax)
        return DataKanIkke;
    if (FlereCeller())
        SletMarkering();
    const bool plads = kolonner.size() == 1 && kolonner.front() == CurCell.col
                           ? MakeRoomInColumn(CurCell, linjer)
                           : MakeRoomInRows(CurCell.row, linjer);
    if (!plads)
        return DataKanIkke;

    r.reset();
    do
        r.ReadQeCell(s, t);
    while (t != CR_NL && t != CR_ukendt);
    Integer row = CurCell.row;
    for (r.ReadQeCell(s, t); t != CR_ukendt && row <= RowMax; ++row) {
        for (size_t k = 0; k < kolonner.size(); ++k) {
            if (t == CR_Text || t == CR_Head) {
                // A cell that cannot be edited keeps its content.
                if (const tCell cell{row, kolonner[k]}; EditOk(cell))
                    GemSomSkrevet(*this, cell, TokenTekst(s, t));
                r.ReadQeCell(s, t);
            }
            if (k + 1 == kolonner.size())
                break;
            if (t == CR_NL || t == CR_ukendt)
                return DataKanIkke + ManglerData;
            r.ReadQeCell(s, t);  // the TAB after the cell
        }
        // Cells beyond the named columns have no field to go to.
        while (t != CR_NL && t != CR_ukendt)
            r.ReadQeCell(s, t);
        if (t == CR_NL)
            r.ReadQeCell(s, t);
    }
    return {};
}

QString ttbEnkel::BlokIndsaet(tClipReader& r)
{
    tBlokGang maal(*this, false);
    maal.Gaa(r, CurCell);
    if (maal.SidsteRaekke > RowMax)
        return DataKanIkke;
    if (FlereCeller())
        SletMarkering();
    const bool plads = maal.Bredde < 2 ? MakeRoomInColumn(CurCell, maal.Linjer())
                                       : MakeRoomInRows(CurCell.row, maal.Linjer());
    if (!plads)
        return DataKanIkke;
    tBlokGang(*this, true).Gaa(r, CurCell);
    return {};
}
