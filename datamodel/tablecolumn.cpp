#include "datamodel/tablecolumn.h"

#include "engine/text/danish.h"
#include "engine/numlib/guarded.h"
#include "engine/text/numberformat.h"
#include "engine/text/numbertext.h"
#include "engine/expr/scanner.h"
#include "datamodel/colstats.h"
#include "datamodel/documentservices.h"
#include "datamodel/namelists.h"
#include "datamodel/programlink.h"
#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

#include <algorithm>

namespace {

const QString kLoekkeNavn = QStringLiteral("(Løkke)");

// The program column of that name when it refers to col; nil otherwise.
top_datt* KLSjlHenviserTil(const QString& navn, const top_datt* col)
{
    top_datt* ks = nullptr;
    if (Dokument == nullptr || !Dokument->FindKLSjl(navn, ks) || ks == nullptr)
        return nullptr;
    const auto* kls = dynamic_cast<const tKLSoejleHenvisning*>(ks);
    top_datt* h = nullptr;
    return kls != nullptr && kls->GetHenvisOk(h) && h == col ? ks : nullptr;
}

// No value-table row and no other column holds navn.
bool IngenTabelHarNavn(const QString& navn, const top_datt* self)
{
    if (Dokument == nullptr)
        return true;
    top_datt* holder = nullptr;
    if (Dokument->FindEv(navn, holder) && holder != nullptr)
        return false;
    holder = nullptr;
    return !(Dokument->FindSojle(navn, holder) && holder != nullptr && holder != self);
}

}  // namespace

Integer KortesteSoejleForaelder(Top_Beregnn* f)
{
    Integer m = 0;
    for (Word i = 0; i < f->ForaelderLen(); ++i) {
        const tVarRef* e = f->GetParentAt(i);
        if (e == nullptr || e->Fvar == nullptr)
            continue;
        top_datt* par = e->Fvar;
        if (par->FSlags != soejll && par->FSlags != LoekkSjl)
            continue;
        Integer n = 0;
        if (par == f)
            n = par->SidsteNr();
        else if (e->Fopdatmetode == topdatType::sam)
            n = par->SidsteNr();
        else if (e->Fopdatmetode == topdatType::ned || e->Fopdatmetode == topdatType::op)
            n = par->SidsteNr() + e->Fnr;
        if (n > 0 && (m == 0 || n < m))
            m = n;
    }
    return m;
}

tValPk* SikrRaekkePk(tValPkArr& arr, Word nr)
{
    if (nr > MaxRaekke)
        return nullptr;
    tValPk* p = arr.GetValPk(nr);
    if (p != nullptr)
        return p;
    p = new tValPk;
    if (!arr.SetValPk(nr, p)) {
        delete p;
        return nullptr;
    }
    return p;
}

void ErstatRaekkePk(tValPkArr& arr, Word nr, tValPk* p)
{
    tValPk* old = arr.GetValPk(nr);
    if (old == p)
        return;
    if (nr > MaxRaekke || !arr.SetValPk(nr, p)) {
        delete p;
        return;
    }
    delete old;
}

// ============================== Top_Soejll ==============================

Top_Soejll::Top_Soejll() : FValPkArr(new tValPkArr), FColWidth(StandardSoejleBredde)
{
    FSlags = soejll;
    // Formulas name statistics of columns; they can be made once a column exists.
    InstallerColfSkaber();
}

Top_Soejll::~Top_Soejll()
{
    FSletter = true;
    delete FValPkArr;
    FValPkArr = nullptr;
    // A statistic whose edge to the column went with a re-set-up still waiting to run must not
    // keep the column as its argument.
    if (Dokument != nullptr && Dokument->ColfListe != nullptr) {
        for (Word i = 0; i < Dokument->ColfListe->Flen(); ++i)
            if (top_datt* k = Dokument->ColfListe->GetaVar(i))
                k->FjernForaelder(this);
    }
}

void Top_Soejll::FoerSlet()
{
    // A statistic over the column, shared or a program's own, must not keep it as argument once
    // the column goes, nor the column keep the statistic as a dependant: the column's own formula
    // may read it (sum(a) in column a), and dropping that formula frees it. The statistics are
    // set up again instead, which makes the formulas that read them bind anew.
    bool statistikker = false;
    for (Word i = BoernLen(); i > 0; --i) {
        const tVarRef* e = GetChildAt(Word(i - 1));
        top_datt* k = e != nullptr ? e->Fvar : nullptr;
        if (k == nullptr || k->FSlags != kumuu)
            continue;
        k->FjernForaelder(this);
        FBoern->RemoveNr(Word(i - 1));
        OpretOpdateringskoeer();
        GenopstilListe->AddNew(k);
        statistikker = true;
    }
    top_tabell::FoerSlet();
    if (statistikker) {
        bool old;
        StopAutoOpdater(old);
        GenopstilListe->Genopstil();
        SetAutoOpdater(old);
    }
}

