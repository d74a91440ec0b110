/*
 * Turns the board into named encounters and back, and keeps the stored list and the panel's rows
 * in step with it. SaveBoard copies the fight's cells through FromBoard, while Load builds a new
 * fight state and hands it to the fight keeper. The code that changes m_encounters passes it
 * through Store, which can bring back a different list, and then brings the rows up to date.
 * m_base holds the list as storage last gave it, and the two are set equal after each read or
 * write. m_asking is a row index, so it is cleared wherever the list may shift.
 */
#include "prepared/EncountersCtrl.h"

#include "msg/Messages.h"

#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "fight/FightKeeper.h"
#include "fight/FightState.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Notices.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "platform/TextField.h"
#include "prepared/CreaturesCtrl.h"
#include "services/SoundController.h"

#include <algorithm>
#include <utility>

namespace {

// Joins the monster names as the encounter holds them, repeats included: two Goblins and an Ogre
// give "Goblin, Goblin, Ogre". The separator goes in only once out has text, so none leads the
// line.
std::string Summary(const prepared::Encounter& e)
{
    std::string out;
    for (const prepared::EncounterMonster& m : e.monsters)
        out += (out.empty() ? "" : ", ") + m.name;
    return e.keeps_life ? msg::prepared::summary_kept(out) : out;
}

} // namespace

void EncountersCtrl::on_create()
{
    // Each of these may come back null, so the methods that use them test first: without a fight
    // FromBoard gives an empty encounter, and Load needs both the fight and the board.
    m_board = scene().find_instance<MonsterManager>();
    m_fight = scene().find_instance<FightKeeper>();
    m_creatures = scene().find_instance<CreaturesCtrl>();
    m_stored.bind(scene());
    auto parsed = m_stored.Load(m_encounters);
    m_base = m_encounters;
    // After a partial reading the list is written again at once, with the entries that could be
    // read. m_base has to be set before this, since Store works out the changes against it.
    if (parsed == plat::StoredRecord::Parsed::Partly)
        Store();
    Refresh();
}

void EncountersCtrl::on_first_frame()
{
    m_stored.ready();
}

void EncountersCtrl::StoredListChanged()
{
    if (auto stored = m_stored.Read()) {
        m_encounters = m_base = std::move(*stored);
        // The new list may have another encounter at the asked row, and a second press there would
        // delete the wrong one.
        m_asking = -1;
        Refresh();
    }
}

// Copies the shown cells only, each with its cell index, so that gaps on the board survive a save
// and a load. With no fight, or nothing shown, the monsters stay empty, which SaveBoard reports
// instead of storing.
prepared::Encounter EncountersCtrl::FromBoard(const std::string& name) const
{
    prepared::Encounter e;
    e.name = name;
    e.keeps_life = m_keep_life;
    if (!m_fight)
        return e;
    const fight::State& state = m_fight->state();
    for (size_t i = 0; i < state.cells.size(); ++i) {
        const fight::Cell& c = state.cells[i];
        if (!c.shown)
            continue;
        prepared::EncounterMonster m;
        m.cell = static_cast<int>(i);
        m.name = c.name;
        // A monster is known either by its catalogue index or by its creature id, never both; -1
        // marks the index as unused, and Load looks at the creature id first.
        m.monster = c.creature.empty() ? c.monster : -1;
        m.creature = c.creature;
        if (m_keep_life) {
            m.life = c.life;
            m.conditions = c.conditions;
        }
        e.monsters.push_back(std::move(m));
    }
    return e;
}

void EncountersCtrl::SaveBoard()
{
    m_asking = -1;
    std::string name = view.name ? creatures::Trimmed(view.name->text()) : std::string();
    // Counting starts one past the list's length: with two encounters, one of them already
    // numbered 3, n begins at 3, finds it taken and settles on 4.
    if (name.empty()) {
        // The first "Encounter N" that no encounter has.
        for (size_t n = m_encounters.size() + 1;; ++n) {
            name = msg::prepared::encounter_default(n);
            if (std::none_of(m_encounters.begin(), m_encounters.end(),
                    [&name](const prepared::Encounter& e) { return e.name == name; }))
                break;
        }
    }
    prepared::Encounter e = FromBoard(name);
    if (e.monsters.empty()) {
        plat::Notify(scene(), msg::prepared::board_empty());
        return;
    }
    if (std::string problem = prepared::Problem(e); !problem.empty()) {
        plat::Notify(scene(), problem);
        return;
    }
    // The name is looked up before the limit is tested, so a full list still lets an encounter be
    // saved again under its own name. The returns above and below leave the typed name in its
    // field.
    auto same = std::find_if(m_encounters.begin(), m_encounters.end(),
        [&name](const prepared::Encounter& known) { return known.name == name; });
    if (same != m_encounters.end()) {
        *same = std::move(e);
        plat::Notify(scene(), msg::prepared::saved_again(name));
    } else if (m_encounters.size() >= prepared::kMaxEncounters) {
        plat::Notify(scene(), msg::prepared::encounters_full(prepared::kMaxEncounters));
        return;
    } else {
        m_encounters.push_back(std::move(e));
        plat::Notify(scene(), msg::prepared::saved(name));
    }
    if (view.name)
        view.name->set_text("");
    SoundController::PlaySound(soundsGame::click);
    Store();
    Refresh();
}

