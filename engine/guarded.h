#pragma once

// Guarded arithmetic: every operation that can meet a number out of range goes through these
// routines instead of the bare operators. They test the binary exponents of their operands first
// and never let an overflow, a division by zero or a domain error run on as an infinity or NaN.
//
// Two reporting styles:
//  - Calc* routines return the result and record a failure in the process-wide CalcErr (1..15);
//  - *Ok routines return the error number (0 = success), deliver the value through the first
//    out-parameter and leave CalcErr as it was.

#include "engine/basetypes.h"

// The process-wide numeric error code: 0, or the code of the last failure (1..15).
extern Integer CalcErr;
// ln 10, set once when the numeric library starts.
extern double Ln10;

void ClearCalcErr();
Integer GetCalcErr();
void SetCalcErr(Integer code);

// The 11-bit biased binary exponent of x (0 for zero and subnormals, 2047 for Inf and NaN).
int ExponentOf(double x);

double CalcAdd(double a, double b);
double CalcSub(double a, double b);
double CalcMul(double a, double b);
double CalcDiv(double a, double b);
double CalcSqr(double x);
double CalcAbs(double x);
double CalcExp(double x);
double CalcLn(double x);
double CalcLog(double x);
double CalcSqrt(double x);
double CalcPower(double x, double y);
double CalcPowerTry(SmallInt n, double x);
double CalcRoot(SmallInt n, double x);
double CalcSign(double x);
double CalcRound(double x);
double CalcInt(double x);
Integer TilInteger(double x);
Word TilWord(double x);
double CalcMod(double a, double b);
double CalcIntDiv(double a, double b);
double CalcRoundTo(double x, double n);
double CalcOdd(double x);
double CalcEven(double x);
bool TrigArgOk(double& x);
double CalcCos(double x);
double CalcSin(double x);
double CalcTan(double x);
double CalcArcTan(double x);
double CalcArcSin(double x);
double CalcArcCos(double x);

int AddOk(double& r, double a, double b);
int SubOk(double& r, double a, double b);
int MulOk(double& r, double a, double b);
int DivOk(double& r, double a, double b);
int TanOk(double& r, double x);
int PowerOk(double& r, double x, double y);
int PowerTryOk(SmallInt n, double& r, double x);
int RootOk(SmallInt n, double& r, double x);
