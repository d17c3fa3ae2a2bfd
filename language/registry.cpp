// The registry of what the programs declare: program variables, columns, functions, procedures
// and statistics, the locals of the set-up program and of the definition being parsed, the
// reading of parameter and "local" lists, and the header pre-pass that registers every "func"
// and "proc" before the set-up program is parsed, so that a call may come before its definition.

#include "language/klokke.h"

#include "engine/text/besked.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programobjects.h"
#include "datamodel/userfunction.h"

namespace {

// Gives the name with its parameter letters, as in name(u,s,v). A routine without parameters keeps
// its bare name with no parentheses, and a null f gives an empty text.
QString NavnMedTyper(const top_Funkk* f)
{
    if (f == nullptr)
        return QString();
    QString s = f->GetNavn();
    if (f->FPartypes.isEmpty())
        return s;
    QStringList bogstaver;
    for (const QChar c : f->FPartypes)
        bogstaver << QString(c);
    return s + QLatin1Char('(') + bogstaver.join(QLatin1Char(',')) + QLatin1Char(')');
}

}  // namespace

// ---- Program variables ----

top_Loekk* top_Klokke::FindKL(const QString& MR) const
{
    return FKLVars != nullptr ? FKLVars->FindName(MR) : nullptr;
}

// The result is cleared before the list is tested, so without a list the caller gets null and not
// whatever its pointer held. The other Add methods here follow the same rule.
void top_Klokke::AddKlok(const QString& MR, top_Loekk*& aKLvar)
{
    aKLvar = nullptr;
    if (FKLVars != nullptr)
        FKLVars->AddOne(MR, aKLvar);
}

void top_Klokke::AddKLHenvis(top_datt* aEvar, top_Loekk*& aKLvar)
{
    aKLvar = nullptr;
    if (FKLVars != nullptr && aEvar != nullptr)
        FKLVars->AddHenvis(aEvar, aKLvar);
}

top_Loekk* top_Klokke::GetKLvar(Word i) const
{
    return FKLVars != nullptr ? FKLVars->GetEntry(i) : nullptr;
}

// The index is tested against the count before the entry is fetched; an index past the end gives
// an empty name.
QString top_Klokke::GetKLNavn(Word i) const
{
    const top_Loekk* v = i < NumKLs() ? GetKLvar(i) : nullptr;
    return v != nullptr ? v->GetNavn() : QString();
}

// ---- Program columns ----

Top_LoekkSjl* top_Klokke::FindKLSjl(const QString& MR) const
{
    return FKLSjlList != nullptr ? FKLSjlList->FindName(MR) : nullptr;
}

void top_Klokke::AddKLSjl(const QString& MR, Top_LoekkSjl*& aSjl)
{
    aSjl = nullptr;
    if (FKLSjlList != nullptr)
        FKLSjlList->AddOne(MR, aSjl);
}

void top_Klokke::AddKLSjlHenvis(top_datt* aSjl, Top_LoekkSjl*& aKLSjl)
{
    aKLSjl = nullptr;
    if (FKLSjlList != nullptr && aSjl != nullptr)
        FKLSjlList->AddHenvis(aSjl, aKLSjl);
}

Top_LoekkSjl* top_Klokke::GetKLSjl(Word i) const
{
    return FKLSjlList != nullptr ? FKLSjlList->GetEntry(i) : nullptr;
}

QString top_Klokke::GetKLSjlNavn(Word i) const
{
    const Top_LoekkSjl* s = i < NumKlSjl() ? GetKLSjl(i) : nullptr;
    return s != nullptr ? s->GetNavn() : QString();
}

// ---- Functions and procedures ----

top_Funkk* top_Klokke::FindKlFunc(const QString& MR) const
{
    return FKLFuncList != nullptr ? FKLFuncList->FindName(MR) : nullptr;
}

top_Funkk* top_Klokke::FindKlProc(const QString& MR) const
{
    return FKLProcList != nullptr ? FKLProcList->FindName(MR) : nullptr;
}

// Functions and procedures live in separate lists, so FindKlFunc never sees a procedure. The last
// argument of AddOneOk tells the two kinds apart: true here, false in AddKLProcOK.
bool top_Klokke::AddKLFuncOk(const QString& MR, const QString& partypes, top_Funkk*& aKLFunc)
{
    aKLFunc = nullptr;
    return FKLFuncList != nullptr && FKLFuncList->AddOneOk(MR, partypes, aKLFunc, true);
}

bool top_Klokke::AddKLProcOK(const QString& MR, const QString& partypes, top_Funkk*& aKLProc)
{
    aKLProc = nullptr;
    return FKLProcList != nullptr && FKLProcList->AddOneOk(MR, partypes, aKLProc, false);
}

top_Funkk* top_Klokke::GetKLFunc(Word i) const
{
    return FKLFuncList != nullptr ? FKLFuncList->GetEntry(i) : nullptr;
}

top_Funkk* top_Klokke::GetKLProc(Word i) const
{
    return FKLProcList != nullptr ? FKLProcList->GetEntry(i) : nullptr;
}

Word top_Klokke::NumProcs() const
{
    return Antal(FKLProcList);
}

