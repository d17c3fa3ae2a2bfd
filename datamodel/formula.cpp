/*
 * Turns the text of a formula into code and ties the formula to the objects it reads. SetUdtryk
 * drops the old parent edges and calls InstallerFormel, which compiles the text with the formula
 * as answerer: names met by the compiler come to IdHandle, which finds the object, makes an edge
 * on both sides as BestemOpdatering chooses, and answers with a frame slot. Slots count the
 * parameters first and then the parent edges, so the parent list and the code belong together. A
 * name not yet defined gives a placeholder as parent and a formula without code, until Genopstil
 * compiles the kept text again.
 */
#include "datamodel/formula.h"

#include "engine/expr/compiler.h"
#include "engine/text/danish.h"
#include "engine/expr/emitter.h"
#include "engine/expr/scanner.h"
#include "engine/expr/vocabulary.h"
#include "datamodel/documentservices.h"
#include "datamodel/edgepair.h"
#include "datamodel/namelists.h"
#include "datamodel/recalcstate.h"
#include "datamodel/textconstant.h"
#include "datamodel/updatequeues.h"

#include <vector>

namespace {

// Marks carried in k together with DirParam: kSoejleArg for an argument that has to be a column,
// kNavneArg for one where an undefined name is taken as a text.
constexpr Integer kSoejleArg = 's';
constexpr Integer kNavneArg = 'n';

// The compile error word is process-wide: a caller's error survives a nested compilation.
class tGemtUdtrFejl {
public:
    tGemtUdtrFejl() : mGemt(UdtrFejlNr()) {}
    ~tGemtUdtrFejl() { GenskabUdtrFejl(mGemt); }
    tGemtUdtrFejl(const tGemtUdtrFejl&) = delete;
    tGemtUdtrFejl& operator=(const tGemtUdtrFejl&) = delete;

private:
    Word mGemt;
};

}  // namespace

// ============================== top_formell ==============================

top_formell::top_formell()
{
    FSlags = formell;
}

top_formell::~top_formell() = default;

void top_formell::FoerSlet()
{
    SletFormel();
    FParList.clear();
    Top_Beregnn::FoerSlet();
}

// Compiles the stored text again. The guard stops a circle of formulas that set each other up from
// coming back into this one while it is being compiled.
void top_formell::Genopstil()
{
    if (FGenopstiller)
        return;
    FGenopstiller = true;
    SetUdtryk(FUdtryk);
    FGenopstiller = false;
}

void top_formell::SetUdtryk(const QString& text)
{
    bool old;
    // The previous state is kept in old and put back at the end, so the nested stop in
    // InstallerFormel does not start updates while the edges are half built.
    StopAutoOpdater(old);
    // InstallerFormel does not remove old parents before it compiles; left in place they would
    // stay as dependencies of the new text and shift its slot numbers.
    SletForaeldre();
    InstallerFormel(this, text);
    SetAutoOpdater(old);
    // Updates run at the restore may have compiled other formulas meanwhile.
    GenskabUdtrFejl(FFejlNr);
}

void top_formell::SletFormel()
{
    bool old;
    StopAutoOpdater(old);
    SletCode();
    FUdtryk.clear();
    FHarformel = false;
    SetAutoOpdater(old);
}

// A formula in error counts as changed, so entering the same text compiles it again; FUdtryk then
// holds the text from before the refused one. A formula that only waits for a name has Ffejl false
// and can count as unchanged.
bool top_formell::UdtrykUaendret(const QString& MR) const
{
    return !Ffejl && DanskSammenlign(MR, FUdtryk) == 0;
}

void top_formell::SetParListe(const QString& parList, Word count)
{
    // Compared before the fields are overwritten. Readers are set up again because their edges and
    // calls depend on the number of parameters. The formula's own text is not compiled here,
    // though its slots count from FNumParams.
    const bool aendret = count != FNumParams || DanskSammenlign(parList, FParList) != 0;
    FParList = parList;
    FNumParams = count;
    if (aendret && BoernLen() > 0)
        GenopstilBoern();
}

