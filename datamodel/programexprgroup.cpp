/*
 * Joins several program expressions into one code and evaluates them in a single run. OpstilOk
 * copies the codes, renumbers their slots through FaellesSlot and keeps the joint code with its
 * parent list; BeregnOk then loads the parents' numbers in the order of that list and runs the
 * code. List and slot numbers belong together, so neither may change without the other. A failed
 * OpstilOk leaves an empty group, which BeregnOk refuses.
 */
#include "datamodel/programexprgroup.h"

#include "engine/expr/evaluator.h"
#include "engine/expr/stackarr.h"
#include "datamodel/programexpr.h"
#include "datamodel/programobjects.h"
#include "datamodel/userfunction.h"

#include <algorithm>
#include <array>

namespace {

constexpr Byte FunkRandom = 35;  // the one one-value function with an effect (the generator)

// The word has no effect beyond the values it takes and leaves, whatever it reads.
bool UdenVirkning(Word w)
{
    switch (OrdOp(w)) {
    case op_Heltal: case op_Pi: case op_Konst: case op_Slot: case op_Lokal: case op_Rel:
    case op_Mul: case op_Div: case op_Add: case op_Sub: case op_Neg: case op_Not: case op_Or:
    case op_And: case op_Potens: case op_Rod: case op_Recip: case op_Sqr: case op_NormTaet:
    case op_Slut:
        return true;
    case op_Funk:
        return OrdOperand(w) != FunkRandom;
    // An operation not listed above is refused, so a new one keeps its expressions out of groups
    // until it is added there.
    default:
        return false;
    }
}

}  // namespace

// Appends a parent to FForaeldre at its first use and finds it there afterwards. Without
// parameters, two codes that read (a, b) and (b, c) in order give the list a, b, c: slot 0 of the
// second becomes 1 and its slot 1 becomes 2.
bool tKLUdtrykGruppe::FaellesSlot(const top_KLFormell& e, Word s, Word& ny)
{
    if (s < FNumParams) {
        ny = s;
        return true;
    }
    const tVarRef* kant = e.FForaeldre.GetVRef(Word(s - FNumParams));
    if (kant == nullptr || kant->Fopdatmetode == topdatType::opdLoc || OpdNrTilFar(0, kant) != 0 ||
        (kant->Fvar->FSlags != Loekk && kant->Fvar->FSlags != LimLoekk))
        return false;
    auto* far = static_cast<top_Loekk*>(kant->Fvar);
    auto it = std::find(FForaeldre.begin(), FForaeldre.end(), far);
    if (it == FForaeldre.end())
        it = FForaeldre.insert(FForaeldre.end(), far);
    const std::size_t slot = FNumParams + std::size_t(it - FForaeldre.begin());
    // The slot must fit the byte operand OpstilOk writes. The parent may already have been
    // appended here; OpstilOk empties the list on failure.
    if (slot > 0xFF)
        return false;
    ny = Word(slot);
    return true;
}

bool tKLUdtrykGruppe::OpstilOk(std::span<top_KLFormell* const> udtryk)
{
    FCode.Clear();
    FForaeldre.clear();
    FAntal = 0;
    FUdenStak = false;
    FNumParams = udtryk.empty() ? 0 : udtryk.front()->FNumParams;
    std::vector<tCodeArr> koder;
    bool ok = !udtryk.empty() && udtryk.size() < 0xFFFF;
    for (std::size_t i = 0; ok && i < udtryk.size(); ++i) {
        const top_KLFormell& e = *udtryk[i];
        ok = !e.FFejl && !e.FSjlFOk && e.FNumParams == FNumParams && e.Fcode.LayoutOk();
        // Renumbered in a copy, because the expression must still run alone with its own slots.
        tCodeArr c = e.Fcode;
        for (int j = 1; ok && j < c.KonstOrd(); ++j) {
            const Word w = c.At(j);
            ok = UdenVirkning(w);
            Word ny = 0;
            if (ok && OrdOp(w) == op_Slot) {
                ok = FaellesSlot(e, OrdOperand(w), ny);
                c.Set(j, LavOrd(op_Slot, Byte(ny)));
            }
        }
        // Every parent of the expression joins, also one whose slot its code does not read
        // (0*p + 2 compiles to 2): the expression has no number while a parent has none, and the
        // joint run must find that as the expression's own run does.
        for (Word k = 0; ok && k < e.FForaeldre.Flen(); ++k) {
            Word ny = 0;
            ok = FaellesSlot(e, Word(FNumParams + k), ny);
        }
        koder.push_back(c);
    }
    if (ok)
        ok = SammenfoejKoder(koder, FCode);
    if (!ok) {
        FCode.Clear();
        FForaeldre.clear();
        return false;
    }
    FAntal = Word(udtryk.size());
    // Without parameters the parents start at slot 0, so a plain array of their values can serve
    // as the frame.
    FUdenStak = FNumParams == 0 && KanKoereUdenStak(FCode);
    return true;
}

bool tKLUdtrykGruppe::BeregnOk(std::span<double> ud) const
{
    if (FAntal == 0 || ud.size() < FAntal)
        return false;
    if (FUdenStak) {
        constexpr std::size_t Lille = 16;
        std::array<double, Lille> lille;
        std::vector<double> stor;
        if (FForaeldre.size() > Lille)
            stor.resize(FForaeldre.size());
        const std::span<double> ramme = stor.empty() ? std::span<double>(lille.data(), FForaeldre.size())
                                                     : std::span<double>(stor);
        return LaesForaeldreOk(ramme) && BeregnRammeOk(ramme, ud);
    }
    tKLMiljoe* miljoe = KLMiljoe();
    if (miljoe == nullptr)
        return false;
    tStackArr* stak = nullptr;
    Word base = 0;
    bool fejl = false;
    miljoe->KLGetFrame(stak, base, fejl);
    // The parents must land directly above the parameters. With base 10 and 2 parameters the stack
    // must hold 12 values; 3 parents then take slots 12 to 14.
    const Integer bund = Integer(base) + FNumParams;
    if (stak == nullptr || bund != stak->Cnt())
        return false;
    // Drops whatever lies above the parameters; it returns false so that the failure exits can
    // return it directly.
    const auto tilbage = [&] {
        if (stak->Cnt() > bund)
            stak->dummyPop(Word(stak->Cnt() - bund));
        return false;
    };
    const Word nPar = Word(FForaeldre.size());
    double* plads = stak->PushPlads(nPar);
    for (Word i = 0; i < nPar; ++i) {
        const tValPk& vp = FForaeldre[i]->FValPk;
        if (vp.GetVali() != va_tal)
            return tilbage();
        if (plads != nullptr)
            plads[i] = vp.GetVaerdi();
        else if (!stak->Push(vp.GetVaerdi()))
            return tilbage();
    }
    Integer err = 0;
    // The count is tested before the parents are popped: a run that left anything extra on the
    // stack, or took too much, does not count.
    const bool ok = UdregnVaerdierOk(FCode, *stak, base, ud.first(FAntal), err) && stak->Cnt() == bund + nPar;
    tilbage();
    return ok;
}
