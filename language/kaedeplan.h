#pragma once

// The prepared form of a statement chain: its statements in one flat array of steps that a run
// walks in order, made on the chain's first run. A step either runs its statement's Arbejd, or,
// for a statement that can hand its work over, does that work itself from what the step holds:
// the assignment of an expression of program variables (and elements of program columns) to a
// plain program variable, whose step holds the target, the code and the variables and columns
// read, so that the run takes neither the
// statement's virtual call nor the loads from the statement to its expression, to the
// expression's frame and to each variable; the same for an expression that also calls
// functions, whose step holds the functions beside the variables; and the assignment to an
// element of a program column (S[i] := e), whose step holds the element target with its index
// worked out for the step. The common step of every statement follows either way, as in the
// chain (tStatement::KoerKaede).
//
// A step holds only what cannot change while its chain lives: the parser builds a chain whole and
// a program parsed again is a new chain, an expression is compiled once, and the program
// variables live as long as the lists of the runner, which frees the chains first. What can
// change during a run -- the kind of a variable's value (a number, a text, a reference, none),
// the value stack, the switches of the run state -- is checked at every run of the step; where
// the step's assumption does not hold, the statement's Arbejd runs instead (its own direct way
// then fails as the step's did, with nothing done, and it takes its general way).

#include "engine/basetypes.h"
#include "engine/expr/vocabulary.h"

#include <array>
#include <cstddef>
#include <vector>

class tStatement;
class top_datt;
class top_Funkk;
class top_KLFormell;
class top_Loekk;
class tCodeArr;
class tStoreColNr;

// One step of a prepared chain.
struct tPlanTrin {
    // The most variables and columns the expression of a Tildeling step reads; an expression
    // reading more runs its statement's Arbejd.
    static constexpr std::size_t MaxLaeste = 4;

    enum class tArt : Byte {
        Arbejd,            // the statement's Arbejd
        Tildeling,         // maal := the number of kode on the frame laeste, with oper
        ElementTildeling,  // element := the number of kode on the frame laeste, with oper
        // maal := the number of udtryk on its frame of the program variables laeste and the
        // functions funk (slot i one of laeste[i] and funk[i]), with oper; the expression calls.
        TildelingMedKald,
    };

    tStatement* stm = nullptr;  // the statement: its line, its program, its general way
    tArt art = tArt::Arbejd;
    tAssign_Nr oper = ta_Eq;
    Byte antal = 0;    // laeste[0 .. antal) are read
    Byte soejler = 0;  // bit i: laeste[i] is a program column passed whole, else a program variable
    union {
        top_Loekk* maal = nullptr;   // Tildeling: the plain program variable stored to
        const tStoreColNr* element;  // ElementTildeling: the element of a program column
    };
    const tCodeArr* kode = nullptr;
    std::array<top_datt*, MaxLaeste> laeste{};
    top_KLFormell* udtryk = nullptr;  // of a TildelingMedKald
    std::array<top_Funkk*, MaxLaeste> funk{};
};

class tKaedePlan {
public:
    // The steps of the chain from kaede on, each prepared by its statement (ForberedTrin).
    explicit tKaedePlan(tStatement* kaede);

    // Runs the chain as tStatement::KoerKaede does: step after step, each followed by the common
    // step, until the chain ends or a step ends it.
    void Koer() const;
    // Koer, inline where it is included (kaedekoersel.h): for the loops that run a chain at
    // every pass.
    void KoerHer() const;
    // KoerHer with aabne = TildelingerAabne() as the caller asked it, kept up to date by the run
    // for the caller to keep after it.
    void KoerHer(bool& aabne) const;

private:
    std::vector<tPlanTrin> FTrin;
};