// ---- Rows and packages ----

tValPk* Top_Soejll::GetValPk(Word nr)
{
    if (FValPkArr == nullptr)
        return nullptr;
    return FValPkArr->GetValPk(FEnkSoejll ? 0 : nr);
}

tValPk* Top_Soejll::SikrValPk(Word nr)
{
    if (FValPkArr == nullptr)
        return nullptr;
    return SikrRaekkePk(*FValPkArr, FEnkSoejll ? 0 : nr);
}

tValiditet Top_Soejll::GetVali(Word nr)
{
    const tValPk* p = GetValPk(nr);
    return p != nullptr ? p->GetVali() : va_tom;
}

void Top_Soejll::putVali(Word nr, tValiditet aVali)
{
    tValPk* p = GetValPk(nr);
    if (p == nullptr && aVali == va_tom)
        return;
    if (p == nullptr)
        p = SikrValPk(nr);
    if (p != nullptr)
        p->SetVali(aVali);
}

void Top_Soejll::SetValpk(Word nr, tValPk* aValpk)
{
    ErstatRaekkePk(*FValPkArr, nr, aValpk);
}

double Top_Soejll::GetVaerdi(Word nr)
{
    if (nr >= SelvAdresse)
        return ObjektTilTal(this);
    const tValPk* p = GetValPk(nr);
    return p != nullptr ? p->GetVaerdi() : 0.0;
}

bool Top_Soejll::GetVaerdiOk(Word nr, double& V)
{
    const tValPk* p = GetValPk(nr);
    if (p == nullptr) {
        V = 0;
        return false;
    }
    return p->GetVaerdiOk(V);
}

void Top_Soejll::SetVaerdi(Word nr, double V)
{
    if (tValPk* p = SikrValPk(nr))
        p->SetVaerdi(V);
}

// ---- The update protocol, row by row ----

void Top_Soejll::UgyldiggoerRaekke(Word nr)
{
    if (nr > MaxRaekke)
        return;
    if (Rekursiv()) {
        if (nr > ColumnIterMax)
            return;
        if (Integer(nr) > TildeVindue) {
            // Deferred to a later pass of the recursive-column queue; far rows are dropped, so
            // one change cannot start an unbounded recursion.
            if (Integer(nr) < TildeVindue + 20 && TildeHjem[TildeIndeks] != nullptr)
                TildeHjem[TildeIndeks]->AddNewTilde(this, nr);
            return;
        }
    }
    if (FSjlFOk)
        nr = 0;
    if (GetValPk(nr) == nullptr) {
        if (!Harformel()) {
            // An absent typed row stays absent; its dependants are invalidated all the same.
            UgyldiggoerBoern(nr);
            return;
        }
        if (SikrValPk(nr) == nullptr)
            return;
    }
    Top_Beregnn::Ugyldiggoer(nr);
}

void Top_Soejll::Ugyldiggoer(Word nr)
{
    if (nr != HeleRaekker) {
        UgyldiggoerRaekke(nr);
        return;
    }
    if (FSjlFOk) {
        UgyldiggoerRaekke(0);
        return;
    }
    const Word start = std::max(FDirNiv, FtildeNiv);
    if (Rekursiv()) {
        // The rows after the first computed one follow through the column's own edges.
        if (SikrValPk(start) != nullptr)
            Top_Beregnn::Ugyldiggoer(start);
        return;
    }
    const Word last = SidsteOpd();
    for (Integer r = start; r <= last; ++r)
        UgyldiggoerRaekke(Word(r));
}

void Top_Soejll::GoerfaerdigRaekke(Word nr)
{
    if (nr > MaxRaekke)
        return;
    if (Rekursiv() && (Integer(nr) > TildeVindue || nr > ColumnIterMax))
        return;
    if (FSjlFOk)
        nr = 0;  // the row its invalidation went to: the one call fills every row
    if (GetValPk(nr) == nullptr && !Harformel()) {
        VisFrem(nr);
        GoerfaerdigBoern(nr);
        return;
    }
    Top_Beregnn::Goerfaerdig(nr);
}

