// Benchmark of a graph that grows while a loop runs: the main window (offscreen) with a visible
// graph of two program columns, a marker and a line, and a loop program that adds one point per
// pass for 10 000 passes, through Klargør and Kør as the window runs them. Every pass yields, and
// the event loop, which paints what changed, runs at the yields a millisecond apart. Prints
//     figure plot.point_cost_linearity R   (time per pass over points 9000..10000 divided by
//                                            the time per pass over points 1000..2000)
//     figure plot.points_per_second N      (points added and shown per second over the run)

#include "datamodel/recalcstate.h"

#include "bench/curvebench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int Passager = 10000;

// The main window, which notes the time after every pass of the loop (the runner yields to the
// event loop there).
class tBenchVindue : public Tform1 {
public:
    std::vector<Int64> Tider;  // ns at the end of pass n (index n), -1 before it ended
    std::vector<Int64> Haendelser;  // ns in the event loop after pass n
    QElapsedTimer Ur;

    void DoProcessMessages() override
    {
        Maal([this] { Tform1::DoProcessMessages(); });
    }
    void DoProcessMessagesNu() override
    {
        Maal([this] { Tform1::DoProcessMessagesNu(); });
    }

private:
    template <class F>
    void Maal(F slip)
    {
        const Word n = FDokument.FKlarLokke->LoekkOpdNr();
        const Int64 t0 = Ur.nsecsElapsed();
        if (n < Tider.size() && Tider[n] < 0)
            Tider[n] = t0;
        slip();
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

double gTidlig = std::numeric_limits<double>::infinity();
double gSen = std::numeric_limits<double>::infinity();
double gHele = std::numeric_limits<double>::infinity();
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
        gTidlig = std::min(gTidlig, system->TidPrPassage(1000, 2000));
        gSen = std::min(gSen, system->TidPrPassage(9000, 10000));
        gHele = std::min(gHele, system->TidPrPassage(1, Passager));
        gMaling = std::min(gMaling, double(system->maaling.Ns) * 1e-9 / Passager);
    }
    state.counters["points/s"] = benchmark::Counter(double(Passager), benchmark::Counter::kIsIterationInvariantRate);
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

    std::printf("plot per pass: points 1000..2000 %.2f us (event loop %.2f), 9000..10000 %.2f us (event loop "
                "%.2f), whole run %.2f us, of it painting %.2f us\n",
                gTidlig * 1e6, gHaendelserTidlig * 1e6, gSen * 1e6, gHaendelserSen * 1e6, gHele * 1e6, gMaling * 1e6);
    std::printf("figure plot.point_cost_linearity %.3f\n", gSen / gTidlig);
    std::printf("figure plot.points_per_second %.0f\n", 1 / gHele);
    return 0;
}
