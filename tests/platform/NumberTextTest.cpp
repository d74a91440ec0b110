#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

// The whole numbers take a shortcut past the C library: each value must come
// out exactly as "%.7g" writes it.
TEST(NumberText, GeneralFloatWritesWhatPrintfWrites)
{
    const float cases[] = { 0.f, -0.f, 1.f, 30.f, -4.f, 0.125f, 0.25f, 3.75f, 9999999.f, 10000000.f,
        -9999999.f, -10000000.f, 123456789.f, 1e-7f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::nanf("") };
    for (float v : cases) {
        char expected[48];
        std::snprintf(expected, sizeof expected, "%.7g", static_cast<double>(v));
        EXPECT_EQ(plat::general_float(v), expected) << expected;
    }
}
