/*
 * Keeps the document's objects in a graph of parent and child edges and recomputes values along
 * it. A change enters through opdater, which first invalidates everything below the changed row,
 * then computes it again, or just queues the row while automatic updating is off. A computed
 * object makes its parents valid first, pushes their values and runs its code on them, with an
 * explicit frame stack taking over once native calls nest too deeply. An edge is held at both
 * ends, so renaming and deleting have to detach both and have the dependants set up again from
 * their texts. Deletion runs in two phases: FoerSlet while the object is whole, then the
 * destructor.
 */
#include "datamodel/datobj.h"

#include "engine/text/danish.h"
#include "engine/text/debuglog.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/objektpulje.h"
#include "engine/expr/scanner.h"
#include "datamodel/documentservices.h"
#include "datamodel/namelists.h"
#include "datamodel/protocolwalk.h"
#include "datamodel/recalcstate.h"
#include "datamodel/textconstant.h"
#include "datamodel/updatequeues.h"

#include <memory>
#include <vector>

namespace {

// Indexed by the numeric value of tObjSlags, so the order must follow that enum; SlagsNavn answers
// with an empty string for a value beyond the end.
constexpr const char* kSlagsNavne[] = {
    "Datt", "Ukendtt", "Enkell", "Soejll", "Kumuu", "Diff", "Lokall", "Formell",
    "SFormell", "Plott", "Param", "Parfunkk", "Graff", "GrfStyrr", "AkseStyrr",
    "Løkke", "Begrænset løkke", "Løkkesøjle", "Funkk", "KLKumuu", "Stringg", "Tekst",
};

const QString kCrLf = QStringLiteral("\r\n");

// The row of an edge as the listings write it.
QString RaekkeTekst(Word nr)
{
    // The three special row values are not row numbers and get words; any other value is written
    // as a number.
    switch (nr) {
    case SelvAdresse:
        return QStringLiteral("adresse");
    case IngenOpdat:
        return QStringLiteral("NoOpdat");
    case HeleRaekker:
        return QStringLiteral("helesøjlen");
    default:
        return QString::number(nr);
    }
}

QString KantLinje(const tVarRef* edge, const QString& navn)
{
    QString s = navn + QLatin1Char(' ') + MetodeNavn(edge->Fopdatmetode) +
                QStringLiteral(". Nr:") + RaekkeTekst(edge->Fnr);
    if (const QString* udtryk = edge->Fvar->FormelTekst())
        s += QStringLiteral(" Udtryk: ") + *udtryk;
    return s + kCrLf;
}

// ---- Making valid on an explicit stack ----
//
// One frame per computed object whose parents are being visited, in the order of the recursion
// it replaces. The frames of all nested walks share one vector; each walk works above the index
// at which it started.
struct tGyldigRamme {
    // worst starts at va_tal and is raised by MaxVali with each parent's answer; it decides in the
    // end whether the formula is run at all.
    Top_Beregnn* obj;
    Word nr;
    Byte worst;
    Word i;  // the next parent edge to visit
};
// A push from a nested walk can move the frames, so code that calls out must reach them by index
// or work on a copy, not hold a reference.
std::vector<tGyldigRamme> gRammer;

// The request by which a walk that is too deep asks a parent to join it: set just before the
// parent's Goergyldig is called and answered by the computed-object Goergyldig of that very
// object and row at that very depth, which hands itself over instead of running.
struct tOverdragelse {
    const top_datt* obj = nullptr;
    Word nr = 0;
    int dybde = -1;
};
// These three carry one handover: gBed is the question, gOverdraget the object that answered, and
// kOverdraget a marker return value that must not be stored as a validity.
tOverdragelse gBed;
Top_Beregnn* gOverdraget = nullptr;
constexpr tValiditet kOverdraget = tValiditet(0xFF);

// Steps 1 to 3 of making row nr valid: true with the result when the object answers at once;
// false when its parents have to be visited (evaluation running is then set).
bool GyldigStart(Top_Beregnn* o, Word nr, tValiditet& res)
{
    tValPk* p = o->GetValPk(nr);
    // Without a value package there is nothing to compute, and a reader gets va_na.
    if (p == nullptr) {
        o->VisFrem(nr);
        res = va_na;
        return true;
    }
    // A valid row, or one without a formula, needs no computation. Readers learn only whether it
    // holds a number: a row stored as va_overflow, for instance, answers va_na. A row without a
    // formula keeps its stored value and is merely marked valid.
    if (p->IsGyldig() || !o->Harformel()) {
        res = p->GetVali() == va_tal ? va_tal : va_na;
        if (!p->IsGyldig()) {
            p->SetGyldig(true);
            o->VisFrem(nr);
        }
        return true;
    }
    // With a = b and b = a, the walk opens a, then b, then meets a again here. The valid mark set
    // on a is what GyldigSlut later hands to GyldigSvar when a's own frame closes.
    if (p->IsOpdat2()) {
        // Reached again while it is being evaluated: a circular definition.
        p->SetGyldig(true);
        res = va_cirkel;
        return true;
    }
    // From here on the caller owes a GyldigSlut for this row, which clears the mark; if it stayed
    // set, the next visit would be taken for a circle.
    p->Setopdat2(true);
    return false;
}

// Steps 5 to 9, once every parent has been visited.
tValiditet GyldigSlut(const tGyldigRamme& f)
{
    // The formula is run only when all parents gave numbers. Otherwise the worst answer among them
    // becomes this row's own validity, and no value is computed from unusable input.
    Byte worst = f.worst;
    if (worst == va_tal)
        worst = f.obj->UdregnFormel(f.nr);
    // The package is fetched again: the computation may have replaced it.
    tValPk* p = f.obj->GetValPk(f.nr);
    // The valid flag is read before it is set below, since at this point it tells whether the row
    // was reached again during its own evaluation.
    const tValiditet res = GyldigSvar(worst, p != nullptr && p->IsGyldig());
    if (p == nullptr)
        return res;
    p->SetVali(tValiditet(worst));
    p->Setopdat2(false);
    if (worst == va_vent)
        return res;  // stays invalid: the next Goerfaerdig tries again
    p->SetGyldig(true);
    f.obj->VisFrem(f.nr);
    return res;
}

// The parent's Goergyldig for the walk on top of the frames: natively while the nesting allows
// it, otherwise by taking a computed parent onto the explicit stack (true: a frame was pushed).
bool BesoegForaelder(top_datt* par, Word r, tValiditet& v)
{
    // The level object counts one more nesting for as long as the parent's call runs, which is
    // what ProtokolForDybt measures in the calls below it.
    if (!ProtokolForDybt()) {
        tDybdeNiveau level;
        v = par->Goergyldig(r);
        return false;
    }
    // The depth is part of the request so that the same object and row, reached further down by
    // another route, does not answer in place of this call.
    gBed = {par, r, ProtokolDybde()};
    gOverdraget = nullptr;
    v = par->Goergyldig(r);
    // Withdrawn at once, because a parent that computes its answer in another way leaves the
    // request standing, and a later call could match it by chance.
    gBed = {};
    if (v != kOverdraget)
        return false;
    Top_Beregnn* q = gOverdraget;
    gOverdraget = nullptr;
    if (q == nullptr) {
        v = va_na;
        return false;
    }
    // The parent taken over goes through the same opening steps as a native call; a frame is
    // pushed only if its own parents must be visited. Its result then reaches the frame below
    // through GoergyldigBeregn, not through v.
    if (GyldigStart(q, r, v))
        return false;
    gRammer.push_back({q, r, va_tal, 0});
    return true;
}

// The value stacks of evaluations, one per nesting level, kept between evaluations: index 0
// holds a value that is never popped, so the stack keeps its first page and an evaluation
// allocates nothing. The frame starts at index 1.
std::vector<std::unique_ptr<tStackArr>> gStakke;
// The number of stacks lent out now, and so the index of the next one to lend.
size_t gStakDybde = 0;

// Lends one value stack for the lifetime of a scope. An evaluation started while another is
// pushing values gets the next stack, so the two cannot mix. The stacks are held by pointer, so
// mStak stays good when gStakke grows. Loans must end in the reverse order of their start, which
// scopes ensure and copying would break.
class tLaantStak {
public:
    static constexpr Word Base = 1;

