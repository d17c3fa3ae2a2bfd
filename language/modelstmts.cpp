#include "language/modelstmts.h"

#include "engine/numlib/guarded.h"
#include "engine/text/danish.h"
#include "datamodel/datobj.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "language/ownedchain.h"

#include <algorithm>
#include <array>
#include <vector>

// ============================== tModelVar ==============================

tModelVar::~tModelVar()
{
    SletResten<&tModelVar::Fnext>(Fnext);
}

tModelVar* tModelVar::FindorAddMVar(top_Loekk* avar, Word aLocNr)
{
    tModelVar* sidste = this;
    for (tModelVar* n = this; n != nullptr; n = n->Fnext.get()) {
        const bool samme = avar != nullptr ? n->Fvar == avar : n->Fvar == nullptr && n->FlocNr == aLocNr;
        if (samme)
            return n;
        sidste = n;
    }
    sidste->Fnext = std::make_unique<tModelVar>(avar, aLocNr);
    return sidste->Fnext.get();
}

Word tModelVar::GetAntal() const
{
    Word n = 0;
    for (const tModelVar* v = this; v != nullptr && n < 0xFFFF; v = v->Fnext.get())
        ++n;
    return n;
}

void tModelVar::SetNext(std::unique_ptr<tModelVar> aNext)
{
    tModelVar* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext.get();
    s->Fnext = std::move(aNext);
}

// ============================== tModel ==============================

tModel::tModel(Word Lnr, const QString& aName, std::unique_ptr<tModelVar> aModelVar, std::unique_ptr<tStatement> astm)
    : tStatement(Lnr), FName(aName), FmodelVar(std::move(aModelVar)), Fstm(std::move(astm))
{
}

bool tModel::Arbejd()
{
    KoerKrop();
    return false;
}

Word tModel::GetAntal()
{
    FAntal = FmodelVar != nullptr ? FmodelVar->GetAntal() : 0;
    return FAntal;
}

tModelVar* tModel::FindorAddMVar(top_Loekk* avar, Word aLocNr)
{
    if (FmodelVar == nullptr) {
        FmodelVar = std::make_unique<tModelVar>(avar, aLocNr);
        return FmodelVar.get();
    }
    return FmodelVar->FindorAddMVar(avar, aLocNr);
}

bool tModel::SetyarrOk(std::span<const double> y)
{
    tModelVar* v = FmodelVar.get();
    for (Word i = 0; i < FAntal; ++i, v = v->Fnext.get()) {
        if (v == nullptr) {
            SetKLFejl(va_na);
            return false;
        }
        if (i < y.size())
            v->SaveValue(y[i]);
    }
    return true;
}

void tModel::Setyarr(std::span<const double> y)
{
    SetyarrOk(y);
}

void tModel::GetyArr(tDoubArr y)
{
    tModelVar* v = FmodelVar.get();
    for (Word i = 0; i < FAntal && i < y.size(); ++i, v = v->Fnext.get()) {
        if (v == nullptr) {
            SetKLFejl(va_na);
            return;
        }
        y[i] = v->GetValue();
    }
}

void tModel::GetdyArr(tDoubArr dydt)
{
    tModelVar* v = FmodelVar.get();
    for (Word i = 0; i < FAntal && i < dydt.size() && v != nullptr; ++i, v = v->Fnext.get())
        dydt[i] = v->GetDValue();
}

void tModel::OpstilGruppe()
{
    FGruppeOpstillet = true;
    std::vector<top_KLFormell*> udtryk;
    FGruppeMaal.clear();
    for (tStatement* s = Fstm.get(); s != nullptr; s = s->Fnext.get()) {
        auto* ligning = dynamic_cast<tModelAssign*>(s);
        if (ligning == nullptr || ligning->Fudtryk == nullptr || ligning->FModelVar == nullptr) {
            FGruppeMaal.clear();
            return;
        }
        udtryk.push_back(ligning->Fudtryk.get());
        FGruppeMaal.push_back(ligning->FModelVar);
    }
    if (!FGruppe.OpstilOk(udtryk))
        FGruppeMaal.clear();
    FGruppeUd.resize(FGruppeMaal.size());
    FGruppeIOrden = !FGruppeMaal.empty() && FGruppeMaal.size() == FAntal;
    tModelVar* v = FmodelVar.get();
    for (std::size_t i = 0; FGruppeIOrden && i < FGruppeMaal.size(); ++i, v = v->Fnext.get())
        FGruppeIOrden = v == FGruppeMaal[i];
}

