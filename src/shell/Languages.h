#pragma once

// The app's languages as the options offer them: each by its own name, and
// the choice the user made, which is stored only when made. A picked language
// takes effect at the start, so picking one starts the app again.

#include <string>
#include <string_view>

namespace plat {
class Scene;
}

namespace languages {

// The language's name in itself ("Português (Brasil)"); an unknown tag is
// itself (the tests' pseudo-language).
std::string Name(std::string_view tag);

// "Language: English": the options' caption for the language in use.
std::string Caption();

// "As the browser: Español": the choice that stores nothing.
std::string BrowserCaption(plat::Scene& scene);

// Stores the language (an empty tag: follow the browser, the stored choice
// removed) and starts the app again in it. False when storage refused it:
// nothing restarts, and the caller says so.
bool Pick(plat::Scene& scene, std::string_view tag);

} // namespace languages
