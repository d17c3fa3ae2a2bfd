#pragma once

// The targets of assignments. An assignment evaluates its right side onto KLStak and hands the
// value to a target (tStoreVar), which knows where it goes and applies the compound operators:
// ":+" new + current, ":-" current - new, ":*" (also ":⋅") current * new, ":/" current / new,
// through the guarded arithmetic. A compound operator on a target whose current value is no number
// reports that value's kind and stores nothing.
//
// Every target takes its one value off the stack, also when it stores nothing (a run error is
// pending, or the store fails), so that the targets of a parallel assignment each find their own
// value. No target owns the data object or local it writes to.

#include "engine/basetypes.h"
#include "engine/expr/vocabulary.h"
#include "datamodel/programexpr.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <memory>

class top_Loekk;
class Top_LoekkSjl;

class tStoreVar {
public:
    tStoreVar() = default;
    virtual ~tStoreVar() = default;
    tStoreVar(const tStoreVar&) = delete;
    tStoreVar& operator=(const tStoreVar&) = delete;

    // Pops one value from KLStak and stores it. With a run error pending nothing is stored.
    virtual void DoSave(tAssign_Nr oper) = 0;
    // Stores v as DoSave stores it from the top of the stack: here v is pushed and DoSave
    // stores it; the targets that need nothing else of the stack store v at once.
    virtual void GemTal(tAssign_Nr oper, double v);
};

// Stores v into the program variable var with oper (a compound operator combines it with the
// current value, which must be a number). With stopUdenfor, a limited variable that v drives out of
// its range stops the run, without a run error.
void GemILoekk(top_Loekk* var, tAssign_Nr oper, double v, bool stopUdenfor);

// A program variable (possibly a limited one).
class tStoreLoekk : public tStoreVar {
public:
    explicit tStoreLoekk(top_Loekk* aVar) : Fvar(aVar) {}
    top_Loekk* Fvar;

    void DoSave(tAssign_Nr oper) override;
    void GemTal(tAssign_Nr oper, double v) override;
};

// A number local, by the local-slot rule.
class tStoreLocal : public tStoreVar {
public:
    explicit tStoreLocal(Word aNr) : Fnr(aNr) {}
    Word Fnr;

    void DoSave(tAssign_Nr oper) override;
    void GemTal(tAssign_Nr oper, double v) override;
};

// A parameter passed by reference: the local holds a reference to the real target, with its
// kind: 0 and 1 a program variable (kind 0 must be a plain one), 2 a slot of the program-level
// locals, 3 a slot of the running stack, 4 an element of the program column held in a slot of the
// running stack. A reference to an object of the wrong kind is the run error va_id.
class tStoreLocalVar : public tStoreVar {
public:
    explicit tStoreLocalVar(Word aNr) : Fnr(aNr) {}
    Word Fnr;

    void DoSave(tAssign_Nr oper) override;
};

// std::nearbyint(x) of an index, without the call for one that is a whole number already (the
// counter of a loop), which nearbyint gives back as it is.
inline double RundIndeks(double x)
{
    if (std::fabs(x) < 0x1p31 && double(std::int32_t(x)) == x)
        return x;
    return std::nearbyint(x);
}

// Stores v into row nr of sjl with oper (a compound operator combines it with the row's current
// value, which must be a number).
void GemElement(Top_LoekkSjl* sjl, Word nr, tAssign_Nr oper, double v);

// One element of a column: the fixed index Fnr, or the index expression FnrUdtryk (owned),
// evaluated after the right side and rounded to the nearest row (halves to even). A negative index
// is row 0; an index past the last row (16000), or one that is no number, is the run error
// va_outRange.
class tStoreElement : public tStoreVar {
public:
    tStoreElement(Integer aNr, std::unique_ptr<top_KLFormell> aNrUdtryk)
        : Fnr(aNr), FnrUdtryk(std::move(aNrUdtryk)) {}

    Integer Fnr;
    std::unique_ptr<top_KLFormell> FnrUdtryk;

    void DoSave(tAssign_Nr oper) override;

    // ---- The index as a prepared step takes it (tPlanTrin::tArt::ElementTildeling) ----
    static constexpr std::size_t MaxIndeksLaeste = 4;
    // Works out whether the step can take the row itself: true for a fixed index and for an index
    // expression of at most MaxIndeksLaeste program variables (FIndeksKode and FIndeksLaeste then
    // hold its code and variables).
    bool ForberedRaekke();
    const tCodeArr* FIndeksKode = nullptr;  // nil: the fixed index Fnr
    std::array<top_Loekk*, MaxIndeksLaeste> FIndeksLaeste{};
    Byte FIndeksAntal = 0;
    // An index that is one variable and nothing else (S[i]): that variable, whose number is the
    // index expression's value wherever an evaluation may nest (EneSlot); nil for other indexes.
    top_Loekk* FIndeksVar = nullptr;

protected:
    // The column written to; nil when there is none (the run error va_na).
    virtual Top_LoekkSjl* Soejle() const = 0;

private:
    bool RaekkeOk(Word& row) const;
};

// An element of a program column.
class tStoreColNr : public tStoreElement {
public:
    tStoreColNr(Top_LoekkSjl* aVar, Integer aNr, std::unique_ptr<top_KLFormell> aNrUdtryk)
        : tStoreElement(aNr, std::move(aNrUdtryk)), Fvar(aVar) {}
    Top_LoekkSjl* Fvar;

protected:
    Top_LoekkSjl* Soejle() const override { return Fvar; }
};

// An element of a column local.
class tStoreLocColNr : public tStoreElement {
public:
    tStoreLocColNr(Word aLocnr, Integer aNr, std::unique_ptr<top_KLFormell> aNrUdtryk)
        : tStoreElement(aNr, std::move(aNrUdtryk)), Flocnr(aLocnr) {}
    Word Flocnr;

protected:
    Top_LoekkSjl* Soejle() const override;
};

// The program column held by local nr (by the local-slot rule); nil when it holds none.
Top_LoekkSjl* KLLokalSoejle(Word nr);

// The targets of a parallel assignment, in order. Each node owns its target and the rest of the
// list.
class tStoreList {
public:
    explicit tStoreList(std::unique_ptr<tStoreVar> aVar) : FVar(std::move(aVar)) {}
    // Frees the rest of the list (iteratively).
    ~tStoreList();
    tStoreList(const tStoreList&) = delete;
    tStoreList& operator=(const tStoreList&) = delete;

    std::unique_ptr<tStoreVar> FVar;
    std::unique_ptr<tStoreList> fNext;

    // Appends a node holding Anext at the end of the list and returns it.
    tStoreList* SetNext(std::unique_ptr<tStoreVar> Anext);
    tStoreList* GetNext() const { return fNext.get(); }
    // The targets store in list order: the first takes the top value, the next the one below.
    void DoSave(tAssign_Nr oper);
};
