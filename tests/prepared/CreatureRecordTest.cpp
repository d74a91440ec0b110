// The rules of a creature of the game master's own: each broken rule is named
// in a sentence of its own, and the edges of every range are inside.

#include "prepared/CreatureRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kPictures { "bat", "goblin-head", "troll" };

creatures::Creature Valid()
{
    creatures::Creature c;
    c.id = "0a1b2c3d";
    c.name = "Bog Hag";
    c.cr = 2;
    c.icon = "troll";
    return c;
}

} // namespace

TEST(CreatureRecord, EachBrokenRuleIsNamed)
{
    struct Case {
        const char* what;
        std::function<void(creatures::Creature&)> change;
        const char* says;
    } cases[] = {
        { "no name", [](auto& c) { c.name = ""; }, "Give the creature a name" },
        { "only blanks", [](auto& c) { c.name = "   "; }, "Give the creature a name" },
        { "a name too long", [](auto& c) { c.name = std::string(61, 'a'); }, "too long" },
        { "a tag in the name", [](auto& c) { c.name = "<size=90>Hag"; }, "< or >" },
        { "a line break in the name", [](auto& c) { c.name = "Bog\nHag"; }, "cannot have" },
        { "a broken UTF-8 byte", [](auto& c) { c.name = "Bog \xC3"; }, "cannot have" },
        { "an encoded surrogate", [](auto& c) { c.name = "Hag \xED\xA0\x80"; }, "cannot have" },
        { "blanks around the name", [](auto& c) { c.name = " Hag"; }, "cannot have" },
        { "a challenge between steps", [](auto& c) { c.cr = 0.3f; }, "challenge" },
        { "a challenge past 30", [](auto& c) { c.cr = 31; }, "challenge" },
        { "armour class below 0", [](auto& c) { c.armor_class = -1; }, "armour class" },
        { "armour class above 40", [](auto& c) { c.armor_class = 41; }, "armour class" },
        { "initiative bonus below -10", [](auto& c) { c.bonus_init = -11; }, "initiative bonus" },
        { "initiative bonus above 20", [](auto& c) { c.bonus_init = 21; }, "initiative bonus" },
        { "attack bonus above 30", [](auto& c) { c.test_hit_bonus = 31; }, "attack bonus" },
        { "least damage above most", [](auto& c) { c.min_dmg = 7; }, "damage" },
        { "negative damage", [](auto& c) { c.min_dmg = -1; }, "damage" },
        { "damage above 999", [](auto& c) { c.max_dmg = 1000; }, "damage" },
        { "a class past legendary", [](auto& c) { c.monster_class = 5; }, "resistance class" },
        { "a class below basic", [](auto& c) { c.monster_class = -1; }, "resistance class" },
        { "a picture that does not ship", [](auto& c) { c.icon = "../../etc/passwd"; }, "picture" },
        { "no picture", [](auto& c) { c.icon = ""; }, "picture" },
        { "a stat block too long", [](auto& c) { c.stat_block = std::string(4001, 'x'); }, "too long" },
        { "a control character in the stat block", [](auto& c) { c.stat_block = "a\x01"; }, "cannot have" },
        { "no id", [](auto& c) { c.id = ""; }, "id" },
        { "an id with a slash", [](auto& c) { c.id = "a/b"; }, "id" },
    };
    ASSERT_EQ(creatures::Problem(Valid(), kPictures), "");
    for (const Case& k : cases) {
        creatures::Creature c = Valid();
        k.change(c);
        std::string problem = creatures::Problem(c, kPictures);
        EXPECT_NE(problem.find(k.says), std::string::npos) << k.what << ": " << problem;
    }
}

TEST(CreatureRecord, TheEdgesOfEachRangeAreInside)
{
    creatures::Creature low = Valid();
    low.name = std::string(60, 'a');
    low.cr = 0.125f;
    low.armor_class = 0;
    low.bonus_init = -10;
    low.test_hit_bonus = -10;
    low.min_dmg = 0;
    low.max_dmg = 0;
    low.monster_class = 0;
    // Line breaks, tabs and what looks like a tag are the game master's own words.
    low.stat_block = "Claws.\n\t<color=red>Hex</color>";
    EXPECT_EQ(creatures::Problem(low, kPictures), "");

    creatures::Creature high = Valid();
    high.name = "Ünder-Bäüm \u00c6lf";
    high.cr = 30;
    high.armor_class = 40;
    high.bonus_init = 20;
    high.test_hit_bonus = 30;
    high.min_dmg = 999;
    high.max_dmg = 999;
    high.monster_class = 4;
    high.stat_block = std::string(4000, 'x');
    EXPECT_EQ(creatures::Problem(high, kPictures), "");
}

TEST(CreatureRecord, TheChallengesAreTheRatingsOfTheRules)
{
    const auto& all = creatures::Challenges();
    ASSERT_EQ(all.size(), 34u);
    EXPECT_EQ(all[1], 0.125f);
    EXPECT_EQ(all.back(), 30.f);
    EXPECT_EQ(creatures::ChallengeIndex(0.5f), 3);
    EXPECT_EQ(creatures::ChallengeIndex(1.5f), -1);
    EXPECT_EQ(creatures::ClassOf("epic"), 3);
    EXPECT_EQ(creatures::ClassOf("Epic"), -1);
}
