#pragma once

#include <array>
#include <string>
#include <vector>

// The conditions of the fifth-edition rules that a monster on the board can be
// under, with exhaustion and its level, and an optional duration in rounds.
namespace conditions {

enum class Kind : int {
    Blinded,
    Charmed,
    Deafened,
    Frightened,
    Grappled,
    Incapacitated,
    Invisible,
    Paralyzed,
    Petrified,
    Poisoned,
    Prone,
    Restrained,
    Stunned,
    Unconscious,
    Exhaustion,
};
inline constexpr int kCount = 15;
inline constexpr int kMaxExhaustion = 6;

// The name as the rules write it ("poisoned"), and the short badge a board cell
// shows ("Poi").
const char* Name(Kind kind);
const char* Badge(Kind kind);
// The same in the language in use: the name is the stored key, these are shown.
// The label stands in a sentence ("poisoned"), the caption on the condition's
// control ("Poisoned").
std::string Label(Kind kind);
std::string Caption(Kind kind);
std::string BadgeLabel(Kind kind);

// One condition on a monster: exhaustion has a level from 1 to 6 (0 for the
// others); rounds is the duration left, 0 for one that lasts until removed,
// as counted at the round since.
struct Condition {
    Kind kind { Kind::Blinded };
    int level { 0 };
    int rounds { 0 };
    int since { 0 };

    friend bool operator==(const Condition&, const Condition&) = default;
};

using List = std::vector<Condition>;

const Condition* Find(const List& list, Kind kind);

// Turns a condition on (with a duration, 0 for none) or off. Exhaustion instead
// goes one level up, and off after the highest level.
void Toggle(List& list, Kind kind, int rounds);

// The start of the monster's turn in round: every duration goes down by the
// rounds the round counter moved on since it was last counted, so a monster
// that acts twice in a row, or misses a turn, counts rounds, not its turns;
// those that reach 0 end. Returns the kinds that ended, in list order.
std::vector<Kind> StartOfTurn(List& list, int round);

// The badges of a list, in list order, between middle dots ("Poi2 · Exh3 · Prn"):
// the number after a duration is the rounds left, after exhaustion its level.
std::string Badges(const List& list);

} // namespace conditions
