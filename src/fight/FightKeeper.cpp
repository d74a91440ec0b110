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

#include <algorithm>
#include <climits>

namespace {

bool shown(const MonsterCell* cell)
{
    return cell && cell->element().is_shown();
}

// The same monster in a cell: the same catalogue entry, or the same creature.
bool same_monster(const fight::Cell& a, const fight::Cell& b)
{
    return a.monster == b.monster && a.creature == b.creature;
}

void set_text(plat::Label* label, const std::string& text)
{
    if (label)
        label->set_text(text);
}

// The element's style with one word on or off.
void set_flag(plat::Element* e, const std::string& word, bool on)
{
    if (!e)
        return;
    std::string style = e->style();
    std::string padded = " " + style + " ";
    bool has = padded.find(" " + word + " ") != std::string::npos;
    if (on && !has)
        style += " " + word;
    else if (!on && has)
        style = padded.replace(padded.find(" " + word + " "), word.size() + 2, " ").substr(1);
    while (!style.empty() && style.back() == ' ')
        style.pop_back();
    e->set_style(style);
}

// The next number of a kind for the monster joining cell self. A count at its
// top (a damaged record) gives no higher one: the joining monster takes the
// lowest number no other of its kind on the board has.
int next_number(fight::State& state, const std::string& name, size_t self)
{
    int& count = state.numbers[name];
    if (count < INT_MAX)
        return ++count;
    for (int n = 1;; ++n) {
        bool taken = false;
        for (size_t i = 0; i < state.cells.size(); ++i) {
            const fight::Cell& c = state.cells[i];
            taken = taken || (i != self && c.shown && c.name == name && c.number == n);
        }
        if (!taken)
            return n;
    }
}

// What a reload says of monsters of the saved fight that have no definition
// now: a creature of the game master's own deleted since, or a monster of the
// app that this version no longer has.
std::string LeftTheBoard(int creatures, int monsters)
{
    if (creatures + monsters > 1)
        return std::to_string(creatures + monsters)
            + (monsters == 0 ? " creatures of the saved fight are no longer there; they left the board"
                    : creatures == 0
                    ? " monsters of the saved fight are not in this version of the app; they left the board"
                    : " monsters of the saved fight are no longer there; they left the board");
    return creatures == 1
        ? "A creature of the saved fight is no longer there; it left the board"
        : "A monster of the saved fight is not in this version of the app; it left the board";
}

// Names one after the other as a sentence says them: "A", "A and B", "A, B and C".
std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

std::string RoundsText(int rounds)
{
    return std::to_string(rounds) + (rounds == 1 ? " round" : " rounds");
}

} // namespace

void FightKeeper::on_create()
{
    m_board = scene().find_instance<MonsterManager>();
    m_dice = scene().find_instance<DicesCtrl>();
    m_creatures = scene().find_instance<OwnCreatures>();
    m_claim = scene().find_instance<FightClaim>();
    if (m_board)
        m_board->AddObserver(this);
    scene().add_input_observer(this);
    m_record.bind(scene());
    m_heroes = m_record.LoadHeroes();
    m_once_per_fight = scene().services().prefs->get_int(kInitiativeKey, 0) == 1;
}

void FightKeeper::on_first_frame()
{
    m_record.ready();
    bool gone = false;
    if (auto saved = m_record.LoadFight()) {
        m_history = std::move(saved->history);
        Apply(saved->state);
        // A creature deleted since the fight was stored has no definition to show.
        int creatures = 0;
        int monsters = 0;
        for (size_t i = 0; i < m_state.cells.size(); ++i)
            if (saved->state.cells[i].shown && !m_state.cells[i].shown)
                ++(saved->state.cells[i].creature.empty() ? monsters : creatures);
        gone = creatures + monsters > 0;
        if (gone)
            plat::Notify(scene(), LeftTheBoard(creatures, monsters));
    }
    // The board's starting cell takes its monster in its own first step, later in
    // this frame: the fight is read from the board once the frame is over.
    scene().start_task([this, waited = false, gone]() mutable {
        if (!waited) {
            waited = true;
            return plat::Await::EndOfFrame;
        }
        Capture();
        Refresh();
        // The stored fight is the board without them: told once, not at every reload.
        if (gone)
            ScheduleSave();
        return plat::Await::Done;
    });
}

