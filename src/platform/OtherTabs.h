#pragma once

#include "platform/Callback.h"

#include <string>
#include <string_view>

namespace plat {

// The other tabs of the app (or the installed app beside a tab), which share
// this tab's storage: what they write there is told here.
class OtherTabs {
public:
    using Changed = Callback<void(std::string_view key)>;
    virtual ~OtherTabs() = default;
    // This tab's own id, another in every tab and every load of the page.
    virtual std::string tab_id() = 0;
    // The one listener hears each stored key another tab wrote or removed, by
    // the name the app gives it ("" when the storage was cleared); an empty
    // function stops listening.
    virtual void listen(Changed changed) = 0;
};

} // namespace plat
