#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Text resources shipped with the app, by name (res/text/<name>.json and friends).
class Resources {
public:
    virtual ~Resources() = default;
    // The whole text, or nothing when the resource is missing or unreadable.
    virtual std::optional<std::string> load_text(std::string_view name) = 0;
};

} // namespace plat