// --- Watching ---

void FightKeeper::MonsterJoined(MonsterCell& cell)
{
    int i = IndexOf(cell);
    if (i < 0 || !cell.monster)
        return;
    fight::Cell& c = m_state.cells[static_cast<size_t>(i)];
    c.name = cell.monster->name;
    c.number = next_number(m_state, c.name, static_cast<size_t>(i));
    c.conditions.clear();
    // A monster that joins a running round takes its place by its own roll.
    if (m_state.round > 0 && m_dice)
        m_dice->RollInitForM(&cell);
}

void FightKeeper::MonsterLeft(MonsterCell& cell)
{
    int i = IndexOf(cell);
    if (i >= 0)
        m_state.cells[static_cast<size_t>(i)].conditions.clear();
}

void FightKeeper::BoardCleared()
{
    m_cleared = true;
    // A cleared board is a new fight: numbers, round and conditions start again.
    for (fight::Cell& c : m_state.cells) {
        c.number = 0;
        c.conditions.clear();
    }
    m_state.numbers.clear();
    m_state.round = 0;
    m_state.turn.reset();
}

void FightKeeper::BeforeInput(plat::Element&)
{
    m_in_input = true;
    m_cleared = false;
    m_step_label.clear();
    m_said.reset();
    ++m_input_serial;
    m_replayed = false;
    Capture();
    m_before = m_state;
    m_selected_before = m_board && m_board->selectedCell ? IndexOf(*m_board->selectedCell) : -1;
}

void FightKeeper::AfterInput(plat::Element& target)
{
    m_in_input = false;
    Capture();
    if (!m_replayed && m_state != m_before) {
        m_last_change = m_said ? *m_said : Describe(m_before, m_state, m_cleared);
        m_history.push_back(
            { m_step_label.empty() ? LabelFor(target.name(), m_before, m_state) : m_step_label, m_before });
        if (m_history.size() > kMaxHistory)
            m_history.erase(m_history.begin());
        ScheduleSave();
    } else if (m_replayed) {
        ScheduleSave();
    }
    m_replayed = false;
    Refresh();
}

void FightKeeper::Capture()
{
    if (!m_board)
        return;
    auto cells = m_board->cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        fight::Cell& c = m_state.cells[i];
        MonsterCell* cell = cells[i];
        c.shown = shown(cell) && cell->monster;
        if (!c.shown)
            continue;
        std::string was = c.creature;
        c.monster = CatalogueIndex(cell->monster);
        c.creature = c.monster < 0 && m_creatures ? m_creatures->IdOf(cell->monster) : std::string();
        // A creature renamed while it stands here keeps its kind's count under the new name.
        if (!was.empty() && was == c.creature && c.name != cell->monster->name)
            if (auto old = m_state.numbers.find(c.name); old != m_state.numbers.end()) {
                int& count = m_state.numbers[cell->monster->name];
                count = std::max(count, old->second);
            }
        c.name = cell->monster->name;
        c.life = static_cast<int>(cell->lifebarValue);
        c.initiative = cell->init_result;
        // The monster the board starts with joined before anyone watched.
        if (c.number == 0)
            c.number = next_number(m_state, c.name, i);
    }
}

// --- Controls ---

void FightKeeper::Undo()
{
    if (m_history.empty()) {
        plat::Notify(scene(), "Nothing to undo");
        return;
    }
    fight::Step step = std::move(m_history.back());
    m_history.pop_back();
    Apply(step.before);
    plat::Notify(scene(), "Undid: " + step.label);
    if (m_in_input) {
        m_replayed = true;
    } else {
        ScheduleSave();
        Refresh();
    }
}

fight::Cell* FightKeeper::EditCell(const MonsterCell& cell)
{
    int i = IndexOf(cell);
    return i < 0 ? nullptr : &m_state.cells[static_cast<size_t>(i)];
}

void FightKeeper::NameStep(const std::string& label, std::optional<std::string> said)
{
    if (!m_in_input)
        return;
    m_step_label = label;
    m_said = std::move(said);
}

