#pragma once

#include <cstdint>

namespace synth::detail {

// A small xorshift generator. The standard distributions are not specified bit for
// bit, so the clips would differ between standard libraries; this one does not.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : m_state(seed ? seed : 0x9e3779b9u)
    { }

    std::uint32_t next_bits()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next_bits() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float uniform(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // White noise in [-1, 1).
    float white() { return uniform(-1.0f, 1.0f); }

private:
    std::uint32_t m_state { 0 };
};

} // namespace synth::detail
