// The logistic model, its start values and the whole fit.

#include "graphs/fit/logistic.h"
#include "graphs/fit/mrqmodel.h"

#include "support/fitdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

double Lgs(double M, double b, double c, double x)
{
    return M / (1 + c * std::exp(-b * x));
}

// M = 10, b = 0.5, c = 20 at x = 0, 1, ..., 14, with a small alternating disturbance.
tFitData Vaekst(double stoej = 0)
{
    tFitData d;
    for (int i = 0; i < 15; ++i) {
        d.x.push_back(i);
        d.y.push_back(Lgs(10, 0.5, 20, i) + (i % 2 ? stoej : -stoej));
    }
    return d;
}

TEST(LgsModel, ValueAndDerivatives)
{
    const tDblArr a{10, 0.5, 20};
    for (double x : {-3.0, 0.0, 2.5, 9.0}) {
        tDblArr V(4);
        ASSERT_EQ(LgsModel(x, a, V), va_tal);
        EXPECT_DOUBLE_EQ(V[0], Lgs(10, 0.5, 20, x));
        const double h = 1e-6;
        EXPECT_NEAR(V[1], (Lgs(10 + h, 0.5, 20, x) - Lgs(10 - h, 0.5, 20, x)) / (2 * h), 1e-7);
        EXPECT_NEAR(V[2], (Lgs(10, 0.5 + h, 20, x) - Lgs(10, 0.5 - h, 20, x)) / (2 * h), 1e-6);
        EXPECT_NEAR(V[3], (Lgs(10, 0.5, 20 + h, x) - Lgs(10, 0.5, 20 - h, x)) / (2 * h), 1e-7);
    }
    tDblArr V(4);
    EXPECT_EQ(LgsModel(-2000, a, V), va_na);  // e^1000: an overflow is no value
}

TEST(LgsStartGaet, StartsNearTheCurveAndTheFitFindsIt)
{
    const tFitData d = Vaekst();
    double M = 0, b = 0, c = 0;
    ASSERT_EQ(LgsStartGaet(d.P(), M, b, c), 0);
    EXPECT_NEAR(M, 10, 1.5);
    EXPECT_NEAR(b, 0.5, 0.1);
    EXPECT_GT(c, 5);

    tFitRes R;
    Byte start = 99;
    const tMrqResultat r = MrqModelFit(d.P(), dreg_lgs, R, start);
    ASSERT_EQ(start, 0);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(R.FTyp, dreg_lgs);
    ASSERT_EQ(R.FVals.size(), 6u);
    EXPECT_NEAR(R.FVals[0], 10, 1e-10);
    EXPECT_EQ(R.FVals[1], 0);
    EXPECT_NEAR(R.FVals[2], 0.5, 1e-11);
    EXPECT_NEAR(R.FVals[4], 20, 1e-9);
    double y = 0;
    ASSERT_TRUE(FvalueOK(R, 3, y));
    EXPECT_NEAR(y, Lgs(10, 0.5, 20, 3), 1e-11);
}

TEST(LgsStartGaet, Failures)
{
    double M = 0, b = 0, c = 0;
    tFitData d = Vaekst();
    d.y[6] = 0;  // a y = 0 fails at once
    EXPECT_EQ(LgsStartGaet(d.P(), M, b, c), 5);
    // A single usable pair: all pairs share one mean y.
    EXPECT_EQ(LgsStartGaet(ArrayPunkter({1, 2, NaN, 4}, {1, 2, NaN, 3}), M, b, c), 5);
    EXPECT_EQ(LgsStartGaet(ArrayPunkter({}, {}), M, b, c), 5);
    tFitRes R;
    R.FVals = {1};
    Byte start = 0;
    const tMrqResultat r = MrqModelFit(d.P(), dreg_lgs, R, start);
    EXPECT_EQ(start, 5);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(R.FVals, tDblArr{1});
}

TEST(LgsStartGaet, PairsWithAMissingPointOrEqualXAreSkipped)
{
    const tFitData d = Vaekst(0.01);
    double M = 0, b = 0, c = 0;
    ASSERT_EQ(LgsStartGaet(d.P(), M, b, c), 0);

    // Point 7 again, right after itself: the pair (7, 7) tells no growth and is no division by
    // zero; the pair (7, 8) is the one it was.
    tFitData e = d;
    e.x.insert(e.x.begin() + 8, d.x[7]);
    e.y.insert(e.y.begin() + 8, d.y[7]);
    double M2 = 0, b2 = 0, c2 = 0;
    ASSERT_EQ(LgsStartGaet(e.P(), M2, b2, c2), 0);
    EXPECT_EQ(M2, M);
    EXPECT_EQ(b2, b);

    // A missing point drops its two pairs.
    tFitData f = d;
    f.y[5] = NaN;
    ASSERT_EQ(LgsStartGaet(f.P(), M2, b2, c2), 0);
    EXPECT_NE(M2, M);
    EXPECT_NEAR(M2, M, 1);
}

} // namespace
