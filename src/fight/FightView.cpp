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
#include "msg/Messages.h"
#include <algorithm>
#include <climits>

using namespace fight::detail;

// The one check for a board: RefreshCells and RefreshConditions use m_board without testing it, so
// they need to be reached through here or after a check of the same kind.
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
        // Done before empty cells are skipped, so that a cell whose creature has just left loses
        // its turn mark.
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
        int life = static_cast<int>(cells[i]->lifebarValue);
        // An initiative result of 0 is taken as none, and the title then leaves it out.
        std::string title = cells[i]->init_result != 0
            ? msg::fight::cell_title_initiative(cells[i]->init_result, name, life)
            : msg::fight::cell_title(name, life);
        // Each call takes the title so far and gives back a longer one. The order of the steps is
        // therefore the order of the words: name and life, conditions, current turn, selection.
        for (const conditions::Condition& k : c.conditions)
            title = msg::fight::cell_condition(title, conditions::Label(k.kind));
        if (turn)
            title = msg::fight::cell_current(title);
        if (m_board->selectedCell == cells[i])
            title = msg::fight::cell_selected(title);
        cells[i]->element().set_title(title);
    }
}

// Shows the order as chips, the k-th chip for the k-th to act. Before the first round the order is
// taken as empty, which hides every chip.
void FightKeeper::RefreshStrip()
{
    if (view.strip)
        view.strip->set_shown(m_state.round > 0);
    set_text(view.round, msg::fight::round(m_state.round));
    std::vector<fight::TurnKey> order = m_state.round > 0 ? Order() : std::vector<fight::TurnKey> {};
    for (size_t k = 0; k < view.chips.size(); ++k) {
        plat::Element* chip = view.chips[k];
        bool used = k < order.size();
        if (chip)
            chip->set_shown(used);
        // A hidden chip keeps its old text and flags; they are set again when it is next used.
        if (!used)
            continue;
        const fight::TurnKey& key = order[k];
        bool hero = key.id >= fight::kHeroBase;
        std::string shown_text = msg::fight::chip(key.initiative, NameOf(key));
        if (k < view.chip_labels.size())
            set_text(view.chip_labels[k], shown_text);
        // Compared by id alone, so the chip stays current when its initiative is changed during
        // its turn.
        bool current = m_state.turn && m_state.turn->id == key.id;
        set_flag(chip, "current", current);
        // Heroes and monsters look apart, and say which they are.
        set_flag(chip, "hero", hero);
        if (chip) {
            std::string title
                = hero ? msg::fight::chip_hero(shown_text) : msg::fight::chip_monster(shown_text);
            chip->set_title(current ? msg::fight::cell_current(title) : title);
        }
        // The strip scrolls on a narrow screen: the current turn stays in view.
        if (current && chip && !(m_revealed_turn == m_state.turn)) {
            // Remembered so that the strip scrolls once for a turn: a later refresh in the same
            // turn finds the same key and leaves the scroll position alone.
            m_revealed_turn = m_state.turn;
            if (auto* reveal = chip->get<plat::Reveal>())
                reveal->reveal();
        }
    }
    // Without a turn the memory is dropped, so the next turn is scrolled to even if its key equals
    // the last one revealed.
    if (!m_state.turn)
        m_revealed_turn.reset();
    set_text(view.initiative_option,
        m_once_per_fight ? msg::fight::initiative_once() : msg::fight::initiative_every());
}

// The buttons, rows and round texts share an index, which is also the number of the condition's
// kind; the view must list them in the enum's order. With no creature selected every button is off
// and every row hidden.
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
        // Texts of conditions that are off are left as they were, since their rows are hidden.
        if (on && k < view.condition_rounds.size())
            set_text(view.condition_rounds[k],
                on->rounds <= 0 ? msg::fight::until_removed() : RoundsText(on->rounds));
    }
}

// Row h stands for m_heroes[h], and rows past the last hero are hidden. The initiative field is
// rewritten on each refresh, so what it shows is the kept number.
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

