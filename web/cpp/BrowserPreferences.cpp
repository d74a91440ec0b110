#include "BrowserPreferences.h"

#include "JsHost.h"

#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace web {

namespace {
// Keys are namespaced so that other pages of the same origin cannot collide.
std::string storage_key(std::string_view key)
{
    return "kc." + std::string(key);
}

// The stored text read as a number, or the fallback when there is none or it
// is no such number.
template <class T>
T number_or(const std::optional<std::string>& text, std::optional<T> (*parse)(const std::string&), T fallback)
{
    return text ? parse(*text).value_or(fallback) : fallback;
}
} // namespace

std::optional<int> BrowserPreferences::parse_int(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const char* begin = text.data();
    const char* end = begin + text.size();
    int value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<float> BrowserPreferences::parse_float(const std::string& text)
{
    // Blanks, "inf", "nan" and hex floats are no value this app writes: the
    // decimal reader refuses them.
    if (text.size() > 64)
        return std::nullopt;
    // Past it a float is infinite (halfway between the largest float and the
    // next power of two, where reading straight into a float overflows).
    constexpr double kFloatOverflow = 0x1.ffffffp+127;
    auto value = plat::ParseDecimal(text);
    if (!value || std::fabs(*value) >= kFloatOverflow)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<std::string> BrowserPreferences::read(std::string_view key)
{
    if (auto it = m_session.find(key); it != m_session.end())
        return it->second;
    char* stored = kch_pref_get(storage_key(key).c_str());
    if (!stored)
        return std::nullopt;
    std::string text(stored);
    std::free(stored);
    return text;
}

bool BrowserPreferences::write(std::string_view key, std::string value, bool quiet)
{
    bool stored = kch_pref_set(storage_key(key).c_str(), value.c_str(), quiet ? 1 : 0) != 0;
    if (stored) {
        m_session.erase(std::string(key));
        return true;
    }
    kch_debug(("Preferences: storage refused " + std::string(key) + "; kept for this session only").c_str());
    m_session[std::string(key)] = std::move(value);
    return false;
}

bool BrowserPreferences::set_text(std::string_view key, std::string_view value)
{
    // A text is a record: its owner tells what storage did not keep.
    return write(key, std::string(value), true);
}

void BrowserPreferences::remove(std::string_view key)
{
    m_session.erase(std::string(key));
    kch_pref_remove(storage_key(key).c_str());
}

void BrowserPreferences::forget(std::string_view key)
{
    if (key.empty())
        m_session.clear();
    else
        m_session.erase(std::string(key));
}

int BrowserPreferences::get_int(std::string_view key, int fallback)
{
    return number_or(read(key), parse_int, fallback);
}

void BrowserPreferences::set_int(std::string_view key, int value)
{
    write(key, std::to_string(value), false);
}

float BrowserPreferences::get_float(std::string_view key, float fallback)
{
    return number_or(read(key), parse_float, fallback);
}

void BrowserPreferences::set_float(std::string_view key, float value)
{
    if (!std::isfinite(value))
        return;
    // Nine significant digits give back the same float when read.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    write(key, buf, false);
}

} // namespace web
