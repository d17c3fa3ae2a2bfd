// The column table's popup menu and the dialogs it opens: the shown header rows ("Tabelhoved"),
// the number format and the widths of the selected columns, and sorting the cursor's column.

#include "tables/columntable.h"

#include <QAction>
#include <QCheckBox>

#include <algorithm>
#include <vector>

#include "datamodel/programcolumn.h"
#include "editing/displaymetrics.h"
#include "engine/numlib/colsort.h"
#include "tables/columnwidthdialog.h"
#include "tables/headingrowsdialog.h"
#include "tables/numberformatdialog.h"
#include "tables/sortdialog.h"
#include "tables/tablehost.h"
#include "tables/tablepopups.h"
#include "tables/tablestream.h"

void ttbSoejle::MySpeedClick()
{
    if (IsEditing)
        return;
    tSolPopup* m = TabelVaert != nullptr ? TabelVaert->SolPopup() : nullptr;
    if (m == nullptr)
        return;
    m->Frigoer();
    connect(m->MISHoved, &QAction::triggered, this, &ttbSoejle::TabHovedClick);
    connect(m->MISTalF, &QAction::triggered, this, &ttbSoejle::TalformatClick);
    connect(m->MISColW, &QAction::triggered, this, &ttbSoejle::KolBreddeClick);
    connect(m->MISSort, &QAction::triggered, this, &ttbSoejle::SorterClick);
    BindFaellesPunkter(m->MISolCut, m->MISolCopy, m->MISolPaste, m->MISolDelete, m->MISolRedEx, m->MISjlSnap);
    AabnPopup(m);
}

void ttbSoejle::MyRightClick()
{
    TtbBasis::MyRightClick();
    MySpeedClick();
}

tIndexInterval ttbSoejle::AendredeKolonner(const tSelRec& rec) const
{
    tCell a = rec.Cell1;
    tCell b = rec.Cell2;
    NormSelRec(a, b);
    a.col = std::max(a.col, ColMin);
    b.col = std::min(b.col, ColMax);
    if (rec.SelTyp == slAll || rec.SelTyp == slRow)
        b.col = std::min<Integer>(b.col, Integer(NumCols()) - 1);
    return {a.col, b.col};
}

void ttbSoejle::TabHovedClick()
{
    bool aendret = false;
    {
        TDSjlHoved d(this);
        const auto bokse = d.Bokse();
        for (size_t i = 0; i < bokse.size(); ++i)
            bokse[i]->setChecked(RowHeadOn[i]);
        if (d.exec() == QDialog::Accepted)
            for (size_t i = 0; i < bokse.size(); ++i)
                if (RowHeadOn[i] != bokse[i]->isChecked()) {
                    RowHeadOn[i] = bokse[i]->isChecked();
                    aendret = true;
                }
    }
    // Row 0 is always shown, so a hidden header row always has a shown row below it.
    if (!RowOn(CurCell.row))
        CurCell.row = VistRaekke(CurCell.row, 1).value_or(0);
    OpdaterLayout();
    NewSelection(CurCell, slCell);
    // The shown header rows are kept in the table's file.
    if (aendret)
        SetModified(true);
    update();
}

void ttbSoejle::TalformatClick()
{
    const tSjlDatFelt* cursorSoejle = Soejle(CurCell.col);
    const Word gammeltFormat = cursorSoejle != nullptr ? cursorSoejle->FNumFormat : DefNumFormat;
    const Integer gammelStep = cursorSoejle != nullptr ? cursorSoejle->FStep : DefStep;
    Word format = gammeltFormat;
    Integer step = gammelStep;
    if (!EditTalformat(this, format, step))
        return;
    const bool alt = std::any_of(Selection.begin(), Selection.end(),
                                 [](const tSelRec& rec) { return rec.SelTyp == slAll; });
    // The default first, so that a column left with nothing of its own goes again.
    if (alt) {
        if (format != gammeltFormat)
            DefNumFormat = format;
        if (step != gammelStep)
            DefStep = step;
    }
    for (const tSelRec& rec : Selection) {
        const tIndexInterval k = AendredeKolonner(rec);
        for (Integer col = k.first; col <= k.last; ++col) {
            if (Soejle(col) == nullptr && format == DefNumFormat && step == DefStep)
                continue;
            tSjlDatFelt* s = SikrSoejle(col);
            if (s == nullptr)
                continue;
            if (format != gammeltFormat)
                s->FNumFormat = format;
            if (step != gammelStep)
                s->FStep = step;
            s->gentegn();
            FjernHvisTom(col);
        }
    }
    SetModified(true);
    DataAendret();
}