    tLaantStak()
    {
        if (gStakDybde == gStakke.size()) {
            gStakke.push_back(std::make_unique<tStackArr>());
            gStakke.back()->Push(0.0);
        }
        mStak = gStakke[gStakDybde++].get();
    }
    ~tLaantStak()
    {
        // Whatever a failed evaluation left is dropped down to the bottom value: with 4 values on
        // the stack, 3 are popped. The bottom value must still be there, or the unsigned count
        // would wrap.
        mStak->dummyPop(Word(mStak->Cnt() - Base));
        --gStakDybde;
    }
    tLaantStak(const tLaantStak&) = delete;
    tLaantStak& operator=(const tLaantStak&) = delete;

    tStackArr& Stak() { return *mStak; }

private:
    tStackArr* mStak;
};

// The compile error of a call with the wrong number of arguments.
constexpr Word FejlForkertAntal = 3;

// Orphans and owned sub-formulas found while dropping the parent edges go to the delete list.
void SamlForaeldreloes(Top_Beregnn* self, const tVarRef* edge)
{
    top_datt* par = edge->Fvar;
    // The queues are cleared of the sub-formula before it goes to the delete list, so that neither
    // works on it afterwards. A column also has the row of the lost cell formula updated.
    if (edge->Fopdatmetode == topdatType::Hformel || edge->Fopdatmetode == topdatType::Gformel) {
        // A sub-formula owned by this object.
        if (VentendeOpdateringer != nullptr)
            VentendeOpdateringer->Slet(par);
        if (GenopstilListe != nullptr)
            GenopstilListe->FjernEn(par);
        SletteListe->AddNew(par);
        if (self->FSlags == soejll)
            self->opdater(edge->Fnr);
        return;
    }
    // Shared parents go only when nobody uses them any more. The child counts are right because
    // SlipForaeldre has already taken self's edge off the parent. Kinds not named here live on
    // without children.
    switch (par->FSlags) {
    case ukendtt:
    case kumuu:
        if (par->BoernLen() == 0)
            SletteListe->AddNew(par);
        break;
    case diff:
        if (par->BoernLen() == 0) {
            // A derivative is also listed with the formula it was derived from and must leave that
            // list before it is deleted.
            if (Top_Beregnn* formel = par->DiffAf())
                formel->SletDBarn(par);
            SletteListe->AddNew(par);
        }
        break;
    case stringg:
        // A text constant is counted by its uses, one for each edge, rather than by its child
        // edges.
        if (static_cast<top_stringg*>(par)->DecRefCount() == 0)
            SletteListe->AddNew(par);
        break;
    case Lokall:
        SletteListe->AddNew(par);
        break;
    default:
        break;
    }
}

// The edges taken off self: its child edges go from the parents, and what nothing needs any
// more is deleted.
void SlipForaeldre(Top_Beregnn* self, const tVarListe& kanter)
{
    // The edges must already be off self, as TagForaeldre leaves them, so that nothing called from
    // here finds them in its parent list.
    OpretOpdateringskoeer();
    for (Word i = 0; i < kanter.Flen(); ++i) {
        const tVarRef* e = kanter.GetVRef(i);
        if (e->Fvar == nullptr)
            continue;
        self->RemoveFromParent(e->Fvar);
        SamlForaeldreloes(self, e);
    }
    // Deletion waits until the loop is done, because a later edge may name the same parent, for
    // example when a formula reads both x and x~.
    if (!SletteListe->Tom())
        SletteListe->SletAlle();
}

}  // namespace

