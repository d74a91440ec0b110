#pragma once

// Reads the curated content files, derives the catalogue numbers from the SRD and
// checks every reference, giving the records the app is built with.

#include "IconSet.h"
#include "catalogue/ContentData.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace builder {

using Problems = std::vector<std::string>;

// The curated files, parsed. A file that is missing or does not parse stays null;
// its problem has been reported by then.
struct ContentSources {
    nlohmann::json monsters; // monsters.json
    nlohmann::json groups; // groups.json
    nlohmann::json environments; // environments.json
    nlohmann::json gallery; // gallery.json
    nlohmann::json links; // links.json
    nlohmann::json credits; // credits.json
    nlohmann::json interface; // interface.json
    nlohmann::json left_out; // left_out.json
    // The monsters' motions, named by the page's styles (read_animations).
    std::vector<std::string> animations;
};

// Whether the content must offer every monster of the SRD data set. The app's
// content does; a test fixture picks a few monsters of the full data set.
enum class SrdCoverage { Complete, Partial };

// How much of the SRD the catalogue offers, for the closing figures of a run.
struct SrdCount {
    std::size_t monsters { 0 }; // records of the data set, one per name
    std::size_t reachable { 0 }; // in the catalogue under their own name and on a gallery page
    std::size_t left_out { 0 }; // listed in left_out.json with a reason
};

struct BuildResult {
    content::ContentData data;
    nlohmann::json credits; // {"entries":[{"title","text"}]}, the credits page's text
    std::vector<std::string> interface_icons; // pictures of the interface's own controls, each once
    std::vector<std::pair<std::string, std::string>> interface_roles; // role name, picture id
    SrdCount srd;
    Problems problems; // one line each, naming the file and the entry

    bool ok() const { return problems.empty(); }
};

// Parses a JSON text. A syntax error is reported as "FILE: not valid JSON: ..." and
// gives null.
nlohmann::json parse_json(std::string_view text, const std::string& file, Problems& problems);

// Reads and parses a JSON file; a missing file is reported like a broken one.
nlohmann::json read_json_file(const std::filesystem::path& path, Problems& problems);

// Reads the eight curated files of a content folder.
ContentSources load_sources(const std::filesystem::path& dir, Problems& problems);

// The motions a stylesheet defines: every class anim-<name> with a rule of its
// own, in order. The page's styles are the one place that names them.
std::vector<std::string> animation_names(std::string_view css);
std::vector<std::string> read_animations(const std::filesystem::path& css, Problems& problems);

// Builds the content: catalogue, groups, environments, gallery pages, links and
// credits. With SrdCoverage::Complete every SRD monster must be reachable (in the
// catalogue under its SRD name and on a gallery page) or listed in left_out.json
// with a reason. Every problem found is reported; the data is only meant to be
// used when there are none.
BuildResult build_content(const ContentSources& sources, const nlohmann::json& srd_monsters,
    const IconSet& icons, SrdCoverage coverage = SrdCoverage::Complete);

} // namespace builder
