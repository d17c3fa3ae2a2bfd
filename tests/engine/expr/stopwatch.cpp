#include "engine/expr/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

using Ur = std::chrono::steady_clock;

double Millisekunder(Ur::time_point fra, Ur::time_point til)
{
    return std::chrono::duration<double, std::milli>(til - fra).count();
}

// Each reading gives the whole milliseconds since the one before: never less than what passed,
// and never more than the time this test saw pass around the two readings (plus the one
// millisecond that whole readings may round up to), however slow the machine.
TEST(Stopwatch, EachReadingGivesTheTimeSinceThePreviousOne)
{
    const Ur::time_point foerFoerste = Ur::now();
    const double first = TidSidenSidst();  // the first reading starts the stopwatch
    EXPECT_GE(first, 0.0);
    EXPECT_LE(first, Millisekunder(foerFoerste, Ur::now()) + 1);

    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const Ur::time_point foerAnden = Ur::now();
    const double second = TidSidenSidst();
    EXPECT_GE(second, 30.0);
    EXPECT_LE(second, Millisekunder(foerFoerste, Ur::now()) + 1);
    EXPECT_EQ(second, std::floor(second));  // whole milliseconds

    const double third = TidSidenSidst();
    EXPECT_GE(third, 0.0);
    EXPECT_LE(third, Millisekunder(foerAnden, Ur::now()) + 1);
}

}  // namespace
