// Adaptive sampling of parametric curves: straight stretches collapse, bends are refined down to the
// finest step and no further, samples stay within the parameter range, failed points collapse, and
// logarithmic axes are tested in log units.

#include "datamodel/paramsampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// A window of 0..10 on both axes at 50 pixels per unit.
tAkseVindue Vindue(double xmin = 0, double xmax = 10, double ymin = 0, double ymax = 10, double a = 50)
{
    tAkseVindue v;
    v.xmin = xmin;
    v.xmax = xmax;
    v.ax = a;
    v.ymin = ymin;
    v.ymax = ymax;
    v.ay = a;
    return v;
}

std::vector<tParamPunkt> Sampl(const tAkseVindue& v, double t0, double t1, const tKurveFunk& f,
                               size_t max = 20000)
{
    std::vector<tParamPunkt> p;
    EXPECT_TRUE(SamplParamKurve(v, t0, t1, f, max, p));
    return p;
}

tParamPunkt P(double x, double y)
{
    return {0, x, y, true};
}

// Every sample lies in [lo, hi], in order, and holds the curve's point.
void TjekPunkter(const std::vector<tParamPunkt>& p, double lo, double hi, const tKurveFunk& f)
{
    ASSERT_FALSE(p.empty());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_GE(p[i].t, lo);
        EXPECT_LE(p[i].t, hi);
        if (i > 0) {
            EXPECT_GT(p[i].t, p[i - 1].t);
        }
        double x, y;
        if (p[i].gyldig && f(p[i].t, x, y)) {
            EXPECT_EQ(p[i].x, x);
            EXPECT_EQ(p[i].y, y);
        } else {
            EXPECT_FALSE(p[i].gyldig);
        }
    }
}

TEST(ParamSampling, AStraightLineKeepsItsEndsAndTheFirstMidpoint)
{
    const tKurveFunk linje = [](double t, double& x, double& y) {
        x = t;
        y = 2 * t;
        return true;
    };
    const auto p = Sampl(Vindue(), 0, 10, linje);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].t, 0);
    EXPECT_DOUBLE_EQ(p[1].t, 10.0 / 66);
    EXPECT_EQ(p[2].t, 10);  // the end itself, not 33 rounded steps
    EXPECT_EQ(p[2].y, 20);
}

TEST(ParamSampling, ABendIsRefinedToTheFinestStepAndNoFurther)
{
    // A V whose corner at t = 0 lies inside the middle of the 33 intervals.
    const tKurveFunk v = [](double t, double& x, double& y) {
        x = t;
        y = std::fabs(t);
        return true;
    };
    const double span = 2;
    const auto p = Sampl(Vindue(-1, 1, 0, 1, 200), -1, 1, v);
    TjekPunkter(p, -1, 1, v);
    double naermest = 1;
    double mindsteAfstand = span;
    for (size_t i = 0; i < p.size(); ++i) {
        naermest = std::min(naermest, std::fabs(p[i].t));
        if (i > 0)
            mindsteAfstand = std::min(mindsteAfstand, p[i].t - p[i - 1].t);
    }
    // Halved until the half-interval is below span / 16000: nine halvings of span / 33.
    const double finest = span / 33 / 512;
    EXPECT_LT(naermest, 2 * finest);
    EXPECT_GE(mindsteAfstand, finest * (1 - 1e-9));
    // The two straight arms collapse to a few points.
    EXPECT_LT(p.size(), 30u);
}

TEST(ParamSampling, ACurvedStretchKeepsItsChordsWithinAPixel)
{
    const tKurveFunk sinus = [](double t, double& x, double& y) {
        x = t;
        y = 4 + 3 * std::sin(t);
        return true;
    };
    const tAkseVindue w = Vindue();
    const auto p = Sampl(w, 0, 10, sinus);
    TjekPunkter(p, 0, 10, sinus);
    EXPECT_GT(p.size(), 34u);
    for (size_t i = 1; i < p.size(); ++i) {
        const double tm = (p[i - 1].t + p[i].t) / 2;
        double x, y;
        sinus(tm, x, y);
        const double korde = p[i - 1].y + (p[i].y - p[i - 1].y) * (x - p[i - 1].x) / (p[i].x - p[i - 1].x);
        EXPECT_LT(std::fabs(korde - y) * w.ay, 1.0) << "between t = " << p[i - 1].t << " and " << p[i].t;
    }
}

TEST(ParamSampling, PointsThatCannotBeComputedCollapseIntoOneFailure)
{
    const tKurveFunk rod = [](double t, double& x, double& y) {
        if (t < 0)
            return false;
        x = t;
        y = std::sqrt(t);
        return true;
    };
    const auto p = Sampl(Vindue(-1, 1, 0, 1, 200), -1, 1, rod);
    ASSERT_GE(p.size(), 3u);
    EXPECT_FALSE(p[0].gyldig);
    EXPECT_EQ(p[0].t, -1);
    // Failed points sit at the window's lower corner.
    EXPECT_EQ(p[0].x, -1);
    EXPECT_EQ(p[0].y, 0);
    // A failure is added after a failure only while a single point is stored.
    for (size_t i = 2; i < p.size(); ++i)
        EXPECT_FALSE(!p[i].gyldig && !p[i - 1].gyldig) << i;
    size_t forste = 0;
    while (forste < p.size() && !p[forste].gyldig)
        ++forste;
    ASSERT_LT(forste, p.size());
    EXPECT_GE(p[forste].t, 0);
    EXPECT_LT(p[forste].t, 2 * 2.0 / 33 / 512);
    EXPECT_EQ(p.back().t, 1);
}

