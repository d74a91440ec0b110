#pragma once

#include "platform/Browser.h"

namespace web {

// Links open in a new browsing context without a reference back to the app;
// quitting closes the window where the browser allows it (an installed app, a
// window the app opened) and does nothing elsewhere.
class BrowserLinks final : public plat::Browser {
public:
    void open_url(std::string_view url) override;
    bool quit() override;
    std::string language() override;
    void reload() override;
};

} // namespace web
