// The fight keeper's turn order, conditions and heroes.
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

// Cuts the running round short and begins the next. The names of those still waiting are gathered
// first, because the roll changes the initiatives that Order reads and BeginRound replaces the
// turn they are measured against.
void FightKeeper::NextRound()
{
    Capture();
    // Who had not had their turn when the round was cut short, in their order.
    std::vector<std::string> waiting;
    // With initiatives 18, 15, 9 and 4 and the turn at 15, the creatures at 9 and 4 are waiting.
    // Before the first round nobody is.
    if (m_state.round > 0 && m_state.turn)
        for (const fight::TurnKey& k : Order())
            if (fight::ActsBefore(*m_state.turn, k))
                waiting.push_back(NameOf(k));
    bool rolls = RollsInitiative();
    if (rolls && m_board) {
        m_board->RollInitForAllMC();
        if (auto* group = scene().find_instance<GroupInitiative>())
            group->Share(*m_board);
    }
    // BeginRound raises m_state.round, so the messages below name the round that starts, not the
    // one cut short.
    std::string said = BeginRound();
    if (!waiting.empty())
        said = (rolls ? msg::fight::round_cut_rolled(m_state.round, msg::List(waiting))
                      : msg::fight::round_cut(m_state.round, msg::List(waiting)))
            + (said.empty() ? "" : ". " + said);
    if (!said.empty())
        plat::Notify(scene(), said);
}

// Unlike NextRound it rolls nothing and names nobody who was waiting; it speaks only when the
// first creature's turn ends a condition.
void FightKeeper::StartRound()
{
    if (std::string said = BeginRound(); !said.empty())
        plat::Notify(scene(), said);
}

// Gives its text back instead of showing it, so that NextRound can join it to its own sentence in
// one notice. The count goes up even when nobody is in the order: round 0 becomes 1, with no turn
// set.
std::string FightKeeper::BeginRound()
{
    Capture();
    m_state.round = std::max(m_state.round, 0) + 1;
    std::vector<fight::TurnKey> order = Order();
    // Cleared here because an empty order never reaches BeginTurn, and the last round's turn would
    // otherwise stay.
    m_state.turn.reset();
    return order.empty() ? std::string() : BeginTurn(order.front());
}

// Does nothing until a round runs. The next creature is found by comparing places, not by looking
// up the current id, so it works after the current one has left the board.
void FightKeeper::NextTurn()
{
    if (m_state.round <= 0)
        return;
    Capture();
    std::vector<fight::TurnKey> order = Order();
    if (order.empty())
        return;
    // The one after the current place, even when the current creature has left.
    auto next = m_state.turn ? std::find_if(order.begin(), order.end(),
                    [&](const fight::TurnKey& k) { return fight::ActsBefore(*m_state.turn, k); })
                             : order.begin();
    // Nobody is placed after the current turn, so the order starts again. The round must go up
    // before BeginTurn, which measures conditions against it. No initiative is rolled on this
    // path, unlike in NextRound.
    if (next == order.end()) {
        ++m_state.round;
        next = order.begin();
    }
    if (std::string said = BeginTurn(*next); !said.empty())
        plat::Notify(scene(), said);
}

// Makes key the current turn and gives one sentence for each condition that ends with it, joined
// by ". ". Heroes and the lair have no cell and so no conditions here; for them the text is empty.
std::string FightKeeper::BeginTurn(const fight::TurnKey& key)
{
    m_state.turn = key;
    if (key.id < 1 || key.id > 6)
        return {};
    fight::Cell& c = m_state.cells[static_cast<size_t>(key.id - 1)];
    std::string said;
    // The range expression is evaluated once, so StartOfTurn runs a single time for each turn
    // begun.
    for (conditions::Kind kind : conditions::StartOfTurn(c.conditions, m_state.round)) {
        std::string who = fight::DisplayName(m_state, key.id - 1);
        said += (said.empty() ? "" : ". ")
            + (kind == conditions::Kind::Exhaustion ? msg::fight::no_longer_exhausted(who)
                                                    : msg::fight::no_longer(who, conditions::Label(kind)));
    }
    return said;
}

// The lair's id, 99, lies just below kHeroBase and needs its own test: at the last line it would
// be cell index 98, for which DisplayName gives an empty name. A hero index past the list gives an
// empty name too.
std::string FightKeeper::NameOf(const fight::TurnKey& key) const
{
    if (key.id == fight::kLairId)
        return msg::fight::lair();
    if (key.id >= fight::kHeroBase) {
        auto h = static_cast<size_t>(key.id - fight::kHeroBase);
        return h < m_heroes.size() ? m_heroes[h].name : std::string();
    }
    return fight::DisplayName(m_state, key.id - 1);
}

// The index is a position in Order(), the same list RefreshStrip fills the chips from, so both
// must go on using the same order. Before the first round that list is empty and a tap does
// nothing.
void FightKeeper::TapChip(int index)
{
    std::vector<fight::TurnKey> order = m_state.round > 0 ? Order() : std::vector<fight::TurnKey> {};
    if (index < 0 || index >= static_cast<int>(order.size()) || !m_board)
        return;
    const fight::TurnKey& key = order[static_cast<size_t>(index)];
    if (key.id >= fight::kHeroBase) {
        if (view.heroes_panel)
            view.heroes_panel->show();
        SoundController::PlaySound(soundsGame::click);
        return;
    }
    // The lair's chip stands for no cell.
    if (key.id < 1 || key.id > static_cast<int>(m_board->cells().size()))
        return;
    if (MonsterCell* cell = m_board->cells()[static_cast<size_t>(key.id - 1)]; shown(cell))
        cell->SelectThisMCell();
}

