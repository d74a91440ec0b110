/*
 * Tracks used legendary and recharge actions for the monsters on the board and shows those of the
 * selected one. What a monster can do is read from its stat block text on demand, while what it
 * has used lives in the fight's cell record. Button handlers change that record first and then
 * name the step. BeforeInput remembers the turn and round, and AfterInput compares them with the
 * new ones to find a turn that has begun, gives back what that turn restores, then refreshes the
 * view.
 */
#include "numbers/LegendaryCtrl.h"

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
#include "platform/Random.h"
#include "platform/SceneRefs.h"
#include "services/SoundController.h"

#include <algorithm>
#include <string_view>

namespace {

// Accepts null, so the board's selected cell can be passed in unchecked. Past this test a cell's
// monster pointer is set.
bool shown(const MonsterCell* cell)
{
    return cell && cell->element().is_shown() && cell->monster;
}

bool has(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

void LegendaryCtrl::on_create()
{
    m_board = WatchBoardAndInput(scene(), this, this);
    m_fight = scene().find_instance<FightKeeper>();
    m_library = scene().find_instance<DataFormater>();
    // The fight asks through this hook, so the answer is worked out from the board at the time of
    // the call, not stored.
    if (m_fight)
        m_fight->lair_present = [this] { return AnyLair(); };
}

bool LegendaryCtrl::AnyLair() const
{
    if (!m_board)
        return false;
    for (MonsterCell* cell : m_board->cells())
        if (shown(cell))
            if (const DataFormat* f = RecordOf(*cell);
                f && f->actions.find("\nLair Actions.") != std::string::npos)
                return true;
    return false;
}

// Reads the text line by line, and a line that fails one of the checks is skipped. "Fire Breath
// (Recharge 5-6)." has its bracket at 12, so the name is the first 11 characters and the least
// roll is 5.
std::vector<LegendaryCtrl::Recharge> LegendaryCtrl::RechargesOf(const std::string& actions)
{
    // "\nFire Breath (Recharge 5-6). ..." or "(Recharge 6)"; a recharge after a
    // rest is no roll of the turn.
    std::vector<Recharge> out;
    for (size_t start = 0; start < actions.size();) {
        size_t end = actions.find('\n', start);
        if (end == std::string::npos)
            end = actions.size();
        std::string_view line(actions.data() + start, end - start);
        start = end + 1;
        // The name runs to the line's first bracket, with no full stop in it.
        size_t open = line.find('(');
        // At least one character and a space must stand before the bracket. A full stop before it
        // means the bracket belongs to the description, not to the name.
        if (open == std::string_view::npos || open < 2 || line[open - 1] != ' '
            || line.substr(0, open).find('.') != std::string_view::npos)
            continue;
        std::string_view rest = line.substr(open);
        constexpr std::string_view kRecharge = "(Recharge ";
        if (rest.substr(0, kRecharge.size()) != kRecharge || rest.size() <= kRecharge.size())
            continue;
        char digit = rest[kRecharge.size()];
        std::string_view tail = rest.substr(kRecharge.size() + 1);
        // After the digit only ")." or "-6)." will do, so "(Recharge 5-6)." and "(Recharge 6)."
        // pass, while "(Recharge after" already fails on the digit.
        if (digit < '0' || digit > '9' || !(tail.substr(0, 2) == ")." || tail.substr(0, 4) == "-6)."))
            continue;
        // The clamp keeps the least roll between 2 and 6, so a written 1 becomes 2 and a 9 becomes
        // 6.
        out.push_back({ std::string(line.substr(0, open - 1)), std::clamp(digit - '0', 2, 6) });
    }
    return out;
}

// Null for a monster with a stat block text of its own, which therefore has no legendary, recharge
// or lair actions here. Otherwise the record is looked up by the reference name, or by the
// monster's name when that is empty.
const DataFormat* LegendaryCtrl::RecordOf(const MonsterCell& cell) const
{
    const Monster* m = cell.monster;
    if (!m || !m_library || !m->stat_block_text.empty())
        return nullptr;
    return m_library->GetInfoWithMName(m->ref_name.empty() ? m->name : m->ref_name);
}

bool LegendaryCtrl::HasLegendary(const MonsterCell& cell) const
{
    const DataFormat* f = RecordOf(cell);
    return f && !f->legend_actions.empty();
}

// Counts down from 3 and never below 0. Without a fight record nothing counts as spent, so the
// answer is 3.
int LegendaryCtrl::LegendaryLeft(const MonsterCell& cell) const
{
    const fight::Cell* c = m_fight ? m_fight->EditCell(cell) : nullptr;
    return std::max(0, kLegendaryPerRound - (c ? c->legendary_spent : 0));
}

std::vector<LegendaryCtrl::Recharge> LegendaryCtrl::RechargesOf(const MonsterCell& cell) const
{
    const DataFormat* f = RecordOf(cell);
    return f ? RechargesOf(f->actions) : std::vector<Recharge> {};
}

MonsterCell* LegendaryCtrl::Selected() const
{
    return m_board && shown(m_board->selectedCell) ? m_board->selectedCell : nullptr;
}

void LegendaryCtrl::SpendLegendary()
{
    MonsterCell* cell = Selected();
    fight::Cell* c = cell && m_fight ? m_fight->EditCell(*cell) : nullptr;
    if (!c || !HasLegendary(*cell))
        return;
    std::string who = m_fight->DisplayName(*cell);
    // Nothing has changed yet, so this way out gives a notice and names no step.
    if (LegendaryLeft(*cell) == 0) {
        plat::Notify(scene(), msg::numbers::legendary_none_left(who));
        return;
    }
    ++c->legendary_spent;
    int left = LegendaryLeft(*cell);
    m_fight->NameStep("legendary action of " + who, msg::numbers::legendary_taken(who, left));
    SoundController::PlaySound(soundsGame::click);
}

// The row counts from 0 in stat block order, the same order in which Refresh fills the rows. An
// action already waiting for its recharge is left alone, which keeps its name from being entered
// twice.
void LegendaryCtrl::UseRecharge(int row)
{
    MonsterCell* cell = Selected();
    fight::Cell* c = cell && m_fight ? m_fight->EditCell(*cell) : nullptr;
    if (!c)
        return;
    std::vector<Recharge> all = RechargesOf(*cell);
    if (row < 0 || row >= static_cast<int>(all.size())
        || has(c->recharging, all[static_cast<size_t>(row)].name))
        return;
    const std::string& name = all[static_cast<size_t>(row)].name;
    c->recharging.push_back(name);
    std::string who = m_fight->DisplayName(*cell);
    m_fight->NameStep(name + " of " + who, msg::numbers::recharge_used(who, name));
    SoundController::PlaySound(soundsGame::click);
}

// Clears the cell's counters, so that a monster joining here starts with nothing spent.
void LegendaryCtrl::MonsterJoined(MonsterCell& cell)
{
    if (fight::Cell* c = m_fight ? m_fight->EditCell(cell) : nullptr) {
        c->legendary_spent = 0;
        c->recharging.clear();
    }
}

void LegendaryCtrl::BeforeInput(plat::Element&)
{
    const fight::State* s = m_fight ? &m_fight->state() : nullptr;
    m_turn_before = s ? s->turn : std::nullopt;
    m_round_before = s ? s->round : 0;
}

// Going from round 2 to round 3 begins a turn wherever it stands in the order. Within round 2 the
// new turn must act after the remembered one, and with none remembered only a higher round counts.
void LegendaryCtrl::AfterInput(plat::Element&)
{
    const fight::State* s = m_fight ? &m_fight->state() : nullptr;
    // A turn that begins, in a later round or later in this one; an undo that
    // goes back to an earlier turn begins none.
    bool began = s && s->turn
        && (s->round > m_round_before
            || (s->round == m_round_before && m_turn_before && fight::ActsBefore(*m_turn_before, *s->turn)));
    // Turn ids 1 to 6 stand for board cells 0 to 5; other ids restore nothing here.
    if (began && s->turn->id >= 1 && s->turn->id <= 6 && m_board) {
        MonsterCell* cell = m_board->cells()[static_cast<size_t>(s->turn->id - 1)];
        if (shown(cell))
            StartOfTurn(*cell);
    }
    Refresh();
}

// Relies on the caller having found the fight, since m_fight is used unchecked.
void LegendaryCtrl::StartOfTurn(MonsterCell& cell)
{
    fight::Cell* c = m_fight->EditCell(cell);
    if (!c)
        return;
    c->legendary_spent = 0;
    std::string said;
    std::string who = m_fight->DisplayName(cell);
    // The loop runs over a list freshly read from the stat block, so erasing from the fight's list
    // inside it is harmless. Actions that were not used get no roll.
    for (const Recharge& r : RechargesOf(cell)) {
        if (!has(c->recharging, r.name))
            continue;
        int d6 = scene().services().random->range(1, 7);
        // With a least roll of 5, a 4 leaves the action used and a 5 brings it back.
        bool back = d6 >= r.least;
        if (back)
            c->recharging.erase(std::find(c->recharging.begin(), c->recharging.end(), r.name));
        said += (said.empty() ? "" : ". ")
            + (back ? msg::numbers::recharged(r.name, d6) : msg::numbers::not_recharged(r.name, d6));
    }
    if (!said.empty())
        plat::Notify(scene(), msg::numbers::recharges_said(who, said));
}

// Hides the whole box when nothing is selected or the monster has neither kind of action.
void LegendaryCtrl::Refresh()
{
    MonsterCell* cell = Selected();
    bool legendary = cell && HasLegendary(*cell);
    std::vector<Recharge> recharges = cell ? RechargesOf(*cell) : std::vector<Recharge> {};
    plat::set_shown(view.box, legendary || !recharges.empty());
    plat::set_shown(view.legendary_row, legendary);
    if (legendary) {
        int left = LegendaryLeft(*cell);
        plat::set_text(view.legendary, msg::numbers::legendary_left(left, kLegendaryPerRound));
        if (view.spend)
            view.spend->set_title(msg::numbers::legendary_spend(left));
    }
    const fight::Cell* c = cell && m_fight ? m_fight->EditCell(*cell) : nullptr;
    // Goes by the rows the scene supplied: spare rows are hidden, and actions beyond the last row
    // are not shown.
    for (size_t i = 0; i < view.recharge_rows.size(); ++i) {
        bool used = i < recharges.size();
        plat::set_shown(view.recharge_rows[i], used);
        if (!used)
            continue;
        const Recharge& r = recharges[i];
        bool spent = c && has(c->recharging, r.name);
        std::string range = r.least == 6 ? "6" : std::to_string(r.least) + "-6";
        if (i < view.recharge_labels.size())
            plat::set_text(view.recharge_labels[i],
                spent ? msg::numbers::recharge_spent(r.name, range)
                      : msg::numbers::recharge_ready(r.name, range));
        // A used action loses its button until it recharges. The label and button lists may be
        // shorter than the rows, hence the separate bounds checks.
        if (i < view.recharge_buttons.size())
            plat::set_shown(view.recharge_buttons[i], !spent);
    }
}
