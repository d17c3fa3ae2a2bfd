#include "datamodel/valuerow.h"

#include "engine/text/danish.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numberformat.h"
#include "engine/text/numbertext.h"
#include "engine/expr/scanner.h"
#include "engine/text/units.h"
#include "datamodel/derivativeobj.h"
#include "datamodel/documentservices.h"
#include "datamodel/programlink.h"
#include "datamodel/recalcstate.h"

QString ValiTekst(tValiditet v)
{
    static const char* const tekster[] = {"overflow", "indeksfejl", "ikke defineret", "uden værdi",
                                          "ukendt", "typefejl", "cirkeldefinition", "vent"};
    if (v < va_overflow || v > va_vent)
        return QString();
    return QString::fromUtf8(tekster[v - va_overflow]);
}

// ============================== top_tabell ==============================

top_tabell::top_tabell() = default;

bool top_tabell::TilSIOk(double& V) const
{
    if (FEnhedsFaktor == 1.0)
        return true;
    double r = 0;
    if (MulOk(r, V, FEnhedsFaktor) != 0)
        return false;
    V = r;
    return true;
}

bool top_tabell::FraSIOk(double& V) const
{
    if (FEnhedsFaktor == 1.0)
        return true;
    double r = 0;
    if (DivOk(r, V, FEnhedsFaktor) != 0)
        return false;
    V = r;
    return true;
}

bool top_tabell::TekstFeltOk(tb_Felter f, QString& MR) const
{
    switch (f) {
    case tb_text1:
        MR = FText1;
        return true;
    case tb_udtryk:
        MR = FUdtryk;
        return true;
    case tb_uss:
        MR = FUss;
        return true;
    case tb_enhed:
        MR = FEnhed;
        return true;
    case tb_text2:
        MR = FText2;
        return true;
    default:
        return false;
    }
}

bool top_tabell::PutFriTekst(tb_Felter f, const QString& MR)
{
    QString* t = f == tb_text1 ? &FText1 : f == tb_uss ? &FUss : f == tb_text2 ? &FText2 : nullptr;
    if (t == nullptr)
        return false;
    *t = MR;
    return true;
}

void top_tabell::PutUdtryk(const QString& MR, Integer& select, Word& ErrNr)
{
    if (UdtrykUaendret(MR))
        return;
    SetUdtryk(MR);
    ErrNr = FejlNr();
    if (FFejlpos != 0)
        select = FFejlpos;
}

bool top_tabell::FeltTom(Byte feltnr)
{
    QString t;
    if (feltnr == tb_navn)
        return GetNavn().isEmpty();
    if (feltnr == tb_value)
        return GetVali(0) == va_tom;
    return !TekstFeltOk(tb_Felter(feltnr), t) || t.isEmpty();
}

bool top_tabell::TeksterTomme() const
{
    return FText1.isEmpty() && GetNavn().isEmpty() && FUdtryk.isEmpty() && FUss.isEmpty() &&
           FEnhed.isEmpty() && FText2.isEmpty();
}

void top_tabell::SetEnhed(const QString& aEnhed)
{
    const double old = FEnhedsFaktor;
    FEnhed = aEnhed;
    double f = 1.0;
    if (EnhedsFaktorOk(aEnhed, f)) {
        FEnhFejl = false;
        FEnhedsFaktor = f;
    } else {
        // A blank unit field is no unit, not a wrong one.
        FEnhFejl = !aEnhed.trimmed().isEmpty();
        FEnhedsFaktor = 1.0;
    }
    if (FEnhedsFaktor == old)
        return;
    const Integer last = SidsteNr();
    if (Harformel()) {
        // A computed value keeps its SI value; it is only shown in the new unit.
        for (Integer r = 0; r <= last; ++r)
            VisFrem(Word(r));
        return;
    }
    // A typed number keeps the number shown, so the quantity changes with the unit.
    for (Integer r = 0; r <= last; ++r) {
        double v = 0;
        if (!GetNumOk(Word(r), v))
            continue;
        double q = 0;
        double w = 0;
        if (DivOk(q, v, old) == 0 && MulOk(w, q, FEnhedsFaktor) == 0)
            SetVaerdi(Word(r), w);
        else
            putVali(Word(r), va_tom);
    }
    opdater(HeleRaekker);
}

// ============================== Top_enkell ==============================

Top_enkell::Top_enkell()
{
    FSlags = enkell;
}

