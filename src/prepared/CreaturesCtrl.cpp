/*
 * Keeps the game master's creatures in slots, one for each id, tying the record to its Monster
 * definition and its entries on the page. A deleted creature keeps its slot with live off, so
 * positions and definitions stay good for what still refers to them. Create, Update, Delete and
 * Merge change the slots, then call Store and Refresh in that order: Store adopts the merged list
 * that comes back from storage, and Refresh shows the outcome. m_base is the list last adopted,
 * against which this tab's changes are told.
 */
#include "prepared/CreaturesCtrl.h"

#include "msg/Messages.h"

#include "board/GallerySearchCtrl.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "generator/EncounterDifficulty.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "prepared/PreparedFile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

namespace {

std::string Detail(const creatures::Creature& c)
{
    return msg::prepared::row_detail(ChallengeText(c.cr), c.armor_class, c.min_dmg, c.max_dmg);
}

} // namespace

void CreaturesCtrl::on_create()
{
    m_stored.bind(scene());
    // The board is looked up before Adopt, because Apply goes through its cells.
    m_board = scene().find_instance<MonsterManager>();
    std::vector<creatures::Creature> records;
    auto parsed = m_stored.Load(records);
    Adopt(records);
    // The whole text is aside: the key keeps the good records, and the next
    // launch has nothing more to tell.
    if (parsed == plat::StoredRecord::Parsed::Partly)
        Store();
    Refresh();
}

void CreaturesCtrl::on_first_frame()
{
    m_stored.ready();
}

// Takes over the stored list without writing it back. When nothing can be read, the creatures stay
// as they are.
void CreaturesCtrl::StoredListChanged()
{
    if (auto stored = m_stored.Read()) {
        Adopt(*stored);
        Refresh();
    }
}

// --- The creatures ---

std::string CreaturesCtrl::Create(creatures::Creature record)
{
    // The id comes before the check, since Problem refuses a record without a valid one.
    record.id = NewId();
    if (std::string problem = creatures::Problem(record, pictures); !problem.empty())
        return problem;
    if (Count() >= prepared::kMaxCreatures)
        return msg::prepared::creatures_full(prepared::kMaxCreatures);
    Slot& slot = Take(record);
    slot.live = true;
    Apply(slot);
    Store();
    Refresh();
    return {};
}

std::string CreaturesCtrl::Update(const creatures::Creature& record)
{
    Slot* slot = SlotOf(record.id);
    // A deleted creature still has its slot, so live is tested as well; an update does not bring
    // it back.
    if (!slot || !slot->live)
        return msg::prepared::creature_gone();
    if (std::string problem = creatures::Problem(record, pictures); !problem.empty())
        return problem;
    slot->record = record;
    Apply(*slot);
    Store();
    Refresh();
    return {};
}

bool CreaturesCtrl::Delete(const std::string& id)
{
    Slot* slot = SlotOf(id);
    if (!slot || !slot->live)
        return false;
    // The slot and its definition stay, so a cell on the board that shows the creature keeps its
    // Monster, and the same id can be taken up again later.
    slot->live = false;
    Store();
    Refresh();
    return true;
}

// Counts the ids that would become live, each once. With 3 live creatures, records for one of them
// and two with the same new id give 4.
std::size_t CreaturesCtrl::CountAfterMerge(const std::vector<creatures::Creature>& records) const
{
    std::size_t count = Count();
    std::vector<std::string> added;
    for (const creatures::Creature& r : records) {
        const Slot* slot = SlotOf(r.id);
        if ((!slot || !slot->live) && std::find(added.begin(), added.end(), r.id) == added.end()) {
            added.push_back(r.id);
            ++count;
        }
    }
    return count;
}

bool CreaturesCtrl::Merge(const std::vector<creatures::Creature>& records)
{
    // Checked before the first change, so a merge that does not fit leaves the list untouched.
    if (CountAfterMerge(records) > prepared::kMaxCreatures)
        return false;
    for (const creatures::Creature& record : records) {
        Slot* known = SlotOf(record.id);
        Slot& slot = known ? *known : Take(record);
        // For a known id the incoming record replaces the old one, and a deleted creature comes
        // back in its old slot.
        slot.record = record;
        slot.live = true;
        Apply(slot);
    }
    Store();
    Refresh();
    return true;
}