// Looks among the parameters first, so a parameter hides a local of the same name. A parameter's
// slot is its position in the list; a local's is FNumParams plus its parent index, so with 2
// parameters the local at parent 1 has slot 3.
bool top_formell::FindLocalNameOk(const QString& aName, Word& nr)
{
    Word pos = 0;
    if (!FParList.isEmpty() && NavnIListe(aName, FParList, pos)) {
        nr = pos;
        return true;
    }
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        if (e != nullptr && e->Fvar != nullptr && e->Fvar->FSlags == Lokall &&
            DanskSammenlign(e->Fvar->GetNavn(), aName) == 0) {
            nr = Word(FNumParams + i);
            return true;
        }
    }
    return false;
}

// Chooses the edge pair from the kind of object read and the form of the reference. k goes both
// ways: on entry it can be an index, an argument mark or a statistic's number; for a callable
// object it leaves with what the call must match. When err is set, the edge arguments may still
// hold the caller's defaults.
void top_formell::BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k,
                                   topdatType& BarnOpd, topdatType& FarOpd, Word& BarnNr, Word& FarNr)
{
    using enum topdatType;
    err = 0;
    switch (aVar->FSlags) {
    case enkell:
        if (indir == NoBracket) {
            k = aVar->NumParams();
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k), enk, 0);
        } else if (indir == DirParam) {
            // A row cannot stand in for a column (5), and a row with parameters cannot be passed
            // as a plain argument (3).
            if (k == kSoejleArg)
                err = 5;
            else if (aVar->NumParams() != 0)
                err = 3;
            else
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, enk, 0);
        } else {
            err = 5;
        }
        return;
    case soejll:
    case LoekkSjl:
        if (indir == Dirbracket) {
            // A fixed index goes into both edges: index 3 gives the parent edge ind 3 and the
            // child edge dir 3. The sign is tested first because the cast to Word cannot keep a
            // negative number.
            if (k < 0)
                err = 15;
            else
                Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, Word(k), dir, Word(k));
        } else if (indir == IndBracket || (indir == DirParam && k == kSoejleArg)) {
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, ind, 0);
        } else if (indir == DirParam) {
            err = 5;
        } else {
            err = 5;
            Ffejl = true;
        }
        return;
    case kumuu:
        if (indir == DirColf)
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k), enk, 0);
        else
            err = 5;
        return;
    case diff:
        // One argument, since IdHandle refuses the derivative mark on a row whose parameter count
        // is not 1.
        k = 1;
        Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, 1, enk, 0);
        return;
    case Loekk:
    case LimLoekk:
        if (indir == NoBracket) {
            k = aVar->NumParams();
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k), enk, 0);
        } else if (indir == DirParam) {
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, enk, 0);
        } else {
            err = 5;
        }
        return;
    case funkk:
        if (!aVar->IsFunk()) {
            err = 20;
        } else if (indir == NoBracket) {
            // The edge number holds only the low 16 bits of the parameter code; the full code goes
            // back to the caller in k.
            k = aVar->DanParamKode();
            Kant(BarnOpd, FarOpd, BarnNr, FarNr, enk, Word(k & 0xFFFF), enk, 0);
        } else {
            err = 5;
        }
        return;
    case stringg:
        // The text constant itself is passed, so that the function can read its text.
        Kant(BarnOpd, FarOpd, BarnNr, FarNr, ind, SelvAdresse, enk, 0);
        return;
    default:
        k = 0;
        Kant(BarnOpd, FarOpd, BarnNr, FarNr, ejauto, 0, enk, 0);
        return;
    }
}

