// Damage and healing by number in the built scene: the pad on one monster and
// on several, each by its own stat block, the hit points typed once for a
// monster without any, one undo step per entry, and the refusals.

#include "numbers/HitPointsCtrl.h"
#include "../scene/SceneHarness.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/DataFormater.h"
#include "fight/FightKeeper.h"
#include "fight/FightState.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The order of the names fixes the gallery entries used below: 0 is the Goblin, 1 the Ghoul and 2
// the Mystery.
content::ContentData NumbersContent()
{
    content::ContentData c;
    for (const char* name : { "Goblin", "Ghoul", "Mystery" })
        c.monsters.push_back(TestMonster(name));
    c.gallery_pages.push_back({ "Test", { 0, 1, 2 } });
    return c;
}

// A goblin of 7 hit points; a ghoul of 22, resistant to fire, immune to poison,
// vulnerable to cold; no record for the mystery.
constexpr const char* kStatBlocks = R"js({"df":[
  {"name":"Goblin","hitPointes":"7 (2d6)"},
  {"name":"Ghoul","hitPointes":"22 (5d8)","dmg_res":"fire","dmg_imun":"poison","dmg_vuln":"cold"}]})js";

// The built scene with its controllers looked up once per test. A Goblin stands in cell 1 from the
// start, so tests tap cell_1 without picking a monster first.
struct Numbers : ::testing::Test, SceneHarness {
    MonsterManager* board = nullptr;
    FightKeeper* fight = nullptr;
    HitPointsCtrl* hp = nullptr;
    PanelCtrl* panel = nullptr;

    void SetUp() override
    {
        // Has to be set before the scene starts, so that the stat blocks are there to be read.
        services.resources.texts[DataFormater::resource_name] = kStatBlocks;
        start_returning(NumbersContent());
        board = scene->find_instance<MonsterManager>();
        fight = scene->find_instance<FightKeeper>();
        hp = scene->find_instance<HitPointsCtrl>();
        panel = scene->find_instance<PanelCtrl>();
    }
    void tap(std::string_view name) { tap_to_end(name); }
    // Cells count from 1, as in the element names.
    MonsterCell& cell(int n) { return *el("cell_" + std::to_string(n)).get<MonsterCell>(); }
    // Takes a monster from the gallery. With no cell selected it goes to the next free cell; with
    // one selected it replaces the monster there, so picks that should add come before the first
    // tap on a cell.
    void pick(int entry)
    {
        tap("galleryIcon");
        tap("galleryItem_0_" + std::to_string(entry));
        el("monsterGalleryPanel").hide();
    }
    // Types into a field of the pad as the user does.
    void type(std::string_view field, const std::string& text)
    {
        el(field).get<plat::TextField>()->user_set_text(text);
    }
    // Opens the pad, types the amount with an optional damage type and presses the button. The
    // targets must be selected beforehand.
    void enter(const std::string& text, const char* button = "padDamageBt")
    {
        tap("damagePadBt");
        type("padAmount", text);
        tap(button);
    }
    // The life bar in percent. For a monster with hit points it is their share rounded up: 10 of
    // 22 is 45.45 and reads 46.
    int life(int n) { return static_cast<int>(cell(n).lifebarValue); }
};

TEST_F(Numbers, TwelveFireOnAGoblinAndTheStepUndone)
{
    // Nothing is selected yet, so the goblin lands in cell 2 and is numbered.
    pick(0); // a second goblin: "Goblin 2"
    tap("cell_2");
    enter("4 fire");
    EXPECT_EQ(life(2), 43) << "3 of 7 hit points left";
    EXPECT_EQ(text("notfBottomtext"), "Goblin 2 takes 4 fire, HP 3 / 7");
    EXPECT_FALSE(shown("damagePad")) << "the pad closes on an entry";
    EXPECT_EQ(fight->history().back().label, "4 fire on Goblin 2");

    tap("infoPanelBt");
    EXPECT_EQ(text("charHitPoints"), "HP 3 / 7");

    tap("cell_2");
    // Only 3 hit points are left, so the count stops at 0 and doesn't go to -9.
    enter("12 fire");
    EXPECT_FALSE(cell(2).element().is_shown()) << "0 hit points is a death";
    EXPECT_EQ(text("notfBottomtext"), "Goblin 2 takes 12 fire, HP 0 / 7, and dies");
    EXPECT_EQ(board->selectedCell, nullptr);

    // Takes back the second entry alone: the bar returns to 43, not to 100.
    tap("undoBt");
    EXPECT_TRUE(cell(2).element().is_shown());
    EXPECT_EQ(life(2), 43);
    tap("cell_2");
    tap("infoPanelBt");
    EXPECT_EQ(text("charHitPoints"), "HP 3 / 7") << "the hit points come back with the step";
}

