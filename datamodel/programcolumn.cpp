/*
 * Reads and writes look first in row 0 for a reference: with one they go on to the object referred
 * to, without one they use the own packages. The reference and the child edge to that object are
 * kept separately, so the methods that set or drop one must also see to the other, in the right
 * order. Own writes widen a range of changed rows or flag the whole column, and OpdaterAendringer
 * later turns this into announcements to the dependants.
 */
#include "datamodel/programcolumn.h"

#include "datamodel/tablecolumn.h"

#include <algorithm>
#include <vector>

Top_LoekkSjl::Top_LoekkSjl()
{
    FSlags = LoekkSjl;
    mSjlRaekker = &FValpkArr;  // what SjlTalOk reads while the column refers to nothing
}

Top_LoekkSjl::~Top_LoekkSjl()
{
    // Deleted without its first phase: the table column must not keep an edge to freed memory.
    SlipHenvisning();
}

Top_Soejll* Top_LoekkSjl::Soejle() const
{
    return dynamic_cast<Top_Soejll*>(Henvisning());
}

bool Top_LoekkSjl::GetHenvisOk(top_datt*& adatt) const
{
    adatt = Henvisning();
    return adatt != nullptr;
}

void Top_LoekkSjl::BlivBarn()
{
    Word nr;
    if (top_datt* h = Henvisning())
        h->TestOrAddChild(this, topdatType::sam, 0, nr);
}

// Removes the child edge only. Row 0 keeps its reference, so a caller that is to stop referring
// must also clear that package, and do it afterwards, because the object is found through it.
void Top_LoekkSjl::SlipHenvisning()
{
    if (top_datt* h = Henvisning())
        h->RemoveaChild(this);
}

void Top_LoekkSjl::OpdaterAendringer()
{
    const bool nogen = FFoersteAendret <= FSidsteAendret;
    // The range also takes in unchanged rows between its ends. Rows 5 to 36 differ by 31 and are
    // announced one by one; rows 5 to 37 differ by 32, so the whole column is announced. Changes
    // made in a table column are not noted in this range, so a referring column is announced whole
    // at every call.
    const bool hele = FAltAendret || Henvisning() != nullptr ||
                      (nogen && FSidsteAendret - FFoersteAendret >= MaxEnkeltRaekker);
    const Word fra = FFoersteAendret;
    const Word til = FSidsteAendret;
    // Reset before announcing, so that a row changed while the dependants react is kept for the
    // next call.
    FFoersteAendret = 0xFFFF;
    FSidsteAendret = 0;
    FAltAendret = false;
    if (hele) {
        opdater(HeleRaekker);
        return;
    }
    for (Integer r = fra; nogen && r <= til; ++r)
        opdater(Word(r));
}

void Top_LoekkSjl::SetHenvis(top_datt* aDatt)
{
    FAltAendret = true;
    // The old edge must go while row 0 still holds the old object; after the package is
    // overwritten it could not be found.
    if (Henvisning() != aDatt)
        SlipHenvisning();
    if (tValPk* p = EgenPakke(0))
        p->SetHenvis(aDatt);
    // Reads the new reference from row 0, so it must follow the write; after nil it does nothing.
    BlivBarn();
}

void Top_LoekkSjl::Genopstil()
{
    BlivBarn();
}

void Top_LoekkSjl::FjernForaelder(const top_datt* par)
{
    if (par != nullptr && Henvisning() == par) {
        // The match proves that row 0 has a package, so no null test is needed.
        FValpkArr.GetValPk(0)->SetHenvis(nullptr);
        FAltAendret = true;
    }
}

void Top_LoekkSjl::SetNewNameOk(const QString& MR, Word& ErrNr)
{
    // Copied by value, with update method and number, because the base call may drop the edges
    // that GetChildAt points to.
    std::vector<tVarRef> statistikker;
    for (Word i = 0; i < BoernLen(); ++i)
        if (const tVarRef* e = GetChildAt(i); e != nullptr && e->Fvar != nullptr && e->Fvar->FSlags == kumuu)
            statistikker.push_back(*e);
    top_datt::SetNewNameOk(MR, ErrNr);
    Word nr;
    for (const tVarRef& e : statistikker)
        TestOrAddChild(e.Fvar, e.Fopdatmetode, e.Fnr, nr);
}

void Top_LoekkSjl::FoerSlet()
{
    SlipHenvisning();
    // Only a reference is cleared here; an ordinary value in row 0 stays. From here on GetNavn
    // gives the own name.
    if (tValPk* p = FValpkArr.GetValPk(0); p != nullptr && p->GetVali() == va_henvis)
        p->SetHenvis(nullptr);
    Sletnavn();
    top_datt::FoerSlet();
}

QString Top_LoekkSjl::GetNavn() const
{
    const top_datt* h = Henvisning();
    return h != nullptr ? h->GetNavn() : Fnavn;
}

