// Column benchmarks: how the cost of recomputing a table column grows with its number of rows.
// Printed figures (each the time per row of the large case over that of the small one):
//   figure column.rows_linearity R        a row-wise formula y = x*2 + 1: 16000 rows over 1000
//   figure column.recursive_linearity R   a recursive column 1, x~*1.0001 computed in its passes
//                                         of eight rows, ColumnIterMax raised: 16000 over 1000
//   figure column.recursive_whole_reader R  the recursive column read as a whole by cmax(x):
//                                         2000 rows over 500. The statistic is computed again in
//                                         every pass of eight rows, over the rows so far: 4 here
//                                         means quadratic.
//   figure column.colfunc_linearity R     a column function sort(x, 1) with a row-wise reader of
//                                         its result: 16000 over 1000 (sorting is n log n)
//   figure column.delete_whole_reader R   deleting row 0 of x while z = x - mean(x) reads it:
//                                         2000 rows over 500. Deleting rows announces every
//                                         later row, one update each with recalculation on, and
//                                         each of them recomputes the statistic and every row of
//                                         z: the cost per row grows with the length, so 4 here
//                                         means quadratic. The table's delete command
//                                         brackets the deletion as a batch:
//   figure column.delete_batch_linearity R the same deletion in one batch: 16000 rows over 1000

#include "support/standin_document.h"

#include "datamodel/recalcstate.h"
#include "datamodel/tablecolumn.h"

#include "bench/itemreport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Lille = 1000;
constexpr int Stor = 16000;
constexpr int SletLille = 500;
constexpr int SletStor = 2000;

void Kontroller(benchmark::State& state, bool ok)
{
    if (!ok)
        state.SkipWithError("wrong result");
}

// A new column named navn, owned by the document.
Top_Soejll* NySoejle(tStandInDokument& doc, const QString& navn)
{
    auto* s = new Top_Soejll;
    doc.TilfoejSoejle(s);
    Integer select = 0;
    Word err = 0;
    s->PutHData(tb_navn, navn, select, err);
    return s;
}

Word Formel(Top_Soejll* s, const QString& mr)
{
    Integer select = 0;
    Word err = 0;
    s->PutHData(tb_udtryk, mr, select, err);
    return err;
}

double Tal(Top_Soejll* s, Word r)
{
    double v = 0;
    return s->GetNumOk(r, v) ? v : NAN;
}

// A typed column of n rows 0, 1, ..., n-1 (or the values f gives).
template <class F>
Top_Soejll* TypetSoejle(tStandInDokument& doc, const QString& navn, int n, F f)
{
    Top_Soejll* x = NySoejle(doc, navn);
    bool old;
    StopAutoOpdater(old);
    for (int i = 0; i < n; ++i)
        x->PutTal(Word(i), f(i));
    SetAutoOpdater(old);
    return x;
}

// Every row of x announced (as a paste does): y = x*2 + 1 computes each of its n rows again.
void BM_RaekkeFormel(benchmark::State& state)
{
    const int n = int(state.range(0));
    tStandInDokument doc;
    Top_Soejll* x = TypetSoejle(doc, "x", n, [](int i) { return double(i); });
    Top_Soejll* y = NySoejle(doc, "y");
    Kontroller(state, Formel(y, "x*2 + 1") == 0);
    double v = 0;
    for (auto _ : state) {
        v += 1;
        x->SetVaerdi(Word(n - 1), v);  // a new last value, then the whole column announced
        x->opdater(HeleRaekker);
    }
    Kontroller(state, y->SidsteNr() == n - 1 && Tal(y, Word(n - 1)) == 2 * v + 1 && Tal(y, 3) == 7);
    state.SetItemsProcessed(state.iterations() * n);
}

// A new start value of a recursive column of n rows, in one batch as typed edits of a table
// arrive: the rows are computed eight more per pass of the recursive-row queue.
void BM_Rekursiv(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Word gemt = ColumnIterMax;
    ColumnIterMax = Word(n);
    {
        tStandInDokument doc;
        Top_Soejll* x = NySoejle(doc, "x");
        Kontroller(state, Formel(x, "1, x~*1.0001") == 0);
        double v = 1;
        for (auto _ : state) {
            v += 1;
            bool old;
            StopAutoOpdater(old);
            x->PutTal(0, v);
            SetAutoOpdater(old);
        }
        const double ventet = v * std::pow(1.0001, n);
        Kontroller(state, x->SidsteNr() == n && std::fabs(Tal(x, Word(n)) / ventet - 1) < 1e-9);
    }
    ColumnIterMax = gemt;
    state.SetItemsProcessed(state.iterations() * n);
}

