// The fight keeper's words: the labels of the board and the strip, what a
// change says, and the names of undo steps.
#include "fight/FightKeeper.h"

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "dice/DicesCtrl.h"
#include "dice/GroupInitiative.h"
#include "fight/FightClaim.h"
#include "fight/OwnCreatures.h"
#include "platform/Button.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/LayoutGroup.h"
#include "platform/Notices.h"
#include "platform/PlainText.h"
#include "platform/Reveal.h"
#include "platform/TextField.h"
#include "services/SoundController.h"

#include "fight/detail/KeeperHelpers.h"
#include <algorithm>
#include <climits>

using namespace fight::detail;

void FightKeeper::Refresh()
{
    if (!m_board)
        return;
    RefreshCells();
    if (view.undo)
        view.undo->set_clickable(!m_history.empty());
    RefreshStrip();
    RefreshConditions();
    RefreshHeroes();
}

void FightKeeper::RefreshCells()
{
    auto cells = m_board->cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Whose turn it is shows on the board too, not only in the strip.
        bool turn = m_state.round > 0 && m_state.turn && m_state.turn->id == static_cast<int>(i) + 1;
        if (cells[i])
            set_flag(&cells[i]->element(), "turn", turn && shown(cells[i]));
        if (!shown(cells[i]))
            continue;
        const fight::Cell& c = m_state.cells[i];
        std::string name = fight::DisplayName(m_state, static_cast<int>(i));
        set_text(cells[i]->name_label, name);
        if (view.badges[i])
            view.badges[i]->set_title(conditions::Badges(c.conditions));
        // The cell is named by what it shows, in the order its texts stand.
        std::string title;
        if (cells[i]->init_result != 0)
            title = "Initiative " + std::to_string(cells[i]->init_result) + ", ";
        title += name + ", " + std::to_string(static_cast<int>(cells[i]->lifebarValue)) + " percent";
        for (const conditions::Condition& k : c.conditions)
            title += std::string(", ") + conditions::Name(k.kind);
        if (turn)
            title += ", current turn";
        if (m_board->selectedCell == cells[i])
            title += ", selected";
        cells[i]->element().set_title(title);
    }
}

void FightKeeper::RefreshStrip()
{
    if (view.strip)
        view.strip->set_shown(m_state.round > 0);
    set_text(view.round, "Round " + std::to_string(m_state.round));
    std::vector<fight::TurnKey> order = m_state.round > 0 ? Order() : std::vector<fight::TurnKey> {};
    for (size_t k = 0; k < view.chips.size(); ++k) {
        plat::Element* chip = view.chips[k];
        bool used = k < order.size();
        if (chip)
            chip->set_shown(used);
        if (!used)
            continue;
        const fight::TurnKey& key = order[k];
        bool hero = key.id >= fight::kHeroBase;
        std::string shown_text = std::to_string(key.initiative) + " " + NameOf(key);
        if (k < view.chip_labels.size())
            set_text(view.chip_labels[k], shown_text);
        bool current = m_state.turn && m_state.turn->id == key.id;
        set_flag(chip, "current", current);
        // Heroes and monsters look apart, and say which they are.
        set_flag(chip, "hero", hero);
        if (chip)
            chip->set_title(shown_text + (hero ? ", hero" : ", monster") + (current ? ", current turn" : ""));
        // The strip scrolls on a narrow screen: the current turn stays in view.
        if (current && chip && !(m_revealed_turn == m_state.turn)) {
            m_revealed_turn = m_state.turn;
            if (auto* reveal = chip->get<plat::Reveal>())
                reveal->reveal();
        }
    }
    if (!m_state.turn)
        m_revealed_turn.reset();
    set_text(
        view.initiative_option, m_once_per_fight ? "Initiative: once per fight" : "Initiative: every round");
}

void FightKeeper::RefreshConditions()
{
    const conditions::List* selected = nullptr;
    if (shown(m_board->selectedCell))
        selected = &m_state.cells[static_cast<size_t>(IndexOf(*m_board->selectedCell))].conditions;
    for (size_t k = 0; k < view.condition_buttons.size(); ++k) {
        auto kind = static_cast<conditions::Kind>(k);
        const conditions::Condition* on = selected ? conditions::Find(*selected, kind) : nullptr;
        set_flag(view.condition_buttons[k], "on", on != nullptr);
        if (k < view.condition_rows.size() && view.condition_rows[k])
            view.condition_rows[k]->set_shown(on != nullptr);
        if (on && k < view.condition_rounds.size())
            set_text(view.condition_rounds[k],
                on->rounds <= 0 ? std::string("Until removed") : RoundsText(on->rounds));
    }
}

