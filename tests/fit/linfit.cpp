// The straight-line fits: the weighted line with its transforms, the orthogonal line, and the
// power, exponential and logarithmic models fitted as lines.

#include "graphs/fit/geofit.h"
#include "graphs/fit/linearised.h"
#include "graphs/fit/linfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

struct tLinie {
    Byte res = 99;
    double a = 0, b = 0, sa = 0, sb = 0, r = 0;
};

tLinie Lin(const tDblArr& x, const tDblArr& y, tLFus w = LFus_non, tLFLn ln = LFLn_non)
{
    tLinie L;
    L.res = LinFit(ArrayPunkter(x, y), L.a, L.b, L.sa, L.sb, L.r, w, ln);
    return L;
}

TEST(LinFit, TheWorkedCases)
{
    tLinie L = Lin({1, 2}, {1, 3});
    ASSERT_EQ(L.res, 0);
    EXPECT_DOUBLE_EQ(L.a, 2);
    EXPECT_DOUBLE_EQ(L.b, -1);
    EXPECT_DOUBLE_EQ(L.r, 1);
    EXPECT_EQ(L.sa, 0);  // no residual estimate below three points
    EXPECT_EQ(L.sb, 0);

    L = Lin({1, 2, 3}, {1, 3, 4});
    ASSERT_EQ(L.res, 0);
    EXPECT_NEAR(L.a, 1.5, 1e-12);
    EXPECT_NEAR(L.sa, 0.2886751, 1e-7);
    EXPECT_NEAR(L.b, -0.3333333, 1e-7);
    EXPECT_NEAR(L.sb, 0.6236096, 1e-7);
    EXPECT_NEAR(L.r, 0.9819805, 1e-7);
}

TEST(LinFit, MissingPointsAreSkippedUnusableOnesFail)
{
    // A point y = 0 under the logarithm of y fails the fit; the same point missing is skipped.
    EXPECT_EQ(Lin({1, 2, 3}, {1, 0, 4}, LFus_non, LFLn_y).res, 5);
    EXPECT_EQ(Lin({1, 2, 3}, {1, NaN, 4}, LFus_non, LFLn_y).res, 0);
    EXPECT_EQ(Lin({1, -2, 3}, {1, 2, 4}, LFus_non, LFLn_x).res, 5);
    EXPECT_EQ(Lin({1, 2, 3}, {1, -2, 4}, LFus_sqrt, LFLn_non).res, 5);  // a weight from y <= 0
    EXPECT_EQ(Lin({1, 2, 3}, {1, 1e200, 4}, LFus_Log, LFLn_non).res, 5); // y^2 overflows
    EXPECT_EQ(Lin({1, NaN}, {1, 2}).res, 7);
    EXPECT_EQ(Lin({}, {}).res, 7);   // a graph without points (last number -1)
    EXPECT_EQ(Lin({2, 2, 2}, {1, 2, 3}).res, 5);  // all x equal
}

TEST(LinFit, EveryFitStartsWithTheOkFlagSet)
{
    // A fit that met an unusable point must not make the next fit fail at its first missing one.
    EXPECT_EQ(Lin({1, 2, 3}, {1, 0, 4}, LFus_non, LFLn_y).res, 5);
    const tLinie L = Lin({1, 2, 3, 4}, {NaN, 2, 4, 8}, LFus_non, LFLn_y);
    ASSERT_EQ(L.res, 0);
    EXPECT_NEAR(L.a, std::log(2.0), 1e-14);
}

TEST(LinFit, AWeightY2CountsAPointAsSoManyUnweightedOnes)
{
    // Weights 1 and 4 give the line of the unweighted fit with the second kind of point four
    // times over.
    const tLinie w = Lin({1, 2, 3, 4}, {1, 2, 1, 2}, LFus_Log, LFLn_y);
    const tLinie u = Lin({1, 2, 2, 2, 2, 3, 4, 4, 4, 4}, {1, 2, 2, 2, 2, 1, 2, 2, 2, 2},
                         LFus_non, LFLn_y);
    ASSERT_EQ(w.res, 0);
    ASSERT_EQ(u.res, 0);
    EXPECT_NEAR(w.a, u.a, 1e-14);
    EXPECT_NEAR(w.b, u.b, 1e-14);
}

