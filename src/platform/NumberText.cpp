#include "platform/NumberText.h"

#include <cmath>

namespace plat {

std::string general_float(float v)
{
    // A whole number, the common case (a challenge, a level), without the
    // C library's float formatting: the scene writes hundreds at its start.
    if (v > -1e7f && v < 1e7f && v == static_cast<float>(static_cast<long>(v))
        && (v != 0 || !std::signbit(v)))
        return std::to_string(static_cast<long>(v));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

} // namespace plat
