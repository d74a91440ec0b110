#pragma once

#include "board/BoardObserver.h"
#include "fight/Conditions.h"
#include "fight/FightRecord.h"
#include "fight/FightState.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Scene.h"

#include "SharedConstants.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class Button;
class Element;
class Label;
class TextField;
} // namespace plat

class OwnCreatures;
class DicesCtrl;
class Monster;
class MonsterCell;
class MonsterManager;
class FightClaim;

// Keeps the fight around the board: the monsters' numbers among their kind, the
// table's turn order with its round, the conditions on each monster, the undo
// history of every change, and the copy in the browser's storage that brings a
// fight back after a reload. It watches the board and the input; the board's
// own operations stay as they are, and a fresh start with nothing stored is the
// board's own start.
class FightKeeper : public plat::Component, public BoardObserver, public plat::InputObserver {
public:
    KC_COMPONENT(FightKeeper, plat::Component)
    // --- Undo and a new fight ---
    // Puts the fight back as it was before the last change, and says which.
    void Undo();
    // An empty board, round and numbers from the start; one undo brings the
    // fight back. Heroes stay.
    void NewFight();
    // Puts a prepared fight on the board in place of this one (a loaded
    // encounter), as one step that one undo takes back; label says what it was.
    void LoadState(const fight::State& state, const std::string& label);
    // The fight and the heroes as storage holds them, written by another tab
    // that this one takes the fight over from.
    void TakeStored();

    // --- Turn order ---
    // The next-round button: every monster rolls its initiative (with one roll
    // per fight chosen, only the fight's first press rolls), then the next
    // round starts. Pressed before every creature of the round had its turn,
    // it says who had not.
    void NextRound();
    // After every monster rolled its initiative: the next round, its first turn.
    void StartRound();
    // The next creature of the order; after the last, the next round.
    void NextTurn();
    // A chip of the order, by its place in the strip: a monster's selects it on
    // the board; a hero's opens the heroes, where its initiative is typed.
    void TapChip(int index);

    // Whether the next-round button rolls initiative now: always, unless the
    // game master chose one roll per fight and this fight has rolled it.
    bool RollsInitiative() const { return !m_once_per_fight || m_state.round <= 0; }
    // The game master's choice, stored once they make it; without it every
    // round rolls.
    void SetInitiativeOncePerFight(bool once);
    bool initiative_once_per_fight() const { return m_once_per_fight; }

    // --- The selected monster ---
    // The board's cycle to the next monster of the catalogue, from full life,
    // said in the notification ("Goblin 2 became Goblin Archer"); one step that
    // one undo takes back.
    void ChangeSelectedMonster();

    // --- Conditions of the selected monster ---
    // On or off (exhaustion one level up, off after the last); a condition
    // turned on lasts until removed.
    void ToggleCondition(conditions::Kind kind);
    // How long a condition that is on lasts, in rounds (0: until removed); each
    // condition of each monster has its own. Nothing when it is not on.
    void SetConditionRounds(conditions::Kind kind, int rounds);
    // Its rounds, or -1 when the selected monster is not under it.
    int ConditionRounds(conditions::Kind kind) const;

    // --- Heroes of the table, kept between fights ---
    // False when the name is empty or the list is full.
    bool AddHero(const std::string& name, int initiative);
    void RemoveHero(int index);
    void SetHeroInitiative(int index, int initiative);
    const std::vector<fight::Hero>& heroes() const { return m_heroes; }

    // --- What it keeps ---
    const fight::State& state() const { return m_state; }
    const std::vector<fight::Step>& history() const { return m_history; }
    // The name a cell shows, with its number once its kind is there twice.
    std::string DisplayName(const MonsterCell& cell) const;
    // The creatures of the order now, first to act first.
    std::vector<fight::TurnKey> Order() const;
    // What the last input changed on the board, in words ("Goblin 2: 16 percent",
    // "Orc joins"), for the announcements; taken once.
    std::string TakeLastChange() { return std::exchange(m_last_change, {}); }
    // The same, between two states; cleared when the board was cleared between them.
    std::string Describe(const fight::State& before, const fight::State& after, bool cleared) const;

    // Whether a monster on the board has lair actions: the order then holds the lair.
    plat::Callback<bool()> lair_present;

    // --- For the hit points typed on the pad, within the input that types them ---
    // The fight's record of a cell, to change as part of this input's step.
    fight::Cell* EditCell(const MonsterCell& cell);
    // Names the input's step for the undo button; said, when given, replaces the
    // words the change would be announced with (empty: a notification says it).
    void NameStep(const std::string& label, std::optional<std::string> said = std::nullopt);

    // --- For the scene's wiring ---
    // A control's action whose change is one undo step named before it runs, as
    // an editor names an action before doing it ("new round"). A name the
    // action gives itself (NameStep) still wins; a change that no input names
    // is a step all the same, under a plain name. Names are English: the saved
    // fight keeps them, and the undo notice says them through fight::StepText.
    plat::Callback<void()> Step(std::string name, plat::Callback<void()> act);
    // The same, named after the monster selected when the input began
    // ("heavy hit" on Goblin 2 is "heavy hit on Goblin 2").
    plat::Callback<void()> StepOnSelected(std::string name, plat::Callback<void()> act);

