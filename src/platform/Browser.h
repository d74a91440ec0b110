#pragma once

#include <string>
#include <string_view>

namespace plat {

// The device's browser and the application window.
class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address in the browser; whether it can be opened is the host's concern.
    virtual void open_url(std::string_view url) = 0;
    // Ends the application where the platform allows it; false when the platform
    // refused (a browser tab that the page may not close).
    virtual bool quit() = 0;
    // The app's language that best matches the browser's own languages ("pt-BR").
    virtual std::string language() { return "en"; }
    // Starts the app again from the top: a language takes effect at the start.
    virtual void reload() { }
};

} // namespace plat
