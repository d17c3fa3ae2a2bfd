// Column benchmarks: how the cost of recomputing a table column grows with its number of rows.
// The two cases of a figure are measured one after the other in rounds between runs of a
// yardstick (steady.h), each in a new document. Printed figures (each the time per row of the
// large case over that of the small one):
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

#include "bench/casebench.h"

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

// The cases (casebench.h), each a document of n rows and one edit of it.

// Every row of x announced (as a paste does): y = x*2 + 1 computes each of its n rows again.
struct tRaekkeFormel {
    int n;
    tStandInDokument doc;
    Top_Soejll* x;
    Top_Soejll* y;
    bool formelOk;
    double v = 0;

    explicit tRaekkeFormel(int antal)
        : n(antal), x(TypetSoejle(doc, "x", n, [](int i) { return double(i); })), y(NySoejle(doc, "y")),
          formelOk(Formel(y, "x*2 + 1") == 0)
    {
    }
    double Batch(int k)
    {
        return Tidsmaal(k, [this] {
            v += 1;
            x->SetVaerdi(Word(n - 1), v);  // a new last value, then the whole column announced
            x->opdater(HeleRaekker);
        });
    }
    bool Ok() { return formelOk && y->SidsteNr() == n - 1 && Tal(y, Word(n - 1)) == 2 * v + 1 && Tal(y, 3) == 7; }
};

// ColumnIterMax raised to n while a case runs its edits, so that a recursive column reaches row n.
class tIterMax {
public:
    explicit tIterMax(int n) : FGemt(ColumnIterMax) { ColumnIterMax = Word(n); }
    ~tIterMax() { ColumnIterMax = FGemt; }
    tIterMax(const tIterMax&) = delete;
    tIterMax& operator=(const tIterMax&) = delete;

private:
    Word FGemt;
};

// A new start value of a recursive column of n rows, in one batch as typed edits of a table
// arrive: the rows are computed eight more per pass of the recursive-row queue.
struct tRekursiv {
    int n;
    tIterMax iterMax;
    tStandInDokument doc;
    Top_Soejll* x;
    bool formelOk;
    double v = 1;

    explicit tRekursiv(int antal)
        : n(antal), iterMax(antal), x(NySoejle(doc, "x")), formelOk(Formel(x, "1, x~*1.0001") == 0)
    {
    }
    double Batch(int k)
    {
        return Tidsmaal(k, [this] {
            v += 1;
            bool old;
            StopAutoOpdater(old);
            x->PutTal(0, v);
            SetAutoOpdater(old);
        });
    }
    double Ventet() const { return v * std::pow(1.0001, n); }
    bool Ok() { return formelOk && x->SidsteNr() == n && std::fabs(Tal(x, Word(n)) / Ventet() - 1) < 1e-9; }
};

// The recursive column of tRekursiv read as a whole by a value m = cmax(x): each pass of eight
// rows changes x, so the statistic is computed again in every pass over the rows so far.
struct tRekursivHelLaeser : tRekursiv {
    tStandInRaekke* m;

    explicit tRekursivHelLaeser(int antal) : tRekursiv(antal), m(doc.NyRaekke("m", "cmax(x)")) {}
    bool Ok() { return formelOk && std::fabs(m->Tal() / Ventet() - 1) < 1e-9; }
};

// A new value in x: sort(x, 1) runs once and its n rows reach the reader z = y*2 in one refresh.
struct tSjlFunk {
    int n;
    tStandInDokument doc;
    Top_Soejll* x;
    Top_Soejll* y;
    Top_Soejll* z;
    bool formelOk;
    double v = 0;

    // x holds a permutation of 0 .. n-1.
    explicit tSjlFunk(int antal)
        : n(antal), x(TypetSoejle(doc, "x", n, [antal](int i) { return double((i * 7919) % antal); })),
          y(NySoejle(doc, "y")), z(NySoejle(doc, "z")), formelOk(Formel(y, "sort(x, 1)") == 0 && Formel(z, "y*2") == 0)
    {
    }
    double Batch(int k)
    {
        return Tidsmaal(k, [this] {
            v -= 1;
            x->PutTal(0, v);
        });
    }
    bool Ok() { return formelOk && Tal(z, 0) == 2 * v && Tal(z, Word(n - 1)) == 2 * (n - 1); }
};

