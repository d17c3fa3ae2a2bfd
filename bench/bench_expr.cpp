// Benchmark of the expression evaluator: one evaluation of each of a suite of typical physics
// formulas, timed with the system's compiler and evaluator, with muparser and as the same formula
// written in C++. The figures' parts (each formula's three timings) are measured in rounds between
// runs of a yardstick (steady.h), each counting with its best measurement. Prints, per formula and
// as geometric means, the ratio of the system's time to muparser's and to the native code's:
//     figure expr.vs_muparser R
//     figure expr.vs_native R

#include "steady.h"
#include "engine/expr/compiler.h"
#include "engine/expr/emitter.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/identifier.h"
#include "engine/expr/stackarr.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <QString>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The names of the formulas and their values; in the system's evaluator they are the frame slots
// 0..9 of the value stack.
const char* const kNavne[] = {"x", "y", "z", "t", "v", "a", "m", "g", "k", "r"};
// Must equal the number of names in kNavne, since the loops below index both arrays up to it.
constexpr int kAntalNavne = 10;
// Same order as kNavne and the enum of indexes: a value moved here must move there too. All three
// evaluations draw on this array. The value stack gets copies, while muparser and the native
// lambdas read it in place.
double gVaerdi[kAntalNavne] = {1.3, 0.7, 2.1, 0.5, 3.2, 9.81, 2.5, 9.82, 0.8, 4.5};

using tNative = std::function<double(const double*)>;

// A new row must give the same formula three times over the ten names. Enige compares the results,
// and main returns 1 before anything is timed when they differ.
struct tFormel {
    const char* navn;
    const char* qemo;      // the system's notation
    const char* muparser;  // muparser's (the conditional form differs)
    tNative native;
};

// Indexes into gVaerdi.
enum { X, Y, Z, T, V, A, M, G, K, R };

const std::vector<tFormel>& Formler()
{
    // Built on the first call and kept until the program ends, so the pointers to its elements
    // held by the registered benchmarks and by tUdregning stay valid.
    static const std::vector<tFormel> f = {
        {"fald", "a*t^2/2 + v*t + x", "a*t^2/2 + v*t + x",
         [](const double* q) { return q[A] * q[T] * q[T] / 2 + q[V] * q[T] + q[X]; }},
        {"energi", "m*g*z", "m*g*z", [](const double* q) { return q[M] * q[G] * q[Z]; }},
        {"afstand", "sqrt(x^2 + y^2 + z^2)", "sqrt(x^2 + y^2 + z^2)",
         [](const double* q) { return std::sqrt(q[X] * q[X] + q[Y] * q[Y] + q[Z] * q[Z]); }},
        {"sinsum", "sin(x)*cos(y) + cos(x)*sin(y)", "sin(x)*cos(y) + cos(x)*sin(y)",
         [](const double* q) {
             return std::sin(q[X]) * std::cos(q[Y]) + std::cos(q[X]) * std::sin(q[Y]);
         }},
        {"daempet", "exp(0-k*t)*cos(6.283185307179586*t)", "exp(0-k*t)*cos(6.283185307179586*t)",
         [](const double* q) { return std::exp(0 - q[K] * q[T]) * std::cos(6.283185307179586 * q[T]); }},
        {"logistisk", "1/(1+exp(0-x))", "1/(1+exp(0-x))",
         [](const double* q) { return 1 / (1 + std::exp(0 - q[X])); }},
        {"kinetisk", "m*v^2/2", "m*v^2/2", [](const double* q) { return q[M] * q[V] * q[V] / 2; }},
        {"tyngde", "g*m*r/(r+x)^2", "g*m*r/(r+x)^2",
         [](const double* q) { return q[G] * q[M] * q[R] / ((q[R] + q[X]) * (q[R] + q[X])); }},
        {"polynomium", "3*x^3 - 2*x^2 + x - 7", "3*x^3 - 2*x^2 + x - 7",
         [](const double* q) {
             // Powers are written as products in all the native forms, so none of them calls
             // std::pow. With x = 1.3 this gives 6.591 - 3.38 + 1.3 - 7 = -2.489.
             return 3 * q[X] * q[X] * q[X] - 2 * q[X] * q[X] + q[X] - 7;
         }},
        {"paranteser", "((x+1)*(y-2))/((z+3)*(t-4))", "((x+1)*(y-2))/((z+3)*(t-4))",
         [](const double* q) {
             return ((q[X] + 1) * (q[Y] - 2)) / ((q[Z] + 3) * (q[T] - 4));
         }},
        {"horner", "x*(x*(x*(x+1)+2)+3)+4", "x*(x*(x*(x+1)+2)+3)+4",
         [](const double* q) { return q[X] * (q[X] * (q[X] * (q[X] + 1) + 2) + 3) + 4; }},
        {"numerisk", "when(x-y > 0, x-y, y-x)", "x-y > 0 ? x-y : y-x",
         [](const double* q) { return q[X] - q[Y] > 0 ? q[X] - q[Y] : q[Y] - q[X]; }},
        {"skift", "when(x < y, y-x, x-y)*k", "(x < y ? y-x : x-y)*k",
         [](const double* q) { return (q[X] < q[Y] ? q[Y] - q[X] : q[X] - q[Y]) * q[K]; }},
        {"fart", "sqrt(2*g*z)", "sqrt(2*g*z)", [](const double* q) { return std::sqrt(2 * q[G] * q[Z]); }},
        {"boelge", "a*sin(k*x - v*t)", "a*sin(k*x - v*t)",
         [](const double* q) { return q[A] * std::sin(q[K] * q[X] - q[V] * q[T]); }},
        {"normal", "exp((x-m)^2/(0-2*k^2))/(k*sqrt(6.283185307179586))",
         "exp((x-m)^2/(0-2*k^2))/(k*sqrt(6.283185307179586))",
         [](const double* q) {
             // With x = 1.3, m = 2.5 and k = 0.8, d is -1.2 and the exponent 1.44 / -1.28 =
             // -1.125.
             const double d = q[X] - q[M];
             return std::exp(d * d / (0 - 2 * q[K] * q[K])) / (q[K] * std::sqrt(6.283185307179586));
         }},
        {"broek", "(v-a*t)/(1+k*t)", "(v-a*t)/(1+k*t)",
         [](const double* q) { return (q[V] - q[A] * q[T]) / (1 + q[K] * q[T]); }},
        {"kvadrater", "x^2*y + y^2*z + z^2*x", "x^2*y + y^2*z + z^2*x",
         [](const double* q) {
             return q[X] * q[X] * q[Y] + q[Y] * q[Y] * q[Z] + q[Z] * q[Z] * q[X];
         }},
        {"logaritme", "ln(x/y)*k*t", "ln(x/y)*k*t",
         [](const double* q) { return std::log(q[X] / q[Y]) * q[K] * q[T]; }},
        {"polaer", "r*cos(t)*r*sin(t)", "r*cos(t)*r*sin(t)",
         [](const double* q) { return q[R] * std::cos(q[T]) * q[R] * std::sin(q[T]); }},
        {"relativ", "1/sqrt(1-(v/r)^2)", "1/sqrt(1-(v/r)^2)",
         [](const double* q) { return 1 / std::sqrt(1 - (q[V] / q[R]) * (q[V] / q[R])); }},
    };
    return f;
}

