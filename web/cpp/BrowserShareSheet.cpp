/*
 * Finds a file's bytes in memory and passes them to the page's share call with its bare name and
 * texts.
 */
#include "BrowserShareSheet.h"

#include "BrowserFiles.h"
#include "JsHost.h"

#include <string>
#include <vector>

namespace web {

void BrowserShareSheet::share(std::string_view path, std::string_view subject, std::string_view text)
{
    std::string file(path);
    // The file was written by the page's own files, in memory.
    static const std::vector<std::uint8_t> kNothing;
    const std::vector<std::uint8_t>* written = m_files.read_bytes(file);
    // A missing file is treated as an empty one, so the share still goes ahead with length 0.
    const std::vector<std::uint8_t>& bytes = written ? *written : kNothing;
    if (bytes.empty())
        kch_debug(("ShareSheet: nothing to read at " + file + "; sharing the text alone").c_str());
    auto slash = file.find_last_of('/');
    // "shots/a.png" gives "a.png"; a path with no slash is kept whole.
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // A string_view need not end in NUL, so both texts are copied; the copies last only until
    // kch_share returns.
    kch_share(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), std::string(subject).c_str(),
        std::string(text).c_str());
}

} // namespace web