bool tModel::GruppeKanKoere() const
{
    return KLSamledeLigninger && FGruppe.Antal() > 0 && !KLFejl && !KLStop && !KLReturn && FoerSlip();
}

void tModel::GemGruppe()
{
    const Word n = FGruppe.Antal();
    for (Word i = 0; i < n; ++i)
        FGruppeMaal[i]->saveDValue(FGruppeUd[i]);
    KLTaeller += n;
}

bool tModel::GruppeOk()
{
    if (!GruppeKanKoere() || !FGruppe.BeregnOk(FGruppeUd))
        return false;
    GemGruppe();
    return true;
}

namespace {

// A plain program variable: its stores have no effect but the value.
bool Almindelig(const top_Loekk* v)
{
    return v->FSlags == Loekk && v->FValPk.GetVali() != va_henvis;
}

}  // namespace

void tModel::OpstilHoldt(top_Loekk* tvar, Word tlocnr)
{
    FHoldtOpstillet = true;
    FHoldtTvar = tvar;
    FHoldtTlocnr = tlocnr;
    FHoldtOk = false;
    FHoldtVar.clear();
    FVarPlads.clear();
    FTPlads = IngenPlads;
    const std::span<top_Loekk* const> foraeldre = FGruppe.Foraeldre();
    const auto plads = [&](const top_Loekk* var) {
        const auto it = std::find(foraeldre.begin(), foraeldre.end(), var);
        return it != foraeldre.end() ? Word(it - foraeldre.begin()) : IngenPlads;
    };
    tModelVar* v = FmodelVar.get();
    for (Word i = 0; i < FAntal; ++i, v = v->Fnext.get()) {
        if (v == nullptr)
            return;
        if (v->Fvar == nullptr) {
            if (tvar == nullptr && v->FlocNr == tlocnr)
                return;
            continue;
        }
        if (v->Fvar == tvar)
            return;
        FHoldtVar.push_back(v->Fvar);
        if (const Word slot = plads(v->Fvar); slot != IngenPlads)
            FVarPlads.push_back({i, slot});
    }
    if (tvar != nullptr)
        FTPlads = plads(tvar);
    FRamme.resize(foraeldre.size());
    FHoldtOk = true;
}

bool tModel::HoldTilbageOk(top_Loekk* tvar, Word tlocnr)
{
    if (!FGruppeOpstillet)
        OpstilGruppe();
    if (!KLSamledeLigninger || !FGruppe.UdenStak())
        return false;
    if (!FHoldtOpstillet || tvar != FHoldtTvar || (tvar == nullptr && tlocnr != FHoldtTlocnr))
        OpstilHoldt(tvar, tlocnr);
    // Nothing but the integrator's own arithmetic comes between the stages of a step that holds
    // its values back, so what would make a stage run statement by statement, but the count of
    // statements towards the yield, stays as it is now until the step ends.
    if (!FHoldtOk || !GruppeKanKoere() || (tvar != nullptr && !Almindelig(tvar)))
        return false;
    for (const top_Loekk* v : FHoldtVar)
        if (!Almindelig(v))
            return false;
    return FGruppe.LaesForaeldreOk(FRamme);
}

void tModel::HoldtY(std::span<const double> y)
{
    double* ramme = FRamme.data();
    for (const tVarPlads& p : FVarPlads)
        ramme[p.slot] = p.nr < y.size() ? y[p.nr] : 0.0;
}

bool tModel::KoerLigningerHoldt(tDoubArr dydt)
{
    if (!FoerSlip())
        return false;
    if (FGruppeIOrden && dydt.size() == FAntal) {
        // The derivatives straight into the step's array, and into the variables' nodes, which
        // a later run that cannot run the equations (a stop pending) gives again.
        // HoldTilbageOk found the frame whole and the code able to run on it.
        if (Integer err = 0; !UdregnRammeOk(FGruppe.Kode(), FRamme.data(), dydt, err))
            return false;
        for (Word i = 0; i < FAntal; ++i)
            FGruppeMaal[i]->saveDValue(dydt[i]);
        KLTaeller += FAntal;
        return true;
    }
    if (!FGruppe.BeregnRammeOk(FRamme, FGruppeUd))
        return false;
    GemGruppe();
    GetdyArr(dydt);
    return true;
}

