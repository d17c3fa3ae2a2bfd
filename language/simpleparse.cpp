// The simple statements pause, updaterate and showvalue, and the definitions of functions and
// procedures.

#include "language/klokke.h"

#include "datamodel/userfunction.h"
#include "language/simplestmts.h"

#include <memory>

bool top_Klokke::ParsePause(std::unique_ptr<tStatement>& stm)
{
    const Word lnr = FSymLnr;
    Nysym();
    if (!IsSpec(ts_LP)) {
        ParserFejl(kle_lp);
        return false;
    }
    NySymX();
    std::unique_ptr<top_KLFormell> e;
    if (!ParseUdtrykOk(e))
        return false;
    if (!IsSpec(ts_RP))
        return Afvist(kle_rp);
    NySymX();
    stm = std::make_unique<tPause>(lnr, std::move(e));
    return true;
}

bool top_Klokke::ParseUpdaterate(std::unique_ptr<tStatement>& stm)
{
    const Word lnr = FSymLnr;
    Nysym();
    if (FsymTyp != Sym_Assign || FsymParam.ParInt != ta_Eq) {
        ParserFejl(KLE_KolEq);
        return false;
    }
    NySymX();
    std::unique_ptr<top_KLFormell> e;
    if (!ParseUdtrykOk(e))
        return false;
    stm = std::make_unique<tUpdaterate>(lnr, std::move(e));
    return true;
}

bool top_Klokke::ParseShowvalue(std::unique_ptr<tStatement>& stm)
{
    const Word lnr = FSymLnr;
    NySymX();
    std::unique_ptr<top_KLFormell> e;
    QString text;
    if (!ParseUdtrykExOk(e, text))
        return false;
    // The text as written, without the blanks that ended its line.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    stm = std::make_unique<tShowvalue>(lnr, std::move(e), text);
    return true;
}

bool top_Klokke::ParseFuncProc(bool isFunc)
{
    // Definitions belong to the set-up program, outside every other definition and model.
    if (!FSymKLAkt || FKLFuncAkt != nullptr || FaktModel != nullptr) {
        ParserFejl(KLE_syntax);
        return false;
    }
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    NySymX();
    const tSymSted navnSted = SymSted();
    top_Funkk* f = nullptr;
    if (FsymTyp == sym_Ident)
        f = isFunc ? FindKlFunc(SymTekst()) : FindKlProc(SymTekst());
    if (f == nullptr) {
        ParserFejl(KLE_Program);
        return false;
    }
    GlemDefinition();
    FKLFuncAkt = f;
    std::unique_ptr<tStatement> krop;
    const auto fejl = [&](tKlE_nr nr) {
        GlemDefinition();
        return Afvist(nr);
    };
    Nysym();
    if (IsSpec(ts_LP)) {
        if (!ParseLocal(true))
            return fejl(KLe_null);
        if (!IsSpec(ts_RP))
            return fejl(KLe_null);
        NySymX();
    }
    // The frame of a call is laid out by the registered parameter letters: they must be the
    // ones read here. They are compared past ")", where a block's first statement may already be
    // current: the definition's name is at fault.
    if (FKLFtyps != f->FPartypes) {
        GlemDefinition();
        ParserFejlOm(KLE_Program, navnSted);
        return false;
    }
    if (FsymTyp == Sym_Assign) {
        if (FsymParam.ParInt != ta_Eq)
            return fejl(KLE_KolEq);
        NySymX();
        std::unique_ptr<top_KLFormell> e;
        if (!ParseUdtrykOk(e))
            return fejl(KLe_null);
        krop = std::make_unique<treturn>(lnr, std::move(e));
    } else {
        if (!Parselocalstm() || !ParseBlok(krop))
            return fejl(KLe_null);
        if (!IsKeyw(isFunc ? kw_endfunc : kw_endproc)) {
            GlemDefinition();
            return IkkeLukket(isFunc ? KLE_EndFunc : KLE_EndProc, sted);
        }
        NySymX();
    }
    f->SetStatement(krop.release());
    GlemDefinition();
    return true;
}
