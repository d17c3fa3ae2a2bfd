#include "engine/numlib/integration.h"

#include "engine/numlib/guarded.h"

tIntegrationsTrin::tIntegrationsTrin(tIntegrationsSystem& system, double h, double t0)
    : FSystem(system), Fh(h), Ft0(t0), Fn(system.Antal())
{
    if (Fn <= SmaaModel) {
        FPlads = FLille.data();
    } else {
        FStor.resize(AntalArr * Fn);
        FPlads = FStor.data();
    }
}

bool tIntegrationsTrin::DerivsAtT(tDoubArr k, double tid)
{
    FSystem.SetIntegrateT(tid);
    if (!FSystem.KoerLigninger())
        return false;
    FSystem.GetdyArr(k);
    return true;
}

bool tIntegrationsTrin::RegnetOk()
{
    if (CalcErr == 0)
        return true;
    FSystem.RegneFejl(CalcErr);
    return false;
}

bool tIntegrationsTrin::TrinOk(tDoubArr fra, double faktor, tDoubArr k)
{
    const tDoubArr y = Arr(Y);
    for (std::size_t i = 0; i < Fn; ++i)
        y[i] = CalcAdd(fra[i], CalcMul(faktor, k[i]));
    if (!RegnetOk())
        return false;
    FSystem.Setyarr(y);
    return true;
}

void tIntegrationsTrin::EulerStep()
{
    // The equations at the current time, which is t0.
    if (!FSystem.KoerLigninger())
        return;
    FSystem.GetdyArr(Arr(K1));
    FSystem.GetyArr(Arr(Y));
    TrinOk(Arr(Y), Fh, Arr(K1));
}

void tIntegrationsTrin::RK2Step()
{
    const double halv = Fh * 0.5;
    if (!DerivsAtT(Arr(K1), Ft0))
        return;
    FSystem.GetyArr(Arr(Y0));
    if (!TrinOk(Arr(Y0), halv, Arr(K1)) || !DerivsAtT(Arr(K2), Ft0 + halv))
        return;
    TrinOk(Arr(Y0), Fh, Arr(K2));
}

void tIntegrationsTrin::RK4Step()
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
