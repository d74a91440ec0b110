#pragma once

namespace plat {

// A colour as four floats from 0 to 1: red, green, blue, alpha.
struct Color {
    float r { 1 };
    float g { 1 };
    float b { 1 };
    float a { 1 };

    static constexpr Color white() { return { 1, 1, 1, 1 }; }
    static constexpr Color grey() { return { 0.5f, 0.5f, 0.5f, 1 }; }

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace plat