class tBenchNavne : public tIdentifier {
public:
    // Answers with the index of the name in kNavne, which is also its slot on the value stack: "t"
    // gives 3. The comparison is exact and case-sensitive, and a name with any other indirection
    // than NoBracket is not matched.
    Word IdHandle(const QString& aName, Word& Err, tIndirection Indir, Integer& k,
                  tDataObjekt*& avar) override
    {
        avar = nullptr;
        Err = 0;
        for (int i = 0; i < kAntalNavne; ++i) {
            if (Indir == NoBracket && aName == QLatin1String(kNavne[i])) {
                k = 'u';
                return Word(i);
            }
        }
        // The 0 returned here is also the slot of x, so only Err tells an unknown name from x.
        Err = 10;
        return 0;
    }
};

// Ends the whole program with status 1 when the text does not compile or notAll is set, so callers
// always get usable code and need no check.
tCodeArr Kompiler(const char* text)
{
    tBenchNavne navne;
    tCodeArr code;
    Word pos = 0;
    bool notAll = false;
    if (!CompileUdtrykOk(QString::fromUtf8(text), navne, pos, notAll, code) || notAll) {
        std::fprintf(stderr, "cannot compile %s: error %d at %d\n", text, int(UdtrFejlNr()), int(pos));
        std::exit(1);
    }
    return code;
}

// A formula compiled by the system and by muparser, and one evaluation of each of the three.
struct tUdregning {
    const tFormel* f;
    tCodeArr code;
    // Holds the ten frame values for the life of the object; each evaluation works on top of them.
    tStackArr stack;
    Integer err = 0;
    mu::Parser p;

    // Does all compiling and binding, so that the three methods below contain only the evaluation
    // to be timed. The values are pushed in index order because IdHandle has told the compiler
    // that name i is in slot i.
    explicit tUdregning(const tFormel* formel) : f(formel), code(Kompiler(formel->qemo))
    {
        for (double v : gVaerdi)
            stack.Push(v);
        for (int i = 0; i < kAntalNavne; ++i)
            p.DefineVar(kNavne[i], &gVaerdi[i]);
        // Muparser parses the text at the first Eval and runs its bytecode after that, so the cost
        // of parsing falls in the first call alone.
        p.SetExpr(f->muparser);
    }
    void Qemo()
    {
        // The status is not looked at here; Enige has already run the same formula on the same
        // values. The single Pop takes the result off again, so the next call finds just the ten
        // frame values.
        UdregnKodeOk(code, stack, 0, err);
        benchmark::DoNotOptimize(stack.Pop());
    }
    void MuParser() { benchmark::DoNotOptimize(p.Eval()); }
    void Native()
    {
        // Makes the compiler assume the values may have changed; otherwise it could compute the
        // formula once and reuse the result. The call goes through std::function, and that
        // indirect call is part of the native time.
        benchmark::DoNotOptimize(gVaerdi);
        benchmark::DoNotOptimize(f->native(gVaerdi));
    }
};