QString SlagsNavn(tObjSlags s)
{
    const auto i = size_t(s);
    return i < std::size(kSlagsNavne) ? QString::fromUtf8(kSlagsNavne[i]) : QString();
}

tValiditet FejlKodeTilVali(Integer code)
{
    // The codes come from the evaluator. One that is not listed, such as the 14 that CallFunc
    // sets, ends as va_ukendt, so a new code needs a case here to give a more exact answer.
    switch (code) {
    case 0:
        return va_tal;
    case 1:
    case 2:
    case 4:
    case 5:
    case 12:
        return va_overflow;
    case 3:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 13:
        return va_outRange;
    default:
        return va_ukendt;
    }
}

void KopierValPk(const tValPk& src, tValPk& dst)
{
    // The content is copied by kind; for the kinds without content the validity itself is all
    // there is to copy.
    switch (src.GetVali()) {
    case va_tal: {
        double v = 0;
        src.GetVaerdiOk(v);
        dst.SetVaerdi(v);
        break;
    }
    case va_tekst: {
        QString s;
        src.GetTextOk(s);
        dst.SetText(s);
        break;
    }
    case va_henvis: {
        top_datt* d = nullptr;
        src.GetHenvisOk(d);
        dst.SetHenvis(d);
        break;
    }
    default:
        dst.SetVali(src.GetVali());
        break;
    }
    // The flags come last, so that they end up as in src whatever the setters above do to them.
    dst.SetGyldig(src.IsGyldig());
    dst.SetFaerdig(src.IsFaerfig());
    dst.SetOpdat(src.IsOpdat());
    dst.Setopdat2(src.IsOpdat2());
    dst.SetCTxt(src.IsCtxt());
}

void KopierValPkArr(const tValPkArr* src, tValPkArr* dst)
{
    if (src == nullptr || dst == nullptr)
        return;
    // Existing packages in dst are reused, so pointers to them held elsewhere stay good where a
    // row exists on both sides.
    const Word n = src->Flen();
    for (Word r = 0; r < n; ++r) {
        const tValPk* s = src->GetValPk(r);
        if (s == nullptr) {
            dst->SletEn(r);
            continue;
        }
        tValPk* d = dst->GetValPk(r);
        if (d == nullptr) {
            d = new tValPk;
            // When the array refuses the row it has not taken the new package over, so it is freed
            // here and the row is skipped.
            if (!dst->SetValPk(r, d)) {
                delete d;
                continue;
            }
        }
        KopierValPk(*s, *d);
    }
    // Surplus rows go from the end: with 3 rows in src and 5 in dst, rows 4 and 3 are deleted.
    while (dst->Flen() > n)
        dst->SletEn(Word(dst->Flen() - 1));
}

void SletDataObjekt(top_datt* obj)
{
    // The first phase needs a call of its own because a base destructor can no longer reach the
    // overrides of a derived class. FFoerSletKoert keeps it from running twice for an object
    // already prepared, and FSletter keeps opdater from queueing an object on its way out. Null is
    // accepted.
    if (obj == nullptr)
        return;
    if (!obj->FFoerSletKoert) {
        obj->FFoerSletKoert = true;
        obj->FSletter = true;
        obj->FoerSlet();
    }
    delete obj;
}

// ============================== top_datt ==============================

void* top_datt::operator new(std::size_t n)
{
    return tObjektPulje::Data().HentObjekt(n);
}

void top_datt::operator delete(void* p, std::size_t n)
{
    // The pool needs the same size as in operator new. When an object is deleted through a base
    // pointer, that rests on the destructor being virtual.
    tObjektPulje::Data().GivObjekt(p, n);
}

top_datt::top_datt() = default;

top_datt::~top_datt()
{
    UdmeldAfKoeer(this, false);
    UdmeldAfNavnelister(this);
    GlemVentendeKald(this);
    // A child that still names this object as parent (an object deleted without its first
    // phase) forgets it, so no edge is left to freed memory.
    tVarListe boern;
    // The list is taken off the object before the loop, so calls made from the loop cannot change
    // it underway.
    TagBoern(boern);
    for (Word i = 0; i < boern.Flen(); ++i)
        if (const tVarRef* e = boern.GetVRef(i); e->Fvar != nullptr)
            e->Fvar->FjernForaelder(this);
}

