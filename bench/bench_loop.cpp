// Benchmark of the program runner: a loop program of four assignments (a harmonic oscillator
// stepped forward in time) run for 10 000 passes with no graph, through Klargør and Kør as the
// main window runs it, against the same loop as a C++ lambda and in Python 3 (run as a
// subprocess that times its own loop). Prints the statements per second of each and
//     figure loop.python_over_system R   (Python's time over the system's)
//     figure loop.system_over_native R   (the system's time over the C++ lambda's)
//     figure loop.yield_ns N             (one yield as the statements make it, in nanoseconds: the
//                                         window enters the event loop at most once a millisecond)
//     figure loop.updates_per_second_with_curve N  (passes per second of the same loop in the
//                                         offscreen main window, with x plotted against t in a
//                                         shown graph that grows by a point every pass)

#include "datamodel/programobjects.h"
#include "datamodel/recalcstate.h"
#include "language/klokke.h"

#include "bench/curvebench.h"
#include "bench/programbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Passager = 10000;
constexpr int SaetningerPrPassage = 4;

const char* const KlarProgram = "x := 1\nv := 0\nt := 0\ndt := 0.001";
const char* const LoekkeProgram = "a := -x\nv := v + a*dt\nx := x + v*dt\nt := t + dt";

const char* const PythonProgram = R"(
import time
def loop():
    x = 1.0; v = 0.0; t = 0.0; dt = 0.001
    for _ in range(10000):
        a = -x
        v = v + a*dt
        x = x + v*dt
        t = t + dt
    return x
best = None
for _ in range(30):
    t0 = time.perf_counter()
    loop()
    d = time.perf_counter() - t0
    best = d if best is None or d < best else best
print(repr(best))
)";

struct tOscillator {
    double x = 1, v = 0, t = 0, dt = 0.001;
};

double NativLoekke()
{
    tOscillator o;
    const auto pas = [&o] {
        const double a = -o.x;
        o.v = o.v + a * o.dt;
        o.x = o.x + o.v * o.dt;
        o.t = o.t + o.dt;
    };
    for (int i = 0; i < Passager; ++i)
        pas();
    return o.x;
}

// The runner with both programs typed in, prepared once.
struct tSystem {
    tBenchVaert vaert;
    std::unique_ptr<top_Klokke> runner;

    tSystem()
    {
        runner = std::make_unique<top_Klokke>(&vaert, nullptr);
        vaert.Klar.setPlainText(QString::fromUtf8(KlarProgram));
        vaert.Lokke.setPlainText(QString::fromUtf8(LoekkeProgram));
        vaert.Klar.FTextModified = vaert.Lokke.FTextModified = true;
        LoopMax = Passager;
    }
    // Klargør and Kør: the set-up program runs again and the loop makes its passes.
    double Koer()
    {
        runner->RunReady();
        runner->RunLoekke();
        double x = NAN;
        top_Loekk* v = runner->FindKL(QStringLiteral("x"));
        if (v == nullptr || !v->LoekkTalOk(x) || runner->LoekkOpdNr() != Passager)
            return NAN;
        return x;
    }
};

tSystem* gSystem = nullptr;

// The same programs in the main window, with a graph of x against t above them.
struct tKurveSystem {
    Tform1 vindue;
    tTGraf* graf = nullptr;

    tKurveSystem()
    {
        vindue.show();
        graf = KurveSide(vindue, QString::fromUtf8(KlarProgram), QString::fromUtf8(LoekkeProgram),
                         QStringLiteral("t"), QStringLiteral("x"), Passager);
        QApplication::processEvents();
    }
};

// One run in a new window (a run over rows already drawn would draw them anew): the time per pass
// of the run alone, the repaints after it not counted; NaN when the loop did not plot every point.
double KurvePassage()
{
    auto system = std::make_unique<tKurveSystem>();
    QElapsedTimer ur;
    ur.start();
    system->vindue.FDokument.FKlarLokke->RunLoekke();
    const double tid = double(ur.nsecsElapsed()) * 1e-9 / Passager;
    return KurveFaerdig(system->vindue, system->graf, Passager) ? tid : NAN;
}

void BM_SystemMedKurve(benchmark::State& state)
{
    for (auto _ : state) {
        const double tid = KurvePassage();
        if (std::isnan(tid)) {
            state.SkipWithError("the loop did not plot every point");
            return;
        }
        state.SetIterationTime(tid * Passager);
    }
}

