/*
 * Tests the real and complex Fourier transforms, the power spectrum and the smoothing of samples.
 * Forward results are compared with the known amplitudes of simple waves, and the complex
 * transform with the sum that defines it; the inverse must give the samples back. In a column of
 * amplitudes, row 0 is the mean and row 1 the highest frequency, followed by a cosine and a sine
 * row for each frequency between. Failed calls must leave the result column as it was, which a 42
 * placed there beforehand shows.
 */
#include "support/colfunctest.h"

#include "engine/numlib/columnaccess.h"
#include "engine/numlib/fourier.h"

#include <cmath>
#include <numbers>

using Fourier = ColFuncTest;

namespace {

// f is a plain function pointer, so a lambda passed here cannot capture anything.
std::vector<double> Proever(int N, double (*f)(int))
{
    std::vector<double> v;
    for (int j = 0; j < N; ++j)
        v.push_back(f(j));
    return v;
}

} // namespace

TEST_F(Fourier, AmplitudesOfSimpleSamples)
{
    top_datt* r = Tom();
    ASSERT_TRUE(Kald(tsf_realfft, {Tal({1, 2, 3, 4})}, r, {1}));
    // The mean is 10 / 4 = 2.5 and the alternating sum (1 - 2 + 3 - 4) / 4 = -0.5. The cosine row
    // is (1 - 3) * 2 / 4 = -1 and the sine row (2 - 4) * 2 / 4 = -1.
    ExpectRows(r, {2.5, -0.5, -1, -1});

    ASSERT_TRUE(SjlFuncRealFFT(Tal(std::vector<double>(8, 3.0)), r, 1));
    ExpectRows(r, {3, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(SjlFuncRealFFT(Tal(Proever(8, [](int j) { return std::cos(2 * std::numbers::pi * j / 8); })), r, 1));
    ExpectRows(r, {0, 0, 1, 0, 0, 0, 0, 0});
    ASSERT_TRUE(SjlFuncRealFFT(Tal(Proever(8, [](int j) { return std::sin(2 * std::numbers::pi * j / 8); })), r, 1));
    ExpectRows(r, {0, 0, 0, 1, 0, 0, 0, 0});
    // The highest frequency, cos(pi j), in row 1.
    ASSERT_TRUE(SjlFuncRealFFT(Tal(Proever(8, [](int j) { return j % 2 ? -2.0 : 2.0; })), r, 1));
    ExpectRows(r, {0, 2, 0, 0, 0, 0, 0, 0});
}

TEST_F(Fourier, TheLargestPowerOfTwoOfSamplesIsUsed)
{
    top_datt* r = Tom();
    ASSERT_TRUE(SjlFuncRealFFT(Tal({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), r, 1));
    EXPECT_EQ(SjlSidsteRaekke(r), 7);
    // Only the first eight of the ten samples count: 36 / 8 = 4.5, where all ten would give 5.5.
    EXPECT_NEAR(mem.Numbers(r)[0], 4.5, 1e-15);
    EXPECT_EQ(Log2Max(3), 1);
    EXPECT_EQ(Log2Max(16384), 14);
    EXPECT_EQ(Log2Max(16001), 13);
    // The exponent stops at 14, so at most 16384 samples are transformed however long the column
    // is.
    EXPECT_EQ(Log2Max(1 << 20), 14);
}

TEST_F(Fourier, InverseGivesTheSamplesBackForEveryOtherDirection)
{
    std::vector<double> s;
    for (int j = 0; j < 64; ++j)
        s.push_back(std::sin(0.3 * j) + 0.01 * j * j - (j % 3));
    top_datt* amp = Tom();
    ASSERT_TRUE(SjlFuncRealFFT(Tal(s), amp, 1));
    // Only 1 means forward; even the positive 7 selects the inverse.
    for (Integer dir : {-1, 0, 7}) {
        top_datt* back = Tom();
        ASSERT_TRUE(SjlFuncRealFFT(amp, back, dir));
        ExpectRows(back, s, 1e-12);
    }
    // Into its own column.
    ASSERT_TRUE(SjlFuncRealFFT(amp, amp, -1));
    ExpectRows(amp, s, 1e-12);
}

TEST_F(Fourier, ComplexTransformAgreesWithTheDefiningSum)
{
    const int M = 16; // complex numbers
    // Number j has its real part at 2 * j and its imaginary part at 2 * j + 1.
    tDblArr data(2 * M);
    for (int j = 0; j < 2 * M; ++j)
        data[size_t(j)] = std::cos(0.7 * j) + 0.1 * j;
    for (Integer isign : {1, -1}) {
        // FFTKompleks works in place, and the sum below needs the untouched input.
        tDblArr out = data;
        FFTKompleks(out, isign);
        for (int k = 0; k < M; ++k) {
            double re = 0;
            double im = 0;
            for (int j = 0; j < M; ++j) {
                // isign is the sign of the exponent. Neither direction divides by M, so one
                // transform after the other multiplies the numbers by 16.
                const double th = 2 * std::numbers::pi * isign * j * k / M;
                re += data[2 * j] * std::cos(th) - data[2 * j + 1] * std::sin(th);
                im += data[2 * j] * std::sin(th) + data[2 * j + 1] * std::cos(th);
            }
            EXPECT_NEAR(out[2 * size_t(k)], re, 1e-12);
            EXPECT_NEAR(out[2 * size_t(k) + 1], im, 1e-12);
        }
    }
}

TEST_F(Fourier, PowerSpectrum)
{
    top_datt* r = Tal({9, 9, 9, 9, 9, 9, 9});
    ASSERT_TRUE(Kald(tsf_spctrm, {Tal(std::vector<double>(8, 1.0))}, r, {0}));
    // Eight samples give 8 / 2 + 1 = 5 powers, from frequency 0 to the highest, and the two
    // surplus rows of r are removed.
    ExpectRows(r, {1, 0, 0, 0, 0});
    // A Welch window: power of a constant stays at frequency 0 and its neighbour; the sum of the
    // powers over both sides is the windowed mean square (Parseval).
    std::vector<double> s(16, 2.0);
    ASSERT_TRUE(SjlFuncSpektrum(Tal(s), r, true));
    const std::vector<double> p = mem.Numbers(r);
    ASSERT_EQ(p.size(), 9u);
    EXPECT_GT(p[0], p[1]);
    EXPECT_GT(p[1], p[2]);
    double sum = 0;
    double num = 0;
    double den = 0;
    for (int j = 0; j < 16; ++j) {
        const double w = WelchVindue(16, j);
        // The factor 4 is the square of the sample value 2.
        num += w * w * 4;
        den += w * w;
    }
    for (size_t k = 0; k < p.size(); ++k)
        sum += (k == 0 || k == 8) ? p[k] : 2 * p[k];
    EXPECT_NEAR(sum, num / den, 1e-12);
    EXPECT_NEAR(WelchVindue(16, 0), 1 - (15.0 / 17) * (15.0 / 17), 1e-15);
}

TEST_F(Fourier, SmoothingKeepsLinesAndRemovesFastWiggles)
{
    top_datt* r = Tom();
    std::vector<double> line;
    std::vector<double> wiggly;
    for (int j = 0; j < 50; ++j) {
        line.push_back(3 - 0.5 * j);
        // The added wave has height 1 and changes sign at every sample, the fastest change samples
        // can show.
        wiggly.push_back(3 - 0.5 * j + (j % 2 ? 1 : -1));
    }
    ASSERT_TRUE(Kald(tsf_smooth, {Tal(line)}, r, {6}));
    ExpectRows(r, line, 1e-12);
    ASSERT_TRUE(Kald(tsf_smooth, {Tal(wiggly)}, r, {0}));
    ExpectRows(r, wiggly, 1e-12);
    ASSERT_TRUE(Kald(tsf_smooth, {Tal(wiggly)}, r, {6}));
    const std::vector<double> got = mem.Numbers(r);
    ASSERT_EQ(got.size(), 50u);
    // The first and last five rows are not held to the limit. Within 0.2 of the line, at least
    // four fifths of the wave is gone.
    for (int j = 5; j < 45; ++j)
        EXPECT_NEAR(got[size_t(j)], line[size_t(j)], 0.2) << j;
}

TEST_F(Fourier, TooFewSamplesOrAWidthOutsideTheLimitsLeaveTheResult)
{
    top_datt* r = Tal({42});
    top_datt* three = Tal({1, 2, 3});
    // Three samples are one fewer than the four transformed in the first test.
    EXPECT_FALSE(SjlFuncRealFFT(three, r, 1));
    EXPECT_FALSE(SjlFuncSpektrum(three, r, false));
    EXPECT_FALSE(SjlFuncSmooth(three, r, 1));
    top_datt* s = Tal({1, 5, 2, 4, 3, 8});
    EXPECT_FALSE(SjlFuncSmooth(s, r, -1));     // 2w rounds below 0
    EXPECT_FALSE(SjlFuncSmooth(s, r, 16382)); // 6 + 32764 samples would pass 32768
    EXPECT_FALSE(SjlFuncSmooth(s, r, 1e300));
    ExpectRows(r, {42});
    ASSERT_TRUE(SjlFuncSmooth(s, r, 16381)); // 6 + 32762: the padded length is 32768
    EXPECT_EQ(SjlSidsteRaekke(r), 5);
    ASSERT_TRUE(SjlFuncSmooth(s, r, -0.2)); // rounds to 0: the factors are those of 0.2
    ExpectFinite(r);
}

TEST_F(Fourier, OverflowFailsAndLeavesTheResult)
{
    top_datt* r = Tal({42});
    // The sum of the four is 6e308, far above the largest double, so the result has to be found
    // finite before r is written.
    top_datt* huge = Tal({1.5e308, 1.5e308, 1.5e308, 1.5e308});
    EXPECT_FALSE(SjlFuncRealFFT(huge, r, 1));
    EXPECT_FALSE(SjlFuncRealFFT(huge, r, -1));
    EXPECT_FALSE(SjlFuncSpektrum(huge, r, false));
    // Here the difference between the last and the first sample, 3e308, is already too large.
    EXPECT_FALSE(SjlFuncSmooth(Tal({-1.5e308, 1, 1, 1.5e308}), r, 1));
    ExpectRows(r, {42});
}
