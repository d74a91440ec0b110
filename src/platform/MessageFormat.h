#pragma once

// The message syntax of the language catalogues: the common subset of ICU
// MessageFormat. Literal text; {name} (a text or a whole number as it is);
// {name, number} (a number in the language's form); {name, plural, one {...}
// other {...}} with # for the number and =N for exact values; {name, select,
// key {...} other {...}}. An apostrophe before a brace (or a # in a plural)
// quotes up to the next apostrophe; two apostrophes are one; any other
// apostrophe is itself. The catalogue check and the app parse with this one
// reader, so a message the build accepted is a message the app can draw.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace msg {

struct Node;
using Nodes = std::vector<Node>;

struct Node {
    enum class Kind { Text, Arg, Number, Plural, Select, Hash };
    Kind kind { Kind::Text };
    // The literal of a Text, the argument's name otherwise.
    std::string text;
    // The cases of a Plural or Select, by key (one, other, =0, a select key).
    std::vector<std::pair<std::string, Nodes>> cases;
};

// The parsed message, or nothing with the reason in *error.
std::optional<Nodes> Parse(std::string_view pattern, std::string* error = nullptr);

// The message written back, quoting whatever literal needs it.
std::string Write(const Nodes& nodes);

} // namespace msg
