/*
 * Writes the results of a build to disk and words the figures printed about it. write_outputs
 * sends each file through write_if_changed and gathers failures as problems instead of stopping at
 * the first. The pictures come from used_pictures plus the interface's icons, and their SVG text
 * from the icon set. summary_lines only counts: it reads the same build result and measures the
 * stat-block text with gzip_size, without touching a file.
 */
#include "Outputs.h"

#include "CppWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#ifdef KC_HAVE_ZLIB
#include <zlib.h>
#endif

namespace builder {

std::vector<std::string> used_pictures(const content::ContentData& data)
{
    std::vector<std::string> out;
    std::set<std::string> seen;
    // The set answers whether an id was taken before, while the vector keeps the order; an empty
    // id means no picture and is passed over.
    auto take = [&](const std::string& id) {
        if (!id.empty() && seen.insert(id).second)
            out.push_back(id);
    };
    for (const auto& m : data.monsters)
        take(m.icon);
    for (const auto& e : data.environments)
        take(e.map);
    return out;
}

bool write_if_changed(const std::filesystem::path& path, const std::string& bytes)
{
    {
        // A file that already holds these bytes is left alone, so its modification time stays and
        // a build tool sees nothing new. The inner block closes the reader before the same path is
        // opened for writing.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes)
                return true;
        }
    }
    // The error code only keeps create_directories from throwing; a folder that could not be made
    // shows up as a failed open below.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<std::size_t> gzip_size(const std::string& bytes)
{
#ifdef KC_HAVE_ZLIB
    z_stream z {};
    // 15 + 16: a gzip wrapper, as the web server would send it.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives the largest size the result can have, so one call with Z_FINISH can take
    // the whole input. The compressed bytes are dropped; only their count is wanted.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    std::size_t size = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return size;
#else
    (void)bytes;
    return std::nullopt;
#endif
}

Problems write_outputs(const BuildResult& result, const std::string& stat_library_json, const IconSet& icons,
    const std::filesystem::path& out_cpp, const std::filesystem::path& out_res)
{
    Problems problems;
    auto write = [&](const std::filesystem::path& path, const std::string& bytes) {
        if (!write_if_changed(path, bytes))
            problems.push_back(path.string() + ": cannot be written");
    };
    write(out_cpp, content_cpp(result.data));
    write(out_res / stat_library_file, stat_library_json);
    write(out_res / credits_file, result.credits.dump());
    auto pictures = used_pictures(result.data);
    // Interface icons join after the content's pictures, and one the content already uses is not
    // written twice.
    for (const auto& id : result.interface_icons)
        if (std::find(pictures.begin(), pictures.end(), id) == pictures.end())
            pictures.push_back(id);
    for (const auto& id : pictures) {
        if (auto svg = icons.svg(id))
            write(out_res / "pics" / (id + ".svg"), *svg);
        else
            problems.push_back("pics: picture " + id + " is not in the icon set");
    }
    return problems;
}

std::vector<std::string> summary_lines(const BuildResult& result, const std::string& stat_library_json)
{
    const content::ContentData& data = result.data;
    static constexpr std::array<const char*, 5> classes { "BASIC", "AVERAGE", "SUPERIOR", "EPIC",
        "LEGENDARY" };
    std::array<int, 5> per_class {};
    // Bands by challenge: up to 1, then 2-4, 5-10, 11-16 and 17 up.
    std::array<int, 5> per_band {};
    int unique = 0, generator_only = 0, own = 0, variants = 0;
    for (const auto& m : data.monsters) {
        // A class outside 0 to 4 is counted in no class, so the class figures can add up to less
        // than the number of monsters.
        if (m.monster_class >= 0 && m.monster_class < 5)
            ++per_class[m.monster_class];
        // The first limit that holds decides: a challenge of 5 fails 1 and 4 but passes 10, which
        // makes it band 2.
        int band = m.cr <= 1 ? 0 : m.cr <= 4 ? 1 : m.cr <= 10 ? 2 : m.cr <= 16 ? 3 : 4;
        ++per_band[band];
        unique += m.is_unique;
        generator_only += m.is_in_generator_only;
        own += !m.has_stat_block;
        variants += !m.ref_name.empty();
    }
    std::vector<std::string> lines;
    std::string line = std::to_string(data.monsters.size()) + " monsters:";
    for (std::size_t i = 0; i < classes.size(); ++i)
        line += std::string(i ? ", " : " ") + classes[i] + " " + std::to_string(per_class[i]);
    lines.push_back(line);
    lines.push_back("challenge 0-1: " + std::to_string(per_band[0]) + ", 2-4: " + std::to_string(per_band[1])
        + ", 5-10: " + std::to_string(per_band[2]) + ", 11-16: " + std::to_string(per_band[3])
        + ", 17+: " + std::to_string(per_band[4]));
    lines.push_back(std::to_string(variants) + " variants by ref_name, " + std::to_string(own)
        + " of the app's own, " + std::to_string(unique) + " unique, " + std::to_string(generator_only)
        + " generator-only");
    // The picture count covers the content alone; interface icons that write_outputs adds are not
    // in it.
    lines.push_back(std::to_string(data.environments.size()) + " environments, "
        + std::to_string(data.groups.size()) + " groups, " + std::to_string(data.gallery_pages.size())
        + " gallery pages, " + std::to_string(used_pictures(data).size()) + " pictures");
    lines.push_back("SRD: " + std::to_string(result.srd.monsters) + " monsters, "
        + std::to_string(result.srd.reachable) + " in the catalogue and the gallery, "
        + std::to_string(result.srd.left_out) + " left out on purpose");
    auto gz = gzip_size(stat_library_json);
    lines.push_back("stat blocks: " + std::to_string(stat_library_json.size()) + " bytes, "
        + (gz ? std::to_string(*gz) + " bytes gzip -9" : std::string("gzip size not measured (no zlib)")));
    return lines;
}

} // namespace builder
