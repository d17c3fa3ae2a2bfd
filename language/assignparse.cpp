// The statements that begin with a name: assignments in all their forms and procedure calls.
// After "name op" the forms are tried in a fixed order: a column function (S := sort(T, 1)), a
// range fill of three numbers (S := a, b .. c), and otherwise an expression, followed by "[" (a
// limited assignment x := e [lo .. hi]), by "," (a column list S := e1, e2, ...) or by nothing
// more (a plain assignment, also of a column element S[i] := e). "name ," starts a parallel
// assignment a, b, S[i] := e1, e2, e3.
//
// Target names are resolved here: a local of the definition being parsed or of the set-up
// program, a program variable or column, or a new one; an empty table column hands its name over
// to a new program variable and records it, and a table column with values is written through a
// program column that refers to it.

#include "language/klokke.h"

#include "engine/expr/scanner.h"
#include "datamodel/documentservices.h"
#include "datamodel/programobjects.h"
#include "datamodel/tablecolumn.h"
#include "language/assignstmt.h"
#include "language/assigntargets.h"
#include "language/colassign.h"
#include "language/simplestmts.h"

#include <memory>

namespace {

// A column list fills at most the rows 0 .. 16000.
constexpr int MaxSoejleListe = 16001;

bool ErPladsholder(const top_datt* holder)
{
    return holder != nullptr && holder->FSlags == ukendtt;
}

}  // namespace

// ---- Names ----

bool top_Klokke::NavnFrit(const QString& name, top_datt*& holder) const
{
    holder = nullptr;
    if (Dokument != nullptr)
        return Dokument->FreeName(name, holder);
    if (top_datt* v = FindKL(name))
        holder = v;
    else if (top_datt* s = FindKLSjl(name))
        holder = s;
    else if (top_datt* f = FindKlFunc(name))
        holder = f;
    else
        holder = FindKlProc(name);
    return holder == nullptr;
}

bool top_Klokke::FindOrAddVarOk(const QString& name, Word& nr, top_Loekk*& v)
{
    nr = 0;
    v = nullptr;
    if (FindLocalNameok(name, nr)) {
        if (!TestLocalKL(nr)) {
            ParserFejl(KLE_KLVar);
            return false;
        }
        return true;
    }
    v = FindKL(name);
    if (v == nullptr) {
        top_datt* holder = nullptr;
        if (NavnFrit(name, holder) || ErPladsholder(holder)) {
            AddKlok(name, v);
        } else if (holder->FSlags == soejll) {
            auto* col = static_cast<Top_Soejll*>(holder);
            if (col->Novalues() && col->EditHOk(tb_udtryk) && FindKLSjl(name) == nullptr) {
                // The empty column becomes "(Løkke)" and records the variable that takes its name.
                col->Name2Formel();
                AddKlok(name, v);
            }
        }
    }
    if (v == nullptr || v->IsEV()) {
        ParserFejl(KLE_KLVar);
        v = nullptr;
        return false;
    }
    if (v->GetVali() == va_tom)
        v->SetValiditet(va_na);
    return true;
}

bool top_Klokke::FindOrAddSjlOk(const QString& name, Word& nr, Top_LoekkSjl*& S)
{
    nr = 0;
    S = nullptr;
    if (FindLocalNameok(name, nr)) {
        if (!TestLocalSjl(nr)) {
            ParserFejl(KLE_Sojle);
            return false;
        }
        return true;
    }
    S = FindKLSjl(name);
    if (S != nullptr)
        return true;
    top_datt* col = nullptr;
    if (Dokument != nullptr && Dokument->FindSojle(name, col)) {
        AddKLSjlHenvis(col, S);
    } else {
        top_datt* holder = nullptr;
        if (NavnFrit(name, holder) || ErPladsholder(holder))
            AddKLSjl(name, S);
    }
    if (S == nullptr) {
        ParserFejl(KLE_Sojle);
        return false;
    }
    return true;
}

// ---- Targets ----

bool top_Klokke::ParseVarTarget(const QString& name, std::unique_ptr<tStoreVar>& target)
{
    target.reset();
    Word nr = 0;
    if (FindLocalNameok(name, nr)) {
        if (TestLocalKL(nr))
            target = std::make_unique<tStoreLocal>(nr);
        else if (TestLocalEV(nr))
            target = std::make_unique<tStoreLocalVar>(nr);
        else
            ParserFejl(KLE_KLVar);
        return target != nullptr;
    }
    top_Loekk* v = nullptr;
    if (!FindOrAddVarOk(name, nr, v))
        return false;
    target = std::make_unique<tStoreLoekk>(v);
    return true;
}

