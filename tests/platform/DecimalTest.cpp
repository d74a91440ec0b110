#include "platform/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace {

struct Case {
    std::string_view text;
    std::optional<double> value;
};

// What the JSON readers and the stored settings may meet, the boundaries of
// the double's range and rounding among them; the page's reader must agree
// (tests/browser/host.test.mjs reads most of these texts through the module).
constexpr Case kCases[] = {
    { "0", 0.0 },
    { "-0.5", -0.5 },
    { "0.25", 0.25 },
    { "1e3", 1000.0 },
    { "1E+3", 1000.0 },
    { "2.5e-3", 0.0025 },
    { ".5", 0.5 },
    { "5.", 5.0 },
    { "+7", 7.0 },
    { "0.1000000000000000055511151231257827", 0.1 },
    { "9007199254740993", 9007199254740992.0 }, // halfway: to the even neighbour
    { "1.7976931348623157e308", 1.7976931348623157e308 },
    { "2.2250738585072011e-308", 2.2250738585072011e-308 }, // the largest subnormal
    { "4.9e-324", 4.9e-324 },
    { "1e-400", 0.0 },
    { "1e400", std::nullopt },
    { "-1e400", std::nullopt },
    { "", std::nullopt },
    { " 1", std::nullopt },
    { "1 ", std::nullopt },
    { "inf", std::nullopt },
    { "Infinity", std::nullopt },
    { "nan", std::nullopt },
    { "0x10", std::nullopt },
    { "1e", std::nullopt },
    { ".", std::nullopt },
    { "-", std::nullopt },
    { "+-1", std::nullopt },
    { "1.2.3", std::nullopt },
    { "1e+-5", std::nullopt },
};

TEST(Decimal, ReadsWholeDecimalNumbersCorrectlyRoundedAndRefusesTheRest)
{
    for (const Case& c : kCases) {
        std::optional<double> got = plat::ParseDecimal(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_EQ(*got, *c.value) << '"' << c.text << '"';
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.value)) << '"' << c.text << '"';
        }
    }
}

} // namespace
