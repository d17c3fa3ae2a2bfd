#pragma once

// The number-format word that every value-table row and table column carries, and the numeric
// sizes that go with it: the unit of the last significant digit and the step sizes by which table
// values are stepped.
//
// The word (16 bits):
//   bits 0-3   significant digits (0..15)
//   bits 8-11  decimals (0..15)
//   16         decimals mode: bits 8-11 count decimals; otherwise bits 0-3 count significant digits
//   32         scientific: always mantissa and power of ten
//   64         engineering: the power of ten a multiple of 3
//   neither    automatic: fixed point when it fits, else scientific
//   128        drop trailing zeros of the significant digits

#include "engine/basetypes.h"

inline constexpr Word FmtBitDec = 16;
inline constexpr Word FmtBitSci = 32;
inline constexpr Word FmtBitEng = 64;
inline constexpr Word FmtBitNulBort = 128;

// The fixed words in use besides the rows' and columns' own.
inline constexpr Word FmtUdenUsikkerhed = 133;  // 5 digits, drop zeros: a negligible uncertainty
inline constexpr Word FmtFuldPraecision = 3212; // 12 digits, drop zeros: full-precision texts
inline constexpr Word FmtFireCifre = 4;         // 4 digits

inline int FmtCifre(Word w) { return w & 0x0F; }
inline int FmtDecimaler(Word w) { return (w >> 8) & 0x0F; }
inline bool FmtErDec(Word w) { return (w & FmtBitDec) != 0; }
inline bool FmtErSci(Word w) { return (w & FmtBitSci) != 0; }
inline bool FmtErEng(Word w) { return (w & FmtBitEng) != 0; }
inline bool FmtErAuto(Word w) { return (w & (FmtBitSci | FmtBitEng)) == 0; }
inline bool FmtNulBort(Word w) { return (w & FmtBitNulBort) != 0; }

// Builds a word: digits and decimals are kept within 0..15; style is taken only when it is 0,
// 32 or 64 (anything else gives automatic).
void MakeNumFormat(Word& w, int digits, int decimals, int style, bool decMode, bool dropZeros);

// The size of one unit in the last of FmtCifre(fmt) significant digits of x: 10^(k - n) where
// 10^(k-1) <= |x| < 10^k (k = 0 for x = 0), the exponent kept within -300..300.
double AfrundCifre(Word fmt, double x);

// The step index keeps its sizes to 1, 2 and 5 times a power of ten:
// ..., -2 -> 0.2, -1 -> 0.5, 0 -> 1, 1 -> 2, 2 -> 5, 3 -> 10, ...
inline constexpr Integer StepIndeksMin = -300;
inline constexpr Integer StepIndeksMax = 300;

// The step size of step index n; an index outside StepIndeksMin..StepIndeksMax (a damaged file)
// is taken at the nearest end of that range.
double StepStoerrelse(Integer n);
