/*
 * Turns the text of a program expression into code plus a list of parent edges. OpstilFormel
 * clears the previous result and hands the object itself to the compiler, which calls back through
 * IdHandle for the names it meets. IdHandle tries locals first, then lets BindNavn find or make an
 * object, BestemOpdatering choose the edges, and FindOrCreateParent turn the edge into a frame
 * slot. When a definition is being parsed, GoerDefinitionTilBarn also links it to what its body
 * reads. Failures travel back as a nonzero Err, and FEgne records the objects this expression must
 * release itself.
 */
#include "datamodel/programexpr.h"

#include "engine/expr/compiler.h"
#include "engine/text/danish.h"
#include "engine/expr/scanner.h"
#include "datamodel/datobj.h"
#include "datamodel/documentservices.h"
#include "datamodel/namelists.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/tablecolumn.h"
#include "datamodel/textconstant.h"
#include "datamodel/userfunction.h"

#include <algorithm>
#include <vector>

namespace {

// Decides whether a name that matches nothing may stand as literal text. BindNavn asks only after
// its lookups have failed, so an argument of letter 'n' that names an existing object is bound to
// that object instead.
bool ErTegnArgument(tIndirection Indir, Integer k)
{
    return Indir == dirTekst || (Indir == DirParam && k == 'n');
}

}  // namespace

top_KLFormell::top_KLFormell(tKLRegister& registry) : FReg(registry) {}

top_KLFormell::~top_KLFormell()
{
    SletForaeldre();
}

void top_KLFormell::SletForaeldre()
{
    // The two kinds of owned object end differently. A text constant is shared through the
    // document's list, so only this expression's use is given back and the object goes when the
    // count reaches 0; a local name belongs to this expression alone and is deleted outright.
    for (top_datt* obj : FEgne) {
        if (obj->FSlags == stringg) {
            auto* t = static_cast<top_stringg*>(obj);
            if (t->DecRefCount() == 0)
                SletDataObjekt(t);
        } else {
            SletDataObjekt(obj);
        }
    }
    FEgne.clear();
    // Taking edges from the end keeps the positions of the remaining ones unchanged while the list
    // empties.
    while (FForaeldre.Flen() > 0)
        FForaeldre.RemoveNr(Word(FForaeldre.Flen() - 1));
}

void top_KLFormell::OpstilFormel(const QString& MR, Word& pslut, bool ProcOk)
{
    FProcOk = ProcOk;
    // What the evaluator worked out about running on a frame of its own belongs to the old code
    // and edges. Back at Ukendt, it is worked out again on demand; FKunVariable must fall too,
    // because VariabelTal tests nothing else about the code.
    FRamme = tRamme::Ukendt;
    FKunVariable = false;
    FParamRamme = tRamme::Ukendt;
    Fcode.Clear();
    FFejl = false;
    SletForaeldre();
    // Empty text is no failure: the code and the parent list stay empty, FFejl is false and pslut
    // is left untouched.
    if (MR.isEmpty())
        return;
    // Must be set before compiling, since IdHandle adds it to edge positions while the compiler
    // runs. With 2 locals, the first parent gets slot 2.
    FNumParams = FReg.GetAktNumLocals();
    bool notAll = false;
    bool ok;
    // FSjlFOk outlives the compile: the evaluator uses it to expect the result column on top of
    // the stack and to push no number.
    if (ErSjlFunkFormel(MR)) {
        FSjlFOk = true;
        ok = CompileUdtrykExOk(MR, *this, pslut, notAll, Fcode, 1);
    } else {
        FSjlFOk = false;
        ok = CompileUdtrykOk(MR, *this, pslut, notAll, Fcode);
    }
    FFejl = !ok || notAll;
}

bool top_KLFormell::FindOrCreateParent(top_datt* aVar, topdatType Opmet, Word OpdNr, Word& nr)
{
    return FForaeldre.FindOrCreate(aVar, Opmet, OpdNr, nr);
}

// The expression's own local names hide equal names in the registry. An own name at edge 1 with
// FNumParams 2 is answered as slot 3 with k = 0.
bool top_KLFormell::FindLocTypOk(const QString& aName, Integer& k, Word& nr) const
{
    for (Word i = 0; i < FForaeldre.Flen(); ++i) {
        const top_datt* p = FForaeldre.GetVRef(i)->Fvar;
        if (p->FSlags == Lokall && DanskSammenlign(p->GetNavn(), aName) == 0) {
            nr = Word(FNumParams + i);
            k = 0;
            return true;
        }
    }
    return FReg.FindLocTypOk(aName, k, nr);
}