void EncountersCtrl::ToggleKeepLife()
{
    m_asking = -1;
    m_keep_life = !m_keep_life;
    Refresh();
}

// Builds the whole state aside and passes it on only when at least one monster was found, so a
// failed load leaves the board as it was. An index out of range merely redraws the rows.
void EncountersCtrl::Load(int index)
{
    m_asking = -1;
    if (index < 0 || index >= static_cast<int>(m_encounters.size()) || !m_fight || !m_board) {
        Refresh();
        return;
    }
    const prepared::Encounter& e = m_encounters[static_cast<size_t>(index)];
    const auto& catalogue = MonsterManager::monsterDatabase;
    fight::State state;
    int missing = 0;
    for (const prepared::EncounterMonster& m : e.monsters) {
        Monster* def = nullptr;
        // Stays -1 for a creature, as FromBoard stores it.
        int catalogue_index = -1;
        if (!m.creature.empty()) {
            def = m_creatures ? m_creatures->DefinitionOf(m.creature) : nullptr;
        } else {
            // By index while the name agrees; by name when the catalogue has moved on.
            def = m_board->GetMonsterFromDataBase(m.monster);
            if (!def || def->name != m.name) {
                auto it = std::find_if(catalogue.begin(), catalogue.end(),
                    [&m](const Monster* known) { return known && known->name == m.name; });
                def = it == catalogue.end() ? nullptr : *it;
            }
            auto at = std::find(catalogue.begin(), catalogue.end(), def);
            catalogue_index = at == catalogue.end() ? -1 : static_cast<int>(at - catalogue.begin());
        }
        // A monster that no longer has a definition, or whose cell lies outside the board, is
        // skipped and counted; the others still load.
        if (!def || m.cell < 0 || m.cell >= static_cast<int>(state.cells.size())) {
            ++missing;
            continue;
        }
        fight::Cell& c = state.cells[static_cast<size_t>(m.cell)];
        c.shown = true;
        c.monster = catalogue_index;
        c.creature = m.creature;
        c.name = def->name;
        // Without kept life everyone starts at 100, and the conditions stay as a new cell has
        // them.
        c.life = e.keeps_life ? m.life : 100;
        if (e.keeps_life)
            c.conditions = m.conditions;
        // Numbers run per name in the order of the encounter's list, so monsters that share a name
        // can be told apart.
        c.number = ++state.numbers[c.name];
    }
    // Also true for an encounter without monsters (0 of 0), which therefore never clears the
    // board.
    if (missing == static_cast<int>(e.monsters.size())) {
        plat::Notify(scene(), msg::prepared::encounter_unknown(e.name));
        return;
    }
    std::string name = e.name;
    m_fight->LoadState(state, "encounter " + name);
    for (plat::Element* panel : view.close_on_load)
        plat::set_shown(panel, false);
    SoundController::PlaySound(soundsGame::summon);
    plat::Notify(scene(),
        missing == 0 ? msg::prepared::encounter_loaded(name)
                     : msg::prepared::encounter_loaded_missing(name, missing));
}

void EncountersCtrl::Rename(int index, const std::string& name)
{
    if (index < 0 || index >= static_cast<int>(m_encounters.size()))
        return;
    // The new name is tried on a copy, so the rules see the whole encounter while the stored one
    // is untouched. The search for the name below includes this row itself, so an unchanged name
    // returns without a write.
    prepared::Encounter renamed = m_encounters[static_cast<size_t>(index)];
    renamed.name = creatures::Trimmed(name);
    // A name being typed that breaks a rule (empty, too long) or that another
    // encounter has waits; the stored one stays until the field holds one that
    // can be taken.
    if (!prepared::Problem(renamed).empty()
        || std::any_of(m_encounters.begin(), m_encounters.end(),
            [&renamed](const prepared::Encounter& known) { return known.name == renamed.name; }))
        return;
    m_encounters[static_cast<size_t>(index)].name = renamed.name;
    Store();
    // Another tab's changes came in with the write: the rows show the list anew.
    if (index >= static_cast<int>(m_encounters.size())
        || m_encounters[static_cast<size_t>(index)].name != renamed.name) {
        Refresh();
        return;
    }
    const RowView& row = m_rows[static_cast<size_t>(index)];
    plat::set_text(row.summary, Summary(m_encounters[static_cast<size_t>(index)]));
    if (row.load_button)
        row.load_button->set_title(msg::prepared::load_title(renamed.name));
    if (row.delete_button)
        row.delete_button->set_title(msg::prepared::delete_title(renamed.name));
}

