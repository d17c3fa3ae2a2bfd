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
    // The values into the variables, and the values and derivatives out of them, in list order.
    virtual void Setyarr(std::span<const double> y) = 0;
    virtual void GetyArr(tDoubArr y) = 0;
    virtual void GetdyArr(tDoubArr dydt) = 0;
    // A value update failed with the guarded arithmetic's error code (CalcErr).
    virtual void RegneFejl(Integer code) = 0;
};

class tIntegrationsTrin {
public:
    // The step of size h of the system from the time t0 that its independent variable holds now.
    tIntegrationsTrin(tIntegrationsSystem& system, double h, double t0);
    tIntegrationsTrin(const tIntegrationsTrin&) = delete;
    tIntegrationsTrin& operator=(const tIntegrationsTrin&) = delete;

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

    tIntegrationsSystem& FSystem;
    double Fh;
    double Ft0;
    std::size_t Fn;
    std::array<double, AntalArr * SmaaModel> FLille;  // written before it is read
    std::vector<double> FStor;
    double* FPlads;
};
