// Recalculation benchmarks: how the cost of one edit grows with the number of objects it
// recalculates (a chain, a fan-out), and what a batch costs per update against single updates.
// Printed figures (each the per-object time of the large case over the small one):
//   figure recalc.chain_linearity R    chain of 16000 over chain of 1000
//   figure recalc.fanout_linearity R   16000 readers of one value over 1000
//   figure recalc.batch_vs_single R    16000 updates queued and run once over 16000 single updates,
//                                      both in every iteration on the same pairs, the least ratio
//                                      of the repetitions

#include "support/standin_document.h"

#include "datamodel/recalcstate.h"

#include "bench/itemreport.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

void Kontroller(benchmark::State& state, bool ok)
{
    if (!ok)
        state.SkipWithError("wrong result");
}

// One edit at the head of a chain of N formulas, each reading the one before.
void BM_Kaede(benchmark::State& state)
{
    const int n = int(state.range(0));
    tIndeksDokument doc;
    tStandInRaekke* hoved = doc.Ny(Navn(0), QString());
    hoved->PutTal(0);
    tStandInRaekke* sidste = hoved;
    for (int i = 1; i < n; ++i)
        sidste = doc.Ny(Navn(i), Navn(i - 1) + "+1");
    double v = 0;
    for (auto _ : state) {
        v += 1;
        hoved->PutTal(v);
    }
    Kontroller(state, sidste->Tal() == v + n - 1);
    state.SetItemsProcessed(state.iterations() * n);
}

// One edit of a value that N formulas read.
void BM_Vifte(benchmark::State& state)
{
    const int n = int(state.range(0));
    tIndeksDokument doc;
    tStandInRaekke* kilde = doc.Ny("k", QString());
    kilde->PutTal(0);
    std::vector<tStandInRaekke*> laesere;
    for (int i = 0; i < n; ++i)
        laesere.push_back(doc.Ny(QString(), QStringLiteral("k*%1+1").arg(i % 97)));
    double v = 0;
    for (auto _ : state) {
        v += 1;
        kilde->PutTal(v);
    }
    Kontroller(state, laesere.back()->Tal() == v * ((n - 1) % 97) + 1);
    state.SetItemsProcessed(state.iterations() * n);
}

// Every v of the pairs set to v, one update at a time or all in one batch.
void SaetAlle(const std::vector<tStandInRaekke*>& tal, double v, bool batch)
{
    bool old = true;
    if (batch)
        StopAutoOpdater(old);
    for (tStandInRaekke* t : tal)
        t->PutTal(v);
    if (batch)
        SetAutoOpdater(old);
}

// N independent pairs (v, v*2); in every iteration every v changed one update at a time, then
// all in one batch, each way timed on its own. The time of the iteration is the sum of both;
// "forhold" is the batch's time over the single updates', measured side by side.
void BM_BatchModEnkelt(benchmark::State& state)
{
    using Ur = std::chrono::steady_clock;
    const int n = int(state.range(0));
    tIndeksDokument doc;
    std::vector<tStandInRaekke*> tal;
    std::vector<tStandInRaekke*> dobbelt;
    for (int i = 0; i < n; ++i) {
        tal.push_back(doc.Ny(Navn(i), QString()));
        tal.back()->PutTal(i);
        dobbelt.push_back(doc.Ny(QString(), Navn(i) + "*2"));
    }
    double v = 0;
    Ur::duration enkelt{};
    Ur::duration batch{};
    for (auto _ : state) {
        const Ur::time_point t0 = Ur::now();
        SaetAlle(tal, ++v, false);
        const Ur::time_point t1 = Ur::now();
        SaetAlle(tal, ++v, true);
        enkelt += t1 - t0;
        batch += Ur::now() - t1;
    }
    Kontroller(state, dobbelt.back()->Tal() == 2 * v);
    state.counters["forhold"] = double(batch.count()) / double(enkelt.count());
}

// Each case runs several times; the figures take the fastest repetition of each, which is the
// one least disturbed by whatever else the machine does.
constexpr int Gentagelser = 5;

BENCHMARK(BM_Kaede)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->Repetitions(Gentagelser);
BENCHMARK(BM_Vifte)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->Repetitions(Gentagelser);
BENCHMARK(BM_BatchModEnkelt)->Arg(Stor)->Unit(benchmark::kMillisecond)->Repetitions(Gentagelser);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tPrEnhedOpsamler opsamler;
    benchmark::RunSpecifiedBenchmarks(&opsamler);
    benchmark::Shutdown();
    const std::string s = std::to_string(Stor);
    const std::string l = std::to_string(Lille);
    std::printf("figure recalc.chain_linearity %.3f\n",
                opsamler.Forhold("BM_Kaede/" + s, "BM_Kaede/" + l));
    std::printf("figure recalc.fanout_linearity %.3f\n",
                opsamler.Forhold("BM_Vifte/" + s, "BM_Vifte/" + l));
    std::printf("figure recalc.batch_vs_single %.3f\n", opsamler.MindsteForhold("BM_BatchModEnkelt/" + s));
    return 0;
}