void top_datt::FoerSlet()
{
    // Overrides call this after their own teardown, so that queue entries made during it are
    // removed too.
    FSletter = true;
    UdmeldAfKoeer(this, true);
}

void top_datt::SetNavn(const QString& MR)
{
    // The error number is dropped: a refused name leaves the old one standing without notice. Call
    // SetNewNameOk where the caller must know.
    Word errNr = 0;
    SetNewNameOk(MR, errNr);
}

void top_datt::Debug_Vis()
{
    DebugSkriv(Debug_VisBoern(QString()));
}

double top_datt::GetVaerdi(Word nr)
{
    // A reference to the object itself is carried through the number stack as a number made from
    // its address; for other rows the plain object has just a fixed 1.0, which GetVaerdiOk marks
    // as no real value.
    return nr == SelvAdresse ? ObjektTilTal(this) : 1.0;
}

bool top_datt::GetVaerdiOk(Word, double& V)
{
    V = 1.0;
    return false;
}

void top_datt::Ugyldiggoer(Word nr)
{
    // The base object has no validity of its own and only passes the message on to its children.
    UgyldiggoerBoern(nr);
}

void top_datt::Goerfaerdig(Word nr)
{
    GoerfaerdigBoern(nr);
}

void top_datt::UgyldiggoerBoern(Word nr)
{
    ForHvertBarn(nr, [](top_datt* barn, Word r) { KaldUgyldiggoer(barn, r); });
}

void top_datt::GoerfaerdigBoern(Word nr)
{
    ForHvertBarn(nr, [](top_datt* barn, Word r) { KaldGoerfaerdig(barn, r); });
}

void top_datt::opdater(Word nr)
{
    // An object being deleted is not queued, since the batch would find it gone.
    if (!AutoOpdater) {
        // Queued for the batch; the queue is the one thing touched, so this stays short.
        if (!FSletter) {
            if (VentendeOpdateringer == nullptr)
                OpretOpdateringskoeer();
            VentendeOpdateringer->AddNew(this, nr);
        }
        return;
    }
    // The old state is put back at the end because an update can start inside another.
    const bool old = IOpdatering;
    IOpdatering = true;
    // All invalidation must be completed before anything is computed. Take b = 2a and y = a + b:
    // if y were computed while b still counted as valid, it would add the new a to the old b.
    Ugyldiggoer(nr);
    FuldfoerUgyldiggoer();
    Goerfaerdig(nr);
    FuldfoerGoerfaerdig();
    // The tilde and column-function lists follow once the ordinary dependants are finished, still
    // inside the update.
    OpdaterTildeLister();
    OpdaterSjlFLister();
    IOpdatering = old;
}

void top_datt::opdaterBoern(Word nr)
{
    ForHvertBarn(nr, [](top_datt* barn, Word r) { barn->opdater(r); });
}

// True means that avar was found, that is, avar depends on this object directly or through others.
// The start object is not itself a hit: asking for it succeeds only when a chain of edges leads
// back to it. FOtest must be false everywhere on entry, so two searches cannot overlap.
bool top_datt::RekursOk(top_datt* avar)
{
    // Depth first along the child edges with a visit mark on each object reached, so every
    // object is expanded once however many paths lead to it.
    std::vector<top_datt*> stak{this};
    std::vector<top_datt*> maerket{this};
    FOtest = true;
    bool fundet = false;
    while (!stak.empty() && !fundet) {
        top_datt* x = stak.back();
        stak.pop_back();
        for (Word i = 0; i < x->BoernLen(); ++i) {
            const tVarRef* e = x->GetChildAt(i);
            if (e == nullptr || e->Fvar == nullptr)
                continue;
            top_datt* c = e->Fvar;
            if (c == avar) {
                fundet = true;
                break;
            }
            if (!c->FOtest) {
                c->FOtest = true;
                maerket.push_back(c);
                stak.push_back(c);
            }
        }
    }
    // The marks are cleared also after an early hit; one left behind would hide that object from
    // the next search.
    for (top_datt* m : maerket)
        m->FOtest = false;
    return fundet;
}

void top_datt::RekChkTildeBoern()
{
    for (Word i = 0; i < BoernLen(); ++i)
        if (const tVarRef* e = GetChildAt(i); e != nullptr && e->Fvar != nullptr)
            e->Fvar->TjekRekursiv();
}

void top_datt::GenopstilBoern()
{
    bool old;
    // Automatic updating is off while edges are missing, so nothing is computed from a half-built
    // graph.
    StopAutoOpdater(old);
    OpretOpdateringskoeer();
    // The dependants are queued before the edges are dropped, as the child list is the only record
    // here of who they are.
    for (Word i = 0; i < BoernLen(); ++i)
        if (const tVarRef* e = GetChildAt(i); e != nullptr && e->Fvar != nullptr)
            GenopstilListe->AddNew(e->Fvar->TilGenopstil());
    while (BoernLen() > 0)
        FBoern->RemoveNr(Word(BoernLen() - 1));
    GenopstilListe->Genopstil();
    SetAutoOpdater(old);
}