TEST_F(Numbers, ResistanceImmunityAndVulnerabilityOfTheStatBlock)
{
    tap("cell_1");
    tap("galleryIcon");
    tap("galleryItem_0_1"); // the goblin becomes a ghoul
    el("monsterGalleryPanel").hide();
    struct Case {
        const char* entry;
        const char* said;
        int life;
    };
    // The rows build on each other: 22, 20, 20, 14, 10. Resistance halves and rounds down, 5 to 2;
    // immunity gives 0; vulnerability doubles 3 to 6; an amount without a type is taken as it is.
    const Case cases[] = {
        { "5 fire", "Ghoul takes 2 fire (resistant), HP 20 / 22", 91 },
        { "9 poison", "Ghoul takes 0 poison (immune), HP 20 / 22", 91 },
        { "3 cold", "Ghoul takes 6 cold (vulnerable), HP 14 / 22", 64 },
        { "4", "Ghoul takes 4, HP 10 / 22", 46 },
    };
    for (const Case& c : cases) {
        tap("cell_1");
        enter(c.entry);
        EXPECT_EQ(text("notfBottomtext"), c.said) << c.entry;
        EXPECT_EQ(life(1), c.life) << c.entry;
    }
    // Healing never goes above full.
    tap("cell_1");
    // The message names what was really healed: 22 minus 10 is 12, not the 50 typed.
    enter("50", "padHealBt");
    EXPECT_EQ(text("notfBottomtext"), "Ghoul heals 12, HP 22 / 22");
    EXPECT_EQ(life(1), 100);
}

TEST_F(Numbers, ThePercentageHitsMoveTheHitPointsToo)
{
    tap("cell_1");
    enter("2");
    EXPECT_EQ(life(1), 72) << "5 of 7";
    tap("cell_1");
    // Works on the bar and not on hit points: 72 minus 34 is 38, and 38 percent of 7 is 2.66,
    // shown as 3.
    tap("weakHitBt");
    EXPECT_EQ(life(1), 38) << "the weak hit takes its 34 percent as before";
    tap("damagePadBt");
    EXPECT_EQ(text("padTargets"), "Goblin (HP 3 / 7)") << "the hit points follow the bar";
    // Going from 3 to 2 shows that the pad counts on from the bar's new value and not from the 5
    // it had set itself.
    type("padAmount", "1");
    tap("padDamageBt");
    EXPECT_EQ(text("notfBottomtext"), "Goblin takes 1, HP 2 / 7");
}

// Needs no scene: it sends a saved fight through JSON and back.
TEST(NumbersStored, TheStoredFightKeepsTheNumbersAndReadsAsBeforeWithoutThem)
{
    fight::Saved saved;
    fight::Cell& c = saved.state.cells[0];
    c.shown = true;
    c.monster = 0;
    c.name = "Goblin";
    // Fits the hit points below: 2 of 7 is 28.57 percent, rounded up to 29.
    c.life = 29;
    c.hp = 2;
    c.hp_max = 7;
    c.legendary_spent = 2;
    c.recharging = { "Fire Breath" };
    auto back = fight::FromJson(fight::ToJson(saved));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->state, saved.state);
    // An unused fight writes no such keys at all; the search for "hp" covers hp_max too.
    std::string plain = fight::ToJson(fight::Saved {});
    EXPECT_EQ(plain.find("hp"), std::string::npos) << "written only once used";
    EXPECT_EQ(plain.find("recharging"), std::string::npos);
}

TEST_F(Numbers, ThePadRefusesBadEntriesAndChangesNothing)
{
    tap("cell_1");
    size_t steps = fight->history().size();
    // Empty, zero, negative, too large and not a number. The pad stays open after each, while an
    // accepted entry would close it.
    for (const char* bad : { "", "0", "-3", "1000000000", "ten" }) {
        enter(bad);
        EXPECT_TRUE(shown("damagePad")) << bad;
        EXPECT_FALSE(text("padProblem").empty()) << bad;
        EXPECT_EQ(life(1), 100) << bad;
    }
    EXPECT_EQ(fight->history().size(), steps) << "a refusal is no step";
}

