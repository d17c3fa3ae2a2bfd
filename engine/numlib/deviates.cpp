/*
 * Draws random deviates by transforming or rejecting the uniform numbers of one 64-bit Mersenne
 * Twister. Small parameters are served by direct methods (products of uniforms, counted trials),
 * larger ones by rejection under a Lorentzian curve, whose candidates come from the tangent of a
 * random angle. The Poisson and binomial methods keep logarithms of their last parameters in
 * caches, so repeated draws with the same parameters skip that work. Bad parameters set CalcErr to
 * 15 and still return a number. The free functions at the end all share the ProcessRandom
 * generator, so each draw moves the sequence on for the others.
 */
#include "engine/numlib/deviates.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/numlib/guarded.h"
#include "engine/numlib/specialfunctions.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Above this mean the rejection method's ratio of two nearly equal large logarithms has lost its
// precision (and beyond about 1e16 it accepts wrong candidates or never accepts one): the deviate
// is drawn from the normal approximation instead, which is exact to far better than that there.
constexpr double kPoissonNormalLimit = 1099511627776.0;  // 2 to the 40th

double Fail(double value = 0.0)
{
    CalcErr = 15;
    return value;
}

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) : engine_(seed) {}

void RandomGenerator::Seed(std::uint64_t seed)
{
    engine_.seed(seed);
    ResetCaches();
}

// The fresh caches hold -1 as last mean, n and p, which no valid parameter equals, so the next
// draw must recompute.
void RandomGenerator::ResetCaches()
{
    poisson_ = PoissonCache{};
    binomial_ = BinomialCache{};
}

