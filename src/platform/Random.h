#pragma once

#include <cstdint>
#include <random>

namespace plat {

// The random source.
class Random {
public:
    virtual ~Random() = default;
    // A uniform integer in [min, max_exclusive); min when the range is empty.
    virtual int range(int min, int max_exclusive) = 0;
    // A uniform float in [min, max], both ends included; min when max < min.
    virtual float range(float min, float max) = 0;
};

// The real source: a Mersenne twister seeded by the host.
class MersenneRandom final : public Random {
public:
    explicit MersenneRandom(std::uint32_t seed)
        : m_engine(seed)
    { }
    int range(int min, int max_exclusive) override;
    float range(float min, float max) override;

private:
    std::mt19937 m_engine;
};

} // namespace plat
