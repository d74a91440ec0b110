#include "BrowserLog.h"

#include "JsHost.h"

#include <string>

namespace web {

namespace {
// A trace line can be a whole resource; the console gets its start and its size.
constexpr size_t kMaxLine = 4096;
} // namespace

void BrowserLog::log(std::string_view line)
{
    if (line.size() <= kMaxLine) {
        m_pending.emplace_back(line);
        return;
    }
    // Cut on a character boundary: never inside a UTF-8 sequence.
    size_t cut = kMaxLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    std::string shown(line.substr(0, cut));
    shown += " ... (" + std::to_string(line.size()) + " bytes)";
    m_pending.push_back(std::move(shown));
}

void BrowserLog::flush()
{
    // Swapped out first: a line written while flushing waits for the next flush.
    std::vector<std::string> lines;
    lines.swap(m_pending);
    for (const std::string& line : lines)
        kch_debug(line.c_str());
}

} // namespace web
