#pragma once

// The pieces of JSON text shared by the JSON writer (platform/Json.cpp) and
// the render batch (platform/PropWriter.cpp). Inline: the batch is the fast path.

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

// The escape of '"', '\\' or a control character: the short forms of the quote,
// the backslash, the line breaks and the tab; "\u00XX" for the rest.
inline void AppendJsonEscape(std::string& out, unsigned char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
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
    default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
    }
    }
}

// n items between the brackets ("[]" or "{}"), a comma between two; item(i)
// writes the i-th.
template <class Item> void AppendJsonList(std::string& out, const char* brackets, std::size_t n, Item&& item)
{
    out += brackets[0];
    for (std::size_t i = 0; i < n; ++i) {
        if (i)
            out += ',';
        item(i);
    }
    out += brackets[1];
}

} // namespace plat
