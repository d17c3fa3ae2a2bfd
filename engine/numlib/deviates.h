#pragma once

// Random deviates: uniform numbers and integers, and normal, gamma (integer order), Poisson and
// binomial deviates, all drawn from one seeded generator. Two generators seeded alike give the
// same sequence. The expression language draws from the one process-wide generator, seeded from
// the clock when the numeric library starts.
//
// Failures (parameters outside the domain) are reported through CalcErr 15 (engine/numlib/guarded.h).

#include <cstdint>
#include <random>

#include "engine/basetypes.h"

class RandomGenerator {
public:
    // The quantities the Poisson rejection method derives from its last mean. g is e^(-mean)
    // after a draw with a mean below 12, mean ln mean - ln gamma(mean + 1) after one of 12 or more.
    struct PoissonCache {
        double lastMean = -1.0;
        double sq = 0, alxm = 0, g = 0;
        bool productForm = false;  // which of the two meanings g has
    };
    // The quantities the binomial rejection method derives from its last n and p.
    struct BinomialCache {
        Integer lastN = -1;
        double en = 0, oldg = 0;
        double lastP = -1.0;
        double pc = 0, plog = 0, pclog = 0;
    };

    explicit RandomGenerator(std::uint64_t seed);

    // Restarts the sequence from a seed and empties the caches.
    void Seed(std::uint64_t seed);
    void ResetCaches();

    // A uniform Double in [0, 1) with 53 random bits.
    double Uniform();
    // A uniform integer from 0 to n - 1, without bias (0 for n = 0).
    Cardinal Below(Cardinal n);

    // random(x): U when x is 0 or |x| >= 2147483647, else a whole number from 0 to |round(x)| - 1.
    double Random(double x);
    // mean + sd times a standard normal deviate, by the polar method.
    double Normal(double mean, double sd);
    // The waiting time to the a-th event of unit rate.
    double Gamma(Integer a);
    // Refreshes the Poisson cache for the rejection method.
    void PoissonPrep(double mean);
    double Poisson(double mean);
    // The number of successes in n trials of probability p.
    double Binomial(Integer n, double p);

    const PoissonCache& poissonCache() const { return poisson_; }
    const BinomialCache& binomialCache() const { return binomial_; }

private:
    // tan(pi U) as sin over cos; an angle whose tangent cannot be formed is drawn again.
    double TanOfRandomAngle();
    double PoissonByRejection(double mean);
    double BinomialByRejection(Integer n, double p, double am);

    std::mt19937_64 engine_;
    PoissonCache poisson_;
    BinomialCache binomial_;
};

// A seed taken from the clock.
std::uint64_t ClockSeed();

// The process-wide generator of the expression language.
RandomGenerator& ProcessRandom();

// The language's routines, on the process-wide generator.
double CalcRandom(double x);
double RandNorm(double mean, double sd);
double RandGamma(Integer a);
void PoissonPrep(double mean);
double RandPoisson(double mean);
double RandBin(Integer n, double p);
