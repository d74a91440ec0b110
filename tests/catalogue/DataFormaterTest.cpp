/*
 * Checks the library of stat blocks: loading its resource in the first frame, finding a record by
 * name, and reading JSON that is odd, broken or very deep. The Library tests run the component in
 * a scene with a resource text set beforehand; the reader tests call DataFormater::Parse directly.
 * Parse is held against reference::Parse, and reference::Difference returns an empty string when
 * the two agree. A text that cannot be read gives an empty list, not an error.
 */
#include "catalogue/DataFormater.h"
#include "BuiltResources.h"
#include "catalogue/StatBlockReference.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each entry is a trap: a repeated name, one that differs only in case, a missing name, an empty
// name, values of the wrong type or size, and an element that is no object at all.
const char* library_json = R"json({"df":[
  {"name":"Goblin","str":8,"str_mod":"(-1)","dex":14,"senses":"darkvision 60 ft.","extra":1},
  {"name":"goblin","str":1},
  {"name":"Goblin","str":99},
  {"str":12},
  {"name":"","str":3},
  {"name":"Odd","str":"8","dex":1e20,"con":4294967296,"wis":-2,"actions":7},
  42
]})json";

struct Library : ::testing::Test {
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
    DataFormater* lib = nullptr;

    // Pass no text to leave the resource missing. The text has to be in place before the frame
    // runs, since that is when it is read, and a test calls this once.
    void load(std::optional<std::string> text)
    {
        if (text)
            services.resources.texts[DataFormater::resource_name] = *text;
        lib = &scene.root().add<DataFormater>();
        scene.start();
        EXPECT_TRUE(lib->jsonDataLoaded.df.empty()) << "nothing loads before the first frame";
        scene.run_frame();
    }
};

} // namespace

TEST_F(Library, LooksUpByExactNameFirstMatchWins)
{
    load(library_json);
    // All seven elements keep a place in the list, the bare 42 included, so an index matches the
    // position in the text.
    ASSERT_EQ(lib->jsonDataLoaded.df.size(), 7u);
    const DataFormat* g = lib->GetInfoWithMName("Goblin");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->str, 8);
    EXPECT_EQ(g->str_mod, "(-1)");
    EXPECT_EQ(g->senses, "darkvision 60 ft.");
    EXPECT_EQ(g->cha, 0) << "an absent score stays 0";
    EXPECT_EQ(g->traits, "");

    // No case folding and no trimming: a name that differs by one space is a miss and gives null.
    for (const char* miss : { "GOBLIN", " Goblin", "Goblin ", "Orc" })
        EXPECT_EQ(lib->GetInfoWithMName(miss), nullptr) << '"' << miss << '"';
    EXPECT_EQ(lib->GetInfoWithMName("goblin")->str, 1);

    const DataFormat* empty = lib->GetInfoWithMName("");
    ASSERT_NE(empty, nullptr) << "an empty name finds the record whose name is present and empty";
    // The 3 matters: the record with no name at all stands earlier with str 12 and must not answer
    // to an empty name.
    EXPECT_EQ(empty->str, 3);
}