tValPk* Top_LoekkSjl::EgenPakke(Word nr)
{
    return SikrRaekkePk(FValpkArr, nr);
}

tValPk* Top_LoekkSjl::Pakke(Word nr)
{
    if (top_datt* h = Henvisning()) {
        Top_Soejll* s = dynamic_cast<Top_Soejll*>(h);
        return s != nullptr ? s->GetValPk(nr) : nullptr;
    }
    return FValpkArr.GetValPk(nr);
}

double Top_LoekkSjl::GetVaerdi(Word nr)
{
    if (top_datt* h = Henvisning())
        return nr == SelvAdresse ? ObjektTilTal(this) : h->GetVaerdi(nr);
    if (nr >= SelvAdresse)
        return ObjektTilTal(this);
    const tValPk* p = FValpkArr.GetValPk(nr);
    return p != nullptr ? p->GetVaerdi() : 0.0;
}

bool Top_LoekkSjl::GetVaerdiOk(Word nr, double& V)
{
    const tValPk* p = Pakke(nr);
    if (p == nullptr) {
        V = 0;
        return false;
    }
    return p->GetVaerdiOk(V);
}

Integer Top_LoekkSjl::SidsteNr()
{
    if (top_datt* h = Henvisning())
        return h->SidsteNr();
    return Integer(FValpkArr.Flen()) - 1;
}

tValiditet Top_LoekkSjl::GetVali(Word nr)
{
    if (top_datt* h = Henvisning()) {
        Top_Soejll* s = dynamic_cast<Top_Soejll*>(h);
        return s != nullptr ? s->GetVali(nr) : va_tom;
    }
    const tValPk* p = FValpkArr.GetValPk(nr);
    return p != nullptr ? p->GetVali() : va_tom;
}

tValiditet Top_LoekkSjl::Goergyldig(Word nr)
{
    if (top_datt* h = Henvisning())
        return h->Goergyldig(nr);
    if (nr > MaxRaekke)
        return va_tal;
    return GetVali(nr);
}

void Top_LoekkSjl::SetVaerdi(Word nr, double V)
{
    // True also for a row above 16000, where nothing is stored, so the lines below run only for a
    // referring column. If the object referred to is no table column, the value is dropped.
    if (GemEgenRaekke(nr, V))
        return;
    if (Top_Soejll* s = Soejle())
        s->PutTal(nr, V);
}

void Top_LoekkSjl::SetValiditet(Word nr, tValiditet aVali)
{
    if (Henvisning() != nullptr) {
        Top_Soejll* s = Soejle();
        if (s != nullptr && s->EditNOk(nr))
            s->putVali(nr, aVali);
        return;
    }
    if (tValPk* p = EgenPakke(nr)) {
        p->SetVali(aVali);
        NoterAendring(nr);
    }
}

void Top_LoekkSjl::setText(Word nr, const QString& atxt)
{
    if (Henvisning() != nullptr) {
        if (Top_Soejll* s = Soejle())
            s->putText(nr, atxt);
        return;
    }
    if (tValPk* p = EgenPakke(nr)) {
        p->SetText(atxt);
        NoterAendring(nr);
    }
}

bool Top_LoekkSjl::GetTxtOk(Word nr, QString& aTxt)
{
    const tValPk* p = Pakke(nr);
    return p != nullptr && p->GetTextOk(aTxt);
}

void Top_LoekkSjl::RydAlle()
{
    if (Henvisning() != nullptr) {
        if (Top_Soejll* s = Soejle())
            s->Rydalle();
        return;
    }
    FValpkArr.SletAlle();
    // Removed rows are not in the changed range, so the flag is what makes the next
    // OpdaterAendringer announce them.
    FAltAendret = true;
}

void Top_LoekkSjl::Rydfelter(Word nr, Word antal)
{
    if (Henvisning() != nullptr) {
        if (Top_Soejll* s = Soejle())
            s->Rydfelter(nr, antal);
        return;
    }
    const Word len = FValpkArr.Flen();
    if (antal == 0 || nr >= len)
        return;
    // All in one walk of the leaves: S := 0, 0 clears every row of the run before.
    FValpkArr.SletRaekker(nr, antal);
    FAltAendret = true;
}

bool Top_LoekkSjl::NoValues()
{
    // An empty column gives -1, so the loop does not run and the answer is true.
    const Integer last = SidsteNr();
    for (Integer r = 0; r <= last; ++r)
        if (GetVali(Word(r)) != va_tom)
            return false;
    return true;
}

bool Top_LoekkSjl::EgneTomme() const
{
    // Looks at the own rows even while referring; the reference in row 0 has the kind va_henvis,
    // so a referring column does not count as empty.
    for (Word r = 0; r < FValpkArr.Flen(); ++r)
        if (const tValPk* p = FValpkArr.GetValPk(r); p != nullptr && p->GetVali() != va_tom)
            return false;
    return true;
}
