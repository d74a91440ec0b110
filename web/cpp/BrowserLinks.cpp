#include "BrowserLinks.h"

#include "JsHost.h"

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

} // namespace web
