#include "engine/expr/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Each reading gives the whole milliseconds since the one before, never less than what passed.
TEST(Stopwatch, EachReadingGivesTheTimeSinceThePreviousOne)
{
    const double first = TidSidenSidst();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1000.0);  // the first reading starts the stopwatch
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double second = TidSidenSidst();
    EXPECT_GE(second, 30.0);
    EXPECT_EQ(second, std::floor(second));  // whole milliseconds
    const double third = TidSidenSidst();
    EXPECT_GE(third, 0.0);
    EXPECT_LT(third, second + 1000.0);
}

}  // namespace
