/*
 * Turns challenge ratings and party levels into XP figures by way of two constant tables, then
 * places a total in a difficulty band. A rating passes through one floor lookup, which both the XP
 * of a monster and the generator's aim use. A party level is first clamped to a whole row of the
 * budget table, scaled by the party size, and the resulting budget is what a total is rated
 * against. Nothing here keeps state, so the functions can be called in any order.
 */
#include "generator/EncounterDifficulty.h"

#include "catalogue/ContentData.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct ChallengeXp {
    float cr;
    int xp;
};

// Experience points by challenge rating, lowest first.
constexpr ChallengeXp kXpByChallenge[] = {
    { 0.f, 10 },
    { 0.125f, 25 },
    { 0.25f, 50 },
    { 0.5f, 100 },
    { 1.f, 200 },
    { 2.f, 450 },
    { 3.f, 700 },
    { 4.f, 1100 },
    { 5.f, 1800 },
    { 6.f, 2300 },
    { 7.f, 2900 },
    { 8.f, 3900 },
    { 9.f, 5000 },
    { 10.f, 5900 },
    { 11.f, 7200 },
    { 12.f, 8400 },
    { 13.f, 10000 },
    { 14.f, 11500 },
    { 15.f, 13000 },
    { 16.f, 15000 },
    { 17.f, 18000 },
    { 18.f, 20000 },
    { 19.f, 22000 },
    { 20.f, 25000 },
    { 21.f, 33000 },
    { 22.f, 41000 },
    { 23.f, 50000 },
    { 24.f, 62000 },
    { 25.f, 75000 },
    { 26.f, 90000 },
    { 27.f, 105000 },
    { 28.f, 120000 },
    { 29.f, 135000 },
    { 30.f, 155000 },
};

// The XP budget per character, levels 1 to 20.
constexpr XpBudget kBudgetByLevel[] = {
    { 50, 75, 100 },
    { 100, 150, 200 },
    { 150, 225, 400 },
    { 250, 375, 500 },
    { 500, 750, 1100 },
    { 600, 1000, 1400 },
    { 750, 1300, 1700 },
    { 1000, 1700, 2100 },
    { 1300, 2000, 2600 },
    { 1600, 2300, 3100 },
    { 1900, 2900, 4100 },
    { 2200, 3700, 4700 },
    { 2600, 4200, 5400 },
    { 2900, 4900, 6200 },
    { 3300, 5400, 7800 },
    { 3800, 6100, 9800 },
    { 4500, 7200, 11700 },
    { 5000, 8700, 14200 },
    { 5500, 10700, 17200 },
    { 6400, 13200, 22000 },
};
// Taken from the table's length, so the level clamp and the row lookup follow when rows are added
// or removed.
constexpr int kMaxLevel = static_cast<int>(std::size(kBudgetByLevel));

// The table's entry at or below cr, or nullptr below the first.
const ChallengeXp* EntryAtOrBelow(float cr)
{
    // NaN compares false with everything, so it finds no entry.
    const ChallengeXp* found = nullptr;
    // The last match wins, which is right only while the table ascends. A rating above the last
    // row keeps that row: 31 gives 155,000.
    for (const ChallengeXp& entry : kXpByChallenge)
        if (entry.cr <= cr)
            found = &entry;
    return found;
}

} // namespace

int XpForChallenge(float cr)
{
    const ChallengeXp* entry = EntryAtOrBelow(cr);
    return entry ? entry->xp : 0;
}

int WholePartyLevel(float party_level)
{
    // Negated so that NaN also lands on level 1 rather than reaching the cast to int, which is
    // undefined for it.
    if (!(party_level >= 1.f))
        return 1;
    if (party_level >= static_cast<float>(kMaxLevel))
        return kMaxLevel;
    return static_cast<int>(std::floor(party_level));
}

XpBudget BudgetPerCharacter(float party_level)
{
    // The clamp to 1 to 20 keeps this index inside the table.
    return kBudgetByLevel[WholePartyLevel(party_level) - 1];
}

int ValidPartySize(int size)
{
    return size >= kMinPartySize && size <= kMaxPartySize ? size : kDefaultPartySize;
}

XpBudget PartyBudget(float party_level, int party_size)
{
    const XpBudget each = BudgetPerCharacter(party_level);
    const int n = ValidPartySize(party_size);
    // Level 4.5 with five characters uses row 4: 1250, 1875 and 2500.
    return { each.low * n, each.moderate * n, each.high * n };
}

Difficulty RateEncounter(int total_xp, const XpBudget& party)
{
    if (total_xp <= party.low)
        return Difficulty::Low;
    if (total_xp <= party.moderate)
        return Difficulty::Moderate;
    if (total_xp <= party.high)
        return Difficulty::High;
    return Difficulty::BeyondHigh;
}

const char* DifficultyName(Difficulty difficulty)
{
    // Indexed by the enum's value, so the order must match its declaration.
    static constexpr const char* kNames[] = { "Low", "Moderate", "High", "Beyond High" };
    auto i = static_cast<size_t>(difficulty);
    return i < std::size(kNames) ? kNames[i] : "";
}

int GeneratorAimXp(float party_level)
{
    // Unlike the budget lookup, this keeps the level's fraction.
    float target = party_level;
    if (!(target >= 1.f))
        target = 1.f;
    target = std::min(target, static_cast<float>(kMaxLevel));
    // A third of the target to one decimal, rounded as the generator rounds it
    // (ties to even under the default rounding mode).
    const float upper = std::nearbyint(target / 3.f * 10.f) / 10.f;
    // Level 5 gives 1.7, so CR 1; five fit, for 1000 XP.
    const ChallengeXp* entry = EntryAtOrBelow(upper);
    if (!entry || entry->cr <= 0.f)
        return 0;
    // A hair over the quotient, so that a whole count is not lost to float error.
    const int fit = static_cast<int>(std::floor(target / entry->cr + 1e-4f));
    return std::min(fit, 6) * entry->xp;
}

std::string XpText(int xp)
{
    const std::string digits = std::to_string(xp);
    const size_t first = xp < 0 ? 1 : 0;
    std::string out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 155000 gets it at index 3.
        // Starting after the sign keeps "-100" free of one.
        if (i > first && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string ChallengeText(float cr)
{
    if (const char* fraction = content::ChallengeFraction(cr))
        return fraction;
    return plat::general_float(cr);
}
