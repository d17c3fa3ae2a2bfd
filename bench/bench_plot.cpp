// Benchmark of a graph that grows while a loop runs: the main window (offscreen) with a visible
// graph of two program columns, a marker and a line, and a loop program that adds one point per
// pass for 10 000 passes, through Klargør and Kør as the window runs them. Every pass yields, and
// the event loop, which paints what changed, runs at the yields a millisecond apart; in the runs
// of the linearity's two ranges it runs after every 500th pass instead, so that each range holds
// two turns and draws 500 new points at each in every run. The figures' parts are measured each
// in a run of its own in a new window, one after the other in rounds between runs of a yardstick
// (steady.h). Prints
//     figure plot.point_cost_linearity R   (time per pass over points 9000..10000 divided by
//                                            the time per pass over points 1000..2000)
//     figure plot.points_per_second N      (points added and shown per second over the run)

#include "datamodel/recalcstate.h"

#include "bench/curvebench.h"
#include "bench/steady.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int Passager = 10000;
// The passes between two turns of the event loop in the runs of the linearity's ranges (0.2 ms at
// 0.4 us a pass, where the window's turns come once a millisecond).
constexpr int TurHver = 500;

// The main window, which notes the time after every pass of the loop (the runner yields to the
// event loop there).
class tBenchVindue : public Tform1 {
public:
    std::vector<Int64> Tider;  // ns at the end of pass n (index n), -1 before it ended
    std::vector<Int64> Haendelser;  // ns in the event loop after pass n
    QElapsedTimer Ur;
    // When above 0, the event loop is entered after every TurHver-th pass instead of once a
    // millisecond: a range of passes then holds the same turns in every run, where the turn a
    // millisecond after the start fell in one run inside a range and in the next just after it.
    int TurHver = 0;

    void DoProcessMessages() override
    {
        Maal([this](Word n) {
            if (TurHver <= 0) {
                Tform1::DoProcessMessages();
            } else if (n % TurHver == 0 && n != FSidsteTur) {
                FSidsteTur = n;
                Tform1::DoProcessMessagesNu();
            }
        });
    }
    void DoProcessMessagesNu() override
    {
        Maal([this](Word) { Tform1::DoProcessMessagesNu(); });
    }

private:
    int FSidsteTur = -1;  // the pass after which the event loop was last entered (TurHver)

    template <class F>
    void Maal(F slip)
    {
        const Word n = FDokument.FKlarLokke->LoekkOpdNr();
        const Int64 t0 = Ur.nsecsElapsed();
        if (n < Tider.size() && Tider[n] < 0)
            Tider[n] = t0;
        slip(n);
        if (n < Haendelser.size())
            Haendelser[n] += Ur.nsecsElapsed() - t0;
    }
};

// Times the graph's paint events: each is sent on once more from here, with the filter out of
// the way, and timed.
class tMaalMaling : public QObject {
public:
    Int64 Ns = 0;
    Int64 Antal = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || FIgang)
            return false;
        FIgang = true;
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(o, e);
        Ns += t.nsecsElapsed();
        ++Antal;
        FIgang = false;
        return true;
    }

private:
    bool FIgang = false;
};

struct tSystem {
    tBenchVindue vindue;
    tTGraf* graf = nullptr;
    tMaalMaling maaling;

    tSystem()
    {
        vindue.resize(1052, 644);
        vindue.show();
        graf = KurveSide(vindue, QStringLiteral("i := 0"),
                         QStringLiteral("i := i + 1\nt[i] := i/500 - 10\ny[i] := 8*sin(i/300)"), QStringLiteral("t"),
                         QStringLiteral("y"), Passager);
        graf->installEventFilter(&maaling);
        QApplication::processEvents();
    }

