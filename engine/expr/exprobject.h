#pragma once

// The data objects as the expression engine sees them. The engine never links the data model;
// the data model's base class of every named object derives from tDataObjekt and implements the
// few operations that compiled code and the compiler need of an object: its kind, the number in a
// row of a column, the number of a program variable, the call of a user function and the
// parameter types of a program function.
//
// On the value stack an object travels as the bit pattern of its tDataObjekt address in a Double
// slot (ObjektTilTal / TalTilObjekt); the data model uses these two so that the pattern is always
// that of the engine's view of the object.

#include "engine/basetypes.h"

#include <QString>

#include <bit>
#include <cstdint>

class tCodeArr;
class tStackArr;
class tValPkArr;

// The kinds of data object.
enum tObjSlags : Byte {
    datt,       // a plain data object
    ukendtt,    // placeholder for a name not yet defined
    enkell,     // value-table row
    soejll,     // table column
    kumuu,      // column statistic
    diff,       // derivative
    Lokall,     // local name of a formula
    formell,    // formula
    SFormell,   // formula with one value per row
    plott,      // point curve
    paramm,     // parametric curve
    parfunkk,   // (no object has this kind)
    graff,      // curve not validly set up
    GrfStyrr,   // settings of a graph window
    AkseStyrr,  // settings of the axes
    Loekk,      // program variable
    LimLoekk,   // bounded program variable
    LoekkSjl,   // program column
    funkk,      // program function or procedure
    KLKumuu,    // column statistic of a program
    stringg,    // shared text constant
    tekstt      // (no object has this kind)
};

// The effects on the run state of a call made without CallFunc (tDataObjekt::IndreKrop), as plain
// data that the evaluator updates itself: the run state counts the call (taeller) and clears two
// flags of its own. One that allows no such call holds a counter at its limit (IngenTaeller, and
// graense 0), so that the one test of the counter refuses every call.
struct tIndreKaldRegnskab {
    static inline Cardinal IngenTaeller = 0;  // never counted: no call is made against it
    Cardinal* taeller = &IngenTaeller;
    bool* nulstil1 = nullptr;
    bool* nulstil2 = nullptr;
    Cardinal graense = 0;  // such a call may be made only while the counter is below this

    void Udfoert() const
    {
        ++*taeller;
        // A flag that is down is left alone: the run state reads its flags a word at a time
        // soon after, and such a read waits for a byte just stored inside the word.
        if (*nulstil1)
            *nulstil1 = false;
        if (*nulstil2)
            *nulstil2 = false;
    }
};

// The run state's side of the calls the evaluator makes inside its own run (tIndreKaldForm): the
// switch that allows them, the calls of function bodies running now, and the effects of such a
// call on the run state installed now (nil while none allows such calls). The program language
// keeps them up to date; the evaluator reads them at every such call straight from here, where
// they lie side by side, without a detour through the function called.
struct tIndreKaldTilstand {
    bool tilladt = true;
    int dybde = 0;
    const tIndreKaldRegnskab* regnskab = nullptr;
};
extern tIndreKaldTilstand gIndreKaldTilstand;

// IndreKrop's answer as plain data that an object publishes once IndreKrop has found its body
// (tDataObjekt::IndreKaldForm), so that the evaluator makes the call without asking: the body kode
// on n arguments, for a call that IndreKrop would let run so now, which is while the switch
// gIndreKaldTilstand.tilladt is on, the calls running now (its dybde) are fewer than the
// evaluator's nesting limit, and the run state installed now allows such calls (its regnskab, with
// a counter below its limit). regnskab is then the call's effects. Whenever one of these does not
// hold, the evaluator asks IndreKrop, which answers as always.
struct tIndreKaldForm {
    const tCodeArr* kode = nullptr;
    int n = 0;
};

class tDataObjekt {
public:
    tDataObjekt() = default;
    tDataObjekt(const tDataObjekt&) = delete;
    tDataObjekt& operator=(const tDataObjekt&) = delete;
    virtual ~tDataObjekt();

    virtual tObjSlags GetSlags() const = 0;

    // Row nr of a table column or a program column: true with its number; false when the row
    // holds no number. Other objects have no rows: false. It reads the stored rows and nothing
    // else (no code runs), so the evaluator reads an element in the middle of a run without
    // handing its values over to the stack.
    virtual bool SjlTalOk(Word nr, double& v);
    // A program variable: true with its number when its value kind is a number.
    virtual bool LoekkTalOk(double& v);
    // Called as a user function from compiled code: the arguments are on top of CallStack; the
    // call replaces them by the result, or leaves the stack alone and sets Err to the status.
    // The base does nothing.
    virtual void CallFunc(tStackArr& CallStack, Integer& Err);
    // The call without the value stack, for an object whose call needs neither the stack nor a
    // frame of the run state (a program function whose body is one expression of plain
    // arithmetic), on the values just below top (the one pushed last at top[-1]): when it may be
    // called so now and takes n of them, fra <= n <= til, the result n, with v := the call's
    // result and every effect the call has on the run state made as CallFunc makes it; -1, with
    // nothing changed, when the call must go through CallFunc. The base answers -1.
    virtual int KaldDirekte(const double* top, int fra, int til, double& v);
    // The call run by the calling evaluation itself, inside its own run, for an object whose
    // call gives the value of one code on the arguments alone (a program function whose body is
    // one return of arithmetic on its parameters): when it may be called so now and takes n
    // values, fra <= n <= til, that code, whose frame is the n values (slot k the (k + 1)th
    // argument), and regnskab := the call's effects on the run state; nil, with nothing changed,
    // when the call must go through KaldDirekte or CallFunc. When the code gives its value the
    // caller makes the effects (regnskab->Udfoert()); when it fails, the call goes through
    // CallFunc as if it had not been tried. The base answers nil.
    virtual const tCodeArr* IndreKrop(int fra, int til, int& n, const tIndreKaldRegnskab*& regnskab);
    // The form of IndreKrop's answer that the object publishes (see tIndreKaldForm); nil while it
    // publishes none, which the base never does.
    const tIndreKaldForm* IndreKaldForm() const { return mIndreKaldForm; }
    // One parameter-type letter per parameter of a program function; empty for other objects.
    virtual QString ParamTyper() const;

    // The packages of a program column's own rows, which the evaluator reads itself where it
    // can (a thin run): SjlTalOk(nr, v) gives the number of package nr while the package of row
    // 0 holds no reference (va_henvis), and the object's kind is LoekkSjl. Nil for every other
    // object, whose rows SjlTalOk alone gives.
    const tValPkArr* SjlRaekker() const { return mSjlRaekker; }

protected:
    const tValPkArr* mSjlRaekker = nullptr;
    const tIndreKaldForm* mIndreKaldForm = nullptr;
};

static_assert(sizeof(void*) == 8, "object references travel in the 8 bytes of a Double slot");

inline double ObjektTilTal(const tDataObjekt* obj)
{
    return std::bit_cast<double>(reinterpret_cast<std::uintptr_t>(obj));
}

// The object whose pattern v holds; nil for 0. The lowest bit (the kind of a reference, see
// RefTilTal in codearr.h) is ignored.
inline tDataObjekt* TalTilObjekt(double v)
{
    return reinterpret_cast<tDataObjekt*>(std::bit_cast<std::uintptr_t>(v) & ~std::uintptr_t(1));
}