bool top_datt::TestNewNameOk(const QString& MR)
{
    // Tests a name without changing anything. The present name and the empty name are accepted,
    // and so is a name held by a mere placeholder (datt or ukendtt), which SetNewNameOk can take
    // over.
    if (DanskSammenlign(MR, GetNavn()) == 0 || MR.isEmpty())
        return true;
    QString s = MR;
    if (!ErIdentifier(s))
        return false;
    top_datt* obj = nullptr;
    if (Dokument == nullptr || Dokument->FreeName(s, obj) || obj == nullptr || obj == this)
        return true;
    return obj->FSlags == datt || obj->FSlags == ukendtt;
}

void top_datt::SetNewNameOk(const QString& MR, Word& ErrNr)
{
    // ErrNr is 0 also when the name is unchanged and nothing is done; both refusals, a malformed
    // name and a name in use, give 16. An empty name is allowed and leaves the object nameless.
    ErrNr = 0;
    if (DanskSammenlign(MR, GetNavn()) == 0)
        return;
    QString s = MR;
    if (!s.isEmpty()) {
        if (!ErIdentifier(s)) {
            ErrNr = 16;
            return;
        }
        if (DanskSammenlign(s, GetNavn()) == 0)
            return;
        top_datt* holder = nullptr;
        if (Dokument != nullptr && !Dokument->FreeName(s, holder) && holder != nullptr && holder != this) {
            if (holder->FSlags != datt && holder->FSlags != ukendtt) {
                ErrNr = 16;
                return;
            }
            // If y = x + 1 was typed before x existed, y hangs on a placeholder named x. When this
            // object takes the name, y's edge is moved here, and the set-up at the end binds y to
            // the real x.
            if (holder->BoernLen() > 0) {
                // The dependants of the placeholder move over to this object.
                OpretOpdateringskoeer();
                tVarListe boern;
                holder->TagBoern(boern);
                for (Word i = 0; i < boern.Flen(); ++i) {
                    const tVarRef* e = boern.GetVRef(i);
                    if (e->Fvar == nullptr)
                        continue;
                    Word nr;
                    if (!TestOrAddChild(e->Fvar, e->Fopdatmetode, e->Fnr, nr))
                        GenopstilListe->AddNew(e->Fvar->TilGenopstil());  // set up all the same
                    e->Fvar->FjernForaelder(holder);
                }
                if (holder->FSlags == ukendtt && Dokument->UkendtListe != nullptr)
                    Dokument->UkendtListe->Remove(holder);
            }
        }
    }
    // The name must be in place before the dependants are set up, because their texts are then
    // read again by name.
    Fnavn = s;
    GenopstilBoern();
    RekChkTildeBoern();
}

QString top_datt::DebugNavn() const
{
    const QString navn = GetNavn();
    // The address tells nameless objects of the same kind apart in the listings.
    return (navn.isEmpty() ? SlagsNavn(FSlags) : navn) +
           QStringLiteral(" (%1)").arg(quintptr(this), 0, 16);
}

QString top_datt::Debug_VisBoern(const QString& sopl) const
{
    const QString navn = GetNavn();
    QString s = sopl + QStringLiteral("Børn til ") + (navn.isEmpty() ? SlagsNavn(FSlags) : navn) + kCrLf;
    for (Word i = 0; i < BoernLen(); ++i)
        if (const tVarRef* e = GetChildAt(i); e != nullptr && e->Fvar != nullptr)
            s += KantLinje(e, e->Fvar->DebugNavn());
    return s;
}

bool top_datt::TestOrAddChild(top_datt* aChild, topdatType opmet, Word Opdnr, Word& nr)
{
    return SikrBoern().FindOrCreate(aChild, opmet, Opdnr, nr);
}

tVarListe& top_datt::SikrBoern()
{
    // FBoern is null until an edge is first needed and then points to the list inside the object,
    // so it must not be deleted.
    if (FBoern == nullptr)
        FBoern = &FEgneBoern;
    return *FBoern;
}

void top_datt::TagBoern(tVarListe& ud)
{
    if (FBoern == nullptr)
        return;
    // The edges move to ud, which the callers pass in empty, and the object at once counts as
    // childless.
    ud.Byt(*FBoern);
    FBoern = nullptr;
}

void top_datt::RemoveaChild(const top_datt* aChild)
{
    if (FBoern != nullptr)
        FBoern->Remove(aChild);
}

// ============================== Top_ukendtt ==============================

Top_ukendtt::Top_ukendtt(const QString& aName, top_datt* aChild)
{
    Fnavn = aName;
    FSlags = ukendtt;
    SikrBoern();
    // The edge to the child that caused the placeholder is set on this end only; the child adds
    // its own parent edge.
    if (aChild != nullptr)
        FBoern->Add(aChild, topdatType::enk, 0);
}

Top_ukendtt::~Top_ukendtt()
{
    // Needed also here for an object deleted without its first phase; after FoerSlet the list is
    // empty and this does nothing.
    FjernFraBoern();
}

void Top_ukendtt::FoerSlet()
{
    FjernFraBoern();
    top_datt::FoerSlet();
}

void Top_ukendtt::FjernFraBoern()
{
    tVarListe boern;
    TagBoern(boern);
    for (Word i = 0; i < boern.Flen(); ++i)
        if (const tVarRef* e = boern.GetVRef(i); e->Fvar != nullptr)
            e->Fvar->FjernForaelder(this);
}

// ============================== Top_Locall ==============================

