#pragma once

#include "catalogue/Monster.h"
#include "platform/Component.h"

#include <cstdint>

namespace plat {
class Animator;
class Image;
class Label;
class Slider;
class Tween;
} // namespace plat

class MonsterManager;

// One of the six places of the encounter board. While shown it presents one
// monster: its picture and animation in a frame whose height follows the
// monster's height class, a life bar from 100 down to 0 with the initiative
// label on it, and a blink element that marks the selected cell. The cell takes
// the hits that the board forwards and hides itself when its monster dies.
class MonsterCell : public plat::Component {
public:
    KC_COMPONENT(MonsterCell, plat::Component)
    enum class ADV_TYPE : std::int32_t { HAS_ADV = 0, HAS_DISADV = 1, NORMAL_ROLL = 2 };

    // --- Selection ---
    // A tap: the board makes this the selected cell, then it blinks and clicks.
    // A hidden cell is out of the fight and cannot be selected.
    void SelectThisMCell();
    // Stops the blink; does nothing on a cell that has never been shown.
    void UnSelectThisMCell();

    // --- The monster shown ---
    // Both show m from full life, with its animation, picture and height.
    void ChangeMonsterTo(Monster* m);
    void ChangeMonsterToUnrestricted(Monster* m);
    // Moves the cell's own catalogue cursor on by one, wrapping to entry 0.
    void NextMonster();
    bool HasMonster() const { return monster != nullptr; }
    // Full life and the monster, leaving animation, picture and size alone.
    void SetMonster(Monster* m);
    // Shows the monster's picture, animation, name and height again after its
    // definition changed (a creature edited while on the board); life and rolls stay.
    void RefreshLook() { ShowMonster(monster); }

    // --- Hits: K / (RES + 1) whole points off the life bar; none on a hidden cell ---
    void TakeWeakHit() { TakeHit(34); }
    void TakeNormalHit() { TakeHit(50); }
    void TakeHardHit() { TakeHit(100); }

    // --- Visibility ---
    void HideCell();
    // At death: hides the cell and lets the board count it out.
    void RemoveCell();
    void ShowCell();

    // --- Life bar, rolls and links ---
    void ResetLifeBar();
    void TweakLifeBarColor();
    // Stores and shows an initiative total; 0 leaves the label empty.
    void SetInitiativeOFMC(int initiative);
    void SetMonsterManager(MonsterManager* manager) { monsterManager = manager; }
    void SetAdvantageType(ADV_TYPE advt) { adv = advt; }
    // A fight restored from the undo history or from storage: the life it had.
    void RestoreLife(float life);

    // The cell's rectangle for a height class: width 0 (follow the row) and the
    // class's height, or 200 by 200 for a value outside the table.
    struct CellSize {
        float width { 0 };
        float height { 0 };
    };
    static CellSize SizeForHeight(Monster::MONSTER_HEIGHT height);

    Monster* monster { nullptr };
    plat::Label* init_field { nullptr };
    ADV_TYPE adv { ADV_TYPE::NORMAL_ROLL };
    std::int32_t init_result { 0 };
    std::int32_t dmg_result { 0 };
    std::int32_t testhit_result { 0 };
    float lifebarValue { 100 };
    // The label under the picture that names the monster; set by the scene.
    plat::Label* name_label { nullptr };

private:
    // Finds the animator, life bar, initiative label and blink element, the first
    // time the cell is shown.
    void on_create() override;
    // Gives a cell without a monster catalogue entry 0 and resets life, label and
    // advantage, before the cell's first frame.
    void on_first_frame() override;

    void TakeHit(int full_hit);
    void ShowMonster(Monster* m);
    void ResizeCellToMatchHeight();
    void BlinkCell(bool b);

    plat::Animator* animator { nullptr };
    MonsterManager* monsterManager { nullptr };
    std::int32_t actualMonsterId { 0 };
    plat::Slider* lifebar { nullptr };
    plat::Tween* blinkAnimObj { nullptr };
    // The picture sits on the animator's element, so both follow the monster.
    plat::Image* m_picture { nullptr };
    // A monster was shown before the parts were found: its look waits for them.
    bool m_look_pending { false };
};
