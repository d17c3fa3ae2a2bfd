// The control statements: if, for, while, repeat, case and return.

#include "language/klokke.h"

#include "datamodel/userfunction.h"
#include "language/controlstmts.h"
#include "language/simplestmts.h"

#include <memory>

bool top_Klokke::ParseGren(std::unique_ptr<tStatement>& chain, bool& blok)
{
    chain.reset();
    blok = SkipNewLine();
    if (blok)
        return ParseBlok(chain);
    tStatement* stm = nullptr;
    const bool ok = ParseEnkeltStm(stm);
    chain.reset(stm);
    return ok;
}

bool top_Klokke::GrenSlutOk(bool blok, tKeyw_Nr slutOrd)
{
    if (!blok)
        return true;
    if (!IsKeyw(slutOrd))
        return false;
    NySymX();
    return true;
}

bool top_Klokke::ParseBetingetGren(tKeyw_Nr ord, tKlE_nr ordFejl, std::unique_ptr<tBoolExpr>& test,
                                   std::unique_ptr<tStatement>& gren, bool& blok)
{
    NySymX();
    std::unique_ptr<top_KLFormell> c;
    if (!ParseUdtrykOk(c))
        return false;
    test = std::make_unique<tBoolExpr>(c.release());
    if (!IsKeyw(ord))
        return Afvist(ordFejl);
    Nysym();
    return ParseGren(gren, blok);
}

bool top_Klokke::ParseIf(tStatement*& stm)
{
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    std::unique_ptr<tBoolExpr> test;
    std::unique_ptr<tStatement> thenK;
    bool blok = false;
    if (!ParseBetingetGren(kw_then, KLE_then, test, thenK, blok))
        return false;
    if (!IsKeyw(kw_else)) {
        if (!GrenSlutOk(blok, kw_endif))
            return IkkeLukket(KLE_Endif, sted);
        stm = new tIfThen(lnr, test.release(), thenK.release());
        return true;
    }
    Nysym();
    std::unique_ptr<tStatement> elseK;
    if (!ParseGren(elseK, blok))
        return Afvist(KLe_null);
    if (!GrenSlutOk(blok, kw_endif))
        return IkkeLukket(KLE_Endif, sted);
    stm = new tIfElse(lnr, test.release(), thenK.release(), elseK.release());
    return true;
}

bool top_Klokke::ParseFor(tStatement*& stm)
{
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    NySymX();
    if (FsymTyp != sym_Ident)
        return Afvist(KLE_KLVar);
    Word nr = 0;
    top_Loekk* v = nullptr;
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
    if (IsKeyw(kw_step)) {
        NySymX();
        if (!ParseUdtrykOk(step))
            return false;
    }
    if (!IsKeyw(kw_do))
        return Afvist(KLe_do);
    Nysym();
    bool blok = false;
    std::unique_ptr<tStatement> krop;
    if (!ParseGren(krop, blok))
        return false;
    if (!GrenSlutOk(blok, kw_next))
        return IkkeLukket(KLE_Next, sted);
    stm = new tForDo(lnr, v, nr, fra.release(), til.release(), step.release(), krop.release());
    return true;
}

bool top_Klokke::ParseWhile(tStatement*& stm)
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
    stm = new tWhile(lnr, test.release(), krop.release());
    return true;
}

bool top_Klokke::ParseRepeat(tStatement*& stm)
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
    stm = new tRepeat(lnr, new tBoolExpr(c.release()), krop.release());
    return true;
}

bool top_Klokke::ParseWhenTests(tRange*& tests)
{
    tests = nullptr;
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
            t = std::make_unique<tRange2>(a.release(), b.release());
        } else {
            t = std::make_unique<tRange>(a.release());
        }
        // The chain owns its links from the first on.
        tRange* ny = t.get();
        if (sidste == nullptr)
            foerste = std::move(t);
        else
            sidste->SetNext(t.release());
        sidste = ny;
        if (FsymTyp != sym_ListSep) {
            tests = foerste.release();
            return true;
        }
        NySymX();
    }
}

bool top_Klokke::ParseCase(tStatement*& stm)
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
        tRange* r = nullptr;
        if (!ParseWhenTests(r))
            return false;
        std::unique_ptr<tRange> tests(r);
        if (!IsSpec(ts_kolon))
            return Afvist(kle_kolon);
        NySymX();
        std::unique_ptr<tStatement> krop;
        if (!ParseBlok(krop))
            return false;
        auto w = std::make_unique<tWhen>(wlnr, tests.release(), krop.release());
        tWhen* ny = w.get();
        if (sidste == nullptr)
            foerste = std::move(w);
        else
            sidste->SetNext(w.release());
        sidste = ny;
    }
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
    stm = new tCase(lnr, vaelger.release(), foerste.release(), ellers.release());
    return true;
}

bool top_Klokke::ParseReturn(tStatement*& stm)
{
    if (FKLFuncAkt == nullptr) {
        ParserFejl(KLE_return);
        return false;
    }
    const Word lnr = FSymLnr;
    NySymX();
    std::unique_ptr<top_KLFormell> e;
    if (FKLFuncAkt->FIsFunk && !ParseUdtrykOk(e))
        return false;
    stm = new treturn(lnr, e.release());
    return true;
}
