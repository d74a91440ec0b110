/*
 * Hands out a group's members one after another from a random start; SortMonster opens a round,
 * and NextMonsterInGroup and HasTriedAllMonsters share its position and count.
 */
#include "generator/MGroup.h"

#include "catalogue/Monster.h"
#include "platform/Random.h"
#include "platform/Scene.h"

Monster* MGroup::SortMonster()
{
    if (monsters.empty())
        return nullptr;
    const auto count = static_cast<std::int32_t>(monsters.size());
    std::int32_t i = scene().services().random->range(0, count);
    // A random source answers inside the range; anything else takes the first member.
    returned_Mons_id = (i >= 0 && i < count) ? i : 0;
    checked_monsters = 1;
    return monsters[static_cast<size_t>(returned_Mons_id)];
}

Monster* MGroup::NextMonsterInGroup()
{
    if (monsters.empty())
        return nullptr;
    ++returned_Mons_id;
    ++checked_monsters;
    if (returned_Mons_id < 0 || returned_Mons_id >= static_cast<std::int32_t>(monsters.size()))
        returned_Mons_id = 0;
    return monsters[static_cast<size_t>(returned_Mons_id)];
}

bool MGroup::HasTriedAllMonsters()
{
    // With three members the random pick counts 1 and three further calls make it 4, so this turns
    // true when the walk is back at its first pick.
    if (checked_monsters > static_cast<std::int32_t>(monsters.size())) {
        checked_monsters = 0;
        return true;
    }
    return false;
}

float MGroup::GetLowerCRofMonster() const
{
    return filler_mst ? filler_mst->cr : 0.f;
}