// Compares the two states cell by cell and joins a sentence for each change with ". "; equal
// states give an empty text. The order and the heroes' names come from the keeper itself, so after
// has to be the fight as it stands now.
std::string FightKeeper::Describe(const fight::State& before, const fight::State& after, bool cleared) const
{
    std::vector<std::string> said;
    // A cleared board (a new fight, a generated encounter) is one sentence, not a death each.
    if (cleared)
        said.push_back(msg::fight::said::cleared());
    for (size_t i = 0; i < after.cells.size(); ++i) {
        const fight::Cell& a = before.cells[i];
        const fight::Cell& b = after.cells[i];
        int n = static_cast<int>(i);
        // The same creature means the same monster with the same number: Goblin 2 standing where
        // Goblin 1 stood is a replacement, not a change of life. After a clearing nothing counts
        // as the same, so whoever stands on the board now is told as new.
        bool same = !cleared && a.shown && b.shown && same_monster(a, b) && a.number == b.number;
        std::string name = fight::DisplayName(after, n);
        // The name is taken from before, where the creature still stood. A clearing skips this, as
        // its one sentence has already been said.
        if (a.shown && !b.shown && !cleared) {
            said.push_back(msg::fight::said::dies(fight::DisplayName(before, n)));
        } else if (b.shown && !same) {
            // Initiative is told only while a round runs and only when it is not 0.
            bool told = after.round > 0 && b.initiative != 0;
            std::string was = fight::DisplayName(before, n);
            said.push_back(a.shown ? (told ? msg::fight::said::replaces_initiative(name, was, b.initiative)
                                           : msg::fight::said::replaces(name, was))
                                   : (told ? msg::fight::said::joins_initiative(name, b.initiative)
                                           : msg::fight::said::joins(name)));
        } else if (same && b.life != a.life) {
            // Life is compared only for a creature that stayed; a newcomer's life is not told as a
            // change.
            said.push_back(msg::fight::said::life(name, b.life));
        }
        if (same && b.conditions != a.conditions) {
            for (const conditions::Condition& c : b.conditions) {
                // Only a condition that is equal in both states is passed over. One that is new or
                // altered is told as it is now, so exhaustion going from level 1 to 2 is said as
                // level 2.
                if (conditions::Find(a.conditions, c.kind) && *conditions::Find(a.conditions, c.kind) == c)
                    continue;
                bool exhaustion = c.kind == conditions::Kind::Exhaustion;
                std::string label = conditions::Label(c.kind);
                if (exhaustion)
                    said.push_back(c.rounds > 0 ? msg::fight::said::exhaustion_rounds(name, c.level, c.rounds)
                                                : msg::fight::said::exhaustion(name, c.level));
                else
                    said.push_back(c.rounds > 0 ? msg::fight::said::condition_rounds(name, label, c.rounds)
                                                : msg::fight::said::condition(name, label));
            }
            // The second pass goes through the old list, because a condition that has ended is no
            // longer in the new one.
            for (const conditions::Condition& c : a.conditions)
                if (!conditions::Find(b.conditions, c.kind))
                    said.push_back(msg::fight::said::no_longer(name, conditions::Label(c.kind)));
        }
    }
    // Names cells from after, where NameOf would take them from m_state.
    auto named = [&](const fight::TurnKey& k) {
        return k.id == fight::kLairId  ? msg::fight::lair()
            : k.id >= fight::kHeroBase ? m_heroes[static_cast<size_t>(k.id - fight::kHeroBase)].name
                                       : fight::DisplayName(after, k.id - 1);
    };
    // A new round tells the whole order, so the first creature's turn gets no sentence of its own.
    // The test is for a different round, not a higher one: going back from round 3 to 2 tells
    // round 2 and its order. A return to round 0 is not told here.
    if (after.round != before.round && after.round > 0) {
        std::string order;
        for (const fight::TurnKey& k : Order())
            order += (order.empty() ? "" : ", ") + msg::fight::said::order_entry(named(k), k.initiative);
        said.push_back(
            order.empty() ? msg::fight::round(after.round) : msg::fight::said::order(after.round, order));
    } else if (after.turn && !(before.turn == after.turn)) {
        said.push_back(msg::fight::said::turn(named(*after.turn)));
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

// Picks the undo step's name in three stages: the label the action gave, else the first cell with
// a new creature, else a general "change on" with the selected creature.
std::string FightKeeper::StepLabel(const fight::State& before, const fight::State& after) const
{
    // Named from the state before the step, so a creature that the step removed still has its name
    // here. A negative index means nothing was selected.
    std::string selected
        = m_selected_before >= 0 ? fight::DisplayName(before, m_selected_before) : "the board";
    if (!m_step_label.empty())
        return m_step_on_selected ? m_step_label + selected : m_step_label;
    // A monster that joined or replaced another.
    for (size_t i = 0; i < after.cells.size(); ++i) {
        const fight::Cell& a = before.cells[i];
        const fight::Cell& b = after.cells[i];
        // The first such cell decides. If one step fills cells 2 and 4, the label names only the
        // creature in cell 2.
        if (b.shown && (!a.shown || !same_monster(a, b) || a.number != b.number))
            return a.shown ? fight::DisplayName(before, static_cast<int>(i)) + " replaced by "
                    + fight::DisplayName(after, static_cast<int>(i))
                           : fight::DisplayName(after, static_cast<int>(i)) + " joined";
    }
    return "change on " + selected;
}
