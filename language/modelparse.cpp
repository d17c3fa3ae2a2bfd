// Models, their equations, and the statements that integrate them: model ... endmodel, y' := e,
// integrate m(t, dt), integratemethod := ..., and the inline euler / rk2 / rk4 (t, dt) y' := e.

#include "language/klokke.h"

#include "language/modelstmts.h"

#include <memory>
#include <vector>

namespace {

// Targets of one equation statement beyond this are an error.
constexpr std::size_t MaxLigningsMaal = 30;

// A target of an equation: a program variable, or the local nr when v is none.
struct tLigningsMaal {
    top_Loekk* v;
    Word nr;
};

}  // namespace

bool top_Klokke::ParseModelLigning(const QString& name, tSymSted sted, std::unique_ptr<tStatement>& stm)
{
    stm.reset();
    std::vector<tLigningsMaal> maal;
    tLigningsMaal m{nullptr, 0};
    if (!FindOrAddVarOk(name, m.nr, m.v))
        return false;
    maal.push_back(m);
    NySymX();
    while (FsymTyp == sym_ListSep) {
        NySymX();
        QString navn;
        if (!GetIdentOk(navn))
            return false;
        Nysym();
        if (!IsSpec(ts_mrk)) {
            ParserFejl(KLE_syntax);
            return false;
        }
        if (!FindOrAddVarOk(navn, m.nr, m.v))
            return false;
        maal.push_back(m);
        if (maal.size() > MaxLigningsMaal) {
            ParserFejl(kle_formange);
            return false;
        }
        NySymX();
    }
    if (FsymTyp != Sym_Assign || FsymParam.ParInt != ta_Eq) {
        ParserFejl(KLE_KolEq);
        return false;
    }
    NySymX();
    // Each equation goes in front of the chain, so y1', y2' := e1, e2 runs y2' first.
    std::unique_ptr<tStatement> kaede;
    for (std::size_t i = 0; i < maal.size(); ++i) {
        if (i > 0) {
            if (FsymTyp != sym_ListSep) {
                // The expressions ran out: found at whatever follows the statement.
                ParserFejlOm(KLE_Antal, sted);
                return false;
            }
            NySymX();
        }
        const Word lnr = FSymLnr;
        std::unique_ptr<top_KLFormell> e;
        if (!ParseUdtrykOk(e))
            return false;
        auto ligning = std::make_unique<tModelAssign>(lnr, FaktModel->FindorAddMVar(maal[i].v, maal[i].nr),
                                                      std::move(e));
        ligning->Fnext = std::move(kaede);
        kaede = std::move(ligning);
    }
    stm = std::move(kaede);
    return true;
}

bool top_Klokke::ParseModel(std::unique_ptr<tStatement>& stm)
{
    stm.reset();
    // Models belong to the set-up program, outside every definition and every other model.
    if (!FSymKLAkt || FKLFuncAkt != nullptr || FaktModel != nullptr) {
        ParserFejl(KLE_syntax);
        return false;
    }
    const tSymSted sted = SymSted();
    NySymX();
    QString navn;
    const tSymSted navnSted = SymSted();
    if (!GetIdentOk(navn))
        return false;
    NySymX();
    // The name is looked up when the lexer has gone on to the model's first statement.
    if (FModelList != nullptr && FModelList->FindModel(navn) != nullptr) {
        ParserFejlOm(KLe_DblDef, navnSted);
        return false;
    }
    auto model = std::make_unique<tModel>(sted.lnr, navn, nullptr, nullptr);
    // The model being parsed, while its equations are read.
    FaktModel = model.get();
    const auto fejl = [&](tKlE_nr nr) {
        FaktModel = nullptr;
        return Afvist(nr);
    };
    if (!ParseBlok(model->Fstm))
        return fejl(KLe_null);
    if (!IsKeyw(kw_endmodel)) {
        FaktModel = nullptr;
        return IkkeLukket(kle_endmodel, sted);
    }
    NySymX();
    if (model->GetAntal() == 0) {
        // Found past "endmodel": the model is at fault, where it begins.
        FaktModel = nullptr;
        ParserFejlOm(kle_nodifs, sted);
        return false;
    }
    FaktModel = nullptr;
    if (FModelList == nullptr)
        FModelList = std::make_unique<tModelList>(model.get());
    else
        FModelList->SetNext(model.get());
    stm = std::make_unique<tModelDef>(sted.lnr, std::move(model), FModelList);
    return true;
}