    // Storage keys, beside the preference keys of the rest of the app.
    static constexpr const char* kSavedFightKey = shared::kSavedFightKey;
    static constexpr const char* kUnreadableFightKey = "SavedFight.unreadable";
    static constexpr const char* kHeroesKey = "Heroes";
    static constexpr const char* kInitiativeKey = "InitiativeOncePerFight";
    static constexpr size_t kMaxHistory = fight::kMaxHistory;

    // The elements it keeps up to date, set by the scene.
    struct View {
        plat::Button* undo { nullptr };
        plat::Element* strip { nullptr };
        plat::Label* round { nullptr };
        // One chip per creature the order can hold: six monsters and the heroes.
        std::vector<plat::Element*> chips;
        std::vector<plat::Label*> chip_labels;
        std::array<plat::Element*, 6> badges {};
        // The condition buttons of the information panel, in kind order.
        std::vector<plat::Element*> condition_buttons;
        // In kind order too: each condition's duration, shown while it is on.
        std::vector<plat::Element*> condition_rows;
        std::vector<plat::Label*> condition_rounds;
        // The heroes panel: one row per hero place.
        std::vector<plat::Element*> hero_rows;
        std::vector<plat::Label*> hero_names;
        std::vector<plat::TextField*> hero_initiatives;
        plat::Element* heroes_panel { nullptr };
        // The option's caption: how often the next-round button rolls.
        plat::Label* initiative_option { nullptr };
    };
    View view;

private:
    // Finds the board and the dice and starts watching them and the input.
    void on_create() override;
    // Brings back a stored fight, or takes the board's start as the fight's.
    void on_first_frame() override;

    void MonsterJoined(MonsterCell& cell) override;
    void MonsterLeft(MonsterCell& cell) override;
    void BoardCleared() override;
    void BeforeInput(plat::Element& target) override;
    void AfterInput(plat::Element& target) override;

    // The board's part of the state (which monster, its life and initiative) read
    // from the cells; the rest of the state is this controller's own.
    void Capture();
    // Puts a state on the board, without telling anyone it changed.
    void Apply(const fight::State& state);
    // Applies it again once every cell it shows has had its first frame (whose
    // step gives a cell full life).
    void ReapplyWhenStarted();
    void ScheduleSave();
    void Save();
    void Refresh();
    void RefreshCells();
    void RefreshStrip();
    void RefreshConditions();
    void RefreshHeroes();
    // The next round's first turn; says what the turn's start ended.
    std::string BeginRound();
    // Makes it key's turn, and says what the start of the turn ended.
    std::string BeginTurn(const fight::TurnKey& key);
    // A creature of the order by name: a hero's, or a monster's with its number.
    std::string NameOf(const fight::TurnKey& key) const;
    // The step's name: the one given, else what the change shows (a monster
    // that joined) or a plain one.
    std::string StepLabel(const fight::State& before, const fight::State& after) const;
    // Names the input's step; on_selected ends it with the monster selected
    // when the input began.
    void Label(std::string label, bool on_selected);
    // Keeps the fight as it was before the input, once, before its first change.
    void Touch();
    // What the board shows, read without a look-up: equal prints, no change.
    struct CellPrint {
        const Monster* monster { nullptr };
        std::string name;
        float life { 0 };
        int initiative { 0 };
        bool shown { false };
        bool operator==(const CellPrint&) const = default;
    };
    using BoardPrint = std::array<CellPrint, 6>;
    bool PrintMatches() const;
    int IndexOf(const MonsterCell& cell) const;
    int CatalogueIndex(const Monster* m) const;
    Monster* Resolve(const fight::Cell& cell) const;
    void SaveHeroes();

    MonsterManager* m_board { nullptr };
    DicesCtrl* m_dice { nullptr };
    OwnCreatures* m_creatures { nullptr };
    FightClaim* m_claim { nullptr };
    FightRecord m_record;
    // The label of the step the input in progress makes, when it names itself.
    std::string m_step_label;
    bool m_step_on_selected { false };
    // The board as last captured: an input that leaves it as it is and changes
    // nothing of the keeper's own takes no snapshot.
    BoardPrint m_print {};
    bool m_touched { false };
    fight::State m_state;
    std::vector<fight::Step> m_history;
    std::vector<fight::Hero> m_heroes;
    fight::State m_before;
    int m_selected_before { -1 };
    bool m_in_input { false };
    bool m_replayed { false };
    bool m_save_pending { false };
    long m_input_serial { 0 };
    std::string m_last_change;
    std::optional<std::string> m_said;
    bool m_cleared { false };
    bool m_once_per_fight { false };
    // The turn whose chip was last brought into view.
    std::optional<fight::TurnKey> m_revealed_turn;
};
