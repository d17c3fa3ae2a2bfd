#include "engine/numlib/integration.h"

#include "engine/numlib/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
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

// What a step left in its system: the values (their bits), the times and number of the runs of
// the equations, the reported codes and CalcErr.
struct tUdfald {
    std::vector<std::uint64_t> y;
    std::vector<double> tider;
    std::vector<Integer> fejl;
    Integer calcErr = 0;
    bool operator==(const tUdfald&) const = default;
};

std::vector<std::uint64_t> Bits(const std::vector<double>& v)
{
    std::vector<std::uint64_t> b;
    for (double x : v)
        b.push_back(std::bit_cast<std::uint64_t>(x));
    return b;
}

enum tMetode { Euler, RK2, RK4 };
constexpr tMetode Metoder[] = {Euler, RK2, RK4};

tUdfald Vagtet(tMetode metode, const std::vector<double>& y0, const std::vector<double>& rate, double h)
{
    tExpSystem s(y0, rate);
    ClearCalcErr();
    tIntegrationsTrin trin(s, h, 0.0);
    if (metode == Euler)
        trin.EulerStep();
    else if (metode == RK2)
        trin.RK2Step();
    else
        trin.RK4Step();
    const tUdfald u{Bits(s.y), s.Tider, s.Fejl, CalcErr};
    ClearCalcErr();
    return u;
}

// The equations of tExpSystem over a system that holds its values back, for the direct step.
class tHoldtExp {
public:
    tHoldtExp(std::vector<double> y0, std::vector<double> rate) : y(std::move(y0)), Rate(std::move(rate)) {}

    std::vector<double> y;
    std::vector<double> Rate;
    std::vector<double> Tider;
    Word Koersler = 0;

    std::size_t Antal() const { return y.size(); }
    double* Arbejde()
    {
        FArbejde.resize(6 * y.size());
        return FArbejde.data();
    }
    void Start(double* v)
    {
        std::copy(y.begin(), y.end(), v);
        FStadie = y;
    }
    void Stadie(std::size_t i, double v) { FStadie.at(i) = v; }
    bool Koer(double t, double* k)
    {
        Tider.push_back(t);
        for (std::size_t i = 0; i < y.size(); ++i)
            k[i] = Rate[i] * FStadie[i];
        return true;
    }
    void Slut(const double* v, const double*, Word koersler)
    {
        y.assign(v, v + y.size());
        Koersler = koersler;
    }

private:
    std::vector<double> FArbejde;
    std::vector<double> FStadie;  // the values the next run of the equations takes
};

// The direct step, or nothing when it gives up (and then it leaves the values and CalcErr as they
// were).
std::optional<tUdfald> Direkte(tMetode metode, const std::vector<double>& y0, const std::vector<double>& rate, double h)
{
    tHoldtExp s(y0, rate);
    ClearCalcErr();
    tDirekteTrinAf<tHoldtExp> trin(s, h, 0.0);
    const bool ok = metode == Euler ? trin.EulerStepOk() : metode == RK2 ? trin.RK2StepOk() : trin.RK4StepOk();
    const Integer calcErr = CalcErr;
    ClearCalcErr();
    if (!ok) {
        EXPECT_EQ(Bits(s.y), Bits(y0));
        EXPECT_EQ(calcErr, 0);
        return std::nullopt;
    }
    EXPECT_EQ(s.Koersler, s.Tider.size());
    return tUdfald{Bits(s.y), s.Tider, {}, calcErr};
}

