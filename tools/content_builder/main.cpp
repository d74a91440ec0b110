// Builds the app's content from content/*.json, the SRD data set and the picture
// set: a C++ source with the catalogue records and the resources the browser loads.
// With --check it only validates and lists what is wrong. --partial-srd lets a
// content set offer only some of the SRD's monsters (test fixtures do).

#include "ContentBuilder.h"
#include "IconSet.h"
#include "Outputs.h"
#include "StatBlock.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr,
        "usage: content_builder --srd monsters.json --icons icons.json --content DIR --styles styles.css\n"
        "                       (--check | --out-cpp FILE --out-res DIR) [--partial-srd]\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> opts;
    bool check_only = false;
    builder::SrdCoverage coverage = builder::SrdCoverage::Complete;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") {
            check_only = true;
        } else if (arg == "--partial-srd") {
            coverage = builder::SrdCoverage::Partial;
        } else if ((arg == "--srd" || arg == "--icons" || arg == "--content" || arg == "--styles"
                       || arg == "--out-cpp" || arg == "--out-res")
            && i + 1 < argc) {
            opts[arg] = argv[++i];
        } else {
            std::fprintf(stderr, "content_builder: unknown or incomplete argument %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (!opts.count("--srd") || !opts.count("--icons") || !opts.count("--content") || !opts.count("--styles")
        || (!check_only && (!opts.count("--out-cpp") || !opts.count("--out-res")))) {
        usage();
        return 2;
    }

    builder::Problems problems;
    nlohmann::json srd = builder::read_json_file(opts["--srd"], problems);
    nlohmann::json icon_json = builder::read_json_file(opts["--icons"], problems);
    builder::IconSet icons = builder::IconSet::from_json(icon_json, problems);
    icon_json = nullptr; // the set keeps what it needs; the parsed file is large
    builder::ContentSources sources = builder::load_sources(opts["--content"], problems);
    sources.animations = builder::read_animations(opts["--styles"], problems);

    builder::BuildResult result = builder::build_content(sources, srd, icons, coverage);
    problems.insert(problems.end(), result.problems.begin(), result.problems.end());
    if (!problems.empty()) {
        for (const auto& p : problems)
            std::fprintf(stderr, "content_builder: %s\n", p.c_str());
        std::fprintf(stderr, "content_builder: %zu problem%s, nothing written\n", problems.size(),
            problems.size() == 1 ? "" : "s");
        return 1;
    }

    // Compact: the resource ships to every phone.
    const std::string library
        = builder::stat_library(srd).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!check_only) {
        builder::Problems write_problems
            = builder::write_outputs(result, library, icons, opts["--out-cpp"], opts["--out-res"]);
        for (const auto& p : write_problems)
            std::fprintf(stderr, "content_builder: %s\n", p.c_str());
        if (!write_problems.empty())
            return 1;
    }
    for (const auto& line : builder::summary_lines(result, library))
        std::printf("content_builder: %s\n", line.c_str());
    std::printf("content_builder: %s\n", check_only ? "content is valid" : "content written");
    return 0;
}
