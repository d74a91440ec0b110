// Legendary actions and recharges of a stat block across the monster's turns,
// and an undo that takes a turn's start back.

#include "../scene/SceneHarness.h"
#include "catalogue/DataFormater.h"
#include "fight/FightKeeper.h"
#include "numbers/LegendaryCtrl.h"
#include "platform/Label.h"
#include "playerview/PlayerViewCtrl.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One dragon whose actions hold two recharges, with Bite between neither of them as an action that
// has none. Its legend_actions text names no number of actions a round, yet the tests below expect
// three.
constexpr const char* kDragon = R"js({"df":[{"name":"Dragon","hitPointes":"256 (19d12 + 133)",
  "actions":"\nBite. Melee Weapon Attack: +14 to hit. Hit: 19 (2d10 + 8) piercing damage.\nFire Breath (Recharge 5-6). The dragon exhales fire.\nTail Swipe (Recharge 6). It swipes.",
  "legend_actions":"\nDetect. The dragon makes a Wisdom (Perception) check."}]})js";

TEST(Legendary, TheRechargesOfAStatBlockText)
{
    // Four actions, two results: Bite has no recharge, and a recharge after a rest names no die
    // number, so both are left out. "5-6" gives its lower end, so least is 5; a lone "6" gives 6.
    auto found = LegendaryCtrl::RechargesOf(std::string(
        "\nFire Breath (Recharge 5-6). Fire.\nBite. +4 to hit.\nTail (Recharge 6). Swipe.\nSpell (Recharge after a "
        "Short or Long Rest). Once."));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, "Fire Breath");
    EXPECT_EQ(found[0].least, 5);
    EXPECT_EQ(found[1].name, "Tail");
    EXPECT_EQ(found[1].least, 6);
}

// Each test starts with the dragon on cell_1 selected and its info panel open, since the legendary
// counter and the recharge rows are read and tapped there.
struct LegendaryTurns : ::testing::Test, SceneHarness {
    FightKeeper* fight = nullptr;
    void SetUp() override
    {
        start_with_stat_blocks(kDragon, { "Dragon" });
        fight = scene->find_instance<FightKeeper>();
        tap_to_end("cell_1");
        tap_to_end("infoPanelBt");
    }
    std::string notice() { return scene->find_instance<PanelCtrl>()->notfBottomtext->text(); }
};

TEST_F(LegendaryTurns, LegendaryActionsAndRechargesAcrossTwoTurnsAndAnUndo)
{
    EXPECT_TRUE(shown("legendBox"));
    EXPECT_EQ(text("legendCount"), "Legendary actions: 3 of 3 left this round");
    EXPECT_EQ(text("recharge_0_label"), "Fire Breath (Recharge 5-6): ready");
    EXPECT_EQ(text("recharge_1_label"), "Tail Swipe (Recharge 6): ready");
    EXPECT_FALSE(shown("recharge_2"));

    // Four taps against three actions: the fourth must not push the count below 0 and only raises
    // the notice.
    for (int i = 0; i < 4; ++i)
        tap_to_end("legendSpendBt");
    EXPECT_EQ(text("legendCount"), "Legendary actions: 0 of 3 left this round");
    EXPECT_EQ(notice(), "Dragon has no legendary action left this round");
    // Using the breath hides its use button, so it can't be spent twice before it recharges.
    tap_to_end("recharge_0_use");
    EXPECT_EQ(text("recharge_0_label"), "Fire Breath (Recharge 5-6): used");
    EXPECT_FALSE(shown("recharge_0_use"));

    // Its turn: the legendary actions come back; the breath rolls a 4 and stays used.
    el("charInfoPanel").hide();
    // The queue is read in order, so it has to be filled before the round starts: 12 is the
    // initiative and 4 the breath's d6. Tail Swipe is still ready and needs no roll. As 4 is under
    // the least of 5, the breath stays used.
    services.random.push_ints({ 12, 4 });
    tap_to_end("clearSelectionBt");
    tap_to_end("nextRoundBt");
    EXPECT_EQ(notice(), "Dragon: Fire Breath not recharged (d6 4)");
    tap_to_end("cell_1");
    tap_to_end("infoPanelBt");
    EXPECT_EQ(text("legendCount"), "Legendary actions: 3 of 3 left this round");
    EXPECT_EQ(text("recharge_0_label"), "Fire Breath (Recharge 5-6): used");
    // Spending one leaves 2, a count that differs from a fresh 3, so the undo at the end can be
    // told from another refill.
    tap_to_end("legendSpendBt");
    EXPECT_EQ(text("legendCount"), "Legendary actions: 2 of 3 left this round");

    // Its next turn (it is alone in the order): a 5 brings the breath back.
    el("charInfoPanel").hide();
    tap_to_end("clearSelectionBt");
    // One number is enough here: passing the turn rolls no initiative. A 5 meets the least of 5.
    services.random.push_ints({ 5 });
    tap_to_end("nextTurnBt");
    EXPECT_EQ(notice(), "Dragon: Fire Breath recharged (d6 5)");
    tap_to_end("cell_1");
    EXPECT_EQ(text("legendCount"), "Legendary actions: 3 of 3 left this round");
    EXPECT_EQ(text("recharge_0_label"), "Fire Breath (Recharge 5-6): ready");

    // One undo takes the turn's start back, and both counters with it.
    tap_to_end("clearSelectionBt");
    // The undo must bring back 2 and "used", the values from just before the turn was passed.
    tap_to_end("undoBt");
    tap_to_end("cell_1");
    tap_to_end("infoPanelBt");
    EXPECT_EQ(text("legendCount"), "Legendary actions: 2 of 3 left this round");
    EXPECT_EQ(text("recharge_0_label"), "Fire Breath (Recharge 5-6): used");
}

