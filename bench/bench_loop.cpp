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
#include <limits>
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

double gKurvePassage = std::numeric_limits<double>::infinity();  // seconds per pass, the best run
bool gKurveFejl = false;

// A new window every time (a run over rows already drawn would draw them anew); the run alone
// is timed, the repaints after it are not.
void BM_SystemMedKurve(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto system = std::make_unique<tKurveSystem>();
        state.ResumeTiming();
        QElapsedTimer ur;
        ur.start();
        system->vindue.FDokument.FKlarLokke->RunLoekke();
        gKurvePassage = std::min(gKurvePassage, double(ur.nsecsElapsed()) * 1e-9 / Passager);
        state.PauseTiming();
        if (!KurveFaerdig(system->vindue, system->graf, Passager)) {
            gKurveFejl = true;
            state.SkipWithError("the loop did not plot every point");
            return;
        }
        state.ResumeTiming();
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

    benchmark::RegisterBenchmark("loop/system", BM_System)->Unit(benchmark::kMillisecond)->Repetitions(FigurGentagelser);
    benchmark::RegisterBenchmark("loop/system_without_events", BM_SystemUdenHaendelser)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("loop/native", BM_Native)->Unit(benchmark::kMicrosecond)->Repetitions(FigurGentagelser);
    benchmark::RegisterBenchmark("loop/yield", BM_Yield)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("loop/system_with_curve", BM_SystemMedKurve)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    tOpsamler opsamler;
    benchmark::RunSpecifiedBenchmarks(&opsamler);
    benchmark::Shutdown();

    const double s = opsamler.tid["loop/system"];
    const double n = opsamler.tid["loop/native"];
    const double u = opsamler.tid["loop/system_without_events"];
    const double py = PythonTid(PythonProgram, "loop");
    const double saetninger = double(Passager) * SaetningerPrPassage;
    std::printf("loop system %.3f ms (%.3g statements/s)  without events %.3f ms  native %.3f ms  python %.3f ms\n",
                s * 1e3, saetninger / s, u * 1e3, n * 1e3, py * 1e3);
    if (s > 0 && py > 0)
        std::printf("figure loop.python_over_system %.3f\n", py / s);
    if (s > 0 && n > 0)
        std::printf("figure loop.system_over_native %.3f\n", s / n);
    const double y = opsamler.tid["loop/yield"];
    if (y > 0)
        std::printf("figure loop.yield_ns %.1f\n", y * 1e9);
    if (gKurveFejl)
        std::fprintf(stderr, "the loop in the window did not plot every point\n");
    else if (std::isfinite(gKurvePassage))
        std::printf("figure loop.updates_per_second_with_curve %.0f\n", 1 / gKurvePassage);
    gSystem = nullptr;
    return 0;
}
