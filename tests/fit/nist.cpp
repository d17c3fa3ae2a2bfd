// The fitting engine against the certified values of the NIST Statistical Reference Datasets:
// the straight line (Norris), polynomials (Pontius, Wampler1-5), the logistic model (Rat42) and
// a Gaussian peak (Eckerle4), in significant digits per parameter.

#include "support/nistdata.h"

#include "graphs/fit/linfit.h"
#include "graphs/fit/logistic.h"
#include "graphs/fit/marquardt.h"
#include "graphs/fit/mrqmodel.h"
#include "graphs/fit/polfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

tNistSaet Saet(const std::string& navn)
{
    const tNistSaet s = LaesNist(std::string(QEMO_TEST_DATA_DIR) + "/nist/" + navn + ".dat");
    EXPECT_TRUE(s.Ok()) << navn;
    return s;
}

TEST(Nist, NorrisLineAndItsStandardDeviations)
{
    const tNistSaet s = Saet("Norris");
    ASSERT_EQ(s.par.size(), 2u);
    ASSERT_EQ(s.x.size(), 36u);
    double a = 0, b = 0, sa = 0, sb = 0, r = 0;
    ASSERT_EQ(LinFit(ArrayPunkter(s.x, s.y), a, b, sa, sb, r, LFus_non, LFLn_non), 0);
    EXPECT_GE(Cifre(b, s.par[0].vaerdi), 11);
    EXPECT_GE(Cifre(a, s.par[1].vaerdi), 11);
    EXPECT_GE(Cifre(sb, s.par[0].sd), 11);
    EXPECT_GE(Cifre(sa, s.par[1].sd), 11);
    // R-squared 0.999993745883712.
    EXPECT_GE(Cifre(r * r, 0.999993745883712), 11);
}

TEST(Nist, PolynomialsThroughTheOrthogonalRecurrence)
{
    const struct {
        const char* navn;
        Word grad;
        double cifre;
    } saet[] = {
        // The recurrence alone reaches about 9.4 digits on Wampler1, 3 and 4, 8.8 on Wampler5;
        // its refinement step gets the digits back that the power basis loses.
        {"Pontius", 2, 13}, {"Wampler1", 5, 13}, {"Wampler2", 5, 13},
        {"Wampler3", 5, 12.5}, {"Wampler4", 5, 10.5}, {"Wampler5", 5, 8.5},
    };
    for (const auto& t : saet) {
        const tNistSaet s = Saet(t.navn);
        ASSERT_EQ(s.par.size(), size_t(t.grad) + 1) << t.navn;
        tDblArr c;
        ASSERT_TRUE(PolFit(ArrayPunkter(s.x, s.y), t.grad, c)) << t.navn;
        ASSERT_EQ(c.size(), s.par.size());
        for (size_t j = 0; j < c.size(); ++j)
            EXPECT_GE(Cifre(c[j], s.par[j].vaerdi), t.cifre) << t.navn << " B" << j << " = " << c[j];
    }
}

TEST(Nist, Rat42ThroughTheLogisticModelFromItsOwnStartValues)
{
    // y = b1 / (1 + exp(b2 - b3 x)) is the logistic model with M = b1, c = e^b2, b = b3.
    const tNistSaet s = Saet("Rat42");
    ASSERT_EQ(s.par.size(), 3u);
    const tFitPunkter p = ArrayPunkter(s.x, s.y);
    tFitRes R;
    Byte start = 99;
    const tMrqResultat res = MrqModelFit(p, dreg_lgs, R, start);
    ASSERT_EQ(start, 0);
    ASSERT_TRUE(res.Ok()) << int(res.Udfald);
    const double M = R.FVals[0], b = R.FVals[2], c = R.FVals[4];
    EXPECT_GE(Cifre(M, s.par[0].vaerdi), 10) << M;
    EXPECT_GE(Cifre(c, std::exp(s.par[1].vaerdi)), 10) << c;
    EXPECT_GE(Cifre(b, s.par[2].vaerdi), 10) << b;
    EXPECT_GE(Cifre(res.Chisq, 8.0565229338), 10) << res.Chisq;

    // The covariance at the solution against the certified standard deviations; c's is
    // c times that of b2.
    tDblArr cov;
    const tDblArr a{M, b, c};
    ASSERT_TRUE(MrqKovarians(p, LgsModel, a, cov));
    ASSERT_EQ(cov.size(), 9u);
    EXPECT_GE(Cifre(std::sqrt(cov[0]), s.par[0].sd), 3);
    EXPECT_GE(Cifre(std::sqrt(cov[4]), s.par[2].sd), 3);
    EXPECT_GE(Cifre(std::sqrt(cov[8]) / c, s.par[1].sd), 3);
    EXPECT_EQ(cov[1], cov[3]);
}

// y = b1/b2 * exp(-0.5 ((x - b3)/b2)^2).
tValiditet Eckerle4(double x, const tDblArr& b, tDblArr& V)
{
    const double z = (x - b[2]) / b[1];
    const double e = std::exp(-0.5 * z * z);
    const double y = b[0] / b[1] * e;
    V[0] = y;
    V[1] = e / b[1];
    V[2] = y * (z * z - 1) / b[1];
    V[3] = y * z / b[1];
    return va_tal;
}

TEST(Nist, Eckerle4FromBothStartsWithinTheDefaultIterations)
{
    // From start 1 the third step, nearly undamped, leaps to b2 ~ 6400, where the peak is a
    // flat line: chisq falls there by less than 1 % of what the linear model promised, so the
    // step is refused and the damping rises until the steps stay by the peak; before, it was
    // taken and the fit settled on that plateau with no correct digit.
    const tNistSaet s = Saet("Eckerle4");
    ASSERT_EQ(s.par.size(), 3u);
    const tFitPunkter p = ArrayPunkter(s.x, s.y);
    for (const bool start1 : {true, false}) {
        tDblArr b;
        for (const tNistParameter& q : s.par)
            b.push_back(start1 ? q.start1 : q.start2);
        const tMrqResultat res = MrqFit(p, Eckerle4, b);
        ASSERT_TRUE(res.Ok()) << start1 << " " << int(res.Udfald);
        for (size_t j = 0; j < b.size(); ++j)
            EXPECT_GE(Cifre(b[j], s.par[j].vaerdi), 10) << start1 << " b" << j + 1 << " = " << b[j];
        EXPECT_GE(Cifre(res.Chisq, 1.4635887487E-03), 10) << start1 << " " << res.Chisq;
        EXPECT_LE(res.Gradient, 1e-12) << start1;
    }
}

} // namespace