bool top_Klokke::ParseSjlTarget(const QString& name, std::unique_ptr<tStoreVar>& target)
{
    target.reset();
    Word nr = 0;
    Top_LoekkSjl* S = nullptr;
    if (!FindOrAddSjlOk(name, nr, S))
        return false;
    Nysym();
    std::unique_ptr<top_KLFormell> indeks;
    if (!ParseUdtrykOk(indeks))
        return false;
    if (!IsSpec(ts_RB))
        return Afvist(KLE_RB);
    NySymX();
    // A constant index is kept as a number.
    Integer k = 0;
    if (indeks->IsIntConst(k))
        indeks.reset();
    if (S != nullptr)
        target = std::make_unique<tStoreColNr>(S, k, std::move(indeks));
    else
        target = std::make_unique<tStoreLocColNr>(nr, k, std::move(indeks));
    return true;
}

// ---- Statements ----

bool top_Klokke::ParseProcCall(std::unique_ptr<tStatement>& stm)
{
    const tSymSted start = SymSted();
    QString text;
    if (!GetUdtrykOk(text))
        return false;
    auto e = std::make_unique<top_KLFormell>(*this);
    Word pslut = 0;
    e->OpstilFormel(text, pslut, true);
    if (e->FFejl) {
        ParserFejlVed(KLE_FejlUdtr, start);
        return false;
    }
    stm = std::make_unique<tProcCall>(start.lnr, std::move(e));
    return true;
}

bool top_Klokke::ParseIdentStm(std::unique_ptr<tStatement>& stm)
{
    stm.reset();
    const QString name = SymTekst();
    const tSymSted sted = SymSted();
    if (FindKlProc(name) != nullptr)
        return ParseProcCall(stm);
    Nysym();
    std::unique_ptr<tStoreVar> element;
    if (IsSpec(ts_LB)) {
        if (!ParseSjlTarget(name, element))
            return false;
    } else if (FaktModel != nullptr && IsSpec(ts_mrk)) {
        return ParseModelLigning(name, sted, stm);  // y' := e inside a model
    }
    if (FsymTyp == Sym_Assign)
        return ParseAssignment(name, sted, std::move(element), stm);
    if (FsymTyp == sym_ListSep)
        return ParseParalAss(name, sted, std::move(element), stm);
    // No statement form: the statement loop reports the syntax error.
    return false;
}

bool top_Klokke::HeleSoejleOk(tAssign_Nr op, const tStoreVar* element)
{
    if (op != ta_Eq) {
        ParserFejl(KLE_KolEq);
        return false;
    }
    if (element != nullptr) {
        ParserFejl(KLE_Sojle);
        return false;
    }
    return true;
}

bool top_Klokke::OsvFormOk(double& a, double& b, double& c, int& slut) const
{
    int pos = FSymPtr;
    bool ok = false;
    ScanTalOk(FSymMr, pos, a, ok);
    if (!ok || !ScanSym(FSymMr, pos).Er(sym_ListSep))
        return false;
    ScanTalOk(FSymMr, pos, b, ok);
    if (!ok || !ScanSym(FSymMr, pos).ErSpec(ts_osv))
        return false;
    ScanTalOk(FSymMr, pos, c, ok);
    slut = pos;
    return ok;
}

bool top_Klokke::ParseAssignment(const QString& name, tSymSted sted, std::unique_ptr<tStoreVar> element,
                                 std::unique_ptr<tStatement>& stm)
{
    // The target is resolved once the right-hand side has been read, when the current token may
    // already be on a later line: its errors go to the target (KontrolOm).
    const Word lnr = sted.lnr;
    const auto op = tAssign_Nr(FsymParam.ParInt);
    NySymX();
    Word nr = 0;
    Top_LoekkSjl* S = nullptr;

    if (FsymTyp == sym_sjlFunc) {
        if (!HeleSoejleOk(op, element.get()))
            return false;
        std::unique_ptr<top_KLFormell> e;
        if (!ParseUdtrykOk(e))
            return false;
        if (!KontrolOm(sted, [&] { return FindOrAddSjlOk(name, nr, S); }))
            return false;
        stm = std::make_unique<tSjlFAss>(lnr, S, nr, std::move(e));
        return true;
    }

    double a = 0, b = 0, c = 0;
    int slut = 0;
    if (OsvFormOk(a, b, c, slut)) {
        if (!HeleSoejleOk(op, element.get()))
            return false;
        // The lexer goes on right after the third number.
        FSymPtr = slut;
        FSymLen = 0;
        NySymX();
        if (!KontrolOm(sted, [&] { return FindOrAddSjlOk(name, nr, S); }))
            return false;
        stm = std::make_unique<tosvAss>(lnr, a, b, c, S, nr);
        return true;
    }

    std::unique_ptr<top_KLFormell> e;
    if (!ParseUdtrykOk(e))
        return false;
    if (IsSpec(ts_LB)) {
        if (element != nullptr) {
            ParserFejl(KLE_KLVar);
            return false;
        }
        return ParseLimitAss(name, std::move(e), op, stm);
    }
    if (FsymTyp == sym_ListSep) {
        if (!HeleSoejleOk(op, element.get()))
            return false;
        return ParseSoejleListe(name, sted, std::move(e), stm);
    }
    if (element == nullptr && !KontrolOm(sted, [&] { return ParseVarTarget(name, element); }))
        return false;
    stm = std::make_unique<tAssignment>(lnr, std::move(element), op, std::move(e));
    return true;
}

