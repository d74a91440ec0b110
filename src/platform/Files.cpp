/*
 * Joins paths, and writes whole files by way of a temporary neighbour.
 */
#include "platform/Files.h"

#include <cstdio>

namespace plat {

Files::Files(std::string cache_dir)
    : m_cache_dir(std::move(cache_dir))
{ }

// "cache/" and "/a.png" give "cache/a.png"; an empty dir gives the name without its leading
// slashes.
std::string Files::join(std::string_view dir, std::string_view name)
{
    std::string out(dir);
    while (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    if (out.empty())
        return std::string(name);
    if (out.back() != '/')
        out += '/';
    out += name;
    return out;
}

bool Files::write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Write beside the target and rename, so a failed write never leaves half a file.
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a failed write; its result counts because
    // buffered bytes may be written only then.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace plat