void Top_Soejll::Goerfaerdig(Word nr)
{
    if (nr != HeleRaekker) {
        GoerfaerdigRaekke(nr);
        return;
    }
    if (Rekursiv()) {
        Top_Beregnn::Goerfaerdig(std::max(FDirNiv, FtildeNiv));
        return;
    }
    if (FSjlFOk) {
        GoerfaerdigRaekke(0);
        return;
    }
    const Word last = SidsteOpd();
    for (Integer r = 0; r <= last; ++r)
        GoerfaerdigRaekke(Word(r));
}

Top_Beregnn* Top_Soejll::CelleFormel(Word nr) const
{
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        if (e != nullptr && e->Fvar != nullptr && e->Fopdatmetode == topdatType::Hformel && e->Fnr == nr)
            return dynamic_cast<Top_Beregnn*>(e->Fvar);
    }
    return nullptr;
}

tValiditet Top_Soejll::RaekkeGyldig(Word nr)
{
    Integer last = SidsteNr();
    if (FEnkSoejll && nr < MaxRaekke)
        last = nr;
    if (Integer(nr) > last) {
        VisFrem(nr);
        return va_na;
    }
    tValPk* p = GetValPk(nr);
    if (nr < FDirNiv) {
        // A leading row: a typed value, or the value of its own cell formula.
        if (p == nullptr) {
            VisFrem(nr);
            return va_na;
        }
        if (Top_Beregnn* celle = CelleFormel(nr)) {
            celle->Goergyldig(0);
            double v = 0;
            if (celle->GetNumOk(0, v))
                p->SetVaerdi(v);
            else
                p->SetVali(celle->GetVali(0));
            p->SetGyldig(true);
            VisFrem(nr);
        } else if (!p->IsGyldig()) {
            // A typed value is valid as it stands; left invalid, its next change would not
            // reach the rows computed from it.
            p->SetGyldig(true);
            VisFrem(nr);
        }
        return p->GetVali();
    }
    if (nr < FtildeNiv) {
        // A start value of a tilde formula.
        if (p == nullptr) {
            VisFrem(nr);
            return va_na;
        }
        if (!p->IsGyldig()) {
            p->SetGyldig(true);
            VisFrem(nr);
        }
        return p->GetVali() == va_tal ? va_tal : va_na;
    }
    return Top_Beregnn::Goergyldig(nr);
}

tValiditet Top_Soejll::Goergyldig(Word nr)
{
    if (nr <= MaxRaekke)
        return RaekkeGyldig(nr);
    // The whole column: it has a value when some row holds a number.
    bool tal = false;
    const Integer last = SidsteNr();
    for (Integer r = 0; r <= last; ++r)
        if (RaekkeGyldig(Word(r)) == va_tal)
            tal = true;
    return tal ? va_tal : va_na;
}

tValiditet Top_Soejll::UdregnFormel(Word nr)
{
    if (FSjlFOk)
        return UdregnSjlFunk(nr);
    if (FTildeformel) {
        if (nr < FtildeNiv)
            return GetVali(nr);
        // Only a column that reads itself iterates; a column reading earlier rows of another
        // column has as many rows as that column.
        if (Rekursiv() && RekursivStop(Integer(nr) - FtildeNiv)) {
            putVali(nr, va_na);
            return va_na;
        }
    }
    return top_tabell::UdregnFormel(nr);
}

void Top_Soejll::TjekRekursiv()
{
    if (FTildeformel)
        FRekursivOk = RekursOk(this);
}

Word Top_Soejll::SidsteOpd()
{
    const Integer m = std::max(SidsteNr(), KortesteSoejleForaelder(this));
    return Word(std::clamp<Integer>(m, 0, MaxRaekke));
}

// ---- Names ----

