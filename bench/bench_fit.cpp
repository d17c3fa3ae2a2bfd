// Fitting benchmark: the digits the fitting engine reaches on the NIST reference sets, and the
// time per Levenberg-Marquardt iteration against GSL's gsl_multifit_nlinear (trust region with
// the Levenberg-Marquardt step, GSL's default) on Rat42. Both fit the logistic model
// y = M / (1 + c e^(-b x)) with analytic derivatives, from the same start values (the engine's
// own), for the number of iterations the engine takes to converge; the two are timed one after
// the other in rounds between runs of a yardstick (steady.h). Prints
//     figure nist.min_digits_linear D    the fewest significant digits of a certified parameter
//                                        (and, for Norris, its standard deviation) over Norris,
//                                        Pontius and Wampler1-5
//     figure nist.min_digits_logistic D  the fewest of Rat42's three parameters
//     figure fit.system_over_gsl R       the engine's time per iteration over GSL's

#include "support/nistdata.h"

#include "graphs/fit/linfit.h"
#include "graphs/fit/logistic.h"
#include "graphs/fit/polfit.h"

#include "bench/steady.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

tNistSaet Saet(const char* navn)
{
    return LaesNist(std::string(QEMO_NIST_DIR) + "/" + navn + ".dat");
}

// The fewest digits over the linear sets; -1 when a fit fails.
double LineaereCifre()
{
    const tNistSaet n = Saet("Norris");
    double a = 0, b = 0, sa = 0, sb = 0, r = 0;
    if (!n.Ok() || LinFit(ArrayPunkter(n.x, n.y), a, b, sa, sb, r, LFus_non, LFLn_non) != 0)
        return -1;
    double mindst = std::min({Cifre(b, n.par[0].vaerdi), Cifre(a, n.par[1].vaerdi),
                              Cifre(sb, n.par[0].sd), Cifre(sa, n.par[1].sd)});
    std::printf("Norris %.2f digits\n", mindst);
    for (const char* navn : {"Pontius", "Wampler1", "Wampler2", "Wampler3", "Wampler4", "Wampler5"}) {
        const tNistSaet s = Saet(navn);
        tDblArr c;
        if (!s.Ok() || !PolFit(ArrayPunkter(s.x, s.y), Word(s.par.size() - 1), c))
            return -1;
        double m = 15;
        for (size_t j = 0; j < c.size(); ++j)
            m = std::min(m, Cifre(c[j], s.par[j].vaerdi));
        std::printf("%s %.2f digits\n", navn, m);
        mindst = std::min(mindst, m);
    }
    return mindst;
}

// Rat42 and the engine's start values for it.
struct tRat42 {
    tNistSaet s = Saet("Rat42");
    tFitPunkter p = ArrayPunkter(s.x, s.y);
    tDblArr start = tDblArr(3, 0);
    Word iterationer = 0;
};
tRat42* gRat = nullptr;

double LogistiskeCifre(tRat42& r)
{
    if (!r.s.Ok() || LgsStartGaet(r.p, r.start[0], r.start[1], r.start[2]) != 0)
        return -1;
    tDblArr a = r.start;
    const tMrqResultat res = MrqFit(r.p, LgsModel, a);
    if (!res.Ok())
        return -1;
    r.iterationer = res.Iterationer;
    const double m = std::min({Cifre(a[0], r.s.par[0].vaerdi), Cifre(a[2], std::exp(r.s.par[1].vaerdi)),
                               Cifre(a[1], r.s.par[2].vaerdi)});
    std::printf("Rat42 %.2f digits in %d iterations, chisq %.12g\n", m, res.Iterationer, res.Chisq);
    return m;
}

void BM_System(benchmark::State& state)
{
    for (auto _ : state) {
        tDblArr a = gRat->start;
        benchmark::DoNotOptimize(MrqFit(gRat->p, LgsModel, a));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * gRat->iterationer);
}

