#pragma once

#include <string_view>

namespace plat {

// The native share sheet.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Offers the file at path with a subject and a text; the user's choice is not observed.
    virtual void share(std::string_view path, std::string_view subject, std::string_view text) = 0;
};

} // namespace plat
