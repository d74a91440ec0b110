#include "catalogue/DataFormater.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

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
    ASSERT_EQ(lib->jsonDataLoaded.df.size(), 7u);
    const DataFormat* g = lib->GetInfoWithMName("Goblin");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->str, 8);
    EXPECT_EQ(g->str_mod, "(-1)");
    EXPECT_EQ(g->senses, "darkvision 60 ft.");
    EXPECT_EQ(g->cha, 0) << "an absent score stays 0";
    EXPECT_EQ(g->traits, "");

    for (const char* miss : { "GOBLIN", " Goblin", "Goblin ", "Orc" })
        EXPECT_EQ(lib->GetInfoWithMName(miss), nullptr) << '"' << miss << '"';
    EXPECT_EQ(lib->GetInfoWithMName("goblin")->str, 1);

    const DataFormat* empty = lib->GetInfoWithMName("");
    ASSERT_NE(empty, nullptr) << "an empty name finds the record whose name is present and empty";
    EXPECT_EQ(empty->str, 3);
}

TEST_F(Library, WrongTypesLeaveFieldsEmpty)
{
    load(library_json);
    const DataFormat* odd = lib->GetInfoWithMName("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->str, 0);
    EXPECT_EQ(odd->dex, 0);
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
    EXPECT_EQ(services.log.lines.front(), library_json);
    EXPECT_EQ(
        services.resources.requested, (std::vector<std::string> { "srd_5e_monsters_apenas_possuidos" }));
}

TEST_F(Library, BrokenOrMissingResourceLeavesTheLibraryEmpty)
{
    const char* broken[]
        = { "", "not json", "{\"df\":", "[1,2]", "{\"df\":{}}", "{\"other\":[]}", "\xff\xfe" };
    for (const char* text : broken)
        EXPECT_TRUE(DataFormater::Parse(text).df.empty()) << text;
    load(std::nullopt);
    EXPECT_EQ(lib->GetInfoWithMName("Goblin"), nullptr);
}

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
