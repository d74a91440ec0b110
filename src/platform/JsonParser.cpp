// The JSON reader: RFC 8259, strict, UTF-8 checked, nesting bounded; it
// never throws and never reads past the text.
#include "platform/Decimal.h"
#include "platform/Json.h"

#include "platform/JsonSyntax.h"
#include "platform/JsonUtf8.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat {

// A recursive reader over the text in place; each step says whether the text
// is still JSON.
class JsonParser {
public:
    // The size test comes first because memcmp would read three bytes of a shorter text. A byte
    // order mark is skipped at the very start only; anywhere else its bytes are not JSON space and
    // fail the parse outside a string.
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
        // Space may follow the value, but nothing else may: "1 2" reads 1, stops at the 2 and is
        // refused.
        skip_space();
        return m_p == m_end;
    }

private:
    // The one cursor the methods share: each moves it past what it has read, and none moves it
    // back. It points into the caller's text, which must outlive the parser.
    const unsigned char* m_p;
    const unsigned char* m_end;

    void skip_space() { json_syntax::SkipSpace(m_p, m_end); }

    bool word(const char* w, std::size_t n)
    {
        // n must be the length of w. Comparing it with the bytes left first keeps memcmp inside
        // the text.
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
            // The outermost value has depth 0, so at most kMaxDepth brackets can be open at once,
            // which bounds the recursion and the stack it takes.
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
            // Nothing is written to out here, so it must arrive freshly made, as Parse, array and
            // object pass it.
            return word("null", 4);
        default:
            // Whatever starts no other value lands here too, such as a stray ']' or a letter;
            // number refuses it for want of a digit.
            return number(out);
        }
    }

    bool array(Json& out, int depth)
    {
        ++m_p;
        out.m_type = Json::Type::Array;
        if (json_syntax::ClosesAtOnce(m_p, m_end, ']'))
            return true;
        for (;;) {
            // The item is built in its final place. The reference to it stays good through the
            // recursion, which grows only the new item's own lists.
            out.m_items.emplace_back();
            if (!value(out.m_items.back(), depth))
                return false;
            // After a comma the loop demands another value, so "[1,]" fails when value meets the
            // ']'.
            if (auto next = json_syntax::AfterItem(m_p, m_end, ']'); next != json_syntax::Next::Item)
                return next == json_syntax::Next::Closed;
        }
    }

    bool object(Json& out, int depth)
    {
        ++m_p;
        out.m_type = Json::Type::Object;
        bool ordered = true;
        if (json_syntax::ClosesAtOnce(m_p, m_end, '}'))
            return true;
        for (;;) {
            skip_space();
            // Keys and items grow in step: the member at index i is m_keys[i] with m_items[i].
            out.m_keys.emplace_back();
            out.m_items.emplace_back();
            // The quote has to be checked here, because string steps over its first byte without
            // looking at it.
            if (m_p >= m_end || *m_p != '"' || !string(out.m_keys.back()))
                return false;
            std::size_t n = out.m_keys.size();
            // Strictly less, so a repeated key clears the flag as well and sends the object
            // through sort_members, which drops duplicates. A text already in key order skips the
            // sort.
            ordered = ordered && (n < 2 || out.m_keys[n - 2] < out.m_keys[n - 1]);
            skip_space();
            if (m_p >= m_end || *m_p++ != ':' || !value(out.m_items.back(), depth))
                return false;
            auto next = json_syntax::AfterItem(m_p, m_end, '}');
            if (next == json_syntax::Next::Broken)
                return false;
            if (next == json_syntax::Next::Closed)
                break;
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
        // The tie on place keeps equal keys in the order they were written, which a heap sort
        // alone would not do and the duplicate rule below depends on.
        auto before = [&k](std::size_t a, std::size_t b) { return k[a] < k[b] || (k[a] == k[b] && a < b); };
        // Sinks the entry at root until neither child comes after it, looking only at the first
        // end entries.
        auto sift = [&](std::size_t root, std::size_t end) {
            for (std::size_t child; (child = 2 * root + 1) < end; root = child) {
                if (child + 1 < end && before(order[child], order[child + 1]))
                    ++child;
                if (!before(order[root], order[child]))
                    return;
                std::swap(order[root], order[child]);
            }
        };
        // Builds the heap from the last parent back to the root; with n = 5 it starts at index 1.
        for (std::size_t i = n / 2; i-- > 0;)
            sift(i, n);
        // The greatest entry left goes to the end of the shrinking heap, so order finishes
        // ascending.
        for (std::size_t end = n; end-- > 1;) {
            std::swap(order[0], order[end]);
            sift(0, end);
        }
        std::vector<std::string> keys;
        std::vector<Json> items;
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t at = order[i];
            // Of equal keys only the last place survives: {"b":1,"a":2,"b":3} sorts to places 1,
            // 0, 2, place 0 is skipped, and a:2, b:3 remain. k is the list being moved from, but
            // entries already moved are not compared again.
            if (i + 1 < n && k[order[i + 1]] == k[at])
                continue;
            keys.push_back(std::move(out.m_keys[at]));
            items.push_back(std::move(out.m_items[at]));
        }
        out.m_keys = std::move(keys);
        out.m_items = std::move(items);
    }

    bool string(std::string& out)
    {
        ++m_p;
        for (;;) {
            const unsigned char* run = m_p;
            // Plain ASCII is copied a run at a time; the loop stops at the end, a quote, a
            // backslash, a control character or a byte of 0x80 and up, each handled below.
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
                int n = json_utf8::Utf8Sequence(m_p, m_end, valid);
                if (n == 0)
                    return false;
                out.append(reinterpret_cast<const char*>(m_p), static_cast<std::size_t>(n));
                m_p += n;
                continue;
            }
            if (++m_p >= m_end)
                return false;
            unsigned char letter = *m_p++;
            if (char plain = json_syntax::EscapedChar(letter)) {
                out += plain;
                continue;
            }
            int cp = letter == 'u' ? json_syntax::CodePoint(m_p, m_end) : -1;
            if (cp < 0)
                return false;
            json_utf8::AppendUtf8(out, static_cast<unsigned>(cp));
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
        // A leading zero stands alone: "012" stops after the 0, and the caller then refuses the 1
        // it finds there.
        if (*m_p == '0')
            ++m_p;
        else
            while (digit())
                ++m_p;
        bool whole = true;
        if (!json_syntax::FractionAndExponent(m_p, m_end, whole))
            return false;
        out.m_type = Json::Type::Number;
        if (whole) {
            // Digits past 64 bits read as a number with a fraction would.
            unsigned long long magnitude = 0;
            bool fits = true;
            for (const unsigned char* q = start + (negative ? 1 : 0); q < m_p && fits; ++q) {
                unsigned d = *q - '0';
                // Tests before multiplying whether magnitude * 10 + d still fits. With
                // 1844674407370955161 so far, a 5 gives exactly ULLONG_MAX and passes; a 6 does
                // not.
                fits = magnitude <= (ULLONG_MAX - d) / 10;
                magnitude = magnitude * 10 + d;
            }
            constexpr unsigned long long kMinMagnitude = static_cast<unsigned long long>(LLONG_MAX) + 1;
            if (fits && (!negative || magnitude <= kMinMagnitude)) {
                out.m_integer = true;
                if (negative) {
                    // 2^63 has no positive long long, so the smallest value is named outright
                    // instead of being negated.
                    out.m_int = magnitude == kMinMagnitude ? LLONG_MIN : -static_cast<long long>(magnitude);
                    out.m_num = static_cast<double>(out.m_int);
                } else {
                    // Between LLONG_MAX and ULLONG_MAX the integer is held at LLONG_MAX, while
                    // m_num has the nearest double and m_text the exact digits.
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
        // Past the largest double: out of range, as the general library reads it too.
        auto value = plat::ParseDecimal(
            std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(m_p - start)));
        if (!value)
            return false;
        out.m_num = *value;
        return true;
    }
};

std::optional<Json> Json::Parse(std::string_view text)
{
    Json out;
    // On failure the half-built tree is dropped here, so the steps above may leave out in any
    // state when they return false.
    if (!JsonParser(text).document(out))
        return std::nullopt;
    return out;
}

} // namespace plat
