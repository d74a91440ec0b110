/*
 * Stores bytes in a map by path; a read lends a pointer whose contents the next write to that path
 * replaces.
 */
#include "BrowserFiles.h"

namespace web {

bool BrowserFiles::write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    m_files[path] = bytes;
    return true;
}

const std::vector<std::uint8_t>* BrowserFiles::read_bytes(const std::string& path) const
{
    auto it = m_files.find(path);
    return it == m_files.end() ? nullptr : &it->second;
}

} // namespace web
