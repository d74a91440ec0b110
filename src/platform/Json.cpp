#include "platform/Json.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

const Json kNull;
const std::string kEmpty;

// The length of the UTF-8 sequence at p (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when it is broken; then `valid` is
// the number of its bytes before the one that breaks it (at least one).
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
        lo = c == 0xE0 ? 0xA0 : 0x80;
        hi = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c < 0xF5) {
        n = 4;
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

// A number that is no whole number: its shortest digits that read back as
// itself, with a point always ("2.0"), and an exponent only outside
// 1e-5 .. 1e15 ("1e+20", "1.5e-07").
void AppendFloat(std::string& out, double v)
{
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (std::signbit(v)) {
        out += '-';
        v = -v;
    }
    if (v == 0) {
        out += "0.0";
        return;
    }
    char buf[40];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        if (std::strtod(buf, nullptr) == v)
            break;
    }
    // buf holds d[.ddd]e±XX: the digits apart, and where the point goes.
    std::string digits;
    const char* e = std::strchr(buf, 'e');
    for (const char* q = buf; q < e; ++q)
        if (*q != '.')
            digits += *q;
    const int k = static_cast<int>(digits.size());
    const int n = std::atoi(e + 1) + 1;
    if (k <= n && n <= 15) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        out.append(digits, 0, static_cast<std::size_t>(n));
        out += '.';
        out.append(digits, static_cast<std::size_t>(n));
    } else if (-4 < n && n <= 0) {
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

// A recursive reader over the text in place; each step says whether the text
// is still JSON.
class JsonParser {
public:
    explicit JsonParser(std::string_view text)
        : m_p(reinterpret_cast<const unsigned char*>(text.data()))
        , m_end(m_p + text.size())
    {
        if (text.size() >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
    }

    bool document(Json& out)
    {
        if (!value(out, 0))
            return false;
        skip_space();
        return m_p == m_end;
    }

private:
    const unsigned char* m_p;
    const unsigned char* m_end;

    void skip_space()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool word(const char* w, std::size_t n)
    {
        if (static_cast<std::size_t>(m_end - m_p) < n || std::memcmp(m_p, w, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    bool value(Json& out, int depth)
    {
        skip_space();
        if (m_p >= m_end)
            return false;
        switch (*m_p) {
        case '{':
            return depth < Json::kMaxDepth && object(out, depth + 1);
        case '[':
            return depth < Json::kMaxDepth && array(out, depth + 1);
        case '"':
            out.m_type = Json::Type::String;
            return string(out.m_text);
        case 't':
            out = Json(true);
            return word("true", 4);
        case 'f':
            out = Json(false);
            return word("false", 5);
        case 'n':
            return word("null", 4);
        default:
            return number(out);
        }
    }

    bool array(Json& out, int depth)
    {
        ++m_p;
        out.m_type = Json::Type::Array;
        skip_space();
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            out.m_items.emplace_back();
            if (!value(out.m_items.back(), depth))
                return false;
            skip_space();
            if (m_p >= m_end)
                return false;
            unsigned char c = *m_p++;
            if (c == ']')
                return true;
            if (c != ',')
                return false;
        }
    }

    bool object(Json& out, int depth)
    {
        ++m_p;
        out.m_type = Json::Type::Object;
        bool ordered = true;
        skip_space();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        for (;;) {
            skip_space();
            out.m_keys.emplace_back();
            out.m_items.emplace_back();
            if (m_p >= m_end || *m_p != '"' || !string(out.m_keys.back()))
                return false;
            std::size_t n = out.m_keys.size();
            ordered = ordered && (n < 2 || out.m_keys[n - 2] < out.m_keys[n - 1]);
            skip_space();
            if (m_p >= m_end || *m_p++ != ':' || !value(out.m_items.back(), depth))
                return false;
            skip_space();
            if (m_p >= m_end)
                return false;
            unsigned char c = *m_p++;
            if (c == '}')
                break;
            if (c != ',')
                return false;
        }
        if (!ordered)
            sort_members(out);
        return true;
    }

    // In key order, one member per key: the last written, as a reader that
    // sets each member in turn would keep. A heap sort of the members' places
    // (by key, then place): a few lines of code, and no worse for any text.
    static void sort_members(Json& out)
    {
        const std::vector<std::string>& k = out.m_keys;
        const std::size_t n = k.size();
        std::vector<std::size_t> order(n);
        for (std::size_t i = 0; i < n; ++i)
            order[i] = i;
        auto before = [&k](std::size_t a, std::size_t b) { return k[a] < k[b] || (k[a] == k[b] && a < b); };
        auto sift = [&](std::size_t root, std::size_t end) {
            for (std::size_t child; (child = 2 * root + 1) < end; root = child) {
                if (child + 1 < end && before(order[child], order[child + 1]))
                    ++child;
                if (!before(order[root], order[child]))
                    return;
                std::swap(order[root], order[child]);
            }
        };
        for (std::size_t i = n / 2; i-- > 0;)
            sift(i, n);
        for (std::size_t end = n; end-- > 1;) {
            std::swap(order[0], order[end]);
            sift(0, end);
        }
        std::vector<std::string> keys;
        std::vector<Json> items;
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t at = order[i];
            if (i + 1 < n && k[order[i + 1]] == k[at])
                continue;
            keys.push_back(std::move(out.m_keys[at]));
            items.push_back(std::move(out.m_items[at]));
        }
        out.m_keys = std::move(keys);
        out.m_items = std::move(items);
    }

    int hex4()
    {
        if (m_end - m_p < 4)
            return -1;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned char c = *m_p++;
            int d = c >= '0' && c <= '9' ? c - '0'
                : c >= 'a' && c <= 'f'   ? c - 'a' + 10
                : c >= 'A' && c <= 'F'   ? c - 'A' + 10
                                         : -1;
            if (d < 0)
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    bool string(std::string& out)
    {
        ++m_p;
        for (;;) {
            const unsigned char* run = m_p;
            while (m_p < m_end && *m_p >= 0x20 && *m_p < 0x80 && *m_p != '"' && *m_p != '\\')
                ++m_p;
            out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(m_p - run));
            if (m_p >= m_end)
                return false;
            unsigned char c = *m_p;
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                int valid = 0;
                int n = Utf8Sequence(m_p, m_end, valid);
                if (n == 0)
                    return false;
                out.append(reinterpret_cast<const char*>(m_p), static_cast<std::size_t>(n));
                m_p += n;
                continue;
            }
            if (++m_p >= m_end)
                return false;
            switch (*m_p++) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                int cp = hex4();
                if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF))
                    return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (!word("\\u", 2))
                        return false;
                    int low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, static_cast<unsigned>(cp));
                break;
            }
            default:
                return false;
            }
        }
    }

    bool number(Json& out)
    {
        const unsigned char* start = m_p;
        bool negative = m_p < m_end && *m_p == '-';
        if (negative)
            ++m_p;
        auto digit = [this] { return m_p < m_end && *m_p >= '0' && *m_p <= '9'; };
        if (!digit())
            return false;
        if (*m_p == '0')
            ++m_p;
        else
            while (digit())
                ++m_p;
        bool whole = true;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            if (!digit())
                return false;
            while (digit())
                ++m_p;
            whole = false;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!digit())
                return false;
            while (digit())
                ++m_p;
            whole = false;
        }
        out.m_type = Json::Type::Number;
        if (whole) {
            // Digits past 64 bits read as a number with a fraction would.
            unsigned long long magnitude = 0;
            bool fits = true;
            for (const unsigned char* q = start + (negative ? 1 : 0); q < m_p && fits; ++q) {
                unsigned d = *q - '0';
                fits = magnitude <= (ULLONG_MAX - d) / 10;
                magnitude = magnitude * 10 + d;
            }
            constexpr unsigned long long kMinMagnitude = static_cast<unsigned long long>(LLONG_MAX) + 1;
            if (fits && (!negative || magnitude <= kMinMagnitude)) {
                out.m_integer = true;
                if (negative) {
                    out.m_int = magnitude == kMinMagnitude ? LLONG_MIN : -static_cast<long long>(magnitude);
                    out.m_num = static_cast<double>(out.m_int);
                } else {
                    out.m_int = static_cast<long long>(std::min<unsigned long long>(magnitude, LLONG_MAX));
                    out.m_num = static_cast<double>(magnitude);
                    // Written back with its own digits.
                    if (magnitude > static_cast<unsigned long long>(LLONG_MAX))
                        out.m_text.assign(
                            reinterpret_cast<const char*>(start), static_cast<std::size_t>(m_p - start));
                }
                return true;
            }
        }
        std::string token(reinterpret_cast<const char*>(start), static_cast<std::size_t>(m_p - start));
        out.m_num = std::strtod(token.c_str(), nullptr);
        // Past the largest double: out of range, as the general library reads it too.
        return std::isfinite(out.m_num);
    }
};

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

