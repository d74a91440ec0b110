#pragma once

#include "platform/ShareSheet.h"

namespace web {

// The Web Share API with the file attached where the browser can share files;
// elsewhere the page downloads the file and copies the text to the clipboard.
class BrowserShareSheet final : public plat::ShareSheet {
public:
    void share(std::string_view path, std::string_view subject, std::string_view text) override;
};

} // namespace web