// Nothing is converted: a number in quotes is no score, a value beyond the range of int is dropped
// and not clipped, and a number is no text. One bad field does not spoil the record, so wis is
// still read.
TEST_F(Library, WrongTypesLeaveFieldsEmpty)
{
    load(library_json);
    const DataFormat* odd = lib->GetInfoWithMName("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->str, 0);
    EXPECT_EQ(odd->dex, 0);
    // 4294967296 is 2 to the power 32, whose low 32 bits are 0. The value alone cannot tell a
    // refusal from a cut-off number; has_con below can.
    EXPECT_EQ(odd->con, 0);
    EXPECT_EQ(odd->wis, -2);
    EXPECT_EQ(odd->actions, "");
    // Which scores were read, so that a missing one is not shown as a 0.
    EXPECT_FALSE(odd->has_str || odd->has_dex || odd->has_con || odd->has_inte || odd->has_cha);
    EXPECT_TRUE(odd->has_wis);
    const DataFormat* g = lib->GetInfoWithMName("Goblin");
    EXPECT_TRUE(g->has_str && g->has_dex);
    EXPECT_FALSE(g->has_cha);
}

TEST_F(Library, WritesTheResourceTextToTheLogAsOneLine)
{
    load(library_json);
    ASSERT_FALSE(services.log.lines.empty());
    // The text is logged unchanged, line breaks included, as a single entry.
    EXPECT_EQ(services.log.lines.front(), library_json);
    // Also shows that the resource is asked for once only.
    EXPECT_EQ(
        services.resources.requested, (std::vector<std::string> { "srd_5e_monsters_apenas_possuidos" }));
}

TEST_F(Library, BrokenOrMissingResourceLeavesTheLibraryEmpty)
{
    // Covers text that is no JSON, JSON cut short, a wrong root, a "df" that is no list, no "df"
    // at all, and bytes that are not valid UTF-8.
    const char* broken[]
        = { "", "not json", "{\"df\":", "[1,2]", "{\"df\":{}}", "{\"other\":[]}", "\xff\xfe" };
    for (const char* text : broken)
        EXPECT_TRUE(DataFormater::Parse(text).df.empty()) << text;
    load(std::nullopt);
    EXPECT_EQ(lib->GetInfoWithMName("Goblin"), nullptr);
}

// An empty list counts as a failure even though its JSON is valid. Asking for the notice uses it
// up, so the second call gives false in every case.
TEST(LibraryLoad, AFailedLoadIsToldOnceAGoodOneNever)
{
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool failed;
    };
    const Case cases[] = {
        { "missing", std::nullopt, true },
        { "not JSON", "<!doctype html>", true },
        { "no records", R"({"df":[]})", true },
        { "wrong root", R"({"df":{"name":"Goblin"}})", true },
        { "fine", R"({"df":[{"name":"Goblin"}]})", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::testing::TestServices services;
        if (c.text)
            services.resources.texts[DataFormater::resource_name] = *c.text;
        plat::Scene scene(services.services());
        auto& lib = scene.root().add<DataFormater>();
        scene.start();
        EXPECT_FALSE(lib.TakeLoadFailureNotice()) << "nothing has failed before the load";
        scene.run_frame();
        EXPECT_EQ(lib.TakeLoadFailureNotice(), c.failed);
        EXPECT_FALSE(lib.TakeLoadFailureNotice()) << "told once";
    }
}

// The reader fills records straight from the text; a general JSON library,
// building the whole tree first, must agree with it on every text, well formed
// or not.
TEST(StatBlockReader, AgreesWithAGeneralJsonReader)
{
    // No expected results are written here; the texts only have to be read alike by both. They go
    // through byte order marks, repeated keys, escapes and surrogate pairs, malformed UTF-8,
    // numbers at and just past the limits of int, and punctuation that is missing or left over.
    // Add a text here when the reader changes how it treats one of these.
    const char* texts[] = {
        library_json,
        "\xEF\xBB\xBF{\"df\":[{\"name\":\"Bom\"}]}",
        "\xEF\xBB{\"df\":[]}",
        " \t\r\n{ \"df\" : [ { \"name\" : \"Spaced\" , \"str\" : 3 } ] } \n",
        R"({"df":[{"name":"Twice","name":"Again","str":1,"str":"x","dex":2,"dex":3}]})",
        R"({"df":[{"name":"First"}],"df":[{"name":"Second"}]})",
        R"({"df":[{"name":"Gone"}],"df":7})",
        R"({"df":[{"name":"Esc\"ape\\s\/\b\f\n\r\t\u0041\u00e9\u20ac\ud83d\ude00","actions":"a\u0000b"}]})",
        R"({"df":[{"name":"\ud83d"}]})",
        R"({"df":[{"name":"\ude00"}]})",
        R"({"df":[{"name":"\ud83d\u0041"}]})",
        R"({"df":[{"name":"\x"}]})",
        R"({"df":[{"name":"\u12G4"}]})",
        "{\"df\":[{\"name\":\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"}]}",
        "{\"df\":[{\"name\":\"\xC0\xAF\"}]}",
        "{\"df\":[{\"name\":\"\xED\xA0\x80\"}]}",
        "{\"df\":[{\"name\":\"\xF4\x90\x80\x80\"}]}",
        "{\"df\":[{\"name\":\"\xE2\x82\"}]}",
        "{\"df\":[{\"name\":\"tab\there\"}]}",
        R"({"df":[{"name":"Nums","str":-0,"dex":-2147483648,"con":2147483647,"inte":2147483648,"wis":-2147483649,"cha":1.0}]})",
        R"({"df":[{"name":"Exp","str":1e2,"dex":1E-400,"x":18446744073709551616,"y":-9223372036854775809}]})",
        R"({"df":[{"name":"Huge","x":1e400}]})",
        R"({"df":[{"name":"Bad","str":01}]})",
        R"({"df":[{"name":"Bad","str":1.}]})",
        R"({"df":[{"name":"Bad","str":-}]})",
        R"({"df":[{"name":"Bad","str":.5}]})",
        R"({"df":[{"name":"Bad","str":+1}]})",
        R"({"df":[{"name":"Lits","a":true,"b":false,"c":null,"name2":[1,[2,{"d":[]}],{}]}]})",
        R"({"df":[{"name":"Bad","a":truex}]})",
        R"({"df":[{"name":"Bad","a":nul}]})",
        R"({"df":[{"name":"Deep","x":[[[[[[{"a":[{"b":{"c":"d"}}]}]]]]]]}]})",
        R"({"df":[{"name":"Trailing",}]})",
        R"({"df":[{"name":"Trailing"},]})",
        R"({"df":[{"name":"Open")",
        R"({"df":[{"name":"Unclosed}]})",
        R"({"df":[{"name":"X"}]} extra)",
        R"({"df":[{"name":"X"}]}})",
        R"({"df":[1,"two",null,[],{"name":"Five"}]})",
        R"({"df":[]})",
        R"({"df":{}})",
        R"({"other":[{"name":"X"}]})",
        R"({"o\u0064f":1,"d\u0066":[{"n\u0061me":"Escaped keys"}]})",
        R"([{"df":[]}])",
        R"("just a string")",
        "",
        "{",
        "{}",
        R"({"df":[{"name":"NoColon" "x"}]})",
        R"({"df":[{"name" "x"}]})",
        R"({"df":[{1:2}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(reference::Difference(DataFormater::Parse(text).df, reference::Parse(text)), "");
    }
    // Texts with NUL bytes, which a C string could not hold.
    using namespace std::string_literals;
    // The s suffix makes a std::string with its full length. The NUL bytes stand after the closed
    // text, inside a name, between two tokens and at the very start.
    const std::string with_nul[] = {
        "{\"df\":[{\"name\":\"Padded\"}]} \0\0\x0e\n"s,
        "{\"df\":[{\"name\":\"In\0side\"}]}"s,
        "{\"df\":[\0{\"name\":\"Early\"}]}"s,
        "\0{\"df\":[]}"s,
    };
    for (const std::string& text : with_nul) {
        SCOPED_TRACE(text);
        EXPECT_EQ(reference::Difference(DataFormater::Parse(text).df, reference::Parse(text)), "");
    }
    // Depth that a recursive reader could not survive: the reader fails the
    // text (it never closes), without running out of stack.
    std::string deep = R"({"df":[{"name":"Deep","x":)" + std::string(200000, '[');
    // Checked directly and not against the other reader, as is the closed text below.
    EXPECT_TRUE(DataFormater::Parse(deep).df.empty());
    std::string closed
        = R"({"df":[{"name":"Deep","x":)" + std::string(50000, '[') + std::string(50000, ']') + "}]}";
    // The same nesting, properly closed, must still give its record, so depth alone is no reason
    // to reject a text.
    ASSERT_EQ(DataFormater::Parse(closed).df.size(), 1u);
}

TEST(StatBlockReader, AgreesOnTheShippedLibrary)
{
    std::string text = FileText(std::string(KC_RES_DIR) + "/text/srd_5e_monsters_apenas_possuidos.json");
    // Without this and the count below, an unreadable file would pass: two empty lists agree.
    ASSERT_FALSE(text.empty());
    auto records = DataFormater::Parse(text).df;
    EXPECT_GT(records.size(), 300u);
    EXPECT_EQ(reference::Difference(records, reference::Parse(text)), "");
}
