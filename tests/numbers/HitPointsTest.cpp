// The numbers of a called-out hit: damage by type against a stat block's
// defences, the pad's entries and what it refuses, and hit points against the
// bar's whole percent.

#include "numbers/HitPoints.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace hitpoints;

TEST(HitPoints, DamageByTypeAgainstTheDefencesOfAStatBlock)
{
    // A skeleton-like record: vulnerable to bludgeoning, immune to poison; and a
    // resistance that comes with a qualifier, as SRD texts write it.
    Defences d = DefencesOf("poison", "cold; piercing and slashing from nonmagical attacks", "bludgeoning");
    struct Case {
        int amount;
        DamageType type;
        int taken;
        Effect effect;
    };
    const Case cases[] = {
        { 12, DamageType::Fire, 12, Effect::Normal },
        { 12, DamageType::None, 12, Effect::Normal },
        { 12, DamageType::Poison, 0, Effect::Immune },
        { 9999, DamageType::Poison, 0, Effect::Immune },
        { 12, DamageType::Cold, 6, Effect::Resistant },
        { 13, DamageType::Cold, 6, Effect::Resistant }, // half, rounded down
        { 1, DamageType::Slashing, 0, Effect::Resistant }, // the lowest edge: a point halves to none
        { 2, DamageType::Piercing, 1, Effect::Resistant },
        { 7, DamageType::Bludgeoning, 14, Effect::Vulnerable },
        { 9999, DamageType::Bludgeoning, 19998, Effect::Vulnerable },
    };
    for (const Case& c : cases) {
        Taken t = DamageTaken(c.amount, c.type, d);
        EXPECT_EQ(t.amount, c.taken) << c.amount << " " << TypeName(c.type);
        EXPECT_EQ(t.effect, c.effect) << c.amount << " " << TypeName(c.type);
    }
    // Resistant and vulnerable to one type: one after the other, so an odd hit loses its half point.
    Defences both = DefencesOf("", "fire", "fire");
    EXPECT_EQ(DamageTaken(7, DamageType::Fire, both).amount, 6);
}

TEST(HitPoints, DefencesNameWholeWordsOnly)
{
    Defences d = DefencesOf("", "Fire, COLD", "");
    EXPECT_EQ(d.resistant.size(), 2u);
    EXPECT_TRUE(DefencesOf("", "firearms", "").empty()) << "a word that only starts like a type";
    EXPECT_TRUE(DefencesOf("", "", "").empty());
}

TEST(HitPoints, ThePadTakesANumberAndAnOptionalType)
{
    Entry e = ParseEntry(" 12 fire ");
    EXPECT_EQ(e.problem, "");
    EXPECT_EQ(e.amount, 12);
    EXPECT_EQ(e.type, DamageType::Fire);
    e = ParseEntry("8", DamageType::Cold);
    EXPECT_EQ(e.amount, 8);
    EXPECT_EQ(e.type, DamageType::Cold) << "the type picked beside the number";
    EXPECT_EQ(ParseEntry("8 Radiant", DamageType::Cold).type, DamageType::Radiant) << "a typed type wins";
    EXPECT_EQ(ParseEntry("9999").amount, kMaxAmount);
}

TEST(HitPoints, ThePadRefusesBadEntriesWithAReason)
{
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        { "", "Type a number first" },
        { "   ", "Type a number first" },
        { "0", "Type the damage above 0" },
        { "-5", "Type the damage without a minus: Heal gives hit points back" },
        { "10000", "At most 9999 at once" },
        { "1000000000", "At most 9999 at once" },
        { "99999999999999999999999", "At most 9999 at once" },
        { "abc", "\"abc\" is not a number: type the damage in digits" },
        { "1.5", "\"1.5\" is not a number: type the damage in digits" },
        { "12 lava", "\"lava\" is not a damage type" },
    };
    for (const Case& c : cases) {
        Entry e = ParseEntry(c.text);
        EXPECT_EQ(e.problem, c.problem) << c.text;
        EXPECT_EQ(e.amount, 0) << c.text;
    }
    EXPECT_EQ(ParseHitPoints("").problem, "Type its hit points first");
    EXPECT_EQ(ParseHitPoints("0").problem, "Type its hit points above 0");
    EXPECT_EQ(ParseHitPoints("7").amount, 7);
}

TEST(HitPoints, HitPointsAgainstTheBarsWholePercent)
{
    struct Case {
        int hp;
        int max;
        int percent;
    };
    const Case cases[] = {
        { 7, 7, 100 }, { 5, 7, 72 }, { 1, 7, 15 }, { 0, 7, 0 }, { -3, 7, 0 },
        { 999, 1000, 99 }, // a scratch off full is no longer full
        { 1, 1000, 1 }, // any life left shows
        { 9, 7, 100 }, { 5, 0, 0 }, // no hit points known
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentOf(c.hp, c.max), c.percent) << c.hp << " / " << c.max;
    // After the percentage hits moved the bar.
    EXPECT_EQ(HitPointsOf(100, 7), 7);
    EXPECT_EQ(HitPointsOf(66, 7), 5);
    EXPECT_EQ(HitPointsOf(1, 7), 1) << "a bar with life is never 0 hit points";
    EXPECT_EQ(HitPointsOf(0, 7), 0);
}

TEST(HitPoints, TheHitPointsOfAStatBlockText)
{
    EXPECT_EQ(MaxFromStatBlock("7 (2d6)"), 7);
    EXPECT_EQ(MaxFromStatBlock("256 (19d12 + 133)"), 256);
    EXPECT_EQ(MaxFromStatBlock(""), 0);
    EXPECT_EQ(MaxFromStatBlock("(2d6)"), 0);
    EXPECT_EQ(MaxFromStatBlock("99999999999999"), 0);
}

} // namespace
