#pragma once

// How a byte that cannot stand as itself in a JSON string is written, shared by
// the JSON writer (platform/Json.cpp) and the render batch (platform/PropWriter.cpp).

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

} // namespace plat
