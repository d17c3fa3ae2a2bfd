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
// check of each stage's results, which gives the step up where it does not show that the guarded
// operations would give the same numbers and no error. A step given up has changed nothing, and
// the caller takes it the guarded way.
//
// Per step: one run of the equations for Euler, two for the midpoint method, four for
// Runge-Kutta. The work arrays of a step live in one block, on the native stack for systems of a
// few variables, so that a step allocates nothing for them; every step has its own (a system's
// equations may integrate again).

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
// all of a stage's results pass, says that the stage's guarded updates give the same numbers and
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
//   std::size_t Antal() const                       the number of variables;
//   void Start(double* y)                           y := the values at the start of the step;
//   bool Koer(double t, const double* y, double* k) the equations at time t with the values y
//                                                   (nil: those at the start), k := the
//                                                   derivatives; false when they cannot give them;
//   void Slut(const double* y, const double* k, Word koersler)
//                                                   the step ends with the values y after
//                                                   koersler runs of the equations, k the
//                                                   derivatives of the last.
// Each step answers false, with nothing handed to the system but the runs of the equations, when a
// run fails or a stage's check does not pass; the caller then takes it the guarded way.
template <class tSystem>
class tDirekteTrinAf {
public:
    tDirekteTrinAf(tSystem& system, double h, double t0) : FSystem(system), Fh(h), Ft0(t0) {}

    bool EulerStepOk();
    bool RK2StepOk();
    bool RK4StepOk();

private:
    // The work arrays of a step, as in tIntegrationsTrinAf (the values being formed in two in
    // turns), a local of the step: the equations are given its arrays, and the step's own fields
    // stay out of their reach.
    class tArbejde {
        static constexpr std::size_t SmaaModel = 8;
        std::array<double, 7 * SmaaModel> FLille;  // written before it is read
        std::vector<double> FStor;

    public:
        explicit tArbejde(std::size_t antal)
            : FStor(antal > SmaaModel ? 7 * antal : 0), n(antal),
              ya(antal > SmaaModel ? FStor.data() : FLille.data()), yb(ya + n), y0(yb + n), k1(y0 + n),
              k2(k1 + n), k3(k2 + n), k23(k3 + n)
        {
        }
        const std::size_t n;
        double* const ya;
        double* const yb;
        double* const y0;
        double* const k1;
        double* const k2;
        double* const k3;
        double* const k23;
    };

    // formel(r, i) for every i with the plain operations of r; true when their check passes.
    template <class tFormel>
    static bool RegnetOk(std::size_t n, tFormel formel)
    {
        tDirekteRegning r;
        for (std::size_t i = 0; i < n; ++i)
            formel(r, i);
        return r.SomVagten();
    }
    // y := fra + faktor k, as tIntegrationsTrinAf::TrinOk; true when the check passes.
    static bool TrinOk(std::size_t n, double* y, const double* fra, double faktor, const double* k)
    {
        return RegnetOk(n, [=](auto& r, std::size_t i) { y[i] = r.Add(fra[i], r.Mul(faktor, k[i])); });
    }

    tSystem& FSystem;
    double Fh;
    double Ft0;
};

template <class tSystem>
bool tDirekteTrinAf<tSystem>::EulerStepOk()
{
    const tArbejde a(FSystem.Antal());
    FSystem.Start(a.y0);
    if (!FSystem.Koer(Ft0, nullptr, a.k1) || !TrinOk(a.n, a.ya, a.y0, Fh, a.k1))
        return false;
    FSystem.Slut(a.ya, a.k1, 1);
    return true;
}

template <class tSystem>
bool tDirekteTrinAf<tSystem>::RK2StepOk()
{
    const tArbejde a(FSystem.Antal());
    const double halv = Fh * 0.5;
    FSystem.Start(a.y0);
    if (!FSystem.Koer(Ft0, nullptr, a.k1) || !TrinOk(a.n, a.ya, a.y0, halv, a.k1) ||
        !FSystem.Koer(Ft0 + halv, a.ya, a.k2) || !TrinOk(a.n, a.yb, a.y0, Fh, a.k2))
        return false;
    FSystem.Slut(a.yb, a.k2, 2);
    return true;
}

template <class tSystem>
bool tDirekteTrinAf<tSystem>::RK4StepOk()
{
    const tArbejde a(FSystem.Antal());
    const double h = Fh;
    const double halv = h * 0.5;
    FSystem.Start(a.y0);
    if (!FSystem.Koer(Ft0, nullptr, a.k1) || !TrinOk(a.n, a.ya, a.y0, halv, a.k1) ||
        !FSystem.Koer(Ft0 + halv, a.ya, a.k2) || !TrinOk(a.n, a.yb, a.y0, halv, a.k2) ||
        !FSystem.Koer(Ft0 + halv, a.yb, a.k3))
        return false;
    // The last stage starts from y0 + h k3; k23 holds k2 + k3, and k4 takes k2's array.
    double* const ya = a.ya;
    double* const yb = a.yb;
    double* const k23 = a.k23;
    const double* const y0 = a.y0;
    const double* const k1 = a.k1;
    const double* const k2 = a.k2;
    const double* const k3 = a.k3;
    if (!RegnetOk(a.n,
                  [=](auto& r, std::size_t i) {
                      ya[i] = r.Add(y0[i], r.Mul(h, k3[i]));
                      k23[i] = r.Add(k2[i], k3[i]);
                  }) ||
        !FSystem.Koer(Ft0 + h, ya, a.k2))
        return false;
    const double* const k4 = a.k2;
    const double sjettedel = h / 6.0;
    if (!RegnetOk(a.n, [=](auto& r, std::size_t i) {
            yb[i] = r.Add(y0[i], r.Mul(sjettedel, r.Add(k1[i], r.Add(k4[i], r.Mul(2.0, k23[i])))));
        }))
        return false;
    FSystem.Slut(yb, k4, 4);
    return true;
}
