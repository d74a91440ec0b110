#include "board/MonsterCell.h"

#include "board/MonsterManager.h"
#include "platform/Animator.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Tween.h"
#include "services/SoundController.h"

#include <algorithm>
#include <iterator>
#include <string>

void MonsterCell::on_create()
{
    // The animator and the picture sit on the cell's monster image element, so
    // that the motion moves the monster and not the life bar under it.
    animator = element().find_first<plat::Animator>(plat::Hidden::Included);
    m_picture = animator ? animator->element().get<plat::Image>() : nullptr;
    lifebar = element().find_first<plat::Slider>(plat::Hidden::Excluded);
    init_field = lifebar ? lifebar->element().find_first<plat::Label>(plat::Hidden::Excluded) : nullptr;
    blinkAnimObj = element().find_first<plat::Tween>(plat::Hidden::Included);
    if (name_label && monster)
        name_label->set_text(monster->name);
    // A monster given while the cell stood in a hidden row (a restored fight
    // fills its cells before their rows show) is drawn now that the picture
    // and the animator are known.
    if (m_look_pending)
        ShowMonster(monster);
}

void MonsterCell::on_first_frame()
{
    if (!monster && monsterManager) {
        monster = monsterManager->GetMonsterFromDataBase(0);
        if (name_label && monster)
            name_label->set_text(monster->name);
    }
    lifebarValue = 100;
    if (init_field)
        init_field->set_text("");
    adv = ADV_TYPE::NORMAL_ROLL;
}

void MonsterCell::SelectThisMCell()
{
    // Only a cell on the board can be selected; a hidden one is out of the fight.
    if (!element().is_shown())
        return;
    if (monsterManager)
        monsterManager->UnselectAllMCellsButThis(this);
    BlinkCell(true);
    SoundController::PlaySound(soundsGame::click);
}

void MonsterCell::UnSelectThisMCell()
{
    if (blinkAnimObj)
        BlinkCell(false);
}

void MonsterCell::BlinkCell(bool b)
{
    if (!blinkAnimObj)
        return;
    blinkAnimObj->element().set_shown(b);
    blinkAnimObj->set_enabled(b);
}

void MonsterCell::ChangeMonsterTo(Monster* m)
{
    // A cell never loses its monster; a missing one changes nothing.
    if (!m)
        return;
    ResetLifeBar();
    monster = m;
    ShowMonster(m);
    if (monsterManager)
        monsterManager->NotifyJoined(*this);
}

void MonsterCell::ChangeMonsterToUnrestricted(Monster* m)
{
    // The same change; the board reaches it by the generator's route.
    ChangeMonsterTo(m);
}

void MonsterCell::NextMonster()
{
    ResetLifeBar();
    ++actualMonsterId;
    if (actualMonsterId >= MonsterManager::GetMonsterDatabaseSize())
        actualMonsterId = 0;
    Monster* next = monsterManager ? monsterManager->GetMonsterFromDataBase(actualMonsterId) : nullptr;
    // An empty catalogue has nothing to cycle to; the cell keeps what it shows.
    if (!next)
        return;
    monster = next;
    ShowMonster(next);
    if (monsterManager)
        monsterManager->NotifyJoined(*this);
}

void MonsterCell::SetMonster(Monster* m)
{
    ResetLifeBar();
    monster = m;
}

void MonsterCell::ShowMonster(Monster* m)
{
    if (!m)
        return;
    m_look_pending = !animator;
    if (animator)
        animator->set_controller(m->animator_controller);
    if (m_picture)
        m_picture->set_sprite(m->icon);
    if (name_label)
        name_label->set_text(m->name);
    ResizeCellToMatchHeight();
}

MonsterCell::CellSize MonsterCell::SizeForHeight(Monster::MONSTER_HEIGHT height)
{
    // TINY, SMALL_1, SMALL_2, MEDDIUM_1, MEDDIUM_2, BIG, HUGE.
    static constexpr float kHeights[] = { 56, 86, 95, 111, 131, 141, 161 };
    auto i = static_cast<long long>(height);
    if (i < 0 || i >= static_cast<long long>(std::size(kHeights)))
        return { 200, 200 };
    return { 0, kHeights[i] };
}

void MonsterCell::ResizeCellToMatchHeight()
{
    if (!monster)
        return;
    CellSize size = SizeForHeight(monster->monsterHeight);
    element().set_size(size.width, size.height);
}

void MonsterCell::ResetLifeBar()
{
    if (init_field)
        init_field->set_text("");
    lifebarValue = 100;
    if (lifebar)
        lifebar->set_value(lifebarValue);
    testhit_result = 0;
    SetInitiativeOFMC(0);
    dmg_result = 0;
    TweakLifeBarColor();
    adv = ADV_TYPE::NORMAL_ROLL;
}

void MonsterCell::SetInitiativeOFMC(int initiative)
{
    init_result = initiative;
    if (init_field)
        init_field->set_text(initiative == 0 ? std::string() : std::to_string(initiative));
}

void MonsterCell::TweakLifeBarColor()
{
    if (!lifebar || !monsterManager)
        return;
    float v = lifebarValue;
    if (v >= 51)
        lifebar->set_fill(monsterManager->vidaBoa);
    else if (v > 20)
        lifebar->set_fill(monsterManager->vidaMedia);
    else
        lifebar->set_fill(monsterManager->vidaCritica);
}

void MonsterCell::TakeHit(int full_hit)
{
    // The board only hits the selected cell, which shows a monster unless the
    // catalogue is empty; without one there is nothing to hurt, and a hidden cell
    // has already been counted out.
    if (!monster || !element().is_shown())
        return;
    // RES below 0 is broken content: it would divide by zero or heal, so it
    // counts as no resistance. 64 bits keep RES + 1 from overflowing.
    long long res = std::max<long long>(monster->bonus_dmg_res, 0);
    int damage = static_cast<int>(full_hit / (res + 1));
    lifebarValue -= static_cast<float>(damage);

    plat::DebugLog& log = *scene().services().log;
    log.log("Dmg dealt:" + std::to_string(-damage));
    log.log("Life bar value: " + std::to_string(static_cast<long long>(lifebarValue)));

    if (lifebarValue < 0) {
        lifebarValue = 0;
        RemoveCell();
    } else if (lifebarValue == 0) {
        RemoveCell();
    }
    if (lifebar)
        lifebar->set_value(lifebarValue);
    TweakLifeBarColor();
}

void MonsterCell::HideCell()
{
    bool was_shown = element().is_shown();
    dmg_result = 0;
    element().hide();
    if (was_shown && monsterManager)
        monsterManager->NotifyLeft(*this);
}

void MonsterCell::RemoveCell()
{
    dmg_result = 0;
    element().hide();
    if (monsterManager)
        monsterManager->RemoveCellInUse();
    if (monsterManager)
        monsterManager->NotifyLeft(*this);
}

void MonsterCell::RestoreLife(float life)
{
    lifebarValue = life;
    if (lifebar)
        lifebar->set_value(lifebarValue);
    TweakLifeBarColor();
}

void MonsterCell::ShowCell()
{
    element().show();
}
