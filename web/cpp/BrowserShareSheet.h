#pragma once

#include "platform/ShareSheet.h"

namespace web {

class BrowserFiles;

// The Web Share API with the file attached where the browser can share files;
// elsewhere the page downloads the file and copies the text to the clipboard.
class BrowserShareSheet final : public plat::ShareSheet {
public:
    explicit BrowserShareSheet(const BrowserFiles& files)
        : m_files(files)
    { }

    void share(std::string_view path, std::string_view subject, std::string_view text) override;

private:
    const BrowserFiles& m_files;
};

} // namespace web
