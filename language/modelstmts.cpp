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
    return KLSamledeLigninger && FGruppe.Antal() > 0 && !KLLoekkeSlut() && FoerSlip();
}

void tModel::GemGruppe()
{
    const Word n = FGruppe.Antal();
    for (Word i = 0; i < n; ++i)
        FGruppeMaal[i]->saveDValue(FGruppeUd[i]);
}

bool tModel::GruppeOk()
{
    if (!GruppeKanKoere() || !FGruppe.BeregnOk(FGruppeUd))
        return false;
    GemGruppe();
    KLTaeller += FGruppe.Antal();
    return true;
}

void tModel::OpstilHoldt(top_Loekk* tvar, Word tlocnr)
{
    if (!FGruppeOpstillet)
        OpstilGruppe();
    FHoldtOpstillet = true;
    FHoldtTvar = tvar;
    FHoldtTlocnr = tlocnr;
    FHoldtOk = false;
    FVarListe.clear();
    FHenvisTjek.clear();
    FStadieSlot.clear();
    // A variable of another kind (limited, say) stores with effects beyond its value, and it
    // stays of its kind.
    if (FGruppe.Antal() == 0 || !FGruppe.UdenStak() || (tvar != nullptr && tvar->FSlags != Loekk))
        return;
    const std::span<top_Loekk* const> foraeldre = FGruppe.Foraeldre();
    const Word reserve = Word(foraeldre.size());
    const auto plads = [&](const top_Loekk* var) {
        const auto it = std::find(foraeldre.begin(), foraeldre.end(), var);
        return it != foraeldre.end() ? Word(it - foraeldre.begin()) : reserve;
    };
    tModelVar* v = FmodelVar.get();
    for (Word i = 0; i < FAntal; ++i, v = v->Fnext.get()) {
        if (v == nullptr)
            return;
        FVarListe.push_back(v);
        if (v->Fvar == nullptr) {
            if (tvar == nullptr && v->FlocNr == tlocnr)
                return;
            FStadieSlot.push_back(reserve);
            continue;
        }
        if (v->Fvar == tvar || v->Fvar->FSlags != Loekk)
            return;
        FStadieSlot.push_back(plads(v->Fvar));
        if (FStadieSlot.back() == reserve)
            FHenvisTjek.push_back(v->Fvar);
    }
    FTSlot = tvar != nullptr ? plads(tvar) : reserve;
    if (tvar != nullptr && FTSlot == reserve)
        FHenvisTjek.push_back(tvar);
    FRamme.resize(foraeldre.size() + 1);
    FHoldtArbejde.resize(6 * std::size_t(FAntal));
    FHoldtOk = true;
}

