#pragma once

#include "platform/Callback.h"

#include <string>
#include <string_view>
#include <vector>

// The rolls written in a stat block's actions: each attack bonus ("+4 to hit")
// and each damage expression ("5 (1d6 + 2) slashing"), found in the text as it
// stands, and the rolls themselves. Saving throw DCs are no rolls.
namespace statrolls {

struct Damage {
    std::string text; // "5 (1d6 + 2) slashing", as the control reads
    int count { 0 }; // dice
    int sides { 0 };
    int bonus { 0 };
    std::string type; // "slashing", or empty
};

struct Action {
    std::string name; // "Scimitar"
    bool has_attack { false };
    int attack_bonus { 0 };
    std::vector<Damage> damage;
};

// The actions of a text of entries ("\nName. text" each) that hold a roll.
std::vector<Action> ActionsOf(std::string_view entries);

// "+4 to hit".
std::string AttackText(int bonus);

// A die of n sides: a whole number from 1 to n.
using Die = plat::Callback<int(int sides)>;

struct AttackRoll {
    int natural { 0 }; // the d20 kept
    int other { 0 }; // the other d20 with advantage or disadvantage, else 0
    int total { 0 };
    std::string text; // "17 (13 + 4)", "24 (natural 20 + 4, critical)"
};
// mode: 0 advantage, 1 disadvantage, 2 a plain roll (as a cell's mode).
AttackRoll RollAttack(int bonus, int mode, const Die& die);

struct DamageRoll {
    int total { 0 };
    std::string text; // "8 slashing (1d6: 6, + 2)"
};
// critical doubles the dice, not the bonus; a total is never below 0.
DamageRoll RollDamage(const Damage& damage, bool critical, const Die& die);

} // namespace statrolls
