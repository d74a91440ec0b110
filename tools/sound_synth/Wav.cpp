/*
 * Turns float samples into the bytes of a WAV file in memory, and saves bytes to disk as a
 * separate step. The encoder appends the header fields in file order through the small put
 * helpers, then one 16-bit value per sample. The two public functions share no state, so the
 * encoded bytes can also be used without a file.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {

namespace {

// WAV is little-endian whatever the machine, so bytes are written one by one.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put_u16(out, v & 0xffff);
    put_u16(out, v >> 16);
}

void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encode_wav(std::span<const float> samples, int sample_rate)
{
    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bytes_per_sample = 2;
    const auto data_size = static_cast<std::uint32_t>(samples.size() * bytes_per_sample);
    const auto rate = static_cast<std::uint32_t>(sample_rate);

    std::vector<std::uint8_t> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // This size leaves out the tag and the size field before it: 44 - 8 = 36 header bytes plus the
    // data.
    put_u32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1); // integer PCM
    put_u16(out, channels);
    put_u32(out, rate);
    put_u32(out, rate * channels * bytes_per_sample);
    put_u16(out, channels * bytes_per_sample);
    put_u16(out, bytes_per_sample * 8);
    put_tag(out, "data");
    put_u32(out, data_size);
    for (float s : samples) {
        if (!std::isfinite(s))
            s = 0; // a broken sample becomes silence, not noise at full scale
        // Scaling by 32767 fits both ends into 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
        long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    return out;
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still reaches the returned state.
    out.close();
    return static_cast<bool>(out);
}

} // namespace synth