TEST(ParamSampling, ANumberOutOfRangeIsAFailedPoint)
{
    const tKurveFunk pol = [](double t, double& x, double& y) {
        x = t;
        y = t < 5 ? 1.0 : (t < 6 ? std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::quiet_NaN());
        return true;
    };
    const auto p = Sampl(Vindue(), 0, 10, pol);
    bool fejlet = false;
    for (const tParamPunkt& q : p) {
        if (q.gyldig)
            EXPECT_TRUE(std::isfinite(q.y));
        else
            fejlet = true;
    }
    EXPECT_TRUE(fejlet);
    EXPECT_FALSE(p.back().gyldig);
}

TEST(ParamSampling, ALogarithmicAxisTestsStraightnessInLogUnits)
{
    const tKurveFunk eksp = [](double t, double& x, double& y) {
        x = t;
        y = std::exp(t);
        return true;
    };
    tAkseVindue lin = Vindue(0, 10, 1, 20000, 1);
    tAkseVindue log = Vindue(0, 10, 1, 20000, 50);
    log.ylog = true;
    EXPECT_EQ(Sampl(log, 0, 10, eksp).size(), 3u);
    EXPECT_GT(Sampl(lin, 0, 10, eksp).size(), 10u);
}

TEST(ParamSampling, AReversedRangeIsRefinedLikeAForwardOne)
{
    const tKurveFunk v = [](double t, double& x, double& y) {
        x = t;
        y = std::fabs(t);
        return true;
    };
    const auto frem = Sampl(Vindue(-1, 1, 0, 1, 200), -1, 1, v);
    const auto tilbage = Sampl(Vindue(-1, 1, 0, 1, 200), 1, -1, v);
    EXPECT_EQ(tilbage.front().t, 1);
    EXPECT_EQ(tilbage.back().t, -1);
    EXPECT_NEAR(double(tilbage.size()), double(frem.size()), 2);
}

TEST(ParamSampling, TheStoreIsBounded)
{
    const tKurveFunk stoej = [](double t, double& x, double& y) {
        x = t;
        y = 5 + 4 * std::sin(1000 * t);
        return true;
    };
    std::vector<tParamPunkt> p;
    ASSERT_TRUE(SamplParamKurve(Vindue(), 0, 10, stoej, 100, p));
    EXPECT_EQ(p.size(), 100u);
    ASSERT_TRUE(SamplParamKurve(Vindue(), 0, 10, stoej, 16001, p));
    EXPECT_LE(p.size(), 16001u);
    EXPECT_GT(p.size(), 1000u);
}

TEST(ParamSampling, WhatCannotBeSampledFails)
{
    const tKurveFunk f = [](double t, double& x, double& y) {
        x = y = t;
        return true;
    };
    std::vector<tParamPunkt> p{tParamPunkt{}};
    EXPECT_FALSE(SamplParamKurve(Vindue(), 3, 3, f, 100, p));
    EXPECT_TRUE(p.empty());
    EXPECT_FALSE(SamplParamKurve(Vindue(0, 10, 0, 10, 0), 0, 1, f, 100, p));  // no scale
    EXPECT_FALSE(SamplParamKurve(Vindue(), -1e308, 1e308, f, 100, p));      // span overflows
    EXPECT_FALSE(SamplParamKurve(Vindue(), 0, std::numeric_limits<double>::infinity(), f, 100, p));
    EXPECT_FALSE(SamplParamKurve(Vindue(), 0, 1e-320, f, 100, p));            // no finest step
}

TEST(ParamSampling, StraightLineTest)
{
    const tAkseVindue v = Vindue();  // tolerance 0.1 / 50 = 0.002 on both axes
    struct Tilfaelde {
        tParamPunkt a, b, c;
        bool ret;
    };
    const Tilfaelde tilfaelde[] = {
        {P(1, 1), P(2, 2), P(3, 3), true},
        {P(1, 1), P(2, 2.001), P(3, 3), true},
        {P(1, 1), P(2, 2.003), P(3, 3), false},
        // Steep: the deviation is measured along y at the middle's x.
        {P(1, 1), P(1.0005, 5), P(1.001, 9), true},
        {P(1, 1), P(1.003, 5), P(1, 9), false},
        // Flat and short.
        {P(1, 1), P(1.001, 1.001), P(1.0015, 1), true},
        // All three beyond one edge: nothing of it shows.
        {P(-1, 1), P(-5, 8), P(-2, 3), true},
        {P(1, 11), P(5, 18), P(2, 13), true},
        {P(-1, 1), P(5, 8), P(-2, 3), false},
    };
    for (const Tilfaelde& t : tilfaelde)
        EXPECT_EQ(PaaRetLinje(v, 0.002, 0.002, t.a, t.b, t.c), t.ret)
            << t.a.x << "," << t.a.y << " " << t.b.x << "," << t.b.y << " " << t.c.x << "," << t.c.y;

    tAkseVindue log = v;
    log.xlog = true;
    EXPECT_TRUE(PaaRetLinje(log, 0.002, 0.002, P(1, 1), P(std::exp(1), 2), P(std::exp(2), 3)));
    EXPECT_FALSE(PaaRetLinje(log, 0.002, 0.002, P(0, 1), P(1, 2), P(2, 3)));  // not positive
}

}  // namespace