void FightKeeper::RefreshHeroes()
{
    for (size_t h = 0; h < view.hero_rows.size(); ++h) {
        bool used = h < m_heroes.size();
        if (view.hero_rows[h])
            view.hero_rows[h]->set_shown(used);
        if (!used)
            continue;
        if (h < view.hero_names.size())
            set_text(view.hero_names[h], m_heroes[h].name);
        if (h < view.hero_initiatives.size() && view.hero_initiatives[h])
            view.hero_initiatives[h]->set_text(std::to_string(m_heroes[h].initiative));
    }
}

std::string FightKeeper::Describe(const fight::State& before, const fight::State& after, bool cleared) const
{
    std::vector<std::string> said;
    // A cleared board (a new fight, a generated encounter) is one sentence, not a death each.
    if (cleared)
        said.push_back("The board is cleared");
    for (size_t i = 0; i < after.cells.size(); ++i) {
        const fight::Cell& a = before.cells[i];
        const fight::Cell& b = after.cells[i];
        int n = static_cast<int>(i);
        bool same = !cleared && a.shown && b.shown && same_monster(a, b) && a.number == b.number;
        if (a.shown && !b.shown && !cleared)
            said.push_back(fight::DisplayName(before, n) + " dies");
        else if (b.shown && !same)
            said.push_back(
                (a.shown ? fight::DisplayName(after, n) + " replaces " + fight::DisplayName(before, n)
                         : fight::DisplayName(after, n) + " joins")
                + (after.round > 0 && b.initiative != 0 ? ", initiative " + std::to_string(b.initiative)
                                                        : ""));
        else if (same && b.life != a.life)
            said.push_back(fight::DisplayName(after, n) + ": " + std::to_string(b.life) + " percent");
        if (same && b.conditions != a.conditions) {
            for (const conditions::Condition& c : b.conditions)
                if (!conditions::Find(a.conditions, c.kind)
                    || !(*conditions::Find(a.conditions, c.kind) == c))
                    said.push_back(fight::DisplayName(after, n) + ": " + conditions::Name(c.kind)
                        + (c.kind == conditions::Kind::Exhaustion ? " " + std::to_string(c.level) : "")
                        + (c.rounds > 0 ? ", " + RoundsText(c.rounds) : ""));
            for (const conditions::Condition& c : a.conditions)
                if (!conditions::Find(b.conditions, c.kind))
                    said.push_back(fight::DisplayName(after, n) + ": no longer " + conditions::Name(c.kind));
        }
    }
    if (after.round != before.round && after.round > 0) {
        std::string order = "Round " + std::to_string(after.round);
        for (const fight::TurnKey& k : Order())
            order += (k == Order().front() ? ": " : ", ")
                + (k.id == fight::kLairId ? fight::kLairName
                        : k.id >= fight::kHeroBase
                        ? m_heroes[static_cast<size_t>(k.id - fight::kHeroBase)].name
                        : fight::DisplayName(after, k.id - 1))
                + " " + std::to_string(k.initiative);
        said.push_back(order);
    } else if (after.turn && !(before.turn == after.turn)) {
        const fight::TurnKey& k = *after.turn;
        said.push_back(
            (k.id == fight::kLairId            ? std::string(fight::kLairName)
                    : k.id >= fight::kHeroBase ? m_heroes[static_cast<size_t>(k.id - fight::kHeroBase)].name
                                               : fight::DisplayName(after, k.id - 1))
            + "'s turn");
    }
    std::string out;
    for (const std::string& s : said)
        out += (out.empty() ? "" : ". ") + s;
    return out;
}

std::string FightKeeper::DisplayName(const MonsterCell& cell) const
{
    return fight::DisplayName(m_state, IndexOf(cell));
}

std::string FightKeeper::StepLabel(const fight::State& before, const fight::State& after) const
{
    std::string selected
        = m_selected_before >= 0 ? fight::DisplayName(before, m_selected_before) : "the board";
    if (!m_step_label.empty())
        return m_step_on_selected ? m_step_label + selected : m_step_label;
    // A monster that joined or replaced another.
    for (size_t i = 0; i < after.cells.size(); ++i) {
        const fight::Cell& a = before.cells[i];
        const fight::Cell& b = after.cells[i];
        if (b.shown && (!a.shown || !same_monster(a, b) || a.number != b.number))
            return a.shown ? fight::DisplayName(before, static_cast<int>(i)) + " replaced by "
                    + fight::DisplayName(after, static_cast<int>(i))
                           : fight::DisplayName(after, static_cast<int>(i)) + " joined";
    }
    return "change on " + selected;
}
