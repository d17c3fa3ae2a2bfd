#include "engine/numlib/integration.h"

#include "engine/numlib/guarded.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// y_i' = rate_i * y_i, recording the time of every run of the equations, the stored values and
// the reported arithmetic errors; the equations fail from run FailAt on.
class tExpSystem : public tIntegrationsSystem {
public:
    tExpSystem(std::vector<double> y0, std::vector<double> rate) : y(std::move(y0)), Rate(std::move(rate)) {}

    std::vector<double> y;
    std::vector<double> Rate;
    double t = 0;
    std::vector<double> Tider;
    int Gemt = 0;
    std::vector<Integer> Fejl;
    int FailAt = -1;

    std::size_t Antal() const override { return y.size(); }
    void SetIntegrateT(double tid) override { t = tid; }
    bool KoerLigninger() override
    {
        if (int(Tider.size()) == FailAt)
            return false;
        Tider.push_back(t);
        dy.resize(y.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            dy[i] = Rate[i] * y[i];
        return true;
    }
    void Setyarr(std::span<const double> v) override
    {
        y.assign(v.begin(), v.end());
        ++Gemt;
    }
    void GetyArr(tDoubArr v) override { std::copy(y.begin(), y.end(), v.begin()); }
    void GetdyArr(tDoubArr v) override { std::copy(dy.begin(), dy.end(), v.begin()); }
    void RegneFejl(Integer code) override { Fejl.push_back(code); }

private:
    std::vector<double> dy;
};

TEST(IntegrationStep, EachMethodTakesItsStagesAtTheirTimes)
{
    const struct {
        void (tIntegrationsTrin::*step)();
        double y;
        std::vector<double> tider;
    } cases[] = {
        {&tIntegrationsTrin::EulerStep, 1.1, {2.0}},
        {&tIntegrationsTrin::RK2Step, 1.105, {2.0, 2.05}},
        {&tIntegrationsTrin::RK4Step, 1.0 + 0.1 + 0.005 + 0.1 * 0.1 * 0.1 / 6 + 0.1 * 0.1 * 0.1 * 0.1 / 24,
         {2.0, 2.05, 2.05, 2.1}},
    };
    for (const auto& c : cases) {
        tExpSystem s({1.0}, {1.0});
        s.t = 2.0;
        ClearCalcErr();
        tIntegrationsTrin trin(s, 0.1, 2.0);
        (trin.*c.step)();
        EXPECT_NEAR(s.y[0], c.y, 1e-15);
        EXPECT_EQ(s.Tider, c.tider);
        EXPECT_TRUE(s.Fejl.empty());
    }
}

TEST(IntegrationStep, ManyVariablesAdvanceTogether)
{
    // More variables than the work arrays on the stack hold.
    std::vector<double> y0, rate;
    for (int i = 0; i < 12; ++i) {
        y0.push_back(i + 1);
        rate.push_back(-0.5 * i);
    }
    tExpSystem s(y0, rate);
    ClearCalcErr();
    tIntegrationsTrin(s, 0.2, 0.0).EulerStep();
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(s.y[i], y0[i] * (1 + 0.2 * rate[i])) << i;
}

TEST(IntegrationStep, AnOverflowIsReportedAndStoresNothing)
{
    tExpSystem s({1e308, 1.0}, {1e10, 1.0});
    ClearCalcErr();
    tIntegrationsTrin(s, 1.0, 0.0).RK4Step();
    ASSERT_EQ(s.Fejl.size(), 1u);
    EXPECT_NE(s.Fejl[0], 0);
    EXPECT_EQ(s.Gemt, 0);
    EXPECT_EQ(s.y[0], 1e308);
    ClearCalcErr();
}

TEST(IntegrationStep, FailingEquationsEndTheStep)
{
    // The second run of the equations fails: the midpoint's first half is stored, nothing after.
    tExpSystem s({1.0}, {1.0});
    s.FailAt = 1;
    ClearCalcErr();
    tIntegrationsTrin(s, 0.1, 0.0).RK4Step();
    EXPECT_EQ(s.Tider.size(), 1u);
    EXPECT_EQ(s.Gemt, 1);
    EXPECT_DOUBLE_EQ(s.y[0], 1.05);
    EXPECT_TRUE(s.Fejl.empty());
}

}  // namespace
