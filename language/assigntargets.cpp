/*
 * Turns a computed number into a store to a variable, a local, a stack slot or a column element.
 * DoSave pops the value from KLStak before it looks at KLFejl, so the stack stays in step even
 * when nothing is stored. A compound operator combines the value with the current one just before
 * the write, and a failed combination cancels the store. For columns the row is worked out in
 * between, and an index expression runs on the same stack after the value has been popped.
 */
#include "language/assigntargets.h"

#include "engine/expr/codearr.h"
#include "engine/expr/evaluator.h"
#include "datamodel/programcolumn.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "datamodel/valuerow.h"
#include "language/ownedchain.h"
#include "language/runstate.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// For a compound operator, v becomes the combination of the current value of row nr of obj and v;
// that value must be a number, else its kind is the run error. True when v may be stored.
bool MedNuvaerende(tAssign_Nr oper, double& v, top_datt* obj, Word nr)
{
    // Plain assignment never reads the target, so a variable that holds no number yet can still be
    // given one.
    if (oper == ta_Eq)
        return true;
    double cur = 0.0;
    tValiditet k;
    if (obj->FSlags == Loekk || obj->FSlags == LimLoekk) {
        // A program variable answers both questions at once, without virtual calls.
        k = static_cast<top_Loekk*>(obj)->LaesVaerdi(nr, cur);
    } else {
        k = obj->Goergyldig(nr);
        if (k == va_tal)
            cur = obj->GetVaerdi(nr);
    }
    if (k != va_tal) {
        SetKLFejl(k);
        return false;
    }
    // v goes in as the new value and comes out as the result: with 10 stored, :- 3 leaves 7 in v.
    // On false the caller must not store.
    return KLOperAssign(oper, v, cur);
}

bool ErLoekk(const tDataObjekt* obj)
{
    return obj != nullptr && (obj->GetSlags() == Loekk || obj->GetSlags() == LimLoekk);
}

// A slot of a stack: a plain store, or the compound of the slot's value and v.
void GemIPlads(tStackArr* stak, Word i, tAssign_Nr oper, double v)
{
    if (stak == nullptr || i >= stak->Cnt()) {
        SetKLFejl(va_id);
        return;
    }
    if (oper != ta_Eq && !KLOperAssign(oper, v, stak->GetDVal(i)))
        return;
    stak->SetDVal(i, v);
}

}  // namespace

void GemILoekk(top_Loekk* var, tAssign_Nr oper, double v, bool stopUdenfor)
{
    if (!MedNuvaerende(oper, v, var, 0))
        return;
    var->GemVaerdi(v);
    // The range is tested on the value just stored, after any compound operator, and the store is
    // not taken back here.
    if (stopUdenfor && var->FSlags == LimLoekk && !static_cast<top_LimLoekk*>(var)->TestRange())
        KLStop = true;
}

Top_LoekkSjl* KLLokalSoejle(Word nr)
{
    tDataObjekt* obj = TalTilObjekt(KLGetLocal(nr));
    return obj != nullptr && obj->GetSlags() == LoekkSjl ? static_cast<Top_LoekkSjl*>(obj) : nullptr;
}

void tStoreVar::GemTal(tAssign_Nr oper, double v)
{
    KLStak->Push(v);
    DoSave(oper);
}

// ---- A program variable ----

void tStoreLoekk::DoSave(tAssign_Nr oper)
{
    GemTal(oper, KLStak->Pop());
}

void tStoreLoekk::GemTal(tAssign_Nr oper, double v)
{
    if (KLFejl)
        return;
    if (Fvar == nullptr)
        return SetKLFejl(va_na);
    GemILoekk(Fvar, oper, v, true);
}

// ---- A number local ----

void tStoreLocal::DoSave(tAssign_Nr oper)
{
    GemTal(oper, KLStak->Pop());
}

void tStoreLocal::GemTal(tAssign_Nr oper, double v)
{
    if (KLFejl)
        return;
    if (oper != ta_Eq && !KLOperAssign(oper, v, KLGetLocal(Fnr)))
        return;
    KLSetLocal(Fnr, v);
}

// ---- A reference parameter ----

