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
// A step can make its updates the direct way (tRegning::Direkte): the plain operations, with one
// check of a stage's results afterwards that shows the guarded ones would have given the same
// numbers and no error (tDirekteRegning); where it does not show that, the stage's updates are
// made again through the guarded arithmetic, which then gives the numbers and the error code.
// Numbers and codes are the same both ways.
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
    // KoerLigninger, and after a run that did not fail, GetdyArr(dydt). The step leaves the
    // derivatives of a run as they are until it ends or a later run has given its own, into
    // another array.
    virtual bool KoerLigningerTil(tDoubArr dydt)
    {
        if (!KoerLigninger())
            return false;
        GetdyArr(dydt);
        return true;
    }
    // The values into the variables, and the values and derivatives out of them, in list order.
    // The step leaves the values it stores as they are until it ends or stores the next ones.
    virtual void Setyarr(std::span<const double> y) = 0;
    virtual void GetyArr(tDoubArr y) = 0;
    virtual void GetdyArr(tDoubArr dydt) = 0;
    // A value update failed with the guarded arithmetic's error code (CalcErr).
    virtual void RegneFejl(Integer code) = 0;
};

// The two ways a step makes its value updates (see the top of this file).
enum class tRegning : Byte { Vagtet, Direkte };

// The guarded operations, as a step's formulas use them.
struct tVagtetRegning {
    static double Add(double a, double b) { return CalcAdd(a, b); }
    static double Mul(double a, double b) { return CalcMul(a, b); }
};

// The plain operations, keeping what the one check of all of them needs: the sum of the
// magnitudes of every result (at least the largest of them, and NaN or infinite once one of them
// is) and the smallest magnitude of a product. The guard gives the plain result and no error code
//  - for a product of magnitude 2^-1021 up to below 2^1023: its operands' exponent fields then sum
//    to 1024 .. 3068, so it is neither flushed to 0 nor taken for an overflow (a product below
//    2^-1021, 0 included, may be flushed to +0, so it goes the guarded way);
//  - for a sum below 2^1023: the guard fails only where an operand is NaN, infinite or at least
//    2^1023 and the other is not of the opposite sign, and such a sum is not below 2^1023.
// A formula whose every operation passes gives the guarded formula's number; so SomVagten, when
// all of a stage's results pass, says the stage's guarded updates give the same numbers and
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

// The step over a system of type tSystem: tIntegrationsSystem itself, or a final class derived
// from it, whose calls then need no virtual dispatch and can be inlined into the step.
template <class tSystem>
class tIntegrationsTrinAf {
public:
    // The step of size h of the system from the time t0 that its independent variable holds now,
    // its updates made the way regning says.
    tIntegrationsTrinAf(tSystem& system, double h, double t0, tRegning regning = tRegning::Vagtet)
        : FSystem(system), Fh(h), Ft0(t0), Fn(system.Antal()), FDirekte(regning == tRegning::Direkte)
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
    // The work arrays: the values being formed, in turns in two arrays (so the values stored
    // before stay as they were while the next are formed), the values at the start of the step,
    // the derivatives of the first three stages (the fourth reuses the second's) and the sum of
    // the middle two. No update writes into an array it reads, so a stage can be made again.
    enum tArr { Ya, Yb, Y0, K1, K2, K3, K23, AntalArr };
    static constexpr std::size_t SmaaModel = 8;

    // The arrays as plain pointers, which the formulas of a stage take by value.
    double* Arr(tArr a) const { return FPlads + a * Fn; }
    tDoubArr Vis(double* a) const { return tDoubArr(a, Fn); }
    // t := tid, the equations run, k := the derivatives; false when they failed.
    [[gnu::always_inline]] bool DerivsAtT(double* k, double tid);
    // The updates formel(r, i) of a stage for every i, made with the operations of r (the direct
    // way, and the guarded one where its check does not pass); false when the guarded
    // arithmetic reported an error, which is reported to the system.
    template <class tFormel>
    [[gnu::always_inline]] bool RegnetOk(tFormel formel);
    // The guarded way of RegnetOk, out of the direct way's path.
    template <class tFormel>
    [[gnu::noinline]] bool RegnetVagtetOk(tFormel formel);
    // y[i] := fra[i] + faktor * k[i] (guarded) and y stored; false on an overflow, which is
    // reported and stores nothing.
    [[gnu::always_inline]] bool TrinOk(double* y, const double* fra, double faktor, const double* k);
    // The arithmetic error code, if any, reported to the system; false when there was one.
    bool RegnetOk();

