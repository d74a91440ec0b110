/*
 * Tests the sound synthesizer from the outside: clips are made in memory, encoded as WAV bytes,
 * and those bytes are read back with small little-endian helpers. One shared header check holds
 * the table of odd samples, the empty clip and the real effects to the same 44-byte layout. The
 * last test also compares the encoded clips with the files in KC_SOUND_DIR, so those must have
 * been written before the tests run.
 */
#include "Effect.h"
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t u16(const Bytes& b, std::size_t at)
{
    // The low byte comes first: 0x44 then 0xAC reads as 0xAC44, or 44100. The caller must make
    // sure that at + 1 is inside the vector.
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t u32(const Bytes& b, std::size_t at)
{
    // u16 already returns 32 unsigned bits, so the upper half can be shifted by 16 without
    // touching a sign bit.
    return u16(b, at) | (u16(b, at + 2) << 16);
}
std::string tag(const Bytes& b, std::size_t at)
{
    return std::string(b.begin() + at, b.begin() + at + 4);
}
std::int16_t sample(const Bytes& b, std::size_t i)
{
    // Samples start after the 44 header bytes and take two bytes each, so sample 3 is at byte 50.
    // The cast restores the sign: 32769 becomes -32767.
    return static_cast<std::int16_t>(u16(b, 44 + 2 * i));
}

// The fields a player relies on; a mismatch between the RIFF size, the data size and
// the file length makes browsers refuse the clip or play garbage at its end.
void expect_valid_header(const Bytes& wav, std::size_t sample_count, const std::string& what)
{
    // The reads below need these 44 bytes. A failed ASSERT leaves this helper only; the calling
    // test goes on.
    ASSERT_GE(wav.size(), 44u) << what;
    EXPECT_EQ(tag(wav, 0), "RIFF") << what;
    // The RIFF size leaves out its own tag and size field, 8 bytes: a header-only file of 44 bytes
    // states 36.
    EXPECT_EQ(u32(wav, 4), wav.size() - 8) << what;
    EXPECT_EQ(tag(wav, 8), "WAVE") << what;
    EXPECT_EQ(tag(wav, 12), "fmt ") << what;
    EXPECT_EQ(u32(wav, 16), 16u) << what;
    EXPECT_EQ(u16(wav, 20), 1u) << what << ": PCM";
    EXPECT_EQ(u16(wav, 22), 1u) << what << ": mono";
    EXPECT_EQ(u32(wav, 24), static_cast<std::uint32_t>(synth::sample_rate)) << what;
    EXPECT_EQ(u32(wav, 28), static_cast<std::uint32_t>(synth::sample_rate * 2)) << what << ": byte rate";
    EXPECT_EQ(u16(wav, 32), 2u) << what << ": block align";
    EXPECT_EQ(u16(wav, 34), 16u) << what << ": bits";
    EXPECT_EQ(tag(wav, 36), "data") << what;
    // Together with the next check this fixes the file length at 44 + 2 * sample_count, with no
    // stray bytes at the end.
    EXPECT_EQ(u32(wav, 40), wav.size() - 44) << what;
    EXPECT_EQ(u32(wav, 40), sample_count * 2) << what;
}

} // namespace

TEST(Wav, OutOfRangeSamplesAreClampedAndBrokenOnesSilenced)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Full scale is 32767 in both directions. 0.5 gives 16383.5 and is expected as 16384, so the
    // encoder has to round, not cut off.
    struct Case {
        float in;
        std::int16_t out;
    } cases[] = {
        { 0.0f, 0 },
        { 0.5f, 16384 },
        { -1.0f, -32767 },
        { 1.5f, 32767 }, // would wrap to a large negative value without the clamp
        { -7.0f, -32767 },
        { nan, 0 },
        { inf, 0 },
    };
    std::vector<float> in;
    for (auto& c : cases)
        in.push_back(c.in);
    const Bytes wav = synth::encode_wav(in, synth::sample_rate);
    expect_valid_header(wav, in.size(), "table");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sample(wav, i), cases[i].out) << "input " << cases[i].in;
}

TEST(Wav, EmptyClipIsAHeaderOnly)
{
    const Bytes wav = synth::encode_wav({}, synth::sample_rate);
    EXPECT_EQ(wav.size(), 44u);
    expect_valid_header(wav, 0, "empty");
}

TEST(Effects, AreTheSevenClipsTheAppPlays)
{
    // A set makes the comparison independent of the order in which the clips are made.
    std::set<std::string> names;
    for (const auto& e : synth::synthesize_all())
        names.insert(e.name);
    EXPECT_EQ(names,
        (std::set<std::string> { "select", "dado", "click", "damage1", "damage2", "pageClosed", "summon" }));
}

TEST(Effects, EachIsAValidAudibleUnclippedClipWithinBudget)
{
    // One decibel below full scale as an amplitude, about 0.891.
    const float minus_1db = std::pow(10.0f, -1.0f / 20.0f);
    std::size_t total = 0;
    for (const auto& e : synth::synthesize_all()) {
        const Bytes wav = synth::encode_wav(e.samples, synth::sample_rate);
        expect_valid_header(wav, e.samples.size(), e.name);
        EXPECT_LE(wav.size(), 25'000u) << e.name;
        total += wav.size();

        // The mean below divides by the sample count, and front() and back() need at least one
        // sample.
        ASSERT_FALSE(e.samples.empty()) << e.name;
        float peak = 0;
        double energy = 0;
        for (float s : e.samples) {
            // Needed before the peak: std::max(peak, NaN) returns the old peak, so a broken sample
            // would go unnoticed there.
            ASSERT_TRUE(std::isfinite(s)) << e.name;
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        // The peak alone would accept a silent clip with a single spike; the mean level does not.
        const double rms = std::sqrt(energy / static_cast<double>(e.samples.size()));
        EXPECT_NEAR(peak, minus_1db, 0.01f) << e.name << ": normalised below full scale";
        EXPECT_GT(rms, 0.02) << e.name << ": audible";
        // The fades must reach silence, or the clip clicks when it starts and stops.
        EXPECT_LT(std::abs(e.samples.front()), 1e-3f) << e.name;
        EXPECT_LT(std::abs(e.samples.back()), 1e-3f) << e.name;
    }
    // Tighter than seven clips at their single limit, which would be 175,000 bytes, so they cannot
    // all use it up.
    EXPECT_LE(total, 120'000u);
}

TEST(Effects, AreTheSameOnEveryRun)
{
    const auto first = synth::synthesize_all();
    const auto second = synth::synthesize_all();
    ASSERT_EQ(first.size(), second.size());
    // The floats are compared exactly, with no tolerance, so any noise in a clip must repeat from
    // call to call.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].samples, second[i].samples) << first[i].name;
}

// The app makes each clip by name at its first play; its WAV bytes must be the
// very bytes the build's tool wrote, or the app would sound unlike its clips.
TEST(Effects, EachClipByNameIsTheToolsFile)
{
    for (const auto& e : synth::synthesize_all()) {
        const std::string path = std::string(KC_SOUND_DIR) + "/" + e.name + ".wav";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        // The extra parentheses keep this from being read as a function declaration. The stream
        // buffer iterators take raw bytes and skip no whitespace.
        const Bytes written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(synth::encode_wav(synth::synthesize(e.name), synth::sample_rate), written) << e.name;
    }
    // A name that matches no clip gives an empty clip, not an error.
    EXPECT_TRUE(synth::synthesize("").empty());
    EXPECT_TRUE(synth::synthesize("Click").empty()) << "names are exact";
    EXPECT_TRUE(synth::synthesize("thunder").empty());
}
