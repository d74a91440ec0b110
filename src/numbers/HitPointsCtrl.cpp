/*
 * Runs the hit point pad: it takes a typed amount and a damage type and applies them as damage or
 * healing to the selected monster or to several targets. Apply checks the targets and the typed
 * text, fills in missing maximums, changes each cell through ApplyTo and then lets Announce report
 * the outcome. Exact hit points sit in the fight's record of a cell while the life bar holds a
 * whole percent, and HpOf reconciles the two. BeforeInput records the targets that HitOtherTargets
 * later uses; AfterInput brings the target list up to date and redraws through Refresh.
 */
#include "numbers/HitPointsCtrl.h"

#include "msg/Messages.h"

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "board/WatchBoard.h"
#include "catalogue/DataFormater.h"
#include "catalogue/Monster.h"
#include "fight/FightKeeper.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Notices.h"
#include "platform/SceneRefs.h"
#include "platform/TextField.h"
#include "prepared/CreatureRecord.h"
#include "prepared/CreaturesCtrl.h"
#include "services/SoundController.h"

#include <algorithm>

namespace {

// The test for a cell that can be a target: it exists, is on display and holds a monster. Code
// that passes it may use cell->monster without a null test.
bool shown(const MonsterCell* cell)
{
    return cell && cell->element().is_shown() && cell->monster;
}

using plat::set_flag;

} // namespace

void HitPointsCtrl::on_create()
{
    // The pointers fetched here may be null, and the methods allow for that. TakeTypedHitPoints,
    // ApplyTo and Announce use m_fight untested because Apply refuses to go on without it.
    m_board = WatchBoardAndInput(scene(), this, this);
    m_fight = scene().find_instance<FightKeeper>();
    m_creatures = scene().find_instance<CreaturesCtrl>();
    m_library = scene().find_instance<DataFormater>();
}

// --- What a monster has ---

int HitPointsCtrl::KnownMaxOf(const MonsterCell& cell) const
{
    const Monster* m = cell.monster;
    if (!m)
        return 0;
    if (m_creatures) {
        std::string id = m_creatures->IdOf(m);
        // A monster with an id here is answered from its own record alone. If that record is gone
        // or has no hit points the result is 0, and the stat block library is not asked, even for
        // a monster of the same name.
        if (!id.empty()) {
            const creatures::Creature* record = m_creatures->Find(id);
            return record ? record->hit_points : 0;
        }
    }
    if (!m_library)
        return 0;
    // The record the full stat block shows for it.
    const DataFormat* f = m_library->GetInfoWithMName(m->ref_name.empty() ? m->name : m->ref_name);
    return f ? hitpoints::MaxFromStatBlock(f->hitPointes) : 0;
}

int HitPointsCtrl::MaxOf(const MonsterCell& cell) const
{
    // A known maximum wins over one typed on the pad, which is used only while the other sources
    // give nothing. 0 means that no maximum is known.
    if (int known = KnownMaxOf(cell); known > 0)
        return known;
    const fight::Cell* c = m_fight ? m_fight->EditCell(cell) : nullptr;
    return c ? c->hp_max : 0;
}

int HitPointsCtrl::HpOf(const MonsterCell& cell) const
{
    int max = MaxOf(cell);
    int life = static_cast<int>(cell.lifebarValue);
    const fight::Cell* c = m_fight ? m_fight->EditCell(cell) : nullptr;
    // The hit points of the last entry, unless the percentage hits moved the bar since.
    if (c && c->hp > 0 && hitpoints::PercentOf(c->hp, max) == life)
        return std::min(c->hp, max);
    return hitpoints::HitPointsOf(life, max);
}

hitpoints::Defences HitPointsCtrl::DefencesOf(const MonsterCell& cell) const
{
    const Monster* m = cell.monster;
    // Monsters with a creature record get no defences here, so typed damage reaches them whole.
    if (!m || !m_library || (m_creatures && !m_creatures->IdOf(m).empty()))
        return {};
    const DataFormat* f = m_library->GetInfoWithMName(m->ref_name.empty() ? m->name : m->ref_name);
    return f ? hitpoints::DefencesOf(f->dmg_imun, f->dmg_res, f->dmg_vuln) : hitpoints::Defences {};
}

std::vector<MonsterCell*> HitPointsCtrl::Targets() const
{
    std::vector<MonsterCell*> out;
    if (!m_board)
        return out;
    // Walking the board gives the targets in board order, not in the order they were picked, and
    // leaves out cells that are no longer shown. Entries of m_targets are only compared here, not
    // followed.
    for (MonsterCell* cell : m_board->cells()) {
        if (!shown(cell))
            continue;
        bool picked = m_several ? std::find(m_targets.begin(), m_targets.end(), cell) != m_targets.end()
                                : cell == m_board->selectedCell;
        if (picked)
            out.push_back(cell);
    }
    return out;
}

