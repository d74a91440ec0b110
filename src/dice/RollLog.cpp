/*
 * Keeps a short history of rolls and redraws the panel's labels from it. Add puts entries in
 * front, AddFor finds a name and goes through Add, and Clear empties the deque; each change ends
 * in Show, so labels and entries stay in step.
 */
#include "dice/RollLog.h"

#include "board/MonsterCell.h"
#include "catalogue/Monster.h"
#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Scene.h"

void RollLog::Add(std::string who, std::string what, std::string result)
{
    // The newest entry is at the front and the oldest at the back, so the 51st pushes the first
    // one out.
    m_entries.push_front({ std::move(who), std::move(what), std::move(result) });
    if (m_entries.size() > kMax)
        m_entries.pop_back();
    Show();
}

void RollLog::AddFor(const MonsterCell& cell, std::string what, std::string result)
{
    // name_of may be unset or give an empty name; the monster's own name then stands in, and a
    // cell without a monster is logged with no name.
    std::string who = name_of ? name_of(cell) : std::string();
    if (who.empty() && cell.monster)
        who = cell.monster->name;
    Add(std::move(who), std::move(what), std::move(result));
}

void RollLog::Clear()
{
    m_entries.clear();
    Show();
}

void RollLog::Show()
{
    for (size_t i = 0; i < lines.size(); ++i) {
        plat::Label* line = lines[i];
        if (!line)
            continue;
        bool used = i < m_entries.size();
        line->element().set_shown(used);
        if (used) {
            const Entry& e = m_entries[i];
            // Plain words: the log shows what was rolled, never markup.
            line->set_text(msg::dice::log_line(e.who, e.what, e.result));
        }
    }
    if (empty)
        empty->element().set_shown(m_entries.empty());
}
