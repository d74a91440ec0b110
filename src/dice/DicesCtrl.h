#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>

namespace plat {
class Element;
class Label;
class Slider;
} // namespace plat

class MonsterCell;
class RollLog;

// The dice: the free tray of the dice panel (d4 to d20 rolls into a running
// expression and total, with a bonus slider) and the rolls a monster on the
// board makes (test hit with advantage or disadvantage, damage, initiative),
// whose results are stored on the monster's cell. One per scene; it does no
// work of its own at creation, the board finds it then.
class DicesCtrl : public plat::Component {
public:
    KC_COMPONENT(DicesCtrl, plat::Component)
    // --- The tray ---
    // One die: its label shows the value, the expression grows by one term for
    // the five tray dice, the total is rewritten. Any other side count only
    // adds to the sum.
    void RollDice(int sides);
    // The tray's d10 and d100, beside the five: the same, with labels and
    // expression terms of their own. Other side counts roll nothing.
    void RollExtraDie(int sides);
    // The total label: dice sum plus the slider's exact value.
    void UpdateDiceSum();
    // Clears the dice labels, the expression and the total; the bonus stays.
    void ResetAllMath();
    void ToogleBonusSlider();
    // The bonus label from the slider's value, truncated toward zero.
    void UpdateBonusField();

    // --- A monster's rolls; a cell without a monster rolls nothing ---
    // The three-step die button: test hit, damage, clear, then again.
    void Eff3ClickDiceBt(MonsterCell* mc);
    void RollTestHitForMInfo(MonsterCell* mc);
    // Judged by the natural d20 behind the stored test hit: 1 misses, 20 doubles.
    void RollDmgForMInfo(MonsterCell* mc);
    void RollInitForM(MonsterCell* mc);
    // Shows what the cell rolled last, and starts the die button again.
    void LoadCellDiceResult(MonsterCell* mc);

    // The die markers the expression prints after each number.
    static const char* DieMarker(int sides);

    // The roll labels of the monster information panel.
    plat::Label* charInfoDmgDiceResult { nullptr };
    plat::Label* charInfoTestDiceResult { nullptr };
    plat::Label* charDiceTestSum { nullptr };
    plat::Label* charDiceDmgSum { nullptr };
    std::int32_t shown_result { 0 };
    // The tray.
    plat::Label* resultd4 { nullptr };
    plat::Label* resultd6 { nullptr };
    plat::Label* resultd8 { nullptr };
    plat::Label* resultd12 { nullptr };
    plat::Label* resultd20 { nullptr };
    // Beside the five: the d10 and the d100 of the tray.
    plat::Label* resultd10 { nullptr };
    plat::Label* resultd100 { nullptr };
    // Where every roll is written down, when the scene has one.
    RollLog* rollLog { nullptr };
    plat::Label* bonus { nullptr };
    plat::Element* bonusSliderPanel { nullptr };
    plat::Slider* bonusSlider { nullptr };
    plat::Label* totalMath { nullptr };
    plat::Label* totalResult { nullptr };
    std::int32_t totalInDices { 0 };

private:
    // One draw of the monster's damage, stored on the cell and as the shown result.
    std::int32_t RollDmgForSelected(MonsterCell* mc);
    void ResetCharDiceResult();
    void RollInto(int sides, plat::Label* label, const char* marker);

    int D20();
    plat::Label* DieLabel(int sides) const;

    std::int32_t timesRolled { 0 };
    std::int32_t bt3Clickcount { 0 };
};
