#pragma once

// One integration step of a model: the explicit Euler method, the midpoint method and the
// classical fourth-order Runge-Kutta method.
//
// Each stage stores its values into the model variables (so the equations read them through
// their program variables or locals), sets the independent variable to the stage time and runs
// the model's body, whose equations store the derivatives. The updates of the values go through
// the guarded arithmetic: an overflow is reported as a run error and ends the step without
// storing that stage's values. A stage whose equations fail ends the step as well.
//
// Per step: one run of the equations for Euler, two for the midpoint method, four for
// Runge-Kutta. The work arrays of a step live in one block, on the native stack for models of a
// few variables, so that a step allocates nothing for them; every step has its own (a model's
// equations may call a function that integrates again).

#include "engine/basetypes.h"
#include "language/modelstmts.h"

#include <array>
#include <vector>

class tIntegrationsTrin {
public:
    // The step of size h of the model from the time t0 that the independent variable (tvar, or
    // the local tlocnr when tvar is none) holds now.
    tIntegrationsTrin(tModel& model, top_Loekk* tvar, Word tlocnr, double h, double t0);
    tIntegrationsTrin(const tIntegrationsTrin&) = delete;
    tIntegrationsTrin& operator=(const tIntegrationsTrin&) = delete;

    void SetIntegrateT(double t);

    void EulerStep();
    void RK2Step();
    void RK4Step();

private:
    // The work arrays: the values being formed, the values at the start of the step, and the
    // derivatives of the first three stages (the fourth reuses the second's).
    enum tArr { Y, Y0, K1, K2, K3, AntalArr };
    static constexpr std::size_t SmaaModel = 8;

    tDoubArr Arr(tArr a) { return tDoubArr(FPlads + a * Fn, Fn); }
    // t := tid, the body runs, k := the derivatives; false when a run error is pending.
    bool DerivsAtT(tDoubArr k, double tid);
    // y[i] := fra[i] + faktor * k[i] (guarded; fra may be y itself) and the values stored; false
    // on an overflow, which is reported and stores nothing.
    bool TrinOk(tDoubArr fra, double faktor, tDoubArr k);
    // The arithmetic error code, if any, as the run error; false when there was one.
    static bool RegnetOk();

    tModel& FModel;
    top_Loekk* FTvar;
    Word FTlocnr;
    double Fh;
    double Ft0;
    std::size_t Fn;
    std::array<double, AntalArr * SmaaModel> FLille{};
    std::vector<double> FStor;
    double* FPlads;
};
