#include "engine/expr/functions.h"

#include "engine/numlib/deviates.h"
#include "engine/numlib/guarded.h"
#include "engine/numlib/specialfunctions.h"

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

}  // namespace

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
