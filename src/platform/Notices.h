#pragma once

#include "platform/Callback.h"

#include <string>

namespace plat {

class Scene;

// How a feature tells the user something without knowing the panel that shows
// it: a short message, or a question with two answers. The interface shell
// implements it; a scene without one (a test of a lone controller) writes the
// message to the debug log instead.
class Notices {
public:
    // The scene's find_instance finds the component that implements it.
    using kc_self = Notices;
    virtual ~Notices() = default;
    // A short message in the bottom notification; a new one replaces the old.
    virtual void Notify(const std::string& text) = 0;
    // A question in the question panel: `answer` runs once, with true for the
    // first answer and false for the second or when the panel is closed.
    virtual void Ask(const std::string& title, const std::string& text, Callback<void(bool)> answer) = 0;
};

// The scene's notices, found when needed.
void Notify(const Scene& scene, const std::string& text);
void Ask(const Scene& scene, const std::string& title, const std::string& text, Callback<void(bool)> answer);

} // namespace plat