void FightKeeper::SetInitiativeOncePerFight(bool once)
{
    m_once_per_fight = once;
    scene().services().prefs->set_int(kInitiativeKey, once ? 1 : 0);
    Refresh();
}

// Built afresh on each call from the board's cells and the heroes, not from m_state. Places run on
// from the cells to the heroes, so ties are always settled: cell 1 with initiative 15 and bonus 2
// is {1, 15, 2, 0}, the first hero with 15 is {100, 15, 0, 6}, and the cell acts first.
std::vector<fight::TurnKey> FightKeeper::Order() const
{
    std::vector<fight::TurnKey> order;
    if (!m_board)
        return order;
    auto cells = m_board->cells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (shown(cells[i]) && cells[i]->monster)
            order.push_back({ static_cast<int>(i) + 1, cells[i]->init_result, cells[i]->monster->bonus_init,
                static_cast<int>(i) });
    for (size_t h = 0; h < m_heroes.size(); ++h)
        order.push_back({ fight::kHeroBase + static_cast<int>(h), m_heroes[h].initiative, 0,
            static_cast<int>(cells.size() + h) });
    // The lowest bonus and the last place put the lair behind everybody else who has 20.
    if (lair_present && lair_present())
        order.push_back({ fight::kLairId, 20, INT_MIN, INT_MAX });
    std::stable_sort(order.begin(), order.end(), fight::ActsBefore);
    return order;
}

void FightKeeper::ToggleCondition(conditions::Kind kind)
{
    if (!m_board || !shown(m_board->selectedCell))
        return;
    int i = IndexOf(*m_board->selectedCell);
    Touch();
    conditions::List& list = m_state.cells[static_cast<size_t>(i)].conditions;
    // Asked before the toggle, as the list no longer tells afterwards whether the condition is
    // new.
    bool had = conditions::Find(list, kind) != nullptr;
    conditions::Toggle(list, kind, 0);
    // Find runs again after the toggle, so the text tells the new state. It ends with a space
    // because StepLabel adds the selected creature's name.
    Label(std::string(conditions::Name(kind)) + (conditions::Find(list, kind) ? " on " : " off "), true);
    // Its rounds are counted by the round counter from this round on (the
    // fight's first round, when it is set before the fight).
    if (!had)
        for (conditions::Condition& c : list)
            if (c.kind == kind)
                c.since = std::max(m_state.round, 1);
}

// Changes only a condition the selected creature already has. 0 rounds stands for "until removed".
void FightKeeper::SetConditionRounds(conditions::Kind kind, int rounds)
{
    if (!m_board || !shown(m_board->selectedCell))
        return;
    conditions::List& list = m_state.cells[static_cast<size_t>(IndexOf(*m_board->selectedCell))].conditions;
    auto it = std::find_if(
        list.begin(), list.end(), [kind](const conditions::Condition& c) { return c.kind == kind; });
    // Below "until removed" or above the most is no change, and no step.
    if (it == list.end() || it->rounds == std::clamp(rounds, 0, 99))
        return;
    // The iterator found above is used after this call, so Touch must leave this list's elements
    // where they are.
    Touch();
    it->rounds = std::clamp(rounds, 0, 99);
    Label(std::string(conditions::Name(kind))
            + (it->rounds > 0 ? " for " + RoundsKey(it->rounds) + " on " : " until removed on "),
        true);
    // A duration set or changed counts from the round it is set in.
    it->since = std::max(m_state.round, 1);
    Refresh();
}

// -1 means no creature is selected or it lacks the condition; 0 means it lasts until removed.
int FightKeeper::ConditionRounds(conditions::Kind kind) const
{
    if (!m_board || !shown(m_board->selectedCell))
        return -1;
    const conditions::Condition* c = conditions::Find(
        m_state.cells[static_cast<size_t>(IndexOf(*m_board->selectedCell))].conditions, kind);
    return c ? c->rounds : -1;
}

// An empty name or a full list fails without a word; a name that is not a plain line is also
// explained in a notice.
bool FightKeeper::AddHero(const std::string& name, int initiative)
{
    if (name.empty() || m_heroes.size() >= static_cast<size_t>(fight::kMaxHeroes))
        return false;
    if (!plain::IsPlainLine(name)) {
        plat::Notify(scene(), plain::NameProblem(name));
        return false;
    }
    m_heroes.push_back({ name, initiative });
    SaveHeroes();
    Refresh();
    return true;
}

void FightKeeper::RemoveHero(int index)
{
    if (index < 0 || index >= static_cast<int>(m_heroes.size()))
        return;
    m_heroes.erase(m_heroes.begin() + index);
    SaveHeroes();
    Refresh();
}

// Order reads m_heroes directly, so the refresh already shows the hero at the new place.
void FightKeeper::SetHeroInitiative(int index, int initiative)
{
    if (index < 0 || index >= static_cast<int>(m_heroes.size()))
        return;
    m_heroes[static_cast<size_t>(index)].initiative = initiative;
    SaveHeroes();
    Refresh();
}

// --- Restoring, saving, showing ---