QString top_Klokke::GetKlFuncNavnEx(Word i) const
{
    return i < NumFuncs() ? NavnMedTyper(GetKLFunc(i)) : QString();
}

QString top_Klokke::GetKLProcNavnEx(Word i) const
{
    return i < NumProcs() ? NavnMedTyper(GetKLProc(i)) : QString();
}

// ---- Program statistics ----

top_KLKumuu* top_Klokke::FindKLKum(top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1,
                                   Word nr2, Word ColfId) const
{
    return FKLColfList != nullptr ? FKLColfList->FindColf(aFar, Sjl1, Sjl2, nr1, nr2, ColfId) : nullptr;
}

// Takes the same key as FindKLKum, but with ColfId first instead of last; mind the order when
// pairing the two calls.
void top_Klokke::AddKLKum(Word ColfId, top_Funkk* aFar, Top_LoekkSjl* Sjl1, Top_LoekkSjl* Sjl2, Word nr1,
                          Word nr2, top_KLKumuu*& Kum)
{
    Kum = nullptr;
    if (FKLColfList != nullptr)
        FKLColfList->AddOne(ColfId, aFar, Sjl1, Sjl2, nr1, nr2, Kum);
}

Word top_Klokke::NumKLKum() const
{
    return Antal(FKLColfList);
}

// ---- Locals ----

bool top_Klokke::FindLocalNameok(const QString& aName, Word& nr) const
{
    // The parameter list is searched first, so inside a definition its names hide program-level
    // locals of the same name. The number follows the local-slot rule, with the definition's own
    // names after the program-level ones: with 3 program-level locals, the second name of the
    // definition (p = 1) gets number 4.
    Word p = 0;
    if (FKLNumFParam > 0 && NavnIListe(aName, FKLFParam, p)) {
        nr = Word(FKlNumLocals + p);
        return true;
    }
    if (FKlNumLocals > 0 && NavnIListe(aName, FKLLocals, p)) {
        nr = p;
        return true;
    }
    return false;
}

// Unlike FindLocalNameok, nr is here the position within the list where the name was found. k
// tells which list that was: the bare letter code for a name of the definition, the code plus
// 65536 for a program-level local. So 'u' (117) gives 117 or 65653, and the ranges cannot meet,
// since a QChar has 16 bits.
bool top_Klokke::FindLocTypOk(const QString& aName, Integer& k, Word& nr) const
{
    Word p = 0;
    if (FKLNumFParam > 0 && NavnIListe(aName, FKLFParam, p) && p < FKLFtyps.size()) {
        k = FKLFtyps.at(p).unicode();
        nr = p;
        return true;
    }
    if (FKlNumLocals > 0 && NavnIListe(aName, FKLLocals, p) && p < FKLLocTyps.size()) {
        k = Integer(FKLLocTyps.at(p).unicode()) + 65536;
        nr = p;
        return true;
    }
    return false;
}

// Takes nr in the numbering of FindLocalNameok, and undoes its offset: with 3 program-level
// locals, nr 4 is letter 1 of the definition. A number beyond both lists shows a message and
// counts as a mismatch.
bool top_Klokke::TestLocalType(Word nr, QChar typ)
{
    if (nr < FKlNumLocals)
        return FKLLocTyps.at(nr) == typ;
    const int i = nr - FKlNumLocals;
    if (i < FKLNumFParam && i < FKLFtyps.size())
        return FKLFtyps.at(i) == typ;
    Besked(QStringLiteral("forkert antal parametre"));
    return false;
}

// Counts the parameters and the locals of the definition together, since AddLocalName puts both in
// one list; 0 outside a definition.
Word top_Klokke::GetAktNumLocals() const
{
    return FKLFuncAkt != nullptr ? FKLNumFParam : Word(0);
}

// Returns the parser to program level, leaving the program-level locals alone. ParseFuncProc must
// come here on success and on failure alike: while FKLFuncAkt is set, new names go to that
// definition and a further definition is refused.
void top_Klokke::GlemDefinition()
{
    FKLFuncAkt = nullptr;
    FKLFParam.clear();
    FKLFtyps.clear();
    FKLNumFParam = 0;
}

void top_Klokke::AddLocalName(const QString& name, QChar typ, bool param)
{
    // Name, letter and count grow together; the lookups rely on position p in the name list being
    // position p in the letter list.
    const auto tilfoej = [&](QString& navne, QString& typer, Word& antal) {
        if (!navne.isEmpty())
            navne += QLatin1Char(',');
        navne += name;
        typer += typ;
        ++antal;
    };
    if (FKLFuncAkt != nullptr) {
        tilfoej(FKLFParam, FKLFtyps, FKLNumFParam);
        // The function already has the letters of its parameters from the header pre-pass, so only
        // a local of its body is reported to it.
        if (!param)
            FKLFuncAkt->NyLocal(typ);
    } else {
        tilfoej(FKLLocals, FKLLocTyps, FKlNumLocals);
    }
}

bool top_Klokke::Parselocalstm()
{
    SkipNewLine();
    return IsKeyw(kw_local) ? ParseLocal(false) : true;
}

