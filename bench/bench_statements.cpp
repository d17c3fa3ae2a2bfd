// Benchmark of statement-heavy set-up programs, run through Klargør as the main window runs it:
//   for:  a for loop of 1 000 000 passes of s := s + i*i
//   call: a for loop of 100 000 passes calling a user function of two parameters with a when form
// against the same programs as a user writes them in Python 3 and in Lua 5.4 (top-level code,
// so the variables are globals, as the program variables are the document's), each run as a
// subprocess that times its own loop, best of several runs. The same loops in C++ check the
// results. Prints the time per pass of each and
//     figure loop.for_python_over_system R    (Python's time over the system's, for loop)
//     figure loop.for_lua_over_system R       (Lua's time over the system's, for loop)
//     figure loop.call_python_over_system R   (Python's time over the system's, calls)
//     figure loop.call_lua_over_system R      (Lua's time over the system's, calls)

#include "datamodel/programobjects.h"
#include "language/klokke.h"

#include "bench/programbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int ForPassager = 1000000;
constexpr int KaldPassager = 100000;

const char* const ForProgram = R"(s := 0
for i := 1 to 1000000 do
s := s + i*i
next)";

const char* const KaldProgram = R"(func f(a, b) := when(a > b, a - b, b - a)
s := 0
for i := 1 to 100000 do
s := s + f(i, 50000)
next)";

const char* const ForPython = R"(
import time
best = None
for _ in range(5):
    t0 = time.perf_counter()
    s = 0.0
    for i in range(1, 1000001):
        s = s + i*i
    d = time.perf_counter() - t0
    best = d if best is None or d < best else best
print(repr(best))
)";

const char* const KaldPython = R"(
import time
def f(a, b):
    return a - b if a > b else b - a
best = None
for _ in range(5):
    t0 = time.perf_counter()
    s = 0.0
    for i in range(1, 100001):
        s = s + f(i, 50000)
    d = time.perf_counter() - t0
    best = d if best is None or d < best else best
print(repr(best))
)";

const char* const ForLua = R"(
local best = nil
for _ = 1, 5 do
  local t0 = os.clock()
  s = 0.0
  for i = 1, 1000000 do
    s = s + i*i
  end
  local d = os.clock() - t0
  if best == nil or d < best then best = d end
end
print(string.format("%.9g", best))
)";

const char* const KaldLua = R"(
function f(a, b)
  if a > b then return a - b else return b - a end
end
local best = nil
for _ = 1, 5 do
  local t0 = os.clock()
  s = 0.0
  for i = 1, 100000 do
    s = s + f(i, 50000)
  end
  local d = os.clock() - t0
  if best == nil or d < best then best = d end
end
print(string.format("%.9g", best))
)";

// The same sums in C++, in the system's order.
double NativFor()
{
    double s = 0;
    for (int i = 1; i <= ForPassager; ++i)
        s = s + double(i) * double(i);
    return s;
}

double NativKald()
{
    const auto f = [](double a, double b) { return a > b ? a - b : b - a; };
    double s = 0;
    for (int i = 1; i <= KaldPassager; ++i)
        s = s + f(i, 50000);
    return s;
}

// A runner with one set-up program typed in, parsed by the first Klargør.
struct tSystem {
    tBenchVaert vaert;
    std::unique_ptr<top_Klokke> runner;

    explicit tSystem(const char* program)
    {
        runner = std::make_unique<top_Klokke>(&vaert, nullptr);
        vaert.Klar.setPlainText(QString::fromUtf8(program));
        vaert.Klar.FTextModified = true;
    }
    // Klargør: the set-up program runs again; the value of s afterwards.
    double Koer()
    {
        runner->RunReady();
        double s = NAN;
        top_Loekk* v = runner->FindKL(QStringLiteral("s"));
        if (!runner->Ready() || v == nullptr || !v->LoekkTalOk(s))
            return NAN;
        return s;
    }
};

void BM_System(benchmark::State& state, tSystem* system)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(system->Koer());
}

bool Stemmer(tSystem& system, double nativ, const char* navn)
{
    const double qemo = system.Koer();
    if (qemo == nativ)
        return true;
    std::fprintf(stderr, "the %s program disagrees: system %.17g native %.17g (%s)\n", navn, qemo, nativ,
                 qPrintable(system.vaert.Sidste));
    return false;
}

void Forhold(const char* navn, double fremmed, double system)
{
    if (fremmed > 0 && system > 0)
        std::printf("figure %s %.3f\n", navn, fremmed / system);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tSystem forSystem(ForProgram);
    tSystem kaldSystem(KaldProgram);
    if (!Stemmer(forSystem, NativFor(), "for") || !Stemmer(kaldSystem, NativKald(), "call"))
        return 1;

    benchmark::RegisterBenchmark("statements/for", BM_System, &forSystem)->Unit(benchmark::kMillisecond)->Repetitions(FigurGentagelser);
    benchmark::RegisterBenchmark("statements/call", BM_System, &kaldSystem)->Unit(benchmark::kMillisecond)->Repetitions(FigurGentagelser);
    benchmark::Initialize(&argc, argv);
    tOpsamler opsamler;
    benchmark::RunSpecifiedBenchmarks(&opsamler);
    benchmark::Shutdown();

    const double sFor = opsamler.tid["statements/for"];
    const double sKald = opsamler.tid["statements/call"];
    const double pyFor = PythonTid(ForPython, "statements_for");
    const double pyKald = PythonTid(KaldPython, "statements_call");
    const double luaFor = LuaTid(ForLua, "statements_for");
    const double luaKald = LuaTid(KaldLua, "statements_call");
    std::printf("for pass: system %.1f ns  python %.1f ns  lua %.1f ns\n", sFor / ForPassager * 1e9,
                pyFor / ForPassager * 1e9, luaFor / ForPassager * 1e9);
    std::printf("call pass: system %.1f ns  python %.1f ns  lua %.1f ns\n", sKald / KaldPassager * 1e9,
                pyKald / KaldPassager * 1e9, luaKald / KaldPassager * 1e9);
    Forhold("loop.for_python_over_system", pyFor, sFor);
    Forhold("loop.for_lua_over_system", luaFor, sFor);
    Forhold("loop.call_python_over_system", pyKald, sKald);
    Forhold("loop.call_lua_over_system", luaKald, sKald);
    return 0;
}
