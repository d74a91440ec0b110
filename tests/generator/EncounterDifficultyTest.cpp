/*
 * Checks the encounter arithmetic with tables of inputs and expected results. The figures build on
 * each other: a challenge gives XP, a level gives a budget for one hero, that budget times the
 * party size gives the band limits, and an XP total is rated against those limits. The generator's
 * aim leads from a level to an XP total on the same scale. The tests share no state and can run in
 * any order. Fallbacks for out-of-range input are pinned beside the ordinary values, so changing
 * one breaks a row here.
 */
#include "generator/EncounterDifficulty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN compares false with everything, so a range check written as a plain comparison can let it
// through to a table lookup or a cast to int. The rows that use it pin a definite result: 0 XP for
// a challenge, level 1 for a level.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

// The lookup goes down to an entry and never rounds to the nearest: 3.99 gives the 700 of CR 3,
// not the 1,100 of CR 4. The fractional entries 0.125, 0.25 and 0.5 are exact in a float, so they
// match their own rows.
TEST(EncounterDifficulty, XpOfEveryChallengeAndOfOnesTheTableLacks)
{
    struct Case {
        float cr;
        int xp;
    } cases[] = {
        // Every row of the table.
        { 0, 10 },
        { 0.125f, 25 },
        { 0.25f, 50 },
        { 0.5f, 100 },
        { 1, 200 },
        { 2, 450 },
        { 3, 700 },
        { 4, 1100 },
        { 5, 1800 },
        { 6, 2300 },
        { 7, 2900 },
        { 8, 3900 },
        { 9, 5000 },
        { 10, 5900 },
        { 11, 7200 },
        { 12, 8400 },
        { 13, 10000 },
        { 14, 11500 },
        { 15, 13000 },
        { 16, 15000 },
        { 17, 18000 },
        { 18, 20000 },
        { 19, 22000 },
        { 20, 25000 },
        { 21, 33000 },
        { 22, 41000 },
        { 23, 50000 },
        { 24, 62000 },
        { 25, 75000 },
        { 26, 90000 },
        { 27, 105000 },
        { 28, 120000 },
        { 29, 135000 },
        { 30, 155000 },
        // Not in the table: the nearest lower entry.
        { 0.1f, 10 },
        { 0.3f, 50 },
        { 1.5f, 200 },
        { 3.99f, 700 },
        { 31, 155000 },
        { 1000, 155000 },
        // Below the table, or broken.
        { -0.5f, 0 },
        { kNaN, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(XpForChallenge(c.cr), c.xp) << "CR " << c.cr;
}

// Rounding the level instead of cutting it would fail at 4.9, which must stay at 250, 375, 500 and
// not reach the 500, 750, 1,100 of level 5.
TEST(EncounterDifficulty, BudgetPerCharacterByWholeLevelReached)
{
    struct Case {
        float level;
        int low, moderate, high;
    } cases[] = {
        { 1, 50, 75, 100 },
        { 2, 100, 150, 200 },
        { 3, 150, 225, 400 },
        { 4, 250, 375, 500 },
        { 5, 500, 750, 1100 },
        { 6, 600, 1000, 1400 },
        { 7, 750, 1300, 1700 },
        { 8, 1000, 1700, 2100 },
        { 9, 1300, 2000, 2600 },
        { 10, 1600, 2300, 3100 },
        { 11, 1900, 2900, 4100 },
        { 12, 2200, 3700, 4700 },
        { 13, 2600, 4200, 5400 },
        { 14, 2900, 4900, 6200 },
        { 15, 3300, 5400, 7800 },
        { 16, 3800, 6100, 9800 },
        { 17, 4500, 7200, 11700 },
        { 18, 5000, 8700, 14200 },
        { 19, 5500, 10700, 17200 },
        { 20, 6400, 13200, 22000 },
        // A fraction counts as the level reached; outside 1 to 20 the nearest end.
        { 4.5f, 250, 375, 500 },
        { 4.9f, 250, 375, 500 },
        { 19.9f, 5500, 10700, 17200 },
        { 0.5f, 50, 75, 100 },
        { -3, 50, 75, 100 },
        { 25, 6400, 13200, 22000 },
        { kNaN, 50, 75, 100 },
    };
    for (const Case& c : cases) {
        // These are figures for a single hero; multiplying by the party size is left to
        // PartyBudget.
        XpBudget b = BudgetPerCharacter(c.level);
        EXPECT_EQ(b.low, c.low) << "level " << c.level;
        EXPECT_EQ(b.moderate, c.moderate) << "level " << c.level;
        EXPECT_EQ(b.high, c.high) << "level " << c.level;
    }
}

// Each limit belongs to the band below it, so rows come in pairs, such as 600 and 601. A bad size
// is replaced, not clamped: size 0 at level 3 rates 601 XP as Moderate against 600 and 900, while
// one hero's High limit of 400 would make it Beyond High.
TEST(EncounterDifficulty, BandEdgesForTheParty)
{
    struct Case {
        float level;
        int size;
        int xp;
        Difficulty band;
    } cases[] = {
        // Level 3, four heroes: Low 600, Moderate 900, High 1,600.
        { 3, 4, 0, Difficulty::Low },
        { 3, 4, 200, Difficulty::Low },
        { 3, 4, 600, Difficulty::Low },
        { 3, 4, 601, Difficulty::Moderate },
        { 3, 4, 900, Difficulty::Moderate },
        { 3, 4, 901, Difficulty::High },
        { 3, 4, 1600, Difficulty::High },
        { 3, 4, 1601, Difficulty::BeyondHigh },
        // One hero of level 1: 50, 75, 100.
        { 1, 1, 50, Difficulty::Low },
        { 1, 1, 51, Difficulty::Moderate },
        { 1, 1, 75, Difficulty::Moderate },
        { 1, 1, 76, Difficulty::High },
        { 1, 1, 100, Difficulty::High },
        { 1, 1, 101, Difficulty::BeyondHigh },
        // Eight heroes of level 20: 51,200, 105,600, 176,000.
        { 20, 8, 51200, Difficulty::Low },
        { 20, 8, 105601, Difficulty::High },
        { 20, 8, 176001, Difficulty::BeyondHigh },
        // A size outside 1 to 8 counts as the default four.
        { 3, 0, 601, Difficulty::Moderate },
        { 3, 9, 600, Difficulty::Low },
        { 3, -2, 1601, Difficulty::BeyondHigh },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateEncounter(c.xp, PartyBudget(c.level, c.size)), c.band)
            << c.xp << " XP, " << c.size << " heroes of level " << c.level;
}

TEST(EncounterDifficulty, NamesOfTheBands)
{
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare addresses.
    EXPECT_STREQ(DifficultyName(Difficulty::Low), "Low");
    EXPECT_STREQ(DifficultyName(Difficulty::Moderate), "Moderate");
    EXPECT_STREQ(DifficultyName(Difficulty::High), "High");
    EXPECT_STREQ(DifficultyName(Difficulty::BeyondHigh), "Beyond High");
}

// The smallest int is included because negating it would overflow, so the check has to work by
// comparison alone.
TEST(EncounterDifficulty, PartySizeOutOfRangeIsTheDefault)
{
    struct Case {
        int stored, used;
    } cases[] = { { 1, 1 }, { 4, 4 }, { 8, 8 }, { 0, 4 }, { 9, 4 }, { -1, 4 },
        { std::numeric_limits<int>::min(), 4 } };
    for (const Case& c : cases)
        EXPECT_EQ(ValidPartySize(c.stored), c.used) << c.stored;
}

// The aim is a number of equal monsters times the XP of one. About a third of the level, taken
// down to a listed challenge, picks the monster, and as many are counted as fit into the level. At
// 4.5 the third is 1.5, which takes CR 1 at 200 XP; four fit, giving 800.
TEST(EncounterDifficulty, WhatTheGeneratorAimsFor)
{
    struct Case {
        float level;
        int xp;
        const char* why;
    } cases[] = {
        { 1, 200, "a third of 1 is 0.3: four CR 1/4" },
        { 1.1f, 200, "0.4 still takes CR 1/4, and 1.1 holds four" },
        { 2.5f, 500, "0.8 takes CR 1/2, five of them" },
        { 3, 600, "three CR 1" },
        { 4.5f, 800, "1.5 takes CR 1, four fit" },
        { 12, 3300, "three CR 4 fill 12 exactly" },
        { 20, 6900, "6.7 takes CR 6, three of them" },
        { 0.2f, 200, "below level 1 counts as level 1" },
        { kNaN, 200, "a broken level counts as level 1" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneratorAimXp(c.level), c.xp) << "level " << c.level << ": " << c.why;
}

TEST(EncounterDifficulty, FiguresAsTheyAreWritten)
{
    // 999 and 1,000 sit on either side of the first separator, 1,234,567 needs two, and -1,500
    // shows that the sign is not counted as a digit when grouping.
    struct Case {
        int xp;
        const char* text;
    } xp[] = { { 0, "0" }, { 200, "200" }, { 999, "999" }, { 1000, "1,000" }, { 1100, "1,100" },
        { 155000, "155,000" }, { 1234567, "1,234,567" }, { -1500, "-1,500" } };
    for (const Case& c : xp)
        EXPECT_EQ(XpText(c.xp), c.text);

    // The three small challenges are written as fractions, whole ones without a decimal point, and
    // 1.5, which is no table entry, as a decimal.
    struct Cr {
        float cr;
        const char* text;
    } crs[] = { { 0, "0" }, { 0.125f, "1/8" }, { 0.25f, "1/4" }, { 0.5f, "1/2" }, { 1, "1" }, { 1.5f, "1.5" },
        { 30, "30" } };
    for (const Cr& c : crs)
        EXPECT_EQ(ChallengeText(c.cr), c.text);
}