bool top_Klokke::ParseSoejleListe(const QString& name, tSymSted sted, std::unique_ptr<top_KLFormell> e,
                                  std::unique_ptr<tStatement>& stm)
{
    auto liste = std::make_unique<tUdtrListe>(std::move(e));
    Word nr = 0;
    Top_LoekkSjl* S = nullptr;
    if (!KontrolOm(sted, [&] { return FindOrAddSjlOk(name, nr, S); }))
        return false;
    tUdtrListe* sidste = liste.get();
    int antal = 1;
    while (FsymTyp == sym_ListSep) {
        NySymX();
        if (antal == MaxSoejleListe) {
            ParserFejl(KLE_Antal);
            return false;
        }
        std::unique_ptr<top_KLFormell> f;
        if (!ParseUdtrykOk(f))
            return false;
        sidste = sidste->SetNext(std::move(f));
        ++antal;
    }
    if (S != nullptr)
        stm = std::make_unique<tColAss>(sted.lnr, S, Word(antal), std::move(liste));
    else
        stm = std::make_unique<tColLocAss>(sted.lnr, nr, Word(antal), std::move(liste));
    return true;
}

bool top_Klokke::ParseParalAss(const QString& name, tSymSted sted, std::unique_ptr<tStoreVar> element,
                               std::unique_ptr<tStatement>& stm)
{
    if (element == nullptr && !ParseVarTarget(name, element))
        return false;
    auto maal = std::make_unique<tStoreList>(std::move(element));
    tStoreList* sidsteMaal = maal.get();
    int antalMaal = 1;
    while (FsymTyp == sym_ListSep) {
        NySymX();
        QString navn;
        const tSymSted navnSted = SymSted();
        if (!GetIdentOk(navn))
            return false;
        NySymX();
        std::unique_ptr<tStoreVar> t;
        // The token after the name may stand on a later line.
        if (!(IsSpec(ts_LB) ? ParseSjlTarget(navn, t)
                            : KontrolOm(navnSted, [&] { return ParseVarTarget(navn, t); })))
            return false;
        sidsteMaal = sidsteMaal->SetNext(std::move(t));
        ++antalMaal;
    }
    if (FsymTyp != Sym_Assign) {
        ParserFejl(KLE_KolEq);
        return false;
    }
    const auto op = tAssign_Nr(FsymParam.ParInt);
    NySymX();
    std::unique_ptr<top_KLFormell> e;
    if (!ParseUdtrykOk(e))
        return false;
    auto udtryk = std::make_unique<tUdtrListe>(std::move(e));
    tUdtrListe* sidsteUdtryk = udtryk.get();
    int antalUdtryk = 1;
    while (FsymTyp == sym_ListSep) {
        NySymX();
        if (!ParseUdtrykOk(e))
            return false;
        sidsteUdtryk = sidsteUdtryk->SetNext(std::move(e));
        ++antalUdtryk;
    }
    if (antalUdtryk != antalMaal) {
        // Counted after the last expression: the statement is at fault, not what follows it.
        ParserFejlOm(KLE_Antal, sted);
        return false;
    }
    stm = std::make_unique<tParalAssignment>(sted.lnr, std::move(maal), op, std::move(udtryk));
    return true;
}

bool top_Klokke::ParseLimitAss(const QString& name, std::unique_ptr<top_KLFormell> e, tAssign_Nr op,
                               std::unique_ptr<tStatement>& stm)
{
    // The name must be free: a new limited variable takes it (a local of that name would hide
    // it from every expression, so a local does not count as free).
    Word nr = 0;
    top_datt* holder = nullptr;
    if (FindLocalNameok(name, nr) || !(NavnFrit(name, holder) || ErPladsholder(holder))) {
        ParserFejl(KLE_KLVar);
        return false;
    }
    auto* v = new top_LimLoekk;
    if (FKLVars == nullptr || !v->TestNewNameOk(name) || !FKLVars->Append(v)) {
        SletDataObjekt(v);
        ParserFejl(KLE_KLVar);
        return false;
    }
    v->SetNavn(name);

    Nysym();
    std::unique_ptr<top_KLFormell> lo, hi;
    if (IsSpec(ts_osv)) {
        Nysym();
    } else {
        if (!ParseUdtrykOk(lo))
            return false;
        if (IsSpec(ts_osv))
            Nysym();
    }
    if (!IsSpec(ts_RB) && !ParseUdtrykOk(hi))
        return false;
    if (!IsSpec(ts_RB))
        return Afvist(KLE_RB);
    const Word lnr = FSymLnr;
    NySymX();
    stm = std::make_unique<tKLLimitAss>(lnr, v, op, std::move(e), std::move(lo), std::move(hi));
    return true;
}