double RandomGenerator::Uniform()
{
    // The top 53 bits fill a double's mantissa exactly; the largest result is 1 - 2^-53, so 1 is
    // never returned.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

Cardinal RandomGenerator::Below(Cardinal n)
{
    if (n == 0)
        return 0;
    // Multiply a 32-bit draw by n and keep the high half; the few low halves that would favour
    // some results are drawn again (Lemire's method).
    std::uint64_t m = (engine_() >> 32) * std::uint64_t{n};
    auto low = static_cast<Cardinal>(m);
    if (low < n) {
        // This is 2^32 mod n, the number of low halves to reject: for n = 6 it is 4, so low values
        // 0 to 3 are drawn again. It is always below n, which is why the outer test can skip the
        // division for most draws.
        const Cardinal threshold = static_cast<Cardinal>(-n) % n;
        while (low < threshold) {
            m = (engine_() >> 32) * std::uint64_t{n};
            low = static_cast<Cardinal>(m);
        }
    }
    return static_cast<Cardinal>(m >> 32);
}

double RandomGenerator::Random(double x)
{
    // The negated comparison also sends NaN here, before the conversion to Cardinal below.
    if (x == 0 || !(std::fabs(x) < 2147483647.0))
        return Uniform();
    const auto n = static_cast<Cardinal>(std::fabs(std::nearbyint(x)));
    if (n == 0)
        return 0.0;
    return Below(n);
}

double RandomGenerator::Normal(double mean, double sd)
{
    double u1, s;
    // Picks a point uniformly inside the unit circle. Only the deviate belonging to u1 is used, so
    // nothing is carried over to the next call.
    do {
        u1 = 2 * Uniform() - 1;
        const double u2 = 2 * Uniform() - 1;
        s = u1 * u1 + u2 * u2;
    } while (s >= 1 || s == 0);  // s = 0 would take the logarithm of 0
    const double r = mean + sd * u1 * std::sqrt(-2 * std::log(s) / s);
    if (!std::isfinite(r))
        return Fail(Uniform());
    return r;
}

double RandomGenerator::Gamma(Integer a)
{
    if (a < 1)
        return Fail();
    // The sum of a exponential waiting times is minus the logarithm of a product of a uniforms.
    if (a <= 5) {
        // 1 - U lies in (0, 1], so the product never reaches 0.
        double product = 1;
        for (Integer i = 0; i < a; ++i)
            product *= 1 - Uniform();
        // Subtracting from 0.0 gives +0 rather than -0 when the product is exactly 1.
        return 0.0 - std::log(product);
    }
    // The density peaks at am = a - 1, where the Lorentzian is centred; at y = 0 the ratio e below
    // is 1.
    const double am = a - 1;
    const double s = std::sqrt(2 * am + 1);
    for (;;) {
        double w;
        do
            w = 2 * Uniform() - 1;
        while (w == 0);
        const double q = 2 * Uniform() - 1;
        if (w * w + q * q > 1)
            continue;
        const double y = CalcDiv(q, w);  // the tangent of a uniform angle
        const double x = s * y + am;
        // The density is zero here, and the logarithm below needs a positive x.
        if (x <= 0)
            continue;
        const double e = (1 + y * y) * CalcExp(am * std::log(x / am) - s * y);
        if (Uniform() <= e)
            return x;
    }
}

void RandomGenerator::PoissonPrep(double mean)
{
    // The mean alone does not identify the cache, since g means something else after a
    // product-form draw.
    if (mean == poisson_.lastMean && !poisson_.productForm)
        return;
    poisson_.lastMean = mean;
    poisson_.productForm = false;
    poisson_.sq = std::sqrt(2 * mean);
    poisson_.alxm = std::log(mean);
    poisson_.g = mean * poisson_.alxm - GammLn(mean + 1);
}

double RandomGenerator::TanOfRandomAngle()
{
    for (;;) {
        const double angle = kPi * Uniform();
        double y;
        if (DivOk(y, std::sin(angle), std::cos(angle)) == 0)
            return y;
    }
}

double RandomGenerator::Poisson(double mean)
{
    if (!(mean > 0) || !std::isfinite(mean))
        return Fail();
    if (mean < 12) {
        if (mean != poisson_.lastMean || !poisson_.productForm) {
            poisson_.lastMean = mean;
            poisson_.productForm = true;
            poisson_.g = CalcExp(-mean);
        }
        // em starts at -1 because the factor that ends the loop is not counted. With mean 1, g is
        // about 0.368; draws 0.5 and 0.6 give products 0.5 and 0.3, so the result is 1.
        double em = -1, t = 1;
        do {
            em += 1;
            t *= Uniform();
        } while (t > poisson_.g);
        return em;
    }
    if (mean > kPoissonNormalLimit) {
        // Rounded to the nearest whole number: the continuity correction of the approximation.
        return std::floor(mean + std::sqrt(mean) * Normal(0, 1) + 0.5);
    }
    return PoissonByRejection(mean);
}

double RandomGenerator::PoissonByRejection(double mean)
{
    PoissonPrep(mean);
    for (;;) {
        const double y = TanOfRandomAngle();
        double em = poisson_.sq * y + mean;
        if (em < 0)
            continue;
        em = std::trunc(em);
        // Compares the Poisson probability of em with the Lorentzian. The exponent is 0 at em =
        // mean, and the factor 0.9 keeps the ratio within 1.
        const double t =
            0.9 * (1 + y * y) * CalcExp(em * poisson_.alxm - GammLn(em + 1) - poisson_.g);
        if (Uniform() <= t)
            return em;
    }
}

double RandomGenerator::Binomial(Integer n, double pp)
{
    if (n < 1 || !(pp > 0 && pp < 1))
        return Fail();
    // Works with the smaller of the two probabilities and mirrors the count at the end: for n = 10
    // and pp = 0.7, 2 hits at p = 0.3 are returned as 8.
    const double p = pp <= 0.5 ? pp : 1 - pp;
    const double am = n * p;
    double count;
    if (n < 25) {
        count = 0;
        for (Integer j = 0; j < n; ++j)
            if (Uniform() < p)
                count += 1;
    } else if (am < 1) {
        // Many trials with less than one expected success: the count is drawn as a Poisson deviate
        // of mean am, capped at n.
        const double g = std::exp(-am);
        double t = 1;
        Integer j = -1;
        do {
            ++j;
            t *= Uniform();
        } while (!(t < g || j == n));
        count = j;
    } else {
        count = BinomialByRejection(n, p, am);
    }
    return p != pp ? n - count : count;
}

double RandomGenerator::BinomialByRejection(Integer n, double p, double am)
{
    BinomialCache& c = binomial_;
    // The parts depending on n and on p are refreshed separately, so changing one keeps the
    // logarithms of the other.
    if (n != c.lastN) {
        c.en = n;
        c.oldg = GammLn(c.en + 1);
        c.lastN = n;
    }
    if (p != c.lastP) {
        c.pc = 1 - p;
        c.plog = std::log(p);
        c.pclog = std::log(c.pc);
        c.lastP = p;
    }
    const double sq = std::sqrt(2 * am * c.pc);
    for (;;) {
        const double y = TanOfRandomAngle();
        double em = sq * y + am;
        // Anything below n + 1 truncates to at most n, which keeps the argument of GammLn(c.en -
        // em + 1) at 1 or more.
        if (em < 0 || em >= c.en + 1)
            continue;
        em = std::trunc(em);
        const double t = 1.2 * sq * (1 + y * y) *
                         CalcExp(c.oldg - GammLn(em + 1) - GammLn(c.en - em + 1) + em * c.plog +
                                 (c.en - em) * c.pclog);
        if (Uniform() <= t)
            return em;
    }
}

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

RandomGenerator& ProcessRandom()
{
    // Built at the first call, which is when the clock is read for the seed.
    static RandomGenerator generator(ClockSeed());
    return generator;
}

double CalcRandom(double x)
{
    return ProcessRandom().Random(x);
}

double RandNorm(double mean, double sd)
{
    return ProcessRandom().Normal(mean, sd);
}

double RandGamma(Integer a)
{
    return ProcessRandom().Gamma(a);
}

void PoissonPrep(double mean)
{
    ProcessRandom().PoissonPrep(mean);
}

double RandPoisson(double mean)
{
    return ProcessRandom().Poisson(mean);
}

double RandBin(Integer n, double p)
{
    return ProcessRandom().Binomial(n, p);
}