std::vector<creatures::Creature> CreaturesCtrl::Records() const
{
    std::vector<creatures::Creature> out;
    for (const Slot& slot : m_slots)
        if (slot.live)
            out.push_back(slot.record);
    return out;
}

const creatures::Creature* CreaturesCtrl::Find(const std::string& id) const
{
    const Slot* slot = SlotOf(id);
    return slot && slot->live ? &slot->record : nullptr;
}

std::size_t CreaturesCtrl::Count() const
{
    return static_cast<std::size_t>(
        std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.live; }));
}

// The number is a position in m_slots, not a rank among the live creatures: with slot 1 of three
// deleted, slot 2 still gives the third creature and slot 1 gives null.
const creatures::Creature* CreaturesCtrl::RecordAt(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(m_slots.size()) || !m_slots[static_cast<size_t>(slot)].live)
        return nullptr;
    return &m_slots[static_cast<size_t>(slot)].record;
}

// Deleted creatures are found on request, for a use that must still reach the definition of one
// that is gone from the list.
Monster* CreaturesCtrl::DefinitionOf(const std::string& id, bool include_deleted) const
{
    const Slot* slot = SlotOf(id);
    return slot && (slot->live || include_deleted) ? slot->def : nullptr;
}

std::string CreaturesCtrl::IdOf(const Monster* m) const
{
    // Needed beyond the plain null case: without a holder the slots have a null def, which would
    // match a null m.
    if (!m)
        return {};
    // Deleted creatures are matched too; a monster of the catalogue gives an empty id.
    for (const Slot& slot : m_slots)
        if (slot.def == m)
            return slot.record.id;
    return {};
}

// --- Slots ---

CreaturesCtrl::Slot* CreaturesCtrl::SlotOf(const std::string& id)
{
    for (Slot& slot : m_slots)
        if (slot.record.id == id)
            return &slot;
    return nullptr;
}

const CreaturesCtrl::Slot* CreaturesCtrl::SlotOf(const std::string& id) const
{
    // Shares the one search; the other overload changes nothing, so casting const away here does
    // no harm.
    return const_cast<CreaturesCtrl*>(this)->SlotOf(id);
}

// Gives the slot of the record's id, making one when there is none. It copies the record but sets
// neither live nor the definition's fields; the caller does both, through Apply for the latter.
CreaturesCtrl::Slot& CreaturesCtrl::Take(const creatures::Creature& record)
{
    if (Slot* known = SlotOf(record.id)) {
        known->record = record;
        return *known;
    }
    // The position the new slot is about to get, and so the number under which build_slot's
    // entries and RecordAt mean the same creature.
    int index = static_cast<int>(m_slots.size());
    Slot slot;
    slot.record = record;
    // The definitions stand outside the catalogue's holder: cycling a cell and
    // the generator never reach them.
    if (view.holder)
        slot.def = &view.holder->add_child("creature_" + std::to_string(index)).add<Monster>();
    if (slot.def && build_slot)
        slot.view = build_slot(*slot.def, index);
    m_slots.push_back(std::move(slot));
    return m_slots.back();
}

// Copies the record into the definition, which the board reads. It must run after each change of
// slot.record, or the cells go on showing the old values.
void CreaturesCtrl::Apply(Slot& slot)
{
    Monster* m = slot.def;
    if (!m)
        return;
    const creatures::Creature& r = slot.record;
    m->id = -1; // no catalogue index
    m->name = r.name;
    m->icon = r.icon;
    m->cr = r.cr;
    m->armorClass = r.armor_class;
    m->bonus_init = r.bonus_init;
    m->testHit_bonus = r.test_hit_bonus;
    m->min_dmg = r.min_dmg;
    m->max_dmg = r.max_dmg;
    m->monsterClass = static_cast<Monster::MONSTER_CLASS>(r.monster_class);
    // The class is the resistance class: its number is the RES, as the class default gives it.
    m->bonus_dmg_res = r.monster_class;
    m->monsterHeight = Monster::MONSTER_HEIGHT::MEDDIUM_1;
    m->animator_controller = kAnimation;
    m->stat_block_text = r.stat_block;
    // A cell that shows the creature shows the change at once; its life stays.
    if (m_board)
        for (MonsterCell* cell : m_board->cells())
            if (cell && cell->monster == m)
                cell->RefreshLook();
}

