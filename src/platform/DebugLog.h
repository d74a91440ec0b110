#pragma once

#include <string_view>

namespace plat {

// Diagnostic traces, one plain line per call; never shown to the user.
class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void log(std::string_view line) = 0;
};

} // namespace plat