bool tModel::KoerLigninger()
{
    if (!FGruppeOpstillet)
        OpstilGruppe();
    if (!GruppeOk())
        KoerKrop();
    return !KLFejl;
}

bool tModel::DerivsOk(std::span<const double> y, tDoubArr dydt)
{
    if (!SetyarrOk(y))
        return false;
    KoerKrop();
    if (KLFejl)
        return false;
    GetdyArr(dydt);
    return true;
}

// ============================== tModelAssign ==============================

bool tModelAssign::Arbejd()
{
    if (Fudtryk == nullptr || FModelVar == nullptr) {
        SetKLFejl(va_na);
        return false;
    }
    if (double v = 0; KLVaerdiOk(Fudtryk, v))
        FModelVar->saveDValue(v);
    return true;
}

// ============================== tModelList ==============================

tModelList::~tModelList()
{
    SletResten<&tModelList::Fnext>(Fnext);
}

void tModelList::SetNext(tModel* amodel)
{
    tModelList* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext.get();
    s->Fnext = std::make_unique<tModelList>(amodel);
}

tModel* tModelList::FindModel(const QString& aName) const
{
    for (const tModelList* n = this; n != nullptr; n = n->Fnext.get())
        if (n->FModel != nullptr && DanskSammenlign(n->FModel->FName, aName) == 0)
            return n->FModel;
    return nullptr;
}

void tModelList::Fjern(std::unique_ptr<tModelList>& head, const tModel* aModel)
{
    for (std::unique_ptr<tModelList>* p = &head; *p != nullptr; p = &(*p)->Fnext) {
        if ((*p)->FModel == aModel) {
            // The node's successor takes its place before the node is freed.
            *p = std::move((*p)->Fnext);
            return;
        }
    }
}

// ============================== tModelDef ==============================

tModelDef::~tModelDef()
{
    // Out of the runner's list first; the model goes after this.
    tModelList::Fjern(FListe, FModel.get());
}

// ============================== tIntegrate ==============================

tIntegrate::tIntegrate(Word Lnr, tModel* aModel, top_Loekk* aTvar, Word aTlocnr, std::unique_ptr<top_KLFormell> aDt,
                       tIntegrateMethods aIm)
    : tStatement(Lnr), Fmodel(aModel), Ftvar(aTvar), Ftlocnr(aTlocnr), Fdt(std::move(aDt)), Fim(aIm)
{
}

tIntegrate::tIntegrate(Word Lnr, std::unique_ptr<tModel> aModel, top_Loekk* aTvar, Word aTlocnr,
                       std::unique_ptr<top_KLFormell> aDt, tIntegrateMethods aIm)
    : tIntegrate(Lnr, aModel.get(), aTvar, aTlocnr, std::move(aDt), aIm)
{
    FEjetModel = std::move(aModel);
}

namespace {

// A model as the system an integration step advances, with its independent variable: a program
// variable, or the local tlocnr when there is none.
//
// When the model can (tModel::HoldTilbageOk), the step holds its stage values back: the values
// and the stage time go to the frame of the equations' joint code instead of the variables,
// which take the last of them when the step ends (Afslut), or at once before a stage that must
// run statement by statement after all. Nothing can tell the difference: the equations read
// nothing but that frame, nothing else runs inside the step, and the stores of plain variables
// and locals have no effect but their value.
class tModelSystem final : public tIntegrationsSystem {
public:
    tModelSystem(tModel& model, top_Loekk* tvar, Word tlocnr)
        : FModel(model), FTvar(tvar), FTlocnr(tlocnr), FHoldt(model.HoldTilbageOk(tvar, tlocnr))
    {
        if (FHoldt && model.FAntal > FLilleY.size()) {
            FStorY.resize(model.FAntal);
            FY = FStorY;
        } else {
            FY = std::span<double>(FLilleY.data(), FHoldt ? model.FAntal : 0);
        }
    }

