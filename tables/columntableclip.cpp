// The column table's block commands: copying the selection as clipboard text (every line a row
// label and the row's cells), pasting text as plain cells or, when it begins with a row label,
// line by line into the rows the labels name; inserting empty cells or columns at the cursor;
// and deleting what the selection covers. Each runs as one batch edit.

#include <algorithm>

#include "datamodel/recalcstate.h"
#include "engine/text/besked.h"
#include "tables/columntable.h"
#include "tables/pastewalk.h"
#include "tables/selectionwalk.h"

namespace {

// The column table's messages; a paste error is message 1 followed by one of 4 to 8.
const QString SjlMeddelelse[] = {
    QString(),
    QStringLiteral("Data kan ikke indsættes her "),
    QStringLiteral("Kan ikke indsætte i et beregnet felt"),
    QStringLiteral("Der er fejl i søjletabel"),
    QStringLiteral(", mange hovedceller"),
    QStringLiteral(", værditabel?"),
    QStringLiteral(", noget bliver ikke læst"),
    QStringLiteral(" for mange søjler"),
    QStringLiteral(" Fejl ved indsættelse"),
};

constexpr int MangeHovedceller = 4;
constexpr int Vaerditabel = 5;
constexpr int IkkeLaest = 6;
constexpr int ForMangeSoejler = 7;
constexpr int FejlVedIndsaettelse = 8;

QString IndsaetFejl(int nr)
{
    return SjlMeddelelse[1] + SjlMeddelelse[nr];
}

// The label of a line names a value line: a data row's number or "Værdi".
bool ErVaerdiEtiket(const QString& navn)
{
    tb_Felter kind;
    return FeltNrAfOverskrift(navn, kind) && kind == tb_value;
}

// The plain paste's walk from the cursor cell: it measures (the widest line in columns passed,
// whether a cell lies past the last row or column, where nothing is stored) or stores, and ends
// at a number for a cell that cannot be edited or a text the cell refuses.
class tAlmGang : public tIndsaetGang {
public:
    tAlmGang(ttbSoejle& t, bool gem) : tIndsaetGang(t), T(t), FGem(gem) {}

    Integer Bredde = 0;
    bool Udenfor = false;

protected:
    void Hoejre(tCell& c) override
    {
        if (c.col >= T.ColMax)
            ++c.col;
        else
            T.ColStep(c.col, 1);
        ++FTrin;
    }
    void Ned(tCell& c) override
    {
        if (c.row >= T.RowMax)
            ++c.row;
        else
            T.RowStep(c.row, 1);
    }
    void LinjeSlut() override { FTrin = 0; }
    bool Land(const tCell& c, const tCelleRecord& indhold) override
    {
        Bredde = std::max(Bredde, FTrin + 1);
        const bool inde = c.col <= T.ColMax && c.row <= T.RowMax;
        Udenfor = Udenfor || !inde;
        if (!FGem || !inde)
            return true;
        if (indhold.Art == CelleTal && !T.EditOk(c))
            return false;
        return GemIndhold(T, c, indhold) == 0;
    }

private:
    ttbSoejle& T;
    const bool FGem;
    Integer FTrin = 0;  // the columns passed on this line
};

}  // namespace

// ---- Copy ----

QString ttbSoejle::RaekkeEtiket(Integer row) const
{
    return QLatin1Char('#') + (row < 0 ? FeltOverskrift(RowKind(row)) : QString::number(row));
}

QString ttbSoejle::KopiTekst(Integer row, Integer col) const
{
    QString s;
    if (tSjlDatFelt* k = Soejle(col)) {
        if (row < 0)
            k->GetHData(RowKind(row), s, 255);
        else
            k->GetCopyMR(Word(row), s);
    }
    return s;
}

void ttbSoejle::KopierLinje(TClipWrite& w, Integer row, const std::vector<Integer>& kolonner) const
{
    QString linje = RaekkeEtiket(row);
    for (Integer c : kolonner)
        linje += QLatin1Char('\t') + KopiTekst(row, c);
    w.writeStr(linje + ClipLinjeslut);
}

Integer ttbSoejle::BrugtTil(const std::vector<Integer>& kolonner) const
{
    Integer sidst = 0;
    for (Integer c : kolonner)
        if (tSjlDatFelt* s = Soejle(c))
            sidst = std::max(sidst, s->FEnkSoejll ? Integer(RowMax) : s->SidsteNr());
    return sidst;
}

