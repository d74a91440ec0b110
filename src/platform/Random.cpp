#include "platform/Random.h"

namespace plat {

int MersenneRandom::range(int min, int max_exclusive)
{
    if (max_exclusive <= min)
        return min;
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max_exclusive) - 1);
    return static_cast<int>(dist(m_engine));
}

float MersenneRandom::range(float min, float max)
{
    if (!(max > min))
        return min;
    // uniform_real_distribution is half-open; drawing on a fine integer grid
    // includes both ends, as callers rely on.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, steps);
    double t = static_cast<double>(dist(m_engine)) / steps;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

} // namespace plat
