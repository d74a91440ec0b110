#pragma once

// Decimal text to a double, for the readers of JSON and of stored settings.

#include <optional>
#include <string_view>

namespace plat {

// True when the text holds only what a decimal number is written with: digits,
// signs, a point and an exponent's letter (no blanks, "inf", "nan" or hex).
bool DecimalCharacters(std::string_view text);

// The double nearest to the decimal number the whole text writes (correctly
// rounded, as every platform's reader is); nullopt when the text is not one
// number from end to end or the number is past the largest double. The C
// library's reader natively; the page's own in the browser (web/cpp), where
// the C library's would add its long-double arithmetic to the module.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace plat