void ttbSoejle::KolBreddeClick()
{
    TDSjlBredde d(this);
    d.SetWidth(ColWidth(CurCell.col));
    d.SetDefWidth(DefColWidth);
    if (d.exec() != QDialog::Accepted)
        return;
    // Both held to what the stream takes (the boxes' characters grow with the font).
    DefColWidth = HoldBredde(d.DefWidth());
    const Integer w = HoldBredde(d.Width());
    const bool alt = std::any_of(Selection.begin(), Selection.end(),
                                 [](const tSelRec& rec) { return rec.SelTyp == slAll; });
    if (alt && w >= 2 * Integer(CharWidth)) {
        DefColWidth = w;
        for (Word col = 1; col < NumCols(); ++col)
            if (tSjlDatFelt* s = Soejle(col))
                s->SetColWidth(Word(w));
    }
    for (const tSelRec& rec : Selection) {
        const tIndexInterval k = AendredeKolonner(rec);
        for (Integer col = k.first; col <= k.last; ++col)
            SetKolBredde(col, w);
    }
    // Columns left with nothing but the default width go again.
    for (Integer col = Integer(NumCols()) - 1; col >= 1; --col)
        FjernHvisTom(col);
    if (ColWidth(CurCell.col) == 0) {
        tCell c = CurCell;
        MoveCursor(c, 1, 0);
        NewSelection(c, slCell);
    }
    SetModified(true);
    OpdaterLayout();
    DataAendret();
}

bool ttbSoejle::KanSorteres(Integer col) const
{
    tSjlDatFelt* s = Soejle(col);
    if (s == nullptr || s->FEnkSoejll)
        return false;
    const Integer sidste = s->SidsteNr();
    // Editing is allowed from row 0 up to a limit, so the last row tells for them all.
    return sidste < 0 || (s->EditNOk(0) && s->EditNOk(Word(sidste)));
}

void ttbSoejle::SorterClick()
{
    if (Soejle(CurCell.col) == nullptr)
        return;
    bool voksende = true;
    {
        TDSort d(this);
        if (d.exec() != QDialog::Accepted)
            return;
        voksende = d.CheckBox1->isChecked();
    }
    SorterSoejle(CurCell.col, voksende);
}

namespace {

// One data cell as the sort moves it.
struct tSorteretCelle {
    tValiditet art = va_tom;
    double tal = 0;  // SI
    QString tekst;
};

}  // namespace

bool ttbSoejle::SorterSoejle(Integer col, bool voksende)
{
    if (!KanSorteres(col))
        return false;
    tSjlDatFelt* s = Soejle(col);
    if (s->SidsteNr() < 0)
        return true;  // nothing to sort
    const Word antal = Word(s->SidsteNr() + 1);  // the data rows 0..antal-1
    // The rows go into a column of the sort's own, kinds kept, so that the order is the one the
    // column sort gives those cells: empty rows go last, so rows typed below an empty row 0 move
    // up into it.
    std::vector<tSorteretCelle> celler(antal);
    auto* kladde = new Top_LoekkSjl;
    for (Word r = 0; r < antal; ++r) {
        tSorteretCelle& c = celler[r];
        c.art = s->GetVali(r);
        if (c.art == va_tal && s->GetVaerdiOk(r, c.tal)) {
            kladde->SetVaerdi(r, c.tal);
        } else if (const tValPk* p = s->GetValPk(r); c.art == va_tekst && p != nullptr && p->GetTextOk(c.tekst)) {
            kladde->setText(r, c.tekst);
        } else {
            c.art = c.art == va_tal || c.art == va_tekst ? va_na : c.art;
            kladde->SetValiditet(r, c.art);
        }
    }
    tWrdArr idx;
    IndeksHeapSort(kladde, Word(antal - 1), idx);
    SletDataObjekt(kladde);

    // Stored row by row, each announced to what reads it.
    for (Word r = 0; r < antal; ++r) {
        const tSorteretCelle& c = celler[idx[voksende ? r : size_t(antal - 1 - r)]];
        if (c.art == va_tal) {
            s->PutTal(r, c.tal);
        } else if (c.art == va_tekst) {
            s->putText(r, c.tekst);
        } else if (c.art == va_tom) {
            Integer select = 0;
            Word err = 0;
            s->PutNData(r, QString(), select, err);
        } else {
            s->putVali(r, c.art);
            s->opdater(r);
        }
    }
    SetModified(true);
    DataAendret();
    return true;
}
