/*
 * Rolls dice for two separate displays: a free tray and the panel of one monster. Tray rolls all
 * pass through RollInto, which adds to a running total that UpdateDiceSum shows together with the
 * slider's bonus. A monster's attack roll stores its total on the cell, and the damage roll works
 * the natural die back out of it to tell a miss or a critical, so the attack has to come first.
 * The results kept on the cell let LoadCellDiceResult fill the panel again later.
 */
#include "dice/DicesCtrl.h"

#include "board/MonsterCell.h"
#include "catalogue/Monster.h"
#include "dice/RollLog.h"
#include "msg/Messages.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/NumberText.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "platform/Slider.h"
#include "services/SoundController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

using plat::set_shown;
using plat::set_text;

namespace {

std::string text_of(const plat::Label* label)
{
    return label ? label->text() : std::string();
}

// Sums and differences of content numbers are taken in 64 bits and brought back
// into range, so that odd content gives an odd number, never undefined arithmetic.
std::int32_t clamp32(long long v)
{
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

// A null marker makes RollInto leave the die's label and the written sum alone. The d10 and d100
// are not listed here because RollExtraDie passes its own markers.
const char* DicesCtrl::DieMarker(int sides)
{
    switch (sides) {
    case 4:
        return "<size=8>(d4)</size>";
    case 6:
        return "<size=8>(d6)</size>";
    case 8:
        return "<size=8>(d8)</size>";
    case 12:
        return "<size=8>(d12)</size>";
    case 20:
        return "<size=8>(d20)</size>";
    default:
        return nullptr;
    }
}

plat::Label* DicesCtrl::DieLabel(int sides) const
{
    switch (sides) {
    case 4:
        return resultd4;
    case 6:
        return resultd6;
    case 8:
        return resultd8;
    case 12:
        return resultd12;
    case 20:
        return resultd20;
    default:
        return nullptr;
    }
}

// --- The tray ---

void DicesCtrl::RollDice(int sides)
{
    RollInto(sides, DieLabel(sides), DieMarker(sides));
}

void DicesCtrl::RollExtraDie(int sides)
{
    if (sides == 10)
        RollInto(10, resultd10, "<size=8>(d10)</size>");
    else if (sides == 100)
        RollInto(100, resultd100, "<size=8>(d100)</size>");
}

void DicesCtrl::RollInto(int sides, plat::Label* label, const char* marker)
{
    SoundController::PlaySound(soundsGame::dado);
    // A side count below 1 has no faces to draw from; the source answers 1.
    int r = scene().services().random->range(1, sides == INT_MAX ? INT_MAX : sides + 1);
    // The total and the log take the roll even when there is no marker to show it with.
    totalInDices = clamp32(static_cast<long long>(totalInDices) + r);
    if (marker) {
        set_text(label, std::to_string(r));
        ++timesRolled;
        // The label's own text is the only store of the sum, and each roll appends to it. The
        // count is already raised here, so the plus appears from the second roll on: a 3 on a d6,
        // then a 5 on a d8, reads "3(d6) +5(d8)".
        set_text(totalMath,
            plat::join({ text_of(totalMath), timesRolled > 1 ? " +" : "", std::to_string(r), marker }));
    }
    UpdateDiceSum();
    if (rollLog)
        rollLog->Add(msg::dice::tray(), "d" + std::to_string(sides), std::to_string(r));
}

void DicesCtrl::UpdateDiceSum()
{
    // The bonus is added for display only and never goes into totalInDices, so moving the slider
    // again does not pile it up.
    float v = bonusSlider ? bonusSlider->value() : 0.f;
    set_text(totalResult, plat::general_float(v + static_cast<float>(totalInDices)));
}

void DicesCtrl::ResetAllMath()
{
    SoundController::PlaySound(soundsGame::pageClosed);
    // The counters and labels must be cleared together: a leftover count would start the next sum
    // with a plus, and leftover text would be continued. The slider keeps its bonus.
    totalInDices = 0;
    timesRolled = 0;
    for (plat::Label* label :
        { resultd4, resultd6, resultd8, resultd12, resultd20, resultd10, resultd100, totalResult, totalMath })
        set_text(label, "");
}

void DicesCtrl::ToogleBonusSlider()
{
    if (bonusSliderPanel)
        bonusSliderPanel->set_shown(!bonusSliderPanel->is_shown());
}

void DicesCtrl::UpdateBonusField()
{
    float v = bonusSlider ? bonusSlider->value() : 0.f;
    // The slider's range keeps the value well inside an int.
    int n = static_cast<int>(std::trunc(v));
    // Zero gets no sign and a negative number brings its own: 2.9 shows "+2", -0.5 shows "0" and
    // -3 shows "-3".
    set_text(bonus, n >= 1 ? plat::join({ "+", std::to_string(n) }) : std::to_string(n));
}

// --- A monster's rolls ---

int DicesCtrl::D20()
{
    return scene().services().random->range(1, 21);
}

// One button steps through attack, damage and clear. The step advances even when the cell has no
// monster and the roll does nothing.
void DicesCtrl::Eff3ClickDiceBt(MonsterCell* mc)
{
    // Counted up before the switch, so the zero that ResetCharDiceResult writes in the third step
    // stands and the next click is an attack again.
    int step = bt3Clickcount++;
    switch (step) {
    case 0:
        RollTestHitForMInfo(mc);
        break;
    case 1:
        RollDmgForMInfo(mc);
        break;
    case 2:
        ResetCharDiceResult();
        break;
    default:
        break;
    }
}

void DicesCtrl::RollTestHitForMInfo(MonsterCell* mc)
{
    if (!mc || !mc->HasMonster())
        return;
    SoundController::PlaySound(soundsGame::dado);
    const Monster& m = *mc->monster;
    const std::string bonus_text = std::to_string(m.testHit_bonus);
    int kept = 0;
    std::string expression;
    // Two dice are rolled and one is kept: of 7 and 15, advantage keeps 15 and disadvantage 7. The
    // expression shows both.
    if (mc->adv == MonsterCell::ADV_TYPE::HAS_ADV || mc->adv == MonsterCell::ADV_TYPE::HAS_DISADV) {
        int a = D20();
        int b = D20();
        kept = mc->adv == MonsterCell::ADV_TYPE::HAS_ADV ? std::max(a, b) : std::min(a, b);
        expression = msg::dice::either(a, b, bonus_text);
    } else {
        int c = D20();
        kept = c;
        expression = plat::join({ "(", std::to_string(c), "<color=#5E895B>+", bonus_text, "</color>)" });
    }
    std::int32_t total = clamp32(static_cast<long long>(kept) + m.testHit_bonus);
    set_text(charInfoTestDiceResult, std::to_string(total));
    shown_result = total;
    // RollDmgForMInfo reads this back and subtracts the same bonus, so it must hold the total and
    // not the bare die.
    mc->testhit_result = total;
    set_text(charDiceTestSum, expression);
    if (rollLog)
        rollLog->AddFor(*mc, msg::dice::attack(), std::to_string(total));
}

void DicesCtrl::RollDmgForMInfo(MonsterCell* mc)
{
    if (!mc || !mc->HasMonster())
        return;
    const Monster& m = *mc->monster;
    // With a bonus of 5, a stored 25 gives a natural 20, a critical, and a stored 6 gives a
    // natural 1, a miss.
    long long natural = static_cast<long long>(mc->testhit_result) - m.testHit_bonus;
    std::int32_t shown = 0;
    if (natural == 1) {
        set_text(charInfoDmgDiceResult, "0");
        set_text(charDiceDmgSum, msg::dice::miss());
    } else {
        shown = RollDmgForSelected(mc);
        // A critical rolls the range a second time and adds it: 4 and then 7 make 11.
        // RollDmgForSelected has by then stored just the second roll, so the sum has to be written
        // over it.
        if (natural == 20) {
            shown = clamp32(static_cast<long long>(shown) + RollDmgForSelected(mc));
            shown_result = shown;
            mc->dmg_result = shown;
            set_text(charDiceDmgSum, msg::dice::critic());
        }
    }
    SoundController::PlaySound(soundsGame::dado);
    set_text(charInfoDmgDiceResult, std::to_string(shown));
    if (rollLog)
        rollLog->AddFor(*mc, msg::dice::damage(),
            natural == 1        ? msg::dice::result_miss(0)
                : natural == 20 ? msg::dice::result_critical(shown)
                                : std::to_string(shown));
}

// The caller must have checked that the cell has a monster. Each call overwrites both the shown
// result and the cell's damage.
std::int32_t DicesCtrl::RollDmgForSelected(MonsterCell* mc)
{
    const Monster& m = *mc->monster;
    // A range written backwards in the content is read the right way round, so a
    // slip in the data still rolls inside the two numbers it names.
    int lo = std::min(m.min_dmg, m.max_dmg);
    int hi = std::max(m.min_dmg, m.max_dmg);
    // The bound passed is one past the highest damage, except at INT_MAX, where adding 1 would
    // overflow. A range written as 8 to 3 becomes range(3, 9).
    int r = scene().services().random->range(lo, hi == INT_MAX ? INT_MAX : hi + 1);
    shown_result = r;
    mc->dmg_result = r;
    return r;
}

void DicesCtrl::RollInitForM(MonsterCell* mc)
{
    if (!mc || !mc->HasMonster())
        return;
    mc->SetInitiativeOFMC(clamp32(static_cast<long long>(D20()) + mc->monster->bonus_init));
    SoundController::PlaySound(soundsGame::dado);
    // Hidden cells roll too, out of sight; the log keeps the board's rolls.
    if (rollLog && mc->element().is_shown())
        rollLog->AddFor(*mc, msg::dice::initiative(), std::to_string(mc->init_result));
}

// Clears the panel and the button's step but not the results stored on the cell, which
// LoadCellDiceResult relies on.
void DicesCtrl::ResetCharDiceResult()
{
    shown_result = 0;
    bt3Clickcount = 0;
    for (plat::Label* label :
        { charInfoDmgDiceResult, charInfoTestDiceResult, charDiceTestSum, charDiceDmgSum })
        set_text(label, "");
}

void DicesCtrl::LoadCellDiceResult(MonsterCell* mc)
{
    // Goes first so that nothing of the previous cell stays on the panel and the button starts at
    // the attack. The two expression labels stay empty, since the cell's numbers alone are put
    // back.
    ResetCharDiceResult();
    if (!mc)
        return;
    shown_result = mc->dmg_result;
    // A stored damage of 0 shows a dot and leaves the attack result blank.
    if (mc->dmg_result == 0) {
        set_text(charInfoDmgDiceResult, ".");
        set_text(charInfoTestDiceResult, "");
        return;
    }
    set_text(charInfoDmgDiceResult, std::to_string(mc->dmg_result));
    set_text(charInfoTestDiceResult, std::to_string(mc->testhit_result));
    scene().services().log->log(plat::join({ "loaded d20 = ", std::to_string(mc->dmg_result), " on cell" }));
}