Json::Json(double value)
    : m_type(Type::Number)
    , m_num(value)
{ }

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

std::optional<Json> Json::Parse(std::string_view text)
{
    Json out;
    if (!JsonParser(text).document(out))
        return std::nullopt;
    return out;
}

const std::string& Json::as_string() const
{
    return m_type == Type::String ? m_text : kEmpty;
}

const Json& Json::operator[](std::size_t index) const
{
    return m_type == Type::Array && index < m_items.size() ? m_items[index] : kNull;
}

const Json* Json::find(std::string_view key) const
{
    if (m_type != Type::Object)
        return nullptr;
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    return it != m_keys.end() && *it == key ? &m_items[static_cast<std::size_t>(it - m_keys.begin())]
                                            : nullptr;
}

const Json& Json::operator[](std::string_view key) const
{
    const Json* v = find(key);
    return v ? *v : kNull;
}

Json& Json::push(Json value)
{
    if (m_type == Type::Null)
        m_type = Type::Array;
    m_items.push_back(std::move(value));
    return m_items.back();
}

Json& Json::set(std::string_view key, Json value)
{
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
        if (m_integer)
            out += m_text.empty() ? std::to_string(m_int) : m_text;
        else
            AppendFloat(out, m_num);
        break;
    case Type::String:
        AppendJsonString(out, m_text);
        break;
    case Type::Array:
        out += '[';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i)
                out += ',';
            m_items[i].dump_to(out);
        }
        out += ']';
        break;
    case Type::Object:
        out += '{';
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (i)
                out += ',';
            AppendJsonString(out, m_keys[i]);
            out += ':';
            m_items[i].dump_to(out);
        }
        out += '}';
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
            int n = Utf8Sequence(p, end, valid);
            if (n > 0)
                out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
            else
                out += "\xEF\xBF\xBD";
            p += n > 0 ? n : valid;
            continue;
        }
        ++p;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

} // namespace plat
