// The document: its registries and the freeing of contents, the modified state, and the name
// lookups across the holders of names. Every lookup is a linear walk over the registries in slot
// order and the runner's own lookups; nothing there changes anything.

#include "shell/document.h"

#include <utility>

#include "datamodel/datobj.h"
#include "datamodel/namelists.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"
#include "datamodel/userfunction.h"
#include "editing/qe3memo.h"
#include "engine/text/danish.h"
#include "graphs/field/tgraf.h"
#include "language/klokke.h"
#include "shell/felt.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

namespace {

// Unregisters and frees aContent when it is registered in reg; afArten tells whether it is a
// content of reg's kind at all.
template <class T>
bool SletFraRegister(tFeltRegistry<T>& reg, QWidget* aContent, bool& afArten)
{
    auto* t = qobject_cast<T*>(aContent);
    afArten = t != nullptr;
    const Word n = reg.IndexOf(t);
    if (n == 0)
        return false;
    delete reg.Take(n);
    return true;
}

// Every content of a registry, from the highest slot down, each slot cleared before its content
// goes.
template <class T>
void SletAlle(tFeltRegistry<T>& reg)
{
    while (reg.Count() > 0)
        delete reg.Take(reg.Count());
}

// A content's own change flag: the text of a program or note, the tables' and graphs' Modified.
bool Aendret(const tQe3Memo& m)
{
    return m.FTextChanged;
}
bool Aendret(const TtbBasis& t)
{
    return t.Modified();
}
bool Aendret(const tTGraf& g)
{
    return g.Modified();
}

void SaetUaendret(tQe3Memo& m)
{
    m.FTextChanged = false;
}
void SaetUaendret(TtbBasis& t)
{
    t.SetModified(false);
}
void SaetUaendret(tTGraf& g)
{
    g.SetModified(false);
}

}  // namespace

tDocument::~tDocument()
{
    Luk();
}

// ---- Registries ----

Word tDocument::NyNoteNr() const
{
    // The lowest free slot; notes use slots 1..14 although the registry has 15.
    Word n = 1;
    while (FNoter[n] != nullptr && n < NoteSlots)
        ++n;
    return n <= NoteSlots - 1 ? n : 0;
}

bool tDocument::SletFeltindhold(QWidget* aContent)
{
    // Every registry entry is cleared before its content is freed, so nothing reached from the
    // content's destruction finds a dangling entry.
    bool afArten = false;
    if (const bool slettet = SletFraRegister(FTabEnkel, aContent, afArten); afArten)
        return slettet;
    if (const bool slettet = SletFraRegister(FTabSoejle, aContent, afArten); afArten)
        return slettet;
    if (const bool slettet = SletFraRegister(FGrafFelt, aContent, afArten); afArten)
        return slettet;
    auto* memo = qobject_cast<tQe3Memo*>(aContent);
    if (memo == nullptr)
        return false;
    if (memo == FKlar || memo == FLokke) {
        if (memo == FKlar)
            FKlar = nullptr;
        else
            FLokke = nullptr;
        FKlarLokke->SletAlt();
        delete memo;
        return true;
    }
    return ForHverNote([this, memo](tQe3Memo* note, Word n) {
        if (note != memo)
            return false;
        FNoter[n] = nullptr;
        delete memo;
        return true;
    });
}

void tDocument::SletVars()
{
    ForHver(FTabEnkel, [](ttbEnkel* t, Word) { t->Sletall(); });
    ForHver(FTabSoejle, [](ttbSoejle* t, Word) { t->Sletall(); });
}

