/*
 * Computes a curve's sub-formulas by row through the base class or, when they have parameters,
 * directly at a value t. For the direct way KlarStak fills a stack once and BeregnVed reuses it
 * for each t. Rebuild requests go to the owning curve.
 */
#include "datamodel/graphobjects.h"

// The sub-formulas of a curve: their rows, and the sampling of a parametric side, which runs the
// code straight on a stack the curve prepares once per sampling.
#include "engine/expr/evaluator.h"

#include <cmath>

// ============================== Top_grfSFormell ==============================

Top_grfSFormell::Top_grfSFormell(top_Graff* aGraf) : FGraf(aGraf)
{
    FSlags = aGraf->FSlags;
}

void Top_grfSFormell::Genopstil()
{
    FGraf->Genopstil();
}

top_datt* Top_grfSFormell::TilGenopstil()
{
    return FGraf;
}

tValiditet Top_grfSFormell::Goergyldig(Word nr)
{
    if (FNumParams == 0 || nr <= Word(MaxRaekke))
        return top_SFormell::Goergyldig(nr);
    top_SFormell::Goergyldig(nr);
    if (!Harformel() || FCode.IsEmpty() || Ffejl)
        return va_na;
    // The worst validity among the parents decides, and the search ends once va_cirkel is reached.
    // Anything strictly between va_tal and va_cirkel comes out as va_na.
    Byte worst = va_tal;
    for (Word i = 0; i < ForaelderLen() && worst < va_cirkel; ++i) {
        const tVarRef* e = GetParentAt(i);
        if (e == nullptr || e->Fvar == nullptr)
            continue;
        const Word r = OpdNrTilFar(0, e);
        if (r != IngenOpdat)
            MaxVali(worst, e->Fvar->Goergyldig(r));
    }
    if (worst == va_tal || worst >= va_cirkel)
        return tValiditet(worst);
    return va_na;
}

tValiditet Top_grfSFormell::UdregnFormel(Word nr)
{
    if (FNumParams != 0)
        return va_tal;
    return top_SFormell::UdregnFormel(nr);
}

void Top_grfSFormell::KlarStak(tStackArr& aStak)
{
    for (Word k = 0; k < FNumParams; ++k)
        aStak.Push(0.0);
    if (FCode.IsEmpty())
        return;
    for (Word i = 0; i < ForaelderLen(); ++i) {
        const tVarRef* e = GetParentAt(i);
        // A missing parent still pushes 0.0, so later parents keep their positions: one parameter
        // and two parents give t, p0, p1.
        aStak.Push(e != nullptr && e->Fvar != nullptr ? e->Fvar->GetVaerdi(OpdNrTilFar(0, e)) : 0.0);
    }
}

bool Top_grfSFormell::BeregnVed(tStackArr& aStak, double t, double& v)
{
    const Word ramme = aStak.Cnt();
    if (FNumParams > 0)
        aStak.SetDVal(0, t);
    Integer err = 0;
    const bool ok = UdregnVaerdiOk(FCode, aStak, 0, v, err);
    // Values left by the evaluation are popped, so the next t meets the same frame: a frame of 3
    // and a count of 4 pops one.
    if (aStak.Cnt() > ramme)
        aStak.dummyPop(Word(aStak.Cnt() - ramme));
    return ok && std::isfinite(v);
}
