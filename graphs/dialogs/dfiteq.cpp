/*
 * Shows a finished fit record as text, with name boxes beside its coefficients, and ends with a
 * result code that tells the caller which button closed it. The caller fills FFitRes and the line
 * settings before the first show, because the show event builds the lines from that copy. The
 * dialog itself stores nothing: names, line type and colour are read back through the getters
 * afterwards.
 */
#include "graphs/dialogs/dfiteq.h"

#include "editing/speclineedit.h"
#include "graphs/fit/fittekster.h"
#include "graphs/dialogs/fitclip.h"
#include "graphs/dialogs/fitflade.h"
#include "graphs/dialogs/fitkasser.h"
#include "graphs/dialogs/linjevalg.h"

#include <QPushButton>

TDFitRes::TDFitRes(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Fit resultat"));
    setFixedSize(413, 413);
    WorkRect = new tFitFlade(this);
    WorkRect->setGeometry(8, 16, 393, 265);
    QFont f = font();
    f.setPixelSize(14);
    for (tSpecLineEdit*& e : Edits) {
        e = new tSpecLineEdit(this);
        e->setFont(f);
        // Hidden until VisResultat knows which boxes the record needs and where its lines lie.
        e->hide();
    }
    LinjeValg = new tLinjeValg(this);
    LinjeValg->move(8, 295);
    BSlet = new QPushButton(QStringLiteral("Slet"), this);
    BCopy = new QPushButton(QStringLiteral("Kopier"), this);
    BFortryd = new QPushButton(QStringLiteral("Fortryd"), this);
    BOk = new QPushButton(QStringLiteral("Ok"), this);
    BSlet->setGeometry(8, 365, 88, 30);
    BCopy->setGeometry(121, 365, 88, 30);
    BFortryd->setGeometry(217, 365, 88, 30);
    BOk->setGeometry(313, 365, 88, 30);
    // A push button in a dialog is auto-default unless told otherwise and would take Enter from Ok
    // when focused.
    for (QPushButton* b : {BSlet, BCopy, BFortryd})
        b->setAutoDefault(false);
    BOk->setDefault(true);
    connect(BSlet, &QPushButton::clicked, this, [this] { done(ResultatSlet); });
    connect(BFortryd, &QPushButton::clicked, this, [this] { done(ResultatFortryd); });
    connect(BOk, &QPushButton::clicked, this, [this] { done(ResultatOk); });
    connect(BCopy, &QPushButton::clicked, this, [this] { CopyClick(); });
}

void TDFitRes::SetLinje(Word anr)
{
    LinjeValg->SetLinje(anr);
}

void TDFitRes::SetColor(TAlphaColor aColor)
{
    LinjeValg->SetFarve(aColor);
}

Word TDFitRes::Getlinje() const
{
    return LinjeValg->Linje();
}

TAlphaColor TDFitRes::GetCBColor() const
{
    return LinjeValg->Farve();
}

bool TDFitRes::GetNavnOk(Word nr, QString& MR) const
{
    return FitKasseNavnOk(Edits, nr, MR);
}

QString TDFitRes::Linje(int i) const
{
    return WorkRect->Linje(i);
}

void TDFitRes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (FAabnet)
        return;
    // Qt can send further show events for the same dialog; filling again would clear names already
    // typed.
    FAabnet = true;
    VisResultat();
}

void TDFitRes::VisResultat()
{
    RydFitKasser(*WorkRect, Edits, EditSlags);
    for (int i = 0; i < tFitFlade::AntalLinjer; ++i)
        WorkRect->SetLinje(i, FitRes2Tekst(FFitRes, Word(i)));
    // A polynomial's one box names the column for all its coefficients.
    const Word n = FitResAntalKoef(FFitRes);
    for (Word j = 0; j < n && j < EditSlags.size(); ++j)
        EditSlags[j] = FitResKasseSoejle(FFitRes) ? tes_SjlNavn : tes_EvNavn;
    // Placing comes last, since it needs both the laid-out lines and the box kinds.
    PlacerFitKasser(*WorkRect, Edits, EditSlags);
}

void TDFitRes::CopyClick()
{
    // For example, four leading lines are copied as four, but six as five.
    const int k = WorkRect->Foerende();
    FitTekstTilClipboard(FitLinjerTilClip(WorkRect->Flinjer, k == tFitFlade::AntalLinjer ? k - 1 : k));
}