void ttbSoejle::CopySel2Clip()
{
    if (IntetAtKopiere(!Selection.empty() && Soejle(Selection.front().Cell1.col) != nullptr))
        return;
    const tSelRec& foerste = Selection.front();
    // The columns of a record, at least 1 and at most NumCols.
    const auto kolonnerAf = [this](const tSelRec& rec, std::vector<Integer>& kolonner) {
        const tRamme r = Ramme(rec);
        for (Integer c = std::max(r.lo.col, 1); c <= std::min<Integer>(r.hi.col, NumCols()); ++c)
            kolonner.push_back(c);
    };
    TClipWrite w;
    if (foerste.SelTyp == slCol) {
        // Whole columns: every record's columns side by side, from the first header row to the
        // last row in use.
        std::vector<Integer> kolonner;
        for (const tSelRec& rec : Selection)
            kolonnerAf(rec, kolonner);
        for (Integer row = ForsteHovedRaekke; row <= SidsteRaekke(); ++row)
            KopierLinje(w, row, kolonner);
        return;
    }
    for (size_t i = 0; i < Selection.size(); ++i) {
        std::vector<Integer> kolonner;
        kolonnerAf(Selection[i], kolonner);
        const tRamme r = Ramme(Selection[i]);
        Integer sidst = std::min(r.hi.row, RowMax);
        if (i + 1 == Selection.size())
            sidst = std::min(sidst, std::max(r.lo.row, BrugtTil(kolonner)));
        for (Integer row = std::max(r.lo.row, Rowmin); row <= sidst; ++row)
            KopierLinje(w, row, kolonner);
    }
}

// ---- Room ----

bool ttbSoejle::IndsaetCols(Word Col, Word Antal)
{
    if (Antal == 0 || Col >= NumCols())
        return true;  // nothing lies at or after the column
    if (Integer(NumCols()) - 1 + Antal > ColMax || !FVarData->IndsaetFelter(Col, Antal))
        return false;
    SetModified(true);
    return true;
}

bool ttbSoejle::IndsaetFelter(tCell Cell1, tCell Cell2)
{
    NormSelRec(Cell1, Cell2);
    const Integer fra = std::max(Cell1.row, 0);
    const Integer til = std::min(Cell2.row, RowMax);
    const Integer foerste = std::max(Cell1.col, ColMin);
    const Integer sidste = std::min<Integer>(Cell2.col, Integer(NumCols()) - 1);
    if (til < fra)
        return true;  // no data rows in the rectangle
    const Word antal = Word(til - fra + 1);
    // Every column takes the cells or none does: a computed column keeps its rows as its formula
    // makes them, and a column full to the last row has no room.
    for (Integer col = foerste; col <= sidste; ++col) {
        if (!EditOk(tCell{fra, col})) {
            Besked(SjlMeddelelse[2]);
            return false;
        }
        if (tSjlDatFelt* s = Soejle(col); s != nullptr && s->SidsteNr() + antal > MaxRaekke)
            return false;
    }
    for (Integer col = foerste; col <= sidste; ++col)
        if (tSjlDatFelt* s = Soejle(col))
            s->IndsaetFelter(Word(fra), antal);
    SetModified(true);
    OpdaterScrollbars();
    DataAendret();
    return true;
}

bool ttbSoejle::IndsaetFelt(tCell aCell)
{
    return IndsaetFelter(aCell, aCell);
}

bool ttbSoejle::IndsaetFeltned(tCell aCell, Word antal)
{
    if (antal == 0)
        return true;
    return IndsaetFelter(aCell, tCell{aCell.row + antal - 1, aCell.col});
}

bool ttbSoejle::PladsISoejle(Integer col, Integer fraRaekke, Integer n)
{
    tSjlDatFelt* s = Soejle(col);
    const Integer start = std::max(fraRaekke, 0);
    if (s == nullptr || n <= 0)
        return true;
    // A computed column keeps its place for its formula: an empty column goes before it.
    if (!s->EditNOk(Word(std::min(start + n - 1, RowMax))))
        return IndsaetCols(Word(col), 1);
    Integer r = start;
    while (n > 0 && r <= RowMax && s->FeltNTom(Word(r))) {
        ++r;
        --n;
    }
    if (n <= 0 || r > RowMax)
        return true;
    if (!s->IndsaetFelter(Word(r), Word(n)))
        return false;
    SetModified(true);
    return true;
}

bool ttbSoejle::TommeSoejler(Integer col, Integer n)
{
    while (n > 0 && col <= ColMax && IsEmpty(Word(col))) {
        ++col;
        --n;
    }
    return n <= 0 || col > ColMax || IndsaetCols(Word(col), Word(n));
}

bool ttbSoejle::GoerPlads(const std::vector<Integer>& kolonner, Integer fraRaekke, Integer linjer, Integer bredde)
{
    // From a header row a block of several lines takes empty columns; in the data rows each of
    // its columns makes room for its lines.
    if (CurCell.row < 0)
        return linjer < 2 || TommeSoejler(CurCell.col, bredde);
    for (Integer c : kolonner)
        if (!PladsISoejle(c, fraRaekke, linjer))
            return false;
    return true;
}