TEST_F(LegendaryTurns, ASpentLegendaryActionIsAStepOfItsOwn)
{
    tap_to_end("legendSpendBt");
    // The step is recorded under its own label, so one undo gives back this action and nothing
    // before it.
    EXPECT_EQ(fight->history().back().label, "legendary action of Dragon");
    tap_to_end("undoBt");
    tap_to_end("cell_1");
    tap_to_end("infoPanelBt");
    EXPECT_EQ(text("legendCount"), "Legendary actions: 3 of 3 left this round");
}

} // namespace

namespace {

// The lair is told by the "Lair Actions" entry among the dragon's actions; the goblin has no such
// entry.
constexpr const char* kLairBlocks = R"js({"df":[{"name":"Dragon",
  "actions":"\nBite. Melee Weapon Attack: +14 to hit.\nLair Actions. On initiative count 20 (losing initiative ties), the dragon takes a lair action."},
  {"name":"Goblin","actions":"\nScimitar. Melee Weapon Attack: +4 to hit."}]})js";

struct Lair : ::testing::Test, SceneHarness {
    FightKeeper* fight = nullptr;
    void SetUp() override
    {
        start_with_stat_blocks(kLairBlocks, { "Goblin", "Dragon" });
        fight = scene->find_instance<FightKeeper>();
    }
    // The order as names and initiatives.
    std::string order()
    {
        std::string out;
        for (const std::string& chip : chips())
            out += (out.empty() ? "" : ", ") + chip;
        return out;
    }
    // Reads the chips by number until an element is missing. A hidden chip is skipped but doesn't
    // end the walk, so shown chips after it still count.
    std::vector<std::string> chips()
    {
        std::vector<std::string> out;
        for (int k = 0;; ++k) {
            plat::Element* chip = scene->find_element("turnChip_" + std::to_string(k));
            if (!chip)
                break;
            if (chip->is_shown())
                out.push_back(el("turnChip_" + std::to_string(k) + "_label").get<plat::Label>()->text());
        }
        return out;
    }
};

TEST_F(Lair, ALairJoinsTheOrderAt20AndLosesTies)
{
    // A single roll for the only creature in the order, the goblin; the dragon is added from the
    // gallery further down.
    services.random.push_ints({ 18 });
    tap_to_end("nextRoundBt");
    EXPECT_EQ(order(), "18 Goblin") << "no lair without a monster that has one";

    tap_to_end("galleryIcon");
    tap_to_end("galleryItem_0_1");
    el("monsterGalleryPanel").hide();
    // The goblin rolls 18, the dragon 20: it goes before its lair.
    services.random.push_ints({ 18, 20 });
    // Two rolls make three entries: the lair takes its fixed 20 without one. The dragon's 20 ties
    // with it and goes first.
    tap_to_end("nextRoundBt");
    EXPECT_EQ(order(), "20 Dragon, 20 Lair, 18 Goblin");
    tap_to_end("nextTurnBt");
    ASSERT_TRUE(fight->state().turn);
    // The lair has no piece on the map, so its turn is known by a reserved id.
    EXPECT_EQ(fight->state().turn->id, fight::kLairId);
    // The players' order leaves the lair out, on its turn too.
    auto* players = scene->find_instance<PlayerViewCtrl>();
    ASSERT_TRUE(players);
    // Taken while the lair holds the turn, when its name would be most likely to slip out. Finding
    // the dragon as well shows that the text isn't just empty.
    std::string sent = players->PlayersState();
    EXPECT_EQ(sent.find("Lair"), std::string::npos) << sent;
    EXPECT_NE(sent.find("Dragon"), std::string::npos) << sent;
    tap_to_end("nextTurnBt");
    EXPECT_EQ(fight->state().turn->id, 1) << "then the goblin";
}

} // namespace
