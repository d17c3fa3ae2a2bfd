/*
 * Answers questions about a fit record from its model's entry in the table. FvalueOK,
 * FitResOrtogonal and FitResYOmraade test FitResGyldig first, which also proves that the entry
 * exists, so they use the lookup without a null test of their own.
 */
#include "graphs/fit/fitrecord.h"

#include "graphs/fit/fitmodels.h"

#include <cmath>

Integer FitResMindsteAntal(tDreg t)
{
    const tFitModel* m = FitModel(t);
    return m != nullptr ? m->Antal : -1;
}

bool FitResGyldig(const tFitRes& R)
{
    const tFitModel* m = FitModel(R.FTyp);
    if (m == nullptr || R.FVals.size() < size_t(m->Antal))
        return false;
    return !m->Kode || R.FCode.LayoutOk();
}

Word FitResAntalKoef(const tFitRes& R)
{
    const tFitModel* m = FitModel(R.FTyp);
    return m != nullptr ? m->Kasser : 0;
}

bool FitResKasseSoejle(const tFitRes& R)
{
    const tFitModel* m = FitModel(R.FTyp);
    return m != nullptr && m->KasseSoejle;
}

bool FitResKoef(const tFitRes& R, Word i, double& v)
{
    const tFitModel* m = FitModel(R.FTyp);
    // A column model has one box but a row for each coefficient, so i may pass Kasser there; Koef
    // then decides whether the record has entry i.
    if (m == nullptr || m->Koef == nullptr || (i >= m->Kasser && !m->KasseSoejle))
        return false;
    return m->Koef(R.FVals, i, v);
}

bool FvalueOK(const tFitRes& R, double x, double& y)
{
    if (FitResGyldig(R) && FitModel(R.FTyp)->Vaerdi(R, x, y) && std::isfinite(y))
        return true;
    // Vaerdi may already have written y, for instance an infinity.
    y = 0;
    return false;
}

bool FitResKunPositivX(const tFitRes& R)
{
    const tFitModel* m = FitModel(R.FTyp);
    return m != nullptr && m->KunPositivX;
}

bool FitResOrtogonal(const tFitRes& R)
{
    return FitResGyldig(R) && FitModel(R.FTyp)->Ortogonal;
}

bool FitResYOmraade(const tFitRes& R, double& y1, double& y2)
{
    if (!FitResGyldig(R) || FitModel(R.FTyp)->YOmraade == nullptr)
        return false;
    FitModel(R.FTyp)->YOmraade(R.FVals, y1, y2);
    return true;
}
