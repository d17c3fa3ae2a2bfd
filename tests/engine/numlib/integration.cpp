#include "engine/numlib/integration.h"

#include "engine/numlib/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// y_i' = rate_i * y_i, recording the time of every run of the equations, the stored values and
// the reported arithmetic errors; the equations fail from run FailAt on.
class tExpSystem final : public tIntegrationsSystem {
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

// What a step left: the values stored each time (their bits), the stage times, the reported
// codes and CalcErr.
struct tSpor {
    std::vector<std::vector<std::uint64_t>> gemt;
    std::vector<double> tider;
    std::vector<Integer> fejl;
    Integer calcErr = 0;
    bool operator==(const tSpor&) const = default;
};

// tExpSystem that records every store.
class tSporSystem final : public tIntegrationsSystem {
public:
    tSporSystem(std::vector<double> y0, std::vector<double> rate) : FSystem(std::move(y0), std::move(rate)) {}
    tSpor Spor;

    std::size_t Antal() const override { return FSystem.Antal(); }
    void SetIntegrateT(double t) override { FSystem.SetIntegrateT(t); }
    bool KoerLigninger() override { return FSystem.KoerLigninger(); }
    void Setyarr(std::span<const double> v) override
    {
        std::vector<std::uint64_t> bits;
        for (double x : v)
            bits.push_back(std::bit_cast<std::uint64_t>(x));
        Spor.gemt.push_back(bits);
        FSystem.Setyarr(v);
    }
    void GetyArr(tDoubArr v) override { FSystem.GetyArr(v); }
    void GetdyArr(tDoubArr v) override { FSystem.GetdyArr(v); }
    void RegneFejl(Integer code) override { Spor.fejl.push_back(code); }

    tExpSystem FSystem;
};

using tMetode = void (tIntegrationsTrinAf<tSporSystem>::*)();
constexpr tMetode Metoder[] = {&tIntegrationsTrinAf<tSporSystem>::EulerStep, &tIntegrationsTrinAf<tSporSystem>::RK2Step,
                               &tIntegrationsTrinAf<tSporSystem>::RK4Step};

tSpor Trin(tMetode metode, tRegning regning, const std::vector<double>& y0, const std::vector<double>& rate, double h)
{
    tSporSystem s(y0, rate);
    ClearCalcErr();
    tIntegrationsTrinAf<tSporSystem> trin(s, h, 0.0, regning);
    (trin.*metode)();
    s.Spor.tider = s.FSystem.Tider;
    s.Spor.calcErr = CalcErr;
    ClearCalcErr();
    return s.Spor;
}

// The direct way gives every stored bit, stage time and error code the guarded way gives, also
// where an operation overflows, meets NaN or an infinity, gives a product the guard flushes to 0
// (below its normal range, or at its edge), a zero of either sign, or a subnormal.
TEST(IntegrationStep, TheDirectWayGivesWhatTheGuardedWayGives)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* hvad;
        std::vector<double> y0, rate;
        double h;
    } tilfaelde[] = {
        {"plain", {1.0, -2.0}, {-0.5, 3.0}, 0.01},
        {"a stage overflows", {1e300, 1.0}, {1e10, 1.0}, 1.0},
        {"the second value overflows", {1.0, 1e300}, {1.0, 1e300}, 1.0},
        {"a sum overflows, the product does not", {1.7e308, 1.0}, {1e-4, 1.0}, 1e3},
        // h k = 2^1023, which the guard takes for an overflow by its operands' exponents, and
        // y0 + h k = 0.
        {"a product at the guard's upper edge", {-std::ldexp(1.0, 1023)}, {-std::ldexp(1.0, -1023)},
         std::ldexp(1.0, 1023)},
        {"a product flushed to 0", {1e-160, 1.0}, {-1.0, 1.0}, 1e-160},
        {"a product at the guard's lower edge", {std::ldexp(1.9, -1022), 1.0}, {1.0, 1.0}, 1.9},
        {"a product just normal", {std::ldexp(1.0, -1000), 1.0}, {1.0, 1.0}, std::ldexp(1.0, -21)},
        {"a subnormal value", {1e-310, 2.0}, {1.0, 1.0}, 0.5},
        {"zeros of both signs", {0.0, -0.0}, {1.0, -1.0}, 0.1},
        {"a zero derivative", {-0.0, 5.0}, {0.0, 0.0}, 3.0},
        {"a NaN derivative", {1.0, 2.0}, {NaN, 1.0}, 0.1},
        {"an infinite derivative", {1.0, 2.0}, {1.0, Inf}, 0.1},
        {"an infinite value", {Inf, 2.0}, {0.5, 1.0}, 0.1},
        {"values of the guard's top range", {std::ldexp(1.0, 1023), -std::ldexp(1.5, 1023)}, {-1.0, 1.0}, 1.0},
    };
    for (const auto& c : tilfaelde) {
        for (const tMetode metode : Metoder) {
            const tSpor vagtet = Trin(metode, tRegning::Vagtet, c.y0, c.rate, c.h);
            const tSpor direkte = Trin(metode, tRegning::Direkte, c.y0, c.rate, c.h);
            EXPECT_TRUE(direkte == vagtet) << c.hvad;
        }
    }
    // The cases reach what they are about: the guarded way reports the overflow.
    EXPECT_FALSE(Trin(Metoder[2], tRegning::Vagtet, {1e300, 1.0}, {1e10, 1.0}, 1.0).fejl.empty());
    EXPECT_EQ(Trin(Metoder[0], tRegning::Vagtet, {1e-160, 1.0}, {-1.0, 1.0}, 1e-160).gemt.at(0).at(0),
              std::bit_cast<std::uint64_t>(1e-160));
}

// The same over many systems of numbers drawn from the whole range, edges included.
TEST(IntegrationStep, TheDirectWayAgreesOverTheWholeRange)
{
    std::mt19937_64 gen(20240611);
    const double saerlige[] = {0.0, -0.0, 1.0, -1.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
    const auto tal = [&] {
        if (gen() % 8 == 0)
            return saerlige[gen() % std::size(saerlige)];
        // An exponent from the whole range, weighted towards its ends.
        const int e = int(gen() % 2200) - 1100;
        const double m = 1.0 + double(gen() % (1u << 20)) / (1u << 20);
        return (gen() % 2 ? -1.0 : 1.0) * std::ldexp(m, std::clamp(e, -1074, 1023));
    };
    int forskellige = 0;
    for (int n = 0; n < 20000; ++n) {
        const std::size_t antal = 1 + gen() % 3;
        std::vector<double> y0, rate;
        for (std::size_t i = 0; i < antal; ++i) {
            y0.push_back(tal());
            rate.push_back(tal());
        }
        const double h = tal();
        for (const tMetode metode : Metoder) {
            const tSpor vagtet = Trin(metode, tRegning::Vagtet, y0, rate, h);
            const tSpor direkte = Trin(metode, tRegning::Direkte, y0, rate, h);
            if (!(direkte == vagtet))
                ++forskellige;
        }
    }
    EXPECT_EQ(forskellige, 0);
}

}  // namespace
