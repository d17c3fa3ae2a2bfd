// The control statements: if, for, while, repeat, case and return.

#include "language/klokke.h"

#include "datamodel/userfunction.h"
#include "language/controlstmts.h"
#include "language/simplestmts.h"

#include <memory>

// A line end after the keyword decides the form: with one the branch is a block, without one it is
// a single statement. blok hands the answer to the caller, which passes it on to GrenSlutOk.
bool top_Klokke::ParseGren(std::unique_ptr<tStatement>& chain, bool& blok)
{
    chain.reset();
    blok = SkipNewLine();
    if (blok)
        return ParseBlok(chain);
    return ParseEnkeltStm(chain);
}

// A single statement has no closing word, so the symbol after it is left unread for the caller.
bool top_Klokke::GrenSlutOk(bool blok, tKeyw_Nr slutOrd)
{
    if (!blok)
        return true;
    // ParseBlok stops at several different closing words and leaves the word current, so the match
    // is tested here: a while block that stopped at "next" fails.
    if (!IsKeyw(slutOrd))
        return false;
    NySymX();
    return true;
}

// The shared front of if and while. On entry the current symbol is still the opening keyword; on
// success the branch has been read but its closing word has not, because an if may go on with
// "else".
bool top_Klokke::ParseBetingetGren(tKeyw_Nr ord, tKlE_nr ordFejl, std::unique_ptr<tBoolExpr>& test,
                                   std::unique_ptr<tStatement>& gren, bool& blok)
{
    NySymX();
    std::unique_ptr<top_KLFormell> c;
    if (!ParseUdtrykOk(c))
        return false;
    test = std::make_unique<tBoolExpr>(std::move(c));
    if (!IsKeyw(ord))
        return Afvist(ordFejl);
    // Nysym, not NySymX, which would step over the line end that ParseGren needs to see and so
    // make a block look like a single statement.
    Nysym();
    return ParseGren(gren, blok);
}

bool top_Klokke::ParseIf(std::unique_ptr<tStatement>& stm)
{
    // Taken before anything is read, so that a missing "endif" is reported with the place of the
    // "if" it belongs to.
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    std::unique_ptr<tBoolExpr> test;
    std::unique_ptr<tStatement> thenK;
    bool blok = false;
    if (!ParseBetingetGren(kw_then, KLE_then, test, thenK, blok))
        return false;
    // An "else" goes to the innermost open if: in "if a then if b then s else t" the inner call
    // meets it first and takes it.
    if (!IsKeyw(kw_else)) {
        if (!GrenSlutOk(blok, kw_endif))
            return IkkeLukket(KLE_Endif, sted);
        stm = std::make_unique<tIfThen>(lnr, std::move(test), std::move(thenK));
        return true;
    }
    Nysym();
    std::unique_ptr<tStatement> elseK;
    // blok is overwritten here, so the form of the else branch alone decides whether "endif" is
    // required. A then block followed by a single statement on the "else" line needs none.
    if (!ParseGren(elseK, blok))
        return Afvist(KLe_null);
    if (!GrenSlutOk(blok, kw_endif))
        return IkkeLukket(KLE_Endif, sted);
    stm = std::make_unique<tIfElse>(lnr, std::move(test), std::move(thenK), std::move(elseK));
    return true;
}

bool top_Klokke::ParseFor(std::unique_ptr<tStatement>& stm)
{
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    NySymX();
    if (FsymTyp != sym_Ident)
        return Afvist(KLE_KLVar);
    Word nr = 0;
    top_Loekk* v = nullptr;
    // Both results go to tForDo: v when the counter is a program variable, otherwise the number nr
    // of a local.
    if (!FindOrAddVarOk(SymTekst(), nr, v))
        return false;
    NySymX();
    if (FsymTyp != Sym_Assign || FsymParam.ParInt != ta_Eq)
        return Afvist(KLE_KolEq);
    NySymX();
    std::unique_ptr<top_KLFormell> fra, til, step;
    if (!ParseUdtrykOk(fra))
        return false;
    if (!IsKeyw(kw_to))
        return Afvist(KLE_TO);
    NySymX();
    if (!ParseUdtrykOk(til))
        return false;
    // Without "step" the pointer stays null, which tForDo runs as a step of 1.
    if (IsKeyw(kw_step)) {
        NySymX();
        if (!ParseUdtrykOk(step))
            return false;
    }
    if (!IsKeyw(kw_do))
        return Afvist(KLe_do);
    // The line end must stay visible to ParseGren here too.
    Nysym();
    bool blok = false;
    std::unique_ptr<tStatement> krop;
    if (!ParseGren(krop, blok))
        return false;
    if (!GrenSlutOk(blok, kw_next))
        return IkkeLukket(KLE_Next, sted);
    stm = std::make_unique<tForDo>(lnr, v, nr, std::move(fra), std::move(til), std::move(step), std::move(krop));
    return true;
}

