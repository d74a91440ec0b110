#include "board/MonsterManager.h"

#include "board/BoardObserver.h"
#include "board/MonsterCell.h"
#include "catalogue/CharHolderComponent.h"
#include "catalogue/Monster.h"
#include "dice/DicesCtrl.h"
#include "generator/Generator.h"
#include "platform/Button.h"
#include "platform/Element.h"
#include "platform/LayoutGroup.h"
#include "platform/Scene.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

std::vector<Monster*> MonsterManager::monsterDatabase;

namespace {
// The board that built the catalogue now in use. The catalogue lives as long as
// the process in the app; in tests a scene ends, and its definitions with it.
const MonsterManager* catalogue_owner = nullptr;

bool shown(const MonsterCell* cell)
{
    return cell && cell->element().is_shown();
}
} // namespace

MonsterManager::~MonsterManager()
{
    if (catalogue_owner == this) {
        monsterDatabase.clear();
        catalogue_owner = nullptr;
    }
}

void MonsterManager::on_create()
{
    panelctrl = scene().find_instance<PanelCtrl>();
    dicesCtrl = scene().find_instance<DicesCtrl>();
    generator = scene().find_instance<Generator>();
    if (panelctrl)
        panelctrl->SetBotBtPanel(0);
    cellsBeingUsed = 1;
    for (MonsterCell* cell : cells())
        if (cell)
            cell->SetMonsterManager(this);

    // Active definitions only, the holder's own element included, depth first.
    monsterDatabase.clear();
    if (charholdComp)
        monsterDatabase = charholdComp->element().find_all<Monster>(plat::Hidden::Excluded);
    catalogue_owner = this;
}

Monster* MonsterManager::GetMonsterFromDataBase(std::int32_t i) const
{
    if (i < 0 || i >= GetMonsterDatabaseSize())
        return nullptr;
    return monsterDatabase[static_cast<size_t>(i)];
}

std::int32_t MonsterManager::GetMonsterDatabaseSize()
{
    return static_cast<std::int32_t>(monsterDatabase.size());
}

bool MonsterManager::HasAvaliableCell() const
{
    return GetNumberofCellsInUse() < 6;
}

std::int32_t MonsterManager::GetNumberofCellsInUse() const
{
    std::int32_t count = 0;
    for (MonsterCell* cell : cells())
        if (shown(cell))
            ++count;
    return count;
}

plat::LayoutGroup* MonsterManager::RowOf(const MonsterCell* cell) const
{
    if (cell == cell_1 || cell == cell_2 || cell == cell_5)
        return top_line;
    return bot_line;
}

void MonsterManager::ActivateCell()
{
    if (cellsBeingUsed > 5)
        return;
    for (MonsterCell* cell : cells()) {
        if (!cell || shown(cell))
            continue;
        cell->element().show();
        if (plat::LayoutGroup* row = RowOf(cell))
            row->element().show();
        ++cellsBeingUsed;
        selectedCell = cell;
        return;
    }
}

// The add's change goes to the cell ActivateCell just showed and selected. When
// it found none (every cell shown), the add ends there: handing the change on
// with nothing selected would add again, and again. No monster, or a full
// board, adds nothing.
bool MonsterManager::ActivatedCellForAdd(const Monster* m)
{
    if (!m || cellsBeingUsed > 5)
        return false;
    ActivateCell();
    return selectedCell && shown(selectedCell);
}

void MonsterManager::AddNewMonsterToGroup(Monster* m)
{
    if (!ActivatedCellForAdd(m))
        return;
    ChangeCharOnSelected(m);
    UnselectAllMCells();
    SoundController::PlaySound(soundsGame::summon);
}

void MonsterManager::AddNewMonsterToGroupUnrestricted(Monster* m)
{
    if (!ActivatedCellForAdd(m))
        return;
    ChangeCharOnSelectedUnrestricted(m);
    UnselectAllMCells();
}

void MonsterManager::ChangeCharOnSelected(Monster* m)
{
    ChangeSelectedBy(m, &MonsterCell::ChangeMonsterTo);
}

void MonsterManager::ChangeCharOnSelectedUnrestricted(Monster* m)
{
    ChangeSelectedBy(m, &MonsterCell::ChangeMonsterToUnrestricted);
}

