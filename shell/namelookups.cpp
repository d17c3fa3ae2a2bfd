// The document's name lookups, as the main window serves them: names are unique across the value
// tables, the column tables, the programs' variables, columns, functions and procedures and the
// placeholders of names used before they are defined. Every lookup is a linear walk over the
// registries in slot order and the runner's own lookups; nothing here changes anything.

#include "datamodel/datobj.h"
#include "datamodel/namelists.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/userfunction.h"
#include "engine/text/danish.h"
#include "shell/felt.h"
#include "shell/mainwindow.h"
#include "shell/split4.h"
#include "shell/tabitem.h"
#include "tables/columntable.h"
#include "tables/valuetable.h"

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
    for (Word t = 1; t <= reg.Count(); ++t) {
        const T* tabel = reg.At(t);
        if (tabel == nullptr)
            continue;
        const unsigned n = size(*tabel);
        if (i < c + n) {
            s = linje(*tabel, Word(i - c));
            return true;
        }
        c += n;
    }
    return false;
}

unsigned Raekker(const ttbEnkel& t)
{
    return t.EVLen();
}

unsigned Soejler(const ttbSoejle& t)
{
    return t.NumCols();
}

template <class T, class Size>
unsigned SumAf(const tFeltRegistry<T>& reg, Size size)
{
    unsigned n = 0;
    for (Word t = 1; t <= reg.Count(); ++t)
        if (const T* tabel = reg.At(t))
            n += size(*tabel);
    return n;
}

}  // namespace

bool Tform1::FindEv(const QString& MR, top_datt*& aVar)
{
    aVar = nullptr;
    for (Word n = 1; n <= FTabEnkel.Count(); ++n)
        if (ttbEnkel* t = FTabEnkel.At(n))
            if (tEVTDatFelt* row = t->FindName(MR)) {
                aVar = row;
                return true;
            }
    return false;
}

bool Tform1::FindSojle(const QString& MR, top_datt*& aVar)
{
    aVar = nullptr;
    for (Word n = 1; n <= FTabSoejle.Count(); ++n)
        if (ttbSoejle* t = FTabSoejle.At(n))
            if (tSjlDatFelt* s = t->FindName(MR)) {
                aVar = s;
                return true;
            }
    return false;
}

bool Tform1::FindKL(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKL(MR) : nullptr, aVar);
}

bool Tform1::FindKLSjl(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKLSjl(MR) : nullptr, aVar);
}

bool Tform1::FindKLFunc(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKlFunc(MR) : nullptr, aVar);
}

bool Tform1::FindKLProc(const QString& MR, top_datt*& aVar)
{
    return FraLoeberen(FKlarLokke ? FKlarLokke->FindKlProc(MR) : nullptr, aVar);
}

TFelt* Tform1::FeltMedIndhold(tFeltType kind, Word nr) const
{
    for (Word i = 1; i <= FTablast; ++i)
        for (int p = 0; p < FeltPosAntal; ++p) {
            TFelt* f = FpTabs[i]->F4Split->GetFelt(static_cast<tFeltPos>(p));
            if (!f->Ertom() && f->MyTabNr == nr && f->FeltType() == kind)
                return f;
        }
    return nullptr;
}

bool Tform1::FindGraf(const QString& aCaption, tGrafFelt*& aVar)
{
    tTGraf* g = nullptr;
    const bool ok = FindGraf(aCaption, g);
    aVar = g;
    return ok;
}

bool Tform1::FindGraf(const QString& aCaption, tTGraf*& aVar)
{
    aVar = nullptr;
    for (Word n = 1; n <= FGrafFelt.Count(); ++n) {
        if (FGrafFelt.At(n) == nullptr)
            continue;
        const TFelt* f = FeltMedIndhold(Flt_Graf, n);
        if (f != nullptr && DanskSammenlign(UdenKantTegn(f->GetMyLabelText()), aCaption) == 0) {
            aVar = FGrafFelt.At(n);
            return true;
        }
    }
    return false;
}

Word Tform1::GetNumVars()
{
    unsigned n = SumAf(FTabEnkel, Raekker) + SumAf(FTabSoejle, Soejler);
    if (FKlarLokke != nullptr)
        n += unsigned(FKlarLokke->NumKLs()) + FKlarLokke->NumFuncs() + FKlarLokke->NumProcs() +
             FKlarLokke->NumKlSjl();
    if (UkendtListe != nullptr)
        n += UkendtListe->Flen();
    return static_cast<Word>(n);
}

QString Tform1::GetVarInfo(Word i)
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
        QString (*navn)(Tform1* w, Word j);
        const char* suffix;
    };
    const unsigned klAntal = FKlarLokke ? FKlarLokke->NumKLs() : 0;
    const unsigned funcAntal = FKlarLokke ? FKlarLokke->NumFuncs() : 0;
    const unsigned procAntal = FKlarLokke ? FKlarLokke->NumProcs() : 0;
    const unsigned sjlAntal = FKlarLokke ? FKlarLokke->NumKlSjl() : 0;
    const unsigned ukAntal = UkendtListe ? UkendtListe->Flen() : 0;
    const tGruppe grupper[] = {
        {klAntal, [](Tform1* w, Word j) { return w->FKlarLokke->GetKLNavn(j); }, "    (KLværdi)"},
        {funcAntal, [](Tform1* w, Word j) { return w->FKlarLokke->GetKlFuncNavnEx(j); }, "    (KLfunc)"},
        {procAntal, [](Tform1* w, Word j) { return w->FKlarLokke->GetKLProcNavnEx(j); }, "    (KLproc)"},
        {sjlAntal, [](Tform1* w, Word j) { return w->FKlarLokke->GetKLSjlNavn(j); }, "    (KLSøjle)"},
        {ukAntal,
         [](Tform1* w, Word j) {
             const top_datt* uk = w->UkendtListe->GetaVar(j);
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
