#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "services/SoundController.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class LayoutGroup;
} // namespace plat

class BoardObserver;
class CharHolderComponent;
class DicesCtrl;
class Generator;
class Monster;
class MonsterCell;
class PanelCtrl;

// The encounter board: six fixed cells in two rows, the one selected cell and
// the bottom bar that follows it, and the process-wide monster catalogue. New
// monsters go into the first free cell; the damage buttons and every change of
// monster go to the selected cell.
class MonsterManager : public plat::Component {
public:
    KC_COMPONENT(MonsterManager, plat::Component)
    ~MonsterManager() override;

    // --- Catalogue ---
    // The entry at i, or nullptr when i is outside the catalogue.
    Monster* GetMonsterFromDataBase(std::int32_t i) const;
    static std::int32_t GetMonsterDatabaseSize();

    // --- Occupancy ---
    // True when at least one of the six cells is hidden.
    bool HasAvaliableCell() const;
    // The shown cells, counted from their visibility.
    std::int32_t GetNumberofCellsInUse() const;
    // Shows the first free cell and marks it selected for the rest of an add.
    void ActivateCell();
    // Adds m in a new cell with the summon sound; the generator's variant is silent.
    void AddNewMonsterToGroup(Monster* m);
    void AddNewMonsterToGroupUnrestricted(Monster* m);
    // A cell whose monster died: counts it out, hides empty rows, clears the selection.
    void RemoveCellInUse();
    // Hides all six cells; the rows stay as they are.
    void ResetBoard();

    // --- The selected cell ---
    // Puts m on the selected cell, or adds it when nothing is selected.
    void ChangeCharOnSelected(Monster* m);
    void NextCharOnSelected();
    void UnselectAllMCellsButThis(MonsterCell* mc);
    void UnselectAllMCells();
    // Selects the first shown cell as a tap would; nothing on an empty board.
    void SelectCellForTutorial();
    // Each does nothing without a selected cell that is shown.
    void WeakHitOnSelected();
    void NormalHitOnSelected();
    void HardHitOnSelected();

    // --- Monster information ---
    // The top-middle button in bottom bar mode 1: the selected monster's stored
    // rolls, then its information panel.
    void ShowSelectedMonsterInfo();
    // The full stat block of the selected monster, by its reference name when it
    // has one; opens and closes.
    void ToogleSelectedMonsterFullInfo();

    // --- The selected monster's rolls; nothing without a selected cell ---
    void Effe3BtClick();
    void ReRollTestHit();
    void ReRollDmg();
    void RollDMGForMC();
    // 0 advantage, 1 disadvantage, 2 normal; any other value only recolours.
    void SetAdvantageType(int i);
    // The next-round button: initiative for every cell that holds a monster.
    void RollInitForAllMC();

    static std::vector<Monster*> monsterDatabase;
    CharHolderComponent* charholdComp { nullptr };
    MonsterCell* cell_1 { nullptr };
    MonsterCell* cell_2 { nullptr };
    MonsterCell* cell_3 { nullptr };
    MonsterCell* cell_4 { nullptr };
    MonsterCell* cell_5 { nullptr };
    MonsterCell* cell_6 { nullptr };
    std::int32_t cellsBeingUsed { 0 };
    MonsterCell* selectedCell { nullptr };
    plat::LayoutGroup* top_line { nullptr };
    plat::LayoutGroup* bot_line { nullptr };
    plat::Color vidaBoa;
    plat::Color vidaMedia;
    plat::Color vidaCritica;

    // --- Observers of the fight (beside the board's own operations) ---
    void AddObserver(BoardObserver* observer) { m_observers.push_back(observer); }
    void NotifyJoined(MonsterCell& cell);
    void NotifyLeft(MonsterCell& cell);
    // While muted nothing is told: a fight being restored is not a fight played.
    void MuteObservers(bool muted) { m_muted = muted; }
    // The cells in fill order.
    std::array<MonsterCell*, 6> cells() const { return { cell_1, cell_2, cell_3, cell_4, cell_5, cell_6 }; }

    // The count of cells in use against the shown cells, the selection against
    // the shown cells and the bottom bar, every shown life within 1 to 100.
    std::string broken_invariant() const override;

private:
    // Finds the panel controller, sets the bottom bar to mode 0, stores itself in
    // the six cells and builds the catalogue from the active definitions under
    // the holder, before any first frame.
    void on_create() override;

    void ChangeCharOnSelectedUnrestricted(Monster* m);
    // The selected cell takes m by `change`; with none selected, m joins the board.
    void ChangeSelectedBy(Monster* m, void (MonsterCell::*change)(Monster*));
    bool ActivatedCellForAdd(const Monster* m);
    void HitSelected(void (MonsterCell::*hit)(), soundsGame sound);
    plat::LayoutGroup* RowOf(const MonsterCell* cell) const;

    // Found at creation; no board operation uses the generator.
    Generator* generator { nullptr };
    PanelCtrl* panelctrl { nullptr };
    DicesCtrl* dicesCtrl { nullptr };
    std::vector<BoardObserver*> m_observers;
    bool m_muted { false };
};
