#include "language/modelstmts.h"

#include "engine/numlib/guarded.h"
#include "engine/text/danish.h"
#include "datamodel/datobj.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"

namespace {

// Frees a singly linked list from its second node on, iteratively, so that a long list costs no
// native stack.
template <class T>
void SletResten(T* forste)
{
    T* n = forste->Fnext;
    forste->Fnext = nullptr;
    while (n != nullptr) {
        T* naeste = n->Fnext;
        n->Fnext = nullptr;
        delete n;
        n = naeste;
    }
}

}  // namespace

// ============================== tModelVar ==============================

tModelVar::~tModelVar()
{
    SletResten(this);
}

tModelVar* tModelVar::FindorAddMVar(top_Loekk* avar, Word aLocNr)
{
    tModelVar* sidste = this;
    for (tModelVar* n = this; n != nullptr; n = n->Fnext) {
        const bool samme = avar != nullptr ? n->Fvar == avar : n->Fvar == nullptr && n->FlocNr == aLocNr;
        if (samme)
            return n;
        sidste = n;
    }
    sidste->Fnext = new tModelVar(avar, aLocNr);
    return sidste->Fnext;
}

Word tModelVar::GetAntal() const
{
    Word n = 0;
    for (const tModelVar* v = this; v != nullptr && n < 0xFFFF; v = v->Fnext)
        ++n;
    return n;
}

void tModelVar::SaveValue(double V)
{
    if (Fvar != nullptr)
        Fvar->GemVaerdi(V);
    else
        KLSetLocal(FlocNr, V);
}

double tModelVar::GetValue() const
{
    return Fvar != nullptr ? Fvar->Vaerdi0() : KLGetLocal(FlocNr);
}

void tModelVar::SetNext(tModelVar* aNext)
{
    tModelVar* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext;
    s->Fnext = aNext;
}

// ============================== tModel ==============================

tModel::tModel(Word Lnr, const QString& aName, tModelVar* aModelVar, tStatement* astm)
    : tStatement(Lnr), FName(aName), FmodelVar(aModelVar), Fstm(astm)
{
}

tModel::~tModel()
{
    delete Fstm;
    delete FmodelVar;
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
        FmodelVar = new tModelVar(avar, aLocNr);
        return FmodelVar;
    }
    return FmodelVar->FindorAddMVar(avar, aLocNr);
}

bool tModel::SetyarrOk(std::span<const double> y)
{
    tModelVar* v = FmodelVar;
    for (Word i = 0; i < FAntal; ++i, v = v->Fnext) {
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
    tModelVar* v = FmodelVar;
    for (Word i = 0; i < FAntal && i < y.size(); ++i, v = v->Fnext) {
        if (v == nullptr) {
            SetKLFejl(va_na);
            return;
        }
        y[i] = v->GetValue();
    }
}

void tModel::GetdyArr(tDoubArr dydt)
{
    tModelVar* v = FmodelVar;
    for (Word i = 0; i < FAntal && i < dydt.size() && v != nullptr; ++i, v = v->Fnext)
        dydt[i] = v->GetDValue();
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

tModelAssign::~tModelAssign()
{
    delete Fudtryk;
}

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
    SletResten(this);
}

void tModelList::SetNext(tModel* amodel)
{
    tModelList* s = this;
    while (s->Fnext != nullptr)
        s = s->Fnext;
    s->Fnext = new tModelList(amodel);
}

tModel* tModelList::FindModel(const QString& aName) const
{
    for (const tModelList* n = this; n != nullptr; n = n->Fnext)
        if (n->FModel != nullptr && DanskSammenlign(n->FModel->FName, aName) == 0)
            return n->FModel;
    return nullptr;
}

void tModelList::Fjern(tModelList*& head, const tModel* aModel)
{
    for (tModelList** p = &head; *p != nullptr; p = &(*p)->Fnext) {
        if ((*p)->FModel == aModel) {
            tModelList* node = *p;
            *p = node->Fnext;
            node->Fnext = nullptr;
            delete node;
            return;
        }
    }
}

// ============================== tModelDef ==============================

tModelDef::~tModelDef()
{
    tModelList::Fjern(FListe, FModel);
    delete FModel;
}

// ============================== tIntegrate ==============================

tIntegrate::tIntegrate(Word Lnr, tModel* aModel, top_Loekk* aTvar, Word aTlocnr, top_KLFormell* aDt,
                       tIntegrateMethods aIm, bool aEjer)
    : tStatement(Lnr), Fmodel(aModel), Ftvar(aTvar), Ftlocnr(aTlocnr), Fdt(aDt), Fim(aIm), FEjer(aEjer)
{
}

tIntegrate::~tIntegrate()
{
    delete Fdt;
    if (FEjer)
        delete Fmodel;
}

namespace {

// A model as the system an integration step advances, with its independent variable: a program
// variable, or the local tlocnr when there is none.
class tModelSystem : public tIntegrationsSystem {
public:
    tModelSystem(tModel& model, top_Loekk* tvar, Word tlocnr)
        : FModel(model), FTvar(tvar), FTlocnr(tlocnr) {}

    std::size_t Antal() const override { return FModel.FAntal; }
    void SetIntegrateT(double t) override
    {
        if (FTvar != nullptr)
            FTvar->GemVaerdi(t);
        else
            KLSetLocal(FTlocnr, t);
    }
    bool KoerLigninger() override
    {
        FModel.KoerKrop();
        return !KLFejl;
    }
    void Setyarr(std::span<const double> y) override { FModel.Setyarr(y); }
    void GetyArr(tDoubArr y) override { FModel.GetyArr(y); }
    void GetdyArr(tDoubArr dydt) override { FModel.GetdyArr(dydt); }
    void RegneFejl(Integer code) override { SetKLFejl(FejlKodeTilVali(code)); }

private:
    tModel& FModel;
    top_Loekk* FTvar;
    Word FTlocnr;
};

}  // namespace

bool tIntegrate::Arbejd()
{
    if (Fmodel == nullptr) {
        SetKLFejl(va_na);
        return true;
    }
    const double t0 = Ftvar != nullptr ? Ftvar->GetVaerdi(0) : KLGetLocal(Ftlocnr);
    double h = 0.0;
    if (!KLVaerdiOk(Fdt, h))
        return true;
    ClearCalcErr();
    tModelSystem system(*Fmodel, Ftvar, Ftlocnr);
    tIntegrationsTrin trin(system, h, t0);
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
    return true;
}

// ============================== tIntMethod ==============================

bool tIntMethod::Arbejd()
{
    KLIntMethod = FIm;
    return true;
}
