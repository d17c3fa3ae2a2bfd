// The graph field's commands that open its own dialogs: "Koordinatakser" and "Graftekster". The
// field fills a dialog from its axes or texts and takes the answer back.

#include "graphs/field/tgraf.h"

#include "datamodel/recalcstate.h"
#include "editing/rude.h"
#include "graphs/axes/akseopl.h"
#include "graphs/dialogs/akserdialog.h"
#include "graphs/dialogs/grftxtdialog.h"
#include "graphs/field/grafstyr.h"
#include "graphs/field/grftext.h"

// ============================== The axes dialog ==============================

namespace {

tAkseDialogFelter AkseFelter(const tAkseOpl& a)
{
    tAkseDialogFelter f;
    bool enable = false;
    a.GetMRs(f.MR1, f.MR2, f.MREnhed, f.MRAkseVed, enable);
    f.MRTekst = a.FAkseTekst;
    f.Vislog = a.FVisLog;
    f.VisTick = a.FVisTick;
    f.VisGitter = a.FvisGitter;
    f.Vistal = a.FVisTal;
    f.AutoMed0 = a.FAutoMed0;
    f.VisAkseVed = a.FAkse;
    return f;
}

void SaetAkse(tAkseOpl& a, const tAkseDialogFelter& f)
{
    a.FAkseTekst = f.MRTekst;
    a.FVisLog = f.Vislog;
    a.FVisTick = f.VisTick;
    a.FvisGitter = f.VisGitter;
    a.FVisTal = f.Vistal;
    a.FAutoMed0 = f.AutoMed0;
    a.FAkse = f.VisAkseVed;
    a.SetMRs(f.MR1, f.MR2, f.MREnhed, f.MRAkseVed);
}

}  // namespace

void tTGraf::KoordinatakseClick(tAkseStartFelt felt)
{
    AkseStartFelt = felt;
    TFDAkser d(this);
    d.SetAkseOpl(true, AkseFelter(*FAkse1));
    d.SetAkseOpl(false, AkseFelter(*FAkse2));
    d.SetAndet(FSkalaTro, FTitel);
    const int svar = d.exec();
    AkseStartFelt = tAkseStartFelt::da_fgx1;
    if (svar != 1)
        return;
    FGrafStyr->FOpstiller = true;
    bool gammel = false;
    StopAutoOpdater(gammel);
    SaetAkse(*FAkse1, d.GetAkseOpl(true));
    SaetAkse(*FAkse2, d.GetAkseOpl(false));
    d.GetAndet(FSkalaTro, FTitel);
    Nulstilalle();
    FGrafStyr->FOpstiller = false;
    FAkseStyr->opdater(0);
    SetAutoOpdater(gammel);
    // The flags, the title and the equal scale change the layout even when no range changed.
    BeregnPlotOmraade();
    Nulstilalle();
    SetModified(true);
    Gentegn();
}

// ============================== The graph-texts dialog ==============================

void tTGraf::GrafTxtClick(Word startRaekke)
{
    GrfTxtStartRaekke = startRaekke;
    TDGrfTxt d(this);
    GrfTxtStartRaekke = 1;
    d.setWindowTitle(QStringLiteral("GrafTekster i ") + (FMitFelt != nullptr ? FMitFelt->Titel() : QString()));
    for (Word i = 0; i < FgrfTxtListe->Flen(); ++i)
        if (const top_GrfText* t = FgrfTxtListe->GetGrfText(i)) {
            auto* r = new tGrTxtFelt;
            r->Fvar1 = t->Fvar1;
            r->FVar2 = t->FVar2;
            r->FTxt = t->FText;
            r->FSize = Word(std::clamp<Integer>(t->FSize, 0, 65535));
            r->FColor = t->FColor;
            d.SetGrTxtFelt(i, r);
        }
    if (d.exec() != 1)
        return;
    bool gammel = false;
    StopAutoOpdater(gammel);
    FGrafStyr->FOpstiller = true;
    // A row updates the text of its index; a row beyond the texts becomes a new text at the end;
    // a text without a row goes (from the last, as the list closes its gaps). A row emptied of
    // all three texts counts as no row: it would be a text that can never show.
    const auto tom = [](const tGrTxtFelt* r) {
        return r == nullptr || (r->Fvar1.isEmpty() && r->FVar2.isEmpty() && r->FTxt.isEmpty());
    };
    const Word n = std::max(d.TxtAntal(), FgrfTxtListe->Flen());
    const Word gamle = FgrfTxtListe->Flen();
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
    for (Word i = gamle; i < n; ++i)
        if (const tGrTxtFelt* r = d.GetGrTxtFelt(i); !tom(r))
            FgrfTxtListe->AddOne(new top_GrfText(this, r->Fvar1, r->FVar2, r->FTxt, r->FSize, r->FColor));
    FGrafStyr->FOpstiller = false;
    FGrafStyr->opdater(0);
    SetAutoOpdater(gammel);
    SetModified(true);
    Gentegn();
}
