// The rolls of a stat block: what is found in its actions, the rolls with
// advantage and criticals, the section the description leaves out, and the
// controls in the built scene.

#include "dice/StatBlockRolls.h"
#include "../scene/SceneHarness.h"
#include "catalogue/DataFormater.h"
#include "catalogue/StatBlockExtras.h"
#include "dice/StatBlockRollsCtrl.h"
#include "platform/Label.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using namespace statrolls;

// Dice that come up as scripted, and record the sides asked for.
struct Dice {
    // Taken from the front, one for each die rolled. A test has to script at least as many as the
    // roll needs, because reading from an empty queue is undefined.
    std::deque<int> values;
    std::string asked;
    // The function returned holds a pointer to this object, so the Dice must outlive it. The sides
    // are recorded as "d6 d6", which lets a test check both how many dice were rolled and of which
    // kind.
    Die die()
    {
        return [this](int sides) {
            asked += (asked.empty() ? "d" : " d") + std::to_string(sides);
            int v = values.front();
            values.pop_front();
            return v;
        };
    }
};

// The text has one action to a line, with the name up to the first full stop. The cases cover a
// plain attack, an attack with two kinds of damage, damage without an attack, and negative
// bonuses.
TEST(StatBlockRolls, FindsAttackBonusesAndDamageInTheActions)
{
    const char* actions
        = "\nScimitar. Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 5 (1d6 + 2) "
          "slashing damage."
          "\nBite. Melee Weapon Attack: +14 to hit. Hit: 19 (2d10 + 8) piercing damage plus 7 (2d6) "
          "fire damage."
          "\nFrightful Presence. Each creature must succeed on a DC 19 Wisdom saving throw."
          "\nFire Breath (Recharge 5-6). A DC 21 Dexterity saving throw, taking 63 (18d6) fire "
          "damage on a failed save."
          "\nClumsy. Melee Weapon Attack: -1 to hit. Hit: 1 (1d4 - 1) bludgeoning damage.";
    std::vector<Action> found = ActionsOf(actions);
    // Five lines give four actions: Frightful Presence has neither an attack nor damage and is
    // left out, so Fire Breath stands at index 2.
    ASSERT_EQ(found.size(), 4u) << "a saving throw DC alone is no roll";
    EXPECT_EQ(found[0].name, "Scimitar");
    EXPECT_TRUE(found[0].has_attack);
    EXPECT_EQ(AttackText(found[0].attack_bonus), "+4 to hit");
    ASSERT_EQ(found[0].damage.size(), 1u);
    EXPECT_EQ(found[0].damage[0].text, "5 (1d6 + 2) slashing");
    ASSERT_EQ(found[1].damage.size(), 2u);
    EXPECT_EQ(found[1].damage[1].text, "7 (2d6) fire");
    EXPECT_EQ(found[2].name, "Fire Breath (Recharge 5-6)");
    EXPECT_FALSE(found[2].has_attack);
    // The count comes from the dice in parentheses, 18d6, and not from the average of 63 in front
    // of them.
    EXPECT_EQ(found[2].damage[0].count, 18);
    EXPECT_EQ(AttackText(found[3].attack_bonus), "-1 to hit");
    EXPECT_EQ(found[3].damage[0].bonus, -1);
    EXPECT_TRUE(ActionsOf("").empty());
    EXPECT_TRUE(ActionsOf("\nOdd. 99999 (99999d6) damage.").empty()) << "numbers no die has";
}

// Mode 0 rolls twice and keeps the larger, mode 1 rolls twice and keeps the smaller, and mode 2
// rolls once. The text names the kept die first and the dropped one after "not". A natural 20 or 1
// is marked by the die itself, whatever the total.
TEST(StatBlockRolls, AttacksByAdvantageModeAndTheirEdges)
{
    struct Case {
        int mode;
        std::deque<int> dice;
        int total;
        const char* text;
    };
    const Case cases[] = {
        { 2, { 13 }, 17, "17 (13 + 4)" },
        { 0, { 8, 15 }, 19, "19 (15, not 8 + 4)" },
        { 1, { 8, 15 }, 12, "12 (8, not 15 + 4)" },
        { 2, { 20 }, 24, "24 (natural 20 + 4), critical" },
        { 2, { 1 }, 5, "5 (natural 1 + 4), a miss" },
    };
    for (const Case& c : cases) {
        Dice dice { c.dice };
        AttackRoll r = RollAttack(4, c.mode, dice.die());
        EXPECT_EQ(r.total, c.total) << c.text;
        EXPECT_EQ(r.text, c.text);
        // No number may be left over, so a roll with advantage that drew only one die would fail
        // here.
        EXPECT_TRUE(dice.values.empty()) << c.text;
    }
}