double Top_enkell::GetVaerdi(Word nr)
{
    // The row itself: called as a function, or passed to a by-reference parameter.
    if (FNumParams != 0 || nr == SelvAdresse)
        return ObjektTilTal(this);
    return Top_Beregnn::GetVaerdi(nr);
}

tValiditet Top_enkell::UdregnFormel(Word nr)
{
    if (FNumParams != 0)
        return va_tal;
    return top_formell::UdregnFormel(nr);
}

void Top_enkell::MakeDiff(top_datt* axvar, Top_Beregnn*& aNyDiff, Word& Err)
{
    MakeDiffAf(this, axvar, aNyDiff, Err);
}

void Top_enkell::SetVaerdi(Word, double V)
{
    FValpk->SetVaerdi(V);
}

top_datt* Top_enkell::KLHenviserHertil(const QString& navn) const
{
    top_datt* kl = nullptr;
    if (Dokument == nullptr || !Dokument->FindKL(navn, kl) || kl == nullptr)
        return nullptr;
    const auto* klv = dynamic_cast<const tKLVariabelHenvisning*>(kl);
    top_datt* h = nullptr;
    return klv != nullptr && klv->GetHenvisOk(h) && h == this ? kl : nullptr;
}

bool Top_enkell::NavnLedigtVedOvertagelse(const QString& navn) const
{
    if (Dokument == nullptr)
        return true;
    top_datt* holder = nullptr;
    if (Dokument->FindEv(navn, holder) && holder != nullptr && holder != this)
        return false;
    holder = nullptr;
    return !(Dokument->FindSojle(navn, holder) && holder != nullptr);
}

void Top_enkell::SetNavn(const QString& MR)
{
    const QString old = GetNavn();
    if (DanskSammenlign(MR, old) == 0) {
        top_formell::SetNavn(MR);
        return;
    }
    top_datt* kl = old.isEmpty() ? nullptr : KLHenviserHertil(old);
    top_formell::SetNavn(MR);
    if (kl == nullptr || DanskSammenlign(GetNavn(), old) == 0)
        return;  // nothing stood for the row, or the rename did not happen
    // The program variable gets its own name back, without a value.
    auto* klv = dynamic_cast<tKLVariabelHenvisning*>(kl);
    klv->SetHenvis(nullptr);
    kl->SetNavn(old);
    klv->SetValiditet(va_tom);
}

void Top_enkell::SetNameOrFunc(const QString& aName, Word& ErrNR)
{
    ErrNR = 0;
    if (aName.isEmpty()) {
        // A formula that used the parameters is compiled again without them.
        const bool refit = Harformel() && FNumParams != 0;
        SetParListe(QString(), 0);
        SetNavn(QString());
        if (refit)
            Genopstil();
        return;
    }
    QString navn;
    QString params;
    Word antal = 0;
    if (!NavnOgParamsOk(aName, navn, params, antal)) {
        ErrNR = FejlINavn;
        return;
    }
    if (DanskSammenlign(params, FParList) == 0 && DanskSammenlign(navn, GetNavn()) == 0)
        return;
    const bool refit = Harformel() && DanskSammenlign(params, FParList) != 0;

    bool old;
    StopAutoOpdater(old);
    top_datt* kl = nullptr;
    tKLVariabelHenvisning* klv = nullptr;
    if (Dokument != nullptr && Dokument->FindKL(navn, kl) && kl != nullptr) {
        klv = dynamic_cast<tKLVariabelHenvisning*>(kl);
        top_datt* h = nullptr;
        if (klv != nullptr && klv->GetHenvisOk(h))
            klv = nullptr;  // it stands for some other object: left alone
    }
    // Every check comes before anything changes, so a refused name leaves the row as it was.
    Word fejl = 0;
    if (klv != nullptr) {
        if (!klv->IsEV() && klv->EgenVali() != va_tom)
            fejl = FejlNavnIKlarLoekke;
        else if (kl->NumParams() != antal)
            fejl = FejlAntalParametre;
        else if (!NavnLedigtVedOvertagelse(navn))
            fejl = FejlINavn;
    } else if (!TestNewNameOk(navn)) {
        fejl = FejlINavn;
    }
    if (fejl != 0) {
        SetAutoOpdater(old);
        ErrNR = fejl;
        return;
    }
    if (klv != nullptr) {
        // The program variable's number comes along, and its name is given up for the row.
        double v = 0;
        if (klv->EgenVali() == va_tal && klv->EgetTalOk(v))
            PutTal(v);
        kl->Sletnavn();
    }
    SetParListe(params, antal);
    // The formula is compiled with its new parameters before the name is taken, so that the
    // formulas waiting for the name find the function with its code (and its derivatives).
    if (refit)
        Genopstil();
    // A variable that stood for the row under its old name is released here; the variable
    // taking over becomes a reference only afterwards, so it is not taken for that one.
    SetNavn(navn);
    if (klv != nullptr) {
        klv->SetHenvis(this);
        klv->SetEV(true);
        klv->SetKLNumParams(antal);
    }
    SetAutoOpdater(old);
}