void BM_System(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gSystem->Koer());
    state.counters["statements/s"] =
        benchmark::Counter(double(Passager) * SaetningerPrPassage, benchmark::Counter::kIsIterationInvariantRate);
}

// The same without running the event loop at the yields: what the statements and the updates
// after each pass cost by themselves.
void BM_SystemUdenHaendelser(benchmark::State& state)
{
    gSystem->vaert.MedHaendelser = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(gSystem->Koer());
    gSystem->vaert.MedHaendelser = true;
}

// One yield to the event loop with nothing to do, as the statements make it every 1001st
// statement and after each pass.
void BM_Yield(benchmark::State& state)
{
    for (auto _ : state)
        gSystem->vaert.DoProcessMessages();
}

// One yield as BM_Yield makes it, timed over 50 ms of yields. The event loop's turn once a
// millisecond is then spread over some fifty turns; a batch of one or two milliseconds held one
// turn or two as it fell, and the figure swung by a third from start to start.
double YieldTid(tSystem& system)
{
    constexpr int Blok = 4096;  // yields between two readings of the clock
    constexpr double Varighed = 0.05;
    long antal = 0;
    double tid = 0;
    const steady::tUr::time_point t0 = steady::tUr::now();
    do {
        for (int i = 0; i < Blok; ++i)
            system.vaert.DoProcessMessages();
        antal += Blok;
        tid = steady::Sekunder(steady::tUr::now() - t0);
    } while (tid < Varighed);
    return tid / double(antal);
}

void BM_Native(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NativLoekke());
    state.counters["statements/s"] =
        benchmark::Counter(double(Passager) * SaetningerPrPassage, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tSystem system;
    gSystem = &system;

    // The system and the lambda compute the same sums in the same order.
    const double qemo = system.Koer();
    const double nativ = NativLoekke();
    if (!(qemo == nativ)) {
        std::fprintf(stderr, "the loop program disagrees: system %.17g native %.17g (%s)\n", qemo, nativ,
                     qPrintable(system.vaert.Sidste));
        return 1;
    }

    steady::tStabil stabil;
    const int dSystem = stabil.Del("loop/system", [&system] { benchmark::DoNotOptimize(system.Koer()); });
    const int dNativ = stabil.Del("loop/native", [] { benchmark::DoNotOptimize(NativLoekke()); });
    const int dPython = stabil.MaaltDel("loop/python", [] { return PythonTid(PythonProgram, "loop"); });
    const int dYield = stabil.MaaltDel("loop/yield", [&system] { return YieldTid(system); });
    stabil.Runder(steady::FigurRunder);

    benchmark::RegisterBenchmark("loop/system", BM_System)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("loop/system_without_events", BM_SystemUdenHaendelser)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("loop/native", BM_Native)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("loop/yield", BM_Yield)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("loop/system_with_curve", BM_SystemMedKurve)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Last, because once a window has been shown the runner's yields to the event loop cost more.
    // The first windows of a start run slower (the caches of the drawing fill), so a few runs come
    // first, and a measurement is the better of two runs.
    for (int i = 0; i < 3; ++i)
        KurvePassage();
    const int dKurve = stabil.MaaltDel("loop/system_with_curve", [] {
        const double a = KurvePassage();
        const double b = KurvePassage();
        return std::isnan(a) || std::isnan(b) ? NAN : std::min(a, b);
    });
    stabil.Runder(steady::FigurRunder);

    const double s = stabil.Bedst(dSystem);
    const double n = stabil.Bedst(dNativ);
    const double py = stabil.Bedst(dPython);
    const double saetninger = double(Passager) * SaetningerPrPassage;
    std::printf("loop system %.3f ms (%.3g statements/s)  native %.3f ms  python %.3f ms\n", s * 1e3,
                saetninger / s, n * 1e3, py * 1e3);
    steady::FigurForhold("loop.python_over_system", py, s);
    steady::FigurForhold("loop.system_over_native", s, n);
    const double y = stabil.Bedst(dYield);
    if (y > 0)
        std::printf("figure loop.yield_ns %.1f\n", y * 1e9);
    const double kurve = stabil.Bedst(dKurve);
    if (std::isnan(kurve))
        std::fprintf(stderr, "the loop in the window did not plot every point\n");
    else
        std::printf("figure loop.updates_per_second_with_curve %.0f\n", 1 / kurve);
    gSystem = nullptr;
    return 0;
}