void EncountersCtrl::Delete(int index)
{
    if (index < 0 || index >= static_cast<int>(m_encounters.size()))
        return;
    // A press on another row moves the question there instead of deleting: after row 1 and then
    // row 2, only row 2 asks.
    if (m_asking != index) {
        m_asking = index;
        Refresh();
        return;
    }
    m_asking = -1;
    std::string name = m_encounters[static_cast<size_t>(index)].name;
    m_encounters.erase(m_encounters.begin() + index);
    Store();
    Refresh();
    SoundController::PlaySound(soundsGame::pageClosed);
    plat::Notify(scene(), msg::prepared::deleted(name));
}

// Counts distinct names: with A and B kept, a list of B, C, C gives 3, because C is added to names
// the first time it is met.
std::size_t EncountersCtrl::CountAfterMerge(const std::vector<prepared::Encounter>& list) const
{
    std::vector<std::string> names;
    for (const prepared::Encounter& e : m_encounters)
        names.push_back(e.name);
    for (const prepared::Encounter& e : list)
        if (std::find(names.begin(), names.end(), e.name) == names.end())
            names.push_back(e.name);
    return names.size();
}

bool EncountersCtrl::Merge(const std::vector<prepared::Encounter>& list)
{
    if (CountAfterMerge(list) > prepared::kMaxEncounters)
        return false;
    // The search runs over the growing list, so of two entries with the same name the later one
    // wins, in agreement with CountAfterMerge.
    for (const prepared::Encounter& e : list) {
        auto same = std::find_if(m_encounters.begin(), m_encounters.end(),
            [&e](const prepared::Encounter& known) { return known.name == e.name; });
        if (same != m_encounters.end())
            *same = e;
        else
            m_encounters.push_back(e);
    }
    m_asking = -1;
    Store();
    Refresh();
    return true;
}

// The merged list replaces both members, so an index or reference taken before the call may no
// longer fit; Rename checks its row again for this reason.
void EncountersCtrl::Store()
{
    // What another tab stored meanwhile stays; a list that cannot be read is
    // set aside, and this tab's changes go onto the list it last knew.
    m_encounters = m_base = m_stored.Store(m_base, m_encounters);
}

void EncountersCtrl::Refresh()
{
    // Rows are only ever added. When the list gets shorter, the spare ones are hidden below and
    // used again later.
    while (m_rows.size() < m_encounters.size() && build_row)
        m_rows.push_back(build_row(static_cast<int>(m_rows.size())));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const RowView& row = m_rows[i];
        bool used = i < m_encounters.size();
        plat::set_shown(row.row, used);
        if (!used)
            continue;
        const prepared::Encounter& e = m_encounters[i];
        // Compared after trimming, so a space just typed at the end of a name does not get the
        // field rewritten under the user's hands.
        if (row.name && creatures::Trimmed(row.name->text()) != e.name)
            row.name->set_text(e.name);
        plat::set_text(row.summary, Summary(e));
        if (row.load_button)
            row.load_button->set_title(msg::prepared::load_title(e.name));
        bool asking = m_asking == static_cast<int>(i);
        if (row.delete_button)
            row.delete_button->set_title(
                asking ? msg::prepared::confirm_delete_title(e.name) : msg::prepared::delete_title(e.name));
        plat::set_text(
            row.delete_caption, asking ? msg::prepared::tap_again() : msg::prepared::delete_caption());
    }
    size_t n = m_encounters.size();
    plat::set_text(view.count, msg::prepared::encounter_count(n));
    plat::set_shown(view.empty_hint, n == 0);
    plat::set_text(view.keep_caption, m_keep_life ? msg::prepared::keep_on() : msg::prepared::keep_off());
    if (view.keep_toggle) {
        // The toggle's state is a " on" at the end of its style. Testing for it first keeps
        // repeated calls from adding it twice or cutting three characters off a style without it.
        std::string style = view.keep_toggle->style();
        bool on = style.size() >= 3 && style.compare(style.size() - 3, 3, " on") == 0;
        if (m_keep_life && !on)
            view.keep_toggle->set_style(style + " on");
        else if (!m_keep_life && on)
            view.keep_toggle->set_style(style.substr(0, style.size() - 3));
    }
}
