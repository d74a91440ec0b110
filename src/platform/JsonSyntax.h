#pragma once

// The steps of the JSON grammar shared by the readers that walk a text in
// place (platform/JsonParser.cpp, catalogue/JsonScanner.h). Inline: each
// reader compiles them as its own.

namespace plat::json_syntax {

template <class Char> void SkipSpace(const Char*& p, const Char* end)
{
    while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
        ++p;
}

// Just after an opening bracket: true, and past it, when the closing one
// follows at once (an empty array or object).
template <class Char> bool ClosesAtOnce(const Char*& p, const Char* end, char close)
{
    SkipSpace(p, end);
    if (p < end && *p == close) {
        ++p;
        return true;
    }
    return false;
}

enum class Next { Item, Closed, Broken };

// After an item of an array or a member of an object: a ',' (another
// follows), the closing bracket, or anything else, which breaks the text.
template <class Char> Next AfterItem(const Char*& p, const Char* end, char close)
{
    SkipSpace(p, end);
    if (p >= end)
        return Next::Broken;
    auto c = *p++;
    if (c == close)
        return Next::Closed;
    return c == ',' ? Next::Item : Next::Broken;
}

// After a number's integer part: its fraction and its exponent, where it has
// them, each with a digit at least; `whole` turns false when it has either.
template <class Char> bool FractionAndExponent(const Char*& p, const Char* end, bool& whole)
{
    auto digits = [&] {
        if (!(p < end && *p >= '0' && *p <= '9'))
            return false;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        return true;
    };
    if (p < end && *p == '.') {
        ++p;
        if (!digits())
            return false;
        whole = false;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        if (!digits())
            return false;
        whole = false;
    }
    return true;
}

// The character a one-letter escape stands for ("\n" a line break), or 0 when
// the letter makes no such escape ('u' included).
inline char EscapedChar(unsigned char letter)
{
    switch (letter) {
    case '"':
    case '\\':
    case '/':
        return static_cast<char>(letter);
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return 0;
    }
}

// Four hex digits: their value, or -1 when fewer are left or one is no digit.
template <class Char> int Hex4(const Char*& p, const Char* end)
{
    if (end - p < 4)
        return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
        auto c = static_cast<unsigned char>(*p++);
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

// After the "u" of an escape: its code point, a surrogate pair joined, or -1
// when it is broken (a low surrogate first, a high one alone).
template <class Char> int CodePoint(const Char*& p, const Char* end)
{
    int cp = Hex4(p, end);
    if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF))
        return -1;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (end - p < 2 || p[0] != '\\' || p[1] != 'u')
            return -1;
        p += 2;
        int low = Hex4(p, end);
        if (low < 0xDC00 || low > 0xDFFF)
            return -1;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    return cp;
}

} // namespace plat::json_syntax
