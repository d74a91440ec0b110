/*
 * Holds JSON values as a tree and writes them out as text. An object is two parallel vectors,
 * m_keys in byte order and m_items in step with it, so find and set can use a binary search and
 * dump_to gets its members already sorted. dump_to calls itself for nested values, all adding to
 * one string, and passes fractions to AppendFloat and text to AppendJsonString, which relies on
 * Utf8Sequence to tell whole sequences from broken ones.
 */
#include "platform/Json.h"
#include "platform/Decimal.h"

#include "platform/JsonUtf8.h"
#include "platform/JsonWrite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// The index operators and as_string return references to these on a miss, so the references stay
// valid and lookups can be chained through absent members.
const Json kNull;
const std::string kEmpty;

// A number that is no whole number: its shortest digits that read back as
// itself, with a point always ("2.0"), and an exponent only outside
// 1e-5 .. 1e15 ("1e+20", "1.5e-07").
void AppendFloat(std::string& out, double v)
{
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    // signbit also catches negative zero, which a comparison with 0 would miss; it is written as
    // "-0.0".
    if (std::signbit(v)) {
        out += '-';
        v = -v;
    }
    if (v == 0) {
        out += "0.0";
        return;
    }
    char buf[40];
    // Precision counts the digits after the first, and the fewest are tried first. A rounding past
    // the largest double, such as "2e+308", parses to nullopt, which equals no number, so the loop
    // goes on.
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        if (plat::ParseDecimal(buf) == v)
            break;
    }
    // buf holds d[.ddd]e±XX: the digits apart, and where the point goes.
    std::string digits;
    const char* e = std::strchr(buf, 'e');
    for (const char* q = buf; q < e; ++q)
        if (*q != '.')
            digits += *q;
    const int k = static_cast<int>(digits.size());
    // n is where the point falls, counted in digits from the left: 1234.5 prints as "1.2345e+03",
    // so k = 5 and n = 4.
    const int n = std::atoi(e + 1) + 1;
    if (k <= n && n <= 15) {
        // 200 has the digits "2" and n = 3, so two zeros are added: "200.0".
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-4 < n && n <= 0) {
        // 0.00015 has the digits "15" and n = -3, so three zeros follow the point. With n = -4, as
        // for 0.00001, the exponent form "1e-05" is used.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        int x = n - 1;
        out += x < 0 ? "e-" : "e+";
        x = std::abs(x);
        if (x < 10)
            out += '0';
        out += std::to_string(x);
    }
}

} // namespace