void tStoreLocalVar::DoSave(tAssign_Nr oper)
{
    const double v = KLStak->Pop();
    if (KLFejl)
        return;
    const tJpAdr ref = TalTilRef(KLGetLocal(Fnr));
    switch (ref.Fmet) {
    case 0:
        // A plain program variable (not a limited one).
        if (ref.Fdatt == nullptr || ref.Fdatt->GetSlags() != Loekk)
            return SetKLFejl(va_id);
        return GemILoekk(static_cast<top_Loekk*>(ref.Fdatt), oper, v, false);
    case 1:
        if (!ErLoekk(ref.Fdatt))
            return SetKLFejl(va_id);
        // With false, a limited variable driven out of its range through a reference does not stop
        // the run here.
        return GemILoekk(static_cast<top_Loekk*>(ref.Fdatt), oper, v, false);
    case 2:
        return GemIPlads(KLLocStak, ref.ad1, oper, v);
    case 3:
        return GemIPlads(KLStak, ref.ad1, oper, v);
    case 4: {
        tDataObjekt* obj = ref.ad1 < KLStak->Cnt() ? TalTilObjekt(KLStak->GetDVal(ref.ad1)) : nullptr;
        if (obj == nullptr || obj->GetSlags() != LoekkSjl)
            return SetKLFejl(va_id);
        return GemElement(static_cast<Top_LoekkSjl*>(obj), ref.ad2, oper, v);
    }
    default:
        return SetKLFejl(va_id);
    }
}

// ---- An element of a column ----

void GemElement(Top_LoekkSjl* sjl, Word nr, tAssign_Nr oper, double v)
{
    if (MedNuvaerende(oper, v, sjl, nr))
        sjl->SetVaerdi(nr, v);
}

bool tStoreElement::ForberedRaekke()
{
    // Clearing first keeps a repeated call from leaving old results behind. FIndeksKode is also
    // null after a refusal, so the return value must be checked before null is read as a fixed
    // index.
    FIndeksKode = nullptr;
    FIndeksAntal = 0;
    FIndeksVar = nullptr;
    if (FnrUdtryk == nullptr)
        return true;
    std::span<top_Loekk* const> vars;
    if (!FnrUdtryk->KunVariableOk(vars) || vars.size() > MaxIndeksLaeste)
        return false;
    FIndeksKode = &FnrUdtryk->Fcode;
    FIndeksAntal = Byte(vars.size());
    std::copy(vars.begin(), vars.end(), FIndeksLaeste.begin());
    // Reading one variable is not enough: S[i + 1] also reads only i, so the code must be nothing
    // but that slot.
    if (FIndeksAntal == 1 && EneSlot(*FIndeksKode) == 0)
        FIndeksVar = FIndeksLaeste[0];
    return true;
}

bool tStoreElement::RaekkeOk(Word& row) const
{
    double x = Fnr;
    if (FnrUdtryk != nullptr) {
        if (!KLUdregnOk(FnrUdtryk))
            return false;
        x = RundIndeks(KLStak->Pop());
    }
    // NaN needs its own test because its comparison with MaxRaekke is false, and converting it to
    // Word would be undefined.
    if (std::isnan(x) || x > MaxRaekke) {
        SetKLFejl(va_outRange);
        return false;
    }
    // An index expression is already rounded here: 2.5 gives row 2, 3.5 gives row 4, and -3
    // becomes row 0 without being converted.
    row = x < 0 ? Word(0) : Word(x);
    return true;
}

void tStoreElement::DoSave(tAssign_Nr oper)
{
    double v = KLStak->Pop();
    if (KLFejl)
        return;
    Top_LoekkSjl* sjl = Soejle();
    if (sjl == nullptr)
        return SetKLFejl(va_na);
    Word row = 0;
    if (RaekkeOk(row))
        GemElement(sjl, row, oper, v);
}

Top_LoekkSjl* tStoreLocColNr::Soejle() const
{
    return KLLokalSoejle(Flocnr);
}

// ---- The targets of a parallel assignment ----

tStoreList::~tStoreList()
{
    // Default destruction would recurse once per node, so a long list could exhaust the call
    // stack.
    SletResten<&tStoreList::fNext>(fNext);
}

tStoreList* tStoreList::SetNext(std::unique_ptr<tStoreVar> Anext)
{
    tStoreList* s = this;
    while (s->fNext != nullptr)
        s = s->fNext.get();
    s->fNext = std::make_unique<tStoreList>(std::move(Anext));
    return s->fNext.get();
}

void tStoreList::DoSave(tAssign_Nr oper)
{
    for (tStoreList* n = this; n != nullptr; n = n->fNext.get()) {
        // A node without a target still takes its value off, otherwise the targets after it would
        // store their neighbours' values.
        if (n->FVar != nullptr)
            n->FVar->DoSave(oper);
        else
            KLStak->Pop();
    }
}