// The recursive column of BM_Rekursiv read as a whole by a value m = mean(x): each pass of
// eight rows changes x, so the statistic is computed again in every pass over the rows so far.
void BM_RekursivHelLaeser(benchmark::State& state)
{
    const int n = int(state.range(0));
    const Word gemt = ColumnIterMax;
    ColumnIterMax = Word(n);
    {
        tStandInDokument doc;
        Top_Soejll* x = NySoejle(doc, "x");
        Kontroller(state, Formel(x, "1, x~*1.0001") == 0);
        tStandInRaekke* m = doc.NyRaekke("m", "cmax(x)");
        double v = 1;
        for (auto _ : state) {
            v += 1;
            bool old;
            StopAutoOpdater(old);
            x->PutTal(0, v);
            SetAutoOpdater(old);
        }
        Kontroller(state, std::fabs(m->Tal() / (v * std::pow(1.0001, n)) - 1) < 1e-9);
    }
    ColumnIterMax = gemt;
    state.SetItemsProcessed(state.iterations() * n);
}

// A new value in x: sort(x, 1) runs once and its n rows reach the reader z = y*2 in one refresh.
void BM_SjlFunk(benchmark::State& state)
{
    const int n = int(state.range(0));
    tStandInDokument doc;
    // A permutation of 0 .. n-1.
    Top_Soejll* x = TypetSoejle(doc, "x", n, [n](int i) { return double((i * 7919) % n); });
    Top_Soejll* y = NySoejle(doc, "y");
    Top_Soejll* z = NySoejle(doc, "z");
    Kontroller(state, Formel(y, "sort(x, 1)") == 0 && Formel(z, "y*2") == 0);
    double v = 0;
    for (auto _ : state) {
        v -= 1;
        x->PutTal(0, v);
    }
    Kontroller(state, Tal(z, 0) == 2 * v && Tal(z, Word(n - 1)) == 2 * (n - 1));
    state.SetItemsProcessed(state.iterations() * n);
}

// Row 0 of x deleted and typed back, while z = x - mean(x) reads the whole of x; the deletion
// alone is timed, with recalculation on or, as the table's delete command does, in one batch.
void SletMedHelLaeser(benchmark::State& state, bool batch)
{
    const int n = int(state.range(0));
    tStandInDokument doc;
    Top_Soejll* x = TypetSoejle(doc, "x", n, [](int i) { return double(i); });
    Top_Soejll* z = NySoejle(doc, "z");
    Kontroller(state, Formel(z, "x - mean(x)") == 0);
    for (auto _ : state) {
        bool old = true;
        if (batch)
            StopAutoOpdater(old);
        x->Sletfelter(0, 1);
        if (batch)
            SetAutoOpdater(old);
        state.PauseTiming();
        x->IndsaetFelter(0, 1);
        x->PutTal(0, 0);
        state.ResumeTiming();
    }
    Kontroller(state, std::fabs(Tal(z, 0) + (n - 1) / 2.0) < 1e-9);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SletMedHelLaeser(benchmark::State& state)
{
    SletMedHelLaeser(state, false);
}

void BM_SletBatch(benchmark::State& state)
{
    SletMedHelLaeser(state, true);
}

// Each case runs several times; the figures take the fastest repetition of each, the one least
// disturbed by whatever else the machine does.
constexpr int Gentagelser = 5;

BENCHMARK(BM_RaekkeFormel)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->Repetitions(Gentagelser);
BENCHMARK(BM_Rekursiv)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->Repetitions(Gentagelser);
BENCHMARK(BM_RekursivHelLaeser)->Arg(SletLille)->Arg(SletStor)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_SjlFunk)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->Repetitions(2 * Gentagelser);
BENCHMARK(BM_SletMedHelLaeser)->Arg(SletLille)->Arg(SletStor)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_SletBatch)->Arg(Lille)->Arg(Stor)->Unit(benchmark::kMicrosecond)->Repetitions(Gentagelser);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tPrEnhedOpsamler opsamler;
    benchmark::RunSpecifiedBenchmarks(&opsamler);
    benchmark::Shutdown();
    std::printf("figure column.rows_linearity %.3f\n", opsamler.Forhold("BM_RaekkeFormel", Stor, Lille));
    std::printf("figure column.recursive_linearity %.3f\n", opsamler.Forhold("BM_Rekursiv", Stor, Lille));
    std::printf("figure column.recursive_whole_reader %.3f\n",
                opsamler.Forhold("BM_RekursivHelLaeser", SletStor, SletLille));
    std::printf("figure column.colfunc_linearity %.3f\n", opsamler.Forhold("BM_SjlFunk", Stor, Lille));
    std::printf("figure column.delete_whole_reader %.3f\n",
                opsamler.Forhold("BM_SletMedHelLaeser", SletStor, SletLille));
    std::printf("figure column.delete_batch_linearity %.3f\n", opsamler.Forhold("BM_SletBatch", Stor, Lille));
    return 0;
}
