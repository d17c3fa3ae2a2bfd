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
// A system that holds its values back until the step ends can take the step the direct way
// first (tDirekteTrinAf): the same stages and formulas, made with the plain operations and one
// check of all the step's results, which gives the step up where it does not show that the
// guarded operations would give the same numbers and no error. A step given up has changed
// nothing, and the caller takes it the guarded way.
//
// Per step: one run of the equations for Euler, two for the midpoint method, four for
// Runge-Kutta. The work arrays of a guarded step live in one block, on the native stack for
// systems of a few variables, so that a step allocates nothing for them; every step has its own
// (a system's equations may integrate again). The direct step works in room its system keeps.

#include "engine/basetypes.h"
#include "engine/numlib/guarded.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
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

// The plain operations of a step's formulas, keeping what the one check of all of them needs: the
// sum of the magnitudes of every result (at least the largest of them, and NaN or infinite once one
// of them is) and the smallest magnitude of a product. The guard gives the plain result and no
// error code
//  - for a product of magnitude 2^-1021 up to below 2^1023: its operands' exponent fields then sum
//    to 1024 .. 3068, so it is neither flushed to 0 nor taken for an overflow (a product below
//    2^-1021, 0 included, may be flushed to +0);
//  - for a sum below 2^1023: the guard fails only where an operand is NaN, infinite or at least
//    2^1023 and the other is not of the opposite sign, and such a sum is not below 2^1023.
// A formula whose every operation passes gives the guarded formula's number; so SomVagten, when
// all of a step's results pass, says that the step's guarded updates give the same numbers and
// leave CalcErr as it is.
class tDirekteRegning {
public:
    double Add(double a, double b)
    {
        const double s = a + b;
        FStoerrelse += std::fabs(s);
        return s;
    }
    double Mul(double a, double b)
    {
        const double p = a * b;
        const double m = std::fabs(p);
        FStoerrelse += m;
        // A NaN product leaves the smallest as it is; the sum has caught it.
        FMindsteProdukt = m < FMindsteProdukt ? m : FMindsteProdukt;
        return p;
    }
    bool SomVagten() const { return FStoerrelse < 0x1p1023 && FMindsteProdukt >= 0x1p-1021; }

private:
    double FStoerrelse = 0.0;
    double FMindsteProdukt = std::numeric_limits<double>::infinity();
};

// The step of tIntegrationsTrinAf the direct way over a system that holds its values back until
// the step ends. What it needs of the system tSystem:
//   std::size_t Antal() const           the number of variables;
//   double* Arbejde()                   room for 6 Antal() numbers that only the step uses while
//                                       it runs (the system's equations never integrate);
//   void Start(double* y)               y := the values at the start of the step;
//   void Stadie(std::size_t i, double v)
//                                       variable i takes the value v in the next run of the
//                                       equations (until the step ends);
//   bool Koer(double t, double* k)      the equations at time t with the values at the start, or
//                                       those Stadie gave since, k := the derivatives; false when
//                                       they cannot give them;
//   void Slut(const double* y, const double* k, Word koersler)
//                                       the step ends with the values y after koersler runs of
//                                       the equations, k the derivatives of the last.
// Each step answers false, with nothing handed to the system but stage values and runs of the
// equations, when a run fails or the check of its arithmetic does not pass; the caller then takes
// it the guarded way. The stage values go to the system as they are formed, into nothing of the
// step's own. The arithmetic is checked once, when the step has formed its values: a stage formed
// from values the check later rejects can only have run the equations on them, and the step is
// given up all the same.
template <class tSystem>
class tDirekteTrinAf {
public:
    tDirekteTrinAf(tSystem& system, double h, double t0) : FSystem(system), Fh(h), Ft0(t0) {}

    bool EulerStepOk();
    bool RK2StepOk();
    bool RK4StepOk();

private:
    // The work arrays of a step in the system's room: the values at the start, the derivatives
    // of the first three stages, the sum of the middle two, the values at the end.
    struct tArbejde {
        explicit tArbejde(tSystem& system)
            : n(system.Antal()), y0(system.Arbejde()), k1(y0 + n), k2(k1 + n), k3(k2 + n), k23(k3 + n),
              y(k23 + n)
        {
        }
        const std::size_t n;
        double* const y0;
        double* const k1;
        double* const k2;
        double* const k3;
        double* const k23;
        double* const y;
    };

    // Every variable's stage value fra + faktor k handed to the system, as tIntegrationsTrinAf's
    // TrinOk forms it.
    void Stadie(tDirekteRegning& r, const tArbejde& a, double faktor, const double* k)
    {
        for (std::size_t i = 0; i < a.n; ++i)
            FSystem.Stadie(i, r.Add(a.y0[i], r.Mul(faktor, k[i])));
    }

    tSystem& FSystem;
    double Fh;
    double Ft0;
};

template <class tSystem>
bool tDirekteTrinAf<tSystem>::EulerStepOk()
{
    const tArbejde a(FSystem);
    tDirekteRegning r;
    FSystem.Start(a.y0);
    if (!FSystem.Koer(Ft0, a.k1))
        return false;
    for (std::size_t i = 0; i < a.n; ++i)
        a.y[i] = r.Add(a.y0[i], r.Mul(Fh, a.k1[i]));
    if (!r.SomVagten())
        return false;
    FSystem.Slut(a.y, a.k1, 1);
    return true;
}

template <class tSystem>
bool tDirekteTrinAf<tSystem>::RK2StepOk()
{
    const tArbejde a(FSystem);
    tDirekteRegning r;
    const double halv = Fh * 0.5;
    FSystem.Start(a.y0);
    if (!FSystem.Koer(Ft0, a.k1))
        return false;
    Stadie(r, a, halv, a.k1);
    if (!FSystem.Koer(Ft0 + halv, a.k2))
        return false;
    for (std::size_t i = 0; i < a.n; ++i)
        a.y[i] = r.Add(a.y0[i], r.Mul(Fh, a.k2[i]));
    if (!r.SomVagten())
        return false;
    FSystem.Slut(a.y, a.k2, 2);
    return true;
}

template <class tSystem>
bool tDirekteTrinAf<tSystem>::RK4StepOk()
{
    const tArbejde a(FSystem);
    tDirekteRegning r;
    const double h = Fh;
    const double halv = h * 0.5;
    FSystem.Start(a.y0);
    if (!FSystem.Koer(Ft0, a.k1))
        return false;
    Stadie(r, a, halv, a.k1);
    if (!FSystem.Koer(Ft0 + halv, a.k2))
        return false;
    Stadie(r, a, halv, a.k2);
    if (!FSystem.Koer(Ft0 + halv, a.k3))
        return false;
    // The last stage starts from y0 + h k3; k23 holds k2 + k3, and k4 takes k2's array.
    for (std::size_t i = 0; i < a.n; ++i) {
        FSystem.Stadie(i, r.Add(a.y0[i], r.Mul(h, a.k3[i])));
        a.k23[i] = r.Add(a.k2[i], a.k3[i]);
    }
    double* const k4 = a.k2;
    if (!FSystem.Koer(Ft0 + h, k4))
        return false;
    // y0 + (h/6) (k1 + 2 k2 + 2 k3 + k4), each stage counted once.
    const double sjettedel = h / 6.0;
    for (std::size_t i = 0; i < a.n; ++i)
        a.y[i] = r.Add(a.y0[i], r.Mul(sjettedel, r.Add(a.k1[i], r.Add(k4[i], r.Mul(2.0, a.k23[i])))));
    if (!r.SomVagten())
        return false;
    FSystem.Slut(a.y, k4, 4);
    return true;
}
