// The value table's clipboard: copying the selection as text with a header line of field names,
// and pasting text, either by those names or as a block at the cursor, as one batch edit.

#include <algorithm>

#include "datamodel/recalcstate.h"
#include "engine/text/besked.h"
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

// The text a token stands for in a cell: a header cell met inside a block is plain text again.
QString TokenTekst(const QString& s, tClipReadType t)
{
    return t == CR_Head ? QLatin1Char('#') + s : s;
}

bool ErCelle(tClipReadType t)
{
    return t == CR_Number || t == CR_Text || t == CR_Head;
}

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
    bool old;
    StopAutoOpdater(old);
    IOpdatering = true;
    QString s;
    tClipReadType t;
    r.ReadCell(Felt(CurCell.col) == tb_value, s, t);
    const QString besked = t == CR_Head ? HovedIndsaet(r, s) : BlokIndsaet(r);
    IOpdatering = false;
    SetAutoOpdater(old);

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

ttbEnkel::tBlokMaal ttbEnkel::BlokGang(tClipReader& r, bool gem)
{
    tBlokMaal m;
    r.reset();
    tCell c = CurCell;
    Integer hoejre = 0;  // the rightmost column the line stores into
    QString s;
    tClipReadType t = CR_ukendt;
    // Text columns take their cells as written; the value column reads numbers.
    const auto laes = [&] {
        if (ErTekstFelt(Felt(c.col)))
            r.ReadQeCell(s, t);
        else
            r.ReadCell(Felt(c.col) == tb_value, s, t);
    };
    const auto linjeSlut = [&] {
        if (hoejre > 0)
            m.bredde = std::max(m.bredde, hoejre - CurCell.col + 1);
        hoejre = 0;
    };
    const auto gemTekst = [&](const QString& tekst) {
        hoejre = std::max(hoejre, c.col);
        m.sidsteRaekke = std::max(m.sidsteRaekke, c.row);
        if (gem && c.row <= RowMax && EditOk(c)) {
            Integer select = 0;
            Word fejl = 0;
            PutData(c, tekst, select, fejl);  // a cell the row refuses is skipped
        }
    };

    bool laest = false;  // t already holds the next token
    for (;;) {
        if (!laest)
            laes();
        laest = false;
        if (t == CR_ukendt)
            break;
        if (t == CR_NL) {
            linjeSlut();
            c.col = CurCell.col;
            ++c.row;
            ++m.linjer;
            continue;
        }
        if (ErTekstFelt(Felt(c.col))) {
            // The rest of the line is one text, its cells joined without the TABs.
            QString samlet = t == CR_Tab ? QString() : TokenTekst(s, t);
            for (r.ReadQeCell(s, t); t != CR_NL && t != CR_ukendt; r.ReadQeCell(s, t))
                if (t != CR_Tab)
                    samlet += TokenTekst(s, t);
            laest = true;
            if (!samlet.isEmpty())
                gemTekst(samlet);
            continue;
        }
        if (t == CR_Tab) {
            ColStep(c.col, 1);
            continue;
        }
        if (Felt(c.col) != tb_value) {
            gemTekst(TokenTekst(s, t));
            continue;
        }
        double x = 0;
        Integer err = 1;
        if (t == CR_Number)
            ClipTilTal(s, x, err);
        if (err != 0) {
            gemTekst(QLatin1Char('\'') + (t == CR_Number ? r.TalSomSkrevet() : TokenTekst(s, t)));
            continue;
        }
        hoejre = std::max(hoejre, c.col);
        m.sidsteRaekke = std::max(m.sidsteRaekke, c.row);
        if (gem && c.row <= RowMax && EditOk(c))
            PutInTal(Word(c.row), x);
        // Numbers separated by blanks go to the columns one after another.
        laes();
        laest = true;
        if (ErCelle(t))
            ColStep(c.col, 1);
    }
    linjeSlut();
    return m;
}

QString ttbEnkel::BlokIndsaet(tClipReader& r)
{
    const tBlokMaal m = BlokGang(r, false);
    if (m.sidsteRaekke > RowMax)
        return DataKanIkke;
    if (FlereCeller())
        SletMarkering();
    const bool plads = m.bredde < 2 ? MakeRoomInColumn(CurCell, m.linjer) : MakeRoomInRows(CurCell.row, m.linjer);
    if (!plads)
        return DataKanIkke;
    BlokGang(r, true);
    return {};
}
