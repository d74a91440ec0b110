// The board's side of the monster rolls and the monster information: the
// buttons of the information panel and the next-round button act on the
// selected cell (or on every cell) through the dice and panel controllers.

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "dice/DicesCtrl.h"
#include "shell/PanelCtrl.h"

void MonsterManager::ShowSelectedMonsterInfo()
{
    if (!selectedCell || !selectedCell->HasMonster())
        return;
    if (dicesCtrl)
        dicesCtrl->LoadCellDiceResult(selectedCell);
    if (panelctrl)
        panelctrl->ShowCharInfo(selectedCell);
}

void MonsterManager::ToogleSelectedMonsterFullInfo()
{
    if (!selectedCell || !selectedCell->HasMonster() || !panelctrl)
        return;
    const Monster& m = *selectedCell->monster;
    // A creature's own stat block is the one it means, whatever the library
    // holds under its name.
    if (!m.stat_block_text.empty())
        panelctrl->ToogleOwnFullCharInfo(m.stat_block_text);
    else
        panelctrl->ToogleFullCharInfo(m.ref_name.empty() ? m.name : m.ref_name);
}

void MonsterManager::Effe3BtClick()
{
    if (selectedCell && dicesCtrl)
        dicesCtrl->Eff3ClickDiceBt(selectedCell);
}

void MonsterManager::ReRollTestHit()
{
    if (selectedCell && dicesCtrl)
        dicesCtrl->RollTestHitForMInfo(selectedCell);
}

void MonsterManager::ReRollDmg()
{
    if (selectedCell && dicesCtrl)
        dicesCtrl->RollDmgForMInfo(selectedCell);
}

void MonsterManager::RollDMGForMC()
{
    ReRollDmg();
}

void MonsterManager::SetAdvantageType(int i)
{
    if (!selectedCell)
        return;
    switch (i) {
    case 0:
        selectedCell->adv = MonsterCell::ADV_TYPE::HAS_ADV;
        break;
    case 1:
        selectedCell->adv = MonsterCell::ADV_TYPE::HAS_DISADV;
        break;
    case 2:
        selectedCell->adv = MonsterCell::ADV_TYPE::NORMAL_ROLL;
        break;
    default:
        break;
    }
    if (panelctrl)
        panelctrl->ShowAdvantageStatus(selectedCell);
}

void MonsterManager::RollInitForAllMC()
{
    if (!dicesCtrl)
        return;
    // Every cell that holds a monster, hidden ones too: a hidden cell's result
    // stays out of sight and is cleared when the cell is filled again.
    for (MonsterCell* cell : cells())
        if (cell && cell->HasMonster())
            dicesCtrl->RollInitForM(cell);
}
