#pragma once

// ForventSamme: the check of the tests that run one program two ways (runoutcome.h).

#include "support/runoutcome.h"

#include <gtest/gtest.h>

// Every part of two outcomes compared, each reported on its own.
inline void ForventSamme(const tUdfald& a, const tUdfald& b)
{
    EXPECT_EQ(a.variable, b.variable);
    EXPECT_EQ(a.soejler, b.soejler);
    EXPECT_EQ(a.log, b.log);
    EXPECT_EQ(a.viste, b.viste);
    EXPECT_EQ(a.markeret, b.markeret);
    EXPECT_EQ(a.slip, b.slip);
    EXPECT_EQ(a.stak, b.stak);
}
