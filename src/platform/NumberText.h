#pragma once

// The number and text forms the system writes into labels and log lines.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plat {

// The general float form: at most seven significant digits, no trailing zeros
// and no decimal point when whole (3.75, 4, 0.25, 0.125).
std::string general_float(float v);

// A fixed number of decimals (2.2 with one, 0.34 with two).
inline std::string fixed_float(float v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// The pieces one after the other, as the system builds its texts.
inline std::string join(std::initializer_list<std::string_view> pieces)
{
    std::string out;
    for (std::string_view p : pieces)
        out.append(p);
    return out;
}

} // namespace plat
