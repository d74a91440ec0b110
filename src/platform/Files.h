#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The application's files: a temporary cache directory and byte writes into it.
class Files {
public:
    explicit Files(std::string cache_dir);
    virtual ~Files() = default;

    const std::string& cache_dir() const { return m_cache_dir; }
    // Joins a directory and a file name with exactly one separator.
    static std::string join(std::string_view dir, std::string_view name);
    // Writes the bytes, replacing any file of that name; false when it cannot.
    virtual bool write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

private:
    std::string m_cache_dir;
};

} // namespace plat
