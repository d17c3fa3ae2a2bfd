/*
 * Implements program variables and program statistics as nodes of the dependency graph. A variable
 * keeps its number or its reference in one value package, and nearly every method first asks
 * Henvisning() whether to answer itself or pass the request on; the child edge to the object
 * referred to has to follow that package. A statistic creates its computing object on demand in
 * Goergyldig, from named columns or from those Getsoejle bound, and GetVaerdi only reads what that
 * call computed. So binding comes first, then validity, then the value.
 */
#include "datamodel/programobjects.h"

#include "datamodel/colstats.h"
#include "datamodel/userfunction.h"
#include "datamodel/valuerow.h"

#include <bit>
#include <limits>

// ============================== top_Loekk ==============================

top_Loekk::top_Loekk()
{
    FSlags = Loekk;
}

top_Loekk::top_Loekk(const QString& EtNavn) : top_Loekk()
{
    Fnavn = EtNavn;
}

top_Loekk::~top_Loekk()
{
    // Deleted without its first phase: the object referred to must not keep an edge to it.
    SlipHenvisning();
}

void top_Loekk::FoerSlet()
{
    // The edge goes first: SlipHenvisning finds the object through the reference, which the next
    // step clears.
    SlipHenvisning();
    if (FValPk.GetVali() == va_henvis)
        FValPk.SetHenvis(nullptr);
    Sletnavn();
    top_datt::FoerSlet();
}

bool top_Loekk::GetHenvisOk(top_datt*& adatt) const
{
    adatt = nullptr;
    // A package of the reference kind that holds nil counts as no reference.
    return FValPk.GetHenvisOk(adatt) && adatt != nullptr;
}

void top_Loekk::BlivBarn()
{
    Word nr;
    if (top_datt* h = Henvisning())
        h->TestOrAddChild(this, topdatType::enk, 0, nr);
}

void top_Loekk::SlipHenvisning()
{
    if (top_datt* h = Henvisning())
        h->RemoveaChild(this);
}

void top_Loekk::SetHenvis(top_datt* aDatt)
{
    // The old edge must be dropped while the package still names the old object. Setting the same
    // object again keeps the edge and only refreshes the rest.
    if (Henvisning() != aDatt)
        SlipHenvisning();
    FValPk.SetHenvis(aDatt);
    if (aDatt == nullptr)
        FNumParams = 0;  // its own value is a plain number again
    else if (aDatt->FSlags == enkell || aDatt->FSlags == diff)
        FNumParams = aDatt->NumParams();
    // Set here and not cleared when the reference goes, since code compiled to call the variable
    // may outlive the reference.
    if (FNumParams != 0)
        FKaldbar = true;
    BlivBarn();
}

void top_Loekk::Genopstil()
{
    BlivBarn();
}

void top_Loekk::FjernForaelder(const top_datt* par)
{
    // The edge is not removed here, as the parent itself is going. Notices from objects other than
    // the one referred to change nothing.
    if (par != nullptr && Henvisning() == par) {
        FValPk.SetHenvis(nullptr);
        FNumParams = 0;
    }
}

QString top_Loekk::GetNavn() const
{
    const top_datt* h = Henvisning();
    return h != nullptr ? h->GetNavn() : Fnavn;
}

double top_Loekk::GetVaerdi(Word nr)
{
    // Tested before the reference, so that a referring variable also gives itself and not the
    // object behind it.
    if (nr == SelvAdresse)
        return ObjektTilTal(this);
    if (top_datt* h = Henvisning())
        return h->GetVaerdi(nr);
    // With FKaldbar set and 2.5 stored, row 0 gives 2.5 while row 3 gives the variable itself as
    // an object.
    return ErSelvRaekke(nr) ? ObjektTilTal(this) : FValPk.GetVaerdi();
}

void top_Loekk::CallFunc(tStackArr& CallStack, Integer& Err)
{
    top_datt* h = Henvisning();
    // An object without parameters cannot be called either, so it ends in the same status as no
    // reference.
    if (h == nullptr || h->NumParams() == 0) {
        Err = 14;  // the evaluator's "no result" (its header is not included beside the rows')
        return;
    }
    h->CallFunc(CallStack, Err);
}

tValiditet top_Loekk::GetVali()
{
    top_datt* h = Henvisning();
    if (h == nullptr)
        return FValPk.GetVali();
    // Only an object that is a Top_Beregnn can tell the kind of its row 0; a reference to another
    // sort of object reads as va_na.
    auto* b = dynamic_cast<Top_Beregnn*>(h);
    return b != nullptr ? b->GetVali(0) : va_na;
}

