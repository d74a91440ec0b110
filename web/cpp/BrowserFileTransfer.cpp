#include "BrowserFileTransfer.h"

#include "JsHost.h"

#include <string>

namespace web {

void BrowserFileTransfer::save_text(std::string_view file_name, std::string_view text)
{
    kch_save_text(std::string(file_name).c_str(), std::string(text).c_str());
}

void BrowserFileTransfer::pick_text(PickDone done)
{
    m_waiting = std::move(done);
    kch_pick_text();
}

void BrowserFileTransfer::deliver(const Picked& picked)
{
    // Taken before the call: the answer may ask for the next pick.
    PickDone done = std::move(m_waiting);
    m_waiting = nullptr;
    if (done)
        done(picked);
}

} // namespace web