void Top_enkell::PutData(tb_Felter feltnr, const QString& MR, Integer& select, Word& ErrNr)
{
    select = 0;
    ErrNr = 0;
    if (PutFriTekst(feltnr, MR))
        return;
    switch (feltnr) {
    case tb_navn:
        SetNameOrFunc(MR, ErrNr);
        return;
    case tb_udtryk:
        PutUdtryk(MR, select, ErrNr);
        return;
    case tb_value:
        if (MR.isEmpty()) {
            putVali(0, va_tom);
            opdater(0);
        } else if (MR[0] == QLatin1Char('"') || MR[0] == QLatin1Char('\'')) {
            FValpk->SetText(MR.mid(1));
            opdater(0);
        } else {
            ClearCalcErr();
            double v = 0;
            // A number that overflows in SI units is as wrong as one that is no number.
            if (!TekstTilTalOk(MR, v) || !PutInTal(v))
                ErrNr = FejlITal;
        }
        return;
    case tb_enhed:
        SetEnhed(MR);
        return;
    default:
        return;
    }
}

bool Top_enkell::GetDataOk(tb_Felter Feltnr, QString& MR, Word max)
{
    if (TekstFeltOk(Feltnr, MR))
        return true;
    if (Feltnr == tb_navn) {
        MR = GetNavn() + FParList;
    } else if (Feltnr != tb_value) {
        MR.clear();
    } else if (!FValpk->GetTextOk(MR)) {
        tValiditet vali;
        double v = 0;
        MR = GetTalTilTabelOk(vali, v) ? TalTilTekst(FNumFormat, max, v) : QString();
    }
    return true;
}

void Top_enkell::GetInfoMR(tb_Felter FeltNr, QString& MR)
{
    if (FeltNr != tb_value) {
        GetDataOk(FeltNr, MR, 255);
        return;
    }
    if (FValpk->GetTextOk(MR))
        return;
    tValiditet vali;
    double v = 0;
    if (GetTalOk(vali, v))
        MR = TalTilTekst(FmtFuldPraecision, InfoBredde, v);
    else
        MR = ValiTekst(vali);
}

void Top_enkell::GetCopyMR(tb_Felter FeltNr, QString& MR)
{
    if (FeltNr != tb_value) {
        GetDataOk(FeltNr, MR, 255);
        return;
    }
    QString t;
    if (FValpk->GetTextOk(t)) {
        MR = QLatin1Char('\'') + t;
        return;
    }
    tValiditet vali;
    double v = 0;
    MR = GetTalTilTabelOk(vali, v) ? TalTilTekst(FmtFuldPraecision, InfoBredde, v) : QString();
}

bool Top_enkell::PutInTal(double V)
{
    if (!TilSIOk(V))
        return false;
    PutTal(V);
    return true;
}

void Top_enkell::PutTal(double V)
{
    FValpk->SetVaerdi(V);
    opdater(0);
}

bool Top_enkell::GetTalOk(tValiditet& Vali, double& V)
{
    if (FNumParams != 0) {
        Vali = va_tom;
        V = 1.0;
        return false;
    }
    Vali = FValpk->GetVali();
    return FValpk->GetVaerdiOk(V);
}

bool Top_enkell::GetTalTilTabelOk(tValiditet& Vali, double& V)
{
    return GetTalOk(Vali, V) && FraSIOk(V);
}

bool Top_enkell::EditOk(tb_Felter FeltNr) const
{
    const tValiditet k = FValpk->GetVali();
    switch (FeltNr) {
    case tb_udtryk:
        // Not over a typed number or text, unless the row is a function.
        return !(FUdtryk.isEmpty() && (k == va_tal || k == va_tekst) && FNumParams == 0);
    case tb_value:
        return FUdtryk.isEmpty();
    default:
        return true;
    }
}

void Top_enkell::StepValue(bool up)
{
    double v = 0;
    if (!GetNumOk(0, v))
        return;
    double s = StepStoerrelse(FStep);
    if (!up)
        s = -s;
    double r = 0;
    if (AddOk(r, v, s) == 0)
        PutTal(r);
}
