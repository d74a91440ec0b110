// The monsters' descriptions come from the message catalogues by monster id:
// in English exactly the desc of content/monsters.json, in another language
// its translation, and nothing for a monster without one.

#include "BuiltResources.h"
#include "SceneHarness.h"
#include "SharedConstants.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "msg/Messages.h"
#include "platform/Messages.h"
#include "shell/PanelCtrl.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

std::string Shown(std::string desc)
{
    for (std::size_t at = desc.find("<br>"); at != std::string::npos; at = desc.find("<br>", at))
        desc.replace(at, 4, " ");
    return desc;
}

struct Descriptions : ::testing::Test, SceneHarness {
    PanelCtrl* panel = nullptr;
    MonsterManager* board = nullptr;

    void SetUp() override { start(); }
    void TearDown() override { msg::UseEnglish(); }

    void start(bool with_resource = true)
    {
        // As the page serves it, read at the first frame.
        if (with_resource)
            services.resources.texts[shared::kDescriptionsResource]
                = FileText(std::string(KC_RES_DIR) + "/text/descriptions.json");
        make(content::BuiltinContent());
        scene->start();
        scene->run_frame();
        panel = scene->find_instance<PanelCtrl>();
        board = scene->find_instance<MonsterManager>();
    }
    // The description the info panel shows for the monster of that id.
    std::string shown(int id)
    {
        MonsterCell& cell = *el("cell_1").get<MonsterCell>();
        cell.monster = board->GetMonsterFromDataBase(id);
        panel->ShowCharInfo(&cell);
        return panel->charDesc->text();
    }
};

TEST_F(Descriptions, EnglishIsTheDescOfEveryMonster)
{
    auto monsters = nlohmann::json::parse(FileText(KC_MONSTERS_JSON))["monsters"];
    ASSERT_EQ(monsters.size(), static_cast<std::size_t>(MonsterManager::GetMonsterDatabaseSize()));
    for (const auto& m : monsters) {
        int id = m["id"].get<int>();
        std::string desc = m.value("desc", "");
        SCOPED_TRACE(m["name"].get<std::string>());
        EXPECT_EQ(msg::content::desc::of(id), desc);
        EXPECT_EQ(board->GetMonsterFromDataBase(id)->desc, desc.empty() ? " ... " : desc);
        EXPECT_EQ(shown(id), Shown(desc.empty() ? " ... " : desc));
    }
    for (int key : { -1, static_cast<int>(monsters.size()), 1 << 30 })
        EXPECT_EQ(msg::content::desc::of(key), "") << key;
}

// The module does not carry the English descriptions: without their resource,
// or with one of another build, every monster keeps the default, and a refused
// one is told in the log.
TEST_F(Descriptions, WithoutTheirResourceEveryMonsterKeepsTheDefault)
{
    for (const char* resource : { "", "[\"another build\", \"A text\"]" }) {
        msg::UseEnglish();
        services.resources.texts.erase(shared::kDescriptionsResource);
        if (*resource)
            services.resources.texts[shared::kDescriptionsResource] = resource;
        start(false);
        EXPECT_EQ(board->GetMonsterFromDataBase(0)->desc, " ... ") << resource;
        EXPECT_EQ(shown(0), " ... ");
        bool told = std::any_of(services.log.lines.begin(), services.log.lines.end(),
            [](const std::string& line) { return line.rfind("Description resource: ", 0) == 0; });
        EXPECT_EQ(told, *resource != 0) << resource;
        services.log.lines.clear();
    }
}

TEST_F(Descriptions, AnotherLanguageShowsItsOwn)
{
    std::string english = shown(0);
    std::string error;
    ASSERT_TRUE(msg::LoadLanguage(LanguageText("pt-BR"), &error)) << error;
    start();
    EXPECT_EQ(shown(0).rfind("Pequenos, rápidos e gananciosos.", 0), 0u) << shown(0);
    EXPECT_EQ(
        shown(1), "Um goblin que fica na retaguarda com um arco curto. Atira em quem parecer mais fraco.");

    ASSERT_TRUE(msg::LoadLanguage(LanguageText("en-XA"), &error)) << error;
    start();
    EXPECT_EQ(shown(0).rfind("[!! ", 0), 0u) << shown(0);
    EXPECT_NE(shown(0), english);
}

} // namespace
