#pragma once

#include <string>

namespace fight {

// The name of an undo step in the language in use. The saved fight stores a
// step's name in English, the way the controls name their steps ("heavy hit
// on Goblin 2"), so that a reload in another language still reads it; this
// says it in the language shown, and a name it does not know as it is.
std::string StepText(const std::string& label);

} // namespace fight