namespace json_utf8 {

// Returns the length of the sequence at p, or 0 with valid set to the bytes that form the broken
// run. That is at least 1, so a caller that skips them moves on. p must lie before end; valid is
// left alone on success.
int Utf8Sequence(const unsigned char* p, const unsigned char* end, int& valid)
{
    unsigned char c = *p;
    if (c < 0x80)
        return 1;
    int n = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c < 0xE0) {
        n = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
        n = 3;
        // Only the second byte has narrower bounds: after E0 they bar overlong forms, after ED the
        // surrogates.
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c < 0xF5) {
        n = 4;
        // After F0 the bounds bar overlong forms, after F4 code points past U+10FFFF.
        lo = c == 0xF0 ? 0x90 : 0x80;
        hi = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        valid = 1;
        return 0;
    }
    for (int i = 1; i < n; ++i) {
        if (p + i >= end || p[i] < lo || p[i] > hi) {
            valid = i;
            return 0;
        }
        lo = 0x80;
        hi = 0xBF;
    }
    return n;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC. The value is not checked here, so the
// caller must pass a valid code point.
void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace json_utf8

Json::Json(bool value)
    : m_type(Type::Boolean)
    , m_bool(value)
{ }

Json::Json(int value)
    : Json(static_cast<long long>(value))
{ }

Json::Json(long long value)
    : m_type(Type::Number)
    , m_integer(true)
    , m_int(value)
    , m_num(static_cast<double>(value))
{ }

// m_integer stays false even for a whole value: 2.0 is written as "2.0", and as_integer gives 0
// for it.
Json::Json(double value)
    : m_type(Type::Number)
    , m_num(value)
{ }

// Without this overload a literal would become a bool, since that conversion is preferred to one
// through std::string.
Json::Json(const char* text)
    : Json(std::string(text))
{ }

Json::Json(std::string text)
    : m_type(Type::String)
    , m_text(std::move(text))
{ }

Json Json::Array()
{
    Json j;
    j.m_type = Type::Array;
    return j;
}

Json Json::Object()
{
    Json j;
    j.m_type = Type::Object;
    return j;
}

const std::string& Json::as_string() const
{
    return m_type == Type::String ? m_text : kEmpty;
}

const Json& Json::operator[](std::size_t index) const
{
    return m_type == Type::Array && index < m_items.size() ? m_items[index] : kNull;
}

const Json* Json::find(Chars key_chars) const
{
    const std::string_view key = key_chars;
    if (m_type != Type::Object)
        return nullptr;
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    return it != m_keys.end() && *it == key ? &m_items[static_cast<std::size_t>(it - m_keys.begin())]
                                            : nullptr;
}

const Json& Json::operator[](Chars key) const
{
    const Json* v = find(key);
    return v ? *v : kNull;
}

// The returned reference lasts only until the next push, which may move the items.
Json& Json::push(Json value)
{
    if (m_type == Type::Null)
        m_type = Type::Array;
    m_items.push_back(std::move(value));
    return m_items.back();
}

Json& Json::set(Chars key_chars, Json value)
{
    const std::string_view key = key_chars;
    if (m_type == Type::Null)
        m_type = Type::Object;
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    if (it != m_keys.end() && *it == key) {
        Json& old = m_items[static_cast<std::size_t>(it - m_keys.begin())];
        old = std::move(value);
        return old;
    }
    // Added at the end and moved to its place: the records are built in
    // almost any order, and this takes less code than an insert.
    std::size_t place = static_cast<std::size_t>(it - m_keys.begin());
    m_keys.emplace_back(key);
    m_items.push_back(std::move(value));
    // Keys and items are swapped together to stay in step. Adding "b" to "a", "c" gives place = 1
    // and takes one swap from the end.
    for (std::size_t i = m_keys.size() - 1; i > place; --i) {
        std::swap(m_keys[i], m_keys[i - 1]);
        std::swap(m_items[i], m_items[i - 1]);
    }
    return m_items[place];
}

std::string Json::Dump() const
{
    std::string out;
    dump_to(out);
    return out;
}

void Json::dump_to(std::string& out) const
{
    switch (m_type) {
    case Type::Null:
        out += "null";
        break;
    case Type::Boolean:
        out += m_bool ? "true" : "false";
        break;
    case Type::Number:
        // m_text is filled for a whole number too large for m_int, and its digits are written back
        // unchanged.
        if (m_integer)
            out += m_text.empty() ? std::to_string(m_int) : m_text;
        else
            AppendFloat(out, m_num);
        break;
    case Type::String:
        AppendJsonString(out, m_text);
        break;
    case Type::Array:
        AppendJsonList(out, "[]", m_items.size(), [&](std::size_t i) { m_items[i].dump_to(out); });
        break;
    case Type::Object:
        AppendJsonList(out, "{}", m_items.size(), [&](std::size_t i) {
            AppendJsonString(out, m_keys[i]);
            out += ':';
            m_items[i].dump_to(out);
        });
        break;
    }
}

void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c >= 0x80) {
            // Each broken run (a lone byte, a sequence cut short) becomes one
            // U+FFFD; the byte that broke a sequence is read again.
            int valid = 0;
            int n = json_utf8::Utf8Sequence(p, end, valid);
            if (n > 0)
                out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
            else
                out += "\xEF\xBF\xBD";
            // For E2 82 41, valid is 2: the first two bytes give one U+FFFD, and 41 is then read
            // as "A".
            p += n > 0 ? n : valid;
            continue;
        }
        ++p;
        // The writer keeps the short forms of backspace and form feed.
        if (c == '\b')
            out += "\\b";
        else if (c == '\f')
            out += "\\f";
        else if (c < 0x20 || c == '"' || c == '\\')
            AppendJsonEscape(out, c);
        else
            out += static_cast<char>(c);
    }
    out += '"';
}

} // namespace plat
