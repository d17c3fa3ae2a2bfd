// Benchmark of model integration: a harmonic oscillator as a model of two equations (x' := v,
// v' := -k x) integrated by classical Runge-Kutta for 100 000 steps in a for loop of the set-up
// program, run through Klargør as the main window runs it, against the same integration written
// in C++, in Python 3 and in Lua 5.4 (each run as a subprocess that times its own loop, best of
// several runs, and prints its result, which must agree with the C++ code's to the last bit). The
// figures' parts are measured in rounds between runs of a yardstick (steady.h). Prints the steps
// per second of each and
//     figure rk4.system_over_native R   (the system's time over the C++ code's)
//     figure rk4.python_over_system R   (Python's time over the system's)
//     figure rk4.lua_over_system R      (Lua's time over the system's)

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
#include <vector>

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
for _ in range(3):
    t0 = time.perf_counter()
    x = run()
    d = time.perf_counter() - t0
    best = d if best is None or d < best else best
print(repr(best), repr(x))
)";

// The same steps in Lua, as fast as Lua runs them: the two equations written out in each stage,
// the stages in local variables, the operations in the system's order, so the result agrees to
// the last bit.
const char* const LuaProgram = R"(
local function run()
  local x, v, t = 1.0, 0.0, 0.0
  local h, k = 0.0001, 4.0
  for _ = 1, 100000 do
    local halv = h*0.5
    local k1x, k1v = v, -k*x
    local k2x, k2v = v + halv*k1v, -k*(x + halv*k1x)
    local k3x, k3v = v + halv*k2v, -k*(x + halv*k2x)
    local k4x, k4v = v + h*k3v, -k*(x + h*k3x)
    local sjettedel = h/6.0
    x, v = x + sjettedel*(k1x + (k4x + 2.0*(k2x + k3x))), v + sjettedel*(k1v + (k4v + 2.0*(k2v + k3v)))
    t = h + t
  end
  return x
end
local best, x = nil, nil
for _ = 1, 5 do
  local t0 = os.clock()
  x = run()
  local d = os.clock() - t0
  if best == nil or d < best then best = d end
end
print(string.format("%.9g %.17g", best, x))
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

// A script's best time; a result that disagrees with the C++ code's is noted in fejl.
double ScriptMaaling(double (*tid)(const char*, const char*, double*), const char* program, const char* sprog,
                     double nativ, std::vector<std::string>& fejl)
{
    double x = NAN;
    const double t = tid(program, "rk4", &x);
    if (std::isfinite(t) && !(x == nativ)) {
        char linje[160];
        std::snprintf(linje, sizeof linje, "the %s integration disagrees: %.17g native %.17g", sprog, x, nativ);
        fejl.emplace_back(linje);
        return NAN;
    }
    return t;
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

    benchmark::RegisterBenchmark("rk4/system", BM_System)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rk4/native", BM_Native)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<std::string> fejl;
    steady::tStabil stabil;
    const int dSystem = stabil.Del("rk4/system", [&system] { benchmark::DoNotOptimize(system.Koer()); });
    const int dNativ = stabil.Del("rk4/native", [] { benchmark::DoNotOptimize(NativRK4()); });
    const int dPython = stabil.MaaltDel(
        "rk4/python", [&] { return ScriptMaaling(PythonTid, PythonProgram, "Python", nativ, fejl); });
    const int dLua =
        stabil.MaaltDel("rk4/lua", [&] { return ScriptMaaling(LuaTid, LuaProgram, "Lua", nativ, fejl); });
    stabil.Runder(steady::FigurRunder);
    for (const std::string& f : fejl)
        std::fprintf(stderr, "%s\n", f.c_str());
    if (!fejl.empty())
        return 1;

    const double s = stabil.Bedst(dSystem);
    const double n = stabil.Bedst(dNativ);
    const double py = stabil.Bedst(dPython);
    const double lua = stabil.Bedst(dLua);
    std::printf("rk4 system %.3f ms (%.3g steps/s)  native %.3f ms (%.3g steps/s)  python %.3f ms (%.3g steps/s)  "
                "lua %.3f ms (%.3g steps/s)\n",
                s * 1e3, Skridt / s, n * 1e3, Skridt / n, py * 1e3, Skridt / py, lua * 1e3, Skridt / lua);
    steady::FigurForhold("rk4.system_over_native", s, n);
    steady::FigurForhold("rk4.python_over_system", py, s);
    steady::FigurForhold("rk4.lua_over_system", lua, s);
    return 0;
}