// ---- Paste ----

void ttbSoejle::DoPaste()
{
    tClipReader r = tClipReader::FraClipboard();
    IndsaetTekst(r);
}

void ttbSoejle::IndsaetTekst(tClipReader& r)
{
    int fejl = 0;
    {
        const tBatchRedigering batch;
        QString s;
        tClipReadType t;
        r.ReadCell(CurCell.row >= 0, s, t);
        fejl = t == CR_Head ? HovedIndsaet(r) : AlmIndsaet(r);
    }

    // Also after a fault: what was stored or inserted stays, and columns left empty go.
    FjernTommeSoejler();
    if (fejl == 0) {
        NewSelection(CurCell, slCell);
        SetModified(true);
    }
    OpdaterScrollbars();
    DataAendret();
    if (fejl != 0)
        Besked(IndsaetFejl(fejl));
}

void ttbSoejle::FjernTommeSoejler()
{
    for (Word c = 1; c < NumCols(); ++c)
        if (Soejle(c) != nullptr && IsEmpty(c))
            FVarData->Delete(c);
}

int ttbSoejle::AlmIndsaet(tClipReader& r)
{
    tAlmGang maal(*this, false);
    maal.Gaa(r, CurCell);
    if (maal.Udenfor)
        return FejlVedIndsaettelse;
    std::vector<Integer> kolonner{CurCell.col};
    if (maal.Bredde >= 2)
        for (Integer c = CurCell.col, k = 1; k < maal.Bredde; ++k) {
            ColStep(c, 1);
            kolonner.push_back(c);
        }
    if (!GoerPlads(kolonner, CurCell.row, maal.Linjer(), maal.Bredde))
        return FejlVedIndsaettelse;
    return tAlmGang(*this, true).Gaa(r, CurCell) ? 0 : FejlVedIndsaettelse;
}

Integer ttbSoejle::HovedRaekkeMed(tb_Felter kind) const
{
    for (Integer row = ForsteHovedRaekke; row < 0; ++row)
        if (RowKind(row) == kind)
            return row;
    return 0;
}

Integer ttbSoejle::NaesteHovedMaal(Integer row, const QString& etiket) const
{
    if (ErVaerdiEtiket(etiket))
        return row < 0 ? 0 : row + 1;
    tb_Felter kind;
    FeltNrAfOverskrift(etiket, kind);
    return HovedRaekkeMed(kind);
}

int ttbSoejle::HovedTael(tClipReader& r, tHovedMaal& m)
{
    r.reset();
    m = tHovedMaal{};
    QString s;
    tClipReadType t;
    Integer hovedLinjer = 0;
    Integer row = CurCell.row >= 0 ? CurCell.row - 1 : CurCell.row;
    bool foerste = true;
    r.ReadQeCell(s, t);
    while (t == CR_Head) {
        row = NaesteHovedMaal(row, s);
        if (ErVaerdiEtiket(s)) {
            ++m.vaerdiLinjer;
            m.foersteVaerdi = m.vaerdiLinjer == 1 ? row : std::min(m.foersteVaerdi, row);
            m.sidsteVaerdi = std::max(m.sidsteVaerdi, row);
        } else if (++hovedLinjer > 6) {
            return MangeHovedceller;
        }
        Integer tabs = 0;
        for (r.ReadQeCell(s, t); t != CR_NL && t != CR_ukendt; r.ReadQeCell(s, t)) {
            if (t == CR_Tab)
                ++tabs;
            else if (t == CR_Head)
                return Vaerditabel;
        }
        // Every line is as wide as the first; a wider one has cells with no column to go to.
        if (foerste)
            m.bredde = tabs;
        else if (tabs > m.bredde)
            return ForMangeSoejler;
        foerste = false;
        if (t == CR_NL)
            r.ReadQeCell(s, t);
    }
    return t == CR_ukendt ? 0 : IkkeLaest;
}

