/*
 * Loads icon sets from JSON and checks which names resolve and what SVG text they give. Aliases
 * are followed to an icon with a drawable body, and a malformed set must come back empty with one
 * problem reported.
 */
#include "IconSet.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

TEST(IconSet, ResolvesAliasesAndWritesStandaloneSvg)
{
    std::vector<std::string> problems;
    auto set = builder::IconSet::from_json(json::parse(R"({"width":512,"height":512,
      "icons":{"wolf-head":{"body":"<path fill=\"currentColor\" d=\"M1 2z\"/>"},
               "narrow":{"body":"<g/>","width":24,"height":32,"left":2},
               "hidden-one":{"body":"<g/>","hidden":true},
               "blank":{"body":""}},
      "aliases":{"wolf":{"parent":"wolf-head"},"hound":{"parent":"wolf"},
                 "loop-a":{"parent":"loop-b"},"loop-b":{"parent":"loop-a"},
                 "flipped":{"parent":"wolf-head","hFlip":true},"orphan":{"parent":"nothing"}}})"),
        problems);
    // Aliases that lead nowhere are not problems; their names are simply absent from the set, as
    // checked below.
    EXPECT_TRUE(problems.empty());

    EXPECT_EQ(set.svg("wolf-head"),
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><path fill="currentColor" d="M1 2z"/></svg>)");
    EXPECT_EQ(set.svg("hound"), set.svg("wolf-head")) << "an alias of an alias";
    // The viewBox is left, top, width, height: the icon's own values replace the set's 512, and
    // the missing top counts as 0.
    EXPECT_EQ(set.svg("narrow"), R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="2 0 24 32"><g/></svg>)");
    EXPECT_TRUE(set.has("hidden-one")) << "hidden icons are still in the set";

    // A loop of aliases must end in a plain miss, and an alias that asks for a flip is refused
    // rather than drawn unflipped.
    for (const char* missing : { "blank", "loop-a", "flipped", "orphan", "Wolf-Head", "" })
        EXPECT_FALSE(set.has(missing)) << missing;
}

TEST(IconSet, MalformedSetsAreReported)
{
    for (const char* text : { "[]", R"({"icons":[]})", R"({"icons":{"a":{"body":7}}})" }) {
        std::vector<std::string> problems;
        auto set = builder::IconSet::from_json(json::parse(text), problems);
        EXPECT_EQ(set.size(), 0u) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
    }
}

} // namespace
