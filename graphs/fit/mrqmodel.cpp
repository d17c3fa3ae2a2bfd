/*
 * Looks the model up in the table, lets its entry guess the parameters, then has MrqFit refine
 * that same array.
 */
#include "graphs/fit/mrqmodel.h"

#include "graphs/fit/fitmodels.h"

tMrqResultat MrqModelFit(const tFitPunkter& punkter, tDreg model, tFitRes& R, Byte& start)
{
    const tFitModel* m = FitModel(model);
    start = 7;
    if (m == nullptr || m->Mrq.Model == nullptr)
        return {.Udfald = tMrqUdfald::ModelFejl};
    const tMrqModelFit& f = m->Mrq;
    tDblArr a(f.Parametre, 0);
    start = f.StartGaet(punkter, a);
    // Fejl stays 0 here, so start is what tells a failed guess from a failing model.
    if (start != 0)
        return {.Udfald = tMrqUdfald::ModelFejl};
    const tMrqResultat res = MrqFit(punkter, f.Model, a);
    if (res.Ok()) {
        R.FTyp = model;
        R.FVals = f.Vaerdier != nullptr ? f.Vaerdier(a) : a;
    }
    return res;
}