// Row 0 of x deleted and typed back, while z = x - mean(x) reads the whole of x; the deletion
// alone is timed, with recalculation on or, as the table's delete command does, in one batch.
template <bool IBatch>
struct tSletMedHelLaeser {
    int n;
    tStandInDokument doc;
    Top_Soejll* x;
    Top_Soejll* z;
    bool formelOk;

    explicit tSletMedHelLaeser(int antal)
        : n(antal), x(TypetSoejle(doc, "x", n, [](int i) { return double(i); })), z(NySoejle(doc, "z")),
          formelOk(Formel(z, "x - mean(x)") == 0)
    {
    }
    double Batch(int k)
    {
        double tid = 0;
        for (int i = 0; i < k; ++i) {
            tid += Tidsmaal(1, [this] {
                bool old = true;
                if (IBatch)
                    StopAutoOpdater(old);
                x->Sletfelter(0, 1);
                if (IBatch)
                    SetAutoOpdater(old);
            });
            x->IndsaetFelter(0, 1);
            x->PutTal(0, 0);
        }
        return tid;
    }
    bool Ok() { return formelOk && std::fabs(Tal(z, 0) + (n - 1) / 2.0) < 1e-9; }
};

struct tLinearitet {
    const char* figur;
    int lille, stor;
    int dLille, dStor;  // the parts of the two cases
};

// The figure of a case at two sizes; its parts are measured one after the other in every round.
template <class T>
tLinearitet Linearitet(steady::tStabil& stabil, const char* figur, const char* navn, int lille, int stor)
{
    const std::string s = navn;
    const int dLille = stabil.MaaltDel(s + "/" + std::to_string(lille), [lille] { return PrEnhed<T>(lille); });
    const int dStor = stabil.MaaltDel(s + "/" + std::to_string(stor), [stor] { return PrEnhed<T>(stor); });
    return {figur, lille, stor, dLille, dStor};
}

#define TILFAELDE(T, lille, stor, enhed)                                                                          \
    BENCHMARK_TEMPLATE(BM_Tilfaelde, T)->Arg(lille)->Arg(stor)->Unit(enhed)->UseManualTime()

TILFAELDE(tRaekkeFormel, Lille, Stor, benchmark::kMicrosecond);
TILFAELDE(tRekursiv, Lille, Stor, benchmark::kMicrosecond);
TILFAELDE(tRekursivHelLaeser, SletLille, SletStor, benchmark::kMicrosecond);
TILFAELDE(tSjlFunk, Lille, Stor, benchmark::kMicrosecond);
TILFAELDE(tSletMedHelLaeser<false>, SletLille, SletStor, benchmark::kMillisecond);
TILFAELDE(tSletMedHelLaeser<true>, Lille, Stor, benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    steady::tStabil stabil;
    const tLinearitet figurer[] = {
        Linearitet<tRaekkeFormel>(stabil, "column.rows_linearity", "rows", Lille, Stor),
        Linearitet<tRekursiv>(stabil, "column.recursive_linearity", "recursive", Lille, Stor),
        Linearitet<tRekursivHelLaeser>(stabil, "column.recursive_whole_reader", "recursive_whole_reader",
                                       SletLille, SletStor),
        Linearitet<tSjlFunk>(stabil, "column.colfunc_linearity", "colfunc", Lille, Stor),
        Linearitet<tSletMedHelLaeser<false>>(stabil, "column.delete_whole_reader", "delete_whole_reader",
                                             SletLille, SletStor),
        Linearitet<tSletMedHelLaeser<true>>(stabil, "column.delete_batch_linearity", "delete_batch", Lille, Stor),
    };
    stabil.Runder(steady::FigurRunder);
    bool ok = true;
    for (const tLinearitet& f : figurer) {
        const double lille = stabil.Bedst(f.dLille);
        const double stor = stabil.Bedst(f.dStor);
        std::printf("%s: %d rows %.2f ns per row, %d rows %.2f ns per row\n", f.figur, f.lille, lille * 1e9, f.stor,
                    stor * 1e9);
        if (std::isnan(lille) || std::isnan(stor)) {
            std::fprintf(stderr, "%s: wrong result\n", f.figur);
            ok = false;
        }
        steady::FigurForhold(f.figur, stor, lille);
    }
    return ok ? 0 : 1;
}
