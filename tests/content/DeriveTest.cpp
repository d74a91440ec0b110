/*
 * Checks how numbers and short texts are derived from SRD records, from the small parsers up to a
 * whole record. Dice ranges, ability modifiers, size heights and creature types are tried alone
 * first; the attack and record tests then feed JSON in and see those rules combined, with
 * fallbacks where a value is absent or has the wrong type. Most tests are tables, and each row's
 * input or label is streamed into the failure message to tell which row broke.
 */
#include "Derive.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using builder::DamageRange;
using nlohmann::json;

TEST(Derive, DiceRanges)
{
    struct Case {
        const char* dice;
        int min;
        int max;
    };
    // NdS runs from N to N times S and the bonus shifts both ends, so 2d6+5 gives 2+5=7 to
    // 12+5=17. A missing count means one die, and a bare number is a range of one value. The
    // minimum may be 0 here, as in 1d4-1; the rule that a hit deals at least 1 belongs to
    // main_attack.
    const Case cases[] = {
        { "1d6+2", 3, 8 },
        { "2d6+5", 7, 17 },
        { "2d6 + 5", 7, 17 },
        { " 3d8 ", 3, 24 },
        { "1d4-1", 0, 3 },
        { "1d4 - 1", 0, 3 },
        { "0d4+1", 1, 1 }, // how the data writes a flat 1 damage
        { "d8", 1, 8 },
        { "1D10", 1, 10 },
        { "7", 7, 7 },
        { "16d10", 16, 160 },
    };
    for (const auto& c : cases) {
        auto r = builder::dice_range(c.dice);
        // Has to stop the test on an empty result, because the next lines dereference it.
        ASSERT_TRUE(r) << c.dice;
        EXPECT_EQ(r->min, c.min) << c.dice;
        EXPECT_EQ(r->max, c.max) << c.dice;
    }
    // The whole text must parse, so a second bonus or trailing words refuse it instead of being
    // dropped. The huge count is refused as well, although 99999999 times 6 would still fit a
    // 32-bit int.
    for (const char* bad : { "", "d", "1d", "1d0", "2d6+", "2d6 plus 3", "+3", "x", "1d6+2+1", "99999999d6" })
        EXPECT_FALSE(builder::dice_range(bad)) << '"' << bad << '"';
}

