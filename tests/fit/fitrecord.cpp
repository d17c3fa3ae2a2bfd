// Fit records: the value of every model at x, the layouts a record must fill, and the
// coefficients that the fit dialogs store into tables.

#include "support/exprnavne.h"
#include "graphs/fit/fitrecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Checks the fit record from both ends: evaluating its curve at an x and reading its coefficients
// back by box number. Post builds a record from a model and a flat list of values, and the tests
// hand it to FvalueOK, FitResGyldig, FitResAntalKoef and FitResKoef. What each position in the
// list means depends on the model, so the tables of cases also pin down the layouts. A failed
// evaluation must return false and set y to 0.
tFitRes Post(tDreg t, tDblArr v)
{
    tFitRes R;
    R.FTyp = t;
    R.FVals = std::move(v);
    return R;
}

const double Pi = std::numbers::pi;

TEST(FvalueOK, EveryModelAtX)
{
    // In most layouts a coefficient is followed by its uncertainty, so the logistic M, b, c sit at
    // 0, 2 and 4: 10 / (1 + 4·e^0) = 2. The oscillation and the polynomial store bare
    // coefficients: 2·sin(π + π/2) + 1 = -1, and 1 + 2·2 + 3·4 = 17.
    const struct {
        tDreg t;
        tDblArr v;
        double x;
        double y;
    } cases[] = {
        {Dreg_lin, {2, 0.1, -1, 0.1, 1}, 3, 5},
        {Dreg_Geo, {Pi / 4, 0, 0, 0, 1, 1, 2}, 3, 4},  // slope 1 through (1, 2)
        {Dreg_lin0, {2, 0, 1}, 1.5, 3},               // a stored proportionality: 2x
        {Dreg_pot, {2, 0, 3, 0}, 2, 12},
        {Dreg_exp, {2, 0, 3, 0, 0, 0, 0, 0}, 3, 24},
        {Dreg_Log, {2, 0, 1, 0}, std::exp(1.5), 4},
        {dreg_lgs, {10, 0, 1, 0, 4, 0}, 0, 2},
        {dreg_svg, {2, Pi, Pi / 2, 1}, 1, -1},
        {Dreg_pol, {1, 2, 3}, 2, 17},
        {Dreg_pol, {7}, 123, 7},
    };
    for (const auto& c : cases) {
        double y = -99;
        EXPECT_TRUE(FvalueOK(Post(c.t, c.v), c.x, y)) << int(c.t);
        EXPECT_NEAR(y, c.y, 1e-12) << int(c.t);
    }
}

TEST(FvalueOK, WhereAModelHasNoValueItFailsWithZero)
{
    const double big = std::numeric_limits<double>::max();
    const struct {
        tDreg t;
        tDblArr v;
        double x;
    } cases[] = {
        {Dreg_Log, {2, 0, 1, 0}, 0},
        {Dreg_Log, {2, 0, 1, 0}, -1},
        {Dreg_pot, {0.5, 0, 1, 0}, -4},                  // the root of a negative number
        {Dreg_exp, {-2, 0, 1, 0, 0, 0, 0, 0}, 0.5},
        {Dreg_lin, {big, 0, big, 0, 1}, 10},             // an overflow is no value
        {dreg_lgs, {1, 0, 1, 0, 1, 0}, -1000},           // e^(-b x) beyond the range
        {Dreg_Geo, {Pi / 2, 0, -2, 0, 1, 2, 1}, 5.5},    // vertical at x = 2, far from it
    };
    for (const auto& c : cases) {
        // Starting from -99 shows that y is really written on failure, not just left alone.
        double y = -99;
        EXPECT_FALSE(FvalueOK(Post(c.t, c.v), c.x, y)) << int(c.t) << " at " << c.x;
        EXPECT_EQ(y, 0) << int(c.t);
    }
}

TEST(FvalueOK, AVerticalGeometricLineIsAStrokeAtItsX)
{
    // The line stands at x = 2. At -0.9 the distance is 2.9 and the stroke is still drawn; at -1
    // it is 3 and there is no value.
    const tFitRes R = Post(Dreg_Geo, {-Pi / 2, 0, 2, 0, 1, 2, 1});
    double y = -99;
    EXPECT_TRUE(FvalueOK(R, 2.5, y));
    EXPECT_EQ(y, 0);
    EXPECT_TRUE(FvalueOK(R, -0.9, y));
    EXPECT_FALSE(FvalueOK(R, -1, y));
}

