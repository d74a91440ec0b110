#pragma once

#include "platform/Callback.h"
#include "platform/Component.h"

#include <deque>
#include <string>
#include <vector>

namespace plat {
class Element;
class Label;
} // namespace plat

class MonsterCell;

// The last rolls of the tray, of the monsters and of their stat blocks, newest
// first, each with who rolled and what: the roll log panel shows them. It
// keeps them for the session only.
class RollLog : public plat::Component {
public:
    KC_COMPONENT(RollLog, plat::Component)
    struct Entry {
        std::string who; // "Dice tray", "Goblin 2"
        std::string what; // "d6", "attack", "Scimitar damage"
        std::string result; // "4", "17 (13 + 4)"
    };
    static constexpr size_t kMax = 50;

    void Add(std::string who, std::string what, std::string result);
    // The same for a monster on the board, named as the board names it.
    void AddFor(const MonsterCell& cell, std::string what, std::string result);
    void Clear();
    const std::deque<Entry>& entries() const { return m_entries; }

    // One line each, the newest at the top; set by the scene.
    std::vector<plat::Label*> lines;
    plat::Label* empty { nullptr };
    // The name a cell goes by in the fight ("Goblin 2"), which the fight keeps
    // a floor above; without it, the monster's own name.
    plat::Callback<std::string(const MonsterCell&)> name_of;

private:
    void Show();

    std::deque<Entry> m_entries;
};