void FightKeeper::NewFight()
{
    if (m_board)
        m_board->ResetBoard();
}

void FightKeeper::LoadState(const fight::State& state, const std::string& label)
{
    Capture();
    fight::State before = m_state;
    // The conditions it brings count their rounds from the round it starts in.
    fight::State loaded = state;
    for (fight::Cell& c : loaded.cells)
        for (conditions::Condition& k : c.conditions)
            k.since = std::max(loaded.round, 1);
    Apply(loaded);
    if (m_in_input) {
        // The input's end records the step, by comparing, under this label.
        m_step_label = label;
        return;
    }
    m_last_change = Describe(before, m_state, false);
    m_history.push_back({ label, std::move(before) });
    if (m_history.size() > kMaxHistory)
        m_history.erase(m_history.begin());
    ScheduleSave();
    Refresh();
}

void FightKeeper::ChangeSelectedMonster()
{
    if (!m_board || !shown(m_board->selectedCell))
        return;
    MonsterCell& cell = *m_board->selectedCell;
    Capture();
    std::string was = DisplayName(cell);
    m_board->NextCharOnSelected();
    Capture();
    std::string said = was + " became " + DisplayName(cell);
    if (m_in_input)
        m_step_label = said;
    plat::Notify(scene(), said);
}

void FightKeeper::NextRound()
{
    Capture();
    // Who had not had their turn when the round was cut short, in their order.
    std::vector<std::string> waiting;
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
    std::string said = BeginRound();
    if (!waiting.empty())
        said = "Round " + std::to_string(m_state.round) + (rolls ? ": initiative rolled again; " : ": ")
            + joined(waiting) + " had not acted. Undo to go back" + (said.empty() ? "" : ". " + said);
    if (!said.empty())
        plat::Notify(scene(), said);
}

void FightKeeper::StartRound()
{
    if (std::string said = BeginRound(); !said.empty())
        plat::Notify(scene(), said);
}

std::string FightKeeper::BeginRound()
{
    Capture();
    m_state.round = std::max(m_state.round, 0) + 1;
    std::vector<fight::TurnKey> order = Order();
    m_state.turn.reset();
    return order.empty() ? std::string() : BeginTurn(order.front());
}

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
    if (next == order.end()) {
        ++m_state.round;
        next = order.begin();
    }
    if (std::string said = BeginTurn(*next); !said.empty())
        plat::Notify(scene(), said);
}

std::string FightKeeper::BeginTurn(const fight::TurnKey& key)
{
    m_state.turn = key;
    if (key.id < 1 || key.id > 6)
        return {};
    fight::Cell& c = m_state.cells[static_cast<size_t>(key.id - 1)];
    std::string said;
    for (conditions::Kind kind : conditions::StartOfTurn(c.conditions, m_state.round)) {
        std::string who = fight::DisplayName(m_state, key.id - 1);
        said += (said.empty() ? "" : ". ")
            + (kind == conditions::Kind::Exhaustion ? who + " is no longer exhausted"
                                                    : who + " is no longer " + conditions::Name(kind));
    }
    return said;
}

std::string FightKeeper::NameOf(const fight::TurnKey& key) const
{
    if (key.id == fight::kLairId)
        return fight::kLairName;
    if (key.id >= fight::kHeroBase) {
        auto h = static_cast<size_t>(key.id - fight::kHeroBase);
        return h < m_heroes.size() ? m_heroes[h].name : std::string();
    }
    return fight::DisplayName(m_state, key.id - 1);
}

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
    conditions::List& list = m_state.cells[static_cast<size_t>(i)].conditions;
    bool had = conditions::Find(list, kind) != nullptr;
    conditions::Toggle(list, kind, 0);
    // Its rounds are counted by the round counter from this round on (the
    // fight's first round, when it is set before the fight).
    if (!had)
        for (conditions::Condition& c : list)
            if (c.kind == kind)
                c.since = std::max(m_state.round, 1);
}

