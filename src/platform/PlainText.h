#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a text typed or imported by the user may hold: valid UTF-8 without the
// characters that show as something they are not. One table of refused code
// points serves every text of the user's (names, stat blocks, heroes, imports).
namespace plain {

// A name or a title typed by the user: one line of valid UTF-8 without the
// angle brackets that would read as rich text and without a refused
// character (RefusedKind); false otherwise.
bool IsPlainLine(std::string_view text);
// Valid UTF-8 without a refused character other than line breaks and tabs.
bool IsPlainText(std::string_view text);

// A character that shows as something it is not, or as nothing: the controls
// (C0, DEL, C1), the marks and overrides that turn the direction of the text,
// and the invisible ones (zero-width spaces and joiners, fillers, tags). The
// kind in words ("a control character"), or nullptr for a character a text may hold.
const char* RefusedKind(char32_t code_point);
// The first refused character of valid UTF-8 text, for a sentence: "U+202E
// (a direction control)"; empty when there is none. Line breaks and tabs count
// as refused unless line_breaks.
std::string FirstRefused(std::string_view text, bool line_breaks);
// The characters (code points) of UTF-8 text, which the length rules count;
// a byte that starts no valid sequence counts as one.
std::size_t CharCount(std::string_view text);
// The sentence for a name that is not a plain line: which character, when it
// is a refused one.
std::string NameProblem(std::string_view name);

} // namespace plain
