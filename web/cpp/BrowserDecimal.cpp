// Decimal text to a double through the page's own number reader, which
// rounds as correctly as the C library's and costs the module nothing.

#include "JsHost.h"

#include "platform/Decimal.h"

#include <cmath>

namespace plat {

std::optional<double> ParseDecimal(std::string_view text)
{
    // The page's reader also takes blanks, "Infinity" and hex: the characters
    // are checked here first, so both platforms read the same texts.
    if (!DecimalCharacters(text))
        return std::nullopt;
    double value = kch_decimal(text.data(), static_cast<int>(text.size()));
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace plat
