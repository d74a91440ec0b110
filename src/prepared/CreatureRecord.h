#pragma once

#include "platform/PlainText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A creature of the game master's own: the plain record that the form fills,
// the browser's storage keeps and the export file carries, and the rules it
// must keep. The board shows it through a Monster definition of its own.
namespace creatures {

struct Creature {
    std::string id; // a short random text that stays the creature's own, across files too
    std::string name;
    float cr { 1 };
    int armor_class { 12 };
    int bonus_init { 0 };
    int test_hit_bonus { 3 };
    int min_dmg { 1 };
    int max_dmg { 6 };
    // The resistance class, a MONSTER_CLASS value from 0 (basic) to 4
    // (legendary); its RES is the class number.
    int monster_class { 0 };
    std::string icon; // a picture of the shipped set
    std::string stat_block; // the stat block in the game master's words; may be empty
    int hit_points { 0 }; // its hit points in full, for damage by number; 0 when not given

    friend bool operator==(const Creature&, const Creature&) = default;
};

// --- The rules a record keeps ---
inline constexpr std::size_t kMaxName = 60; // characters (code points)
inline constexpr std::size_t kMaxStatBlock = 4000; // characters (code points)
inline constexpr std::size_t kMaxId = 32;
inline constexpr int kMinArmorClass = 0;
inline constexpr int kMaxArmorClass = 40;
inline constexpr int kMinBonusInit = -10;
inline constexpr int kMaxBonusInit = 20;
inline constexpr int kMinTestHit = -10;
inline constexpr int kMaxTestHit = 30;
inline constexpr int kMaxDamage = 999;
inline constexpr int kMaxHitPoints = 9999;
inline constexpr int kClassCount = 5;

// The challenge ratings a creature may have, lowest first: 0, 1/8, 1/4, 1/2, 1 to 30.
const std::vector<float>& Challenges();
// The index of cr in Challenges(), or -1.
int ChallengeIndex(float cr);
// "basic", "average", "superior", "epic", "legendary"; empty outside 0 to 4.
const char* ClassName(int monster_class);
// The class whose name this is, or -1.
int ClassOf(std::string_view name);

// What is wrong with the record, as a sentence for the user ("Give the
// creature a name."), or empty when it keeps every rule. pictures are the
// picture ids a creature may show, sorted.
std::string Problem(const Creature& creature, const std::vector<std::string>& pictures);

bool IsValidId(std::string_view id);
// The rules of plain text, which every text of the user's follows.
using plain::CharCount;
using plain::FirstRefused;
using plain::IsPlainLine;
using plain::IsPlainText;
using plain::NameProblem;
using plain::RefusedKind;

// The text with blanks taken off both ends.
std::string Trimmed(std::string_view text);

} // namespace creatures