tValiditet top_Loekk::Goergyldig(Word nr)
{
    if (top_datt* h = Henvisning())
        return h->Goergyldig(nr);
    return EgenGyldighed(nr);
}

tValiditet top_Loekk::LaesGennemHenvisning(Word nr, double& v)
{
    // The class-qualified calls bypass virtual dispatch. Validity is asked first and v is left
    // untouched unless it is va_tal.
    const tValiditet k = top_Loekk::Goergyldig(nr);
    if (k == va_tal)
        v = top_Loekk::GetVaerdi(nr);
    return k;
}

bool top_Loekk::LoekkTalOk(double& v)
{
    if (GetVali() != va_tal) {
        v = 0;
        return false;
    }
    v = GetVaerdi(0);
    return true;
}

void top_Loekk::SetVaerdi(double V)
{
    if (Henvisning() == nullptr)
        FValPk.SetVaerdi(V);
    else if (auto* row = dynamic_cast<Top_enkell*>(Henvisning()))
        row->PutTal(V);
}

void top_Loekk::SetValiditet(tValiditet aVali)
{
    if (Henvisning() == nullptr)
        FValPk.SetVali(aVali);
    else if (auto* row = dynamic_cast<Top_enkell*>(Henvisning()))
        row->putVali(0, aVali);
}

tValiditet top_Loekk::EgenVali() const
{
    return FValPk.GetVali();
}

bool top_Loekk::EgetTalOk(double& V) const
{
    return FValPk.GetVaerdiOk(V);
}

// ============================== top_LimLoekk ==============================

top_LimLoekk::top_LimLoekk()
    : Fmin(std::numeric_limits<double>::denorm_min()), Fmax(std::bit_cast<double>(0x7FEE42D130773B76ull))
{
    // Replaces the Loekk set by the base constructor. GemEnkelt tests this flag, so stores to a
    // limited variable go through the virtual SetVaerdi and its range test.
    FSlags = LimLoekk;
}

top_LimLoekk::top_LimLoekk(const QString& Navn, double amin, double amax) : top_LimLoekk()
{
    Fnavn = Navn;
    SetRange(amin, amax);
}

void top_LimLoekk::SetVaerdi(double V)
{
    // Both ends belong to the range: with [0, 10], 10 is stored and 10.5 gives va_outRange. NaN
    // fails the comparisons and is out of range too.
    if (Fmin <= V && V <= Fmax)
        top_Loekk::SetVaerdi(V);
    else
        SetValiditet(va_outRange);
}

// ============================== top_KLKumuu ==============================

top_KLKumuu::top_KLKumuu(Word aId) : Fid(ColfKlasse(aId))
{
    FSlags = KLKumuu;
}

top_KLKumuu::~top_KLKumuu()
{
    SletKum();
    SlipSoejler();
}

void top_KLKumuu::FoerSlet()
{
    SletKum();
    SlipSoejler();
    top_datt::FoerSlet();
}

void top_KLKumuu::BlivBarn()
{
    Word nr;
    for (top_datt* s : {FSjl1, FSjl2})
        if (s != nullptr)
            s->TestOrAddChild(this, topdatType::enk, 0, nr);
}

void top_KLKumuu::SlipSoejler()
{
    for (top_datt* s : {FSjl1, FSjl2})
        if (s != nullptr)
            s->RemoveaChild(this);
}

void top_KLKumuu::Genopstil()
{
    BlivBarn();
}

void top_KLKumuu::FjernForaelder(const top_datt* par)
{
    if (par == nullptr)
        return;
    // Must come before the pointers are cleared, since it reads them. Losing a named column is
    // final, while losing a bound one only empties the binding, which a later call can fill again.
    if (FSjl1 == par || FSjl2 == par)
        FSoejleVaek = true;
    // Separate tests, because the same column may stand in both operands.
    if (FSjl1 == par)
        FSjl1 = nullptr;
    if (FSjl2 == par)
        FSjl2 = nullptr;
    if (FBundet1 == par)
        FBundet1 = nullptr;
    if (FBundet2 == par)
        FBundet2 = nullptr;
}

void top_KLKumuu::SletKum()
{
    top_Kumuu* k = Fkum;
    // Cleared before the deletion, so that anything reaching this statistic meanwhile finds no
    // computing object.
    Fkum = nullptr;
    SletDataObjekt(k);
}

top_datt* top_KLKumuu::SoejleB() const
{
    if (!ToSoejler())
        return nullptr;
    return FSjl2 != nullptr ? FSjl2 : FBundet2;
}

