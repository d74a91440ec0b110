#pragma once

#include "platform/DebugLog.h"

#include <string>
#include <vector>

namespace web {

// Diagnostic traces to console.debug, one line per call; a very long line is
// shortened to its start and its length. Lines wait until the page asks for
// them (kc_flush_log, after a tap has reached the DOM or a frame has been
// drawn): writing to the console costs more than the hit it traces, and the
// user waits for the hit, not for its trace. Their order is kept.
class BrowserLog final : public plat::DebugLog {
public:
    void log(std::string_view line) override;
    // Writes the waiting lines to the console, oldest first.
    void flush();
    bool has_pending() const { return !m_pending.empty(); }

private:
    std::vector<std::string> m_pending;
};

} // namespace web