    // Klargør and Kør; the pass times of this run in vindue.Tider. False when the run did not
    // make every pass or the graph does not hold every point.
    bool Koer()
    {
        vindue.FDokument.FKlarLokke->RunReady();
        QApplication::processEvents();
        vindue.Tider.assign(Passager + 1, -1);
        vindue.Haendelser.assign(Passager + 1, 0);
        maaling.Ns = maaling.Antal = 0;
        vindue.Ur.start();
        vindue.FDokument.FKlarLokke->RunLoekke();
        return KurveFaerdig(vindue, graf, Passager);
    }

    double HaendelsesTid(int a, int b) const
    {
        Int64 s = 0;
        for (int i = a; i < b; ++i)
            s += vindue.Haendelser[size_t(i)];
        return double(s) * 1e-9 / (b - a);
    }
    // Time per pass from the end of pass a to the end of pass b.
    double TidPrPassage(int a, int b) const
    {
        const Int64 ta = vindue.Tider[size_t(a)];
        const Int64 tb = vindue.Tider[size_t(b)];
        return ta < 0 || tb < 0 ? NAN : double(tb - ta) * 1e-9 / (b - a);
    }
};

// Of the report's runs, for the line of what a pass spends where.
double gMaling = std::numeric_limits<double>::infinity();
double gHaendelserTidlig = std::numeric_limits<double>::infinity();
double gHaendelserSen = std::numeric_limits<double>::infinity();
bool gFejl = false;

void BM_Plot(benchmark::State& state)
{
    for (auto _ : state) {
        // A new window every time: a run over rows already drawn would draw them anew.
        state.PauseTiming();
        auto system = std::make_unique<tSystem>();
        state.ResumeTiming();
        if (!system->Koer()) {
            gFejl = true;
            state.SkipWithError("the loop did not plot every point");
            return;
        }
        gHaendelserTidlig = std::min(gHaendelserTidlig, system->HaendelsesTid(1000, 2000));
        gHaendelserSen = std::min(gHaendelserSen, system->HaendelsesTid(9000, 10000));
        gMaling = std::min(gMaling, double(system->maaling.Ns) * 1e-9 / Passager);
    }
    state.counters["points/s"] = benchmark::Counter(double(Passager), benchmark::Counter::kIsIterationInvariantRate);
}

// A run in a new window and the time per pass it gives (TidPrPassage from pass a to b), the event
// loop entered after every turHver-th pass (0: once a millisecond, as the window does); NaN when
// the loop did not plot every point.
double Passage(int a, int b, int turHver = 0)
{
    auto system = std::make_unique<tSystem>();
    system->vindue.TurHver = turHver;
    return system->Koer() ? system->TidPrPassage(a, b) : NAN;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    benchmark::RegisterBenchmark("plot/loop_10000_points", BM_Plot)->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gFejl)
        return 1;

    steady::tStabil stabil;
    // The two ranges each hold the turns after the same passes of theirs and draw the same
    // number of new points at each.
    const int dTidlig = stabil.MaaltDel("plot/points_1000_2000", [] { return Passage(1000, 2000, TurHver); });
    const int dSen = stabil.MaaltDel("plot/points_9000_10000", [] { return Passage(9000, 10000, TurHver); });
    const int dHele = stabil.MaaltDel("plot/whole_run", [] { return Passage(1, Passager); });
    stabil.Runder(steady::FigurRunder);
    const double tidlig = stabil.Bedst(dTidlig);
    const double sen = stabil.Bedst(dSen);
    const double hele = stabil.Bedst(dHele);
    if (std::isnan(tidlig) || std::isnan(sen) || std::isnan(hele)) {
        std::fprintf(stderr, "the loop did not plot every point\n");
        return 1;
    }

    std::printf("plot per pass: points 1000..2000 %.2f us (event loop %.2f), 9000..10000 %.2f us (event loop "
                "%.2f), whole run %.2f us, of it painting %.2f us\n",
                tidlig * 1e6, gHaendelserTidlig * 1e6, sen * 1e6, gHaendelserSen * 1e6, hele * 1e6, gMaling * 1e6);
    std::printf("figure plot.point_cost_linearity %.3f\n", sen / tidlig);
    std::printf("figure plot.points_per_second %.0f\n", 1 / hele);
    return 0;
}