Top_Locall::Top_Locall(const QString& aName, top_datt* aChild)
{
    // Belongs to the formula that reads it: SamlForaeldreloes deletes it with that edge, without
    // asking for other children.
    FSlags = Lokall;
    Fnavn = aName;
    SikrBoern();
    if (aChild != nullptr)
        FBoern->Add(aChild, topdatType::enk, 0);
}

// ============================== Top_Beregnn ==============================

Top_Beregnn::Top_Beregnn() = default;

Top_Beregnn::~Top_Beregnn()
{
    // No parent may keep a child edge to this object (when the first phase did not run, or
    // when an edge was added to one end only).
    if (FForaeldre != nullptr) {
        for (Word i = 0; i < FForaeldre->Flen(); ++i) {
            const tVarRef* e = FForaeldre->GetVRef(i);
            if (e == nullptr || e->Fvar == nullptr)
                continue;
            // Repeated until the parent holds no edge to this object, because one parent can have
            // several, for different rows or methods.
            while (e->Fvar->FBoern != nullptr && e->Fvar->FBoern->SidsteAf(this) >= 0)
                RemoveFromParent(e->Fvar);
        }
    }
    delete FDBoern;
    // A single value lives inside the object; only a package set from outside is on the heap and
    // owned.
    if (FValpk != &FEgenPk)
        delete FValpk;
}

void Top_Beregnn::FoerSlet()
{
    // The name and the dependants go first, while the object is otherwise whole, then the
    // derivatives, and the parent edges last.
    Sletnavn();
    // An unnamed object's dependants are set up again all the same.
    if (BoernLen() > 0)
        GenopstilBoern();
    SletDBoern();
    SletForaeldre();
    top_datt::FoerSlet();
}

void Top_Beregnn::SetNavn(const QString& MR)
{
    top_datt::SetNavn(MR);
    // Formulas that read a derivative of this object hang on the derivative, not on this object,
    // so the base call does not reach them.
    GenopstilDBoernBoern();
}

double Top_Beregnn::GetVaerdi(Word nr)
{
    const tValPk* p = GetValPk(nr);
    return p != nullptr ? p->GetVaerdi() : 0.0;
}

void Top_Beregnn::Ugyldiggoer(Word nr)
{
    tValPk* p = GetValPk(nr);
    // An already invalid row ends the walk, on the rule that its dependants were invalidated
    // together with it. Setting a row valid before its parents would break this rule. The
    // under-way mark stops circles.
    if (p == nullptr || !p->IsGyldig() || p->IsOpdat())
        return;
    p->SetOpdat(true);
    UgyldiggoerBoern(nr);
    p->SetGyldig(false);
    p->SetFaerdig(false);
    p->SetOpdat(false);
}

void Top_Beregnn::Goerfaerdig(Word nr)
{
    tValPk* p = GetValPk(nr);
    if (p == nullptr || p->IsFaerfig() || p->IsOpdat())
        return;
    p->SetOpdat(true);
    const tValiditet v = Goergyldig(nr);
    // Fetched again here and below, since computing can replace or remove the package.
    p = GetValPk(nr);
    if (p == nullptr)
        return;
    // A row that waits is not finished and its dependants are not told; as it also stays invalid,
    // a later Goerfaerdig takes it up again.
    if (v != va_vent) {
        GoerfaerdigBoern(nr);
        p = GetValPk(nr);
        if (p == nullptr)
            return;
        p->SetFaerdig(true);
    }
    p->SetOpdat(false);
}

tValiditet Top_Beregnn::Goergyldig(Word nr)
{
    // All three must match, and the request is cleared at once so that it is answered a single
    // time.
    if (gBed.obj == this && gBed.nr == nr && gBed.dybde == ProtokolDybde()) {
        gBed = {};
        gOverdraget = this;
        return kOverdraget;
    }
    return GoergyldigBeregn(nr);
}

tValiditet Top_Beregnn::GoergyldigBeregn(Word nr)
{
    tValiditet res;
    if (GyldigStart(this, nr, res))
        return res;
    // Frames below this index belong to outer walks; this one is done when the stack is back at
    // that height.
    const size_t bund = gRammer.size();
    gRammer.push_back({this, nr, va_tal, 0});
    for (;;) {
        const size_t top = gRammer.size() - 1;
        // A copy, because the visit below can push frames and move the vector.
        const tGyldigRamme f = gRammer[top];
        // Once a circle or something worse is found, the remaining parents cannot improve the
        // answer and are skipped.
        if (f.worst < va_cirkel && f.i < f.obj->ForaelderLen()) {
            // Moved on before the visit, so that the frame continues with the next parent when it
            // comes to the top again.
            gRammer[top].i = Word(f.i + 1);
            const tVarRef* e = f.obj->GetParentAt(f.i);
            if (e == nullptr || e->Fvar == nullptr)
                continue;
            // The edge translates this object's row into the row it reads in the parent;
            // IngenOpdat means that this row asks nothing of the parent.
            const Word r = OpdNrTilBarn(f.nr, e);
            if (r == IngenOpdat)
                continue;
            tValiditet v;
            if (BesoegForaelder(e->Fvar, r, v))
                continue;  // the parent's frame is on top now
            MaxVali(gRammer[top].worst, v);
            continue;
        }
        const tValiditet v = GyldigSlut(f);
        gRammer.pop_back();
        if (gRammer.size() == bund)
            return v;
        // The finished object's answer counts for the frame that asked for it, just as a native
        // return value does above.
        MaxVali(gRammer.back().worst, v);
    }
}