void tDocument::Luk()
{
    if (FFrigivet)
        return;
    FFrigivet = true;
    bool old;
    StopAutoOpdater(old);  // not switched on again: the document goes now
    // The graphs go first: their curves are children of the rows and columns they plot.
    SletAlle(FGrafFelt);
    // The rows go while every table is still registered (a row's dependants look up the names
    // they are left with), then the tables.
    SletVars();
    SletAlle(FTabEnkel);
    SletAlle(FTabSoejle);
    for (tQe3Memo** p : {&FKlar, &FLokke}) {
        tQe3Memo* memo = *p;
        *p = nullptr;
        delete memo;
    }
    FKlarLokke.reset();
    ForHverNote([this](tQe3Memo* note, Word n) {
        FNoter[n] = nullptr;
        delete note;
    });
    // The stop condition, then the name lists and the update queues.
    if (Top_Beregnn* stop = std::exchange(StopBetingelse, nullptr))
        SletDataObjekt(stop);
    LukDokument();
}

tGrafFelt* tDocument::GrafFelt(Word n) const
{
    return FGrafFelt.At(n);
}

// ---- Modified state ----

bool tDocument::SetGlobalModified()
{
    return !std::exchange(GlobalModified, true);
}

bool tDocument::ProjectChanged() const
{
    return FForm1Changed || ForHvertIndhold([](const auto* c, Word) { return Aendret(*c); });
}

void tDocument::ProjectSetUnchanged()
{
    FForm1Changed = false;
    ResetGlobalModified();
    ForHvertIndhold([](auto* c, Word) { SaetUaendret(*c); });
}

// ---- Name lookups ----

namespace {

// The runner hands its program objects back by their own classes, all of them data objects.
bool FraLoeberen(top_datt* fundet, top_datt*& aVar)
{
    aVar = fundet;
    return aVar != nullptr;
}

// A pane title without its leading and trailing blanks and control characters.
QString UdenKantTegn(const QString& s)
{
    qsizetype a = 0;
    qsizetype b = s.size();
    while (a < b && s.at(a).unicode() < 33)
        ++a;
    while (b > a && s.at(b - 1).unicode() < 33)
        --b;
    return s.mid(a, b - a);
}

// Line i of the variable list when it lies among the entries of the tables of reg, counted on
// from c (size: a table's entry count; linje: entry j's line); otherwise c moves past them all.
template <class T, class Size, class Linje>
bool TabelLinjeOk(const tFeltRegistry<T>& reg, Word i, unsigned& c, Size size, Linje linje, QString& s)
{
    return tDocument::ForHver(reg, [&](const T* tabel, Word) {
        const unsigned n = size(*tabel);
        if (i < c + n) {
            s = linje(*tabel, Word(i - c));
            return true;
        }
        c += n;
        return false;
    });
}

unsigned Raekker(const ttbEnkel& t)
{
    return t.EVLen();
}

unsigned Soejler(const ttbSoejle& t)
{
    return t.NumCols();
}

// The first row or column of that name in the tables of reg, in slot order; nil when none.
template <class T>
bool FindITabeller(const tFeltRegistry<T>& reg, const QString& MR, top_datt*& aVar)
{
    aVar = nullptr;
    return tDocument::ForHver(reg, [&](T* tabel, Word) {
        aVar = tabel->FindName(MR);
        return aVar != nullptr;
    });
}

template <class T, class Size>
unsigned SumAf(const tFeltRegistry<T>& reg, Size size)
{
    unsigned n = 0;
    tDocument::ForHver(reg, [&](const T* tabel, Word) { n += size(*tabel); });
    return n;
}

}  // namespace

bool tDocument::FindEv(const QString& MR, top_datt*& aVar)
{
    return FindITabeller(FTabEnkel, MR, aVar);
}

bool tDocument::FindSojle(const QString& MR, top_datt*& aVar)
{
    return FindITabeller(FTabSoejle, MR, aVar);
}

bool tDocument::FindKL(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKL(MR) : nullptr, aVar);
}

bool tDocument::FindKLSjl(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKLSjl(MR) : nullptr, aVar);
}

bool tDocument::FindKLFunc(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKlFunc(MR) : nullptr, aVar);
}

bool tDocument::FindKLProc(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKlProc(MR) : nullptr, aVar);
}