// Finds or makes the placeholder for navn and enters this formula as its child; the parent edge is
// left to the caller. Err is written only on failure, so a value set beforehand survives success.
top_datt* top_formell::Pladsholder(const QString& navn, Word& Err)
{
    tUkendtList* liste = Dokument != nullptr ? Dokument->UkendtListe : nullptr;
    if (liste == nullptr) {
        Err = 10;  // no document to keep placeholders: the name stays undefined
        return nullptr;
    }
    top_datt* uk = liste->FindName(navn);
    Word nr;
    if (uk == nullptr)
        liste->AddOne(this, navn, uk);
    else if (!uk->TestOrAddChild(this, topdatType::enk, 0, nr))
        uk = nullptr;
    if (uk == nullptr)
        Err = 6;
    return uk;
}

// Finds the column named at position j of liste. False comes with Ffejl set and a number in Err:
// 17 when the list has no such name, 5 when the name belongs to something other than a column, 10
// when it is still undefined.
bool top_formell::BindSoejleArgument(const QString& liste, Word j, top_datt*& sjl, Word& Err)
{
    QString navn;
    if (!NteParam(liste, j, navn)) {
        Ffejl = true;
        Err = 17;
        return false;
    }
    if (Dokument != nullptr && Dokument->FindSojle(navn, sjl) && sjl != nullptr)
        return true;
    top_datt* found = nullptr;
    const bool fri = Dokument == nullptr || Dokument->FreeName(navn, found);
    Ffejl = true;
    // FreeName counts a placeholder as found, so that kind is let through here: the column may
    // still come.
    if (!fri && found != nullptr && found->FSlags != ukendtt) {
        Err = 5;
        return false;
    }
    // Waits for the column: only the placeholder is kept as parent.
    SletForaeldre();
    // Set before the call, because Pladsholder leaves Err alone when it succeeds, and 10 is what
    // makes InstallerFormel let the formula wait.
    Err = 10;
    top_datt* uk = Pladsholder(navn, Err);
    Word nr;
    if (uk != nullptr && !FindOrCreateParent(uk, topdatType::enk, 0, nr))
        Err = 6;
    return false;
}

// Handles a name that no object has. True only for a text constant, which IdHandle then ties like
// other objects. For a placeholder both edges are made here and the answer is false with Err 10,
// although avar points to the placeholder.
bool top_formell::BindFrit(const QString& aName, tIndirection Indir, Integer k, top_datt* found,
                           top_datt*& avar, Word& Err)
{
    if ((Indir == DirParam && k == kNavneArg) || Indir == dirTekst) {
        if (Dokument == nullptr || Dokument->TxtListe == nullptr) {
            Err = 10;
            return false;
        }
        top_stringg* t = nullptr;
        Dokument->TxtListe->FindOrAdd(aName, t);
        avar = t;
        return true;
    }
    // The name is not defined yet: the formula waits for it as a child of its placeholder.
    Word nr;
    // An existing placeholder is reused, so that formulas waiting for the same name hang on one
    // object; it only needs this formula as a child.
    top_datt* uk = found;
    if (uk == nullptr)
        uk = Pladsholder(aName, Err);
    else if (!uk->TestOrAddChild(this, topdatType::enk, 0, nr))
        uk = nullptr;
    avar = uk;
    if (uk == nullptr) {
        if (Err == 0)
            Err = 6;
        return false;
    }
    if (!FindOrCreateParent(uk, topdatType::enk, 0, nr)) {
        Err = 6;
        return false;
    }
    // InstallerFormel reads 10 as waiting and clears Ffejl again.
    Err = 10;
    Ffejl = true;
    return false;
}

