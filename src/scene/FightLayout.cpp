// The fight around the board: the turn strip between the top bar and the
// board, the heroes panel, and the conditions on the monster information panel.

#include "fight/Conditions.h"
#include "fight/FightKeeper.h"
#include "fight/FightState.h"
#include "msg/Messages.h"
#include "platform/Reveal.h"
#include "platform/TextField.h"
#include "scene/detail/Build.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

#include <algorithm>
#include <charconv>

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// The whole number at the start of a typed initiative ("14", "-1"), or 0.
int typed_number(const std::string& text)
{
    // Stays 0 when no digits are found, as with an empty field or a lone "-".
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars takes a minus but neither leading spaces nor a plus, so both are stepped
    // over first; without this " +3" would read as 0 instead of 3.
    while (begin < end && *begin == ' ')
        ++begin;
    if (begin < end && *begin == '+')
        ++begin;
    // Reading ends at the first character that is not a digit, so "14abc" gives 14; the place
    // where it stopped is not needed.
    auto [stop, ec] = std::from_chars(begin, end, value);
    (void)stop;
    // A number that fits an int is held to -99..999, so "1500" becomes 999. One too long for an
    // int sets an error and gives 0, not 999.
    return ec == std::errc() ? std::clamp(value, -99, 999) : 0;
}

} // namespace

// Builds the strip hidden and hands its elements to fight.view, which keeps plain pointers to
// them. The heroes button goes back to the caller without a click handler, as the panel it belongs
// to is built separately.
ButtonParts BuildTurnStrip(plat::Element& root, Controllers& c)
{
    FightKeeper& fight = c.fight;
    plat::Element& strip = box(root, "turnStrip", "turn-strip", Dir::Row);
    fight.view.strip = &strip;
    fight.view.round = &label(strip, "turnRound", "turn-round");
    plat::Element& chips = box(strip, "turnChips", "turn-chips", Dir::Row);
    // The chips scroll sideways on a narrow screen, the current one kept in view;
    // a monster's chip selects it, a hero's opens the heroes; one more chip
    // for the lair of a monster with lair actions.
    for (int k = 0; k < 6 + fight::kMaxHeroes + 1; ++k) {
        std::string name = "turnChip_" + std::to_string(k);
        plat::Element& chip = chips.add_child(name, "turn-chip");
        // The chip passes on only its position; what stands at that position is looked up by the
        // fight at the tap. k is copied because the loop variable is gone by then.
        chip.add<plat::Button>().on_click([&fight, k] { fight.TapChip(k); });
        chip.add<plat::Reveal>();
        // Chip and label are added in the same pass, so one index finds both and matches the k
        // given to TapChip.
        fight.view.chips.push_back(&chip);
        fight.view.chip_labels.push_back(&label(chip, name + "_label", "turn-chip-label"));
        chip.hide();
    }
    ButtonParts next
        = text_button(strip, "nextTurnBt", "turn-next", msg::ui::turns::next_turn(), icons::next_turn);
    next.element().set_title(msg::ui::turns::next_turn());
    next.on_click(fight.Step("turn step", [&fight] {
        fight.NextTurn();
        SoundController::PlaySound(soundsGame::click);
    }));
    ButtonParts heroes = icon_button(strip, "heroesBt", msg::ui::turns::heroes(), icons::heroes);
    strip.hide();
    return heroes;
}