std::string HitPointsCtrl::NameOf(const MonsterCell& cell) const
{
    if (m_fight)
        return m_fight->DisplayName(cell);
    return cell.monster ? cell.monster->name : std::string();
}

// --- The pad ---

void HitPointsCtrl::OpenPad()
{
    if (Targets().empty())
        return;
    if (view.amount)
        view.amount->set_text("");
    if (view.hp_field)
        view.hp_field->set_text("");
    // The texts, the type and the last refusal are reset, so nothing from an earlier hit is
    // applied by mistake. Refresh comes after this to clear the mark on the type button.
    m_type = hitpoints::DamageType::None;
    plat::set_text(view.problem, "");
    if (view.pad)
        view.pad->show();
    Refresh();
    SoundController::PlaySound(soundsGame::click);
}

void HitPointsCtrl::PadDigit(char digit)
{
    if (!view.amount || digit < '0' || digit > '9')
        return;
    view.amount->set_text(view.amount->text() + digit);
    plat::set_text(view.problem, "");
}

void HitPointsCtrl::PadBackspace()
{
    // pop_back on an empty string is undefined, so an empty field ends here.
    if (!view.amount || view.amount->text().empty())
        return;
    std::string text = view.amount->text();
    text.pop_back();
    view.amount->set_text(text);
}

void HitPointsCtrl::PickType(hitpoints::DamageType type)
{
    m_type = type;
    Refresh();
}

void HitPointsCtrl::ApplyDamage()
{
    Apply(false);
}

void HitPointsCtrl::ApplyHealing()
{
    Apply(true);
}

void HitPointsCtrl::Refuse(const std::string& reason)
{
    plat::set_text(view.problem, reason);
}

void HitPointsCtrl::Apply(bool healing)
{
    // Targets are fixed once for the whole step, so a monster that dies midway does not change who
    // else is hit or how many are reported.
    std::vector<MonsterCell*> targets = Targets();
    if (targets.empty() || !m_fight) {
        Refuse(msg::numbers::problem::select());
        return;
    }
    hitpoints::Entry entry = hitpoints::ParseEntry(view.amount ? view.amount->text() : std::string(), m_type);
    if (!entry.problem.empty()) {
        Refuse(entry.problem);
        return;
    }
    // The last check that can refuse. Until it passes no current hit points have changed, so a
    // refusal leaves the monsters as they were, with the pad still open for a correction.
    if (!TakeTypedHitPoints(targets))
        return;
    std::vector<std::string> said;
    bool died = false;
    for (MonsterCell* cell : targets) {
        std::string words = ApplyTo(*cell, entry, healing, died);
        if (!words.empty())
            said.push_back(words);
    }
    Announce(targets, entry, healing, said, died);
}

bool HitPointsCtrl::TakeTypedHitPoints(const std::vector<MonsterCell*>& targets)
{
    // A monster without hit points of its own takes the number typed once for it.
    std::vector<MonsterCell*> unknown;
    for (MonsterCell* cell : targets)
        if (MaxOf(*cell) <= 0)
            unknown.push_back(cell);
    // One typed number serves every target without a maximum. The field is read only when there is
    // such a target, so leftover text in it can't block a hit on monsters whose hit points are
    // known.
    if (!unknown.empty()) {
        hitpoints::Entry typed
            = hitpoints::ParseHitPoints(view.hp_field ? view.hp_field->text() : std::string());
        if (!typed.problem.empty()) {
            // The refusal names the first such monster, the same one that Refresh puts in the
            // caption of the field.
            Refuse(msg::numbers::problem::none_in_stat_block(typed.problem, NameOf(*unknown.front())));
            return false;
        }
        for (MonsterCell* cell : unknown)
            if (fight::Cell* c = m_fight->EditCell(*cell))
                c->hp_max = typed.amount;
    }
    return true;
}

