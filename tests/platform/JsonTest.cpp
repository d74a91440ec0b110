/*
 * Checks the JSON reader and writer twice over: against texts written out by hand and against
 * nlohmann::json given the same input. A text goes through Json::Parse, whose result tests false
 * when the text is broken, and a value goes back to compact text through Dump. The tables cover
 * valid texts, refused texts and strings holding arbitrary bytes; the remaining tests cover the
 * nesting limit, building and reading members, and numbers at the edge of their range. Where both
 * libraries are asked, they must agree on the bytes written or on the refusal.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using plat::Json;

namespace {

// What the general JSON library writes for the same value: the records the
// app stored before kept its bytes, and must read and write the same.
std::string LibraryDump(std::string_view text)
{
    return nlohmann::json::parse(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DumpOf(std::string_view text)
{
    // A failed parse becomes a marker that is not JSON itself, so it can't be mistaken for the
    // output of a valid text.
    auto j = Json::Parse(text);
    return j ? j->Dump() : "<broken>";
}

} // namespace

TEST(Json, ReadsValidTextsAndWritesThemAsTheLibraryDid)
{
    // The written form is normalised, not a copy of the input. Object keys come out in byte order,
    // so "B" precedes "a", and the last of several equal keys wins. A number with a fraction or
    // exponent stays a fraction: -2.5E+2 is written as -250.0, so that reading it again doesn't
    // turn it into an integer.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        { "null", "null" },
        { " true ", "true" },
        { "\t\r\nfalse\n", "false" },
        { "0", "0" },
        { "-0", "0" },
        { "-12", "-12" },
        { "9223372036854775807", "9223372036854775807" },
        { "-9223372036854775808", "-9223372036854775808" },
        { "1.0", "1.0" },
        { "0.125", "0.125" },
        { "-2.5E+2", "-250.0" },
        { "1e20", "1e+20" },
        { "1.5e-7", "1.5e-07" },
        { "0.0001", "0.0001" },
        { "123456789012345678901234567890", "1.2345678901234568e+29" },
        { "\"\"", "\"\"" },
        { R"("a\"b\\c\/d")", R"("a\"b\\c/d")" },
        { R"("\b\f\n\r\t")", R"("\b\f\n\r\t")" },
        { R"("\u0001\u001F\u007f")", "\"\\u0001\\u001f\x7f\"" },
        { R"("\u00e9\u20AC")", "\"\xC3\xA9\xE2\x82\xAC\"" },
        { R"("\ud83d\ude00")", "\"\xF0\x9F\x98\x80\"" },
        { "\"\xC3\xA9 \xF0\x9F\x98\x80\"", "\"\xC3\xA9 \xF0\x9F\x98\x80\"" },
        { R"("\u0000")", R"("\u0000")" },
        { "[]", "[]" },
        { "[1, [2, []], {}]", "[1,[2,[]],{}]" },
        { R"({"b": 1, "a": 2, "B": 3})", R"({"B":3,"a":2,"b":1})" },
        { R"({"a": 1, "a": 2})", R"({"a":2})" },
        { R"({"k": 1, "a": 0, "k": [3], "a": null})", R"({"a":null,"k":[3]})" },
        { "\xEF\xBB\xBF{\"v\":1}", R"({"v":1})" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DumpOf(c.text), c.written);
        EXPECT_EQ(DumpOf(c.text), LibraryDump(c.text));
        // Written text must be a fixed point of reading and writing. This check alone would pass
        // for a text that fails to parse, since the marker fails again and gives itself; the
        // comparison with the expected text rules that out.
        EXPECT_EQ(DumpOf(DumpOf(c.text)), DumpOf(c.text));
    }
}

TEST(Json, BrokenTextsGiveNothing)
{
    // The elements are std::string because one text holds a NUL byte, and its explicit length of 5
    // keeps the part after it. The last entries are byte-level faults: an overlong form (C0 AF),
    // an encoded surrogate (ED A0 80), a value above U+10FFFF (F4 90 80 80), a sequence cut short,
    // half a byte order mark, and a whole mark with no value after it.
    const std::string cases[] = {
        "",
        " ",
        "{",
        "[1,]",
        "[1 2]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{1:2}",
        "{'a':1}",
        "{}x",
        "[]]",
        "01",
        "-01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "NaN",
        "Infinity",
        "tru",
        "nul",
        "True",
        "\"abc",
        "\"\t\"",
        std::string("\"a\0b\"", 5),
        R"("\x")",
        R"("\u12")",
        R"("\u12g4")",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\ud800x")",
        "\"\xFF\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xE2\x82\"",
        "\xEF\xBB",
        "\xEF\xBB\xBF",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Json::Parse(text));
        // With exceptions turned off, the library returns a discarded value for a broken text
        // instead of throwing.
        EXPECT_TRUE(nlohmann::json::parse(text, nullptr, false).is_discarded());
    }
}

TEST(Json, NestingStopsAtItsLimitWithoutACrash)
{
    // Puts all openings before all closings, so a depth of 2 with brackets gives "[[]]".
    auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open)
            + std::string(static_cast<std::size_t>(depth), close);
    };
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth, '[', ']')));
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1, '[', ']')));
    std::string objects;
    // The loop includes kMaxDepth, so it opens one object more than allowed. The same number of
    // braces closes them, which leaves the depth as the sole reason to refuse the text.
    for (int i = 0; i <= Json::kMaxDepth; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(Json::kMaxDepth + 1, '}');
    EXPECT_FALSE(Json::Parse(objects));
    // This text is also unclosed, so a refusal is certain; what matters is that the call returns
    // instead of running out of stack.
    EXPECT_FALSE(Json::Parse(std::string(1000000, '[')));
}

TEST(Json, WritesAnyBytesAsValidJsonText)
{
    // The input is a std::string so that a NUL byte can be part of it. Some literals are split
    // because a hex escape takes in every hex digit that follows: "\xFF" directly followed by b
    // would be read as one longer escape.
    const struct {
        std::string text;
        const char* written;
    } cases[] = {
        { "plain", "\"plain\"" },
        { "say \"hi\" \\ /", R"("say \"hi\" \\ /")" },
        { "\b\f\n\r\t", R"("\b\f\n\r\t")" },
        { std::string("\0\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001f\x7F\"" },
        { "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"" },
        // Each broken run is one U+FFFD; the byte that broke a sequence is read again.
        { "a\xFF"
          "b",
            "\"a\xEF\xBF\xBD"
            "b\"" },
        { "\xE2\x82", "\"\xEF\xBF\xBD\"" },
        { "\xE2\x82"
          "A",
            "\"\xEF\xBF\xBD"
            "A\"" },
        { "\xE2\x82\xC3\xA9", "\"\xEF\xBF\xBD\xC3\xA9\"" },
        { "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"" },
        { "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"" },
        { "\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string written = Json(c.text).Dump();
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(
            written, nlohmann::json(c.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        // The reader refuses invalid UTF-8, so a successful parse shows that the replacements left
        // a well-formed text.
        ASSERT_TRUE(Json::Parse(written));
    }
}

TEST(Json, BuildsObjectsInKeyOrderAndReadsThemBack)
{
    Json j;
    j.set("v", 1);
    j.set("name", "Goblin");
    // Widening 0.1f to double exposes its exact value, hence 0.10000000149011612 in the text.
    // Narrowing the number after the round trip gives back the same float.
    j.set("challenge", static_cast<double>(0.1f));
    j.set("whole", 2.0);
    // The call returns a reference to the stored member, so the pushes below fill the list inside
    // the object.
    Json& list = j.set("list", Json::Array());
    list.push(true);
    list.push(nullptr);
    list.push(-7);
    // Setting an existing key replaces its value, so the text holds one "v", with 2.
    j.set("v", 2);
    EXPECT_EQ(j.Dump(),
        R"({"challenge":0.10000000149011612,"list":[true,null,-7],"name":"Goblin","v":2,"whole":2.0})");

    auto back = Json::Parse(j.Dump());
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["v"].as_integer(), 2);
    EXPECT_TRUE((*back)["v"].is_integer());
    EXPECT_FALSE((*back)["whole"].is_integer());
    EXPECT_EQ(static_cast<float>((*back)["challenge"].as_number()), 0.1f);
    EXPECT_EQ((*back)["list"][2].as_integer(), -7);
    // Absent members, items past the end and other types read as empty.
    EXPECT_TRUE((*back)["missing"].is_null());
    EXPECT_EQ((*back)["list"][9].as_integer(), 0);
    EXPECT_EQ((*back)["name"]["x"].as_string(), "");
    EXPECT_EQ((*back)["v"].as_string(), "");
    EXPECT_FALSE((*back)["name"].as_bool());
    EXPECT_EQ(back->find("list")->size(), 3u);
    // Indexing answers an empty value for something absent, but find answers a null pointer, also
    // when asked for a member of a list.
    EXPECT_EQ((*back)["list"].find("x"), nullptr);
}

TEST(Json, NumbersPastTheirRangeSaturateTurnIntoFractionsOrBreakTheText)
{
    // This is the largest unsigned 64-bit value. It stays an integer and is written in full, while
    // as_integer saturates at the largest signed value. One more no longer fits and is read as a
    // fraction.
    auto big = Json::Parse("18446744073709551615");
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->is_integer());
    EXPECT_EQ(big->as_integer(), 9223372036854775807LL);
    EXPECT_EQ(big->Dump(), "18446744073709551615");
    auto past = Json::Parse("18446744073709551616");
    ASSERT_TRUE(past);
    EXPECT_FALSE(past->is_integer());
    EXPECT_DOUBLE_EQ(past->as_number(), 18446744073709551616.0);
    // A magnitude too large for a double breaks the text, but one too small becomes zero. An
    // infinity built in code has no JSON form and is written as null.
    EXPECT_FALSE(Json::Parse("1e400"));
    EXPECT_FALSE(Json::Parse("[-1e400]"));
    EXPECT_EQ(DumpOf("1e-400"), "0.0");
    EXPECT_EQ(Json(1.0 / 0.0).Dump(), "null");
}