// GSL's residuals f = model - y and their Jacobian.
int GslF(const gsl_vector* a, void* data, gsl_vector* f)
{
    const tNistSaet& s = static_cast<tRat42*>(data)->s;
    const double M = gsl_vector_get(a, 0), b = gsl_vector_get(a, 1), c = gsl_vector_get(a, 2);
    for (size_t i = 0; i < s.x.size(); ++i)
        gsl_vector_set(f, i, M / (1 + c * std::exp(-b * s.x[i])) - s.y[i]);
    return GSL_SUCCESS;
}

int GslDf(const gsl_vector* a, void* data, gsl_matrix* J)
{
    const tNistSaet& s = static_cast<tRat42*>(data)->s;
    const double M = gsl_vector_get(a, 0), b = gsl_vector_get(a, 1), c = gsl_vector_get(a, 2);
    for (size_t i = 0; i < s.x.size(); ++i) {
        const double x = s.x[i];
        const double e = std::exp(-b * x);
        const double d = c * e + 1;
        gsl_matrix_set(J, i, 0, 1 / d);
        gsl_matrix_set(J, i, 1, M * c * x * e / (d * d));
        gsl_matrix_set(J, i, 2, -M * e / (d * d));
    }
    return GSL_SUCCESS;
}

struct tGsl {
    gsl_multifit_nlinear_fdf fdf{};
    gsl_multifit_nlinear_workspace* w = nullptr;
    gsl_vector* x0 = nullptr;

    explicit tGsl(tRat42& r)
    {
        fdf.f = GslF;
        fdf.df = GslDf;
        fdf.n = r.s.x.size();
        fdf.p = 3;
        fdf.params = &r;
        gsl_multifit_nlinear_parameters par = gsl_multifit_nlinear_default_parameters();
        w = gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &par, fdf.n, fdf.p);
        x0 = gsl_vector_alloc(3);
        for (size_t j = 0; j < 3; ++j)
            gsl_vector_set(x0, j, r.start[j]);
    }
    ~tGsl()
    {
        gsl_vector_free(x0);
        gsl_multifit_nlinear_free(w);
    }
    // The fit from the start values for the given number of iterations; its sum of squares.
    double Fit(Word iterationer)
    {
        gsl_multifit_nlinear_init(x0, &fdf, w);
        for (Word k = 0; k < iterationer; ++k)
            gsl_multifit_nlinear_iterate(w);
        const gsl_vector* f = gsl_multifit_nlinear_residual(w);
        double chisq = 0;
        for (size_t i = 0; i < f->size; ++i)
            chisq += gsl_vector_get(f, i) * gsl_vector_get(f, i);
        return chisq;
    }
};
tGsl* gGsl = nullptr;

void BM_Gsl(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gGsl->Fit(gRat->iterationer));
    state.SetItemsProcessed(int64_t(state.iterations()) * gRat->iterationer);
}

}  // namespace

int main(int argc, char** argv)
{
    const double lineaer = LineaereCifre();
    tRat42 rat;
    gRat = &rat;
    const double logistisk = LogistiskeCifre(rat);
    if (lineaer < 0 || logistisk < 0) {
        std::fprintf(stderr, "a fit of the NIST sets failed (files in %s)\n", QEMO_NIST_DIR);
        return 1;
    }
    tGsl gsl(rat);
    gGsl = &gsl;
    std::printf("GSL after %d iterations: chisq %.12g\n", rat.iterationer, gsl.Fit(rat.iterationer));

    benchmark::RegisterBenchmark("BM_System", BM_System);
    benchmark::RegisterBenchmark("BM_Gsl", BM_Gsl);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    steady::tStabil stabil;
    const int dSystem = stabil.Del("fit/system", [&rat] {
        tDblArr a = rat.start;
        benchmark::DoNotOptimize(MrqFit(rat.p, LgsModel, a));
    });
    const int dGsl = stabil.Del("fit/gsl", [&gsl, &rat] { benchmark::DoNotOptimize(gsl.Fit(rat.iterationer)); });
    stabil.Runder(steady::FigurRunder);
    std::printf("figure nist.min_digits_linear %.2f\n", lineaer);
    std::printf("figure nist.min_digits_logistic %.2f\n", logistisk);
    steady::FigurForhold("fit.system_over_gsl", stabil.Bedst(dSystem), stabil.Bedst(dGsl));
    return 0;
}
