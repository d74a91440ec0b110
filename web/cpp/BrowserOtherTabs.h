#pragma once

#include "platform/OtherTabs.h"

namespace web {

// The other tabs of the app through the page's storage events: the page hands
// each key another tab wrote to changed(), through kc_storage_changed.
class BrowserOtherTabs final : public plat::OtherTabs {
public:
    std::string tab_id() override;
    void listen(Changed changed) override { m_changed = std::move(changed); }
    void changed(std::string_view key);

private:
    Changed m_changed;
    std::string m_id;
};

} // namespace web
