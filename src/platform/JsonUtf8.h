#pragma once

// The UTF-8 rules shared by the JSON reader and its writer (platform/Json.cpp,
// platform/JsonParser.cpp) and the stat-block reader (catalogue/JsonScanner.h).

#include <string>

namespace plat::json_utf8 {

// The length of the UTF-8 sequence at p (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when it is broken; then `valid` is
// the number of its bytes before the one that breaks it (at least one).
int Utf8Sequence(const unsigned char* p, const unsigned char* end, int& valid);
// The code point, written as UTF-8.
void AppendUtf8(std::string& out, unsigned cp);

} // namespace plat::json_utf8
