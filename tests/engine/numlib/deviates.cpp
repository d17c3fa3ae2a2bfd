// Random deviates: seeded reproducibility, the domain errors, and the mean and variance of every
// method (product, direct count and rejection branches) within 5 standard errors over 10^5 draws.

#include "engine/numlib/deviates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/numlib/guarded.h"
#include "engine/numlib/numlib.h"
#include "engine/numlib/specialfunctions.h"

namespace {

// With this many draws the standard error of the mean is about 0.3 per cent of the standard
// deviation.
constexpr int kDraws = 100000;

struct Distribution {
    const char* what;
    // Takes the generator by reference, so that successive calls move the same sequence on.
    std::function<double(RandomGenerator&)> draw;
    double mean;
    double variance;
    bool whole;  // a count: every draw is a non-negative whole number
};

// Draws kDraws values and compares the sample mean and variance with the expected ones. The
// standard error of the variance is estimated from the sample's fourth central moment.
void CheckMoments(const Distribution& d, std::uint64_t seed)
{
    RandomGenerator g(seed);
    // The error code outlives the call that sets it. Cleared here, it must still be 0 after all
    // the draws, so one error among them is enough to fail the case.
    ClearCalcErr();
    double sum = 0;
    std::vector<double> xs(kDraws);
    for (double& x : xs) {
        x = d.draw(g);
        // A failed ASSERT leaves only this function, so the remaining distributions are still
        // tested.
        ASSERT_TRUE(std::isfinite(x)) << d.what;
        if (d.whole) {
            ASSERT_EQ(x, std::trunc(x)) << d.what;
            ASSERT_GE(x, 0) << d.what;
        }
        sum += x;
    }
    EXPECT_EQ(GetCalcErr(), 0) << d.what;
    const double mean = sum / kDraws;
    double m2 = 0, m4 = 0;
    // The draws are stored because the deviations need the finished mean. Subtracting it before
    // squaring keeps digits that the difference of two large squares would lose, as with the mean
    // 1e13.
    for (double x : xs) {
        // dev is already the squared deviation, so dev * dev below is its fourth power.
        const double dev = (x - mean) * (x - mean);
        m2 += dev;
        m4 += dev * dev;
    }
    m2 /= kDraws - 1;
    m4 /= kDraws;
    // The error of the mean uses the expected variance, not the sample's. For the uniform numbers
    // it is sqrt((1 / 12) / 100000), about 0.00091, so the sample mean must lie within about
    // 0.0046 of 0.5.
    const double meanError = std::sqrt(d.variance / kDraws);
    const double varianceError = std::sqrt((m4 - m2 * m2) / kDraws);
    EXPECT_NEAR(mean, d.mean, 5 * meanError) << d.what;
    EXPECT_NEAR(m2, d.variance, 5 * varianceError) << d.what;
}

double Poisson(double mean, RandomGenerator& g)
{
    return g.Poisson(mean);
}

double Binomial(Integer n, double p, RandomGenerator& g)
{
    return g.Binomial(n, p);
}

TEST(Deviates, MeanAndVariance)
{
    using G = RandomGenerator&;
    // Whole numbers spread evenly over 0 to n - 1 have mean (n - 1) / 2 and variance (n * n - 1) /
    // 12, which for 6 gives 2.5 and 35 / 12; -1000 behaves as 1000. For gamma and Poisson, mean
    // and variance both equal the parameter. Binomial has n * p and n * p * (1 - p): 24 * 0.7 =
    // 16.8, and 16.8 * 0.3 = 5.04.
    const Distribution cases[] = {
        {"uniform", [](G g) { return g.Uniform(); }, 0.5, 1.0 / 12, false},
        {"random(6)", [](G g) { return g.Random(6); }, 2.5, 35.0 / 12, true},
        {"random(-1000)", [](G g) { return g.Random(-1000); }, 499.5, (1e6 - 1) / 12, true},
        {"normal(2, 3)", [](G g) { return g.Normal(2, 3); }, 2, 9, false},
        {"gamma(1)", [](G g) { return g.Gamma(1); }, 1, 1, false},
        {"gamma(5)", [](G g) { return g.Gamma(5); }, 5, 5, false},
        {"gamma(6)", [](G g) { return g.Gamma(6); }, 6, 6, false},
        {"gamma(40)", [](G g) { return g.Gamma(40); }, 40, 40, false},
        {"poisson(0.5)", [](G g) { return Poisson(0.5, g); }, 0.5, 0.5, true},
        {"poisson(11.5)", [](G g) { return Poisson(11.5, g); }, 11.5, 11.5, true},
        {"poisson(12)", [](G g) { return Poisson(12, g); }, 12, 12, true},
        {"poisson(50)", [](G g) { return Poisson(50, g); }, 50, 50, true},
        {"poisson(1e5)", [](G g) { return Poisson(1e5, g); }, 1e5, 1e5, true},
        {"poisson(1e13)", [](G g) { return Poisson(1e13, g); }, 1e13, 1e13, true},
        {"binomial(10, 0.3)", [](G g) { return Binomial(10, 0.3, g); }, 3, 2.1, true},
        {"binomial(24, 0.7)", [](G g) { return Binomial(24, 0.7, g); }, 16.8, 5.04, true},
        {"binomial(100, 0.005)", [](G g) { return Binomial(100, 0.005, g); }, 0.5, 0.4975, true},
        {"binomial(200, 0.996)", [](G g) { return Binomial(200, 0.996, g); }, 199.2, 0.7968,
         true},
        {"binomial(100, 0.3)", [](G g) { return Binomial(100, 0.3, g); }, 30, 21, true},
        {"binomial(1000, 0.8)", [](G g) { return Binomial(1000, 0.8, g); }, 800, 160, true},
        {"binomial(65535, 0.5)", [](G g) { return Binomial(65535, 0.5, g); }, 32767.5,
         16383.75, true},
    };
    std::uint64_t seed = 20240611;
    // Each case has its own seed, so a change in how many numbers one method uses does not disturb
    // the others. A case inserted in the middle shifts the seeds of those after it.
    for (const Distribution& d : cases)
        CheckMoments(d, seed++);
}

// A mixed sequence of every kind of draw, so that the caches take part as well.
std::vector<double> MixedSequence(RandomGenerator& g)
{
    std::vector<double> out;
    // Poisson alternates between two means, and consecutive Binomial calls never share the same n.
    // Figures cached for one call are therefore wrong for the next and must be replaced.
    for (int i = 0; i < 300; ++i) {
        out.push_back(g.Uniform());
        out.push_back(g.Random(17));
        out.push_back(g.Normal(0, 1));
        out.push_back(g.Gamma(i % 9 + 1));
        out.push_back(g.Poisson(i % 2 ? 4.5 : 30));
        out.push_back(g.Binomial(i % 2 ? 20 : 400, 0.35));
        out.push_back(g.Binomial(300, 0.002));
    }
    return out;
}

TEST(Deviates, GeneratorsSeededAlikeGiveTheSameSequence)
{
    RandomGenerator a(4711), b(4711), c(4712);
    const std::vector<double> sa = MixedSequence(a);
    EXPECT_EQ(sa, MixedSequence(b));
    EXPECT_NE(sa, MixedSequence(c));
    // Seeding again restarts the sequence and empties the caches.
    c.Seed(4711);
    // -1 stands for an empty cache: it is no mean or count that can be drawn with, so the first
    // draw after seeding has to work out its figures anew.
    EXPECT_EQ(c.poissonCache().lastMean, -1.0);
    EXPECT_EQ(c.binomialCache().lastN, -1);
    EXPECT_EQ(sa, MixedSequence(c));
}

TEST(Deviates, TheLanguageDrawsFromTheProcessWideGenerator)
{
    InitNumLib();
    EXPECT_EQ(&ProcessRandom(), &ProcessRandom());
    ProcessRandom().Seed(99);
    // The twin has the same seed and gets the same calls in the same order. A function that used
    // one number more or less would make the lines after it differ as well.
    RandomGenerator twin(99);
    ClearCalcErr();
    EXPECT_EQ(CalcRandom(0), twin.Uniform());
    EXPECT_EQ(CalcRandom(10), twin.Random(10));
    EXPECT_EQ(RandNorm(1, 2), twin.Normal(1, 2));
    EXPECT_EQ(RandGamma(7), twin.Gamma(7));
    EXPECT_EQ(RandPoisson(25), twin.Poisson(25));
    EXPECT_EQ(RandBin(50, 0.4), twin.Binomial(50, 0.4));
    EXPECT_EQ(GetCalcErr(), 0);
}

TEST(Deviates, UniformNumbersAndIntegers)
{
    RandomGenerator g(1);
    ClearCalcErr();
    for (int i = 0; i < 1000; ++i) {
        const double u = g.Random(0);
        EXPECT_TRUE(u >= 0 && u < 1);
        // 3e9 is above the largest signed 32-bit integer, 2147483647, and yields a fraction just
        // as 0 does.
        const double big = g.Random(3e9);
        EXPECT_TRUE(big >= 0 && big < 1);
        const double d = g.Random(-6);
        EXPECT_TRUE(d == std::trunc(d) && d >= 0 && d <= 5);
        // 0.3 and -0.4 are not treated like 0: the answer is the whole number 0, not a fraction.
        EXPECT_EQ(g.Random(0.3), 0);
        EXPECT_EQ(g.Random(-0.4), 0);
        EXPECT_EQ(g.Below(1), 0u);
        // A range of 0 gives 0 and must not end in a division by zero.
        EXPECT_EQ(g.Below(0), 0u);
    }
    EXPECT_EQ(GetCalcErr(), 0);
}

TEST(Deviates, ParametersOutsideTheDomain)
{
    RandomGenerator g(2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The limits themselves are outside: a gamma or Poisson parameter of 0, and p at 0 or 1. NaN
    // needs care because comparisons such as mean <= 0 are false for it and would let it pass.
    const std::pair<const char*, std::function<double()>> cases[] = {
        {"gamma(0)", [&] { return g.Gamma(0); }},
        {"gamma(-2)", [&] { return g.Gamma(-2); }},
        {"poisson(0)", [&] { return g.Poisson(0); }},
        {"poisson(-1)", [&] { return g.Poisson(-1); }},
        {"poisson(NaN)", [&] { return g.Poisson(nan); }},
        {"poisson(inf)", [&] { return g.Poisson(std::numeric_limits<double>::infinity()); }},
        {"binomial(10, 0)", [&] { return g.Binomial(10, 0); }},
        {"binomial(10, 1)", [&] { return g.Binomial(10, 1); }},
        {"binomial(0, 0.5)", [&] { return g.Binomial(0, 0.5); }},
        {"binomial(10, NaN)", [&] { return g.Binomial(10, nan); }},
    };
    for (const auto& [what, run] : cases) {
        // Cleared for each case, as a 15 left from the one before would hide a missing report.
        ClearCalcErr();
        EXPECT_EQ(run(), 0) << what;
        EXPECT_EQ(GetCalcErr(), 15) << what;
    }
    // Normal(1e308, 1e308) is 1e308 + 1e308 * d for the generator's next deviate d: with seed 2
    // d lies below 0 and the sum is a number; with seed 4 it lies above 0.8, the sum overflows,
    // and the call reports 15 and gives a uniform number instead.
    RandomGenerator unde(2);
    ClearCalcErr();
    const double tal = unde.Normal(1e308, 1e308);
    EXPECT_EQ(GetCalcErr(), 0);
    EXPECT_TRUE(std::isfinite(tal) && tal < 1e308) << tal;
    RandomGenerator over(4);
    ClearCalcErr();
    const double r = over.Normal(1e308, 1e308);
    EXPECT_EQ(GetCalcErr(), 15);
    EXPECT_TRUE(r >= 0 && r < 1) << r;
}

TEST(Deviates, BinomialAboveOneHalfCountsTheComplement)
{
    RandomGenerator a(5), b(5);
    // With equal seeds, a count of 12 from b must go with 88 from a. 1 - 0.9 is not the same
    // double as 0.1, and both generators must work with the same p to stay in step.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(a.Binomial(100, 0.9), 100 - b.Binomial(100, 1 - 0.9));
}

TEST(Deviates, CachesFollowTheLastParameters)
{
    RandomGenerator g(3);
    g.Poisson(20);
    // The repeated call has the same mean, and the cached figures must still be right after it.
    g.Poisson(20);
    const RandomGenerator::PoissonCache& pc = g.poissonCache();
    EXPECT_EQ(pc.lastMean, 20);
    // For the rejection method, sq is the root of twice the mean and g is mean * log(mean) minus
    // the log gamma of mean + 1.
    EXPECT_EQ(pc.sq, std::sqrt(40.0));
    EXPECT_EQ(pc.alxm, std::log(20.0));
    EXPECT_EQ(pc.g, 20 * std::log(20.0) - GammLn(21));
    g.Poisson(5);
    EXPECT_EQ(g.poissonCache().lastMean, 5);
    // For the product method, the same field g holds exp(-mean) instead.
    EXPECT_EQ(g.poissonCache().g, std::exp(-5.0));
    // Preparing the rejection method for a small mean does not spoil the product method.
    g.PoissonPrep(5);
    // g now holds the figure of the rejection method although the mean is still 5. An unchanged
    // mean alone is therefore not enough for the next draw to reuse g.
    EXPECT_NE(g.poissonCache().g, std::exp(-5.0));
    g.Poisson(5);
    EXPECT_EQ(g.poissonCache().g, std::exp(-5.0));

    g.Binomial(100, 0.3);
    const RandomGenerator::BinomialCache& bc = g.binomialCache();
    EXPECT_EQ(bc.lastN, 100);
    // GammLn(101) is the logarithm of 100 factorial, which depends on n alone.
    EXPECT_EQ(bc.oldg, GammLn(101));
    EXPECT_EQ(bc.lastP, 0.3);
    EXPECT_EQ(bc.plog, std::log(0.3));
    // 1 - 0.3 and 0.7 are the same double, so the exact comparison holds; for another p, 1 - p may
    // have to be written out.
    EXPECT_EQ(bc.pclog, std::log(0.7));
}

}  // namespace
