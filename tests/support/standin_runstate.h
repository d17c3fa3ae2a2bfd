#pragma once

// A stand-in for the programs' run state and for the bodies of user functions, for data-model
// tests without the program language. tStandInKoersel installs itself as the run state while it
// exists: the value stack (at top level its own locals stack), the frame base, the run-error and
// return flags and the program-level locals. A body is either a C++ step (tTrinKrop) or one
// return statement (tReturKrop): an expression compiled against the function's parameters and a
// few named objects, evaluated as the programs evaluate their expressions (the objects' values
// pushed as parents above the frame, the result left on the stack, the return flag set).

#include "engine/expr/codearr.h"
#include "engine/expr/compiler.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/identifier.h"
#include "engine/expr/stackarr.h"
#include "datamodel/datobj.h"
#include "datamodel/userfunction.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class tStandInKoersel : public tKLMiljoe {
public:
    tStandInKoersel() : mForrige(SetKLMiljoe(this)) {}
    ~tStandInKoersel() override { SetKLMiljoe(mForrige); }
    tStandInKoersel(const tStandInKoersel&) = delete;
    tStandInKoersel& operator=(const tStandInKoersel&) = delete;

    // ---- The run state ----
    tStackArr Lokale;           // the program-level locals, at the bottom of the top-level stack
    tStackArr* Stak = &Lokale;  // the current value stack
    Word Frame = 0;
    bool Fejl = false;
    bool Retur = false;
    Word NumLocals = 0;
    // Frames installed so far (each call installs its own and then the caller's again).
    int FrameSkift = 0;

    void KLGetFrame(tStackArr*& stack, Word& frame, bool& err) override
    {
        stack = Stak;
        frame = Frame;
        err = Fejl;
    }
    void KLSetFrame(tStackArr* stack, Word frame, bool err) override
    {
        Stak = stack;
        Frame = frame;
        Fejl = err;
        ++FrameSkift;
    }
    bool KLReturn() const override { return Retur; }
    void SetKLReturn(bool on) override { Retur = on; }
    Word KLNumLocals() const override { return NumLocals; }
    tStackArr* KLLocStak() const override { return const_cast<tStackArr*>(&Lokale); }

    // ---- What the bodies use ----
    // Frame slot k of the running call.
    double Slot(Word k) const { return Stak->GetDVal(Word(Frame + k)); }
    void SetSlot(Word k, double v) { Stak->SetDVal(Word(Frame + k), v); }
    // A return statement with a value.
    void Returner(double v)
    {
        Stak->Push(v);
        Retur = true;
    }

private:
    tKLMiljoe* mForrige;
};

// A body that runs a C++ step.
class tTrinKrop : public tKLKrop {
public:
    explicit tTrinKrop(std::function<void()> trin) : mTrin(std::move(trin)) {}
    void Udfoer() override { mTrin(); }

private:
    std::function<void()> mTrin;
};

// "return e": e names the function's parameters (by their type letter) and the objects given.
class tReturKrop : public tKLKrop, private tIdentifier {
public:
    struct tParam {
        QString navn;
        char bogstav;  // 'u', 'v' or 's'
    };
    struct tObjekt {
        QString navn;
        top_datt* obj;
    };

    // antalLokale: the locals of the body, which lie between the parameters and the parents.
    tReturKrop(tStandInKoersel& koersel, const QString& udtryk, std::vector<tParam> params,
               std::vector<tObjekt> objekter, Word antalLokale = 0)
        : mKoersel(koersel), mParams(std::move(params)), mObjekter(std::move(objekter)),
          mRammeStr(Word(mParams.size() + antalLokale))
    {
        Word pos = 0;
        bool notAll = false;
        Kompileret = CompileUdtrykOk(udtryk, *this, pos, notAll, mKode) && !notAll;
    }

    bool Kompileret = false;

    void Udfoer() override
    {
        tStackArr& stak = *mKoersel.Stak;
        for (const tVarRef& e : mForaeldre)
            stak.Push(e.Fvar->GetVaerdi(e.Fnr));
        Integer err = 0;
        if (!UdregnKodeOk(mKode, stak, mKoersel.Frame, err)) {
            mKoersel.Fejl = true;
            return;
        }
        const double v = stak.Pop();
        stak.dummyPop(Word(mForaeldre.size()));
        mKoersel.Returner(v);
    }

private:
    Word IdHandle(const QString& aName, Word& Err, tIndirection, Integer& k, tDataObjekt*& avar) override
    {
        Err = 0;
        avar = nullptr;
        for (Word i = 0; i < mParams.size(); ++i) {
            if (mParams[i].navn == aName) {
                k = mParams[i].bogstav;
                return i;
            }
        }
        for (const tObjekt& o : mObjekter) {
            if (o.navn != aName)
                continue;
            k = o.obj->DanParamKode();
            avar = o.obj;
            mForaeldre.emplace_back(o.obj, topdatType::enk, Word(k & 0xFFFF));
            return Word(mRammeStr + mForaeldre.size() - 1);
        }
        Err = 5;
        return 0;
    }

    tStandInKoersel& mKoersel;
    std::vector<tParam> mParams;
    std::vector<tObjekt> mObjekter;
    Word mRammeStr;
    std::vector<tVarRef> mForaeldre;
    tCodeArr mKode;
};