void Top_Soejll::SetNewNameOk(const QString& MR, Word& ErrNr)
{
    ErrNr = 0;
    const QString old = GetNavn();
    if (DanskSammenlign(MR, old) == 0)
        return;
    // Checked before any program object is touched, so that a refused name changes nothing.
    QString s = MR;
    if (!s.isEmpty() && (!ErIdentifier(s) || !IngenTabelHarNavn(s, this))) {
        ErrNr = FejlINavn;
        return;
    }
    top_datt* p = old.isEmpty() ? nullptr : KLSjlHenviserTil(old, this);
    if (!s.isEmpty() && Dokument != nullptr) {
        top_datt* kl = nullptr;
        if (Dokument->FindKL(s, kl) && kl != nullptr) {
            // An empty column records the program variable instead of taking its name.
            if (EditHOk(tb_udtryk) && Novalues()) {
                Integer select = 0;
                PutHData(tb_udtryk, s, select, ErrNr);
                Name2Loekke();
            } else {
                ErrNr = FejlSoejleIKlarLoekke;
            }
            return;
        }
        top_datt* ks = nullptr;
        auto* kls = Dokument->FindKLSjl(s, ks) && ks != nullptr ? dynamic_cast<tKLSoejleHenvisning*>(ks) : nullptr;
        top_datt* h = nullptr;
        if (kls != nullptr && !kls->GetHenvisOk(h)) {
            // The program column hands its values over and refers to this column from now on.
            if (EditHOk(tb_udtryk)) {
                if (Novalues()) {
                    KopierValPkArr(kls->EgneVaerdier(), FValPkArr);
                    opdater(HeleRaekker);
                }
                kls->EgneVaerdier()->SletAlle();
            } else if (!kls->EgneTomme()) {
                ErrNr = FejlSoejleIKlarLoekke;
                return;
            }
            ks->Sletnavn();
            kls->SetHenvis(this);
        }
    }
    top_tabell::SetNewNameOk(s, ErrNr);
    if (p == nullptr || ErrNr != 0)
        return;
    // The program column that stood for the column under its old name gets it back, with a
    // copy of the values.
    auto* pk = dynamic_cast<tKLSoejleHenvisning*>(p);
    pk->SetHenvis(nullptr);
    KopierValPkArr(FValPkArr, pk->EgneVaerdier());
    p->SetNavn(old);
}

void Top_Soejll::Name2Formel()
{
    const QString s = GetNavn();
    Sletnavn();
    Fnavn = kLoekkeNavn;
    SetUdtryk(s);
    GentegnHead();
}

void Top_Soejll::Name2Loekke()
{
    Fnavn = kLoekkeNavn;
    GentegnHead();
}

// ---- Heading ----

void Top_Soejll::PutHData(tb_Felter feltnr, const QString& MR, Integer& select, Word& ErrNr)
{
    select = 0;
    ErrNr = 0;
    if (PutFriTekst(feltnr, MR))
        return;
    switch (feltnr) {
    case tb_navn:
        SetNewNameOk(MR, ErrNr);
        return;
    case tb_udtryk:
        PutUdtryk(MR, select, ErrNr);
        return;
    case tb_value:
        PutNData(0, MR, select, ErrNr);
        return;
    case tb_enhed:
        SetEnhed(MR);
        return;
    default:
        return;
    }
}

bool Top_Soejll::GetHData(tb_Felter Feltnr, QString& MR, Word max)
{
    if (TekstFeltOk(Feltnr, MR))
        return true;
    if (Feltnr == tb_navn)
        MR = GetNavn();
    else if (Feltnr == tb_value)
        GetNData(0, MR, max);
    else
        MR.clear();
    return true;
}

bool Top_Soejll::EditHOk(tb_Felter FeltNr)
{
    switch (FeltNr) {
    case tb_udtryk:
        // Typed values without an expression keep their expression field closed.
        return Harformel() || Novalues() || !FUdtryk.isEmpty();
    case tb_value:
        return EditNOk(0);
    default:
        return true;
    }
}

// ---- Cells ----

void Top_Soejll::PutNData(Word r, const QString& MR, Integer& select, Word& ErrNr)
{
    select = 0;
    ErrNr = 0;
    if (r > MaxRaekke) {
        ErrNr = 13;  // "Indeks udenfor grænser"
        return;
    }
    if (MR.isEmpty()) {
        if (GetValPk(r) != nullptr) {
            FValPkArr->SletEn(FEnkSoejll ? 0 : r);
            opdater(r);
        }
        return;
    }
    if (MR[0] == QLatin1Char('"') || MR[0] == QLatin1Char('\'')) {
        putText(r, MR.mid(1));
        return;
    }
    ClearCalcErr();
    double v = 0;
    if (!TekstTilTalOk(MR, v) || !PutInTal(r, v))
        ErrNr = FejlITal;
}

bool Top_Soejll::GetNData(Word r, QString& MR, Word max)
{
    const tValPk* p = GetValPk(r);
    if (p != nullptr && p->GetTextOk(MR))
        return true;
    tValiditet vali;
    double v = 0;
    MR = GetTalTilTabelOk(r, vali, v) ? TalTilTekst(FNumFormat, max, v) : QString();
    return true;
}