// The direct step gives every bit, stage time and error code the guarded step gives, or gives the
// step up: also where an operation overflows, meets NaN or an infinity, gives a product the guard
// flushes to 0 (below its normal range, or at its edge), a zero of either sign, or a subnormal.
TEST(IntegrationStep, TheDirectStepGivesWhatTheGuardedStepGivesOrGivesUp)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* hvad;
        std::vector<double> y0, rate;
        double h;
    } tilfaelde[] = {
        {"plain", {1.0, -2.0}, {-0.5, 3.0}, 0.01},
        {"a subnormal value", {1e-310, 2.0}, {1.0, 1.0}, 0.5},
        {"a product just normal", {std::ldexp(1.0, -1000), 1.0}, {1.0, 1.0}, std::ldexp(1.0, -21)},
        {"a stage overflows", {1e300, 1.0}, {1e10, 1.0}, 1.0},
        {"the second value overflows", {1.0, 1e300}, {1.0, 1e300}, 1.0},
        {"a sum overflows, the product does not", {1.7e308, 1.0}, {1e-4, 1.0}, 1e3},
        // h k = 2^1023, which the guard takes for an overflow by its operands' exponents, and
        // y0 + h k = 0.
        {"a product at the guard's upper edge", {-std::ldexp(1.0, 1023)}, {-std::ldexp(1.0, -1023)},
         std::ldexp(1.0, 1023)},
        {"a product flushed to 0", {1e-160, 1.0}, {-1.0, 1.0}, 1e-160},
        {"a product at the guard's lower edge", {std::ldexp(1.9, -1022), 1.0}, {1.0, 1.0}, 1.9},
        {"zeros of both signs", {0.0, -0.0}, {1.0, -1.0}, 0.1},
        {"a zero derivative", {-0.0, 5.0}, {0.0, 0.0}, 3.0},
        {"a NaN derivative", {1.0, 2.0}, {NaN, 1.0}, 0.1},
        {"an infinite derivative", {1.0, 2.0}, {1.0, Inf}, 0.1},
        {"an infinite value", {Inf, 2.0}, {0.5, 1.0}, 0.1},
        {"values of the guard's top range", {std::ldexp(1.0, 1023), -std::ldexp(1.5, 1023)}, {-1.0, 1.0}, 1.0},
        // More variables, with the one that fails among them: the second of three, the third, the
        // fourth and the fifth.
        {"five plain values", {1.0, -2.0, 0.5, 3.0, -1.0}, {-0.5, 3.0, 2.0, -1.0, 0.25}, 0.01},
        {"the second of three flushed to 0", {1.0, 1e-160, 2.0}, {1.0, -1.0, 1.0}, 1e-160},
        {"the third value overflows", {1.0, -2.0, 1e300}, {0.5, 1.0, 1e10}, 1.0},
        {"a NaN derivative in the fourth", {1.0, 2.0, 3.0, 4.0}, {1.0, 1.0, 1.0, NaN}, 0.1},
        {"an infinite fifth value", {1.0, 2.0, 3.0, 4.0, Inf}, {1.0, -1.0, 1.0, -1.0, 0.5}, 0.1},
    };
    for (const auto& c : tilfaelde) {
        for (const tMetode metode : Metoder) {
            SCOPED_TRACE(::testing::Message() << c.hvad << ", method " << int(metode));
            const std::optional<tUdfald> direkte = Direkte(metode, c.y0, c.rate, c.h);
            if (direkte) {
                EXPECT_TRUE(*direkte == Vagtet(metode, c.y0, c.rate, c.h));
            }
        }
    }
    // The cases reach what they are about: ordinary numbers go the direct way, the guarded step
    // reports the overflow and flushes the tiny product, and the direct one gives those up.
    for (const tMetode metode : Metoder) {
        EXPECT_TRUE(Direkte(metode, {1.0, -2.0}, {-0.5, 3.0}, 0.01).has_value());
        EXPECT_FALSE(Direkte(metode, {1e300, 1.0}, {1e10, 1.0}, 1.0).has_value());
        EXPECT_FALSE(Direkte(metode, {1e-160, 1.0}, {-1.0, 1.0}, 1e-160).has_value());
        EXPECT_TRUE(Direkte(metode, {1.0, -2.0, 0.5, 3.0, -1.0}, {-0.5, 3.0, 2.0, -1.0, 0.25}, 0.01).has_value());
        EXPECT_FALSE(Direkte(metode, {1.0, 1e-160, 2.0}, {1.0, -1.0, 1.0}, 1e-160).has_value());
        EXPECT_FALSE(Direkte(metode, {1.0, -2.0, 1e300}, {0.5, 1.0, 1e10}, 1.0).has_value());
    }
    EXPECT_FALSE(Vagtet(RK4, {1e300, 1.0}, {1e10, 1.0}, 1.0).fejl.empty());
    EXPECT_EQ(Vagtet(Euler, {1e-160, 1.0}, {-1.0, 1.0}, 1e-160).y.at(0), std::bit_cast<std::uint64_t>(1e-160));
}

// The same over many systems of numbers drawn from the whole range, edges included; most of
// the steps the direct way does not give up.
TEST(IntegrationStep, TheDirectStepAgreesOverTheWholeRange)
{
    std::mt19937_64 gen(20240611);
    const double saerlige[] = {0.0, -0.0, 1.0, -1.0, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
    const auto tal = [&] {
        const unsigned slags = gen() % 16;
        if (slags == 0)
            return saerlige[gen() % std::size(saerlige)];
        // An exponent from the whole range, or one of the size of ordinary numbers.
        const int e = slags < 4 ? int(gen() % 2200) - 1100 : int(gen() % 80) - 40;
        const double m = 1.0 + double(gen() % (1u << 20)) / (1u << 20);
        return (gen() % 2 ? -1.0 : 1.0) * std::ldexp(m, std::clamp(e, -1074, 1023));
    };
    int forskellige = 0;
    int direkte = 0;
    int alle = 0;
    for (int n = 0; n < 20000; ++n) {
        // Now and then more variables than a step keeps on the native stack.
        const std::size_t antal = gen() % 16 == 0 ? 9 + gen() % 4 : 1 + gen() % 3;
        std::vector<double> y0, rate;
        for (std::size_t i = 0; i < antal; ++i) {
            y0.push_back(tal());
            rate.push_back(tal());
        }
        const double h = tal();
        for (const tMetode metode : Metoder) {
            ++alle;
            if (const std::optional<tUdfald> d = Direkte(metode, y0, rate, h)) {
                ++direkte;
                if (!(*d == Vagtet(metode, y0, rate, h)))
                    ++forskellige;
            }
        }
    }
    EXPECT_EQ(forskellige, 0);
    EXPECT_GT(direkte, alle / 4);
}

}  // namespace