void MonsterManager::ChangeSelectedBy(Monster* m, void (MonsterCell::*change)(Monster*))
{
    // A hidden cell is out of the fight: a change sent to it does nothing.
    if (selectedCell && !shown(selectedCell))
        return;
    if (selectedCell) {
        selectedCell->dmg_result = 0;
        (selectedCell->*change)(m);
        return;
    }
    AddNewMonsterToGroup(m);
}

void MonsterManager::NextCharOnSelected()
{
    if (!shown(selectedCell))
        return;
    selectedCell->NextMonster();
    selectedCell->dmg_result = 0;
}

void MonsterManager::UnselectAllMCellsButThis(MonsterCell* mc)
{
    if (panelctrl)
        panelctrl->SetBotBtPanel(1);
    selectedCell = mc;
    for (MonsterCell* cell : cells())
        if (cell)
            cell->UnSelectThisMCell();
}

void MonsterManager::UnselectAllMCells()
{
    if (panelctrl)
        panelctrl->SetBotBtPanel(0);
    if (!selectedCell)
        return;
    for (MonsterCell* cell : cells())
        if (cell)
            cell->UnSelectThisMCell();
    selectedCell = nullptr;
}

// The tutorials point at a monster on the board: the first one shown, which is
// cell_1 unless it has died. With the board empty nothing is selected.
void MonsterManager::SelectCellForTutorial()
{
    for (MonsterCell* cell : cells()) {
        if (shown(cell)) {
            cell->SelectThisMCell();
            return;
        }
    }
}

// One hit on the selected cell, then its sound (also after a death).
void MonsterManager::HitSelected(void (MonsterCell::*hit)(), soundsGame sound)
{
    if (!shown(selectedCell))
        return;
    (selectedCell->*hit)();
    SoundController::PlaySound(sound);
}

void MonsterManager::WeakHitOnSelected()
{
    HitSelected(&MonsterCell::TakeWeakHit, soundsGame::damage2);
}

void MonsterManager::NormalHitOnSelected()
{
    HitSelected(&MonsterCell::TakeNormalHit, soundsGame::damage2);
}

void MonsterManager::HardHitOnSelected()
{
    HitSelected(&MonsterCell::TakeHardHit, soundsGame::damage1);
}

void MonsterManager::RemoveCellInUse()
{
    if (cellsBeingUsed >= 1)
        --cellsBeingUsed;
    if (bot_line && !shown(cell_3) && !shown(cell_4) && !shown(cell_6))
        bot_line->element().hide();
    if (top_line && !shown(cell_1) && !shown(cell_2) && !shown(cell_5))
        top_line->element().hide();
    UnselectAllMCells();
}

std::string MonsterManager::broken_invariant() const
{
    int in_use = 0;
    for (MonsterCell* cell : cells()) {
        if (!shown(cell))
            continue;
        ++in_use;
        if (cell->lifebarValue < 1 || cell->lifebarValue > 100)
            return "a shown cell has life " + std::to_string(cell->lifebarValue);
    }
    if (cellsBeingUsed != in_use)
        return "cellsBeingUsed is " + std::to_string(cellsBeingUsed) + " with " + std::to_string(in_use)
            + " cells shown";
    if (selectedCell && !shown(selectedCell))
        return "the selected cell is hidden";
    if (panelctrl && panelctrl->infoPanelBt && panelctrl->damageBtsPanel) {
        bool selected = selectedCell != nullptr;
        if (panelctrl->infoPanelBt->element().is_shown() != selected
            || panelctrl->damageBtsPanel->is_shown() != selected)
            return selected ? "a cell is selected but the bottom bar shows the dice"
                            : "nothing is selected but the bottom bar shows the damage buttons";
    }
    return {};
}

void MonsterManager::ResetBoard()
{
    UnselectAllMCells();
    for (MonsterCell* cell : cells())
        if (cell)
            cell->HideCell();
    cellsBeingUsed = 0;
    if (!m_muted)
        for (BoardObserver* o : m_observers)
            o->BoardCleared();
}

void MonsterManager::NotifyJoined(MonsterCell& cell)
{
    if (!m_muted)
        for (BoardObserver* o : m_observers)
            o->MonsterJoined(cell);
}

void MonsterManager::NotifyLeft(MonsterCell& cell)
{
    if (!m_muted)
        for (BoardObserver* o : m_observers)
            o->MonsterLeft(cell);
}
