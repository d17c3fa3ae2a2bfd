/*
 * Edits rows of plot text, each with a position, a size and a colour. The table base class calls
 * the overrides for cell texts, colours and the third heading, and hands typed text to
 * GemCelleTekst. The size and colour choosers write straight to the cursor row, creating it if
 * needed, and CursorVist loads them the other way.
 */
#include "graphs/dialogs/grftxtdialog.h"

#include "datamodel/recalcstate.h"
#include "editing/displaymetrics.h"
#include "graphs/dialogs/dialogetiket.h"
#include "graphs/dialogs/farvevalg.h"

#include <QFont>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

Word GrfTxtStartRaekke = 1;

tGrTxtFelt::tGrTxtFelt() : FSize(FontSize) {}

namespace {

}  // namespace

TDGrfTxt::TDGrfTxt(QWidget* aOwner)
    : TDGrafTabel(aOwner, QSize(640, 316), QSize(440, 240), GrfTxtStartRaekke == 0 ? Word(1) : GrfTxtStartRaekke)
{
    setObjectName(QStringLiteral("GrafTekster"));
    DialogEtiket(QStringLiteral("Graftekster"), this, QPoint(464, 32), true);
    DialogEtiket(QStringLiteral("Fontstørrelse"), this, QPoint(464, 72));
    SBSize = new QSpinBox(this);
    SBSize->setRange(8, 32);
    SBSize->setGeometry(464, 92, 80, 24);
    // Set before valueChanged is connected, so opening the dialog writes to no row.
    SBSize->setValue(FontSize);
    DialogEtiket(QStringLiteral("Farve"), this, QPoint(464, 136));
    CCBColor = new tFarveValg(this);
    CCBColor->setGeometry(464, 156, 160, 24);
    CCBColor->setCurrentIndex(tFarveValg::SortIndeks);
    // Only the user's choice changes the row, not the choosers following the cursor row.
    connect(SBSize, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        if (FVisRaekke)
            return;
        FTekster.SikkerRaekke(FCurcell.row).FSize = Word(v);
        RectTabel->update();
    });
    // QComboBox emits activated only for a choice by the user, so SetFarve in CursorVist needs no
    // guard here.
    connect(CCBColor, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        FTekster.SikkerRaekke(FCurcell.row).FColor = CCBColor->Farve();
        RectTabel->update();
    });
}

// Reading and writing share this column mapping; other columns give null.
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
    // Empty text does not create a missing row but does clear a cell of an existing one. The
    // column test must come first, as Celle gives null outside 1..3.
    if ((FTekster.Raekke(r) == nullptr && s.isEmpty()) || c < 1 || c > 3)
        return;
    *Celle(FTekster.SikkerRaekke(r), c) = s;
}

TAlphaColor TDGrfTxt::TekstFarve(Integer r, Integer c) const
{
    const tGrTxtFelt* f = FTekster.Raekke(r);
    return c == 3 && f != nullptr ? f->FColor : 0xFF000000;
}

QString TDGrfTxt::Kolonne3Overskrift() const
{
    return QStringLiteral("Tekst");
}

void TDGrfTxt::CursorVist()
{
    // setValue emits valueChanged. Without the flag, showing a missing row could create it, and a
    // stored size of 40 would be overwritten with the 32 the box clamps it to.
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
