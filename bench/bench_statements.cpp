// Benchmark of statement-heavy set-up programs, run through Klargør as the main window runs it:
//   for:    a for loop of 1 000 000 passes of s := s + i*i
//   call:   a for loop of 100 000 passes calling a user function of two parameters with a when form
//   column: a for loop of 16 000 passes that writes a point into a program column each pass, as a
//           simulation does (S[i] := i*10; s := s + S[i]), the column declared before it by
//           S := 0, 0, which also clears the rows of the run before; against
//   assign: the same loop with one plain assignment s := s + i*10 a pass
// The for and call programs run against the same programs as a user writes them in Python 3 and
// in Lua 5.4 (top-level code, so the variables are globals, as the program variables are the
// document's), each run as a subprocess that times its own loop, best of several runs. The same
// loops in C++ check the results. The figures' parts are measured in rounds between runs of a
// yardstick (steady.h). Prints the time per pass of each and
//     figure loop.for_python_over_system R    (Python's time over the system's, for loop)
//     figure loop.for_lua_over_system R       (Lua's time over the system's, for loop)
//     figure loop.call_python_over_system R   (Python's time over the system's, calls)
//     figure loop.call_lua_over_system R      (Lua's time over the system's, calls)
//     figure loop.column_write_over_assign R  (the column loop's time over the assign loop's)

#include "datamodel/programcolumn.h"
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
constexpr int SoejlePassager = 16000;  // a program column holds rows 0 to 16000

const char* const ForProgram = R"(s := 0
for i := 1 to 1000000 do
s := s + i*i
next)";

const char* const KaldProgram = R"(func f(a, b) := when(a > b, a - b, b - a)
s := 0
for i := 1 to 100000 do
s := s + f(i, 50000)
next)";

const char* const SoejleProgram = R"(S := 0, 0
s := 0
for i := 1 to 16000 do
S[i] := i*10
s := s + S[i]
next)";

const char* const TildelingProgram = R"(S := 0, 0
s := 0
for i := 1 to 16000 do
s := s + i*10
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

double NativTildeling()
{
    double s = 0;
    for (int i = 1; i <= SoejlePassager; ++i)
        s = s + double(i) * 10;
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

// The column loop wrote every point: S holds rows 0 to 16000, row i being i*10.
bool SoejlenSkrevet(tSystem& system)
{
    Top_LoekkSjl* S = system.runner->FindKLSjl(QStringLiteral("S"));
    if (S == nullptr || S->SidsteNr() != SoejlePassager)
        return false;
    for (int i = 1; i <= SoejlePassager; ++i) {
        double v = NAN;
        if (!S->GetVaerdiOk(Word(i), v) || v != i * 10.0)
            return false;
    }
    return true;
}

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

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tSystem forSystem(ForProgram);
    tSystem kaldSystem(KaldProgram);
    tSystem soejleSystem(SoejleProgram);
    tSystem tildelingSystem(TildelingProgram);
    if (!Stemmer(forSystem, NativFor(), "for") || !Stemmer(kaldSystem, NativKald(), "call") ||
        !Stemmer(soejleSystem, NativTildeling(), "column") || !Stemmer(tildelingSystem, NativTildeling(), "assign"))
        return 1;
    if (!SoejlenSkrevet(soejleSystem)) {
        std::fprintf(stderr, "the column program did not write every point into S\n");
        return 1;
    }

    benchmark::RegisterBenchmark("statements/for", BM_System, &forSystem)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("statements/call", BM_System, &kaldSystem)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("statements/column", BM_System, &soejleSystem)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("statements/assign", BM_System, &tildelingSystem)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    steady::tStabil stabil;
    const auto koer = [](tSystem& system) { return [&system] { benchmark::DoNotOptimize(system.Koer()); }; };
    const int dFor = stabil.Del("statements/for", koer(forSystem));
    const int dPyFor = stabil.MaaltDel("statements/for_python", [] { return PythonTid(ForPython, "statements_for"); });
    const int dLuaFor = stabil.MaaltDel("statements/for_lua", [] { return LuaTid(ForLua, "statements_for"); });
    const int dKald = stabil.Del("statements/call", koer(kaldSystem));
    const int dPyKald =
        stabil.MaaltDel("statements/call_python", [] { return PythonTid(KaldPython, "statements_call"); });
    const int dLuaKald = stabil.MaaltDel("statements/call_lua", [] { return LuaTid(KaldLua, "statements_call"); });
    const int dSoejle = stabil.Del("statements/column", koer(soejleSystem));
    const int dTildeling = stabil.Del("statements/assign", koer(tildelingSystem));
    stabil.Runder(steady::FigurRunder);

    const double sFor = stabil.Bedst(dFor);
    const double pyFor = stabil.Bedst(dPyFor);
    const double luaFor = stabil.Bedst(dLuaFor);
    const double sKald = stabil.Bedst(dKald);
    const double pyKald = stabil.Bedst(dPyKald);
    const double luaKald = stabil.Bedst(dLuaKald);
    const double sSoejle = stabil.Bedst(dSoejle);
    const double sTildeling = stabil.Bedst(dTildeling);
    std::printf("for pass: system %.1f ns  python %.1f ns  lua %.1f ns\n", sFor / ForPassager * 1e9,
                pyFor / ForPassager * 1e9, luaFor / ForPassager * 1e9);
    std::printf("call pass: system %.1f ns  python %.1f ns  lua %.1f ns\n", sKald / KaldPassager * 1e9,
                pyKald / KaldPassager * 1e9, luaKald / KaldPassager * 1e9);
    std::printf("column pass: %.1f ns  assign pass: %.1f ns\n", sSoejle / SoejlePassager * 1e9,
                sTildeling / SoejlePassager * 1e9);
    steady::FigurForhold("loop.for_python_over_system", pyFor, sFor);
    steady::FigurForhold("loop.for_lua_over_system", luaFor, sFor);
    steady::FigurForhold("loop.call_python_over_system", pyKald, sKald);
    steady::FigurForhold("loop.call_lua_over_system", luaKald, sKald);
    steady::FigurForhold("loop.column_write_over_assign", sSoejle, sTildeling);
    return 0;
}