void top_KLKumuu::Getsoejle(tStackArr& aStak, Word Localptr, Word nr)
{
    const tKLMiljoe* miljoe = KLMiljoe();
    const Word antalLokale = miljoe != nullptr ? miljoe->KLNumLocals() : 0;
    double v = 0.0;
    if (nr < antalLokale) {
        const tStackArr* lokale = miljoe->KLLocStak();
        if (lokale != nullptr && nr < lokale->Cnt())
            v = lokale->GetDVal(nr);
    } else {
        // Frame slots are numbered after the program-level locals: with 3 of those, Localptr 10
        // and nr 4, the column is read from slot 11. A slot past the end leaves v at 0.
        const Integer i = Integer(Localptr) + nr - antalLokale;
        if (i < aStak.Cnt())
            v = aStak.GetDVal(Word(i));
    }
    auto* sjl = static_cast<top_datt*>(TalTilObjekt(v));
    if (sjl != nullptr && sjl->FSlags != soejll && sjl->FSlags != LoekkSjl)
        sjl = nullptr;
    // A column named in the program takes precedence over a bound one. Both operands are tested,
    // since one parameter may serve as both.
    if (FSjl1 == nullptr && nr == Fnr1)
        FBundet1 = sjl;
    if (ToSoejler() && FSjl2 == nullptr && nr == Fnr2)
        FBundet2 = sjl;
}

tValiditet top_KLKumuu::Goergyldig(Word nr)
{
    if (FSoejleVaek) {
        SletKum();
        return va_na;
    }
    top_datt* a = SoejleA();
    top_datt* b = SoejleB();
    // If the last call passed column A and this one passes B, the object over A is deleted here
    // and one over B is made below.
    if (Fkum != nullptr && (Fkum->FFar1 != a || Fkum->FFar2 != b))
        SletKum();  // another call passed other columns
    if (Fkum == nullptr) {
        if (a == nullptr || (ToSoejler() && b == nullptr))
            return va_na;
        // Classes 0 to 6 share one object type that is told which to compute; the two set classes
        // have types of their own.
        if (Fid <= 6)
            Fkum = new top_Kumuu(a, b, Fid);
        else if (Fid == ColfEnSoejle)
            Fkum = new top_SingleStat(a);
        else if (Fid == ColfToSoejler)
            Fkum = new top_DoubleStat(a, b);
        else
            return va_na;
    }
    // Computed anew at every read: a program column's rows may change without a word to the
    // statistic (cleared or given a text), and the reader takes the value right after this.
    Fkum->Ugyldiggoer(0);
    return Fkum->Goergyldig(nr);
}

double top_KLKumuu::GetVaerdi(Word nr)
{
    return Fkum != nullptr ? Fkum->GetVaerdi(nr) : 0.0;
}

bool top_KLKumuu::Passer(const top_Funkk* aFar, const top_datt* Sjl1, const top_datt* Sjl2, Word nr1,
                         Word nr2, Word ColfId) const
{
    // Ids are compared by class, so different ids of one class find the same statistic. One that
    // has lost a named column no longer matches, and a new one has to be made.
    if (FSoejleVaek || FKLFar != aFar || Fid != ColfKlasse(ColfId))
        return false;
    if (FSjl1 == Sjl1 && Fnr1 == nr1 && FSjl2 == Sjl2 && Fnr2 == nr2)
        return true;
    // Tested on the id asked for, because the class does not tell 21 from the other two-column
    // ids. A request for 21 over (y, x) thus finds the statistic over (x, y), one for 20 does not.
    const bool ordenLigegyldig = ColfId == 5 || ColfId == 6 || ColfId == 21;
    return ordenLigegyldig && FSjl1 == Sjl2 && Fnr1 == nr2 && FSjl2 == Sjl1 && Fnr2 == nr1;
}

// ============================== tKLColfList ==============================

top_KLKumuu* tKLColfList::FindColf(const top_Funkk* aFar, const Top_LoekkSjl* Sjl1,
                                   const Top_LoekkSjl* Sjl2, Word nr1, Word nr2, Word ColfId) const
{
    for (Word i = 0; i < Flen(); ++i)
        if (top_KLKumuu* k = GetEntry(i); k != nullptr && k->Passer(aFar, Sjl1, Sjl2, nr1, nr2, ColfId))
            return k;
    return nullptr;
}

void tKLColfList::AddOne(Word ColfId, top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1,
                         Word nr2, top_KLKumuu*& Kum)
{
    // The base list creates the entry and fills in its columns; only then can BlivBarn attach it
    // to them.
    tKLColfListe::AddOne(ColfId, aFar, Sjl1, Sjl2, nr1, nr2, Kum);
    if (Kum != nullptr)
        Kum->BlivBarn();
}