TEST(LinFit, TheUncertaintiesOfAWeightedLnFitDoNotChangeWithTheUnitOfY)
{
    const tDblArr x{0, 1, 2, 3, 4, 5};
    tDblArr y{3.1, 4.4, 7.2, 11.1, 17.6, 27.9};
    const tLinie L = Lin(x, y, LFus_Log, LFLn_y);
    for (double& v : y)
        v *= 1000;
    const tLinie K = Lin(x, y, LFus_Log, LFLn_y);
    ASSERT_EQ(L.res, 0);
    ASSERT_EQ(K.res, 0);
    EXPECT_GT(L.sa, 1e-3);
    EXPECT_NEAR(K.a, L.a, 1e-12);
    EXPECT_NEAR(K.sa / L.sa, 1, 1e-10);
    EXPECT_NEAR(K.b, L.b + std::log(1000.0), 1e-12);
    EXPECT_NEAR(K.sb / L.sb, 1, 1e-10);
}

struct tGeo {
    Byte res = 99;
    double theta = 0, st = 0, c = 0, sc = 0, r = 0, xm = 0, ym = 0;
};

tGeo Geo(const tDblArr& x, const tDblArr& y)
{
    tGeo G;
    G.res = GeoFit(ArrayPunkter(x, y), G.theta, G.st, G.c, G.sc, G.r, G.xm, G.ym);
    return G;
}

TEST(GeoFit, AVerticalLine)
{
    const tGeo G = Geo({2, 2, 2}, {0, 1, 3});
    ASSERT_EQ(G.res, 0);
    EXPECT_EQ(G.theta, std::numbers::pi / 2);
    EXPECT_NEAR(G.c, 2, 1e-15);
    EXPECT_EQ(G.r, 1);
    EXPECT_EQ(G.xm, 2);
    EXPECT_NEAR(G.ym, 4.0 / 3, 1e-15);
    tFitRes R;
    ASSERT_EQ(LinieFit(ArrayPunkter({2, 2, 2}, {0, 1, 3}), Dreg_Geo, LFLn_non, R), 0);
    double y = 1;
    EXPECT_TRUE(FvalueOK(R, 2.5, y));  // drawn as a stroke at x = 2
    EXPECT_FALSE(FvalueOK(R, 6, y));
}

TEST(GeoFit, FailuresAndTwoPoints)
{
    EXPECT_EQ(Geo({1, -1, 0, 0}, {0, 0, 1, -1}).res, 5);  // a symmetric cloud has no direction
    EXPECT_EQ(Geo({1}, {1}).res, 7);
    EXPECT_EQ(Geo({}, {}).res, 7);
    const tGeo G = Geo({0, 1}, {0, 1});
    ASSERT_EQ(G.res, 0);
    EXPECT_NEAR(G.theta, std::numbers::pi / 4, 1e-15);
    EXPECT_EQ(G.st, 0);
    EXPECT_EQ(G.sc, 0);
}

TEST(GeoFit, CollinearPointsHaveNoUncertainty)
{
    // The squared distances across this line sum to a few ulps below 0.
    const tGeo G = Geo({0.3, 0.4, 0.5}, {1.1 * 0.3 + 0.7, 1.1 * 0.4 + 0.7, 1.1 * 0.5 + 0.7});
    ASSERT_EQ(G.res, 0);
    EXPECT_NEAR(std::tan(G.theta), 1.1, 1e-12);
    EXPECT_EQ(G.st, 0);
    EXPECT_EQ(G.sc, 0);
}

TEST(GeoFit, UncertaintiesAgreeWithTheLineForAFlatCloudAndScaleWithTheData)
{
    // Nearly horizontal points about x = 0: the angle's uncertainty is the slope's, and c's is
    // the intercept's.
    tDblArr x{-3, -2, -1, 0, 1, 2, 3};
    tDblArr y{5.02, 4.97, 5.04, 4.98, 5.01, 4.96, 5.03};
    const tGeo G = Geo(x, y);
    const tLinie L = Lin(x, y);
    ASSERT_EQ(G.res, 0);
    EXPECT_NEAR(G.st / L.sa, 1, 1e-3);
    EXPECT_NEAR(G.sc / L.sb, 1, 1e-3);
    for (double& v : x)
        v *= 1000;
    for (double& v : y)
        v *= 1000;
    const tGeo K = Geo(x, y);
    ASSERT_EQ(K.res, 0);
    EXPECT_NEAR(K.theta, G.theta, 1e-14);
    EXPECT_NEAR(K.st / G.st, 1, 1e-9);
    EXPECT_NEAR(K.sc / G.sc, 1000, 1e-6);
}