tValiditet Top_Beregnn::UdregnFormel(Word nr)
{
    if (FCode.IsEmpty()) {
        putVali(nr, va_tom);
        return va_tom;
    }
    tLaantStak laant;
    tStackArr& stak = laant.Stak();
    // One value is pushed for each parent in list order, and 0.0 for a missing one, so that
    // positions in the frame keep matching the list. With parents 2 and 3 the stack is 0, 2, 3 and
    // the frame starts at the 2.
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        const double v = (e != nullptr && e->Fvar != nullptr) ? e->Fvar->GetVaerdi(OpdNrTilFar(nr, e)) : 0.0;
        stak.Push(v);
    }
    Integer err = 0;
    if (UdregnKodeOk(FCode, stak, tLaantStak::Base, err)) {
        const double v = stak.Pop();
        if (tValPk* p = GetValPk(nr))
            p->SetVaerdi(v);
        // Read back from the package rather than taken to be va_tal, since storing the value
        // settles its kind.
        return GetVali(nr);
    }
    // A failure without a code must not become va_tal, which is what code 0 would map to.
    const tValiditet k = err == 0 ? va_ukendt : FejlKodeTilVali(err);
    putVali(nr, k);
    return k;
}

void Top_Beregnn::CallFunc(tStackArr& CallStack, Integer& Err)
{
    // The arguments already lie on the caller's stack. With 5 values and 2 parameters the frame
    // starts at index 3, and the parents' values are pushed above the arguments. On success the
    // stack is cut to 3 and the result pushed, leaving 4 values.
    if (FCode.IsEmpty() || FNumParams > CallStack.Cnt()) {
        Err = 14;
        return;
    }
    const Word cnt0 = CallStack.Cnt();
    const Word base = Word(cnt0 - FNumParams);
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        const double v = (e != nullptr && e->Fvar != nullptr) ? e->Fvar->GetVaerdi(OpdNrTilFar(0, e)) : 0.0;
        CallStack.Push(v);
    }
    if (UdregnKodeOk(FCode, CallStack, base, Err)) {
        const double res = CallStack.Pop();
        CallStack.dummyPop(Word(CallStack.Cnt() - base));
        CallStack.Push(res);
        Err = 0;
        return;
    }
    // A failed call leaves the caller's stack as it came in.
    if (CallStack.Cnt() > cnt0)
        CallStack.dummyPop(Word(CallStack.Cnt() - cnt0));
    // The caller judges by Err, so a failure must not leave it at 0.
    if (Err == 0)
        Err = 14;
}

void Top_Beregnn::FjernForaelder(const top_datt* par)
{
    if (FForaeldre != nullptr)
        FForaeldre->Remove(par);
}

tValiditet Top_Beregnn::GetVali(Word nr)
{
    const tValPk* p = GetValPk(nr);
    return p != nullptr ? p->GetVali() : va_tom;
}

void Top_Beregnn::putVali(Word nr, tValiditet aVali)
{
    if (tValPk* p = GetValPk(nr))
        p->SetVali(aVali);
}

void Top_Beregnn::SetValpk(Word, tValPk* aValpk)
{
    // The object takes the package over and deletes it in its destructor. The row is ignored, as
    // there is a single package here.
    FValpk = aValpk;
}

void Top_Beregnn::MakeDiff(top_datt*, Top_Beregnn*& aNyDiff, Word& Err)
{
    // The default for kinds that cannot be differentiated: no object and error 9.
    aNyDiff = nullptr;
    Err = 9;
}

void Top_Beregnn::SletDBarn(const top_datt* aChild)
{
    if (FDBoern != nullptr)
        FDBoern->Remove(aChild);
}

void Top_Beregnn::GenopstilDBoern()
{
    // Last first, so that a derivative leaving the list while it is set up does not shift those
    // still to come.
    for (int i = int(DboernLen()) - 1; i >= 0; --i)
        if (const tVarRef* e = FDBoern->GetVRef(Word(i)); e != nullptr && e->Fvar != nullptr)
            e->Fvar->Genopstil();
}

void Top_Beregnn::NulstilDBoern()
{
    for (int i = int(DboernLen()) - 1; i >= 0; --i)
        if (const tVarRef* e = FDBoern->GetVRef(Word(i)); e != nullptr)
            if (auto* d = dynamic_cast<Top_Beregnn*>(e->Fvar))
                d->Nulstil();
}

void Top_Beregnn::GenopstilDBoernBoern()
{
    if (DboernLen() == 0)
        return;
    OpretOpdateringskoeer();
    // Every derivative, with its own derivatives, queues its dependants (last first).
    std::vector<Top_Beregnn*> stak{this};
    while (!stak.empty()) {
        Top_Beregnn* o = stak.back();
        stak.pop_back();
        for (int i = int(o->DboernLen()) - 1; i >= 0; --i) {
            const tVarRef* e = o->FDBoern->GetVRef(Word(i));
            auto* d = e != nullptr ? dynamic_cast<Top_Beregnn*>(e->Fvar) : nullptr;
            if (d == nullptr)
                continue;
            stak.push_back(d);
            for (int j = int(d->BoernLen()) - 1; j >= 0; --j)
                if (const tVarRef* c = d->GetChildAt(Word(j)); c != nullptr && c->Fvar != nullptr)
                    GenopstilListe->AddNew(c->Fvar->TilGenopstil());
        }
    }
    // Run once after all have been queued, so the set-up does not change the lists while they are
    // walked.
    GenopstilListe->Genopstil();
}

