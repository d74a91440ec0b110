#pragma once

#include "platform/DebugLog.h"

namespace web {

// Diagnostic traces to console.debug, one line per call; a very long line is
// shortened to its start and its length.
class BrowserLog final : public plat::DebugLog {
public:
    void log(std::string_view line) override;
};

} // namespace web
