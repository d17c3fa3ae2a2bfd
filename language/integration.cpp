/*
 * Advances a model's values by one step, using slopes taken at one, two or four points. A stage
 * runs the equations at its time and reads the derivatives, then new values are formed from those
 * at the start and stored for the next stage. A failure ends the step without putting the start
 * values back. The independent variable stays at the last stage's time, t0 + h/2 after RK2Step.
 */
#include "language/integration.h"

#include "engine/guarded.h"
#include "datamodel/datobj.h"
#include "datamodel/programobjects.h"

tIntegrationsTrin::tIntegrationsTrin(tModel& model, top_Loekk* tvar, Word tlocnr, double h, double t0)
    : FModel(model), FTvar(tvar), FTlocnr(tlocnr), Fh(h), Ft0(t0), Fy(model.FAntal), Fdydt(model.FAntal)
{
}

void tIntegrationsTrin::SetIntegrateT(double t)
{
    if (FTvar != nullptr)
        FTvar->SetVaerdi(t);
    else
        KLSetLocal(FTlocnr, t);
}

bool tIntegrationsTrin::DerivsAtT(tDoubArr& k, double tid)
{
    SetIntegrateT(tid);
    FModel.KoerKrop();
    if (KLFejl)
        return false;
    FModel.GetdyArr(k);
    return true;
}

bool tIntegrationsTrin::RegnetOk()
{
    if (CalcErr == 0)
        return true;
    SetKLFejl(FejlKodeTilVali(CalcErr));
    return false;
}

bool tIntegrationsTrin::TrinOk(const tDoubArr& fra, double faktor, const tDoubArr& k)
{
    for (std::size_t i = 0; i < Fy.size(); ++i)
        Fy[i] = CalcAdd(fra[i], CalcMul(faktor, k[i]));
    // Tested once after the loop and before Setyarr, so the model gets all the new values or none.
    if (!RegnetOk())
        return false;
    FModel.Setyarr(Fy);
    return true;
}

void tIntegrationsTrin::EulerStep()
{
    // The equations at the current time, which is t0.
    FModel.KoerKrop();
    if (KLFejl)
        return;
    FModel.GetdyArr(Fdydt);
    FModel.GetyArr(Fy);
    TrinOk(Fy, Fh, Fdydt);
}

void tIntegrationsTrin::RK2Step()
{
    const double halv = Fh * 0.5;
    tDoubArr& k1 = Fdydt;
    if (!DerivsAtT(k1, Ft0))
        return;
    tDoubArr y0;
    FModel.GetyArr(y0);
    if (!TrinOk(y0, halv, k1))
        return;
    tDoubArr k2;
    if (!DerivsAtT(k2, Ft0 + halv))
        return;
    // Starts again from y0, not from the midpoint: for y' = y, y0 = 1 and h = 1, k2 is 1.5 and the
    // result 2.5.
    TrinOk(y0, Fh, k2);
}

void tIntegrationsTrin::RK4Step()
{
    const double halv = Fh * 0.5;
    tDoubArr y0;
    FModel.GetyArr(y0);
    tDoubArr& k1 = Fdydt;
    if (!DerivsAtT(k1, Ft0) || !TrinOk(y0, halv, k1))
        return;
    tDoubArr k2;
    if (!DerivsAtT(k2, Ft0 + halv) || !TrinOk(y0, halv, k2))
        return;
    tDoubArr k3;
    if (!DerivsAtT(k3, Ft0 + halv))
        return;
    // The last stage starts from y0 + h k3; k3 then holds k2 + k3, the middle stages that the
    // combination counts twice.
    for (std::size_t i = 0; i < Fy.size(); ++i) {
        Fy[i] = CalcAdd(y0[i], CalcMul(Fh, k3[i]));
        k3[i] = CalcAdd(k2[i], k3[i]);
    }
    if (!RegnetOk())
        return;
    FModel.Setyarr(Fy);
    // k2 may be overwritten because k3 already holds its share. For y' = y, y0 = 1 and h = 1, k3
    // holds 1.5 + 1.75 = 3.25, k4 is 2.75 and the result 1 + 10.25/6, about 2.708.
    tDoubArr& k4 = k2;
    if (!DerivsAtT(k4, Ft0 + Fh))
        return;
    // y0 + (h/6) (k1 + 2 k2 + 2 k3 + k4), each stage counted once.
    const double sjettedel = Fh / 6.0;
    for (std::size_t i = 0; i < Fy.size(); ++i)
        Fy[i] = CalcAdd(y0[i], CalcMul(sjettedel, CalcAdd(k1[i], CalcAdd(k4[i], CalcMul(2.0, k3[i])))));
    if (RegnetOk())
        FModel.Setyarr(Fy);
}
