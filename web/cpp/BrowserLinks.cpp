/*
 * Passes each call on to the page, copying views into terminated strings for it.
 */
#include "BrowserLinks.h"

#include "JsHost.h"

#include <cstdlib>
#include <string>

namespace web {

void BrowserLinks::open_url(std::string_view url)
{
    if (url.empty())
        return;
    kch_open_url(std::string(url).c_str());
}

bool BrowserLinks::quit()
{
    return kch_quit() != 0;
}

std::string BrowserLinks::language()
{
    char* tag = kch_locale_browser();
    if (!tag)
        return "en";
    // Copied before the free, because this function owns the returned buffer.
    std::string out(tag);
    std::free(tag);
    return out;
}

void BrowserLinks::reload()
{
    kch_reload();
}

} // namespace web
