#pragma once

#include "platform/Decimal.h"
#include "platform/JsonSyntax.h"
#include "platform/JsonUtf8.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// The lexical half of the stat-block reader: a strict JSON reader (RFC 8259,
// UTF-8 checked, a byte order mark skipped) that walks the text in place.
// Strings are decoded straight into the caller's string, runs of plain text
// eight bytes at a time; values nobody reads are checked and skipped. It is
// all inline, the steps it shares with the JSON reader too
// (platform/JsonSyntax.h), so that the reader's file compiles it as one with
// the records; only a \u escape's character is written by a call.

namespace statblock {

namespace syntax = plat::json_syntax;

class JsonScanner {
public:
    explicit JsonScanner(std::string_view text)
        : m_p(text.data())
        , m_end(text.data() + text.size())
    {
        if (text.size() >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
    }

protected:
    const char* m_p;
    const char* m_end;
    std::string m_key; // a key that holds escapes, decoded

    char peek()
    {
        skip_space();
        return m_p < m_end ? *m_p : '\0';
    }

    void skip_space() { syntax::SkipSpace(m_p, m_end); }

    bool expect(char c)
    {
        skip_space();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    // After the '{': calls on_value(key) with the reader at each value until the
    // closing '}'.
    template <class OnValue> bool read_object(OnValue&& on_value)
    {
        if (syntax::ClosesAtOnce(m_p, m_end, '}'))
            return true;
        for (;;) {
            std::string_view key;
            if (!expect('"') || !read_key(key) || !expect(':'))
                return false;
            skip_space();
            if (m_p >= m_end || !on_value(key))
                return false;
            if (auto next = syntax::AfterItem(m_p, m_end, '}'); next != syntax::Next::Item)
                return next == syntax::Next::Closed;
        }
    }

    // A key equal to a literal, compared at the literal's fixed length.
    template <size_t N> static bool is(std::string_view key, const char (&word)[N])
    {
        return key.size() == N - 1 && std::memcmp(key.data(), word, N - 1) == 0;
    }

    // After the opening quote of a key: the key as it stands in the text
    // when it has no escapes, else decoded.
    bool read_key(std::string_view& key)
    {
        const char* start = m_p;
        while (m_p < m_end) {
            auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                key = std::string_view(start, static_cast<size_t>(m_p - start));
                ++m_p;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++m_p;
        }
        m_key.assign(start, static_cast<size_t>(m_p - start));
        if (!read_string(&m_key))
            return false;
        key = m_key;
        return true;
    }

    static bool plain8(std::uint64_t w)
    {
        // Any byte that is '"', '\\', below 0x20 or from 0x80 up stops a run
        // (a byte after one of those may stop it too, which only costs time).
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t high = 0x8080808080808080ull;
        std::uint64_t quote = w ^ (ones * '"');
        std::uint64_t slash = w ^ (ones * '\\');
        std::uint64_t special = ((quote - ones) & ~quote) | ((slash - ones) & ~slash) | (w - ones * 0x20) | w;
        return (special & high) == 0;
    }

    // After an opening quote: appends the decoded string to *out (or checks it
    // only, when out is null) and steps past the closing quote.
    bool read_string(std::string* out)
    {
        bool first = true;
        for (;;) {
            const char* run = m_p;
            while (m_end - m_p >= 8) {
                std::uint64_t w;
                std::memcpy(&w, m_p, 8);
                if (!plain8(w))
                    break;
                m_p += 8;
            }
            while (m_p < m_end) {
                auto c = static_cast<unsigned char>(*m_p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                    break;
                ++m_p;
            }
            if (m_p >= m_end)
                return false;
            auto c = static_cast<unsigned char>(*m_p);
            if (out && first && out->empty()) {
                // Most texts are one plain run: taken whole, at their size.
                // One with escapes gets room up to the next quote at once
                // rather than growing piece by piece.
                if (c != '"') {
                    const void* quote = std::memchr(m_p, '"', static_cast<size_t>(m_end - m_p));
                    if (quote)
                        out->reserve(static_cast<size_t>(static_cast<const char*>(quote) - run));
                }
                out->assign(run, static_cast<size_t>(m_p - run));
            } else if (out && m_p > run) {
                out->append(run, static_cast<size_t>(m_p - run));
            }
            first = false;
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!read_escape(out))
                    return false;
                continue;
            }
            const char* seq = m_p;
            if (!skip_utf8())
                return false;
            if (out)
                out->append(seq, static_cast<size_t>(m_p - seq));
        }
    }

    // One UTF-8 sequence of two to four bytes, as RFC 3629 allows them.
    bool skip_utf8()
    {
        auto at = [&](std::ptrdiff_t i) -> unsigned {
            return m_end - m_p > i ? static_cast<unsigned char>(m_p[i]) : 0u;
        };
        auto cont = [](unsigned b, unsigned lo = 0x80, unsigned hi = 0xBF) { return b >= lo && b <= hi; };
        unsigned b0 = at(0);
        int n = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF)
            n = cont(at(1)) ? 2 : 0;
        else if (b0 == 0xE0)
            n = cont(at(1), 0xA0) && cont(at(2)) ? 3 : 0;
        else if (b0 == 0xED)
            n = cont(at(1), 0x80, 0x9F) && cont(at(2)) ? 3 : 0;
        else if (b0 >= 0xE1 && b0 <= 0xEF)
            n = cont(at(1)) && cont(at(2)) ? 3 : 0;
        else if (b0 == 0xF0)
            n = cont(at(1), 0x90) && cont(at(2)) && cont(at(3)) ? 4 : 0;
        else if (b0 >= 0xF1 && b0 <= 0xF3)
            n = cont(at(1)) && cont(at(2)) && cont(at(3)) ? 4 : 0;
        else if (b0 == 0xF4)
            n = cont(at(1), 0x80, 0x8F) && cont(at(2)) && cont(at(3)) ? 4 : 0;
        m_p += n;
        return n > 0;
    }

