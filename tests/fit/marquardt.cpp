// The Levenberg-Marquardt loop: convergence, the damping, trials that cannot be evaluated,
// failures, the iteration limit and the covariance.

#include "graphs/fit/logistic.h"
#include "graphs/fit/marquardt.h"

#include "support/fitdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// y = a0 * e^(a1 * x).
tValiditet Eksp(double x, const tDblArr& a, tDblArr& V)
{
    const double e = std::exp(a[1] * x);
    V[0] = a[0] * e;
    V[1] = e;
    V[2] = a[0] * x * e;
    return va_tal;
}

// Decay data 4 e^(-0.7 x) with a small disturbance, times scale.
tFitData Henfald(double scale = 1)
{
    tFitData d;
    for (int i = 0; i < 12; ++i) {
        d.x.push_back(0.5 * i);
        d.y.push_back(scale * (4 * std::exp(-0.7 * 0.5 * i) + (i % 3 - 1) * 0.01));
    }
    return d;
}

double Chisq(const tFitData& d, const tMrqModel& m, const tDblArr& a)
{
    tDblArr alpha, beta, V(a.size() + 1);
    double chisq = -1;
    Integer n = 0;
    EXPECT_EQ(MrqKoef(d.P(), m, a, alpha, beta, chisq, V, n), 0);
    return chisq;
}

TEST(MrqFit, AnExactFitStopsAtItsSolution)
{
    tFitData d;
    for (int i = 0; i < 8; ++i) {
        d.x.push_back(i);
        d.y.push_back(3 * std::exp(-0.25 * i));
    }
    tDblArr a{2, -0.1};
    const tMrqResultat r = MrqFit(d.P(), Eksp, a);
    ASSERT_TRUE(r.Ok());
    EXPECT_LT(r.Iterationer, 40);
    EXPECT_NEAR(a[0], 3, 1e-12);
    EXPECT_NEAR(a[1], -0.25, 1e-12);
}

TEST(MrqFit, ConvergesWhateverTheScaleOfY)
{
    // A sum of squares that starts below 1e-4 is no reason to stop: data a millionth the size
    // give the same fit, scaled.
    const tFitData d = Henfald();
    const tFitData s = Henfald(1e-6);
    tDblArr a{1, -0.1};
    tDblArr b{1e-6, -0.1};
    const tMrqResultat r = MrqFit(d.P(), Eksp, a);
    const tMrqResultat q = MrqFit(s.P(), Eksp, b);
    ASSERT_TRUE(r.Ok());
    ASSERT_TRUE(q.Ok());
    EXPECT_NEAR(b[0] / a[0], 1e-6, 1e-15);
    EXPECT_NEAR(b[1], a[1], 1e-10);
    EXPECT_NEAR(q.Chisq / r.Chisq, 1e-12, 1e-20);
    EXPECT_EQ(r.Chisq, Chisq(d, Eksp, a));  // the parameters returned are those of the sum
}

// The model, failing (fejl) or giving no number (inf) in the passes over the points whose
// numbers (from 1, the start values) the call-back is given.
tMrqModel Fejlende(int& gennemloeb, std::function<int(int)> udfald)
{
    return [&gennemloeb, udfald](double x, const tDblArr& a, tDblArr& V) {
        if (x == 0)
            ++gennemloeb;
        Eksp(x, a, V);
        const int u = udfald(gennemloeb);
        if (u == 1)
            return va_na;
        if (u == 2)
            V[0] = std::numeric_limits<double>::infinity();
        return va_tal;
    };
}

TEST(MrqFit, ATrialThatCannotBeEvaluatedIsRejectedNotTheEnd)
{
    // The model fails in the first trial and gives no number in the second: the damping rises
    // and the fit goes on to the same solution.
    const tFitData d = Henfald();
    tDblArr ref{1, -0.1};
    ASSERT_TRUE(MrqFit(d.P(), Eksp, ref).Ok());
    int n = 0;
    tDblArr a{1, -0.1};
    const tMrqResultat r = MrqFit(d.P(), Fejlende(n, [](int g) { return g == 2 ? 1 : g == 3 ? 2 : 0; }), a);
    ASSERT_TRUE(r.Ok());
    EXPECT_NEAR(a[0] / ref[0], 1, 1e-8);
    EXPECT_NEAR(a[1] / ref[1], 1, 1e-8);
}

// The decay from (1, -0.1) with the thirty trials after the first failing, which raises the
// damping to its cap, stopped after maxIter steps at the most.
tMrqResultat EfterTrediveAfvisninger(Word maxIter, tDblArr& a)
{
    const tFitData d = Henfald();
    int n = 0;
    a = {1, -0.1};
    return MrqFit(d.P(), Fejlende(n, [](int g) { return g >= 2 && g <= 31 ? 1 : 0; }), a, {.MaxIter = maxIter});
}

TEST(MrqFit, TheDampingIsCappedSoAFitRecoversFromManyRejections)
{
    // The damping stops at its cap of 1e10 (not 1e27); the fit then comes back to full steps
    // and converges within 70 iterations.
    tDblArr a;
    const tMrqResultat r = EfterTrediveAfvisninger(70, a);
    EXPECT_TRUE(r.Ok());
    EXPECT_LT(r.Iterationer, 70);
    const tFitData d = Henfald();
    tDblArr ref{1, -0.1};
    MrqFit(d.P(), Eksp, ref);
    EXPECT_NEAR(a[0] / ref[0], 1, 1e-8);
    EXPECT_LT(r.Gradient, 1e-12);  // the gradient vanishes at the minimum
}