// ---- Name binding ----

top_datt* top_KLFormell::TekstKonstant(const QString& tekst, Word& Err)
{
    if (Dokument == nullptr || Dokument->TxtListe == nullptr) {
        Err = 17;
        return nullptr;
    }
    top_stringg* t = nullptr;
    Dokument->TxtListe->FindOrAdd(tekst, t);
    // One use is counted per expression: a text named twice holds one edge and one count.
    if (std::find(FEgne.begin(), FEgne.end(), t) != FEgne.end())
        t->DecRefCount();
    else
        FEgne.push_back(t);
    return t;
}

// Looks the argument up as a local, then a program column, then a table column, and last makes a
// new program column. On success exactly one form is filled in: lokal with nr and a nil col, or
// col with nr 0.
bool top_KLFormell::BindStatistikSoejle(const QString& liste, Word j, Top_LoekkSjl*& col, Word& nr,
                                        bool& lokal, Word& Err)
{
    col = nullptr;
    nr = 0;
    lokal = false;
    QString navn;
    if (!NteParam(liste, j, navn)) {
        FFejl = true;
        Err = 17;
        return false;
    }
    Word ln = 0;
    if (FReg.FindLocalNameok(navn, ln)) {
        // Only a column local can be the column of a statistic.
        if (!FReg.TestLocalSjl(ln)) {
            FFejl = true;
            Err = 5;
            return false;
        }
        nr = ln;
        lokal = true;
        return true;
    }
    col = FReg.FindKLSjl(navn);
    if (col != nullptr)
        return true;
    top_datt* fundet = nullptr;
    if (Dokument != nullptr && Dokument->FindSojle(navn, fundet) && fundet != nullptr) {
        FReg.AddKLSjlHenvis(fundet, col);
    } else {
        // Cleared so that the test below sees only what FreeName reports. A new column may be made
        // when there is no document, when the name is free, or when its holder is still of kind
        // ukendtt.
        fundet = nullptr;
        const bool fri = Dokument == nullptr || Dokument->FreeName(navn, fundet);
        if (fri || (fundet != nullptr && fundet->FSlags == ukendtt))
            FReg.AddKLSjl(navn, col);
    }
    if (col == nullptr)
        Err = 5;
    return col != nullptr;
}

// Program objects win over table objects of the same name, whatever form the reference has;
// whether the form suits the object is judged afterwards by BestemOpdatering.
top_datt* top_KLFormell::BindNavn(const QString& aName, tIndirection Indir, Integer& k, Word& Err)
{
    if (top_Loekk* v = FReg.FindKL(aName))
        return v;
    if (Top_LoekkSjl* s = FReg.FindKLSjl(aName))
        return s;
    if (top_Funkk* f = FReg.FindKlFunc(aName))
        return f;
    if (top_Funkk* p = FReg.FindKlProc(aName))
        return p;

    top_datt* fundet = nullptr;
    if (Dokument != nullptr && Dokument->FindEv(aName, fundet) && fundet != nullptr) {
        top_datt* maal = fundet;
        // For a derivative the program variable must refer to the object MakeDiff delivers, not to
        // the one named. Only an object with exactly one parameter qualifies; others give Err 24.
        if (Indir == dirDiff) {
            k = 1;
            if (fundet->NumParams() != 1) {
                Err = 24;
                k = FNumParams;
                return nullptr;
            }
            Top_Beregnn* d = nullptr;
            Word e = 0;
            static_cast<Top_Beregnn*>(fundet)->MakeDiff(nullptr, d, e);
            if (e != 0 || d == nullptr) {
                Err = 9;
                FFejl = true;
                return nullptr;
            }
            maal = d;
        }
        top_Loekk* v = nullptr;
        FReg.AddKLHenvis(maal, v);
        if (v == nullptr) {
            Err = 5;
            return nullptr;
        }
        v->SetEV(true);
        return v;
    }

    fundet = nullptr;
    if (Dokument != nullptr && Dokument->FindSojle(aName, fundet) && fundet != nullptr) {
        auto* col = static_cast<Top_Soejll*>(fundet);
        // Only a column without values can give up its name. One that holds values is returned as
        // a column, and BestemOpdatering then refuses the single-value form with error 5.
        const bool enkeltVaerdi = Indir == NoBracket || (Indir == DirParam && (k == 't' || k == 'v'));
        if (enkeltVaerdi && col->EditHOk(tb_udtryk) && col->Novalues()) {
            // The empty column records the program variable that takes its name: "(Løkke)".
            col->Name2Formel();
            top_Loekk* v = nullptr;
            FReg.AddKlok(aName, v);
            if (v == nullptr)
                Err = 5;
            return v;
        }
        Top_LoekkSjl* s = nullptr;
        FReg.AddKLSjlHenvis(col, s);
        if (s == nullptr)
            Err = 5;
        return s;
    }

    // Nothing of that name: the form of the reference decides what is made.
    if (ErTegnArgument(Indir, k))
        return TekstKonstant(aName, Err);
    top_datt* ny = nullptr;
    // Brackets or the argument letter 's' call for a column; every other form makes a program
    // variable.
    const bool soejle = Indir == IndBracket || Indir == Dirbracket || (Indir == DirParam && k == 's');
    if (soejle) {
        Top_LoekkSjl* s = nullptr;
        FReg.AddKLSjl(aName, s);
        ny = s;
    } else {
        top_Loekk* v = nullptr;
        FReg.AddKlok(aName, v);
        if (v != nullptr && Indir == DirParam)
            v->SetValiditet(va_na);
        ny = v;
    }
    if (ny == nullptr)
        Err = 5;
    return ny;
}