bool top_Klokke::ParseWhile(std::unique_ptr<tStatement>& stm)
{
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    std::unique_ptr<tBoolExpr> test;
    std::unique_ptr<tStatement> krop;
    bool blok = false;
    if (!ParseBetingetGren(kw_do, KLe_do, test, krop, blok))
        return false;
    if (!GrenSlutOk(blok, kw_endwhile))
        return IkkeLukket(kle_endwhile, sted);
    stm = std::make_unique<tWhile>(lnr, std::move(test), std::move(krop));
    return true;
}

// The body is read as a block even when it starts on the same line, so "until" is required in
// either layout. The condition follows the body in the text but is passed first to tRepeat.
bool top_Klokke::ParseRepeat(std::unique_ptr<tStatement>& stm)
{
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    NySymX();
    std::unique_ptr<tStatement> krop;
    if (!ParseBlok(krop))
        return false;
    if (!IsKeyw(kw_until))
        return IkkeLukket(kle_until, sted);
    NySymX();
    std::unique_ptr<top_KLFormell> c;
    if (!ParseUdtrykOk(c))
        return false;
    stm = std::make_unique<tRepeat>(lnr, std::make_unique<tBoolExpr>(std::move(c)), std::move(krop));
    return true;
}

// Reads the comma-separated tests of one branch into a chain in written order: 1, then 4 to 6,
// then 9 gives a tRange, a tRange2 and a tRange. At least one test is required, and tests stays
// empty on failure.
bool top_Klokke::ParseWhenTests(std::unique_ptr<tRange>& tests)
{
    tests.reset();
    std::unique_ptr<tRange> foerste;
    tRange* sidste = nullptr;
    for (;;) {
        std::unique_ptr<top_KLFormell> a;
        if (!ParseUdtrykOk(a))
            return false;
        std::unique_ptr<tRange> t;
        if (IsSpec(ts_osv)) {
            NySymX();
            std::unique_ptr<top_KLFormell> b;
            if (!ParseUdtrykOk(b))
                return false;
            t = std::make_unique<tRange2>(std::move(a), std::move(b));
        } else {
            t = std::make_unique<tRange>(std::move(a));
        }
        // The chain owns its links from the first on.
        tRange* ny = t.get();
        if (sidste == nullptr)
            foerste = std::move(t);
        else
            sidste->SetNext(std::move(t));
        sidste = ny;
        if (FsymTyp != sym_ListSep) {
            tests = std::move(foerste);
            return true;
        }
        // Reached only after a separator, so another expression must follow, possibly on the next
        // line.
        NySymX();
    }
}

bool top_Klokke::ParseCase(std::unique_ptr<tStatement>& stm)
{
    const Word lnr = FSymLnr;
    NySymX();
    std::unique_ptr<top_KLFormell> vaelger;
    if (!ParseUdtrykOk(vaelger))
        return false;
    if (!IsKeyw(kw_of))
        return Afvist(kle_of);
    NySymX();
    // The branches begin with "when".
    if (!IsKeyw(kw_when))
        return Afvist(KLE_syntax);
    std::unique_ptr<tWhen> foerste;
    tWhen* sidste = nullptr;
    while (IsKeyw(kw_when)) {
        const Word wlnr = FSymLnr;
        NySymX();
        std::unique_ptr<tRange> tests;
        if (!ParseWhenTests(tests))
            return false;
        if (!IsSpec(ts_kolon))
            return Afvist(kle_kolon);
        NySymX();
        std::unique_ptr<tStatement> krop;
        // The block ends at the next "when", at "otherwise" or at "endcase" and leaves that word
        // current, which is how the loop test and the checks after it know what comes next. A
        // block that stopped at some other closing word fails at the "endcase" test.
        if (!ParseBlok(krop))
            return false;
        auto w = std::make_unique<tWhen>(wlnr, std::move(tests), std::move(krop));
        tWhen* ny = w.get();
        // Branches are linked in text order, which matters because tWhen::Udfoerok runs the first
        // one that matches.
        if (sidste == nullptr)
            foerste = std::move(w);
        else
            sidste->SetNext(std::move(w));
        sidste = ny;
    }
    // Stays null without "otherwise"; tCase then does nothing when no branch matches.
    std::unique_ptr<tStatement> ellers;
    if (IsKeyw(kw_otherwise)) {
        NySymX();
        if (!ParseBlok(ellers))
            return false;
    }
    // A missing "endcase" is the statement loop's syntax error.
    if (!IsKeyw(kw_endcase))
        return false;
    NySymX();
    stm = std::make_unique<tCase>(lnr, std::move(vaelger), std::move(foerste), std::move(ellers));
    return true;
}

bool top_Klokke::ParseReturn(std::unique_ptr<tStatement>& stm)
{
    // A return is accepted only while a function or procedure is being parsed.
    if (FKLFuncAkt == nullptr) {
        ParserFejl(KLE_return);
        return false;
    }
    const Word lnr = FSymLnr;
    NySymX();
    std::unique_ptr<top_KLFormell> e;
    // A function must give a value. In a procedure no expression is read, e stays null and the
    // following symbol is left for the statement loop.
    if (FKLFuncAkt->FIsFunk && !ParseUdtrykOk(e))
        return false;
    stm = std::make_unique<treturn>(lnr, std::move(e));
    return true;
}
