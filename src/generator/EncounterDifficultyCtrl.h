#pragma once

#include "generator/EncounterDifficulty.h"
#include "platform/Callback.h"
#include "platform/Component.h"

#include <array>
#include <string>

namespace plat {
class Dropdown;
class Element;
class Label;
} // namespace plat

class Generator;
class Monster;
class MonsterManager;
class PanelCtrl;

// The difficulty of the fight on the board for the party: the total XP of the
// monsters in the shown cells, rated against the budget of the generator's
// party level and the party size. It follows the board by looking at it once a
// frame rather than hooking into the board's operations, so every way the board
// can change (taps, the gallery, the generator, the tutorials) is covered; it
// recomputes only when the shown monsters or the party changed. It also shows
// what the generator aims for at the chosen level, and keeps the party size.
class EncounterDifficultyCtrl : public plat::Component {
public:
    KC_COMPONENT(EncounterDifficultyCtrl, plat::Component)
    // --- Controls ---
    // The party-size dropdown: takes and stores a size of 1 to 8; any other is refused.
    void SetPartySize(int size);
    // The difficulty line: its figures in one line, in the bottom notification.
    void ExplainDifficulty();

    // --- What is shown now ---
    // The size picked and stored; until the user picks one, the number of
    // heroes typed into the turn order, when there are any.
    int party_size() const;
    int total_xp() const { return m_total_xp; }
    Difficulty difficulty() const { return m_difficulty; }
    // The one line the difficulty line explains itself with.
    std::string Explanation() const;

    // --- Set by the scene; any left out is skipped ---
    // The main screen's line: the total and its band, then the party it is
    // rated for; and the button they sit on (its accessible name).
    plat::Label* boardLine { nullptr };
    plat::Label* boardParty { nullptr };
    plat::Element* boardButton { nullptr };
    // The generator panel's line of what a generation aims for.
    plat::Label* aimLine { nullptr };
    // Options "1" to "8": the party size minus one is the option index.
    plat::Dropdown* partySizeDropd { nullptr };
    // How many heroes the turn order holds: the fight keeps them, a floor above.
    plat::Callback<int()> heroes_at_table;

private:
    // What the figures are computed from.
    struct Inputs {
        std::array<const Monster*, 6> monsters {};
        float party_level { 1 };
        int party_size { kDefaultPartySize };
        bool operator==(const Inputs&) const = default;
    };

    // Finds the board, the generator, the panel controller and the fight.
    void on_create() override;
    // Before the first frame: restores the stored party size into its dropdown.
    void on_first_frame() override;
    // Every frame: recomputes and redraws when the inputs changed.
    void on_frame() override;

    Inputs Read() const;
    void Show(const Inputs& in);
    int MonstersOnBoard() const;

    MonsterManager* m_board { nullptr };
    Generator* m_generator { nullptr };
    PanelCtrl* m_panel { nullptr };
    int m_party_size { kDefaultPartySize };
    // A valid size is stored: the user picked it, and the heroes do not count.
    bool m_size_picked { false };
    Inputs m_shown;
    bool m_has_shown { false };
    int m_total_xp { 0 };
    Difficulty m_difficulty { Difficulty::Low };
};