// Reads a parameter list (pliste) or the names after "local". It starts on the symbol before the
// first name and stops on the first symbol after the list, so the caller must check the closing
// parenthesis itself.
bool top_Klokke::ParseLocal(bool pliste)
{
    NySymX();
    // An empty parameter list.
    if (pliste && IsSpec(ts_RP))
        return true;
    for (;;) {
        QString name;
        if (!GetIdentOk(name))
            return false;
        Word p = 0;
        // Duplicates are sought only in the list that will receive the name. A parameter may
        // therefore share its name with a program-level local, which it then hides.
        const QString& kendte = FKLFuncAkt != nullptr ? FKLFParam : FKLLocals;
        if (NavnIListe(name, kendte, p)) {
            ParserFejl(KLe_DblDef);
            return false;
        }
        Nysym();
        // The type letter is 'u' for a plain name, 's' for one followed by an empty bracket pair
        // and 't' for one followed by a mark.
        QChar typ = QLatin1Char('u');
        if (IsSpec(ts_LB)) {
            Nysym();
            if (!IsSpec(ts_RB)) {
                ParserFejl(KLE_RB);
                return false;
            }
            typ = QLatin1Char('s');
            NySymX();
        } else if (IsSpec(ts_mrk) || IsSpec(ts_DblMrk)) {
            typ = QLatin1Char('t');
            NySymX();
        } else if (IsSpec(ts_and)) {
            // Only a parameter can be of type 'v'; on a local the sign is read but leaves the type
            // plain.
            typ = pliste ? QLatin1Char('v') : QLatin1Char('u');
            NySymX();
        } else if (ErLinjeSlut()) {
            NySymX();
        }
        AddLocalName(name, typ, pliste);
        if (FsymTyp != sym_ListSep)
            return true;
        NySymX();
    }
}

// ---- The header pre-pass ----

bool top_Klokke::ParseFuncHeader(bool isFunc)
{
    // Registers a routine from its name and parameter letters alone; parameter names and body are
    // left to ParseFuncProc. The letters must be chosen as in ParseLocal(true), because
    // ParseFuncProc refuses a definition whose letters differ from the registered ones. A plain, a
    // bracketed and a ts_and parameter give "usv".
    Nysym();
    if (FsymTyp != sym_Ident)
        return false;
    const QString name = SymTekst();
    Nysym();
    QString typer;
    if (IsSpec(ts_LP)) {
        Nysym();
        while (FsymTyp == sym_Ident) {
            Nysym();
            QChar typ = QLatin1Char('u');
            if (IsSpec(ts_LB)) {
                Nysym();
                if (!IsSpec(ts_RB))
                    return false;
                typ = QLatin1Char('s');
                Nysym();
            } else if (IsSpec(ts_mrk) || IsSpec(ts_DblMrk)) {
                typ = QLatin1Char('t');
                Nysym();
            } else if (IsSpec(ts_and)) {
                typ = QLatin1Char('v');
                Nysym();
            }
            typer += typ;
            if (FsymTyp == sym_ListSep)
                Nysym();
        }
        if (!IsSpec(ts_RP))
            return false;
        Nysym();
    }
    top_Funkk* f = nullptr;
    return isFunc ? AddKLFuncOk(name, typer, f) : AddKLProcOK(name, typer, f);
}

// Discards and rebuilds the lists before reading, so headers from an earlier parse do not linger.
// The first header that cannot be read or registered ends the pass with kle_Dekl.
bool top_Klokke::GetFunkProcsOK()
{
    FreeLister();
    OpretLister();
    SymReset(true);
    // Every line is read with the lexer's rules: a header counts only as the first token of a
    // line, the rest of the line is read token by token, and a comment is skipped as the lexer
    // skips it (a "{" after "//" opens nothing; one that spans lines hides them).
    bool linjeStart = true;
    while (FsymTyp != sym_eof) {
        if (linjeStart && (IsKeyw(kw_func) || IsKeyw(kw_proc))) {
            if (!ParseFuncHeader(IsKeyw(kw_func))) {
                ParserFejl(kle_Dekl);
                return false;
            }
        }
        // A header falls through to here with the symbol after it current; that may be a line end
        // or a comment, which the branches below must still handle.
        linjeStart = false;
        if (FsymTyp == Sym_NewLine) {
            Nysym();
            linjeStart = true;
        } else if (ErKommentar()) {
            // Noted before Skipcomment moves on. A "//" comment uses up its line, so the next
            // symbol starts a new one; after a bracketed comment the same line goes on, and a
            // "func" there does not count as a header.
            const bool restenAfLinjen = FsymParam.ParInt == tc_DblSlsh;
            Skipcomment();
            if (restenAfLinjen) {
                Nysym();
                linjeStart = true;
            } else if (FsymTyp != sym_eof) {
                Nysym();
            }
        } else if (FsymTyp == sym_ukendt && SymTekst() == QLatin1String("\"")) {
            // A quoted text: what it holds is no comment.
            AcceptSymTekst();
            Nysym();
        } else {
            Nysym();
        }
    }
    return true;
}