TEST(FvalueOK, AUserFormulaRunsItsCodeOnXAndTheValues)
{
    tTestNavne navne;
    // Order matters: x must take slot 0 and a, b the next two, since the values 2 and -1 are
    // matched to slots by position. At x = 4 this gives 2·4 - 1 = 7.
    navne.Tal("x", 0);
    navne.Tal("a", 0);
    navne.Tal("b", 0);
    tFitRes R = Post(dreg_Brg, {2, -1});
    R.FCode = Kompiler(navne, QStringLiteral("a*x + b"));
    ASSERT_FALSE(R.FCode.IsEmpty());
    double y = 0;
    EXPECT_TRUE(FvalueOK(R, 4, y));
    EXPECT_EQ(y, 7);

    R.FCode = Kompiler(navne, QStringLiteral("ln(x - b)"));
    // With b = -1 the argument is -3 + 1 = -2, which has no logarithm; y still holds 7 from
    // before, so the 0 proves a reset.
    EXPECT_FALSE(FvalueOK(R, -3, y));  // the evaluation fails
    EXPECT_EQ(y, 0);
    R.FCode.Clear();                     // a record from a file without code draws nothing
    EXPECT_FALSE(FvalueOK(R, 4, y));
    EXPECT_FALSE(FitResGyldig(R));
}

TEST(FitRes, ARecordShorterThanItsLayoutIsNoCurve)
{
    // Such records come only from files: each is skipped, never read past its values.
    const tFitRes cases[] = {
        Post(Dreg_pol, {}),
        Post(Dreg_lin, {1, 0, 1, 0}),
        Post(Dreg_Geo, {0.1, 0, 0, 0, 1, 1}),
        Post(Dreg_exp, {2, 0, 1, 0}),
        Post(dreg_lgs, {1, 0, 1, 0, 1}),
        Post(tDreg(12), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
    };
    // The line, for instance, has four of its five values and the geometric line six of seven.
    // Model 12 is refused however many values it brings.
    for (const tFitRes& R : cases) {
        EXPECT_FALSE(FitResGyldig(R)) << int(R.FTyp);
        double y = -99;
        EXPECT_FALSE(FvalueOK(R, 1, y)) << int(R.FTyp);
        EXPECT_EQ(y, 0);
    }
    EXPECT_TRUE(FitResGyldig(Post(Dreg_pol, {1})));
    EXPECT_TRUE(FitResGyldig(Post(dreg_svg, {1, 2, 3, 4})));
}

TEST(FitRes, CoefficientBoxes)
{
    // Boxes skip uncertainties and correlation. The geometric line shows -sin θ, cos θ and c
    // rather than its stored angle: θ = π/6 gives -0.5 and 0.866.
    const struct {
        tDreg t;
        tDblArr v;
        tDblArr bokse;
    } cases[] = {
        {Dreg_lin, {2, 0.1, -1, 0.2, 0.9}, {2, -1}},
        {Dreg_Geo, {Pi / 6, 0.01, 3, 0.1, 0.9, 1, 2}, {-0.5, std::sqrt(3.0) / 2, 3}},
        {Dreg_lin0, {2, 0, 1}, {2}},
        {Dreg_pot, {2, 0.1, 3, 0.2}, {2, 3}},
        {Dreg_exp, {2, 0.1, 3, 0.2, 0.69, 0.05, 1, 0.07}, {2, 3, 0.69, 1}},
        {Dreg_Log, {2, 0.1, 3, 0.2}, {2, 3}},
        {dreg_lgs, {10, 0, 0.5, 0, 4, 0}, {10, 0.5, 4}},
        {dreg_svg, {2, 3, 0.5, 1}, {2, 3, 0.5, 1}},
        {Dreg_pol, {1, 2, 3}, {1}},  // one box: the column that receives c0, c1, c2
        {dreg_Brg, {1, 2}, {}},
    };
    for (const auto& c : cases) {
        const tFitRes R = Post(c.t, c.v);
        ASSERT_EQ(FitResAntalKoef(R), c.bokse.size()) << int(c.t);
        for (Word i = 0; i < c.bokse.size(); ++i) {
            double v = 0;
            ASSERT_TRUE(FitResKoef(R, i, v));
            EXPECT_NEAR(v, c.bokse[i], 1e-15) << int(c.t) << " box " << i;
        }
        double v = 0;
        // One past the last box must fail, except for the polynomial, whose index runs on through
        // the coefficients: index 1 gives c1.
        EXPECT_EQ(FitResKoef(R, Word(c.bokse.size()), v), c.t == Dreg_pol) << int(c.t);
    }
    double v = 0;
    EXPECT_TRUE(FitResKoef(Post(Dreg_pol, {1, 2, 3}), 2, v));  // row 2 of the column
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(FitResKoef(Post(Dreg_pol, {1, 2, 3}), 3, v));
    EXPECT_EQ(FitResAntalKoef(Post(tDreg(12), {})), 0);
}

} // namespace
