/*
 * Implements the test doubles that need more than a line: preferences held as strings in a map,
 * scripted random numbers, a synthetic screen and a resource map. Numbers are turned into text on
 * writing and parsed on reading, so a raw text planted by a test goes through the same checks as a
 * stored one. TestServices makes a temporary directory, builds Files on it and deletes it at the
 * end. services() hands out pointers into that object, which therefore has to outlive whoever uses
 * them.
 */
#include "platform/testing/TestServices.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace plat::testing {

int MemoryPreferences::get_int(std::string_view key, int fallback)
{
    auto it = m_values.find(std::string(key));
    if (it == m_values.end())
        return fallback;
    int v = 0;
    auto& s = it->second;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number that fits: "12" gives 12, while "12px", an empty text or an
    // overflow gives the fallback.
    return (ec == std::errc() && end == s.data() + s.size()) ? v : fallback;
}

void MemoryPreferences::set_int(std::string_view key, int value)
{
    m_values[std::string(key)] = std::to_string(value);
}

float MemoryPreferences::get_float(std::string_view key, float fallback)
{
    auto it = m_values.find(std::string(key));
    if (it == m_values.end())
        return fallback;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    // strtof accepts "inf" and "nan", so the finite check is needed besides the one for leftover
    // characters.
    return (end && *end == '\0' && !it->second.empty() && std::isfinite(v)) ? v : fallback;
}

void MemoryPreferences::set_float(std::string_view key, float value)
{
    char buf[32];
    // Nine significant digits are enough for a float to come back from text as the same value.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    m_values[std::string(key)] = buf;
}

std::optional<std::string> MemoryPreferences::get_text(std::string_view key)
{
    auto it = m_values.find(std::string(key));
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::size_t MemoryPreferences::used() const
{
    std::size_t used = 0;
    for (const auto& [k, v] : m_values)
        used += v.size();
    return used;
}

bool MemoryPreferences::set_text(std::string_view key, std::string_view value)
{
    if (quota > 0) {
        std::size_t used = value.size();
        // The old value under this key is left out because it is being replaced. With a quota of
        // 10 and 6 bytes under other keys, a text of 4 fits and one of 5 is refused.
        for (const auto& [k, v] : m_values)
            used += k == key ? 0 : v.size();
        if (used > quota)
            return false;
    }
    m_values[std::string(key)] = std::string(value);
    return !refuse_texts;
}

int ScriptedRandom::range(int min, int max_exclusive)
{
    int_calls.push_back({ min, max_exclusive });
    if (m_ints.empty())
        return min;
    // The scripted value is returned as queued, without being fitted to the range; the call is
    // recorded even when the queue is empty.
    int v = m_ints.front();
    m_ints.pop_front();
    return v;
}

float ScriptedRandom::range(float min, float max)
{
    float_calls.emplace_back(min, max);
    if (m_floats.empty())
        return min;
    float v = m_floats.front();
    m_floats.pop_front();
    return v;
}

std::optional<RgbImage> FakeScreen::read_pixels(int x, int y, int w, int h)
{
    // A rectangle may touch the far edge: at width 1080, x 1000 with w 80 passes and w 81 does
    // not.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width || y + h > height)
        return std::nullopt;
    // A recognisable gradient, so a test can tell the rectangle it got.
    RgbImage img { w, h, {} };
    img.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            auto* p
                = &img.pixels[(static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col))
                    * 3];
            // Red and green hold the low byte of the screen position, not of the position in the
            // rectangle: x 250 and col 10 give 260, stored as 4.
            p[0] = static_cast<std::uint8_t>((x + col) & 0xff);
            p[1] = static_cast<std::uint8_t>((y + row) & 0xff);
            p[2] = 0x80;
        }
    return img;
}

std::optional<std::string> MapResources::load_text(std::string_view name)
{
    requested.emplace_back(name);
    auto it = texts.find(name);
    if (it == texts.end())
        return std::nullopt;
    return it->second;
}

TestServices::TestServices()
{
    auto base = std::filesystem::temp_directory_path() / "kc-test-XXXXXX";
    std::string pattern = base.string();
    // mkdtemp replaces the X's in place, so it needs the writable string; on failure the shared
    // temporary directory is used.
    if (char* made = mkdtemp(pattern.data()))
        temp_dir = made;
    else
        temp_dir = std::filesystem::temp_directory_path().string();
    files = std::make_unique<Files>(temp_dir);
}

TestServices::~TestServices()
{
    std::error_code ec;
    // The shared directory of the fallback must not be deleted. The error code keeps a failed
    // removal from throwing out of the destructor.
    if (!temp_dir.empty() && temp_dir != std::filesystem::temp_directory_path().string())
        std::filesystem::remove_all(temp_dir, ec);
}

Services TestServices::services()
{
    return Services { &prefs, &random, &screen, files.get(), &audio, &share, &browser, &resources, &log,
        &transfer, &tabs, &players };
}

} // namespace plat::testing
