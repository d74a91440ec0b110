#pragma once

#include "platform/FileTransfer.h"

namespace web {

// A download of the text, and the page's file picker, whose answer comes back
// through kc_file_picked or kc_file_refused.
class BrowserFileTransfer final : public plat::FileTransfer {
public:
    void save_text(std::string_view file_name, std::string_view text) override;
    void pick_text(PickDone done) override;
    // The page's answer to the waiting pick; nothing when none waits.
    void deliver(const Picked& picked);

private:
    PickDone m_waiting;
};

} // namespace web