    std::size_t Antal() const override { return FModel.FAntal; }
    void SetIntegrateT(double t) override
    {
        if (FHoldt) {
            FModel.HoldtT(t);
            FT = t;
            FHarT = true;
        } else {
            GemT(t);
        }
    }
    // The run without an array to take the derivatives: they stay in the variables' nodes.
    bool KoerLigninger() override { return KoerLigningerTil({}); }
    bool KoerLigningerTil(tDoubArr dydt) override
    {
        if (FHoldt) {
            TilRammen();
            if (FModel.KoerLigningerHoldt(dydt))
                return true;
            Afslut();
        }
        if (!FModel.KoerLigninger())
            return false;
        FModel.GetdyArr(dydt);
        return true;
    }
    void Setyarr(std::span<const double> y) override
    {
        if (!FHoldt) {
            FModel.Setyarr(y);
            return;
        }
        FAntalY = std::min(y.size(), FY.size());
        // The few values of a step, without a call of the library's copy.
        for (std::size_t i = 0; i < FY.size(); ++i)
            FY[i] = i < FAntalY ? y[i] : 0.0;
        FHarY = true;
        FNyY = true;
    }
    void GetyArr(tDoubArr y) override
    {
        if (!FHarY) {
            FModel.GetyArr(y);
            return;
        }
        for (std::size_t i = 0; i < y.size() && i < FAntalY; ++i)
            y[i] = FY[i];
    }
    void GetdyArr(tDoubArr dydt) override { FModel.GetdyArr(dydt); }
    void RegneFejl(Integer code) override { SetKLFejl(FejlKodeTilVali(code)); }

    // The values held back go to the variables; from now on nothing is held back.
    void Afslut()
    {
        if (FHarY)
            FModel.Setyarr(FY.first(FAntalY));
        if (FHarT)
            GemT(FT);
        FHoldt = FHarY = FHarT = false;
    }

private:
    // The values held back since the last stage go to the frame of the next one.
    void TilRammen()
    {
        if (FNyY) {
            FModel.HoldtY(FY.first(FAntalY));
            FNyY = false;
        }
    }
    void GemT(double t)
    {
        if (FTvar != nullptr)
            FTvar->GemVaerdi(t);
        else
            KLSetLocal(FTlocnr, t);
    }

    tModel& FModel;
    top_Loekk* FTvar;
    Word FTlocnr;
    bool FHoldt;
    // The values held back: of the model variables (the first FAntalY, when FHarY) and of t.
    std::array<double, 8> FLilleY;
    std::vector<double> FStorY;
    std::span<double> FY;
    std::size_t FAntalY = 0;
    bool FHarY = false;
    bool FNyY = false;  // FY holds values the frame does not have yet
    double FT = 0.0;
    bool FHarT = false;
};

}  // namespace

bool tIntegrate::Arbejd()
{
    if (Fmodel == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    const double t0 = Ftvar != nullptr ? Ftvar->Vaerdi0() : KLGetLocal(Ftlocnr);
    // The step size, straight from its variables when it reads nothing else (it usually is one).
    double h = 0.0;
    if (!(KLDirekteVaerdier && Fdt != nullptr && Fdt->VariabelTal(KLStak, KLFrame, h)) && !KLVaerdiOk(Fdt, h))
        return true;
    ClearCalcErr();
    tModelSystem system(*Fmodel, Ftvar, Ftlocnr);
    tIntegrationsTrinAf<tModelSystem> trin(system, h, t0);
    switch (Fim != I_default ? Fim : KLIntMethod) {
    case I_Euler:
        trin.EulerStep();
        break;
    case I_RK2:
        trin.RK2Step();
        break;
    default:
        trin.RK4Step();
        break;
    }
    // The independent variable ends where it started, unless an overflow ended the step.
    if (CalcErr == 0)
        system.SetIntegrateT(t0);
    system.Afslut();
    return true;
}

// ============================== tIntMethod ==============================

bool tIntMethod::Arbejd()
{
    KLIntMethod = FIm;
    return true;
}
