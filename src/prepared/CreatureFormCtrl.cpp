/*
 * Moves a creature between the form's fields and the list kept by CreaturesCtrl. New and Edit set
 * m_editing, put a record into the fields with Fill and show the panel with Open. Save goes the
 * other way: Typed builds a record from the fields, and the empty or filled m_editing decides
 * between Create and Update, whose returned sentence is shown as the problem. The form checks no
 * rule itself; input it cannot read becomes a value that the record's rules refuse. Delete needs
 * two presses, with m_asking holding the state between them.
 */
#include "prepared/CreatureFormCtrl.h"

#include "msg/Messages.h"

#include "platform/Dropdown.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Notices.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "platform/TextField.h"
#include "prepared/CreaturesCtrl.h"
#include "services/SoundController.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

// A field the scene did not set and a text that is no number end the same way, with the caller's
// own fallback.
int NumberOr(const plat::TextField* field, int unreadable)
{
    if (!field)
        return unreadable;
    return CreatureFormCtrl::TypedNumber(field->text()).value_or(unreadable);
}

void SetNumber(plat::TextField* field, int value)
{
    if (field)
        field->set_text(std::to_string(value));
}

} // namespace

void CreatureFormCtrl::on_create()
{
    m_creatures = scene().find_instance<CreaturesCtrl>();
}