bool tDocument::FindGraf(const QString& aCaption, tGrafFelt*& aVar)
{
    tTGraf* g = nullptr;
    const bool ok = FindGraf(aCaption, g);
    aVar = g;
    return ok;
}

bool tDocument::FindGraf(const QString& aCaption, tTGraf*& aVar) const
{
    aVar = nullptr;
    return ForHver(FGrafFelt, [&](tTGraf* g, Word) {
        const TFelt* f = RudeMedIndhold(g);
        if (f == nullptr || DanskSammenlign(UdenKantTegn(f->GetMyLabelText()), aCaption) != 0)
            return false;
        aVar = g;
        return true;
    });
}

Word tDocument::GetNumVars()
{
    unsigned n = SumAf(FTabEnkel, Raekker) + SumAf(FTabSoejle, Soejler);
    if (FKlarLokke != nullptr)
        n += unsigned(FKlarLokke->NumKLs()) + FKlarLokke->NumFuncs() + FKlarLokke->NumProcs() +
             FKlarLokke->NumKlSjl();
    if (UkendtListe != nullptr)
        n += UkendtListe->Flen();
    return static_cast<Word>(n);
}

QString tDocument::GetVarInfo(Word i)
{
    unsigned c = 0;  // where the group being looked at starts

    // The rows of the value tables, then the column slots of the column tables, in slot order;
    // an empty row or column gives an empty line. A column whose name holds a parenthesis (the
    // "(Løkke)" of a column that records a program variable) is listed without the suffix.
    QString linje;
    if (TabelLinjeOk(FTabEnkel, i, c, Raekker,
                     [](const ttbEnkel& t, Word j) {
                         const QString s = t.GetEVInfo(j);
                         return s.isEmpty() ? s : s + QStringLiteral("    (værdi)");
                     },
                     linje))
        return linje;
    if (TabelLinjeOk(FTabSoejle, i, c, Soejler,
                     [](const ttbSoejle& t, Word j) {
                         const QString s = t.GetColName(j);
                         return s.isEmpty() || s.contains(u'(') ? s : s + QStringLiteral("    (søjle)");
                     },
                     linje))
        return linje;

    // The programs' names and the placeholders. A nameless entry is not listed: the index is
    // looked for in the groups after it.
    struct tGruppe {
        unsigned size;
        QString (*navn)(const tDocument* d, Word j);
        const char* suffix;
    };
    const unsigned klAntal = FKlarLokke ? FKlarLokke->NumKLs() : 0;
    const unsigned funcAntal = FKlarLokke ? FKlarLokke->NumFuncs() : 0;
    const unsigned procAntal = FKlarLokke ? FKlarLokke->NumProcs() : 0;
    const unsigned sjlAntal = FKlarLokke ? FKlarLokke->NumKlSjl() : 0;
    const unsigned ukAntal = UkendtListe ? UkendtListe->Flen() : 0;
    const tGruppe grupper[] = {
        {klAntal, [](const tDocument* d, Word j) { return d->FKlarLokke->GetKLNavn(j); }, "    (KLværdi)"},
        {funcAntal, [](const tDocument* d, Word j) { return d->FKlarLokke->GetKlFuncNavnEx(j); }, "    (KLfunc)"},
        {procAntal, [](const tDocument* d, Word j) { return d->FKlarLokke->GetKLProcNavnEx(j); }, "    (KLproc)"},
        {sjlAntal, [](const tDocument* d, Word j) { return d->FKlarLokke->GetKLSjlNavn(j); }, "    (KLSøjle)"},
        {ukAntal,
         [](const tDocument* d, Word j) {
             const top_datt* uk = d->UkendtListe->GetaVar(j);
             return uk != nullptr ? uk->GetNavn() : QString();
         },
         "    (ukendt)"},
    };
    for (const tGruppe& g : grupper) {
        if (i >= c && i < c + g.size) {
            const QString s = g.navn(this, Word(i - c));
            if (!s.isEmpty())
                return s + QString::fromUtf8(g.suffix);
        }
        c += g.size;
    }
    return QString();
}
