#pragma once

// Several program expressions run as one code: their codes joined in order, their parents read
// once into one frame. The equations of a model are evaluated this way at every stage of an
// integration step, so that a stage costs one run of the evaluator instead of one per equation.
//
// Only expressions without effects beyond their value can be joined, so that a joint run that
// does not give every value can be abandoned and the expressions run one by one instead, with
// every outcome as their own runs give it: their words are plain arithmetic, constants, frame
// slots, program-level locals and the one-value functions other than random (no jump, call,
// column, reference or special operation), and their parents are program variables read at row
// 0. Slot s of expression e (s at or above the expressions' common parameter count P) becomes
// slot P + u of the joint code, where u is the position of e's parent s - P among the parents of
// all of them, each named once.

#include "engine/basetypes.h"
#include "engine/expr/codearr.h"
#include "engine/expr/evaluator.h"
#include "datamodel/programobjects.h"

#include <span>
#include <vector>

class top_KLFormell;

class tKLUdtrykGruppe {
public:
    // Joins the expressions, in order; false, and the group empty, when one of them cannot join.
    bool OpstilOk(std::span<top_KLFormell* const> udtryk);
    // The number of expressions joined; 0 for an empty group.
    Word Antal() const { return FAntal; }
    // Evaluates the expressions in the current frame of the program value stack, ud[i] := the
    // number of expression i: true when every one gave a number. False, with the stack as it
    // came and nothing but ud changed, when one did not, when a parent holds no number of its
    // own, or when values lie above the frame's own slots (the caller then runs them one by one).
    bool BeregnOk(std::span<double> ud) const;

    // The joint code reads nothing but its parents: it runs on a frame that holds their values
    // in order (slot i the value of Foraeldre()[i]), without the program value stack.
    bool UdenStak() const { return FUdenStak; }
    std::span<top_Loekk* const> Foraeldre() const { return FForaeldre; }
    // The joint code.
    const tCodeArr& Kode() const { return FCode; }
    // ramme[i] := the number parent i holds itself; false when one holds none (or refers).
    bool LaesForaeldreOk(std::span<double> ramme) const
    {
        if (ramme.size() < FForaeldre.size())
            return false;
        for (std::size_t i = 0; i < FForaeldre.size(); ++i) {
            const tValPk& vp = FForaeldre[i]->FValPk;
            if (vp.GetVali() != va_tal)
                return false;
            ramme[i] = vp.GetVaerdi();
        }
        return true;
    }
    // BeregnOk on such a frame (UdenStak), given whole. Inline: a model runs it at every stage.
    bool BeregnRammeOk(std::span<const double> ramme, std::span<double> ud) const
    {
        Integer err = 0;
        return FUdenStak && ramme.size() >= FForaeldre.size() && ud.size() >= FAntal &&
               UdregnRammeOk(FCode, ramme.data(), ud.first(FAntal), err);
    }

private:
    // The joint slot of slot s of the expression e; false when it has none.
    bool FaellesSlot(const top_KLFormell& e, Word s, Word& ny);

    tCodeArr FCode;
    std::vector<top_Loekk*> FForaeldre;  // the parents of all of them, each once
    Word FNumParams = 0;
    Word FAntal = 0;
    bool FUdenStak = false;
};
