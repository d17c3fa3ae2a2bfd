// Benchmark of model integration: a harmonic oscillator as a model of two equations (x' := v,
// v' := -k x) integrated by classical Runge-Kutta for 100 000 steps in a for loop of the set-up
// program, run through Klargør as the main window runs it, against the same integration written
// in C++ and in Python 3 (run as a subprocess that times its own loop). Prints the steps per
// second of each and
//     figure rk4.system_over_native R   (the system's time over the C++ code's)
//     figure rk4.python_over_system R   (Python's time over the system's)

#include "datamodel/programobjects.h"
#include "language/klokke.h"

#include "bench/programbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int Skridt = 100000;

const char* const Program = R"(model osc
x' := v
v' := -k*x
endmodel
k := 4
x := 1
v := 0
t := 0
dt := 0.0001
for i := 1 to 100000 do
integrate osc(t, dt)
t :+ dt
next)";

const char* const PythonProgram = R"(
import time
def derivs(t, y, k):
    return [y[1], -k*y[0]]
def rk4(y, t, h, k):
    n = len(y)
    k1 = derivs(t, y, k)
    k2 = derivs(t + h*0.5, [y[i] + h*0.5*k1[i] for i in range(n)], k)
    k3 = derivs(t + h*0.5, [y[i] + h*0.5*k2[i] for i in range(n)], k)
    k4 = derivs(t + h, [y[i] + h*k3[i] for i in range(n)], k)
    return [y[i] + h/6.0*(k1[i] + (k4[i] + 2.0*(k2[i] + k3[i]))) for i in range(n)]
def run():
    y = [1.0, 0.0]; t = 0.0; dt = 0.0001; k = 4.0
    for _ in range(100000):
        y = rk4(y, t, dt, k)
        t = dt + t
    return y[0]
best = None
for _ in range(5):
    t0 = time.perf_counter()
    run()
    d = time.perf_counter() - t0
    best = d if best is None or d < best else best
print(repr(best))
)";

// The same steps in C++, with the system's operations in its order, so the results agree to the
// last bit: the stages, then y0 + (h/6) (k1 + (k4 + 2 (k2 + k3))).
double NativRK4()
{
    using tY = std::array<double, 2>;
    const double k = 4;
    const auto derivs = [k](const tY& y) { return tY{y[1], -k * y[0]}; };
    tY y{1, 0};
    double t = 0;
    const double h = 0.0001;
    for (int s = 0; s < Skridt; ++s) {
        const tY y0 = y;
        const double halv = h * 0.5;
        const tY k1 = derivs(y0);
        const tY k2 = derivs({y0[0] + halv * k1[0], y0[1] + halv * k1[1]});
        const tY k3 = derivs({y0[0] + halv * k2[0], y0[1] + halv * k2[1]});
        const tY k4 = derivs({y0[0] + h * k3[0], y0[1] + h * k3[1]});
        const double sjettedel = h / 6.0;
        for (int i = 0; i < 2; ++i)
            y[i] = y0[i] + sjettedel * (k1[i] + (k4[i] + 2.0 * (k2[i] + k3[i])));
        t = h + t;
    }
    benchmark::DoNotOptimize(t);
    return y[0];
}

// The runner with the program typed in, prepared once.
struct tSystem {
    tBenchVaert vaert;
    std::unique_ptr<top_Klokke> runner;

    tSystem()
    {
        runner = std::make_unique<top_Klokke>(&vaert, nullptr);
        vaert.Klar.setPlainText(QString::fromUtf8(Program));
        vaert.Klar.FTextModified = true;
    }
    // Klargør: the set-up program runs again (parsed only the first time).
    double Koer()
    {
        runner->RunReady();
        double x = NAN;
        top_Loekk* v = runner->FindKL(QStringLiteral("x"));
        if (!runner->Ready() || v == nullptr || !v->LoekkTalOk(x))
            return NAN;
        return x;
    }
};

tSystem* gSystem = nullptr;

void BM_System(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gSystem->Koer());
    state.counters["steps/s"] = benchmark::Counter(double(Skridt), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Native(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NativRK4());
    state.counters["steps/s"] = benchmark::Counter(double(Skridt), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tSystem system;
    gSystem = &system;

    const double qemo = system.Koer();
    const double nativ = NativRK4();
    if (!(qemo == nativ)) {
        std::fprintf(stderr, "the integration disagrees: system %.17g native %.17g (%s)\n", qemo, nativ,
                     qPrintable(system.vaert.Sidste));
        return 1;
    }

    benchmark::RegisterBenchmark("rk4/system", BM_System)->Unit(benchmark::kMillisecond)->Repetitions(FigurGentagelser);
    benchmark::RegisterBenchmark("rk4/native", BM_Native)->Unit(benchmark::kMicrosecond)->Repetitions(FigurGentagelser);
    benchmark::Initialize(&argc, argv);
    tOpsamler opsamler;
    benchmark::RunSpecifiedBenchmarks(&opsamler);
    benchmark::Shutdown();

    const double s = opsamler.tid["rk4/system"];
    const double n = opsamler.tid["rk4/native"];
    const double py = PythonTid(PythonProgram, "rk4");
    std::printf("rk4 system %.3f ms (%.3g steps/s)  native %.3f ms (%.3g steps/s)  python %.3f ms (%.3g steps/s)\n",
                s * 1e3, Skridt / s, n * 1e3, Skridt / n, py * 1e3, Skridt / py);
    if (s > 0 && n > 0)
        std::printf("figure rk4.system_over_native %.3f\n", s / n);
    if (s > 0 && py > 0)
        std::printf("figure rk4.python_over_system %.3f\n", py / s);
    return 0;
}
