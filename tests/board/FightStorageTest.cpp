// The fight's stored records in the built scene when storage lets them down or
// is shared: an unreadable heroes record, a storage too full for the undo
// history, and a second tab of the app on the same storage.

#include "../scene/SceneHarness.h"
#include "board/CreaturesCtrl.h"
#include "board/FightKeeper.h"
#include "board/FightRecord.h"
#include "board/FightState.h"
#include "board/PreparedFile.h"
#include "board/TabClaim.h"
#include "catalogue/CreatureRecord.h"
#include "platform/Label.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

content::ContentData StorageContent()
{
    content::ContentData c;
    c.monsters.push_back(TestMonster("Goblin"));
    c.monsters.push_back(TestMonster("Orc"));
    c.gallery_pages.push_back({ "Greenskins", { 0, 1 } });
    return c;
}

struct FightStorage : ::testing::Test, SceneHarness {
    FightKeeper* fight = nullptr;
    PanelCtrl* panel = nullptr;

    void launch()
    {
        start_returning(StorageContent());
        fight = scene->find_instance<FightKeeper>();
        panel = scene->find_instance<PanelCtrl>();
    }
    void SetUp() override { launch(); }
    void reload()
    {
        scene.reset();
        launch();
    }
    void tap(std::string_view name) { tap_to_end(name); }
    std::string notice() { return panel->notfBottomtext->text(); }
    std::string stored_fight() { return services.prefs.get_text(FightKeeper::kSavedFightKey).value_or(""); }
    // Steps of the history, each a stored change: a turn step in a running round.
    void turns(int n)
    {
        for (int i = 0; i < n; ++i)
            tap("nextTurnBt");
    }
};

} // namespace

TEST_F(FightStorage, AnUnreadableHeroesRecordIsKeptAsideToldOnceAndNeverWrittenOver)
{
    const std::string broken = "[{\"name\":\"Aria\",\"init\":";
    services.prefs.set_raw(FightKeeper::kHeroesKey, broken);
    reload();
    EXPECT_EQ(notice(), "The heroes could not be read; they were kept aside");
    ASSERT_TRUE(fight->AddHero("Bran", 11));
    EXPECT_EQ(services.prefs.get_text(std::string(FightKeeper::kHeroesKey) + ".unreadable"), broken);
    EXPECT_EQ(fight::HeroesFromJson(services.prefs.get_text(FightKeeper::kHeroesKey).value_or("")),
        std::vector<fight::Hero>({ { "Bran", 11 } }));
    panel->HideMessageBotP();
    reload();
    EXPECT_EQ(notice(), "") << "told once";
    EXPECT_EQ(fight->heroes().size(), 1u);
}

TEST_F(FightStorage, AFullStorageKeepsTheStateAndTheNewestStepsAndSaysSo)
{
    tap("nextRoundBt");
    turns(30);
    fight::Saved whole = *fight::FromJson(stored_fight());
    ASSERT_EQ(whole.history.size(), 31u);
    std::size_t state_only = fight::ToJson({ whole.state, {} }).size();
    // Room for the state and about a third of the history, the rest of storage as it stands.
    services.prefs.quota = services.prefs.used() - stored_fight().size() + state_only
        + (stored_fight().size() - state_only) / 3;
    tap("cell_1");
    tap("weakHitBt");

    fight::Saved kept = *fight::FromJson(stored_fight());
    EXPECT_EQ(kept.state, fight->state()) << "the state is stored first";
    EXPECT_GT(kept.history.size(), 5u);
    EXPECT_LT(kept.history.size(), 20u);
    EXPECT_EQ(kept.history.back().label, "weak hit on Goblin") << "the newest steps stay";
    EXPECT_EQ(fight->history().size(), kept.history.size()) << "undo reaches as far as a reload would";
    EXPECT_EQ(notice(), FightRecord::kShorterHistory);

    panel->HideMessageBotP();
    tap("weakHitBt");
    EXPECT_FALSE(shown("notfBottomPanel")) << "told once";
    fight::State last_stored = fight->state();
    EXPECT_EQ(fight::FromJson(stored_fight())->state, last_stored);

    // Not even the state fits: this fight will not survive a reload, and that is said.
    services.prefs.quota = 1;
    tap("weakHitBt");
    EXPECT_EQ(notice(), "This browser keeps no more: the fight cannot be saved for a reload");
    services.prefs.quota = 0;
    reload();
    EXPECT_EQ(fight->state(), last_stored);
}

TEST_F(FightStorage, ATabThatAnotherTookTheFightFromStepsBackAndWritesNothingOverIt)
{
    tap("cell_1");
    tap("weakHitBt");
    EXPECT_FALSE(shown("tabClaimPanel"));
    // Another tab opens the app: it claims the fight and plays on.
    services.prefs.set_text(TabClaim::kClaimKey, "tab-2");
    ASSERT_TRUE(services.tabs.changed(TabClaim::kClaimKey));
    full_frame();
    EXPECT_TRUE(shown("tabClaimPanel"));
    EXPECT_EQ(el("tabClaimTitle").get<plat::Label>()->text(), "This fight is open in another tab");
    fight::Saved theirs = *fight::FromJson(stored_fight());
    theirs.state.cells[0].life = 70;
    services.prefs.set_text(FightKeeper::kSavedFightKey, fight::ToJson(theirs));
    std::string newer = stored_fight();

    // Taps here reach nothing under the panel, and nothing is written.
    tap("weakHitBt");
    EXPECT_EQ(stored_fight(), newer);
    // A change that does come (an undo from a key) writes nothing over the newer fight either.
    fight->Undo();
    full_frame();
    EXPECT_EQ(stored_fight(), newer);

    tap("takeOverBt");
    EXPECT_FALSE(shown("tabClaimPanel"));
    EXPECT_EQ(services.prefs.get_text(TabClaim::kClaimKey), "tab-1");
    EXPECT_EQ(fight->state().cells[0].life, 70) << "this tab goes on with the newer fight";
    EXPECT_EQ(fight->history().size(), theirs.history.size()) << "with its history, and no step of its own";
    tap("cell_1");
    tap("weakHitBt");
    EXPECT_LT(fight::FromJson(stored_fight())->state.cells[0].life, 70);
}

TEST_F(FightStorage, ListsOfTwoTabsAreMergedByIdWhenWritten)
{
    auto* creatures = scene->find_instance<CreaturesCtrl>();
    creatures::Creature hag;
    hag.name = "Bog Hag";
    hag.icon = "goblin-head";
    hag.min_dmg = 1;
    hag.max_dmg = 4;
    ASSERT_EQ(creatures->Create(hag), "");
    // The other tab adds one to the stored list, from its own copy.
    std::vector<creatures::Creature> theirs = creatures->Records();
    creatures::Creature imp = hag;
    imp.id = "other-tab-imp";
    imp.name = "Imp";
    theirs.push_back(imp);
    services.prefs.set_text(CreaturesCtrl::kCreaturesKey, prepared::CreaturesToJson(theirs));

    // This tab, not yet told, makes another: the other tab's stays.
    creatures::Creature wolf = hag;
    wolf.name = "Wolf";
    ASSERT_EQ(creatures->Create(wolf), "");
    std::set<std::string> names;
    for (const creatures::Creature& c : creatures->Records())
        names.insert(c.name);
    EXPECT_EQ(names, std::set<std::string>({ "Bog Hag", "Imp", "Wolf" }));
    reload();
    EXPECT_EQ(scene->find_instance<CreaturesCtrl>()->Count(), 3u);
}