void FightKeeper::SetConditionRounds(conditions::Kind kind, int rounds)
{
    if (!m_board || !shown(m_board->selectedCell))
        return;
    conditions::List& list = m_state.cells[static_cast<size_t>(IndexOf(*m_board->selectedCell))].conditions;
    auto it = std::find_if(
        list.begin(), list.end(), [kind](const conditions::Condition& c) { return c.kind == kind; });
    if (it == list.end())
        return;
    it->rounds = std::clamp(rounds, 0, 99);
    // A duration set or changed counts from the round it is set in.
    it->since = std::max(m_state.round, 1);
    Refresh();
}

int FightKeeper::ConditionRounds(conditions::Kind kind) const
{
    if (!m_board || !shown(m_board->selectedCell))
        return -1;
    const conditions::Condition* c = conditions::Find(
        m_state.cells[static_cast<size_t>(IndexOf(*m_board->selectedCell))].conditions, kind);
    return c ? c->rounds : -1;
}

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

void FightKeeper::SetHeroInitiative(int index, int initiative)
{
    if (index < 0 || index >= static_cast<int>(m_heroes.size()))
        return;
    m_heroes[static_cast<size_t>(index)].initiative = initiative;
    SaveHeroes();
    Refresh();
}

// --- Restoring, saving, showing ---

void FightKeeper::Apply(const fight::State& state)
{
    if (!m_board)
        return;
    m_board->MuteObservers(true);
    m_board->UnselectAllMCells();
    fight::State applied = state;
    auto cells = m_board->cells();
    int in_use = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        MonsterCell* cell = cells[i];
        fight::Cell& c = applied.cells[i];
        Monster* m = c.shown ? Resolve(c) : nullptr;
        if (!cell)
            continue;
        if (!m) {
            c.shown = false;
            if (cell->element().is_shown())
                cell->HideCell();
            continue;
        }
        cell->element().show();
        cell->ChangeMonsterTo(m);
        cell->RestoreLife(static_cast<float>(c.life));
        cell->SetInitiativeOFMC(c.initiative);
        ++in_use;
    }
    m_board->cellsBeingUsed = in_use;
    // A row shows while one of its cells does, as after the board's own adds and deaths.
    auto row_shown
        = [&](int a, int b, int c) { return shown(cells[a]) || shown(cells[b]) || shown(cells[c]); };
    if (in_use > 0) {
        if (m_board->top_line)
            m_board->top_line->element().set_shown(row_shown(0, 1, 4));
        if (m_board->bot_line)
            m_board->bot_line->element().set_shown(row_shown(2, 3, 5));
    }
    m_board->MuteObservers(false);
    m_state = std::move(applied);
    ReapplyWhenStarted();
}

void FightKeeper::ReapplyWhenStarted()
{
    auto cells = m_board->cells();
    bool waiting = std::any_of(
        cells.begin(), cells.end(), [](MonsterCell* c) { return shown(c) && !c->has_started(); });
    if (!waiting)
        return;
    fight::State target = m_state;
    scene().start_task([this, target, serial = m_input_serial]() {
        auto cells = m_board->cells();
        if (std::any_of(
                cells.begin(), cells.end(), [](MonsterCell* c) { return shown(c) && !c->has_started(); }))
            return plat::Await::EndOfFrame;
        // Only if nobody has played meanwhile: a tap since then is the newer truth.
        if (serial == m_input_serial) {
            for (size_t i = 0; i < cells.size(); ++i) {
                const fight::Cell& c = target.cells[i];
                if (c.shown && shown(cells[i])) {
                    cells[i]->RestoreLife(static_cast<float>(c.life));
                    cells[i]->SetInitiativeOFMC(c.initiative);
                }
            }
            Refresh();
        }
        return plat::Await::Done;
    });
}

// The copy is written once the frame of the change has been drawn: the tap
// shows at once, and a burst of changes in one frame is one write.
void FightKeeper::ScheduleSave()
{
    if (m_save_pending)
        return;
    m_save_pending = true;
    scene().start_task([this, waited = false]() mutable {
        if (!waited) {
            waited = true;
            return plat::Await::EndOfFrame;
        }
        m_save_pending = false;
        Save();
        return plat::Await::Done;
    });
}