    bool read_escape(std::string* out)
    {
        ++m_p; // '\\'
        if (m_p >= m_end)
            return false;
        auto letter = static_cast<unsigned char>(*m_p++);
        if (char plain = syntax::EscapedChar(letter)) {
            if (out)
                out->push_back(plain);
            return true;
        }
        int cp = letter == 'u' ? syntax::CodePoint(m_p, m_end) : -1;
        if (cp < 0)
            return false;
        if (out)
            plat::json_utf8::AppendUtf8(*out, static_cast<unsigned>(cp));
        return true;
    }

    // A JSON number. *score, when given, is the value when the number is an
    // integer (no fraction, no exponent) that fits 32 bits, else empty. A
    // number too large for a double is a fault, as in any reader that would
    // keep it as one.
    bool read_number(std::optional<std::int32_t>* score)
    {
        const char* start = m_p;
        bool negative = m_p < m_end && *m_p == '-';
        if (negative)
            ++m_p;
        if (m_p >= m_end)
            return false;
        std::uint64_t value = 0;
        bool wide = false;
        if (*m_p == '0') {
            ++m_p;
        } else if (*m_p >= '1' && *m_p <= '9') {
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
                if (value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
                    wide = true;
                else
                    value = value * 10 + static_cast<unsigned>(*m_p - '0');
                ++m_p;
            }
        } else {
            return false;
        }
        bool integer = true;
        if (!syntax::FractionAndExponent(m_p, m_end, integer))
            return false;
        if (!integer || wide) {
            // Rare here: only its range matters, so the plain conversion will do.
            if (!plat::ParseDecimal(std::string_view(start, static_cast<size_t>(m_p - start))))
                return false;
        }
        if (score)
            *score = integer && !wide ? to_score(value, negative) : std::nullopt;
        return true;
    }

    // A whole number as a score, when it fits 32 bits.
    static std::optional<std::int32_t> to_score(std::uint64_t value, bool negative)
    {
        constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        if (!negative && value <= most)
            return static_cast<std::int32_t>(value);
        if (negative && value <= most + 1)
            return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
        return std::nullopt;
    }

    bool literal(const char* word, size_t n)
    {
        if (static_cast<size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    // Checks the value at the reader and steps past it, nested values without
    // recursion: a text of deep brackets cannot exhaust the stack.
    bool skip_value()
    {
        std::string open; // '{' or '[' per level
        for (;;) {
            skip_space();
            if (m_p >= m_end)
                return false;
            char c = *m_p;
            bool done_value = true;
            if (c == '{' || c == '[') {
                ++m_p;
                open.push_back(c);
                if (syntax::ClosesAtOnce(m_p, m_end, c == '{' ? '}' : ']')) {
                    open.pop_back();
                } else {
                    done_value = false;
                    if (c == '{' && !(expect('"') && read_string(nullptr) && expect(':')))
                        return false;
                }
            } else if (c == '"') {
                ++m_p;
                if (!read_string(nullptr))
                    return false;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                if (!read_number(nullptr))
                    return false;
            } else if (!(literal("true", 4) || literal("false", 5) || literal("null", 4))) {
                return false;
            }
            if (!done_value)
                continue;
            // After a value: close what ends here, or go on to the next member.
            for (;;) {
                if (open.empty())
                    return true;
                auto next = syntax::AfterItem(m_p, m_end, open.back() == '{' ? '}' : ']');
                if (next == syntax::Next::Broken)
                    return false;
                if (next == syntax::Next::Closed) {
                    open.pop_back();
                    continue;
                }
                if (open.back() == '{' && !(expect('"') && read_string(nullptr) && expect(':')))
                    return false;
                break;
            }
        }
    }
};

} // namespace statblock