// Tries in turn a local declaration, a column statistic, the formula's own parameters and locals,
// and the document's names. The answer is FNumParams plus the parent index: with 1 parameter,
// parent 2 is slot 3. A result of 0 is ambiguous alone, being also the first parameter's slot, so
// Err has to be read with it.
Word top_formell::IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k, top_datt*& avar)
{
    Err = 0;
    avar = nullptr;
    // With an error already pending no more edges are made; Err stays 0, as the error word holds
    // the number.
    if (UdtrFejlNr() != 0) {
        k = 0;
        return 0;
    }
    if (Indir == dirLokall) {
        // The local lives as a parent of the formula, which is how FindLocalNameOk finds it later
        // in the same text. Without the edge nothing would hold it, so it is deleted at once.
        auto* lokal = new Top_Locall(aName, this);
        Word i;
        if (!FindOrCreateParent(lokal, topdatType::enk, 0, i)) {
            SletDataObjekt(lokal);
            Err = 6;
            return 0;
        }
        k = 0;
        avar = lokal;
        return Word(FNumParams + i);
    }
    if (Indir == DirColf) {
        top_datt* s1 = nullptr;
        top_datt* s2 = nullptr;
        if (!BindSoejleArgument(aName, 0, s1, Err))
            return 0;
        // s2 stays nil for a statistic of one column; FindColf and AddOne get the same pair, so an
        // existing statistic is shared instead of made twice.
        if (ColfSjlAntal(Word(k)) == 2 && !BindSoejleArgument(aName, 1, s2, Err))
            return 0;
        tColfList* colf = Dokument != nullptr ? Dokument->ColfListe : nullptr;
        if (colf != nullptr) {
            avar = colf->FindColf(s1, s2, Word(k));
            if (avar == nullptr)
                colf->AddOne(s1, s2, Word(k), avar);
        }
        if (avar == nullptr) {
            // No statistic can be made for these columns.
            Ffejl = true;
            Err = 5;
            return 0;
        }
    } else {
        Word nr;
        if (FindLocalNameOk(aName, nr)) {
            k = 0;
            return nr;
        }
        top_datt* found = nullptr;
        // A placeholder makes FreeName answer false, but the name is still undefined; it counts as
        // free here and is handed on in found for reuse.
        const bool fri = Dokument == nullptr || Dokument->FreeName(aName, found) ||
                         (found != nullptr && found->FSlags == ukendtt);
        if (fri) {
            if (!BindFrit(aName, Indir, k, found, avar, Err))
                return 0;
        } else {
            avar = found;
        }
        if (avar->FSlags == enkell && Indir == dirDiff) {
            k = 1;
            auto* raekke = static_cast<Top_Beregnn*>(avar);
            if (raekke->FNumParams != 1) {
                Err = 24;
                avar = nullptr;
                return 0;
            }
            Top_Beregnn* d = nullptr;
            // In and out: the parameter number on entry, here the first, and the error number on
            // return.
            Word e = 0;
            raekke->MakeDiff(nullptr, d, e);
            if (e == 10) {
                // The function has no formula yet: this formula waits for it on an ordinary
                // edge, and the function sets its readers up again when it gets one.
                VentPaaFunktion(raekke);
                Err = 10;
                avar = nullptr;
                return 0;
            }
            if (e != 0 || d == nullptr) {
                Ffejl = true;
                Err = e != 0 ? e : Word(9);
                avar = nullptr;
                return 0;
            }
            // From here the derivative takes the row's place, so the edges below go to it and not
            // to the row.
            avar = d;
        }
    }
    topdatType barnOpd = topdatType::enk;
    topdatType farOpd = topdatType::enk;
    Word barnNr = 0;
    Word farNr = 0;
    BestemOpdatering(avar, Indir, Err, k, barnOpd, farOpd, barnNr, farNr);
    Word i = 0;
    Word n = 0;
    // The index i of the parent edge becomes the slot in the code. The child edge is tried only
    // when this one was made.
    if (Err == 0 && !FindOrCreateParent(avar, farOpd, farNr, i))
        Err = 6;
    if (Err == 0 && !avar->TestOrAddChild(this, barnOpd, barnNr, n))
        Err = 6;
    if (Err != 0) {
        // A text constant made for this reference and kept by no edge goes again.
        const bool udenKant = FForaeldre == nullptr || FForaeldre->SidsteAf(avar) < 0;
        const bool iListen = Dokument != nullptr && Dokument->TxtListe != nullptr &&
                             Dokument->TxtListe->IndexAf(avar) >= 0;
        // DecRefCount changes the count, so it stands last: it runs only for a text constant that
        // has no edge here and is not in the shared list.
        if (avar->FSlags == stringg && udenKant && !iListen &&
            static_cast<top_stringg*>(avar)->DecRefCount() == 0)
            SletDataObjekt(avar);
        avar = nullptr;
        return 0;
    }
    return Word(FNumParams + i);
}