std::string HitPointsCtrl::ApplyTo(MonsterCell& cell, const hitpoints::Entry& entry, bool healing, bool& died)
{
    fight::Cell* c = m_fight->EditCell(cell);
    if (!c)
        return {};
    plat::DebugLog& log = *scene().services().log;
    std::string name = NameOf(cell);
    int max = MaxOf(cell);
    // Must be read before c->hp and the bar are written below, as HpOf works from both.
    int hp = HpOf(cell);
    int now = hp;
    std::string words;
    if (healing) {
        // Healing stops at the maximum, and the sentence gives the points really gained: 10 on a
        // monster at 5 of 7 heals 2. The entry's type plays no part.
        now = std::min(max, hp + entry.amount);
        words = msg::numbers::said::heals(name, now - hp, hitpoints::HpText(now, max));
    } else {
        using namespace msg::numbers::said;
        hitpoints::Taken taken = hitpoints::DamageTaken(entry.amount, entry.type, DefencesOf(cell));
        // The hit is reduced by the defences first and then held at 0: with 5 of 7 left, 3 fire
        // against a resistant monster takes 1 and leaves 4.
        now = std::max(0, hp - taken.amount);
        std::string left = hitpoints::HpText(now, max);
        std::string type = hitpoints::TypeLabel(entry.type);
        words = entry.type == hitpoints::DamageType::None ? takes(name, taken.amount, left)
            : taken.effect == hitpoints::Effect::Normal
            ? takes_type(name, taken.amount, type, left)
            : takes_type_note(name, taken.amount, type, hitpoints::EffectNote(taken.effect), left);
    }
    int life_before = static_cast<int>(cell.lifebarValue);
    int life = hitpoints::PercentOf(now, max);
    // The points and the percent made from them are stored together, which is what lets HpOf
    // recognise the exact number next time. For 4 of 7 the bar gets 58.
    c->hp = now;
    // The difference is in percent of the bar, not in points, and is negative for damage: from 72
    // to 58 it logs -14.
    log.log("Dmg dealt:" + std::to_string(life - life_before));
    log.log("Life bar value: " + std::to_string(life));
    // Life 0 is a death, as a hit makes it.
    cell.RestoreLife(static_cast<float>(life));
    // PercentOf gives at least 1 while a point is left, so 0 here means that the hit points are
    // really used up. died is only ever set, so one death among several targets is enough for
    // Announce to pick the death sound.
    if (life == 0) {
        cell.RemoveCell();
        words = msg::numbers::said::and_dies(words);
        died = true;
    }
    return words;
}

void HitPointsCtrl::Announce(const std::vector<MonsterCell*>& targets, const hitpoints::Entry& entry,
    bool healing, const std::vector<std::string>& said, bool died)
{
    std::string sentence;
    for (const std::string& s : said)
        sentence += (sentence.empty() ? "" : ". ") + s;
    std::string amount = std::to_string(entry.amount);
    // The step carries the amount as typed, before defences, since one text covers targets that
    // may each have taken a different share: "12 fire on 3 monsters". Healing leaves the type out
    // because it was not used.
    if (!healing && entry.type != hitpoints::DamageType::None)
        amount += std::string(" ") + hitpoints::TypeName(entry.type);
    std::string on
        = targets.size() == 1 ? NameOf(*targets.front()) : std::to_string(targets.size()) + " monsters";
    // The notification shows and says it; the fight names the step for the undo
    // button, in the English the saved fight keeps (see fight::StepText).
    m_fight->NameStep((healing ? "healing of " + amount + " on " : amount + " on ") + on, "");
    plat::Notify(scene(), sentence);
    if (view.pad)
        view.pad->hide();
    SoundController::PlaySound(healing ? soundsGame::select
            : died                     ? soundsGame::damage1
                                       : soundsGame::damage2);
}

// --- Several targets ---

void HitPointsCtrl::ToggleSeveral()
{
    m_several = !m_several;
    m_targets.clear();
    // The mode starts from the monster already selected, so switching it on keeps the current
    // target. Switching it off leaves the list empty, and Targets goes back to the selected cell.
    if (m_several && m_board && shown(m_board->selectedCell))
        m_targets.push_back(m_board->selectedCell);
    Refresh();
    SoundController::PlaySound(soundsGame::click);
}

void HitPointsCtrl::HitOtherTargets(void (MonsterCell::*hit)(), const char* what)
{
    if (!m_several || m_input_targets.size() < 2)
        return;
    // Works on the targets noted by BeforeInput, so that must have run for the same input. The
    // cell selected then is skipped because the hit button acts on it itself; with three targets,
    // hit is called on two, while the step counts all three. shown is asked again since a cell may
    // have been emptied in the meantime.
    for (MonsterCell* cell : m_input_targets)
        if (shown(cell) && cell != m_input_selected)
            (cell->*hit)();
    if (m_fight)
        m_fight->NameStep(std::string(what) + " on " + std::to_string(m_input_targets.size()) + " monsters");
}