// Chooses the object whose changes concern the definition. A variable or column that refers to a
// table object passes the edge on to that object; otherwise a column stands for itself, and a
// variable does so only while its kind is va_tom. Statistics and texts give no edge.
void top_KLFormell::GoerDefinitionTilBarn(top_datt* aVar, topdatType opmet, Word nr)
{
    top_Funkk* far = FReg.AktDefinition();
    if (far == nullptr)
        return;
    top_datt* kilde = nullptr;
    switch (aVar->FSlags) {
    case Loekk: {
        auto* v = static_cast<top_Loekk*>(aVar);
        if (!v->GetHenvisOk(kilde) && v->GetVali() == va_tom)
            kilde = v;
        break;
    }
    case LoekkSjl: {
        auto* s = static_cast<Top_LoekkSjl*>(aVar);
        if (!s->GetHenvisOk(kilde))
            kilde = s;
        break;
    }
    case funkk:
        // A function calling itself learns nothing from an edge on itself.
        if (aVar != far)
            kilde = aVar;
        break;
    default:
        break;
    }
    if (kilde != nullptr)
        far->TilfoejKilde(kilde, opmet, nr);
}

// Returns the frame slot of the name. 0 can be a genuine slot, so a caller must look at Err to
// recognise a failure. A name found as a local comes back with avarUd nil and adds no edge.
Word top_KLFormell::IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                             tDataObjekt*& avarUd)
{
    Err = 0;
    avarUd = nullptr;
    top_datt* avar = nullptr;
    // Here aName is the statistic's whole argument list and k its code. The arrays hold two
    // columns, so ColfSjlAntal must not exceed 2.
    if (Indir == DirColf) {
        Top_LoekkSjl* sjl[2] = {nullptr, nullptr};
        Word nr[2] = {0, 0};
        bool lokal[2] = {false, false};
        const Word antal = ColfSjlAntal(Word(k));
        for (Word j = 0; j < antal; ++j)
            if (!BindStatistikSoejle(aName, j, sjl[j], nr[j], lokal[j], Err))
                return 0;
        top_Funkk* far = FReg.AktDefinition();
        // Searching first lets equal statistics in the same definition share one object.
        top_KLKumuu* kum = FReg.FindKLKum(far, sjl[0], sjl[1], nr[0], nr[1], Word(k));
        if (kum == nullptr)
            FReg.AddKLKum(Word(k), far, sjl[0], sjl[1], nr[0], nr[1], kum);
        if (kum == nullptr) {
            FFejl = true;
            Err = 5;
            return 0;
        }
        // A column parameter is bound to the column passed each time the expression runs.
        for (Word j = 0; j < antal; ++j) {
            Word i = 0;
            // These edges go in before the statistic's own value edge, because LaesForaeldre works
            // in list order and must bind the columns before it reads the value. Each also takes a
            // slot: with FNumParams 1 and one column local in a fresh expression, the binding lies
            // in slot 1 and the statistic in slot 2.
            if (lokal[j] && !FindOrCreateParent(kum, topdatType::opdLoc, nr[j], i)) {
                Err = 6;
                return 0;
            }
        }
        avar = kum;
    } else if (Indir == dirLokall) {
        auto* lokal = new Top_Locall(aName, nullptr);
        Word i = 0;
        // The edge comes before ownership: if the list is full, the object is not yet in FEgne and
        // has to be deleted here.
        if (!FindOrCreateParent(lokal, topdatType::enk, 0, i)) {
            SletDataObjekt(lokal);
            Err = 6;
            return 0;
        }
        FEgne.push_back(lokal);
        k = 0;
        avarUd = lokal;
        return Word(FNumParams + i);
    } else {
        Word nr = 0;
        if (FindLocTypOk(aName, k, nr))
            return nr;
        avar = BindNavn(aName, Indir, k, Err);
        if (avar == nullptr)
            return 0;
    }

    topdatType farOpd = topdatType::enk;
    topdatType barnOpd = topdatType::enk;
    Word farNr = 0;
    Word barnNr = 0;
    BestemOpdatering(avar, Indir, Err, k, farOpd, barnOpd, farNr, barnNr);
    if (Err != 0)
        return 0;
    Word slot = 0;
    if (!FindOrCreateParent(avar, farOpd, farNr, slot)) {
        Err = 6;
        return 0;
    }
    // The definition is linked only once the expression's own edge is in place, so a refused
    // reference leaves no edge on the definition.
    GoerDefinitionTilBarn(avar, barnOpd, barnNr);
    avarUd = avar;
    return Word(FNumParams + slot);
}

