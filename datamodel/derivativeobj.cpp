#include "datamodel/derivativeobj.h"

#include "engine/expr/derivative.h"
#include "engine/expr/emitter.h"
#include "datamodel/recalcstate.h"
#include "datamodel/updatequeues.h"

#include <vector>

namespace {

// Building derivative code uses the compiler's error word; a derivative's failure is its empty
// code, so the word of whatever compilation is running around it stays as it was.
class tEgenUdtrFejl {
public:
    tEgenUdtrFejl() : mGemt(UdtrFejlNr()) { GenskabUdtrFejl(0); }
    ~tEgenUdtrFejl() { GenskabUdtrFejl(mGemt); }
    tEgenUdtrFejl(const tEgenUdtrFejl&) = delete;
    tEgenUdtrFejl& operator=(const tEgenUdtrFejl&) = delete;

private:
    Word mGemt;
};

// The derivative of obj by parameter xnr already in obj's list, or nil.
Top_Diff* FindDiff(const Top_Beregnn* obj, top_datt* axvar, Word xnr)
{
    for (Word i = 0; i < obj->DboernLen(); ++i) {
        const tVarRef* e = obj->FDBoern->GetVRef(i);
        auto* d = e != nullptr ? dynamic_cast<Top_Diff*>(e->Fvar) : nullptr;
        if (d != nullptr && d->FxNr == xnr && d->FxVar == axvar)
            return d;
    }
    return nullptr;
}

}  // namespace

void MakeDiffAf(Top_Beregnn* obj, top_datt* axvar, Top_Beregnn*& aNyDiff, Word& Err)
{
    aNyDiff = nullptr;
    if (obj->InMyMakeDiff) {
        // A derivative of obj is being built and needs this one: a circular definition.
        Err = 29;
        obj->Ffejl = true;
        return;
    }
    obj->InMyMakeDiff = true;
    const bool fejlFoer = obj->Ffejl;
    if (!obj->Harformel() || obj->FCode.IsEmpty()) {
        Err = 10;
    } else if (Top_Diff* fundet = FindDiff(obj, axvar, Err)) {
        aNyDiff = fundet;
        Err = 0;
    } else {
        auto* d = new Top_Diff(Err, axvar, obj);
        d->MakeCode();
        Word nr = 0;
        if (obj->Ffejl && !fejlFoer) {
            Err = 9;  // a nested request was refused
            SletDataObjekt(d);
        } else if (d->FCode.IsEmpty()) {
            SletDataObjekt(d);
        } else {
            if (obj->FDBoern == nullptr)
                obj->FDBoern = new tVarListe;
            if (obj->FDBoern->FindOrCreate(d, topdatType::enk, 0, nr)) {
                aNyDiff = d;
                Err = 0;
            } else {
                SletDataObjekt(d);
                Err = 6;
            }
        }
    }
    obj->InMyMakeDiff = false;
}

// ============================== Top_Diff ==============================

Top_Diff::Top_Diff(Word axnr, top_datt* axvar, Top_Beregnn* ayVar) : FxVar(axvar), FxNr(axnr), FyVar(ayVar)
{
    FSlags = diff;
}

void Top_Diff::FoerSlet()
{
    Nulstil();
    // Its dependants let go of it first, so that setting them up again cannot free it twice.
    for (Word i = 0; i < BoernLen(); ++i)
        if (const tVarRef* e = GetChildAt(i); e != nullptr && e->Fvar != nullptr)
            e->Fvar->FjernForaelder(this);
    if (BoernLen() > 0)
        GenopstilBoern();
    if (FyVar != nullptr)
        FyVar->SletDBarn(this);
    Top_Beregnn::FoerSlet();
}

void Top_Diff::Genopstil()
{
    if (FGenopstiller)
        return;
    FGenopstiller = true;
    MakeCode();
    FGenopstiller = false;
}

double Top_Diff::GetVaerdi(Word nr)
{
    if (FNumParams != 0)
        return ObjektTilTal(this);
    return Top_Beregnn::GetVaerdi(nr);
}

tValiditet Top_Diff::UdregnFormel(Word nr)
{
    if (FNumParams != 0)
        return va_tal;
    return Top_Beregnn::UdregnFormel(nr);
}

void Top_Diff::MakeDiff(top_datt* axvar, Top_Beregnn*& aNyDiff, Word& Err)
{
    MakeDiffAf(this, axvar, aNyDiff, Err);
}

void Top_Diff::Nulstil()
{
    NulstilDBoern();
    bool old;
    StopAutoOpdater(old);
    SletForaeldre();
    FCode.Clear();
    Ffejl = false;
    SetAutoOpdater(old);
}

void Top_Diff::MakeCode()
{
    bool old;
    StopAutoOpdater(old);
    SletForaeldre();
    FCode.Clear();
    Ffejl = false;
    if (FyVar != nullptr) {
        // The frame of the object differentiated: its parents in its order, each with the
        // child edges by which it reaches that object.
        for (Word i = 0; i < FyVar->ForaelderLen(); ++i) {
            const tVarRef* e = FyVar->GetParentAt(i);
            if (e == nullptr || e->Fvar == nullptr)
                continue;
            top_datt* par = e->Fvar;
            Word j = 0;
            FindOrCreateParent(par, e->Fopdatmetode, e->Fnr, j);
            std::vector<tVarRef> kanter;
            for (Word c = 0; c < par->BoernLen(); ++c)
                if (const tVarRef* b = par->GetChildAt(c); b != nullptr && b->Fvar == FyVar)
                    kanter.push_back(*b);
            for (const tVarRef& b : kanter)
                par->TestOrAddChild(this, b.Fopdatmetode, b.Fnr, j);
        }
        FNumParams = FyVar->FNumParams;
        FHarformel = true;
        tCodeArr kode;
        bool ok;
        {
            tEgenUdtrFejl egen;
            ok = MakeDiffKode(FyVar->FCode, FxNr, *this, kode) && UdtrFejlNr() == 0;
        }
        if (ok)
            FCode = kode;
    }
    GenopstilDBoern();
    opdater(HeleRaekker);
    SetAutoOpdater(old);
}

Word Top_Diff::DIdHandle(Word ayvarnr, Word& Err)
{
    if (ayvarnr < FNumParams) {
        Err = 0;
        return FxVar == nullptr && ayvarnr == FxNr ? 1 : 0;
    }
    const tVarRef* e = GetParentAt(Word(ayvarnr - FNumParams));
    if (e == nullptr || e->Fvar == nullptr) {
        Err = 0;
        SetUdtrFejl(9);
        return 0;
    }
    top_datt* par = e->Fvar;
    const Word np = par->NumParams();
    if ((par->FSlags != enkell && par->FSlags != diff) || np == 0) {
        Err = 0;
        return 0;
    }
    // A call of a function row (or derivative): the derivative by its parameter x.
    if (Err == 0)
        Err = np;
    Word x = Word(np - Err);
    Top_Beregnn* d = nullptr;
    static_cast<Top_Beregnn*>(par)->MakeDiff(nullptr, d, x);
    if (d == nullptr) {
        SetUdtrFejl(9);
        Err = 0;
        return 0;
    }
    Word j = 0;
    Word n = 0;
    if (!FindOrCreateParent(d, topdatType::enk, np, j) || !d->TestOrAddChild(this, topdatType::enk, 0, n)) {
        SetUdtrFejl(6);
        return 0;
    }
    return Word(FNumParams + j);
}