void FightKeeper::Save()
{
    // A tab that another one took the fight from never writes over the newer fight.
    if (m_claim && !m_claim->InUse())
        return;
    // What storage could not keep is dropped here too: an undo reaches only
    // as far as the fight a reload brings back. A fight not stored at all
    // keeps its whole history for this session.
    std::optional<std::size_t> kept = m_record.SaveFight(m_state, m_history);
    if (kept && *kept < m_history.size()) {
        m_history.erase(m_history.begin(), m_history.end() - static_cast<std::ptrdiff_t>(*kept));
        Refresh();
    }
}

void FightKeeper::SaveHeroes()
{
    m_heroes = m_record.SaveHeroes(m_heroes);
}

void FightKeeper::TakeStored()
{
    m_heroes = m_record.LoadHeroes();
    if (auto saved = m_record.LoadFight()) {
        m_history = std::move(saved->history);
        Apply(saved->state);
    }
    Refresh();
    // No step of this tab's own: the fight it had is not one undo away.
    m_replayed = m_replayed || m_in_input;
}

void FightKeeper::Refresh()
{
    if (!m_board)
        return;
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
    if (view.undo)
        view.undo->set_clickable(!m_history.empty());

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

std::string FightKeeper::LabelFor(
    const std::string& target, const fight::State& before, const fight::State& after) const
{
    std::string selected
        = m_selected_before >= 0 ? fight::DisplayName(before, m_selected_before) : "the board";
    struct Named {
        const char* element;
        const char* label;
        bool on_selected;
    };
    static const Named kNamed[] = {
        { "weakHitBt", "weak hit on ", true },
        { "normalHitBt", "normal hit on ", true },
        { "heavyHitBt", "heavy hit on ", true },
        { "generateBt", "generated encounter", false },
        { "nextRoundBt", "new round", false },
        { "nextTurnBt", "turn step", false },
        { "newFightBt", "new fight", false },
    };
    for (const Named& n : kNamed)
        if (target == n.element)
            return n.on_selected ? n.label + selected : n.label;
    if ((target.rfind("conditionBt_", 0) == 0 || target.rfind("conditionRounds", 0) == 0)
        && m_selected_before >= 0) {
        const auto& was = before.cells[static_cast<size_t>(m_selected_before)].conditions;
        const auto& now = after.cells[static_cast<size_t>(m_selected_before)].conditions;
        for (int k = 0; k < conditions::kCount; ++k) {
            auto kind = static_cast<conditions::Kind>(k);
            const conditions::Condition* a = conditions::Find(was, kind);
            const conditions::Condition* b = conditions::Find(now, kind);
            if (a && b && a->level == b->level && a->rounds != b->rounds)
                return std::string(conditions::Name(kind))
                    + (b->rounds > 0 ? " for " + RoundsText(b->rounds) + " on " : " until removed on ")
                    + selected;
            if ((a == nullptr) != (b == nullptr) || (a && b && !(*a == *b)))
                return std::string(conditions::Name(kind)) + (b ? " on " : " off ") + selected;
        }
    }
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

int FightKeeper::IndexOf(const MonsterCell& cell) const
{
    if (!m_board)
        return -1;
    auto cells = m_board->cells();
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == &cell)
            return static_cast<int>(i);
    return -1;
}

int FightKeeper::CatalogueIndex(const Monster* m) const
{
    const auto& db = MonsterManager::monsterDatabase;
    auto it = std::find(db.begin(), db.end(), m);
    return it == db.end() ? -1 : static_cast<int>(it - db.begin());
}

Monster* FightKeeper::Resolve(const fight::Cell& cell) const
{
    if (!m_board)
        return nullptr;
    // A creature of the game master's own by its id, also one deleted since it
    // joined (the fight it stood in may be undone to); never a catalogue monster
    // that happens to share its name.
    if (!cell.creature.empty())
        return m_creatures ? m_creatures->DefinitionOf(cell.creature, true) : nullptr;
    // By index while the name agrees; by name when the catalogue has moved on.
    if (Monster* m = m_board->GetMonsterFromDataBase(cell.monster); m && m->name == cell.name)
        return m;
    for (Monster* m : MonsterManager::monsterDatabase)
        if (m && m->name == cell.name)
            return m;
    return nullptr;
}
