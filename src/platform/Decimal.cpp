/*
 * Turns text into a finite double in two stages: a character filter, then strtod, whose result
 * counts only if it used the whole text.
 */
#include "platform/Decimal.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace plat {

bool DecimalCharacters(std::string_view text)
{
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'))
            return false;
    return !text.empty();
}

// The page has its own (web/cpp/BrowserDecimal.cpp).
#ifndef __EMSCRIPTEN__
std::optional<double> ParseDecimal(std::string_view text)
{
    if (!DecimalCharacters(text))
        return std::nullopt;
    std::string copy(text);
    char* stop = nullptr;
    double value = std::strtod(copy.c_str(), &stop);
    // "1e" and "1-2" pass the filter but stop strtod early; "1e400" gives infinity.
    if (stop != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
#endif

} // namespace plat
