#pragma once

// What a build run leaves behind: the generated source, the text resources and the
// pictures, and the figures it prints.

#include "ContentBuilder.h"
#include "IconSet.h"
#include "SharedConstants.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace builder {

inline const std::string stat_library_file = std::string("text/") + shared::kStatBlocksResource + ".json";
inline constexpr const char* credits_file = "text/credits.json";
// Written beside the generated source: the interface's icons by role.
inline constexpr const char* interface_icons_header = "InterfaceIcons.h";

// The header of the interface's icons: one constant per role, in content order.
std::string interface_icons_cpp(const std::vector<std::pair<std::string, std::string>>& roles);

// The picture ids the content uses (monster pictures and environment maps), each once,
// in first-use order.
std::vector<std::string> used_pictures(const content::ContentData& data);

// Size of the bytes as gzip -9 would compress them; nothing when zlib is not built in.
std::optional<std::size_t> gzip_size(const std::string& bytes);

// Writes out_cpp and, under out_res, the stat-block library, the credits and
// pics/<id>.svg for every used picture. Problems are write failures.
Problems write_outputs(const BuildResult& result, const std::string& stat_library_json, const IconSet& icons,
    const std::filesystem::path& out_cpp, const std::filesystem::path& out_res);

// The closing figures of a run: monsters per class and per challenge band, the
// environments, groups, pages and pictures, how much of the SRD is offered, and the
// stat-block resource's size.
std::vector<std::string> summary_lines(const BuildResult& result, const std::string& stat_library_json);

} // namespace builder
