#pragma once

#include "catalogue/ContentData.h"

#include <string>
#include <string_view>

namespace builder {

// A C++ string literal holding exactly the bytes of s: quotes, backslashes and
// control characters escaped, bytes beyond ASCII written as octal escapes so that
// no source encoding can change them.
std::string cpp_literal(std::string_view s);

// A float literal that reads back as exactly the value given.
std::string cpp_float(float value);

// The source file that defines content::BuiltinContent() with these records.
std::string content_cpp(const content::ContentData& data);

} // namespace builder