// --- Watching ---

void HitPointsCtrl::MonsterJoined(MonsterCell& cell)
{
    // Another monster in the cell: hit points of its own, none typed yet.
    if (fight::Cell* c = m_fight ? m_fight->EditCell(cell) : nullptr) {
        // Zero stands for "not known" in both fields: HpOf then goes by the bar, and MaxOf reports
        // no maximum unless the new monster brings its own.
        c->hp = 0;
        c->hp_max = 0;
    }
}

void HitPointsCtrl::BeforeInput(plat::Element&)
{
    // Taken before the input acts, because the input itself may move the selection or remove a
    // monster, and HitOtherTargets needs the state from before.
    m_input_selected = m_board ? m_board->selectedCell : nullptr;
    m_input_targets = Targets();
}

void HitPointsCtrl::AfterInput(plat::Element& target)
{
    if (m_several && m_board) {
        // A tap on a monster adds it to the targets or takes it off.
        MonsterCell* tapped = nullptr;
        // The touched element may be a part deep inside a cell, so the search climbs the parents
        // until one carries a MonsterCell. It ends with null for a tap elsewhere, such as on a
        // button.
        for (plat::Element* e = &target; e && !tapped; e = e->parent())
            tapped = e->get<MonsterCell>();
        // Only a cell that is selected after the tap counts, so a tap that did not leave its
        // monster selected changes no target.
        if (tapped && shown(tapped) && m_board->selectedCell == tapped) {
            auto it = std::find(m_targets.begin(), m_targets.end(), tapped);
            if (it == m_targets.end()) {
                m_targets.push_back(tapped);
            } else if (m_targets.size() > 1) {
                m_targets.erase(it);
                // The hit buttons go to the selected monster: one still targeted.
                m_targets.back()->SelectThisMCell();
            }
        }
        // Runs after each input in this mode, not just after taps on monsters, so that targets
        // which died or were cleared drop out before Refresh lists them.
        m_targets.erase(
            std::remove_if(m_targets.begin(), m_targets.end(), [](MonsterCell* c) { return !shown(c); }),
            m_targets.end());
        // Nothing selected any more (cleared, or the last target died): one target again.
        if (!shown(m_board->selectedCell) || m_targets.empty()) {
            m_several = false;
            m_targets.clear();
        }
    }
    Refresh();
}

void HitPointsCtrl::Refresh()
{
    if (!m_board)
        return;
    std::vector<MonsterCell*> targets = Targets();
    // Goes over the whole board, not just the targets, so that cells which are no longer targets
    // lose their mark. With a single target no cell is marked.
    for (MonsterCell* cell : m_board->cells())
        if (cell)
            set_flag(&cell->element(), "targeted",
                m_several && std::find(targets.begin(), targets.end(), cell) != targets.end());
    set_flag(view.several, "on", m_several);
    if (view.several)
        view.several->set_title(m_several ? msg::numbers::several_on() : msg::numbers::several_off());

    std::vector<std::string> names;
    MonsterCell* unknown = nullptr;
    for (MonsterCell* cell : targets) {
        names.push_back(NameOf(*cell));
        int max = MaxOf(*cell);
        // A target with a known maximum is listed with its points, another by name alone. The
        // first one without a maximum brings up the field for typing it.
        if (max > 0)
            names.back() = msg::numbers::target_hp(names.back(), hitpoints::HpText(HpOf(*cell), max));
        else if (!unknown)
            unknown = cell;
    }
    std::string listed;
    for (const std::string& n : names)
        listed += (listed.empty() ? "" : ", ") + n;
    plat::set_text(view.targets, listed);
    if (view.hp_row)
        view.hp_row->set_shown(unknown != nullptr);
    if (unknown)
        plat::set_text(view.hp_caption, msg::numbers::hp_of(NameOf(*unknown)));
    // The position of a button in view.types is the value of its DamageType, so the buttons must
    // be stored in enum order with None first.
    for (size_t t = 0; t < view.types.size(); ++t)
        set_flag(view.types[t], "on", static_cast<int>(t) == static_cast<int>(m_type));

    // The panel follows the selected monster alone, even with several targets, and its hit points
    // stay hidden while no maximum is known.
    MonsterCell* selected = shown(m_board->selectedCell) ? m_board->selectedCell : nullptr;
    int max = selected ? MaxOf(*selected) : 0;
    if (view.panel_hp) {
        view.panel_hp->element().set_shown(max > 0);
        plat::set_text(view.panel_hp, max > 0 ? hitpoints::HpText(HpOf(*selected), max) : std::string());
    }
}
