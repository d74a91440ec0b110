#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <vector>

class Monster;

// One monster group (a tribe) that the generator draws candidates from, with the
// filler that tops a total up at the end of an attempt. The pick state lives in
// the definition, so environments that share a group share its state.
class MGroup : public plat::Component {
public:
    // A member drawn at random; restarts the tried-count at 1. Nothing without members.
    Monster* SortMonster();
    // The member after the one returned last, wrapping around; counts one more tried.
    Monster* NextMonsterInGroup();
    // True once every member has been handed out since the last random pick;
    // answering true also resets the tried-count to 0.
    bool HasTriedAllMonsters();
    Monster* GetFillerMonster() const { return filler_mst; }
    // The filler's challenge rating; 0 for a group without filler.
    float GetLowerCRofMonster() const;

    std::vector<Monster*> monsters;

private:
    std::int32_t returned_Mons_id { 0 };
    std::int32_t checked_monsters { 0 };

public:
    // Need not be a member; nullptr when the content gives none.
    Monster* filler_mst { nullptr };

private:
    // Kept with the definition's fields; no operation reads or writes it.
    [[maybe_unused]] float total_cr { 0 };
};
