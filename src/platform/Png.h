#pragma once

#include "platform/Screen.h"

#include <cstdint>
#include <vector>

namespace plat {

// Encodes an RGB picture as PNG; empty when the picture is empty or inconsistent.
std::vector<std::uint8_t> encode_png(const RgbImage& image);

} // namespace plat