    tSystem& FSystem;
    double Fh;
    double Ft0;
    std::size_t Fn;
    bool FDirekte;
    std::array<double, AntalArr * SmaaModel> FLille;  // written before it is read
    std::vector<double> FStor;
    double* FPlads;
};

using tIntegrationsTrin = tIntegrationsTrinAf<tIntegrationsSystem>;

template <class tSystem>
inline bool tIntegrationsTrinAf<tSystem>::DerivsAtT(double* k, double tid)
{
    FSystem.SetIntegrateT(tid);
    return FSystem.KoerLigningerTil(Vis(k));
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
template <class tFormel>
inline bool tIntegrationsTrinAf<tSystem>::RegnetOk(tFormel formel)
{
    if (FDirekte) {
        tDirekteRegning r;
        for (std::size_t i = 0; i < Fn; ++i)
            formel(r, i);
        if (r.SomVagten()) [[likely]]
            return RegnetOk();
    }
    return RegnetVagtetOk(formel);
}

template <class tSystem>
template <class tFormel>
bool tIntegrationsTrinAf<tSystem>::RegnetVagtetOk(tFormel formel)
{
    tVagtetRegning r;
    for (std::size_t i = 0; i < Fn; ++i)
        formel(r, i);
    return RegnetOk();
}

template <class tSystem>
inline bool tIntegrationsTrinAf<tSystem>::TrinOk(double* y, const double* fra, double faktor, const double* k)
{
    if (!RegnetOk([=](auto& r, std::size_t i) { y[i] = r.Add(fra[i], r.Mul(faktor, k[i])); }))
        return false;
    FSystem.Setyarr(Vis(y));
    return true;
}

template <class tSystem>
void tIntegrationsTrinAf<tSystem>::EulerStep()
{
    double* const y = Arr(Ya);
    double* const y0 = Arr(Y0);
    double* const k1 = Arr(K1);
    // The equations at the current time, which is t0.
    if (!FSystem.KoerLigningerTil(Vis(k1)))
        return;
    FSystem.GetyArr(Vis(y0));
    TrinOk(y, y0, Fh, k1);
}

template <class tSystem>
void tIntegrationsTrinAf<tSystem>::RK2Step()
{
    double* const ya = Arr(Ya);
    double* const yb = Arr(Yb);
    double* const y0 = Arr(Y0);
    double* const k1 = Arr(K1);
    double* const k2 = Arr(K2);
    const double halv = Fh * 0.5;
    if (!DerivsAtT(k1, Ft0))
        return;
    FSystem.GetyArr(Vis(y0));
    if (!TrinOk(ya, y0, halv, k1) || !DerivsAtT(k2, Ft0 + halv))
        return;
    TrinOk(yb, y0, Fh, k2);
}

template <class tSystem>
void tIntegrationsTrinAf<tSystem>::RK4Step()
{
    double* const ya = Arr(Ya);
    double* const yb = Arr(Yb);
    double* const y0 = Arr(Y0);
    double* const k1 = Arr(K1);
    double* const k2 = Arr(K2);
    double* const k3 = Arr(K3);
    double* const k23 = Arr(K23);
    const double h = Fh;
    const double halv = h * 0.5;
    FSystem.GetyArr(Vis(y0));
    if (!DerivsAtT(k1, Ft0) || !TrinOk(ya, y0, halv, k1))
        return;
    if (!DerivsAtT(k2, Ft0 + halv) || !TrinOk(yb, y0, halv, k2))
        return;
    if (!DerivsAtT(k3, Ft0 + halv))
        return;
    // The last stage starts from y0 + h k3; k23 holds k2 + k3, the middle stages that the
    // combination counts twice.
    if (!RegnetOk([=](auto& r, std::size_t i) {
            ya[i] = r.Add(y0[i], r.Mul(h, k3[i]));
            k23[i] = r.Add(k2[i], k3[i]);
        }))
        return;
    FSystem.Setyarr(Vis(ya));
    double* const k4 = k2;
    if (!DerivsAtT(k4, Ft0 + h))
        return;
    // y0 + (h/6) (k1 + 2 k2 + 2 k3 + k4), each stage counted once.
    const double sjettedel = h / 6.0;
    if (RegnetOk([=](auto& r, std::size_t i) {
            yb[i] = r.Add(y0[i], r.Mul(sjettedel, r.Add(k1[i], r.Add(k4[i], r.Mul(2.0, k23[i])))));
        }))
        FSystem.Setyarr(Vis(yb));
}

extern template class tIntegrationsTrinAf<tIntegrationsSystem>;