// The whole text must be the number: "12a" gives nothing, and so does a number too large for an
// int.
std::optional<int> CreatureFormCtrl::TypedNumber(const std::string& text)
{
    std::string t = creatures::Trimmed(text);
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    // std::from_chars takes a minus sign but no plus, so the plus of "+3" is stepped over here.
    if (begin < end && *begin == '+')
        ++begin;
    int value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // For "12a" from_chars succeeds with 12 and stops at the "a", so the error code alone does not
    // tell; stop must have reached the end as well.
    if (ec != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return value;
}

std::string CreatureFormCtrl::ClassOption(int monster_class)
{
    using namespace msg::prepared::resistance;
    // The order is that of the class numbers, 0 to 4. The table holds functions, so the wording is
    // fetched at each call; a number outside the table gives an empty name.
    static std::string (*const said[])() = { basic, average, superior, epic, legendary };
    std::string name = monster_class >= 0 && monster_class < creatures::kClassCount ? said[monster_class]()
                                                                                    : std::string();
    return msg::prepared::class_option(name, monster_class);
}

std::string CreatureFormCtrl::PictureOption(const std::string& picture)
{
    std::string out = picture;
    std::replace(out.begin(), out.end(), '-', ' ');
    // Only a plain a to z is raised; a name that starts with a digit or another character stays as
    // it is.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

void CreatureFormCtrl::New()
{
    // An empty m_editing marks a new creature, and must be set before Open, which hides the delete
    // button by it.
    m_editing.clear();
    creatures::Creature fresh;
    if (m_creatures)
        fresh.icon = m_creatures->fallback_picture;
    Fill(fresh);
    Open(msg::prepared::form_new());
}

void CreatureFormCtrl::Edit(const std::string& id)
{
    const creatures::Creature* record = m_creatures ? m_creatures->Find(id) : nullptr;
    if (!record)
        return;
    // Set after the lookup, so an unknown id leaves the form on the creature it had.
    m_editing = id;
    Fill(*record);
    Open(msg::prepared::form_edit());
}

void CreatureFormCtrl::Open(const std::string& title)
{
    plat::set_text(view.title, title);
    if (view.panel)
        view.panel->set_title(title);
    // A problem or a half-confirmed delete left from the last time must not carry over to this
    // creature.
    plat::set_text(view.problem, "");
    plat::set_shown(view.problem, false);
    plat::set_shown(view.delete_button, !m_editing.empty());
    Ask(false);
    if (view.panel)
        view.panel->show();
}

void CreatureFormCtrl::Fill(const creatures::Creature& r)
{
    if (view.name)
        view.name->set_text(r.name);
    // A rating that is not in the list has index -1 and is shown as the first option, 0.
    if (view.challenge)
        view.challenge->set_value(std::max(0, creatures::ChallengeIndex(r.cr)));
    SetNumber(view.armor_class, r.armor_class);
    SetNumber(view.bonus_init, r.bonus_init);
    SetNumber(view.test_hit, r.test_hit_bonus);
    SetNumber(view.min_dmg, r.min_dmg);
    SetNumber(view.max_dmg, r.max_dmg);
    // No hit points (0) shows as an empty field, which Typed reads back as 0.
    if (view.hit_points)
        view.hit_points->set_text(r.hit_points > 0 ? std::to_string(r.hit_points) : std::string());
    if (view.res_class)
        view.res_class->set_value(r.monster_class);
    int picture = 0;
    if (m_creatures) {
        const auto& all = m_creatures->pictures;
        // The search needs the pictures sorted. lower_bound gives the first id not less than the
        // icon, so equality is tested too; an icon not in the set falls back to option 0.
        auto it = std::lower_bound(all.begin(), all.end(), r.icon);
        if (it != all.end() && *it == r.icon)
            picture = static_cast<int>(it - all.begin());
    }
    if (view.picture)
        view.picture->set_value(picture);
    ShowPicture(picture);
    if (view.stat_block)
        view.stat_block->set_text(r.stat_block);
}

creatures::Creature CreatureFormCtrl::Typed() const
{
    creatures::Creature r;
    // Empty for a new creature; Create puts in an id of its own.
    r.id = m_editing;
    r.name = view.name ? creatures::Trimmed(view.name->text()) : std::string();
    const auto& challenges = creatures::Challenges();
    int c = view.challenge ? view.challenge->value() : 0;
    // -1 is no challenge rating, so a choice outside the list is refused by the record's rules.
    r.cr = c >= 0 && c < static_cast<int>(challenges.size()) ? challenges[static_cast<size_t>(c)] : -1.f;
    // INT_MIN lies below the least value allowed for these three numbers, so the rule of the field
    // concerned names the unreadable one.
    r.armor_class = NumberOr(view.armor_class, INT_MIN);
    r.bonus_init = NumberOr(view.bonus_init, INT_MIN);
    r.test_hit_bonus = NumberOr(view.test_hit, INT_MIN);
    // An unreadable damage reads as least above most, which the rule names.
    r.min_dmg = NumberOr(view.min_dmg, INT_MAX);
    r.max_dmg = NumberOr(view.max_dmg, INT_MIN);
    // Empty is none; anything else unreadable reads as out of range, which the rule names.
    if (view.hit_points && !creatures::Trimmed(view.hit_points->text()).empty())
        r.hit_points = NumberOr(view.hit_points, -1);
    r.monster_class = view.res_class ? view.res_class->value() : 0;
    if (m_creatures && view.picture) {
        int p = view.picture->value();
        // A choice outside the pictures leaves the icon empty.
        if (p >= 0 && p < static_cast<int>(m_creatures->pictures.size()))
            r.icon = m_creatures->pictures[static_cast<size_t>(p)];
    }
    r.stat_block = view.stat_block ? view.stat_block->text() : std::string();
    // Blank lines at the end are no part of the text.
    while (!r.stat_block.empty() && (r.stat_block.back() == '\n' || r.stat_block.back() == ' '))
        r.stat_block.pop_back();
    return r;
}

void CreatureFormCtrl::Save()
{
    if (!m_creatures)
        return;
    Ask(false);
    creatures::Creature r = Typed();
    // Both return an empty text on success. Otherwise the form stays open with the typed text in
    // place, so that it can be corrected.
    std::string problem = m_editing.empty() ? m_creatures->Create(r) : m_creatures->Update(r);
    if (!problem.empty()) {
        plat::set_text(view.problem, problem);
        plat::set_shown(view.problem, true);
        return;
    }
    plat::set_shown(view.problem, false);
    plat::set_shown(view.panel, false);
    SoundController::PlaySound(soundsGame::click);
    // m_editing still tells whether the creature was made or changed, since saving does not touch
    // it.
    plat::Notify(
        scene(), m_editing.empty() ? msg::prepared::creature_joins(r.name) : msg::prepared::saved(r.name));
}

void CreatureFormCtrl::Delete()
{
    if (!m_creatures || m_editing.empty())
        return;
    // The first press stops here with m_asking set. Open and Save reset it, so a later press has
    // to be confirmed anew.
    if (!m_asking) {
        Ask(true);
        return;
    }
    Ask(false);
    // The name is copied before the delete, because Find no longer gives the record afterwards and
    // the notice needs the name.
    const creatures::Creature* record = m_creatures->Find(m_editing);
    std::string name = record ? record->name : std::string();
    // False means the creature was already gone, for instance deleted in another tab; the form
    // then closes without the notice.
    if (m_creatures->Delete(m_editing))
        plat::Notify(scene(), msg::prepared::deleted(name));
    m_editing.clear();
    plat::set_shown(view.panel, false);
    SoundController::PlaySound(soundsGame::pageClosed);
}

// Keeps the flag, the caption and the button's title in step, so m_asking should be changed
// through here.
void CreatureFormCtrl::Ask(bool asking)
{
    m_asking = asking;
    plat::set_text(
        view.delete_caption, asking ? msg::prepared::tap_again() : msg::prepared::delete_caption());
    if (view.delete_button)
        view.delete_button->set_title(
            asking ? msg::prepared::confirm_delete_creature() : msg::prepared::delete_creature());
}

void CreatureFormCtrl::ShowPicture(int option)
{
    if (!m_creatures || !view.preview)
        return;
    const auto& all = m_creatures->pictures;
    if (option >= 0 && option < static_cast<int>(all.size()))
        view.preview->set_sprite(all[static_cast<size_t>(option)]);
}
