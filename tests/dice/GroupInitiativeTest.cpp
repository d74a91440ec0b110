// The option "Identical monsters share one initiative": off, each monster keeps
// its own roll and nothing is stored; on, a kind takes one roll and stands
// together in the turn order; the choice is stored and read back.

#include "dice/GroupInitiative.h"
#include "../scene/SceneHarness.h"
#include "board/MonsterCell.h"
#include "fight/FightKeeper.h"
#include "platform/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

content::ContentData Goblins()
{
    content::ContentData c;
    c.monsters.push_back(TestMonster("Goblin"));
    c.monsters.push_back(TestMonster("Orc"));
    c.gallery_pages.push_back({ "Test", { 0, 1 } });
    return c;
}

struct Group : ::testing::Test, SceneHarness {
    FightKeeper* fight = nullptr;

    void launch()
    {
        start_returning(Goblins());
        fight = scene->find_instance<FightKeeper>();
        tap_to_end("galleryIcon");
        for (const char* item :
            { "galleryItem_0_0", "galleryItem_0_1", "galleryItem_0_0", "galleryItem_0_0" })
            tap_to_end(item);
        el("monsterGalleryPanel").hide();
    }
    int init(int n) { return el("cell_" + std::to_string(n)).get<MonsterCell>()->init_result; }
    // The order's cells, first to act first.
    std::string order()
    {
        std::string out;
        for (const fight::TurnKey& k : fight->Order())
            out += std::to_string(k.id);
        return out;
    }
};

TEST_F(Group, OffEachMonsterKeepsItsOwnRollAndNothingIsStored)
{
    launch();
    services.random.push_ints({ 5, 18, 12, 9, 7 });
    tap_to_end("nextRoundBt");
    EXPECT_EQ(init(1), 5);
    EXPECT_EQ(init(2), 18);
    EXPECT_EQ(init(3), 12);
    EXPECT_EQ(init(4), 9);
    EXPECT_EQ(services.prefs.get_int(GroupInitiative::kKey, -1), -1);
}

TEST_F(Group, OnFourGoblinsShareOneRollAndStandTogether)
{
    launch();
    tap_to_end("optionsBt");
    tap_to_end("groupInitBt");
    EXPECT_EQ(
        el("groupInitBt_label").get<plat::Label>()->text(), "Identical monsters share one initiative: On");
    EXPECT_EQ(services.prefs.get_int(GroupInitiative::kKey, 0), 1);
    el("optionsPanel").hide();
    // Goblins in cells 1, 2, 4 and 5 roll 5, 18, 9 and 7 and all take the first
    // roll; the orc in cell 3 keeps its 12.
    services.random.push_ints({ 5, 18, 12, 9, 7 });
    tap_to_end("nextRoundBt");
    for (int n : { 1, 2, 4, 5 })
        EXPECT_EQ(init(n), 5) << n;
    EXPECT_EQ(init(3), 12);
    EXPECT_EQ(order(), "31245");

    // A goblin that joins the running round stands with its kind.
    services.random.push_ints({ 19 });
    tap_to_end("galleryIcon");
    tap_to_end("galleryItem_0_0");
    el("monsterGalleryPanel").hide();
    EXPECT_EQ(init(6), 5);

    tap_to_end("optionsBt");
    tap_to_end("groupInitBt");
    EXPECT_EQ(services.prefs.get_int(GroupInitiative::kKey, -1), -1) << "off again is the start again";
}

TEST_F(Group, TheStoredChoiceComesBack)
{
    services.prefs.set_int(GroupInitiative::kKey, 1);
    launch();
    EXPECT_TRUE(scene->find_instance<GroupInitiative>()->on());
    EXPECT_EQ(
        el("groupInitBt_label").get<plat::Label>()->text(), "Identical monsters share one initiative: On");
}

} // namespace