// The edge kind and number also decide slot sharing, since FindOrCreateParent reuses an edge only
// when object, kind and number all agree.
void top_KLFormell::BestemOpdatering(top_datt* aVar, tIndirection indir, Word& err, Integer& k,
                                     topdatType& FarOpd, topdatType& Barnopd, Word& FarNr, Word& BarnNr)
{
    err = 0;
    Barnopd = topdatType::enk;
    BarnNr = 0;
    FarOpd = topdatType::ejauto;
    FarNr = 0;
    const auto kant = [&](topdatType far, Word farNr, topdatType barn, Word barnNr) {
        FarOpd = far;
        FarNr = farNr;
        Barnopd = barn;
        BarnNr = barnNr;
    };
    switch (aVar->FSlags) {
    case enkell:
    case soejll:
    case kumuu:
    case diff:
        // Programs reach table objects only through program variables and columns.
        err = 17;
        break;
    case Loekk:
    case LimLoekk:
        // A variable used directly reports its parameter count in k and accepts no brackets.
        // Passed as an argument it must have no parameters, and it cannot stand where a column
        // ('s') is wanted.
        if (indir != DirParam) {
            k = aVar->NumParams();
            kant(topdatType::enk, Word(k), topdatType::enk, 0);
            if (indir != NoBracket && indir != dirDiff)
                err = 5;
        } else if (k == 's') {
            err = 5;
        } else if (aVar->NumParams() != 0) {
            err = 3;
        } else {
            kant(topdatType::ind, SelvAdresse, topdatType::dir, 0);
        }
        break;
    case LoekkSjl:
        switch (indir) {
        // A fixed row is part of the edge: rows 3 and 4 of one column become two parents with a
        // slot each. A negative row gives error 15.
        case Dirbracket:
            if (k < 0)
                err = 15;
            else
                kant(topdatType::ind, Word(k), topdatType::dir, Word(k));
            break;
        // The row is not known at compile time, so the column itself is the parent. Passing it as
        // an 's' argument gives the same parent edge, and both uses share one slot.
        case IndBracket:
            kant(topdatType::ind, SelvAdresse, topdatType::ind, 0);
            break;
        case DirParam:
            if (k == 's')
                kant(topdatType::ind, SelvAdresse, topdatType::enk, 0);
            else
                err = 5;
            break;
        default:
            FFejl = true;
            err = 5;
            kant(topdatType::ind, 0, topdatType::ind, 0);
            break;
        }
        break;
    case funkk:
        // Naming a function uses up FProcOk as well, so a procedure is accepted only if no
        // function or procedure came before it in the expression.
        if (!aVar->IsFunk() && !FProcOk) {
            err = 20;
            break;
        }
        FProcOk = false;  // one procedure per call statement
        k = aVar->DanParamKode();
        // The edge number keeps the low 16 bits of the parameter code, while k returns it whole:
        // 0x10002 gives edge number 2.
        kant(topdatType::enk, Word(k & 0xFFFF), topdatType::enk, 0);
        if (indir != NoBracket)
            err = 5;
        break;
    case KLKumuu:
        kant(topdatType::enk, Word(k), topdatType::enk, 0);
        if (indir != DirColf)
            err = 5;
        break;
    case stringg:
        // A text reaches the function it is passed to by reference.
        kant(topdatType::ind, SelvAdresse, topdatType::dir, 0);
        break;
    default:
        k = 0;
        break;
    }
}
