#include "shell/Announcer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The rule as a regular expression, which the app no longer carries: every
// formatting tag becomes a blank, then blanks and line breaks fold into one.
std::string Reference(const std::string& rich)
{
    static const std::regex tags(R"(<(?:br\s*/?|/?color[^<>]*|/?size[^<>]*)>)", std::regex::icase);
    static const std::regex blanks(R"([ \n\r\t]+)");
    static const std::regex ends(R"(^ | $)");
    std::string folded = std::regex_replace(std::regex_replace(rich, tags, " "), blanks, " ");
    return std::regex_replace(folded, ends, "");
}

} // namespace

TEST(AnnouncerPlainText, DropsTheFormattingTagsAsTheRuleSays)
{
    const char* cases[] = {
        "",
        "Goblin",
        "<color=#ff0000>Goblin</color> 2",
        "<COLOR=red>A</Color><SIZE=20>B</size>",
        "one<br>two<BR/>three<br  />four<br\t>five",
        "<brown> <br x> <br/ > <b>bold</b>",
        "<color=#ff0 <b>> <color<x>> <size>",
        "<sizeable>wide</sizeable> <colour=red>",
        "<color",
        "</",
        "<",
        "<br",
        "<br/",
        "a<>b",
        "</color",
        "<size=3",
        "  lead\n\nand\r\ttrail  ",
        "<color= #fff>x</color><size= 12>y</size>",
        "&lt;color=red&gt;not a tag",
    };
    for (const char* rich : cases)
        EXPECT_EQ(Announcer::PlainText(rich), Reference(rich)) << '"' << rich << '"';
}
