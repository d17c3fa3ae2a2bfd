/*
 * Computes fast Fourier transforms in place and, on top of them, the column functions for
 * transform, power spectrum and smoothing. FFTReel treats real data as half as many complex
 * numbers and leaves that transform to FFTKompleks. Both are unscaled and need a power-of-two
 * length, so callers cut or pad the data first and apply the factors themselves. The column
 * functions read into an array, check that the outcome is finite and only then write, so a failure
 * leaves the result column untouched.
 */
#include "engine/numlib/fourier.h"

#include "engine/numlib/columnaccess.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr Integer FFTMaxLaengde = 32768; // Doubles in one transform

// The twiddle factor (wr, wi) advanced by one step of angle theta, where wpr = -2 sin^2(theta/2)
// and wpi = sin theta.
inline void Drej(double& wr, double& wi, double wpr, double wpi)
{
    // The old wr is kept because the second formula needs it after wr has been overwritten.
    const double t = wr;
    wr = wr * wpr - wi * wpi + wr;
    wi = wi * wpr + t * wpi + wi;
}

} // namespace

// data holds real and imaginary parts alternately. A transform with isign 1 followed by one with
// -1 returns the input multiplied by L/2.
void FFTKompleks(tDblArr& data, Integer isign)
{
    const size_t L = data.size();
    // Bit reversal.
    size_t j = 0;
    for (size_t i = 0; i < L; i += 2) {
        if (i < j) {
            std::swap(data[j], data[i]);
            std::swap(data[j + 1], data[i + 1]);
        }
        // Adds one to j with the bits mirrored, carrying from the top bit downwards. For L = 8, j
        // runs 0, 4, 2, 6 while i runs 0, 2, 4, 6, so only complex elements 1 and 2 change places;
        // the test i < j stops a pair from being swapped back.
        size_t m = L / 2;
        while (m >= 2 && j >= m) {
            j -= m;
            m /= 2;
        }
        j += m;
    }
    // Danielson-Lanczos butterflies.
    size_t mmax = 2;
    // mmax is the length in doubles of the finished sub-transforms; each round joins neighbouring
    // pairs of them into one of twice the length.
    while (mmax < L) {
        const size_t istep = 2 * mmax;
        const double theta = 2 * std::numbers::pi / (double(isign) * double(mmax));
        const double s = std::sin(0.5 * theta);
        const double wpr = -2 * s * s;
        const double wpi = std::sin(theta);
        double wr = 1;
        double wi = 0;
        for (size_t m = 0; m < mmax; m += 2) {
            for (size_t i = m; i < L; i += istep) {
                const size_t k = i + mmax;
                const double tr = wr * data[k] - wi * data[k + 1];
                const double ti = wr * data[k + 1] + wi * data[k];
                data[k] = data[i] - tr;
                data[k + 1] = data[i + 1] - ti;
                data[i] += tr;
                data[i + 1] += ti;
            }
            Drej(wr, wi, wpr, wpi);
        }
        mmax = istep;
    }
}

// The spectrum is packed into the L places of the data: data[0] holds frequency 0, data[1] the
// highest frequency L/2, both purely real, and data[2k], data[2k+1] the real and imaginary part of
// frequency k. Forward, the complex transform comes first and the separation after; backward, the
// order is reversed. A round trip multiplies by L/2.
void FFTReel(tDblArr& data, Integer isign)
{
    const size_t L = data.size();
    double theta = std::numbers::pi / double(L / 2);
    const double c1 = 0.5;
    double c2;
    if (isign == 1) {
        c2 = -0.5;
        FFTKompleks(data, 1);
    } else {
        c2 = 0.5;
        theta = -theta;
    }
    const double s = std::sin(0.5 * theta);
    const double wpr = -2 * s * s;
    const double wpi = std::sin(theta);
    double wr = 1 + wpr;
    double wi = wpi;
    // Handles frequencies k and L/2 - k together. The middle one, k = L/4, is its own partner and
    // would come out unchanged, so the loop stops before it.
    for (size_t k = 1; k < L / 4; ++k) {
        const size_t i1 = 2 * k;
        const size_t i2 = i1 + 1;
        const size_t i3 = L - 2 * k;
        const size_t i4 = i3 + 1;
        const double h1r = c1 * (data[i1] + data[i3]);
        const double h1i = c1 * (data[i2] - data[i4]);
        const double h2r = -c2 * (data[i2] + data[i4]);
        const double h2i = c2 * (data[i1] - data[i3]);
        data[i1] = h1r + wr * h2r - wi * h2i;
        data[i2] = h1i + wr * h2i + wi * h2r;
        data[i3] = h1r - wr * h2r + wi * h2i;
        data[i4] = -h1i + wr * h2i + wi * h2r;
        Drej(wr, wi, wpr, wpi);
    }
    // After the forward transform these two hold the sums of the even and the odd samples: 1, 2,
    // 3, 4 gives 4 and 6, hence 10 and -2.
    const double t = data[0];
    if (isign == 1) {
        data[0] = t + data[1];
        data[1] = t - data[1];
    } else {
        data[0] = (t + data[1]) * 0.5;
        data[1] = (t - data[1]) * 0.5;
        FFTKompleks(data, -1);
    }
}

