#pragma once

// How hard a fight is for the party: the experience points of each challenge
// rating, the XP budget per character by level, and the band a total falls in.
// The credits resource names the source of each table.

#include <string>

// The bands of a total against the party's budget, easiest first.
enum class Difficulty { Low, Moderate, High, BeyondHigh };

// One budget: the totals up to which a fight is Low, Moderate and High.
struct XpBudget {
    int low { 0 };
    int moderate { 0 };
    int high { 0 };
};

// The party size: a setting of its own, stored under kPartySizeKey.
inline constexpr int kMinPartySize = 1;
inline constexpr int kMaxPartySize = 8;
inline constexpr int kDefaultPartySize = 4;
inline constexpr const char* kPartySizeKey = "PartySize";

// --- Tables ---
// The XP of one monster of challenge cr. A challenge the table lacks takes its
// nearest lower entry (1.5 gives CR 1's 200); below 0, or not a number, gives 0.
int XpForChallenge(float cr);
// The per-character budget at a party level; a level with a fraction counts as
// the whole level reached, within 1 to 20.
XpBudget BudgetPerCharacter(float party_level);
// The whole level a party level stands for: 4.5 is 4, within 1 to 20.
int WholePartyLevel(float party_level);
// A stored or chosen party size, or the default when it is out of range.
int ValidPartySize(int size);

// --- Rating ---
// The party's budget: the per-character figures times the party size.
XpBudget PartyBudget(float party_level, int party_size);
// At or under Low reads Low, at or under Moderate Moderate, at or under High
// High, above it Beyond High.
Difficulty RateEncounter(int total_xp, const XpBudget& party);
// "Low", "Moderate", "High", "Beyond High".
const char* DifficultyName(Difficulty difficulty);

// The XP of the encounter the generator aims for at a party level before its
// random margin: its target is the level as a total of challenge ratings, and
// without a boss each monster stays at or under a third of it, so the aim is as
// many monsters of the largest challenge in the table under that third as the
// target holds, at most the six cells of the board.
int GeneratorAimXp(float party_level);

// --- Text ---
// An XP figure with thousands separated: 200, 1,100, 155,000.
std::string XpText(int xp);
// A challenge rating as the stat blocks write it: 1/8, 1/4, 1/2, 3, 1.5.
std::string ChallengeText(float cr);
