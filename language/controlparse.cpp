// The control statements: if, for, while, repeat, case and return.

#include "language/klokke.h"

#include "datamodel/userfunction.h"
#include "language/controlstmts.h"
#include "language/simplestmts.h"

bool top_Klokke::ParseGren(tStatement*& chain, bool& blok)
{
    chain = nullptr;
    blok = SkipNewLine();
    return blok ? ParseBlok(chain) : ParseEnkeltStm(chain);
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

bool top_Klokke::ParseIf(tStatement*& stm)
{
    const Word lnr = FSymLnr;
    NySymX();
    top_KLFormell* c = nullptr;
    if (!ParseUdtrykOk(c))
        return false;
    auto* test = new tBoolExpr(c);
    tStatement* thenK = nullptr;
    tStatement* elseK = nullptr;
    const auto fejl = [&](tKlE_nr nr) {
        if (nr != KLe_null)
            ParserFejl(nr);
        delete test;
        delete thenK;
        delete elseK;
        return false;
    };
    if (!IsKeyw(kw_then))
        return fejl(KLE_then);
    Nysym();
    bool blok = false;
    if (!ParseGren(thenK, blok))
        return fejl(KLe_null);
    bool harElse = IsKeyw(kw_else);
    if (!harElse && !GrenSlutOk(blok, kw_endif))
        return fejl(KLE_Endif);
    if (harElse) {
        Nysym();
        if (!ParseGren(elseK, blok))
            return fejl(KLe_null);
        if (!GrenSlutOk(blok, kw_endif))
            return fejl(KLE_Endif);
    }
    if (harElse)
        stm = new tIfElse(lnr, test, thenK, elseK);
    else
        stm = new tIfThen(lnr, test, thenK);
    return true;
}

bool top_Klokke::ParseFor(tStatement*& stm)
{
    const Word lnr = FSymLnr;
    NySymX();
    if (FsymTyp != sym_Ident) {
        ParserFejl(KLE_KLVar);
        return false;
    }
    Word nr = 0;
    top_Loekk* v = nullptr;
    if (!FindOrAddVarOk(SymTekst(), nr, v))
        return false;
    top_KLFormell* fra = nullptr;
    top_KLFormell* til = nullptr;
    top_KLFormell* step = nullptr;
    tStatement* krop = nullptr;
    const auto fejl = [&](tKlE_nr nr) {
        if (nr != KLe_null)
            ParserFejl(nr);
        delete fra;
        delete til;
        delete step;
        delete krop;
        return false;
    };
    NySymX();
    if (FsymTyp != Sym_Assign || FsymParam.ParInt != ta_Eq)
        return fejl(KLE_KolEq);
    NySymX();
    if (!ParseUdtrykOk(fra))
        return fejl(KLe_null);
    if (!IsKeyw(kw_to))
        return fejl(KLE_TO);
    NySymX();
    if (!ParseUdtrykOk(til))
        return fejl(KLe_null);
    if (IsKeyw(kw_step)) {
        NySymX();
        if (!ParseUdtrykOk(step))
            return fejl(KLe_null);
    }
    if (!IsKeyw(kw_do))
        return fejl(KLe_do);
    Nysym();
    bool blok = false;
    if (!ParseGren(krop, blok))
        return fejl(KLe_null);
    if (!GrenSlutOk(blok, kw_next))
        return fejl(KLE_Next);
    stm = new tForDo(lnr, v, nr, fra, til, step, krop);
    return true;
}

bool top_Klokke::ParseWhile(tStatement*& stm)
{
    const Word lnr = FSymLnr;
    NySymX();
    top_KLFormell* c = nullptr;
    if (!ParseUdtrykOk(c))
        return false;
    auto* test = new tBoolExpr(c);
    tStatement* krop = nullptr;
    const auto fejl = [&](tKlE_nr nr) {
        if (nr != KLe_null)
            ParserFejl(nr);
        delete test;
        delete krop;
        return false;
    };
    if (!IsKeyw(kw_do))
        return fejl(KLe_do);
    Nysym();
    bool blok = false;
    if (!ParseGren(krop, blok))
        return fejl(KLe_null);
    if (!GrenSlutOk(blok, kw_endwhile))
        return fejl(kle_endwhile);
    stm = new tWhile(lnr, test, krop);
    return true;
}

bool top_Klokke::ParseRepeat(tStatement*& stm)
{
    const Word lnr = FSymLnr;
    NySymX();
    tStatement* krop = nullptr;
    if (!ParseBlok(krop))
        return false;
    if (!IsKeyw(kw_until)) {
        ParserFejl(kle_until);
        delete krop;
        return false;
    }
    NySymX();
    top_KLFormell* c = nullptr;
    if (!ParseUdtrykOk(c)) {
        delete krop;
        return false;
    }
    stm = new tRepeat(lnr, new tBoolExpr(c), krop);
    return true;
}

bool top_Klokke::ParseWhenTests(tRange*& tests)
{
    tests = nullptr;
    tRange* sidste = nullptr;
    for (;;) {
        top_KLFormell* a = nullptr;
        if (!ParseUdtrykOk(a))
            break;
        tRange* t = nullptr;
        if (IsSpec(ts_osv)) {
            NySymX();
            top_KLFormell* b = nullptr;
            if (!ParseUdtrykOk(b)) {
                delete a;
                break;
            }
            t = new tRange2(a, b);
        } else {
            t = new tRange(a);
        }
        if (sidste == nullptr)
            tests = t;
        else
            sidste->SetNext(t);
        sidste = t;
        if (FsymTyp != sym_ListSep)
            return true;
        NySymX();
    }
    delete tests;
    tests = nullptr;
    return false;
}

bool top_Klokke::ParseCase(tStatement*& stm)
{
    const Word lnr = FSymLnr;
    NySymX();
    top_KLFormell* vaelger = nullptr;
    if (!ParseUdtrykOk(vaelger))
        return false;
    tWhen* foerste = nullptr;
    tWhen* sidste = nullptr;
    tStatement* ellers = nullptr;
    const auto fejl = [&](tKlE_nr nr) {
        if (nr != KLe_null)
            ParserFejl(nr);
        delete vaelger;
        delete foerste;
        delete ellers;
        return false;
    };
    if (!IsKeyw(kw_of))
        return fejl(kle_of);
    NySymX();
    // The branches begin with "when".
    if (!IsKeyw(kw_when))
        return fejl(KLE_syntax);
    while (IsKeyw(kw_when)) {
        const Word wlnr = FSymLnr;
        NySymX();
        tRange* tests = nullptr;
        if (!ParseWhenTests(tests))
            return fejl(KLe_null);
        if (!IsSpec(ts_kolon)) {
            delete tests;
            return fejl(kle_kolon);
        }
        NySymX();
        tStatement* krop = nullptr;
        if (!ParseBlok(krop)) {
            delete tests;
            return fejl(KLe_null);
        }
        auto* w = new tWhen(wlnr, tests, krop);
        if (sidste == nullptr)
            foerste = w;
        else
            sidste->SetNext(w);
        sidste = w;
    }
    if (IsKeyw(kw_otherwise)) {
        NySymX();
        if (!ParseBlok(ellers))
            return fejl(KLe_null);
    }
    // A missing "endcase" is the statement loop's syntax error.
    if (!IsKeyw(kw_endcase))
        return fejl(KLe_null);
    NySymX();
    stm = new tCase(lnr, vaelger, foerste, ellers);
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
    top_KLFormell* e = nullptr;
    if (FKLFuncAkt->FIsFunk && !ParseUdtrykOk(e))
        return false;
    stm = new treturn(lnr, e);
    return true;
}
