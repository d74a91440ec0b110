#pragma once

#include "fight/Conditions.h"

#include <string>
#include <vector>

// What the players may see of the fight, and its text for the player page:
// the round, the order with the current turn, each creature's numbered name and
// picture, a monster's life in words (in percent only when the game master
// shows the bars), its conditions, and who fell. Hidden monsters are left out
// here, in the one place that writes the text, so no way of sending it can leak them.
namespace playerview {

// The life in words: "Unhurt" at 100, "Hurt" 51 to 99, "Bloodied" 26 to 50,
// "Near death" 1 to 25; nothing at 0.
const char* LifeWord(int life);
// The same in the language in use, as the players' page shows it.
std::string LifeText(int life);

struct Creature {
    std::string key; // stable within the fight: "m<cell>" or "h<hero>"
    std::string name;
    std::string picture;
    bool hero { false };
    bool hidden { false };
    int life { 100 };
    conditions::List conditions;
};

struct View {
    int round { 0 };
    // The table's order once a round runs, else the board then the heroes.
    std::vector<Creature> order;
    std::string current; // the key of the creature whose turn it is, or empty
    // Monsters that died in this fight, the latest last.
    std::vector<Creature> fallen;
    bool bars { false };
};

// The protocol's state object (docs/player-view.md), as JSON text.
std::string ToJson(const View& view);

} // namespace playerview
