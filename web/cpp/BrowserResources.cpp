/*
 * Copies a named text out of the page's buffer and frees that buffer.
 */
#include "BrowserResources.h"

#include "JsHost.h"

#include <cstdlib>

namespace web {

std::optional<std::string> BrowserResources::load_text(std::string_view name)
{
    int length = 0;
    char* bytes = kch_text_resource(std::string(name).c_str(), &length);
    if (!bytes)
        return std::nullopt;
    // The explicit length keeps zero bytes inside the text.
    std::string text(bytes, static_cast<size_t>(length < 0 ? 0 : length));
    std::free(bytes);
    return text;
}

} // namespace web