bool top_Klokke::ParseTidOgSkridt(top_Loekk*& tvar, Word& tnr, std::unique_ptr<top_KLFormell>& dt)
{
    tvar = nullptr;
    tnr = 0;
    dt.reset();
    if (!IsSpec(ts_LP)) {
        ParserFejl(kle_lp);
        return false;
    }
    NySymX();
    QString navn;
    if (!GetIdentOk(navn) || !FindOrAddVarOk(navn, tnr, tvar))
        return false;
    NySymX();
    if (FsymTyp != sym_ListSep) {
        ParserFejl(kle_komma);
        return false;
    }
    NySymX();
    std::unique_ptr<top_KLFormell> skridt;
    if (!ParseUdtrykOk(skridt))
        return false;
    if (!IsSpec(ts_RP))
        return Afvist(kle_rp);
    NySymX();
    dt = std::move(skridt);
    return true;
}

bool top_Klokke::ParseIntegrate(std::unique_ptr<tStatement>& stm)
{
    stm.reset();
    const Word lnr = FSymLnr;
    NySymX();
    QString navn;
    if (!GetIdentOk(navn))
        return false;
    Nysym();
    tModel* model = FModelList != nullptr ? FModelList->FindModel(navn) : nullptr;
    if (model == nullptr) {
        ParserFejl(kle_modelnavn);
        return false;
    }
    top_Loekk* tvar = nullptr;
    Word tnr = 0;
    std::unique_ptr<top_KLFormell> dt;
    if (!ParseTidOgSkridt(tvar, tnr, dt))
        return false;
    stm = std::make_unique<tIntegrate>(lnr, model, tvar, tnr, std::move(dt), I_default);
    return true;
}

bool top_Klokke::ParseIntMethod(std::unique_ptr<tStatement>& stm)
{
    stm.reset();
    const Word lnr = FSymLnr;
    Nysym();
    if (FsymTyp != Sym_Assign || FsymParam.ParInt != ta_Eq) {
        ParserFejl(KLE_KolEq);
        return false;
    }
    NySymX();
    tIntegrateMethods metode = I_default;
    if (IsKeyw(kw_euler))
        metode = I_Euler;
    else if (IsKeyw(kw_rk2))
        metode = I_RK2;
    else if (IsKeyw(kw_rk4))
        metode = I_RK4;
    else {
        ParserFejl(Kle_intMeth);
        return false;
    }
    NySymX();
    stm = std::make_unique<tIntMethod>(lnr, metode);
    return true;
}

bool top_Klokke::ParseMetodeStm(std::unique_ptr<tStatement>& stm)
{
    stm.reset();
    if (FaktModel != nullptr) {
        ParserFejl(KLE_syntax);
        return false;
    }
    const tIntegrateMethods metode = IsKeyw(kw_euler) ? I_Euler : IsKeyw(kw_rk2) ? I_RK2 : I_RK4;
    const tSymSted sted = SymSted();
    const Word lnr = sted.lnr;
    Nysym();
    top_Loekk* tvar = nullptr;
    Word tnr = 0;
    std::unique_ptr<top_KLFormell> dt;
    if (!ParseTidOgSkridt(tvar, tnr, dt))
        return false;
    // The one equation statement that follows is the body of a model of its own, which this
    // statement owns.
    auto model = std::make_unique<tModel>(lnr, QStringLiteral("*"), nullptr, nullptr);
    FaktModel = model.get();
    const bool ident = FsymTyp == sym_Ident;
    const bool ok = ident && ParseIdentStm(model->Fstm);
    FaktModel = nullptr;
    if (!ok || model->GetAntal() == 0) {
        // A statement that failed has said why (or leaves it to the statement loop). One read
        // without a derivative is found to be so after its last token: the statement is at fault.
        if (!ident)
            ParserFejl(kle_nodifs);
        else if (ok)
            ParserFejlOm(kle_nodifs, sted);
        return false;
    }
    stm = std::make_unique<tIntegrate>(lnr, std::move(model), tvar, tnr, std::move(dt), metode);
    return true;
}
