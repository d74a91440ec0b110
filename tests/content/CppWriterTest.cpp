/*
 * Pins the exact text the content writer produces for strings and floats, then builds a small
 * ContentData and looks for telling fragments in the source generated from it. The fragments leave
 * the layout around them free to change, while the literals must match to the character because
 * they are compiled back into the same values.
 */
#include "CppWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(CppWriter, Literals)
{
    // The café input is split before the 1 because a hex escape takes in all hex digits that
    // follow it. An octal escape ends after three digits, so \2511 is byte 0xa9 and then a 1.
    const std::pair<std::string, std::string> cases[] = {
        { "Goblin", R"("Goblin")" },
        { "", R"("")" },
        { "say \"hi\"", R"("say \"hi\"")" },
        { "back\\slash", R"("back\\slash")" },
        { "line\nnext\ttab", R"("line\nnext\ttab")" },
        { "?\?=", R"("\?\?=")" }, // would read as a trigraph before C++17
        { "caf\xc3\xa9"
          "1",
            R"("caf\303\2511")" }, // an octal escape never runs into the next digit
        { std::string("a\0b", 3), R"("a\000b")" },
        { "\x7f", R"("\177")" },
    };
    for (const auto& [text, literal] : cases)
        EXPECT_EQ(builder::cpp_literal(text), literal) << literal;
}

TEST(CppWriter, Floats)
{
    EXPECT_EQ(builder::cpp_float(0.25f), "0.25f");
    EXPECT_EQ(builder::cpp_float(1.0f), "1.0f");
    EXPECT_EQ(builder::cpp_float(0.0f), "0.0f");
    EXPECT_EQ(builder::cpp_float(0.125f), "0.125f");
    EXPECT_EQ(builder::cpp_float(0.1f), "0.100000001f");
}

TEST(CppWriter, DefinesTheBuiltinContent)
{
    content::ContentData data;
    content::MonsterSpec goblin;
    goblin.name = "Goblin";
    goblin.cr = 0.25f;
    data.monsters.push_back(goblin);
    data.groups.push_back({ .name = "Raiders", .members = { 0, 0 }, .filler = 0 });
    content::EnvironmentSpec forest;
    forest.name = "Forest";
    data.environments.push_back(forest);
    std::string cpp = builder::content_cpp(data);
    EXPECT_NE(cpp.find("#include \"catalogue/ContentData.h\""), std::string::npos);
    EXPECT_NE(cpp.find("const ContentData& BuiltinContent()"), std::string::npos);
    EXPECT_NE(cpp.find(".name = \"Goblin\""), std::string::npos);
    // The two members fill positions 0 and 1 of the shared run, so the forest's empty list below
    // starts at 2 with length 0.
    EXPECT_NE(cpp.find("{ \"Raiders\", 0, 2, 0 }"), std::string::npos) << "the members, a range of the run";
    EXPECT_NE(cpp.find("{ \"Forest\", \"\", 2, 0 }"), std::string::npos) << "an empty list, an empty range";
    EXPECT_NE(cpp.find("index_run[] = { 0, 0 }"), std::string::npos);
}

} // namespace