// Starts at a random number and counts up until an id is free; 255 becomes "000000ff". SlotOf
// finds deleted creatures too, so a new one does not take over a definition that a cell may still
// show.
std::string CreaturesCtrl::NewId() const
{
    auto v = static_cast<unsigned>(scene().services().random->range(0, INT_MAX));
    for (;;) {
        char id[16];
        std::snprintf(id, sizeof id, "%08x", v);
        if (!SlotOf(id))
            return id;
        ++v;
    }
}

// Makes the slots match the list. With slots a and b and records b and c, a goes off, b takes the
// new record and c gets a slot.
void CreaturesCtrl::Adopt(const std::vector<creatures::Creature>& records)
{
    // Goes first, to switch off the creatures missing from the list; the loop below only switches
    // on.
    for (Slot& slot : m_slots)
        slot.live = std::any_of(records.begin(), records.end(),
            [&slot](const creatures::Creature& r) { return r.id == slot.record.id; });
    for (const creatures::Creature& record : records) {
        Slot& slot = Take(record);
        slot.live = true;
        Apply(slot);
    }
    // The starting point for the next Store: what differs from it by then was changed in this tab.
    m_base = records;
}

// Hands over the list last known along with the present one, so that a creature in m_base but not
// in Records() counts as deleted here. The result can hold more than this tab's creatures, hence
// the Adopt.
void CreaturesCtrl::Store()
{
    // What another tab stored meanwhile stays; a list that cannot be read is
    // set aside, and this tab's changes go onto the list it last knew.
    Adopt(m_stored.Store(m_base, Records()));
}

void CreaturesCtrl::Refresh()
{
    std::vector<const Monster*> searched;
    std::vector<plat::Element*> search_entries;
    std::size_t live = 0;
    for (Slot& slot : m_slots) {
        const SlotView& v = slot.view;
        // Shown or hidden for deleted creatures too; their texts are left alone, as nobody sees
        // them.
        plat::set_shown(v.page_entry, slot.live);
        plat::set_shown(v.row, slot.live);
        if (!slot.live)
            continue;
        ++live;
        const creatures::Creature& r = slot.record;
        std::string challenge = ChallengeText(r.cr);
        if (v.page_entry)
            v.page_entry->set_title(r.name);
        if (v.search_entry)
            v.search_entry->set_title(msg::prepared::search_title(r.name, challenge));
        for (plat::Image* picture : { v.page_picture, v.search_picture, v.row_picture })
            if (picture)
                picture->set_sprite(r.icon);
        plat::set_text(v.page_caption, r.name);
        plat::set_text(v.search_caption, r.name);
        plat::set_text(v.search_challenge, msg::prepared::search_cr(challenge));
        plat::set_text(v.row_name, r.name);
        plat::set_text(v.row_detail, Detail(r));
        if (v.edit_button)
            v.edit_button->set_title(msg::prepared::edit_title(r.name));
        // Both lists grow together, even by a null entry, so that the same index means the same
        // creature in the search.
        searched.push_back(slot.def);
        search_entries.push_back(v.search_entry);
    }
    plat::set_text(view.count, msg::prepared::creature_count(live));
    plat::set_shown(view.empty_hint, live == 0);
    if (view.search)
        view.search->SetExtraEntries(std::move(searched), std::move(search_entries));

    // The gallery page is one of the pages while there is a creature to show.
    if (!view.list_page)
        return;
    // The arrows between pages make sense from two pages on; list_page gives the number of pages
    // after the change.
    std::size_t pages = view.list_page(live > 0);
    if (view.search)
        view.search->SetNavShown(pages >= 2);
}
