// The dice tray on the dice panel: five die buttons, each over the last value
// it rolled, the running expression and the total, the bonus with its slider,
// and the reset.

#include "dice/DicesCtrl.h"
#include "msg/Messages.h"
#include "platform/Color.h"
#include "platform/Slider.h"
#include "scene/detail/Build.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// The bonus a game master adds at the table: a penalty of a few points up to a
// generous buff, in whole steps like the dice.
constexpr float kBonusMin = -10;
constexpr float kBonusMax = 20;

// The accent gold of the panels.
constexpr plat::Color kBonusFill { 0.85f, 0.64f, 0.25f, 1 };

struct Die {
    int sides;
    std::string_view sprite;
    plat::Label* DicesCtrl::*result;
};

} // namespace

void BuildDiceTray(plat::Element& body, DicesCtrl& dice)
{
    plat::Element& row = box(body, "diceRow", "dice-row", Dir::Row);
    for (Die die : { Die { 4, icons::d4, &DicesCtrl::resultd4 }, Die { 6, icons::d6, &DicesCtrl::resultd6 },
             Die { 8, icons::d8, &DicesCtrl::resultd8 }, Die { 12, icons::d12, &DicesCtrl::resultd12 },
             Die { 20, icons::d20, &DicesCtrl::resultd20 }, Die { 10, icons::d10, &DicesCtrl::resultd10 },
             Die { 100, icons::d100, &DicesCtrl::resultd100 } }) {
        bool extra = die.sides == 10 || die.sides == 100;
        std::string name = "d";
        name += std::to_string(die.sides);
        plat::Element& column = box(row, name + "Die", "die", Dir::Column);
        ButtonParts button = text_button(column, name + "Bt", "die-button", name, die.sprite);
        button.element().set_title(msg::ui::dice::roll_die(name));
        button.on_click([&dice, sides = die.sides, extra] {
            if (extra)
                dice.RollExtraDie(sides);
            else
                dice.RollDice(sides);
        });
        dice.*die.result = &label(column, "result" + name, "die-result");
    }

    plat::Element& totals = box(body, "diceTotals", "dice-totals", Dir::Column);
    plat::Element& total_row = box(totals, "diceTotalRow", "dice-total-row", Dir::Row);
    label(total_row, "totalCaption", "dice-total-caption", msg::ui::dice::total());
    dice.totalResult = &label(total_row, "totalResult", "dice-total");
    dice.totalMath = &label(totals, "totalMath", "dice-math");

    plat::Element& controls = box(body, "diceControls", "dice-controls", Dir::Row);
    ButtonParts bonus_button = text_button(controls, "bonusBt", "dice-bonus-button", msg::ui::dice::bonus());
    bonus_button.on_click([&dice] { dice.ToogleBonusSlider(); });
    // The slider starts at 0, and so does its label.
    dice.bonus = &label(controls, "bonus", "dice-bonus", "0");
    text_button(controls, "resetDiceBt", "dice-reset", msg::ui::dice::reset(), icons::reset_dice)
        .on_click([&dice] { dice.ResetAllMath(); });

    plat::Element& slider_panel = box(body, "bonusSliderPanel", "bonus-slider-panel", Dir::Row);
    label(slider_panel, "bonusMin", "bonus-end", "-10");
    plat::Element& slider_el = slider_panel.add_child("bonusSlider", "bonus-slider");
    slider_el.set_title(msg::ui::dice::bonus());
    auto& slider = slider_el.add<plat::Slider>(kBonusMin, kBonusMax, 0.f, true);
    slider.set_fill(kBonusFill);
    label(slider_panel, "bonusMax", "bonus-end", "+20");
    // Both on every move, so the bonus label and the total follow the slider.
    slider.on_change([&dice](float) {
        dice.UpdateBonusField();
        dice.UpdateDiceSum();
    });
    slider_panel.hide();
    dice.bonusSliderPanel = &slider_panel;
    dice.bonusSlider = &slider;
}

} // namespace scene::detail
