#include "fight/FightKeeper.h"

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "board/WatchBoard.h"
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

#include "fight/StepNames.h"
#include "fight/detail/KeeperHelpers.h"
#include "msg/Messages.h"
#include <algorithm>
#include <climits>

using namespace fight::detail;

void FightKeeper::on_create()
{
    m_board = WatchBoardAndInput(scene(), this, this);
    m_dice = scene().find_instance<DicesCtrl>();
    m_creatures = scene().find_instance<OwnCreatures>();
    m_claim = scene().find_instance<FightClaim>();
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
    Touch();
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
    Touch();
    if (i >= 0)
        m_state.cells[static_cast<size_t>(i)].conditions.clear();
}

void FightKeeper::BoardCleared()
{
    Touch();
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
    m_cleared = false;
    m_step_label.clear();
    m_step_on_selected = false;
    m_said.reset();
    ++m_input_serial;
    m_replayed = false;
    m_touched = false;
    // The fight is copied only once something changes it (Touch); a board that
    // changed since the last input (a roll that landed) is read again first.
    if (!PrintMatches())
        Capture();
    m_in_input = true;
    m_selected_before = m_board && m_board->selectedCell ? IndexOf(*m_board->selectedCell) : -1;
}

void FightKeeper::AfterInput(plat::Element&)
{
    if (!m_touched && !m_replayed && PrintMatches()) {
        // Nothing of the fight changed (a search keystroke): no snapshot, no step.
        m_in_input = false;
        int selected = m_board && m_board->selectedCell ? IndexOf(*m_board->selectedCell) : -1;
        if (selected != m_selected_before)
            Refresh();
        return;
    }
    Touch();
    m_in_input = false;
    Capture();
    if (!m_replayed && m_state != m_before) {
        m_last_change = m_said ? *m_said : Describe(m_before, m_state, m_cleared);
        m_history.push_back({ StepLabel(m_before, m_state), m_before });
        if (m_history.size() > kMaxHistory)
            m_history.erase(m_history.begin());
        ScheduleSave();
    } else if (m_replayed) {
        ScheduleSave();
    }
    m_replayed = false;
    Refresh();
}

void FightKeeper::Touch()
{
    if (!m_in_input || m_touched)
        return;
    m_before = m_state;
    m_touched = true;
}

bool FightKeeper::PrintMatches() const
{
    if (!m_board)
        return true;
    auto cells = m_board->cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        const CellPrint& p = m_print[i];
        const MonsterCell* cell = cells[i];
        bool on = shown(cell) && cell->monster;
        if (on != p.shown)
            return false;
        if (on
            && (cell->monster != p.monster || cell->monster->name != p.name || cell->lifebarValue != p.life
                || cell->init_result != p.initiative))
            return false;
    }
    return true;
}

void FightKeeper::Capture()
{
    if (!m_board)
        return;
    Touch();
    auto cells = m_board->cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        fight::Cell& c = m_state.cells[i];
        MonsterCell* cell = cells[i];
        c.shown = shown(cell) && cell->monster;
        m_print[i] = c.shown
            ? CellPrint { cell->monster, cell->monster->name, cell->lifebarValue, cell->init_result, true }
            : CellPrint {};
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
        plat::Notify(scene(), msg::fight::nothing_to_undo());
        return;
    }
    fight::Step step = std::move(m_history.back());
    m_history.pop_back();
    Apply(step.before);
    plat::Notify(scene(), msg::fight::undid(fight::StepText(step.label)));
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
    Touch();
    return i < 0 ? nullptr : &m_state.cells[static_cast<size_t>(i)];
}

void FightKeeper::NameStep(const std::string& label, std::optional<std::string> said)
{
    if (!m_in_input)
        return;
    Label(label, false);
    m_said = std::move(said);
}

void FightKeeper::Label(std::string label, bool on_selected)
{
    if (!m_in_input)
        return;
    m_step_label = std::move(label);
    m_step_on_selected = on_selected;
}

plat::Callback<void()> FightKeeper::Step(std::string name, plat::Callback<void()> act)
{
    return [this, name = std::move(name), act = std::move(act)] {
        Label(name, false);
        act();
    };
}

plat::Callback<void()> FightKeeper::StepOnSelected(std::string name, plat::Callback<void()> act)
{
    return [this, name = std::move(name) + " on ", act = std::move(act)] {
        Label(name, true);
        act();
    };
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
        Label(label, false);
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
    // The step's name is stored: in English whatever the language shown.
    Label(was + " became " + DisplayName(cell), false);
    plat::Notify(scene(), msg::fight::became(was, DisplayName(cell)));
}

void FightKeeper::Apply(const fight::State& state)
{
    if (!m_board)
        return;
    Touch();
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
    scene().run_after_frame(m_save_pending, [this] { Save(); });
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
