// Recalculation benchmarks: how the cost of one edit grows with the number of objects it
// recalculates (a chain, a fan-out), and what a batch costs per update against single updates.
// The two cases of a figure are measured one after the other in rounds between runs of a
// yardstick (steady.h), each in a new document. Printed figures (each the per-object time of the
// large case over the small one):
//   figure recalc.chain_linearity R    chain of 16000 over chain of 1000
//   figure recalc.fanout_linearity R   16000 readers of one value over 1000
//   figure recalc.batch_vs_single R    16000 updates queued and run once over 16000 single updates
//                                      of as many independent pairs

#include "support/standin_document.h"

#include "datamodel/recalcstate.h"

#include "bench/casebench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Lille = 1000;
constexpr int Stor = 16000;

QString Navn(int i)
{
    return QStringLiteral("a%1").arg(i);
}

// The cases (casebench.h), each a document of n objects and one edit of it.

// One edit at the head of a chain of n formulas, each reading the one before.
struct tKaede {
    int n;
    tIndeksDokument doc;
    tStandInRaekke* hoved;
    tStandInRaekke* sidste;
    double v = 0;

    explicit tKaede(int antal) : n(antal), hoved(doc.Ny(Navn(0), QString()))
    {
        hoved->PutTal(0);
        sidste = hoved;
        for (int i = 1; i < n; ++i)
            sidste = doc.Ny(Navn(i), Navn(i - 1) + "+1");
    }
    double Batch(int k)
    {
        return Tidsmaal(k, [this] { hoved->PutTal(++v); });
    }
    bool Ok() const { return sidste->Tal() == v + n - 1; }
};

// One edit of a value that n formulas read.
struct tVifte {
    int n;
    tIndeksDokument doc;
    tStandInRaekke* kilde;
    std::vector<tStandInRaekke*> laesere;
    double v = 0;

    explicit tVifte(int antal) : n(antal), kilde(doc.Ny("k", QString()))
    {
        kilde->PutTal(0);
        for (int i = 0; i < n; ++i)
            laesere.push_back(doc.Ny(QString(), QStringLiteral("k*%1+1").arg(i % 97)));
    }
    double Batch(int k)
    {
        return Tidsmaal(k, [this] { kilde->PutTal(++v); });
    }
    bool Ok() const { return laesere.back()->Tal() == v * ((n - 1) % 97) + 1; }
};

// n independent pairs (v, v*2); in every edit every v changed, one update at a time or, with
// IBatch, all in one batch.
template <bool IBatch>
struct tPar {
    int n;
    tIndeksDokument doc;
    std::vector<tStandInRaekke*> tal;
    std::vector<tStandInRaekke*> dobbelt;
    double v = 0;

    explicit tPar(int antal) : n(antal)
    {
        for (int i = 0; i < n; ++i) {
            tal.push_back(doc.Ny(Navn(i), QString()));
            tal.back()->PutTal(i);
            dobbelt.push_back(doc.Ny(QString(), Navn(i) + "*2"));
        }
    }
    double Batch(int k)
    {
        return Tidsmaal(k, [this] {
            ++v;
            bool old = true;
            if (IBatch)
                StopAutoOpdater(old);
            for (tStandInRaekke* t : tal)
                t->PutTal(v);
            if (IBatch)
                SetAutoOpdater(old);
        });
    }
    bool Ok() const { return dobbelt.back()->Tal() == 2 * v; }
};

template <class T>
int Del(steady::tStabil& stabil, const char* navn, int n)
{
    return stabil.MaaltDel(std::string(navn) + "/" + std::to_string(n), [n] { return PrEnhed<T>(n); });
}

BENCHMARK_TEMPLATE(BM_Tilfaelde, tKaede)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_TEMPLATE(BM_Tilfaelde, tVifte)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_TEMPLATE(BM_Tilfaelde, tPar<false>)->Arg(Stor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_TEMPLATE(BM_Tilfaelde, tPar<true>)->Arg(Stor)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    steady::tStabil stabil;
    const int kaedeLille = Del<tKaede>(stabil, "chain", Lille);
    const int kaedeStor = Del<tKaede>(stabil, "chain", Stor);
    const int vifteLille = Del<tVifte>(stabil, "fanout", Lille);
    const int vifteStor = Del<tVifte>(stabil, "fanout", Stor);
    const int enkelt = Del<tPar<false>>(stabil, "single", Stor);
    const int batch = Del<tPar<true>>(stabil, "batch", Stor);
    stabil.Runder(steady::FigurRunder);
    const int dele[] = {kaedeLille, kaedeStor, vifteLille, vifteStor, enkelt, batch};
    for (int d : dele)
        if (std::isnan(stabil.Bedst(d))) {
            std::fprintf(stderr, "a recalculation case gave a wrong result\n");
            return 1;
        }
    steady::FigurForhold("recalc.chain_linearity", stabil.Bedst(kaedeStor), stabil.Bedst(kaedeLille));
    steady::FigurForhold("recalc.fanout_linearity", stabil.Bedst(vifteStor), stabil.Bedst(vifteLille));
    steady::FigurForhold("recalc.batch_vs_single", stabil.Bedst(batch), stabil.Bedst(enkelt));
    return 0;
}
