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

} // namespace plat::json_syntax