// The child edge is the one that brings this formula back, since GenopstilVentende searches the
// function's children.
void top_formell::VentPaaFunktion(top_datt* funktion)
{
    Word i = 0;
    Word n = 0;
    if (FindOrCreateParent(funktion, topdatType::enk, 0, i))
        funktion->TestOrAddChild(this, topdatType::enk, funktion->NumParams(), n);
}

// Answers with the slot of the derivative of what slot ayvarnr holds, adding the derivative as a
// parent when needed. Parameters, and parents that are not rows or derivatives with parameters,
// give 0.
Word top_formell::tFormelKald::DIdHandle(Word ayvarnr, Word& Err)
{
    if (ayvarnr < mF->FNumParams) {
        Err = 0;
        return 0;
    }
    const tVarRef* e = mF->GetParentAt(Word(ayvarnr - mF->FNumParams));
    top_datt* par = e != nullptr ? e->Fvar : nullptr;
    if (par == nullptr || (par->FSlags != enkell && par->FSlags != diff)) {
        Err = 0;
        return 0;
    }
    const Word np = par->NumParams();
    if (np == 0) {
        Err = 0;
        return 0;
    }
    // Err on entry counts the parameter from the end, and 0 stands for the first. With np 3, Err 0
    // becomes 3 and x is 0; Err 1 gives x 2, the last parameter.
    if (Err == 0)
        Err = np;
    Word x = Word(np - Err);
    Top_Beregnn* d = nullptr;
    static_cast<Top_Beregnn*>(par)->MakeDiff(nullptr, d, x);
    if (d == nullptr)
        return 0;
    Word j = 0;
    Word n = 0;
    // The derivative takes the same arguments as the function, so its parent edge carries np.
    if (!mF->FindOrCreateParent(d, topdatType::enk, np, j) ||
        !d->TestOrAddChild(mF, topdatType::enk, 0, n)) {
        SetUdtrFejl(6);
        return 0;
    }
    return Word(mF->FNumParams + j);
}

Word top_formell::tFormelKald::IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                                        tDataObjekt*& avar)
{
    // A reference to a top_datt pointer cannot bind as one to a tDataObjekt pointer, so the result
    // passes through a local.
    top_datt* v = nullptr;
    const Word res = mF->IdHandle(aName, Err, Indir, k, v);
    avar = v;
    return res;
}

// ============================== Unit routines ==============================

// Readers of a function that had no formula may wait for its derivative: those installed
// without code are set up again now that it has one.
static void GenopstilVentende(top_formell* funktion)
{
    // Collected first, because Genopstil removes and makes edges and would change the child list
    // during the walk.
    std::vector<top_formell*> ventende;
    for (Word i = 0; i < funktion->BoernLen(); ++i) {
        const tVarRef* e = funktion->GetChildAt(i);
        auto* laeser = e != nullptr ? dynamic_cast<top_formell*>(e->Fvar) : nullptr;
        if (laeser != nullptr && laeser->Harformel() && laeser->FCode.IsEmpty())
            ventende.push_back(laeser);
    }
    for (top_formell* laeser : ventende)
        laeser->Genopstil();
}