void Qemo(benchmark::State& state, const tFormel* f)
{
    // Set up outside the loop, so compilation is not timed.
    tUdregning u(f);
    for (auto _ : state)
        u.Qemo();
}

void MuParser(benchmark::State& state, const tFormel* f)
{
    tUdregning u(f);
    for (auto _ : state)
        u.MuParser();
}

void Native(benchmark::State& state, const tFormel* f)
{
    tUdregning u(f);
    for (auto _ : state)
        u.Native();
}

// The three evaluations agree, so the timings compare the same computation.
bool Enige()
{
    // Only cleared, never set again, so the loop goes on and reports every formula that disagrees.
    bool ok = true;
    for (const tFormel& f : Formler()) {
        const tCodeArr code = Kompiler(f.qemo);
        tStackArr stack;
        for (double v : gVaerdi)
            stack.Push(v);
        Integer err = 0;
        const bool koert = UdregnKodeOk(code, stack, 0, err);
        // NAN fails the comparison below, so a failed evaluation is reported as a disagreement.
        const double q = koert ? stack.Pop() : NAN;
        mu::Parser p;
        for (int i = 0; i < kAntalNavne; ++i)
            p.DefineVar(kNavne[i], &gVaerdi[i]);
        p.SetExpr(f.muparser);
        const double m = p.Eval();
        const double n = f.native(gVaerdi);
        // Relative to the native result: for m*g*z = 51.555 the tolerance is about 5.2e-11.
        const double tol = 1e-12 * std::fabs(n);
        // Written as a negated "within tolerance" because comparisons with NaN are false; testing
        // for "greater than" would let a NaN pass.
        if (!(std::fabs(q - n) <= tol && std::fabs(m - n) <= tol)) {
            std::fprintf(stderr, "%s disagrees: qemo %.17g muparser %.17g native %.17g (status %d)\n",
                         f.navn, q, m, n, int(err));
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!Enige())
        return 1;
    for (const tFormel& f : Formler()) {
        benchmark::RegisterBenchmark((std::string("qemo/") + f.navn).c_str(), Qemo, &f);
        benchmark::RegisterBenchmark((std::string("muparser/") + f.navn).c_str(), MuParser, &f);
        benchmark::RegisterBenchmark((std::string("native/") + f.navn).c_str(), Native, &f);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The three timings of a formula one after another in every round.
    steady::tStabil stabil;
    // The lambdas below keep raw pointers to these objects. Holding them by unique_ptr keeps their
    // addresses fixed while the vector grows, and the vector must outlive Runder, which runs the
    // lambdas.
    std::vector<std::unique_ptr<tUdregning>> udregninger;
    std::vector<int> dele;
    for (const tFormel& f : Formler()) {
        tUdregning* u = udregninger.emplace_back(std::make_unique<tUdregning>(&f)).get();
        // The order system, muparser, native is relied on below, where formula i has its parts at
        // 3*i, 3*i + 1 and 3*i + 2.
        dele.push_back(stabil.Del(std::string("qemo/") + f.navn, [u] { u->Qemo(); }));
        dele.push_back(stabil.Del(std::string("muparser/") + f.navn, [u] { u->MuParser(); }));
        dele.push_back(stabil.Del(std::string("native/") + f.navn, [u] { u->Native(); }));
    }
    stabil.Runder(steady::FigurRunder);

    double logMu = 0, logNative = 0;
    int antal = 0;
    for (std::size_t i = 0; i < Formler().size(); ++i) {
        const double q = stabil.Bedst(dele[3 * i]) * 1e9;  // in nanoseconds
        const double m = stabil.Bedst(dele[3 * i + 1]) * 1e9;
        const double n = stabil.Bedst(dele[3 * i + 2]) * 1e9;
        // Also true for NaN. Such a formula is left out of the table and of both means, and antal
        // counts only the rest.
        if (!(q > 0 && m > 0 && n > 0))
            continue;
        std::printf("expr %-12s qemo %7.2f ns  muparser %7.2f ns  native %6.2f ns  "
                    "vs_muparser %.3f  vs_native %.2f\n",
                    Formler()[i].navn, q, m, n, q / m, q / n);
        // Summing logarithms gives the geometric mean: ratios of 2 and 0.5 add up to 0, and exp(0)
        // = 1, where the plain average would be 1.25.
        logMu += std::log(q / m);
        logNative += std::log(q / n);
        ++antal;
    }
    // With no valid formula there is no mean to take, so no figure is printed.
    if (antal > 0) {
        std::printf("figure expr.vs_muparser %.3f\n", std::exp(logMu / antal));
        std::printf("figure expr.vs_native %.3f\n", std::exp(logNative / antal));
    }
    return 0;
}