bool tModel::KoerLigningerHoldtUdenOrden(tDoubArr dydt)
{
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

// The independent variable tvar (the local tlocnr when none) := t.
void GemIntegrateT(top_Loekk* tvar, Word tlocnr, double t)
{
    if (tvar != nullptr)
        tvar->GemVaerdi(t);
    else
        KLSetLocal(tlocnr, t);
}

// A model as the system an integration step advances, with its independent variable: a program
// variable, or the local tlocnr when there is none. Every stage stores its values and its time
// into the variables and runs the model's body (KoerLigninger: its equations as one code on the
// value stack where they can).
class tModelSystem final : public tIntegrationsSystem {
public:
    tModelSystem(tModel& model, top_Loekk* tvar, Word tlocnr) : FModel(model), FTvar(tvar), FTlocnr(tlocnr) {}

    std::size_t Antal() const override { return FModel.FAntal; }
    void SetIntegrateT(double t) override { GemIntegrateT(FTvar, FTlocnr, t); }
    bool KoerLigninger() override { return FModel.KoerLigninger(); }
    void Setyarr(std::span<const double> y) override { FModel.Setyarr(y); }
    void GetyArr(tDoubArr y) override { FModel.GetyArr(y); }
    void GetdyArr(tDoubArr dydt) override { FModel.GetdyArr(dydt); }
    void RegneFejl(Integer code) override { SetKLFejl(FejlKodeTilVali(code)); }

private:
    tModel& FModel;
    top_Loekk* FTvar;
    Word FTlocnr;
};

// The same model as the system of a step the direct way (tDirekteTrinAf), for a step that holds
// its stage values back (tModel::HoldTilbageOk): the values and the stage times go to the frame
// of the equations' joint code instead of the variables, which take the last values when the
// step ends. Nothing can tell the difference: the equations read nothing but that frame, nothing
// else runs inside the step, and the stores of plain variables and locals have no effect but
// their value. The equations are counted as statements, and the variables' nodes take the last
// derivatives, when the step ends as well: no yield falls inside the step (HoldTilbageOk found
// every stage's equations to run before the next one is due), and only a yield lets anything see
// the count.
//
// A step given up (a joint run that cannot give every derivative, a check of the direct
// arithmetic that does not pass) has changed nothing but the frame, and runs again from its start
// the general way (tModelSystem). That way gives the stages before the same values, each the one
// run of the equations it is, with no yield among them, and then the stage that gave the step up
// as it runs it.
class tHoldtSystem {
public:
    explicit tHoldtSystem(tModel& model) : FModel(model) {}

    std::size_t Antal() const { return FModel.FAntal; }
    double* Arbejde() { return FModel.HoldtArbejde(); }
    void Start(double* y) { FModel.HoldtGetY(y); }
    void Stadie(std::size_t i, double v) { FModel.HoldtStadie(i, v); }
    bool Koer(double t, double* k) { return FModel.KoerLigningerHoldt(t, k); }
    void Slut(const double* y, const double* k, Word koersler) { FModel.HoldtSlut(y, k, koersler); }

private:
    tModel& FModel;
};

// The runs of the equations in a step of the method.
Word Stadier(tIntegrateMethods metode)
{
    switch (metode) {
    case I_Euler:
        return 1;
    case I_RK2:
        return 2;
    default:
        return 4;
    }
}

// The step of size h from t0 by the method over the model that holds its values back; false
// when it was given up.
bool HoldtTrinOk(tModel& model, double h, double t0, tIntegrateMethods metode)
{
    tHoldtSystem system(model);
    tDirekteTrinAf<tHoldtSystem> trin(system, h, t0);
    switch (metode) {
    case I_Euler:
        return trin.EulerStepOk();
    case I_RK2:
        return trin.RK2StepOk();
    default:
        return trin.RK4StepOk();
    }
}

}  // namespace

void tIntegrate::BestemDtLaes()
{
    FDtLaes = Fdt != nullptr && Fdt->KunVariableOk(FDtVars) && FDtVars.size() <= MaxDtLaeste ? tDtLaes::Variable
                                                                                             : tDtLaes::Generel;
}

bool tIntegrate::StoerrelseOk(double& h)
{
    if (FDtLaes == tDtLaes::Ukendt) [[unlikely]]
        BestemDtLaes();
    // Straight from the variables when it reads nothing else: what VariabelTal does, with the
    // variables at hand (the usual one without a loop).
    if (FDtLaes == tDtLaes::Variable && KLDirekteVaerdier && top_KLFormell::RammeFri(KLStak, KLFrame)) {
        std::array<double, MaxDtLaeste> ramme;
        Integer err = 0;
        const bool tal = FDtVars.size() == 1 ? FDtVars[0]->EgetTalOk0(ramme[0])
                                             : top_Loekk::EgneTalOk(FDtVars.data(), FDtVars.size(), ramme.data());
        if (tal && UdregnRammeOk(Fdt->Fcode, ramme.data(), h, err)) [[likely]]
            return true;
    } else if (KLDirekteVaerdier && Fdt != nullptr && Fdt->VariabelTal(KLStak, KLFrame, h)) {
        return true;
    }
    return KLVaerdiOk(Fdt, h);
}

bool tIntegrate::Arbejd()
{
    if (Fmodel == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    const double t0 = Ftvar != nullptr ? Ftvar->Vaerdi0() : KLGetLocal(Ftlocnr);
    double h = 0.0;
    if (!StoerrelseOk(h))
        return true;
    CalcErr = 0;
    const tIntegrateMethods metode = Fim != I_default ? Fim : KLIntMethod;
    // A step that holds its values back goes the direct way first; the general way, which runs
    // the equations statement by statement when KLSamledeLigninger is cleared, is the guarded one
    // it must agree with.
    if (Fmodel->HoldTilbageOk(Ftvar, Ftlocnr, Stadier(metode)) && HoldtTrinOk(*Fmodel, h, t0, metode)) {
        GemIntegrateT(Ftvar, Ftlocnr, t0);
        return true;
    }
    tModelSystem system(*Fmodel, Ftvar, Ftlocnr);
    tIntegrationsTrinAf<tModelSystem> trin(system, h, t0);
    switch (metode) {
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
    return true;
}

// ============================== tIntMethod ==============================

bool tIntMethod::Arbejd()
{
    KLIntMethod = FIm;
    return true;
}
