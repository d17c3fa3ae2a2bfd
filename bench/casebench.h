#pragma once

// What the column and recalculation benchmarks share: a case is a document of n items (rows,
// objects) and one edit of it, a class T with T(n), Batch(k), which makes k edits and gives the
// seconds they took (leaving out what an edit needs undone after it), and Ok(), which checks the
// result after them. The case runs in Google Benchmark's report and, for the figures, in the
// rounds of steady.h.

#include "steady.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The seconds of k calls of redigering.
template <class F>
double Tidsmaal(int k, F redigering)
{
    const steady::tUr::time_point t0 = steady::tUr::now();
    for (int i = 0; i < k; ++i)
        redigering();
    return steady::Sekunder(steady::tUr::now() - t0);
}

// A case in Google Benchmark's report, timed by its edits alone.
template <class T>
void BM_Tilfaelde(benchmark::State& state)
{
    const int n = int(state.range(0));
    T t(n);
    for (auto _ : state)
        state.SetIterationTime(t.Batch(1));
    if (!t.Ok())
        state.SkipWithError("wrong result");
    state.SetItemsProcessed(state.iterations() * n);
}

// A measurement of a case of n items for the figures: a new document, the edits in batches, the
// time per item of one edit; NaN when the result is wrong.
template <class T>
double PrEnhed(int n)
{
    T t(n);
    int k = 0;
    const double tid = steady::BedsteBatch([&t](int m) { return t.Batch(m); }, k);
    return t.Ok() ? tid / n : NAN;
}