TEST(LinieFit, TheLogarithmicModelsAndTheirWeights)
{
    // y = 3 x^2 with a disturbance: the power model fits ln y on ln x weighted by y^2, except on
    // a graph with both axes logarithmic, where every point weighs the same.
    const tDblArr x{1, 2, 3, 4, 5};
    const tDblArr y{3.3, 11.5, 27.9, 47.1, 76.2};
    const tFitPunkter p = ArrayPunkter(x, y);
    tFitRes R;
    ASSERT_EQ(LinieFit(p, Dreg_pot, LFLn_non, R), 0);
    ASSERT_EQ(R.FTyp, Dreg_pot);
    const tLinie w = Lin(x, y, LFus_Log, LFLn_xy);
    EXPECT_EQ(R.FVals, (tDblArr{w.a, w.sa, std::exp(w.b), std::fabs(std::exp(w.b) * w.sb)}));
    ASSERT_EQ(LinieFit(p, Dreg_pot, LFLn_xy, R), 0);
    EXPECT_EQ(R.FVals[0], Lin(x, y, LFus_non, LFLn_xy).a);
    EXPECT_NE(R.FVals[0], w.a);

    ASSERT_EQ(LinieFit(p, Dreg_exp, LFLn_y, R), 0);
    EXPECT_EQ(R.FVals[0], std::exp(Lin(x, y, LFus_non, LFLn_y).a));
    ASSERT_EQ(LinieFit(p, Dreg_exp, LFLn_non, R), 0);
    EXPECT_EQ(R.FVals[0], std::exp(Lin(x, y, LFus_Log, LFLn_y).a));

    ASSERT_EQ(LinieFit(p, Dreg_Log, LFLn_non, R), 0);
    const tLinie g = Lin(x, y, LFus_non, LFLn_x);
    EXPECT_EQ(R.FVals, (tDblArr{g.a, g.sa, g.b, g.sb}));
    EXPECT_EQ(LinieFit(ArrayPunkter({0, 1, 2}, {1, 2, 3}), Dreg_Log, LFLn_non, R), 5);
}

TEST(LinieFit, TheExponentialModelsDoublingAndHalvingDistances)
{
    // y = 5 * 0.5^(x/2): k = -ln 2 / 2, halving over x = 2.
    tDblArr x{0, 1, 2, 3, 4};
    tDblArr y;
    for (double v : x)
        y.push_back(5 * std::pow(0.5, v / 2));
    tFitRes R;
    ASSERT_EQ(LinieFit(ArrayPunkter(x, y), Dreg_exp, LFLn_non, R), 0);
    ASSERT_EQ(R.FVals.size(), 8u);
    EXPECT_NEAR(R.FVals[0], std::sqrt(0.5), 1e-14);          // a = e^k
    EXPECT_NEAR(R.FVals[2], 5, 1e-13);                       // b
    EXPECT_NEAR(R.FVals[4], std::log(2.0) / 2, 1e-14);       // |k|
    EXPECT_EQ(R.FVals[5], 0);                                // sk below k * 1e-8 is 0
    EXPECT_NEAR(R.FVals[6], 2, 1e-13);                       // |x2|
    double v = 0;
    ASSERT_TRUE(FvalueOK(R, 6, v));
    EXPECT_NEAR(v, 5.0 / 8, 1e-13);

    // A constant y has k = 0 and no doubling distance: the record stays as it was.
    R.FVals = {1};
    EXPECT_EQ(LinieFit(ArrayPunkter(x, {2, 2, 2, 2, 2}), Dreg_exp, LFLn_non, R),
              LinFitAfledtFejl);
    EXPECT_EQ(R.FVals, tDblArr{1});
}

} // namespace