TEST(Derive, ModifiersRoundDown)
{
    struct Case {
        int score;
        int mod;
        const char* text;
    };
    // Half of score minus 10, rounded down. Plain integer division truncates toward zero and would
    // give 0 for a score of 9 and -4 for 1, where -1 and -5 are wanted. Zero is written with a
    // plus sign.
    const Case cases[] = {
        { 1, -5, "(-5)" },
        { 8, -1, "(-1)" },
        { 9, -1, "(-1)" },
        { 10, 0, "(+0)" },
        { 11, 0, "(+0)" },
        { 14, 2, "(+2)" },
        { 15, 2, "(+2)" },
        { 30, 10, "(+10)" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(builder::ability_modifier(c.score), c.mod) << c.score;
        EXPECT_EQ(builder::modifier_text(c.score), c.text) << c.score;
    }
}

TEST(Derive, SizesAndChallenges)
{
    // Heights are not evenly spaced, and the two largest sizes share 6.
    const std::pair<const char*, int> sizes[] = { { "Tiny", 0 }, { "Small", 1 }, { "Medium", 3 },
        { "Large", 5 }, { "Huge", 6 }, { "Gargantuan", 6 } };
    for (const auto& [size, height] : sizes)
        EXPECT_EQ(builder::size_height(size), height) << size;
    // Sizes are matched case for case, unlike creature types, where "Monstrosity" is accepted.
    EXPECT_FALSE(builder::size_height("medium"));
    EXPECT_FALSE(builder::size_height(""));

    const std::pair<double, const char*> challenges[] = { { 0, "0" }, { 0.125, "1/8" }, { 0.25, "1/4" },
        { 0.5, "1/2" }, { 1, "1" }, { 10, "10" }, { 30, "30" } };
    for (const auto& [cr, text] : challenges)
        EXPECT_EQ(builder::challenge_text(cr), text) << cr;
}

TEST(Derive, CreatureTypes)
{
    const std::pair<const char*, const char*> cases[] = {
        { "beast", "beast" },
        { "Monstrosity", "monstrosity" },
        { " undead ", "undead" },
        { "swarm of Tiny beasts", "beast" }, // a swarm is of its members' type
        { "swarm of Tiny monstrosities", "monstrosity" },
        { "swarm of Small fey", "fey" },
    };
    for (const auto& [text, type] : cases)
        EXPECT_EQ(builder::creature_type(text), type) << text;
    // A plural is understood only inside a swarm text, which needs both a size and a type after
    // "swarm of". Text after a known type is refused, not cut off.
    for (const char* bad : { "", "vermin", "beasts", "swarm of", "swarm of Tiny", "humanoid (any race)" })
        EXPECT_FALSE(builder::creature_type(bad)) << '"' << bad << '"';
}

TEST(Derive, MainAttack)
{
    struct Case {
        const char* what;
        json monster;
        int hit;
        int min;
        int max;
    };
    // Damage entries are summed end by end: 2d10+8 is 10 to 28 and 2d6 is 2 to 12, together 12 to
    // 40. Without an attack the hit bonus is proficiency plus the better modifier: at challenge 0
    // that is 2 plus 1 for Dexterity 13, and at challenge 5 it is 3 plus 4 for Strength 18. In the
    // last row the hit bonus 1 still comes from Y, while its unusable dice leave the damage to the
    // challenge fallback.
    const Case cases[] = {
        { "multiattack skipped, first attack taken",
            json::parse(R"({"actions":[{"name":"Multiattack","desc":"Two attacks."},
              {"name":"Bite","attack_bonus":4,"damage":[{"damage_dice":"1d6","damage_bonus":2}]},
              {"name":"Claw","attack_bonus":9,"damage":[{"damage_dice":"4d6","damage_bonus":5}]}]})"),
            4, 3, 8 },
        { "damage entries of one attack add up",
            json::parse(R"({"actions":[{"name":"Bite","attack_bonus":14,"damage":[
              {"damage_dice":"2d10","damage_bonus":8},{"type":"fire","dice":"2d6","bonus":0}]}]})"),
            14, 12, 40 },
        { "versatile weapon: the first option",
            json::parse(R"({"actions":[{"name":"Longsword","attack_bonus":5,"damage":[
              {"choose":1,"type":"damage","from":[{"damage_dice":"1d8","damage_bonus":3},{"damage_dice":"1d10","damage_bonus":3}]}]}]})"),
            5, 4, 11 },
        { "damage as a lone object",
            json::parse(
                R"({"actions":[{"name":"Sting","attack_bonus":5,"damage":{"damage_dice":"1d4","damage_bonus":3}}]})"),
            5, 4, 7 },
        { "an action with a bonus but no dice is passed over",
            json::parse(R"({"actions":[{"name":"Grab","attack_bonus":7},
              {"name":"Slam","attack_bonus":3,"damage":[{"damage_dice":"2d8","damage_bonus":1}]}]})"),
            3, 3, 17 },
        { "no dice anywhere but in the text",
            json::parse(R"({"challenge_rating":2,"actions":[{"name":"Smother","attack_bonus":5,
              "desc":"Hit: The target is grappled and takes 10 (2d6 + 3) bludgeoning damage."}]})"),
            5, 5, 15 },
        { "no attack at all: proficiency, better of Str and Dex, damage by challenge",
            json::parse(R"({"challenge_rating":0,"strength":3,"dexterity":13,"actions":[]})"), 3, 1, 2 },
        { "no actions key, challenge 5",
            json::parse(R"({"challenge_rating":5,"strength":18,"dexterity":10})"), 7, 1, 22 },
        { "a hit deals at least 1",
            json::parse(
                R"({"actions":[{"name":"Bite","attack_bonus":2,"damage":[{"damage_dice":"1d4","damage_bonus":-1}]}]})"),
            2, 1, 3 },
        { "odd shapes are ignored, not fatal",
            json::parse(R"({"actions":[7,{"name":5},{"name":"X","attack_bonus":"4","damage":"1d6"},
              {"name":"Y","attack_bonus":1,"damage":[null,{"damage_dice":12}]}]})"),
            1, 1, 2 },
    };
    for (const auto& c : cases) {
        auto a = builder::main_attack(c.monster);
        EXPECT_EQ(a.test_hit_bonus, c.hit) << c.what;
        EXPECT_EQ(a.damage.min, c.min) << c.what;
        EXPECT_EQ(a.damage.max, c.max) << c.what;
    }
}

TEST(Derive, NumbersOfARecord)
{
    auto n = builder::derive_numbers(json::parse(R"({"size":"Large","armor_class":17,"dexterity":9,
        "challenge_rating":0.25,"actions":[{"name":"Tentacle","attack_bonus":9,
        "damage":[{"damage_dice":"2d6","damage_bonus":5}]}]})"));
    EXPECT_EQ(n.armor_class, 17);
    // Initiative is the Dexterity modifier, so a score of 9 gives -1.
    EXPECT_EQ(n.bonus_init, -1);
    EXPECT_EQ(n.attack.test_hit_bonus, 9);
    EXPECT_EQ(n.attack.damage.min, 7);
    EXPECT_EQ(n.attack.damage.max, 17);
    EXPECT_FLOAT_EQ(n.cr, 0.25f);
    EXPECT_EQ(n.monster_height, 5);

    // An array has none of the named fields, so the defaults show: armor class 10 and the height
    // of a Medium creature.
    auto fallback = builder::derive_numbers(json::array());
    EXPECT_EQ(fallback.armor_class, 10);
    EXPECT_EQ(fallback.monster_height, 3);
}

} // namespace
