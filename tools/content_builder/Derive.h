#pragma once

// The catalogue numbers that come from an SRD record rather than from the curated
// files: the curated entry only overrides what it must.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace builder {

struct DamageRange {
    int min { 0 };
    int max { 0 };
};

// The main attack as the board rolls it: its to-hit bonus and its damage range.
struct AttackNumbers {
    int test_hit_bonus { 0 };
    DamageRange damage { 1, 1 };
};

// Everything derived for one catalogue monster from its stat block.
struct DerivedNumbers {
    int armor_class { 10 };
    int bonus_init { 0 };
    AttackNumbers attack;
    float cr { 0 };
    int monster_height { 3 };
};

// floor((score - 10) / 2), also for scores below 10.
int ability_modifier(int score);

// The modifier as the stat block shows it after a score: "(+2)", "(-1)", "(+0)".
std::string modifier_text(int score);

// The range of a dice expression: "2d6+5" gives 7..17, "2d6 + 5" and "2d6" work too,
// "0d4+1" is a flat 1, a plain "3" is 3..3. Nothing for text that is not dice.
std::optional<DamageRange> dice_range(std::string_view dice);

// The MONSTER_HEIGHT of an SRD size word ("Tiny" to "Gargantuan"), nothing for others.
std::optional<int> size_height(std::string_view size);

// The SRD's usual challenge text: 0.125 is "1/8", 0.25 "1/4", 0.5 "1/2", 10 "10".
std::string challenge_text(double cr);

// The proficiency bonus that goes with a challenge rating.
int proficiency_bonus(double cr);

// The creature types a monster can have, lower-case as the SRD writes them.
inline constexpr std::array<std::string_view, 14> creature_types { "aberration", "beast", "celestial",
    "construct", "dragon", "elemental", "fey", "fiend", "giant", "humanoid", "monstrosity", "ooze", "plant",
    "undead" };

// The creature type of an SRD type text: "beast" and "Beast" give "beast", a swarm
// ("swarm of Tiny beasts") the type of its members. Nothing for a text that names
// none of the creature types.
std::optional<std::string> creature_type(std::string_view srd_type);

// The attack the board rolls for an SRD monster; see Derive.cpp for the rules.
AttackNumbers main_attack(const nlohmann::json& srd_monster);

// All derived numbers of an SRD monster record.
DerivedNumbers derive_numbers(const nlohmann::json& srd_monster);

} // namespace builder
