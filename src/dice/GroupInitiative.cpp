/*
 * Lets shown cells that point at the same Monster hold one initiative result. Share evens out the
 * whole board once its cells have rolled, MonsterJoined does it for a single late arrival, and
 * both stop at once while m_on is false. That flag comes from the preferences on creation; Toggle
 * flips and stores it but leaves the results already on the cells alone.
 */
#include "dice/GroupInitiative.h"

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"

#include <map>

void GroupInitiative::on_create()
{
    m_on = scene().services().prefs->get_int(kKey, 0) == 1;
    Show();
    if (auto* board = scene().find_instance<MonsterManager>())
        board->AddObserver(this);
}

void GroupInitiative::MonsterJoined(MonsterCell& joined)
{
    // Only a roll made for the join (a running round) is replaced.
    if (!m_on || joined.init_result == 0)
        return;
    if (auto* board = scene().find_instance<MonsterManager>())
        for (MonsterCell* cell : board->cells())
            if (cell && cell != &joined && cell->element().is_shown() && cell->monster == joined.monster
                && cell->init_result != 0) {
                joined.SetInitiativeOFMC(cell->init_result);
                return;
            }
}

void GroupInitiative::Show()
{
    if (caption)
        caption->set_text(msg::dice::group_initiative(m_on ? "on" : "off"));
    if (!toggle)
        return;
    std::string style = toggle->style();
    // The on state is a " on" suffix on the style string. It is added or cut just when it
    // disagrees with m_on, so a repeated Show does not add it twice.
    bool flagged = style.size() >= 3 && style.compare(style.size() - 3, 3, " on") == 0;
    if (m_on != flagged)
        toggle->set_style(m_on ? style + " on" : style.substr(0, style.size() - 3));
}

void GroupInitiative::Toggle()
{
    m_on = !m_on;
    // Off is the start as it always was: nothing stays stored for it.
    if (m_on)
        scene().services().prefs->set_int(kKey, 1);
    else
        scene().services().prefs->remove(kKey);
    Show();
}

void GroupInitiative::Share(MonsterManager& board) const
{
    if (!m_on)
        return;
    std::map<const Monster*, int> rolled;
    for (MonsterCell* cell : board.cells()) {
        if (!cell || !cell->element().is_shown() || !cell->monster)
            continue;
        // emplace leaves an entry that is already there, so the first shown cell of a kind sets
        // the value: rolls of 14 and 9 end as 14 and 14.
        auto [it, first] = rolled.emplace(cell->monster, cell->init_result);
        if (!first)
            cell->SetInitiativeOFMC(it->second);
    }
}