int ttbSoejle::HovedIndsaet(tClipReader& r)
{
    tHovedMaal m;
    if (const int fejl = HovedTael(r, m))
        return fejl;
    if (Int64(CurCell.col) + m.bredde - 1 > ColMax)
        return ForMangeSoejler;
    if (m.vaerdiLinjer > 0 && m.sidsteVaerdi > RowMax)
        return FejlVedIndsaettelse;
    if (FlereCeller())
        SletMarkering();
    std::vector<Integer> kolonner;
    for (Integer k = 0; k < std::max<Integer>(m.bredde, 1); ++k)
        kolonner.push_back(CurCell.col + k);
    // Room below the first row the values go to (row 0 when the text names header rows first).
    const Integer vaerdiRaekker = m.vaerdiLinjer > 0 ? m.sidsteVaerdi - m.foersteVaerdi + 1 : 0;
    if (!GoerPlads(kolonner, m.foersteVaerdi, CurCell.row < 0 ? m.vaerdiLinjer : vaerdiRaekker, m.bredde))
        return FejlVedIndsaettelse;

    r.reset();
    QString s;
    tClipReadType t;
    Integer row = CurCell.row >= 0 ? CurCell.row - 1 : CurCell.row;
    for (r.ReadQeCell(s, t); t == CR_Head;) {
        row = NaesteHovedMaal(row, s);
        // The TAB after the label leads to the cursor's column.
        Integer col = CurCell.col - 1;
        for (r.ReadQeCell(s, t); t != CR_NL && t != CR_ukendt; r.ReadQeCell(s, t)) {
            if (t == CR_Tab)
                ++col;
            else if (t == CR_Text)
                GemSomSkrevet(*this, tCell{row, col}, s);
        }
        if (t == CR_NL)
            r.ReadQeCell(s, t);
    }
    return 0;
}

// ---- Insert ----

void ttbSoejle::DoInsaet()
{
    Dovalidate();
    if (IOpdatering || SelStruct != slSimple)
        return;
    HideSelection();
    {
        const tBatchRedigering batch;
        const tSelRec rec = Selection.front();
        if (CurCell.row >= 0 && EditOk(CurCell)) {
            // As many cells as the record spans, never so many that a value passes the last row.
            tSjlDatFelt* s = Soejle(CurCell.col);
            const Integer n =
                s != nullptr ? BegraensetIndsaetAntal(CurCell.row, IndsaetOensket(rec), s->SidsteNr()) : 0;
            PladsISoejle(CurCell.col, CurCell.row, n);
        } else {
            const Integer n =
                BegraensetKolIndsaetAntal(CurCell.col, IndsaetKolOensket(rec), Integer(NumCols()) - 1);
            IndsaetCols(Word(CurCell.col), Word(n));
        }
        NewSelection(CurCell, slCell);
    }
    SetModified(true);
    DataAendret();
}

// ---- Delete ----

void ttbSoejle::DeleteSelection()
{
    if (IOpdatering)
        return;
    HideSelection();
    {
        const tBatchRedigering batch;
        const tMusForm form = MusForm();
        SetMusForm(crHourGlass);
        SletMarkering();
        SetMusForm(form);
    }
    FjernTommeSoejler();
    OpdaterScrollbars();
    SetModified(true);
    DataAendret();
}

void ttbSoejle::SletMarkering()
{
    // Rows and columns go the highest first, so that removing one run never moves another that
    // is still to go.
    const std::vector<tSelRec> poster = Selection;
    for (const tSelRec& rec : poster) {
        if (rec.SelTyp == slCell)
            Sletfelter(rec.Cell1, rec.Cell2);
        else if (rec.SelTyp == slAll)
            Sletall();
    }
    for (const tIndexInterval& iv : FaldendeIntervaller(slRow))
        Sletfelter(tCell{iv.first, ColMin}, tCell{iv.last, ColMax});
    for (const tIndexInterval& iv : FaldendeIntervaller(slCol))
        SletVars(Word(iv.first), Word(iv.last - iv.first + 1));
    NewSelection(CurCell, slCell);
}

void ttbSoejle::Sletfelter(tCell Cell1, tCell Cell2)
{
    NormSelRec(Cell1, Cell2);
    for (Integer col = std::max(Cell1.col, ColMin); col <= std::min<Integer>(Cell2.col, Integer(NumCols()) - 1); ++col) {
        tSjlDatFelt* s = Soejle(col);
        if (s == nullptr)
            continue;
        for (Integer row = std::max(Cell1.row, Rowmin); row <= std::min(Cell2.row, -1); ++row)
            if (s->EditHOk(RowKind(row))) {
                Integer select = 0;
                Word fejl = 0;
                s->PutHData(RowKind(row), QString(), select, fejl);
            }
        const Integer sidst = std::min(Cell2.row, RowMax);
        if (sidst >= 0 && s->EditNOk(Word(sidst))) {
            const Integer fra = std::max(Cell1.row, 0);
            s->Sletfelter(Word(fra), Word(sidst - fra + 1));
        }
        FjernHvisTom(col);
    }
    SetModified(true);
    OpdaterScrollbars();
}

void ttbSoejle::SletVar(Word i)
{
    SletVars(i, 1);
}

void ttbSoejle::SletVars(Word i, Word Antal)
{
    FVarData->SletFelter(i, Antal);
    SetModified(true);
}
