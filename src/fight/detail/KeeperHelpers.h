#pragma once

// Small helpers the fight keeper's files share: a cell on the board, texts
// and style words of the elements it keeps up to date, numbers and sentences.

#include "board/MonsterCell.h"
#include "fight/FightState.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/SceneRefs.h"

#include "msg/Messages.h"

#include <climits>
#include <string>
#include <vector>

namespace fight::detail {

inline bool shown(const MonsterCell* cell)
{
    return cell && cell->element().is_shown();
}

// The same monster in a cell: the same catalogue entry, or the same creature.
inline bool same_monster(const fight::Cell& a, const fight::Cell& b)
{
    return a.monster == b.monster && a.creature == b.creature;
}

using plat::set_text;

using plat::set_flag;

// The next number of a kind for the monster joining cell self. A count at its
// top (a damaged record) gives no higher one: the joining monster takes the
// lowest number no other of its kind on the board has.
inline int next_number(fight::State& state, const std::string& name, size_t self)
{
    int& count = state.numbers[name];
    if (count < INT_MAX)
        return ++count;
    for (int n = 1;; ++n) {
        bool taken = false;
        for (size_t i = 0; i < state.cells.size(); ++i) {
            const fight::Cell& c = state.cells[i];
            taken = taken || (i != self && c.shown && c.name == name && c.number == n);
        }
        if (!taken)
            return n;
    }
}

// What a reload says of monsters of the saved fight that have no definition
// now: a creature of the game master's own deleted since, or a monster of the
// app that this version no longer has.
inline std::string LeftTheBoard(int creatures, int monsters)
{
    if (monsters == 0)
        return msg::fight::left_creatures(creatures);
    if (creatures == 0)
        return msg::fight::left_monsters(monsters);
    return msg::fight::left_mixed(creatures + monsters);
}

// Names one after the other as a sentence says them: "A", "A and B", "A, B and C".
inline std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

inline std::string RoundsText(int rounds)
{
    return msg::fight::rounds(rounds);
}

// The English of a duration, as the names of undo steps (stored) write it.
inline std::string RoundsKey(int rounds)
{
    return std::to_string(rounds) + (rounds == 1 ? " round" : " rounds");
}

} // namespace fight::detail