// Rounds down, so 1000 gives 9 (512 numbers); the cap of 14 limits a transform to 16384.
Word Log2Max(Integer c)
{
    Word k = 0;
    while (c > 1 && k < 14) {
        c /= 2;
        ++k;
    }
    return k;
}

double WelchVindue(Integer N, Integer j)
{
    // The window would reach 0 at j = -1 and j = N, so no sample is lost: N = 4 gives weights
    // 0.64, 0.96, 0.96, 0.64.
    const double t = (2.0 * j - N + 1) / (N + 1.0);
    return 1 - t * t;
}

bool Glatning(tDblArr& a, double w)
{
    const Integer N = Integer(a.size());
    if (N < 2 || !std::isfinite(w))
        return false;
    // Room for about 2w zeros after the data keeps the smoothing from mixing its two ends: N = 100
    // and w = 10 need 120 places, so m becomes 128.
    const double r = std::nearbyint(2 * w);
    if (r < 0 || N + r > FFTMaxLaengde)
        return false;
    Integer m = 2;
    while (m < N + r)
        m *= 2;

    tDblArr b(a);
    b.resize(size_t(m), 0);
    // Removing the line through the first and last point makes both ends 0, so the data meets the
    // zero padding without a jump; the line is added back at the end.
    const double slope = (b[size_t(N) - 1] - b[0]) / (N - 1);
    const double a0 = b[0];
    for (Integer j = 0; j < N; ++j)
        b[size_t(j)] -= a0 + slope * j;

    FFTReel(b, 1);
    const Integer mo2 = m / 2;
    b[0] /= mo2;
    const double wm = w / m;
    double f = 1;
    for (Integer k = 1; k < mo2; ++k) {
        if (f != 0) {
            // A parabola falling from 1 to 0 at k = m/w, divided by m/2 to cancel the round trip's
            // factor. With m = 128 and w = 10, frequencies from k = 13 on are removed.
            f = (1 - wm * wm * double(k) * double(k)) / mo2;
            if (f < 0)
                f = 0;
            b[2 * size_t(k)] *= f;
            b[2 * size_t(k) + 1] *= f;
        } else {
            b[2 * size_t(k)] = 0;
            b[2 * size_t(k) + 1] = 0;
        }
    }
    // b[1] is frequency m/2, where wm * k equals w/2.
    b[1] *= std::max(0.0, (1 - 0.25 * w * w) / mo2);
    FFTReel(b, -1);

    b.resize(size_t(N));
    for (Integer j = 0; j < N; ++j)
        b[size_t(j)] += a0 + slope * j;
    if (!AlleEndelige(b))
        return false;
    a.swap(b);
    return true;
}

namespace {

// The largest power of two of leading numbers of S (at most 16384) read into a; false with
// fewer than 4.
bool LaesPotensAf2(top_datt* S, tDblArr& a)
{
    const Integer c = SjlLaengde(S);
    if (c < 4)
        return false;
    return LaesSjl(S, Integer(1) << Log2Max(c), a);
}

} // namespace

bool SjlFuncRealFFT(top_datt* S, top_datt* result, Integer i)
{
    tDblArr a;
    if (!LaesPotensAf2(S, a))
        return false;
    const size_t N = a.size();
    // Doubling the first two undoes their smaller forward scale (1/N against 2/N), so the inverse
    // returns the original numbers.
    if (i != 1) {
        a[0] *= 2;
        a[1] *= 2;
    }
    FFTReel(a, i);
    if (i == 1) {
        a[0] /= double(N);
        a[1] /= double(N);
        for (size_t j = 2; j < N; ++j)
            a[j] = 2 * a[j] / double(N);
    }
    if (!AlleEndelige(a))
        return false;
    SkrivSjl(a, result);
    return true;
}

bool SjlFuncSpektrum(top_datt* S, top_datt* result, bool w)
{
    tDblArr a;
    if (!LaesPotensAf2(S, a))
        return false;
    const Integer N = Integer(a.size());
    double s = 0;
    if (w) {
        for (Integer j = 0; j < N; ++j) {
            const double Wj = WelchVindue(N, j);
            a[size_t(j)] *= Wj;
            s += Wj * Wj;
        }
    }
    // Weights of 1 throughout would make s equal N, so both forms put the spectrum on the same
    // scale.
    const double norm = w ? N * s : double(N) * double(N);
    FFTReel(a, 1);
    tDblArr P(size_t(N / 2) + 1);
    P[0] = a[0] * a[0] / norm;
    P[size_t(N / 2)] = a[1] * a[1] / norm;
    for (Integer k = 1; k < N / 2; ++k)
        P[size_t(k)] = (a[2 * size_t(k)] * a[2 * size_t(k)] + a[2 * size_t(k) + 1] * a[2 * size_t(k) + 1]) / norm;
    // Checked before the result is touched: an overflow leaves it as it was.
    if (!AlleEndelige(P))
        return false;
    SkrivSjl(P, result);
    return true;
}

bool SjlFuncSmooth(top_datt* S, top_datt* result, double n)
{
    const Integer c = SjlLaengde(S);
    tDblArr a;
    if (c < 4 || !LaesSjl(S, c, a) || !Glatning(a, n))
        return false;
    SkrivSjl(a, result);
    return true;
}
