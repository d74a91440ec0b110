#pragma once

#include "platform/Files.h"

#include <map>

namespace web {

// The page's files, in memory: the module is linked without a file system
// (a smaller loader), and what it writes is read back by the share sheet
// alone. Each path keeps its last write, as a file would.
class BrowserFiles final : public plat::Files {
public:
    BrowserFiles()
        : plat::Files("/tmp")
    { }

    bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    // The bytes last written at the path, or none.
    const std::vector<std::uint8_t>* read_bytes(const std::string& path) const;

private:
    std::map<std::string, std::vector<std::uint8_t>> m_files;
};

} // namespace web
