#pragma once

// One integration step of a system of ordinary differential equations: the explicit Euler
// method, the midpoint method and the classical fourth-order Runge-Kutta method.
//
// The system is reached through tIntegrationsSystem: each stage stores its values into the
// system's variables, sets the independent variable to the stage time and runs the equations,
// which store the derivatives. The updates of the values go through the guarded arithmetic: an
// overflow is reported to the system as an arithmetic error and ends the step without storing
// that stage's values. A stage whose equations fail ends the step as well.
//
// Per step: one run of the equations for Euler, two for the midpoint method, four for
// Runge-Kutta. The work arrays of a step live in one block, on the native stack for systems of a
// few variables, so that a step allocates nothing for them; every step has its own (a system's
// equations may integrate again).

#include "engine/basetypes.h"
#include "engine/numlib/guarded.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

// The values or derivatives of a system's variables, in list order: a view that the caller keeps.
using tDoubArr = std::span<double>;

// What a step needs of the system it advances (the program language's models implement it).
class tIntegrationsSystem {
public:
    virtual ~tIntegrationsSystem() = default;
    // The number of variables.
    virtual std::size_t Antal() const = 0;
    // The independent variable := t.
    virtual void SetIntegrateT(double t) = 0;
    // Runs the equations at the time the independent variable holds; false when they failed.
    virtual bool KoerLigninger() = 0;
    // KoerLigninger, and after a run that did not fail, GetdyArr(dydt).
    virtual bool KoerLigningerTil(tDoubArr dydt)
    {
        if (!KoerLigninger())
            return false;
        GetdyArr(dydt);
        return true;
    }
    // The values into the variables, and the values and derivatives out of them, in list order.
    virtual void Setyarr(std::span<const double> y) = 0;
    virtual void GetyArr(tDoubArr y) = 0;
    virtual void GetdyArr(tDoubArr dydt) = 0;
    // A value update failed with the guarded arithmetic's error code (CalcErr).
    virtual void RegneFejl(Integer code) = 0;
};

// The step over a system of type tSystem: tIntegrationsSystem itself, or a final class derived
// from it, whose calls then need no virtual dispatch and can be inlined into the step.
template <class tSystem>
class tIntegrationsTrinAf {
public:
    // The step of size h of the system from the time t0 that its independent variable holds now.
    tIntegrationsTrinAf(tSystem& system, double h, double t0)
        : FSystem(system), Fh(h), Ft0(t0), Fn(system.Antal())
    {
        if (Fn <= SmaaModel) {
            FPlads = FLille.data();
        } else {
            FStor.resize(AntalArr * Fn);
            FPlads = FStor.data();
        }
    }
    tIntegrationsTrinAf(const tIntegrationsTrinAf&) = delete;
    tIntegrationsTrinAf& operator=(const tIntegrationsTrinAf&) = delete;

    void EulerStep();
    void RK2Step();
    void RK4Step();

private:
    // The work arrays: the values being formed, the values at the start of the step, and the
    // derivatives of the first three stages (the fourth reuses the second's).
    enum tArr { Y, Y0, K1, K2, K3, AntalArr };
    static constexpr std::size_t SmaaModel = 8;

    tDoubArr Arr(tArr a) { return tDoubArr(FPlads + a * Fn, Fn); }
    // t := tid, the equations run, k := the derivatives; false when they failed.
    bool DerivsAtT(tDoubArr k, double tid);
    // y[i] := fra[i] + faktor * k[i] (guarded; fra may be y itself) and the values stored; false
    // on an overflow, which is reported and stores nothing.
    bool TrinOk(tDoubArr fra, double faktor, tDoubArr k);
    // The arithmetic error code, if any, reported to the system; false when there was one.
    bool RegnetOk();

    tSystem& FSystem;
    double Fh;
    double Ft0;
    std::size_t Fn;
    std::array<double, AntalArr * SmaaModel> FLille;  // written before it is read
    std::vector<double> FStor;
    double* FPlads;
};

using tIntegrationsTrin = tIntegrationsTrinAf<tIntegrationsSystem>;

template <class tSystem>
bool tIntegrationsTrinAf<tSystem>::DerivsAtT(tDoubArr k, double tid)
{
    FSystem.SetIntegrateT(tid);
    return FSystem.KoerLigningerTil(k);
}

template <class tSystem>
bool tIntegrationsTrinAf<tSystem>::RegnetOk()
{
    if (CalcErr == 0)
        return true;
    FSystem.RegneFejl(CalcErr);
    return false;
}

template <class tSystem>
bool tIntegrationsTrinAf<tSystem>::TrinOk(tDoubArr fra, double faktor, tDoubArr k)
{
    const tDoubArr y = Arr(Y);
    for (std::size_t i = 0; i < Fn; ++i)
        y[i] = CalcAdd(fra[i], CalcMul(faktor, k[i]));
    if (!RegnetOk())
        return false;
    FSystem.Setyarr(y);
    return true;
}

template <class tSystem>
void tIntegrationsTrinAf<tSystem>::EulerStep()
{
    // The equations at the current time, which is t0.
    if (!FSystem.KoerLigningerTil(Arr(K1)))
        return;
    FSystem.GetyArr(Arr(Y));
    TrinOk(Arr(Y), Fh, Arr(K1));
}

template <class tSystem>
void tIntegrationsTrinAf<tSystem>::RK2Step()
{
    const double halv = Fh * 0.5;
    if (!DerivsAtT(Arr(K1), Ft0))
        return;
    FSystem.GetyArr(Arr(Y0));
    if (!TrinOk(Arr(Y0), halv, Arr(K1)) || !DerivsAtT(Arr(K2), Ft0 + halv))
        return;
    TrinOk(Arr(Y0), Fh, Arr(K2));
}

template <class tSystem>
void tIntegrationsTrinAf<tSystem>::RK4Step()
{
    const double halv = Fh * 0.5;
    const tDoubArr y = Arr(Y);
    const tDoubArr y0 = Arr(Y0);
    const tDoubArr k1 = Arr(K1);
    const tDoubArr k2 = Arr(K2);
    const tDoubArr k3 = Arr(K3);
    FSystem.GetyArr(y0);
    if (!DerivsAtT(k1, Ft0) || !TrinOk(y0, halv, k1))
        return;
    if (!DerivsAtT(k2, Ft0 + halv) || !TrinOk(y0, halv, k2))
        return;
    if (!DerivsAtT(k3, Ft0 + halv))
        return;
    // The last stage starts from y0 + h k3; k3 then holds k2 + k3, the middle stages that the
    // combination counts twice.
    for (std::size_t i = 0; i < Fn; ++i) {
        y[i] = CalcAdd(y0[i], CalcMul(Fh, k3[i]));
        k3[i] = CalcAdd(k2[i], k3[i]);
    }
    if (!RegnetOk())
        return;
    FSystem.Setyarr(y);
    const tDoubArr k4 = k2;
    if (!DerivsAtT(k4, Ft0 + Fh))
        return;
    // y0 + (h/6) (k1 + 2 k2 + 2 k3 + k4), each stage counted once.
    const double sjettedel = Fh / 6.0;
    for (std::size_t i = 0; i < Fn; ++i)
        y[i] = CalcAdd(y0[i], CalcMul(sjettedel, CalcAdd(k1[i], CalcAdd(k4[i], CalcMul(2.0, k3[i])))));
    if (RegnetOk())
        FSystem.Setyarr(y);
}

extern template class tIntegrationsTrinAf<tIntegrationsSystem>;
