/*
 * Edits the texts of a graph field in a table dialog and writes them back when it is accepted.
 * GrafTxtClick copies the texts into dialog rows of the same index, runs the dialog, then updates,
 * removes and adds texts in that order. Inside the dialog, Celle maps a column to its string for
 * both reading and writing, and CursorVist brings the size and colour choosers in line with the
 * cursor row. Automatic updating is stopped while the list changes.
 */
#include "graphs/grftxtdialog.h"

#include "datamodel/recalcstate.h"
#include "editing/displaymetrics.h"
#include "graphs/dialogetiket.h"
#include "graphs/farvevalg.h"
#include "graphs/grafstyr.h"
#include "graphs/grftext.h"
#include "graphs/tgraf.h"
#include "tables/tablehost.h"

#include <QFont>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

// Carries the start row into the constructor; GrafTxtClick sets it just before and puts it back to
// 1 just after.
Word GrfTxtStartRaekke = 1;

// A new row gets the same size that the size box shows for a missing row.
tGrTxtFelt::tGrTxtFelt() : FSize(FontSize) {}

namespace {

}  // namespace

// Rows count from 1, so a start row of 0 is taken as 1.
TDGrfTxt::TDGrfTxt(QWidget* aOwner)
    : TDGrafTabel(aOwner, QSize(640, 316), QSize(440, 240), GrfTxtStartRaekke == 0 ? Word(1) : GrfTxtStartRaekke)
{
    setObjectName(QStringLiteral("GrafTekster"));
    DialogEtiket(QStringLiteral("Graftekster"), this, QPoint(464, 32), true);
    DialogEtiket(QStringLiteral("Fontstørrelse"), this, QPoint(464, 72));
    SBSize = new QSpinBox(this);
    SBSize->setRange(8, 32);
    SBSize->setGeometry(464, 92, 80, 24);
    // Set before the signal is connected, so this first value isn't written to a row.
    SBSize->setValue(FontSize);
    DialogEtiket(QStringLiteral("Farve"), this, QPoint(464, 136));
    CCBColor = new tFarveValg(this);
    CCBColor->setGeometry(464, 156, 160, 24);
    CCBColor->setCurrentIndex(tFarveValg::SortIndeks);
    // Only the user's choice changes the row, not the choosers following the cursor row.
    connect(SBSize, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        // valueChanged also fires when code sets the box, unlike activated on the colour box, so
        // only this handler needs the flag. Without it, moving the cursor to a row of size 40
        // would store the box's limit of 32 in that row.
        if (FVisRaekke)
            return;
        FTekster.SikkerRaekke(FCurcell.row).FSize = Word(v);
        RectTabel->update();
    });
    connect(CCBColor, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        FTekster.SikkerRaekke(FCurcell.row).FColor = CCBColor->Farve();
        RectTabel->update();
    });
}

// The pointer leads into f itself, so it is valid only as long as the row is. Columns outside 1 to
// 3 give null.
QString* TDGrfTxt::Celle(tGrTxtFelt& f, Integer c)
{
    switch (c) {
    case 1:
        return &f.Fvar1;
    case 2:
        return &f.FVar2;
    case 3:
        return &f.FTxt;
    default:
        return nullptr;
    }
}

QString TDGrfTxt::CelleTekst(Integer r, Integer c) const
{
    tGrTxtFelt* f = FTekster.Raekke(r);
    const QString* s = f != nullptr ? Celle(*f, c) : nullptr;
    return s != nullptr ? *s : QString();
}

void TDGrfTxt::GemCelleTekst(Integer r, Integer c, const QString& s)
{
    // The column is checked here because the result of Celle is written through without a test. An
    // empty text for a missing row is dropped, so that no blank row arises.
    if ((FTekster.Raekke(r) == nullptr && s.isEmpty()) || c < 1 || c > 3)
        return;
    *Celle(FTekster.SikkerRaekke(r), c) = s;
}

TAlphaColor TDGrfTxt::TekstFarve(Integer r, Integer c) const
{
    const tGrTxtFelt* f = FTekster.Raekke(r);
    // Only the text column shows the row's own colour; the two variable columns stay black.
    return c == 3 && f != nullptr ? f->FColor : 0xFF000000;
}

