// The value table's popup menu and the dialogs it opens: the column widths ("TabelHoved") and
// the number format of the selected rows.

#include "tables/valuetable.h"

#include <QAction>

#include <algorithm>

#include "tables/numberformatdialog.h"
#include "tables/tablehost.h"
#include "tables/tablepopups.h"
#include "tables/valuecolumnsdialog.h"

// Opens nothing while a cell is being edited, or when there is no host or the host gives no menu.
void ttbEnkel::MySpeedClick()
{
    if (IsEditing)
        return;
    tValPopup* m = TabelVaert != nullptr ? TabelVaert->ValPopup() : nullptr;
    if (m == nullptr)
        return;
    m->Frigoer();
    // Made anew at each opening. Qt keeps duplicate connections, so one left from an earlier
    // opening would run the slot twice for one click.
    connect(m->MIValHoved, &QAction::triggered, this, &ttbEnkel::TabHovedClick);
    connect(m->MITalF, &QAction::triggered, this, &ttbEnkel::TalformatClick);
    BindFaellesPunkter(m->MIValCut, m->MIValCopy, m->MIValPaste, m->MIValDelete, m->MIValRedEx, m->MIValSnap);
    AabnPopup(m);
}

void ttbEnkel::MyRightClick()
{
    MySpeedClick();
}

void ttbEnkel::TabHovedClick()
{
    {
        TDValHoved d(this);
        for (Integer col = 1; col <= 5; ++col)
            d.SetWidth(col, ColWidth(col));
        if (d.exec() == QDialog::Accepted)
            for (Integer col = 1; col <= 5; ++col) {
                const Integer w = d.GetWidth(col);
                if (w != ColWidths[size_t(col)])
                    SetKolBredde(col, w);
            }
    }
    // The cursor must not stay in a column of width 0, so it steps right and the selection shrinks
    // to that one cell.
    if (ColWidth(CurCell.col) == 0) {
        tCell c = CurCell;
        MoveCursor(c, 1, 0);
        NewSelection(c, slCell);
    }
    DoInvalidate();
    ShowSelection();
    update();
}

// The dialog starts from the cursor row's values, and cancelling it changes nothing.
void ttbEnkel::TalformatClick()
{
    const Word cursorRaekke = Word(std::clamp(CurCell.row, Rowmin, RowMax));
    const Word gammeltFormat = GetNumFormat(cursorRaekke);
    const Integer gammelStep = GetStepValue(cursorRaekke);
    Word format = gammeltFormat;
    Integer step = gammelStep;
    if (!EditTalformat(this, format, step))
        return;
    // The rows of each record that are in use; rows made later take the defaults.
    const auto hverRaekke = [this](auto saet) {
        for (const tSelRec& rec : Selection) {
            // The two corners may come in either order, and slot 0 is no row. With corners at rows
            // 7 and 3 and EVLen() 6, rows 3 to 5 are set.
            const Integer fra = std::max(std::min(rec.Cell1.row, rec.Cell2.row), Rowmin);
            const Integer til = std::min<Integer>(std::max(rec.Cell1.row, rec.Cell2.row), Integer(EVLen()) - 1);
            for (Integer r = fra; r <= til; ++r)
                saet(Word(r));
        }
    };
    const bool alt = std::any_of(Selection.begin(), Selection.end(),
                                 [](const tSelRec& rec) { return rec.SelTyp == slAll; });
    // Format and step are tested apart, so changing just the step leaves selected rows with
    // differing formats as they were.
    if (format != gammeltFormat) {
        if (alt)
            DefNumFormat = format;
        hverRaekke([this, format](Word r) { SetNumFormat(r, format); });
    }
    if (step != gammelStep) {
        if (alt)
            DefStep = step;
        hverRaekke([this, step](Word r) { SetStepValue(r, step); });
    }
    SetModified(true);
    update();
}
