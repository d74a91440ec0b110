#pragma once

#include "board/BoardObserver.h"
#include "fight/FightState.h"
#include "platform/Component.h"
#include "platform/Scene.h"

#include <optional>
#include <string>
#include <vector>

namespace plat {
class Element;
class Label;
} // namespace plat

struct DataFormat;
class DataFormater;
class FightKeeper;
class MonsterCell;
class MonsterManager;

// What a monster's stat block gives it beyond a turn of its own: legendary
// actions (3 a round, back at the start of its turn, spent one by one) and
// actions that recharge ("Fire Breath (Recharge 5-6)": once used, a d6 at the
// start of each of its turns brings it back). Shown in the monster
// information; each change is a step of the fight that undo takes back.
class LegendaryCtrl : public plat::Component, public BoardObserver, public plat::InputObserver {
public:
    static constexpr int kLegendaryPerRound = 3;
    static constexpr int kRechargeRows = 3;

    // A recharge action of a stat block: its name and the least d6 that brings it back.
    struct Recharge {
        std::string name; // "Fire Breath"
        int least { 6 };
    };
    // The actions of a stat block's text whose name carries a recharge.
    static std::vector<Recharge> RechargesOf(const std::string& actions);

    // --- The selected monster ---
    void SpendLegendary();
    // Marks the recharge action of row i as used.
    void UseRecharge(int row);

    bool HasLegendary(const MonsterCell& cell) const;
    // A monster on the board has lair actions: the turn order holds its lair.
    bool AnyLair() const;
    int LegendaryLeft(const MonsterCell& cell) const;
    std::vector<Recharge> RechargesOf(const MonsterCell& cell) const;

    // The elements it keeps up to date, set by the scene.
    struct View {
        plat::Element* box { nullptr };
        plat::Element* legendary_row { nullptr };
        plat::Label* legendary { nullptr };
        plat::Element* spend { nullptr };
        std::vector<plat::Element*> recharge_rows;
        std::vector<plat::Label*> recharge_labels;
        std::vector<plat::Element*> recharge_buttons;
    };
    View view;

    void Refresh();

private:
    // Finds the board, the fight and the stat blocks.
    void on_create() override;

    void MonsterJoined(MonsterCell& cell) override;
    void BeforeInput(plat::Element&) override;
    void AfterInput(plat::Element&) override;

    // The monster's turn begins: its legendary actions come back, its used
    // recharge actions roll their d6.
    void StartOfTurn(MonsterCell& cell);
    const DataFormat* RecordOf(const MonsterCell& cell) const;
    MonsterCell* Selected() const;

    MonsterManager* m_board { nullptr };
    FightKeeper* m_fight { nullptr };
    DataFormater* m_library { nullptr };
    std::optional<fight::TurnKey> m_turn_before;
    int m_round_before { 0 };
};