void Top_Beregnn::SletDBoern()
{
    if (DboernLen() == 0)
        return;
    bool old;
    StopAutoOpdater(old);
    OpretOpdateringskoeer();
    // The list is taken off first, so that a SletDBarn call coming from a deletion below finds no
    // list and cannot alter the one being walked.
    tVarListe* diffs = FDBoern;
    FDBoern = nullptr;
    for (Word i = 0; i < diffs->Flen(); ++i) {
        const tVarRef* e = diffs->GetVRef(i);
        if (e == nullptr || e->Fvar == nullptr)
            continue;
        top_datt* d = e->Fvar;
        // Its dependants lose their edge to it and are set up again.
        while (d->BoernLen() > 0) {
            const Word last = Word(d->BoernLen() - 1);
            top_datt* c = d->GetChildAt(last)->Fvar;
            d->FBoern->RemoveNr(last);
            if (c != nullptr) {
                c->FjernForaelder(d);
                GenopstilListe->AddNew(c->TilGenopstil());
            }
        }
        SletDataObjekt(d);
    }
    delete diffs;
    // The dependants are set up only when all the derivatives are gone, so none can bind to one
    // about to be deleted.
    GenopstilListe->Genopstil();
    SetAutoOpdater(old);
}

bool Top_Beregnn::GetNumOk(Word nr, double& V)
{
    const tValPk* p = GetValPk(nr);
    if (p == nullptr) {
        V = 0;
        return false;
    }
    return p->GetVaerdiOk(V);
}

QString Top_Beregnn::Debug_VisForaeldre(const QString& sopl) const
{
    const QString navn = GetNavn();
    QString s = sopl + QStringLiteral("Forældre til ") + (navn.isEmpty() ? SlagsNavn(FSlags) : navn);
    if (FEnkSoejll)
        s += QStringLiteral(" EnkSoejll ");
    s += kCrLf;
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        if (e == nullptr || e->Fvar == nullptr)
            return s + QStringLiteral("Fejl i forældreliste");
        const top_datt* par = e->Fvar;
        QString parNavn = par->DebugNavn();
        if (par->FSlags == plott || par->FSlags == paramm || par->FSlags == graff)
            parNavn = QStringLiteral("Top_") + parNavn;
        if (par->FSlags == diff && par->FormelTekst() == nullptr)
            parNavn += QStringLiteral(" uden FyVar");
        s += KantLinje(e, parNavn);
    }
    return s;
}

bool Top_Beregnn::FindOrCreateParent(top_datt* aVar, topdatType Opmet, Word Opdnr, Word& nr)
{
    // Makes this object's end of the edge only; the parent's end is made by TestOrAddChild. As
    // with the children, the list lies inside the object and is not to be deleted.
    if (FForaeldre == nullptr)
        FForaeldre = &FEgneForaeldre;
    return FForaeldre->FindOrCreate(aVar, Opmet, Opdnr, nr);
}

void Top_Beregnn::TagForaeldre(tVarListe& ud)
{
    if (FForaeldre == nullptr)
        return;
    ud.Byt(*FForaeldre);
    FForaeldre = nullptr;
}

void Top_Beregnn::RemoveFromParent(top_datt* Parent)
{
    if (Parent != nullptr)
        Parent->RemoveaChild(this);
}

void Top_Beregnn::SletForaeldre()
{
    if (FForaeldre == nullptr)
        return;
    // Taken off first, so that whatever runs meanwhile sees no parents.
    tVarListe foraeldre;
    TagForaeldre(foraeldre);
    SlipForaeldre(this, foraeldre);
}

void Top_Beregnn::SletForaeldreEfterFejl(Word fejl)
{
    // After a call with the wrong number of arguments the edges to functions are kept at both
    // ends. If f takes two parameters and the text says f(a), the edge to a goes but the one to f
    // stays, so a changed f still reaches this object and has it set up again.
    if (fejl != FejlForkertAntal || FForaeldre == nullptr)
        return SletForaeldre();
    tVarListe foraeldre;
    TagForaeldre(foraeldre);
    tVarListe andre;
    for (Word i = 0; i < foraeldre.Flen(); ++i) {
        const tVarRef* e = foraeldre.GetVRef(i);
        if (e->Fvar == nullptr)
            continue;
        const top_datt* par = e->Fvar;
        // An object with parameters counts as a function too, except a derivative, whose edge is
        // released so that it can be deleted when unused.
        const bool funktion = par->FSlags == funkk || (par->NumParams() > 0 && par->FSlags != diff);
        Word nr;
        if (funktion)
            FindOrCreateParent(e->Fvar, e->Fopdatmetode, e->Fnr, nr);
        else
            andre.FindOrCreate(e->Fvar, e->Fopdatmetode, e->Fnr, nr);
    }
    SlipForaeldre(this, andre);
}

void Top_Beregnn::SletCode()
{
    bool old;
    // Dropping the parents can call opdater for a column's rows; with automatic updating off these
    // are queued rather than computed with the parents gone and the code still there.
    StopAutoOpdater(old);
    SletForaeldre();
    FCode.Clear();
    SetAutoOpdater(old);
}
