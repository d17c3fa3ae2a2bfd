#include "graphs/fit/linearised.h"

#include "graphs/fit/fitmodels.h"

namespace {

// The model's values in V: by its own fit, or from the line through its transformed points.
Byte FitLinie(const tFitPunkter& punkter, const tLinieFit& f, tLFLn akser, tDblArr& V)
{
    if (f.EgenFit != nullptr)
        return f.EgenFit(punkter, V);
    if (f.FraLinie == nullptr)
        return LinFitAfledtFejl;  // a model outside the family
    // Axes that show exactly the transformed plot weigh every point the same, as the graph
    // shows them.
    tLinie L;
    const Byte res = LinFit(punkter, L.a, L.b, L.sa, L.sb, L.r, akser == f.Ln ? LFus_non : f.Vaegt, f.Ln);
    if (res == 0 && !f.FraLinie(L, V))
        return LinFitAfledtFejl;
    return res;
}

} // namespace

Byte LinieFit(const tFitPunkter& punkter, tDreg model, tLFLn akser, tFitRes& R)
{
    const tFitModel* m = FitModel(model);
    if (m == nullptr)
        return LinFitAfledtFejl;
    tDblArr V;
    const Byte res = FitLinie(punkter, m->Linie, akser, V);
    if (res == 0) {
        R.FTyp = model;
        R.FVals = std::move(V);
    }
    return res;
}
