#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace synth {

// Encodes samples in [-1, 1] as a mono 16-bit PCM WAV file (a 44-byte header and
// the data). Samples beyond the range are clamped rather than wrapped.
std::vector<std::uint8_t> encode_wav(std::span<const float> samples, int sample_rate);

// Writes the bytes to the path, replacing the file. False when it cannot be written.
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace synth