TEST(MrqFit, ASettledSumFarFromTheMinimumIsNotConverged)
{
    // Stopped after the first trial that succeeds at the capped damping, a tiny step that
    // lowered chisq by far less than 1e-6 of itself: the fit has settled, but the parameters are
    // still near the start, where the gradient is large. No solution.
    tDblArr a;
    const tMrqResultat r = EfterTrediveAfvisninger(31, a);
    EXPECT_EQ(r.Udfald, tMrqUdfald::IkkeKonvergeret);
    EXPECT_LE(r.SidsteAendring, 1e-6);
    EXPECT_GT(r.Gradient, 0.1);
    EXPECT_NEAR(a[0], 1, 1e-3);  // the best parameters found, however poor
}

TEST(MrqFit, AFitStillMovingAtTheLimitIsNotConverged)
{
    const tFitData d = Henfald();
    tDblArr a{1, -0.1};
    const double start = Chisq(d, Eksp, a);
    const tMrqResultat r = MrqFit(d.P(), Eksp, a, {.MaxIter = 2});
    EXPECT_EQ(r.Udfald, tMrqUdfald::IkkeKonvergeret);
    EXPECT_EQ(r.Iterationer, 2);
    EXPECT_GT(r.SidsteAendring, 1e-6);
    EXPECT_LT(r.Chisq, start);              // the best parameters found so far
    EXPECT_EQ(r.Chisq, Chisq(d, Eksp, a));

    tDblArr b{1, -0.1};
    EXPECT_EQ(MrqFit(d.P(), Eksp, b, {.MaxIter = 0}).Iterationer, 1);  // 0 runs one step
}

TEST(MrqFit, ATargetSumOfSquaresEndsTheFit)
{
    const tFitData d = Henfald();
    tDblArr a{1, -0.1};
    const double start = Chisq(d, Eksp, a);
    const tMrqResultat r = MrqFit(d.P(), Eksp, a, {.ChisqMaal = start / 2});
    ASSERT_TRUE(r.Ok());
    EXPECT_LT(r.Chisq, start / 2);
    EXPECT_LT(r.Iterationer, 5);
}

TEST(MrqFit, FailuresKeepTheStartValues)
{
    const tFitData d = Henfald();
    const tMrqModel nan = [](double x, const tDblArr& a, tDblArr& V) {
        Eksp(x, a, V);
        V[0] = std::numeric_limits<double>::quiet_NaN();
        return va_tal;
    };
    tDblArr a{1, -0.1};
    tMrqResultat r = MrqFit(d.P(), nan, a);
    EXPECT_EQ(r.Udfald, tMrqUdfald::ModelFejl);  // a NaN sum of squares is no result
    EXPECT_EQ(r.Fejl, MrqModelFejl);
    EXPECT_EQ(a, (tDblArr{1, -0.1}));

    // A parameter without effect leaves the equations singular.
    const tMrqModel uden = [](double x, const tDblArr& a, tDblArr& V) {
        Eksp(x, a, V);
        V[3] = 0;
        return va_tal;
    };
    tDblArr c{1, -0.1, 5};
    r = MrqFit(d.P(), uden, c);
    EXPECT_EQ(r.Udfald, tMrqUdfald::Singulaer);
    EXPECT_EQ(c, (tDblArr{1, -0.1, 5}));

    const tFitData to{{1, 2}, {3, 4}};
    tDblArr e{1, 1, 1};
    EXPECT_EQ(MrqFit(to.P(), LgsModel, e).Udfald, tMrqUdfald::ForFaaPunkter);
    tDblArr tom{1, -0.1};
    EXPECT_EQ(MrqFit(tFitPunkter{}, Eksp, tom).Udfald, tMrqUdfald::ForFaaPunkter);
}

TEST(MrqKovarians, IsTheInverseCurvatureTimesTheResidualVariance)
{
    // For a model linear in its parameters (a line) the covariance is the line's: the squares of
    // LinFit's uncertainties on the diagonal.
    const tDblArr x{1, 2, 3};
    const tDblArr y{1, 3, 4};
    const tMrqModel linje = [](double x, const tDblArr& a, tDblArr& V) {
        V[0] = a[0] * x + a[1];
        V[1] = x;
        V[2] = 1;
        return va_tal;
    };
    tDblArr cov;
    ASSERT_TRUE(MrqKovarians(ArrayPunkter(x, y), linje, {1.5, -1.0 / 3}, cov));
    ASSERT_EQ(cov.size(), 4u);
    EXPECT_NEAR(std::sqrt(cov[0]), 0.2886751, 1e-7);
    EXPECT_NEAR(std::sqrt(cov[3]), 0.6236096, 1e-7);
    EXPECT_EQ(cov[1], cov[2]);
    EXPECT_FALSE(MrqKovarians(ArrayPunkter({1, 2}, {1, 3}), linje, {2, -1}, cov));  // no spread
}

} // namespace