QString TDGrfTxt::Kolonne3Overskrift() const
{
    return QStringLiteral("Tekst");
}

void TDGrfTxt::CursorVist()
{
    // Raised around the whole update, so that setValue below isn't taken for the user's choice.
    FVisRaekke = true;
    if (const tGrTxtFelt* f = FTekster.Raekke(FCurcell.row)) {
        CCBColor->SetFarve(f->FColor);
        SBSize->setValue(f->FSize);
    } else {
        SBSize->setValue(FontSize);
    }
    FVisRaekke = false;
}

QWidget* TDGrfTxt::Kolonne3Fokus()
{
    return SBSize;
}

// ============================== The graph field's command ==============================

void tTGraf::GrafTxtClick(Word startRaekke)
{
    GrfTxtStartRaekke = startRaekke;
    TDGrfTxt d(this);
    GrfTxtStartRaekke = 1;
    d.setWindowTitle(QStringLiteral("GrafTekster i ") + (FMitFelt != nullptr ? FMitFelt->Titel() : QString()));
    // Row i must stand for text i, as the write-back pairs them by index; a missing text leaves
    // its row empty.
    for (Word i = 0; i < FgrfTxtListe->Flen(); ++i)
        if (const top_GrfText* t = FgrfTxtListe->GetGrfText(i)) {
            auto* r = new tGrTxtFelt;
            r->Fvar1 = t->Fvar1;
            r->FVar2 = t->FVar2;
            r->FTxt = t->FText;
            // Clamped before the cast, which would otherwise wrap: -1 would become 65535 and 70000
            // would become 4464.
            r->FSize = Word(std::clamp<Integer>(t->FSize, 0, 65535));
            r->FColor = t->FColor;
            d.SetGrTxtFelt(i, r);
        }
    // Any other way of closing the dialog leaves the texts as they were.
    if (d.exec() != 1)
        return;
    bool gammel = false;
    // gammel receives the earlier setting, which is put back once the list and FGrafStyr are up to
    // date.
    StopAutoOpdater(gammel);
    FGrafStyr->FOpstiller = true;
    // A row updates the text of its index; a row beyond the texts becomes a new text at the end;
    // a text without a row goes (from the last, as the list closes its gaps). A row emptied of
    // all three texts counts as no row: it would be a text that can never show.
    const auto tom = [](const tGrTxtFelt* r) {
        return r == nullptr || (r->Fvar1.isEmpty() && r->FVar2.isEmpty() && r->FTxt.isEmpty());
    };
    const Word n = std::max(d.TxtAntal(), FgrfTxtListe->Flen());
    // Kept from before the removals, which shorten the list. With 3 texts, 5 rows and the second
    // row emptied, texts 0 and 2 are updated, text 1 is removed and rows 3 and 4 are added, giving
    // 4 texts.
    const Word gamle = FgrfTxtListe->Flen();
    // Has to run before the removals, while row and text indexes still match.
    for (Word i = 0; i < gamle; ++i) {
        const tGrTxtFelt* r = d.GetGrTxtFelt(i);
        top_GrfText* t = FgrfTxtListe->GetGrfText(i);
        if (tom(r) || t == nullptr)
            continue;
        t->FText = r->FTxt;
        t->FSize = r->FSize;
        t->FColor = r->FColor;
        if (t->Fvar1 != r->Fvar1)
            t->SetVar1(r->Fvar1);
        if (t->FVar2 != r->FVar2)
            t->SetVar2(r->FVar2);
    }
    for (Word i = gamle; i > 0; --i)
        if (tom(d.GetGrTxtFelt(Word(i - 1))))
            FgrfTxtListe->RemoveOne(Word(i - 1));
    // Starts at the old count and not the current one, or rows already used for updates would be
    // added again. Empty rows in between are skipped and leave no gap.
    for (Word i = gamle; i < n; ++i)
        if (const tGrTxtFelt* r = d.GetGrTxtFelt(i); !tom(r))
            FgrfTxtListe->AddOne(new top_GrfText(this, r->Fvar1, r->FVar2, r->FTxt, r->FSize, r->FColor));
    // Lowered only when the list is complete, and before opdater is called.
    FGrafStyr->FOpstiller = false;
    FGrafStyr->opdater(0);
    SetAutoOpdater(gammel);
    SetModified(true);
    Gentegn();
}