// Makes a row for each possible hero up front, all hidden, then the row that adds a new one.
// ToolPanel has already hidden the panel and wired its close button, so only the body is filled
// here.
PanelParts BuildHeroesPanel(plat::Element& root, Controllers& c)
{
    FightKeeper& fight = c.fight;
    PanelParts parts
        = ToolPanel(root, "heroesPanel", "heroes", msg::ui::heroes::title(), msg::ui::heroes::close());
    fight.view.heroes_panel = &parts.panel;
    label(parts.body, "heroesHint", "heroes-hint", msg::ui::heroes::hint());
    for (int h = 0; h < fight::kMaxHeroes; ++h) {
        std::string name = "heroRow_" + std::to_string(h);
        plat::Element& row = box(parts.body, name, "hero-row", Dir::Row);
        fight.view.hero_names.push_back(&label(row, name + "_name", "hero-name"));
        plat::Element& init = row.add_child(name + "_init", "hero-init");
        init.set_title(msg::ui::heroes::initiative());
        auto& field = init.add<plat::TextField>(
            plat::TextField::Kind::Number, msg::ui::heroes::init_placeholder(), 4);
        // Text without a number, such as a cleared field or a "-" still being typed, sets the
        // initiative to 0.
        field.on_change(
            [&fight, h](const std::string& text) { fight.SetHeroInitiative(h, typed_number(text)); });
        fight.view.hero_initiatives.push_back(&field);
        icon_button(row, name + "_remove", msg::ui::heroes::remove(), icons::close).on_click([&fight, h] {
            fight.RemoveHero(h);
        });
        // Names, initiative fields and rows are each added once per pass, so h is the same hero
        // slot in all three lists and in the calls to the fight.
        fight.view.hero_rows.push_back(&row);
        row.hide();
    }

    plat::Element& add = box(parts.body, "heroAddRow", "hero-row hero-add", Dir::Row);
    plat::Element& name_el = add.add_child("heroNewName", "hero-new-name");
    name_el.set_title(msg::ui::heroes::name());
    auto& name
        = name_el.add<plat::TextField>(plat::TextField::Kind::Text, msg::ui::heroes::name_placeholder(), 40);
    plat::Element& init_el = add.add_child("heroNewInit", "hero-init");
    init_el.set_title(msg::ui::heroes::initiative());
    auto& init
        = init_el.add<plat::TextField>(plat::TextField::Kind::Number, msg::ui::heroes::init_placeholder(), 4);
    // Shared by the add button and by submitting either field. The captured references name the
    // text fields themselves, not locals of this function, so they stay valid after it returns as
    // long as the panel's elements exist.
    auto add_hero = [&fight, &name, &init] {
        // A refused hero leaves both fields as typed, so the entry can be corrected; an empty
        // initiative is passed as 0.
        if (!fight.AddHero(name.text(), typed_number(init.text())))
            return;
        name.set_text("");
        init.set_text("");
    };
    text_button(add, "heroAddBt", "toggle", msg::ui::heroes::add()).on_click(add_hero);
    name.on_submit(add_hero);
    init.on_submit(add_hero);
    return parts;
}

// Fills the section in two passes over the conditions, first the toggle buttons, then the duration
// rows. Both run in the order of Kind, so a condition's number is its index in each of the view's
// lists.
void BuildConditions(plat::Element& info_body, Controllers& c)
{
    FightKeeper& fight = c.fight;
    plat::Element& section = box(info_body, "conditionsSection", "conditions", Dir::Column);
    label(section, "conditionsTitle", "conditions-title", msg::ui::conditions::title());
    plat::Element& grid = box(section, "conditionsGrid", "conditions-grid", Dir::Grid);
    for (int k = 0; k < conditions::kCount; ++k) {
        // Relies on the Kind values running from 0 to kCount - 1 without gaps.
        auto kind = static_cast<conditions::Kind>(k);
        std::string name = conditions::Name(kind);
        std::string caption = conditions::Caption(kind);
        ButtonParts button = text_button(grid, "conditionBt_" + name, "condition", caption);
        // Exhaustion gets a title of its own; for the others the title repeats the caption.
        button.element().set_title(
            kind == conditions::Kind::Exhaustion ? msg::ui::conditions::exhaustion_more() : caption);
        button.on_click([&fight, kind] { fight.ToggleCondition(kind); });
        fight.view.condition_buttons.push_back(&button.element());
    }
    // How long each condition that is on lasts, set after turning it on and
    // counted down at the start of the monster's turns; the badge shows it.
    plat::Element& durations = box(section, "conditionDurations", "condition-durations", Dir::Column);
    for (int k = 0; k < conditions::kCount; ++k) {
        auto kind = static_cast<conditions::Kind>(k);
        std::string name = conditions::Name(kind);
        std::string caption = conditions::Caption(kind);
        plat::Element& row = box(durations, "conditionRounds_" + name, "condition-rounds", Dir::Row);
        label(row, "conditionRoundsCaption_" + name, "condition-rounds-caption",
            msg::ui::conditions::lasts(caption));
        // The count is read at the press, not when the row is built, so each press works from the
        // present value: at 3 it asks for 2.
        icon_button(row, "conditionRoundsDownBt_" + name, msg::ui::conditions::round_less(caption),
            icons::previous_page)
            .on_click([&fight, kind] { fight.SetConditionRounds(kind, fight.ConditionRounds(kind) - 1); });
        // The text shown until the view writes a number of rounds here.
        fight.view.condition_rounds.push_back(&label(row, "conditionRoundsValue_" + name,
            "condition-rounds-value", msg::ui::conditions::until_removed()));
        icon_button(
            row, "conditionRoundsUpBt_" + name, msg::ui::conditions::round_more(caption), icons::next_page)
            .on_click([&fight, kind] { fight.SetConditionRounds(kind, fight.ConditionRounds(kind) + 1); });
        fight.view.condition_rows.push_back(&row);
        row.hide();
    }
}

} // namespace scene::detail
