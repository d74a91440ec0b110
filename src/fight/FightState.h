#pragma once

#include "fight/Conditions.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a fight is, apart from the board's own cells: a plain record of the six
// cells (which monster, its life, initiative, number and conditions), the
// numbers given out per monster, and the turn order's round and turn. The undo
// history keeps these records, and the browser's storage keeps the latest with
// its history, so that a fight survives a reload.
namespace fight {

// The place of one creature in the table's order. Sorted by initiative, then
// initiative bonus (higher first), then place: cells 1 to 6, then heroes.
struct TurnKey {
    int id { 0 }; // a cell number 1 to 6, or kHeroBase + hero index
    int initiative { 0 };
    int bonus { 0 };
    int place { 0 };

    friend bool operator==(const TurnKey&, const TurnKey&) = default;
};
inline constexpr int kHeroBase = 100;
// The lair of a monster with lair actions: at initiative 20, losing ties.
inline constexpr int kLairId = 99;
inline constexpr const char* kLairName = "Lair";
// True when a acts before b.
bool ActsBefore(const TurnKey& a, const TurnKey& b);

struct Cell {
    bool shown { false };
    int monster { -1 }; // catalogue index
    std::string name; // the monster's name, to find it again if the catalogue moved
    int life { 100 };
    int initiative { 0 };
    int number { 0 }; // its number among its kind in this fight, from 1
    conditions::List conditions;
    // A creature of the game master's own stands here (monster is then -1):
    // its id, by which it is found again after a reload.
    std::string creature;
    // Hit points from a number typed on the pad: what is left (0 until the first
    // such entry) and, for a monster whose stat block gives none, the hit points
    // typed once for it (0 when none was typed).
    int hp { 0 };
    int hp_max { 0 };
    // Legendary actions spent since the start of its turn, and the actions with
    // a recharge that were used and have not come back yet, by name.
    int legendary_spent { 0 };
    std::vector<std::string> recharging;

    friend bool operator==(const Cell&, const Cell&) = default;
};

struct State {
    std::array<Cell, 6> cells; // cell_1 to cell_6
    std::map<std::string, int> numbers; // the last number given out, per monster name
    int round { 0 }; // 0 until the first initiative roll of the fight
    std::optional<TurnKey> turn; // whose turn it is, once a round runs

    friend bool operator==(const State&, const State&) = default;
};

// The name a cell's label shows: the monster's name, with its number once two
// or more of its kind have joined this fight ("Goblin 2").
std::string DisplayName(const State& state, int cell_index);

// One step of the undo history: the state before the step, and what the step was.
struct Step {
    std::string label;
    State before;
};

// The undo steps the app keeps, and a stored record brings back, at most.
inline constexpr std::size_t kMaxHistory = 100;

// What the storage keeps: the current state and the undo history, oldest first.
struct Saved {
    State state;
    std::vector<Step> history;
};

// The stored text of a record, versioned. Reading is tolerant of missing and
// wrong-typed fields but refuses a text that is not such a record at all.
std::string ToJson(const Saved& saved);
std::optional<Saved> FromJson(std::string_view text);

// Heroes of the table's order, kept between fights: a name and the initiative
// last typed in.
struct Hero {
    std::string name;
    int initiative { 0 };

    friend bool operator==(const Hero&, const Hero&) = default;
};
inline constexpr int kMaxHeroes = 8;
std::string HeroesToJson(const std::vector<Hero>& heroes);
std::optional<std::vector<Hero>> HeroesFromJson(std::string_view text);

} // namespace fight
