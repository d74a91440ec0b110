#include "BrowserShareSheet.h"

#include "JsHost.h"

#include <cstdio>
#include <string>
#include <vector>

namespace web {

namespace {

// The file lives in the in-memory file system; the page needs its bytes.
std::vector<std::uint8_t> read_file(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    std::uint8_t buf[16384];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

} // namespace

void BrowserShareSheet::share(std::string_view path, std::string_view subject, std::string_view text)
{
    std::string file(path);
    auto bytes = read_file(file);
    if (bytes.empty())
        kch_debug(("ShareSheet: nothing to read at " + file + "; sharing the text alone").c_str());
    auto slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    kch_share(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), std::string(subject).c_str(),
        std::string(text).c_str());
}

} // namespace web