TEST_F(Numbers, AMonsterWithoutHitPointsTakesTheOnesTypedOnce)
{
    tap("cell_1");
    tap("galleryIcon");
    tap("galleryItem_0_2");
    el("monsterGalleryPanel").hide();
    tap("cell_1");
    tap("damagePadBt");
    // The row appears because the Mystery has no stat block to take hit points from.
    EXPECT_TRUE(shown("padHitPointsRow"));
    EXPECT_EQ(text("padHitPointsCaption"), "Hit points of Mystery");
    type("padAmount", "5");
    tap("padDamageBt");
    EXPECT_EQ(text("padProblem"), "Type its hit points first (Mystery has none in its stat block)");
    type("padHitPoints", "20");
    // The 5 typed before the refusal is still in its field, so only the hit points had to be
    // added: 20 minus 5 is 15.
    tap("padDamageBt");
    EXPECT_EQ(text("notfBottomtext"), "Mystery takes 5, HP 15 / 20");
    tap("cell_1");
    tap("damagePadBt");
    EXPECT_FALSE(shown("padHitPointsRow")) << "typed once";
}

TEST_F(Numbers, SeveralTargetsEachByItsOwnStatBlockInOneUndoStep)
{
    // Both picks come before cell_1 is tapped; afterwards they would replace the goblin there.
    pick(1); // Ghoul in cell 2
    pick(0); // Goblin 2 in cell 3
    tap("cell_1");
    // The cell already selected becomes the first target, and each tap on another cell now adds
    // one.
    tap("severalBt");
    tap("cell_2");
    tap("cell_3");
    EXPECT_EQ(hp->Targets().size(), 3u);
    EXPECT_NE(cell(2).element().style().find("targeted"), std::string::npos);
    size_t steps = fight->history().size();
    // One amount, worked out per target: 8 is more than a goblin's 7, while the ghoul takes 4 and
    // keeps 18 of 22, which is 81.8 and reads 82.
    enter("8 fire");
    EXPECT_FALSE(cell(1).element().is_shown()) << "the goblin dies";
    EXPECT_FALSE(cell(3).element().is_shown()) << "so does the other";
    EXPECT_EQ(life(2), 82) << "the ghoul takes half: 18 of 22";
    EXPECT_EQ(text("notfBottomtext"),
        "Goblin 1 takes 8 fire, HP 0 / 7, and dies. Ghoul takes 4 fire (resistant), HP 18 / 22. "
        "Goblin 2 takes 8 fire, HP 0 / 7, and dies");
    ASSERT_EQ(fight->history().size(), steps + 1);
    EXPECT_EQ(fight->history().back().label, "8 fire on 3 monsters");
    // A single undo brings back both dead goblins and the ghoul's hit points.
    tap("undoBt");
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(cell(n).element().is_shown()) << n;
        EXPECT_EQ(life(n), 100) << n;
    }
}

TEST_F(Numbers, SeveralTargetsTakeOneHitButtonEachAndATapTakesOneOff)
{
    pick(1);
    pick(0);
    tap("cell_1");
    tap("severalBt");
    tap("cell_2");
    tap("cell_3");
    tap("cell_3"); // off again
    EXPECT_EQ(hp->Targets().size(), 2u);
    // Cell 3 was tapped last but is no longer a target, so the selection moves to one that still
    // is.
    EXPECT_EQ(board->selectedCell, &cell(2)) << "the selection stays on a target";
    // One press takes 34 percent from each target, 100 to 66, and leaves cell 3 alone.
    tap("weakHitBt");
    EXPECT_EQ(life(1), 66);
    EXPECT_EQ(life(2), 66);
    EXPECT_EQ(life(3), 100);
    EXPECT_EQ(fight->history().back().label, "weak hit on 2 monsters");
    tap("clearSelectionBt");
    EXPECT_FALSE(hp->several()) << "a cleared selection ends the several targets";
    tap("cell_3");
    tap("weakHitBt");
    // Cell 1 was a target before the selection was cleared; a second weak hit would have brought
    // it to 32.
    EXPECT_EQ(life(1), 66) << "one target again";
}

} // namespace