// Expects the parent edges to be gone already. Ends in one of four states: empty, compiled,
// waiting without code, or failed. Genopstil passes FUdtryk itself as text, so FUdtryk must not be
// written before the compilation is over.
void InstallerFormel(top_formell* formula, const QString& text)
{
    top_formell* f = formula;
    bool old;
    StopAutoOpdater(old);
    f->FCode.Clear();
    // Derivatives are built from the code just cleared, so they are emptied too.
    f->NulstilDBoern();
    f->Ffejl = false;
    f->FFejlpos = 0;
    f->FFejlNr = 0;
    if (text.isEmpty()) {
        GenskabUdtrFejl(0);
        f->FUdtryk.clear();
        f->FHarformel = false;
        f->GenopstilDBoern();
        f->opdater(HeleRaekker);
        SetAutoOpdater(old);
        return;
    }
    Word errpos = 0;
    bool notAll = false;
    tCodeArr code;
    const bool ok = CompileUdtrykOk(text, f->Kalder(), errpos, notAll, code);
    const Word fejl = UdtrFejlNr();
    // Leftover text counts as failure even when ok is true.
    if (ok && !notAll) {
        // Read before FHarformel is set below, or it would be false each time.
        const bool foersteFormel = !f->FHarformel;
        f->FCode = code;
        f->FUdtryk = text;
        // Comes after FCode is in place, since Top_Diff::MakeCode reads this formula's code and
        // parent edges.
        f->GenopstilDBoern();
        f->FHarformel = true;
        if (foersteFormel && f->NumParams() > 0)
            GenopstilVentende(f);
    } else if (fejl == 9 || fejl == 10) {
        // Waits for a name or a derivative: installed without code; the edges stay, above all
        // the one to the placeholder, so that defining the name sets the formula up again.
        f->Ffejl = false;
        // With the word cleared, FFejlNr below becomes 0: a waiting formula reports no error.
        GenskabUdtrFejl(0);
        f->FFejlpos = 0;
        f->FUdtryk = text;
        f->GenopstilDBoern();
        f->FHarformel = true;
        f->FEnkSoejll = false;
    } else {
        // The old text stays installed, without code and without parents but the functions
        // it calls with the wrong number of arguments.
        if (notAll && fejl == 0)
            SetUdtrFejl(2);
        f->FFejlpos = errpos;
        f->Ffejl = true;
        f->FCode.Clear();
        f->SletForaeldreEfterFejl(UdtrFejlNr());
    }
    f->FFejlNr = UdtrFejlNr();
    f->RekChkTildeBoern();
    f->opdater(HeleRaekker);
    SetAutoOpdater(old);
}

// The result tells whether the text changed, which spares the caller a second compilation of the
// same text.
bool KommaTilPunkt(QString& s)
{
    if (!s.contains(QLatin1Char(',')))
        return false;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return true;
}

// Reads s as a number by compiling it as a temporary formula, so an expression is accepted too. If
// "2,5" is refused it is tried once more as "2.5".
bool TekstTilTalOk(const QString& s, double& V)
{
    // Declared first and so destroyed last, after the compilations and the deletion of tmp.
    tGemtUdtrFejl gemt;
    auto* tmp = new top_formell;
    tmp->SetUdtryk(s);
    QString t = s;
    if (tmp->FejlNr() != 0 && KommaTilPunkt(t))
        tmp->SetUdtryk(t);
    // Evaluated now, whether automatic recalculation is on or off (off, the installation's
    // update is only queued and the new formula's package is still marked valid).
    bool ok = false;
    tmp->Ugyldiggoer(0);
    // The error number alone is not enough: a text naming something undefined installs with number
    // 0 but has no code, so the validity is tested too.
    if (tmp->FejlNr() == 0 && tmp->Goergyldig(0) == va_tal)
        ok = tmp->GetNumOk(0, V);
    // The text may have tied tmp to other objects.
    SletDataObjekt(tmp);
    return ok;
}
