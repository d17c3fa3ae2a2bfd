#pragma once

// Column functions on equally spaced samples (the leading numbers of a column): realfft (Fourier
// amplitudes, or samples rebuilt from amplitudes), spectrum (power spectrum, optionally with a
// Welch window) and smooth (low-pass filtering in the frequency domain). They share an in-place
// radix-2 complex transform and a real-data transform built on it, on power-of-two lengths.
//
// Amplitude layout of realfft on N samples f_j: row 0 the mean A_0, row 1 the coefficient A_N/2
// of cos(pi j), rows 2k and 2k+1 the coefficients A_k, B_k of cos(2 pi j k/N) and sin(2 pi j k/N).

#include "engine/numlib/colfunc.h"

// In-place transform of the length/2 complex numbers in data (real, imaginary, ...) with the
// kernel e^(+2 pi i isign j k / (length/2)), not normalised. length/2 must be a power of two.
void FFTKompleks(tDblArr& data, Integer isign);
// isign = 1: the packed spectrum of the real samples (element 0 F_0, element 1 F_L/2, then real
// and imaginary parts of F_k). Any other isign: the inverse, giving length/2 times the samples.
void FFTReel(tDblArr& data, Integer isign);
// How often c can be halved before it is at most 1, at most 14.
Word Log2Max(Integer c);
// The Welch window 1 - ((2j - N + 1)/(N + 1))^2.
double WelchVindue(Integer N, Integer j);
// Smooths a in place: Fourier component k of the detrended, zero-padded data is multiplied by
// max(0, 1 - (w k / m)^2). False (a unchanged) when the padded length would leave 1 .. 32768,
// that is for 2w rounded below 0 or above 32768 - length(a), or for a result that overflows.
bool Glatning(tDblArr& a, double w);

// All three fail with the result column unchanged when S has fewer than 4 leading numbers (and,
// likewise, for a width outside the limits or a transform that overflows).
bool SjlFuncRealFFT(top_datt* S, top_datt* result, Integer i);
bool SjlFuncSpektrum(top_datt* S, top_datt* result, bool w);
bool SjlFuncSmooth(top_datt* S, top_datt* result, double n);