void Top_Soejll::GetInfoMR(Word r, QString& MR)
{
    MR.clear();
    const tValPk* p = GetValPk(r);
    if (p == nullptr || p->GetTextOk(MR))
        return;
    double v = 0;
    if (p->GetVaerdiOk(v))
        MR = TalTilTekst(FmtFuldPraecision, InfoBredde, v);
    else
        MR = ValiTekst(p->GetVali());
}

void Top_Soejll::GetCopyMR(Word r, QString& MR)
{
    MR.clear();
    const tValPk* p = GetValPk(r);
    if (p == nullptr)
        return;
    QString t;
    if (p->GetTextOk(t)) {
        MR = QLatin1Char('\'') + t;
        return;
    }
    tValiditet vali;
    double v = 0;
    if (GetTalTilTabelOk(r, vali, v))
        MR = TalTilTekst(FmtFuldPraecision, InfoBredde, v);
}

bool Top_Soejll::EditNOk(Word r)
{
    if (FUdtryk.isEmpty())
        return true;
    if (!Harformel())
        return false;  // a sequence: its rows come from the expression text
    return r < FtildeNiv && FDirNiv == 0;
}

void Top_Soejll::StepValue(Integer r, bool up)
{
    double v = 0;
    if (r < 0 || r > MaxRaekke || !GetNumOk(Word(r), v))
        return;
    double s = StepStoerrelse(FStep);
    if (!up)
        s = -s;
    double sum = 0;
    if (AddOk(sum, v, s) == 0)
        PutTal(Word(r), sum);
}

// ---- Numbers ----

bool Top_Soejll::PutInTal(Word nr, double V)
{
    if (nr > MaxRaekke || !TilSIOk(V))
        return false;
    PutTal(nr, V);
    return true;
}

void Top_Soejll::PutTal(Word nr, double V)
{
    tValPk* p = SikrValPk(nr);
    if (p == nullptr)
        return;
    p->SetVaerdi(V);
    opdater(nr);
}

void Top_Soejll::putText(Word nr, const QString& MR)
{
    tValPk* p = SikrValPk(nr);
    if (p == nullptr)
        return;
    p->SetText(MR);
    opdater(nr);
}

bool Top_Soejll::GetTalOk(Word nr, tValiditet& Vali, double& V)
{
    const tValPk* p = GetValPk(nr);
    if (p == nullptr) {
        Vali = va_na;
        V = 0;
        return false;
    }
    Vali = p->GetVali();
    return p->GetVaerdiOk(V);
}

bool Top_Soejll::GetTalTilTabelOk(Word nr, tValiditet& vali, double& V)
{
    return GetTalOk(nr, vali, V) && FraSIOk(V);
}

// ---- Rows ----

bool Top_Soejll::IndsaetFelter(Word nr, Word antal)
{
    const Integer last = SidsteNr();
    if (antal == 0 || Integer(nr) > last)
        return true;  // the rows past the end are empty already
    if (last + antal > MaxRaekke || !FValPkArr->MakeSpace(nr, antal))
        return false;
    opdater(HeleRaekker);
    return true;
}

void Top_Soejll::Rydfelter(Word nr, Word antal)
{
    const Integer last = SidsteNr();
    if (antal == 0 || Integer(nr) > last)
        return;
    const Integer slut = std::min<Integer>(Integer(nr) + antal - 1, last);
    for (Integer r = nr; r <= slut; ++r) {
        FValPkArr->SletEn(Word(r));
        opdater(Word(r));
    }
}

void Top_Soejll::Sletfelter(Word nr, Word antal)
{
    const Integer last = SidsteNr();
    if (last < Integer(nr) || antal == 0)
        return;
    antal = Word(std::min<Integer>(antal, last + 1 - nr));
    FValPkArr->RemoveSpace(nr, antal);
    for (Integer r = nr; r <= last; ++r) {
        opdater(Word(r));
        VisFrem(Word(r));
    }
}

void Top_Soejll::Rydalle()
{
    if (FValPkArr == nullptr)
        return;
    FValPkArr->SletAlle();
    opdater(HeleRaekker);
}

bool Top_Soejll::Novalues()
{
    const Integer last = SidsteNr();
    for (Integer r = 0; r <= last; ++r) {
        const tValPk* p = FValPkArr->GetValPk(Word(r));
        if (p != nullptr && p->GetVali() != va_tom)
            return false;
    }
    return true;
}