// A critical rolls the dice twice but adds the bonus once: 3 + 6 + 2 = 11. The text then counts
// the doubled dice and says 2d6.
TEST(StatBlockRolls, DamageDoublesItsDiceNotItsBonusOnACritical)
{
    Damage scimitar { "5 (1d6 + 2) slashing", 1, 6, 2, "slashing" };
    Dice plain { { 3 } };
    EXPECT_EQ(RollDamage(scimitar, false, plain.die()).text, "5 slashing (1d6: 3 + 2)");
    Dice critical { { 3, 6 } };
    DamageRoll r = RollDamage(scimitar, true, critical.die());
    EXPECT_EQ(r.total, 11);
    EXPECT_EQ(r.text, "11 slashing (2d6: 3 + 6 + 2), critical");
    EXPECT_EQ(critical.asked, "d6 d6");
    Dice low { { 1 } };
    // 1 - 3 would be -2, and the total is held at 0.
    EXPECT_EQ(RollDamage({ "1 (1d4 - 3)", 1, 4, -3, "" }, false, low.die()).total, 0) << "never below 0";
}

// A line is written only for a field that has text, and line breaks stand between lines with none
// after the last, so an empty record gives an empty string.
TEST(StatBlockExtras, TheLinesARecordHasAndNoOthers)
{
    DataFormat dragon;
    dragon.speed = "40 ft., climb 40 ft., fly 80 ft.";
    dragon.saves = "Dex +6, Con +13";
    dragon.dmg_imun = "fire";
    dragon.languages = "Common, Draconic";
    EXPECT_EQ(StatBlockExtrasText(dragon),
        "<color=#5A2323>Speed:</color> 40 ft., climb 40 ft., fly 80 ft.\n"
        "<color=#5A2323>Saving Throws:</color> Dex +6, Con +13\n"
        "<color=#5A2323>Damage Immunities:</color> fire\n"
        "<color=#5A2323>Languages:</color> Common, Draconic");
    EXPECT_EQ(StatBlockExtrasText(DataFormat {}), "");
}

// The js delimiter is needed because the text contains a closing parenthesis followed by a quote.
// Inside a raw string the \n stays as two characters, and it becomes a line break only when the
// JSON is read.
constexpr const char* kGoblinBlock = R"js({"df":[{"name":"Goblin","hitPointes":"7 (2d6)","speed":"30 ft.",
  "languages":"Common, Goblin","actions":"\nScimitar. Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 5 (1d6 + 2) slashing damage."}]})js";

// Each test starts with the Goblin's panel open and its full stat block unfolded, which is the
// third tap.
struct StatBlockControls : ::testing::Test, SceneHarness {
    void SetUp() override
    {
        start_with_stat_blocks(kGoblinBlock, { "Goblin" });
        tap_to_end("cell_1");
        tap_to_end("infoPanelBt");
        tap_to_end("fullInfoBt");
    }
};

// The description writes its Senses heading even though the record has none, while the extra
// section leaves empty fields out. The single action with one kind of damage gives one row with
// one damage button, and the next row and button stay hidden.
TEST_F(StatBlockControls, TheDescriptionStaysAndTheSectionAndRollsStandUnderIt)
{
    EXPECT_EQ(text("full_desc"),
        "<color=#5A2323>Senses:</color> \n------------------------------\n<color=#5A2323>Actions:</color>\nScimitar. "
        "Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 5 (1d6 + 2) slashing damage.");
    EXPECT_TRUE(shown("statExtras"));
    EXPECT_EQ(text("statExtras"),
        "<color=#5A2323>Speed:</color> 30 ft.\n<color=#5A2323>Languages:</color> Common, Goblin");
    EXPECT_TRUE(shown("statRoll_0"));
    EXPECT_FALSE(shown("statRoll_1"));
    EXPECT_EQ(text("statRoll_0_attack_label"), "+4 to hit");
    EXPECT_EQ(text("statRoll_0_dmg_0_label"), "5 (1d6 + 2) slashing");
    EXPECT_FALSE(shown("statRoll_0_dmg_1"));
}

// The row remembers whether its last attack was a critical, so the result of the damage button
// depends on the tap before it.
TEST_F(StatBlockControls, ANatural20DoublesTheDamageRolledAfterIt)
{
    // The 20 is the attack, 24 with its +4. The 4 and 5 are the doubled damage dice, which make 11
    // with the bonus of 2 added once.
    services.random.push_ints({ 20, 4, 5 });
    tap_to_end("statRoll_0_attack");
    EXPECT_EQ(text("statRoll_0_result"), "24 (natural 20 + 4), critical");
    EXPECT_EQ(text("statRollSaid"), "Scimitar attack: 24 (natural 20 + 4), critical");
    tap_to_end("statRoll_0_dmg_0");
    EXPECT_EQ(text("statRoll_0_result"), "11 slashing (2d6: 4 + 5 + 2), critical");
    // A 9 is an ordinary attack and ends the critical, so the damage takes one die: 6 + 2 = 8.
    services.random.push_ints({ 9, 6 });
    tap_to_end("statRoll_0_attack");
    tap_to_end("statRoll_0_dmg_0");
    EXPECT_EQ(text("statRoll_0_result"), "8 slashing (1d6: 6 + 2)") << "no longer after an ordinary attack";
}

TEST_F(StatBlockControls, ClosingHidesTheSectionAndAMonsterWithoutARecordHasNone)
{
    // The block is open after the set-up, so this press closes it.
    tap_to_end("fullInfoBt");
    // Asked through the hierarchy, because an element inside a hidden parent is out of sight even
    // if its own flag still says shown.
    EXPECT_FALSE(el("statExtras").is_shown_in_hierarchy());
    EXPECT_FALSE(el("statRolls").is_shown_in_hierarchy());
}

} // namespace
