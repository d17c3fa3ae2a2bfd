#include "engine/expr/functions.h"

#include "engine/numlib/deviates.h"
#include "engine/numlib/guarded.h"
#include "engine/numlib/specialfunctions.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

double AggregatFejl()
{
    CalcErr = 14;
    return 0.0;
}

namespace {

double Aggregate(double)
{
    return AggregatFejl();
}


// Entry n - 1 serves function number n.
constexpr tEnVaerdiFunk kFunctionTable[36] = {
    CalcLn,      // 1 ln
    CalcAbs,     // 2 abs
    CalcCos,     // 3 cos
    CalcSin,     // 4 sin
    CalcTan,     // 5 tan
    CalcExp,     // 6 exp
    CalcLog,     // 7 log
    CalcInt,     // 8 int
    Aggregate,   // 9 max
    Aggregate,   // 10 min
    CalcFac,     // 11 fac
    Aggregate,   // 12 sum
    CalcSqr,     // 13 sqr
    CalcPhi,     // 14 phi
    CalcOdd,     // 15 odd
    CalcSqrt,    // 16 sqrt
    CalcSign,    // 17 sign
    Aggregate,   // 18 mean
    Aggregate,   // 19 sdev
    Aggregate,   // 20 cmax
    Aggregate,   // 21 cmin
    Aggregate,   // 22 prev
    CalcArcTan,  // 23 atan
    CalcArcSin,  // 24 asin
    CalcArcCos,  // 25 acos
    CalcRound,   // 26 round
    Aggregate,   // 27 slope
    CalcEven,    // 28 even
    CalcArcSin,  // 29 invsin
    CalcArcCos,  // 30 invcos
    CalcArcTan,  // 31 invtan
    CalcArcSin,  // 32 arcsin
    CalcArcCos,  // 33 arccos
    CalcArcTan,  // 34 arctan
    CalcRandom,  // 35 random
    CalcInvPhi,  // 36 invphi
};

// Argument counts of the special functions 1..19 (index 0: the unknown function, one value).
constexpr int kSpcParamCount[20] = {1, 1, 2, 2, 1, 2, 3, 2, 2, 3, 2, 1, 3, 3, 2, 2, 2, 2, 1, 1};

// A value of sin or cos kept by the routine that computed it beside the other (TrigParRutine):
// its argument's bits and the value. Every place holds a true pair from the start (0 and its
// value), so a routine that finds its argument there may answer the value kept.
struct tTrigGemt {
    std::uint64_t x;
    double v;
};
static_assert(TrigParPladser == 4, "one initial pair for each place");
tTrigGemt gGemtSin[TrigParPladser] = {{0, 0.0}, {0, 0.0}, {0, 0.0}, {0, 0.0}};
tTrigGemt gGemtCos[TrigParPladser] = {{0, 1.0}, {0, 1.0}, {0, 1.0}, {0, 1.0}};

// sin and cos of x together; glibc's sincos gives the bits of its sin and cos, for half the
// work of the two.
void SinOgCos(double x, double& s, double& c)
{
#if defined(__GLIBC__)
    ::sincos(x, &s, &c);
#else
    s = std::sin(x);
    c = std::cos(x);
#endif
}

// The first routine of a pair: its own value (CalcSin or CalcCos), the other one kept.
template <bool Sin, int Plads>
double TrigGemmer(double x)
{
    if (!TrigArgOk(x))
        return 0.0;
    double s, c;
    SinOgCos(x, s, c);
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    if constexpr (Sin) {
        gGemtCos[Plads] = {bits, c};
        return s;
    } else {
        gGemtSin[Plads] = {bits, s};
        return c;
    }
}

// The second routine of a pair: the value kept for the same argument, or its own.
template <bool Sin, int Plads>
double TrigGemt(double x)
{
    const tTrigGemt& g = Sin ? gGemtSin[Plads] : gGemtCos[Plads];
    if (std::bit_cast<std::uint64_t>(x) == g.x) [[likely]]
        return g.v;
    return Sin ? CalcSin(x) : CalcCos(x);
}

template <bool Sin, bool Gemmer, int... P>
constexpr std::array<tEnVaerdiFunk, sizeof...(P)> TrigRutiner(std::integer_sequence<int, P...>)
{
    if constexpr (Gemmer)
        return {TrigGemmer<Sin, P>...};
    else
        return {TrigGemt<Sin, P>...};
}

}  // namespace

tEnVaerdiFunk TrigParRutine(bool sin, bool gemmer, int plads)
{
    using tPladser = std::make_integer_sequence<int, TrigParPladser>;
    static constexpr std::array<tEnVaerdiFunk, TrigParPladser> rutiner[4] = {
        TrigRutiner<false, false>(tPladser{}), TrigRutiner<false, true>(tPladser{}),
        TrigRutiner<true, false>(tPladser{}), TrigRutiner<true, true>(tPladser{})};
    return rutiner[(sin ? 2 : 0) + (gemmer ? 1 : 0)][plads];
}

double KaldFunk(int n, double x)
{
    return FunkRutine(n)(x);
}

tEnVaerdiFunk FunkRutine(int n)
{
    return n >= 1 && n <= 36 ? kFunctionTable[n - 1] : Aggregate;
}

int SpcFunkParamAntal(int k)
{
    return k >= 0 && k <= 19 ? kSpcParamCount[k] : 1;
}

double KaldSpcFunk(int k, const double* a)
{
    switch (k) {
    case 1: return Erf(a[0]);
    case 2: return CalcIntDiv(a[0], a[1]);
    case 3: return CalcMod(a[0], a[1]);
    case 4: return ErfC(a[0]);
    case 5: return Bico(TilWord(a[0]), TilWord(a[1]));
    case 6: return BetaI(a[0], a[1], a[2]);
    case 7: return GammP(a[0], a[1]);
    case 8: return GammQ(a[0], a[1]);
    case 9: return FDistr(TilWord(a[0]), TilWord(a[1]), a[2]);
    case 10: return ChiSqr(TilWord(a[0]), a[1]);
    case 11: return GammLn(a[0]);
    // bincdf and binpdf are written (n, p, k); the routines take (n, k, p).
    case 12: return BinCdf(TilWord(a[0]), TilWord(a[2]), a[1]);
    case 13: return BinPdf(TilWord(a[0]), TilWord(a[2]), a[1]);
    case 14: return CalcRoundTo(a[0], a[1]);
    case 15: return RandBin(TilWord(a[0]), a[1]);
    case 16: return RandNorm(a[0], a[1]);
    case 17: return StudentT(TilWord(a[0]), a[1]);
    case 18: return RandGamma(TilInteger(a[0]));
    case 19: return RandPoisson(a[0]);
    default: return AggregatFejl();
    }
}

double KaldSpcDiff(int k, double x)
{
    switch (k) {
    case 1: return ErfDiff(x);
    case 4: return ErfDiffKald(x);
    case 11: return DiGamma(x);
    default: return AggregatFejl();
    }
}
