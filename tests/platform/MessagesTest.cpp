/*
 * Checks how message patterns are parsed, filled and written back, and how a language resource is
 * accepted or refused. Patterns are filled through the real loading path: they are placed in a
 * resource, loaded, formatted by index, and English is restored. The active language and its forms
 * are shared by the whole program, so a test that changes them must put them back before it ends.
 */
#include "platform/Messages.h"
#include "platform/MessageFormat.h"

#include "msg/Messages.h"

#include <gtest/gtest.h>

namespace {

// Formats a pattern as the app would, through a language resource that holds
// it as its first message.
std::string Fill(const std::string& pattern, std::initializer_list<msg::Arg> args)
{
    // A resource is a JSON array: the build's fingerprint, a language code, then one text for each
    // message. A wrong fingerprint or too few texts makes the load fail.
    std::string resource = "[\"" + std::string(msg::detail::Fingerprint()) + "\",\"xx\",";
    std::string escaped;
    // Just the double quote is escaped here, so a pattern passed in must not contain backslashes
    // or control characters.
    for (char c : pattern)
        escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    resource += "\"" + escaped + "\"";
    // The pattern takes index 0, and the other messages get a filler text to make the count right.
    for (std::size_t i = 1; i < msg::detail::Count(); ++i)
        resource += ",\"x\"";
    resource += "]";
    EXPECT_TRUE(msg::LoadLanguage(resource)) << pattern;
    std::string out = msg::detail::Format(0, args);
    msg::UseEnglish();
    return out;
}

TEST(Messages, PatternsFillTheirArguments)
{
    struct Case {
        const char* pattern;
        double n;
        const char* want;
    };
    // An exact branch such as =0 wins over the plural forms. An apostrophe before ordinary text
    // stands for itself, a doubled one gives a single apostrophe, and one before a brace or #
    // quotes it, so '#' stays a plain sign next to a # that becomes the number.
    const Case cases[] = {
        { "Round {n}", 3, "Round 3" },
        { "{n, plural, one {# monster} other {# monsters}}", 1, "1 monster" },
        { "{n, plural, one {# monster} other {# monsters}}", 3, "3 monsters" },
        { "{n, plural, one {# monster} other {# monsters}}", 0, "0 monsters" },
        { "{n, plural, =0 {no monster} one {# monster} other {# monsters}}", 0, "no monster" },
        { "the monster's turn", 0, "the monster's turn" },
        { "it''s the monster''s turn", 0, "it's the monster's turn" },
        { "it''s '{'literal'}' {n}", 2, "it's {literal} 2" },
        { "{n, plural, other {'#' #}}", 4, "# 4" },
        { "{n} / 7 {n, number}", 2.5, "2.5 / 7 2.5" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fill(c.pattern, { msg::Arg(c.n).named("n") }), c.want) << c.pattern;
}

TEST(Messages, SelectAndTextArguments)
{
    // A branch may hold arguments of its own: "hero" picks the first branch and fills {name}
    // inside it, while "monster" matches no branch and falls to other.
    auto pattern = "{who, select, hero {{name} the hero} other {{name}}}";
    EXPECT_EQ(
        Fill(pattern, { msg::Arg("hero").named("who"), msg::Arg("Aria").named("name") }), "Aria the hero");
    EXPECT_EQ(Fill(pattern, { msg::Arg("monster").named("who"), msg::Arg("Orc").named("name") }), "Orc");
}

TEST(Messages, TheLanguagesFormsAreUsed)
{
    // The three functions write numbers, choose the plural form and join lists. For 0 this chooser
    // answers "one", where English takes "other", and the # goes through the number writer, giving
    // "0,0 monstro".
    msg::UseForms({ [](double v) { return std::to_string(static_cast<int>(v)) + ",0"; },
        [](double v) { return v <= 1 ? std::string("one") : std::string("other"); },
        [](const std::vector<std::string>& items) { return items.front() + " e " + items.back(); } });
    EXPECT_EQ(
        Fill("{n, plural, one {# monstro} other {# monstros}}", { msg::Arg(0).named("n") }), "0,0 monstro");
    EXPECT_EQ(msg::List({ "Goblin", "Aria" }), "Goblin e Aria");
    // Empty forms bring back the English ones, which the list check below confirms.
    msg::UseForms({});
    EXPECT_EQ(msg::List({ "Goblin", "Orc", "Aria" }), "Goblin, Orc and Aria");
}

TEST(Messages, BrokenPatternsAreRefusedWithAReason)
{
    // Among the refusals are a plural without an other branch, a repeated branch, an unknown
    // argument kind and a quote that never closes.
    for (const char* bad :
        { "{", "}", "{n", "{n, plural, one {x}}", "{n, plural, other {x}", "{n, rank}",
            "{n, plural, one {a} one {b} other {c}}", "'{unclosed", "{, number}", "{a{b{c{d{e{f{g}}}}}}}" }) {
        std::string why;
        EXPECT_FALSE(msg::Parse(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST(Messages, WrittenPatternsReadBackTheSame)
{
    for (const char* p : { "it''s '{'x'}'", "{n, plural, =0 {none} one {# it''s} other {'#' #}}", "a # b" }) {
        auto nodes = msg::Parse(p);
        ASSERT_TRUE(nodes) << p;
        auto again = msg::Parse(msg::Write(*nodes));
        ASSERT_TRUE(again) << p;
        // The two written forms are compared with each other and not with the source pattern, so
        // the writer may quote differently as long as its output is stable.
        EXPECT_EQ(msg::Write(*again), msg::Write(*nodes)) << p;
    }
}

TEST(Messages, AResourceOfAnotherBuildOrBrokenLeavesEnglish)
{
    std::string good_start = "[\"" + std::string(msg::detail::Fingerprint()) + "\",\"pt-BR\"";
    // In order: no JSON at all, a foreign fingerprint, too few texts, an unpaired surrogate, and
    // an array cut short. The start is left open so that cases can add their own ending.
    for (const std::string& bad :
        { std::string("not json"), std::string("[\"0000\",\"pt-BR\",\"x\"]"), good_start + ",\"x\"]",
            good_start + "," + std::string(R"("\ud800")") + "]", std::string("[") }) {
        std::string why;
        EXPECT_FALSE(msg::LoadLanguage(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(msg::Language(), "en");
        EXPECT_EQ(msg::options::sound_on(), "Sound: On");
    }
}

} // namespace
