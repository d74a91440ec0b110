#include "BrowserOtherTabs.h"

#include "JsHost.h"

#include <cstdio>

namespace web {

std::string BrowserOtherTabs::tab_id()
{
    // Two of the page's random seeds: tabs opened together differ.
    if (m_id.empty()) {
        char id[24];
        std::snprintf(id, sizeof id, "%08x%08x", static_cast<unsigned>(kch_random_seed()),
            static_cast<unsigned>(kch_random_seed()));
        m_id = id;
    }
    return m_id;
}

void BrowserOtherTabs::changed(std::string_view key)
{
    if (m_changed)
        m_changed(key);
}

} // namespace web
