// The numbers the table calls out: the damage pad and the several-targets
// toggle in the damage bar, the hit points in the monster information, and the
// stat block's extra section with its rolls. Built after the bars and the
// tool panels, into them, beside what they already hold.

#include "board/MonsterCell.h"
#include "dice/DicesCtrl.h"
#include "dice/GroupInitiative.h"
#include "dice/RollLog.h"
#include "dice/StatBlockRollsCtrl.h"
#include "fight/FightKeeper.h"
#include "msg/Messages.h"
#include "numbers/HitPointsCtrl.h"
#include "numbers/LegendaryCtrl.h"
#include "platform/TextField.h"
#include "scene/detail/Build.h"
#include "services/SoundController.h"
#include "shell/Announcer.h"
#include "shell/PanelCtrl.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// The type buttons' captions, in the pad's order: the usual ones of the table first.
constexpr hitpoints::DamageType kPadTypes[] = {
    hitpoints::DamageType::None,
    hitpoints::DamageType::Fire,
    hitpoints::DamageType::Cold,
    hitpoints::DamageType::Lightning,
    hitpoints::DamageType::Thunder,
    hitpoints::DamageType::Acid,
    hitpoints::DamageType::Poison,
    hitpoints::DamageType::Necrotic,
    hitpoints::DamageType::Radiant,
    hitpoints::DamageType::Force,
    hitpoints::DamageType::Psychic,
    hitpoints::DamageType::Bludgeoning,
    hitpoints::DamageType::Piercing,
    hitpoints::DamageType::Slashing,
};

// A type button's caption, in the game master's language.
std::string TypeCaption(hitpoints::DamageType type)
{
    using T = hitpoints::DamageType;
    // There is no default case, so a type without its own case leaves the switch and reaches the
    // return below it.
    switch (type) {
    case T::None:
        return msg::ui::pad::no_type();
    case T::Acid:
        return msg::ui::damage_type::acid();
    case T::Bludgeoning:
        return msg::ui::damage_type::bludgeoning();
    case T::Cold:
        return msg::ui::damage_type::cold();
    case T::Fire:
        return msg::ui::damage_type::fire();
    case T::Force:
        return msg::ui::damage_type::force();
    case T::Lightning:
        return msg::ui::damage_type::lightning();
    case T::Necrotic:
        return msg::ui::damage_type::necrotic();
    case T::Piercing:
        return msg::ui::damage_type::piercing();
    case T::Poison:
        return msg::ui::damage_type::poison();
    case T::Psychic:
        return msg::ui::damage_type::psychic();
    case T::Radiant:
        return msg::ui::damage_type::radiant();
    case T::Slashing:
        return msg::ui::damage_type::slashing();
    case T::Thunder:
        return msg::ui::damage_type::thunder();
    }
    // A type that has no translated caption above still gets a readable one: the word from
    // TypeName, the same word that BuildPad uses to name the type's button.
    return hitpoints::TypeName(type);
}

// Finds a button by its name under root and gives it a handler. The button has to be in the tree
// already, so the builders that call this run after the damage bar and the information panel are
// made.
void AlsoOnClick(plat::Element& root, std::string_view name, plat::Callback<void()> wired)
{
    root.named<plat::Button>(name).on_click(std::move(wired));
}

// The option in the options panel, after what the panel already holds.
void BuildGroupInitiative(plat::Element& root, plat::Element& options)
{
    // The controller sits under "controllers", apart from its button in the options. The click
    // handler keeps a reference to it, so the controller has to live as long as the button.
    auto& group
        = root.named<plat::Element>("controllers").add_child("groupInitiative").add<GroupInitiative>();
    // The button starts with the off caption. Its label is handed to the controller with the
    // element, so the caption can follow the state after a toggle.
    ButtonParts toggle
        = text_button(options, "groupInitBt", "toggle", msg::ui::options::group_initiative_off());
    group.toggle = &toggle.element();
    group.caption = toggle.caption;
    toggle.on_click([&group] {
        group.Toggle();
        SoundController::PlaySound(soundsGame::click);
    });
}

// The roll log: its panel, opened from the dice tray, and the log itself,
// which the dice and the stat block write to.
void BuildRollLog(plat::Element& root, Controllers& c, plat::Element& tray)
{
    // The panel hangs from root and not from the tray, so hiding the dice tray does not hide an
    // open log.
    PanelParts panel
        = ToolPanel(root, "rollLogPanel", "roll-log", msg::ui::roll_log::title(), msg::ui::roll_log::close());
    // BuildNumbers runs BuildPad first, so the log comes after the damage pad in this list. The
    // order of the entries matters to the back key.
    c.panel.stackedPanels.push_back(&panel.panel);
    auto& log = panel.panel.add<RollLog>();
    // The log gets a callback for names, so a cell's name is looked up in the fight keeper at each
    // call. The keeper is held by reference and must outlive the log.
    log.name_of = [&fight = c.fight](const MonsterCell& cell) { return fight.DisplayName(cell); };
    log.empty = &label(panel.body, "rollLogEmpty", "roll-log-empty", msg::ui::roll_log::empty());
    plat::Element& list = box(panel.body, "rollLogList", "roll-log-list", Dir::Column);
    list.set_role(plat::Element::Role::Region);
    list.set_title(msg::ui::roll_log::list());
    // Every line is built now and hidden, so lines[i] is the label named rollLog_i, from rollLog_0
    // up to kMax - 1. A larger kMax needs no change here.
    for (size_t i = 0; i < RollLog::kMax; ++i) {
        plat::Label& line = label(list, "rollLog_" + std::to_string(i), "roll-log-line");
        line.element().hide();
        log.lines.push_back(&line);
    }
    // The dice controller is looked for in the whole scene. Without one the log and its panel are
    // still built, and only this link is left out; with one, it must exist before this step runs.
    if (auto* dice = root.scene().find_instance<DicesCtrl>())
        dice->rollLog = &log;
    ButtonParts open
        = text_button(tray, "rollLogBt", "dice-log-button", msg::ui::roll_log::title(), icons::roll_log);
    // The title takes the same kMax as the loop above, so the number in it follows the number of
    // lines.
    open.element().set_title(msg::ui::roll_log::open_title(RollLog::kMax));
    // The capture binds the panel element itself. Capturing the local PanelParts by reference
    // would leave the handler with a dangling reference once this function returns.
    open.on_click([&p = panel.panel] {
        p.show();
        SoundController::PlaySound(soundsGame::click);
    });
}

// Legendary actions and recharges in the monster information, under what it holds.
void BuildLegendary(plat::Element& root, plat::Element& info)
{
    // The view filled below is a set of pointers into the information panel. The controller and
    // the panel's elements therefore have to stay alive together.
    auto& legendary
        = root.named<plat::Element>("controllers").add_child("legendaryCtrl").add<LegendaryCtrl>();
    LegendaryCtrl::View& v = legendary.view;
    plat::Element& section = box(info, "legendBox", "legend-box", Dir::Column);
    v.box = &section;
    plat::Element& row = box(section, "legendRow", "legend-row", Dir::Row);
    v.legendary_row = &row;
    v.legendary = &label(row, "legendCount", "legend-count");
    ButtonParts spend = text_button(row, "legendSpendBt", "legend-button", msg::ui::legendary::spend());
    spend.on_click([&legendary] { legendary.SpendLegendary(); });
    v.spend = &spend.element();
    // A fixed number of recharge rows is made ahead. Each pass adds one entry to the rows, the
    // labels and the buttons, so one index serves all three lists and UseRecharge. Pass 0 makes
    // recharge_0, recharge_0_label and recharge_0_use.
    for (int i = 0; i < LegendaryCtrl::kRechargeRows; ++i) {
        std::string name = "recharge_" + std::to_string(i);
        plat::Element& line = box(section, name, "legend-row", Dir::Row);
        v.recharge_rows.push_back(&line);
        v.recharge_labels.push_back(&label(line, name + "_label", "legend-count"));
        ButtonParts use = text_button(line, name + "_use", "legend-button", msg::ui::legendary::use());
        // The index is captured by value, because the loop variable is gone when the button is
        // clicked.
        use.on_click([&legendary, i] { legendary.UseRecharge(i); });
        v.recharge_buttons.push_back(&use.element());
        // Each recharge row is hidden on its own as well as through the section. Showing the
        // section brings up the legendary row but no recharge row until that row is shown too.
        line.hide();
    }
    section.hide();
}

// The damage bar: the pad's opener and the several-targets toggle, after the hits.
void BuildDamageBar(plat::Element& root, HitPointsCtrl& hp)
{
    HitPointsCtrl::View& v = hp.view;
    // The buttons are appended to the existing damage panel, so they land after the hit buttons
    // only if those were built first.
    plat::Element& damage = root.named<plat::Element>("damageBtsPanel");
    ButtonParts pad_bt = text_button(damage, "damagePadBt", "damage number", msg::ui::numbers::pad_open());
    pad_bt.element().set_title(msg::ui::numbers::pad_open_title());
    pad_bt.on_click([&hp] { hp.OpenPad(); });
    ButtonParts several = text_button(damage, "severalBt", "damage several", msg::ui::numbers::several());
    several.on_click([&hp] { hp.ToggleSeveral(); });
    v.several = &several.element();
    // With several targets, each hit button hits every one of them.
    AlsoOnClick(root, "weakHitBt", [&hp] { hp.HitOtherTargets(&MonsterCell::TakeWeakHit, "weak hit"); });
    // HitOtherTargets takes the MonsterCell method to call, so one function serves the three
    // strengths of hit. The method and the words beside it must match the button named here.
    AlsoOnClick(
        root, "normalHitBt", [&hp] { hp.HitOtherTargets(&MonsterCell::TakeNormalHit, "normal hit"); });
    AlsoOnClick(root, "heavyHitBt", [&hp] { hp.HitOtherTargets(&MonsterCell::TakeHardHit, "heavy hit"); });
}

// The pad.
void BuildPad(plat::Element& root, Controllers& c, HitPointsCtrl& hp)
{
    HitPointsCtrl::View& v = hp.view;
    PanelParts pad = ToolPanel(root, "damagePad", "damage-pad", msg::ui::pad::title(), msg::ui::pad::close());
    v.pad = &pad.panel;
    c.panel.stackedPanels.push_back(&pad.panel);
    v.targets = &label(pad.body, "padTargets", "pad-targets");
    plat::Element& amount_row = box(pad.body, "padAmountRow", "pad-amount-row", Dir::Row);
    plat::Element& amount = amount_row.add_child("padAmount", "pad-amount");
    amount.set_title(msg::ui::pad::amount_title());
    // The amount is a text field with a limit of 24, unlike the numeric hit points field below.
    // What is typed therefore reaches the controller as text.
    v.amount
        = &amount.add<plat::TextField>(plat::TextField::Kind::Text, msg::ui::pad::amount_placeholder(), 24);
    // Submitting the field does the same as the damage button, so healing is reached only through
    // its own button.
    v.amount->on_submit([&hp] { hp.ApplyDamage(); });
    text_button(amount_row, "padBackspaceBt", "pad-key", "⌫").on_click([&hp] { hp.PadBackspace(); });
    // The key shows only a symbol, so its title says in words what it does. The chained call above
    // kept no reference to the button, hence the lookup by name.
    amount_row.named<plat::Element>("padBackspaceBt").set_title(msg::ui::pad::backspace_title());

    plat::Element& keys = box(pad.body, "padKeys", "pad-keys", Dir::Grid);
    // In a grid three wide this order gives the rows 789, 456, 123 and then 0. The std::string
    // matters: looping over the bare literal would also visit its closing null character and make
    // an eleventh key.
    for (char d : std::string("7894561230"))
        text_button(keys, std::string("padKey_") + d, "pad-key", std::string(1, d)).on_click([&hp, d] {
            // The digit is passed as a character, so the key padKey_7 sends '7' and not the number
            // 7.
            hp.PadDigit(d);
        });

    plat::Element& types = box(pad.body, "padTypes", "pad-types", Dir::Grid);
    types.set_title(msg::ui::pad::types_title());
    // The buttons are made in the order of kPadTypes, while v.types is indexed by the enumerator's
    // value. The display order can change without upsetting the lookup.
    for (hitpoints::DamageType t : kPadTypes) {
        std::string word = hitpoints::TypeName(t);
        std::string caption = TypeCaption(t);
        // The element's name is built from TypeName, so it does not change with the language of
        // the caption. An empty word becomes "none", giving padType_none in place of a bare
        // prefix.
        ButtonParts b = text_button(
            types, "padType_" + (word.empty() ? std::string("none") : word), "pad-type", caption);
        b.on_click([&hp, t] { hp.PickType(t); });
        auto index = static_cast<size_t>(t);
        // The list grows to reach the current type and fills the gap with null. If its size is 1
        // and a type of value 4 comes next, it grows to 5, and entries 1 to 3 stay null until
        // their own types are built. A type left out of kPadTypes would stay null or lie past the
        // end.
        if (v.types.size() <= index)
            v.types.resize(index + 1, nullptr);
        v.types[index] = &b.element();
    }

    plat::Element& hp_row = box(pad.body, "padHitPointsRow", "pad-hp-row", Dir::Column);
    v.hp_row = &hp_row;
    v.hp_caption = &label(hp_row, "padHitPointsCaption", "form-caption");
    plat::Element& hp_field = hp_row.add_child("padHitPoints", "form-input");
    hp_field.set_title(msg::ui::pad::hp_title());
    v.hp_field
        = &hp_field.add<plat::TextField>(plat::TextField::Kind::Number, msg::ui::pad::hp_placeholder(), 5);
    // The row starts hidden apart from the pad, so opening the pad alone does not show the hit
    // points field.
    hp_row.hide();

    v.problem = &label(pad.body, "padProblem", "pad-problem");
    plat::Element& actions = box(pad.body, "padActions", "pad-actions", Dir::Row);
    text_button(actions, "padHealBt", "pad-heal", msg::ui::pad::heal()).on_click([&hp] {
        hp.ApplyHealing();
    });
    text_button(actions, "padDamageBt", "pad-damage", msg::ui::pad::damage()).on_click([&hp] {
        hp.ApplyDamage();
    });
}

// The full stat block's own section, under its description.
void BuildStatBlockRolls(plat::Element& root, const ToolPanelsParts& tools)
{
    auto& rolls
        = root.named<plat::Element>("controllers").add_child("statBlockRollsCtrl").add<StatBlockRollsCtrl>();
    StatBlockRollsCtrl::View& sv = rolls.view;
    // The section goes into the existing description panel, so that panel must already be in the
    // information body; it hides and shows together with the description.
    plat::Element& desc = tools.char_info.body.named<plat::Element>("fulldescPanel");
    sv.desc_panel = &desc;
    sv.extras = &label(desc, "statExtras", "full-desc stat-extras");
    sv.extras->element().hide();
    plat::Element& list = box(desc, "statRolls", "stat-rolls", Dir::Column);
    sv.rolls = &list;
    label(list, "statRollsTitle", "stat-rolls-title", msg::ui::stat_rolls::title());
    // The rows are a fixed pool, and r is both the index in sv.rows and the number given to
    // RollAttack and RollDamage.
    for (int r = 0; r < StatBlockRollsCtrl::kRows; ++r) {
        std::string name = "statRoll_" + std::to_string(r);
        StatBlockRollsCtrl::Row row;
        plat::Element& line = box(list, name, "stat-roll", Dir::Row);
        row.row = &line;
        row.name = &label(line, name + "_name", "stat-roll-name");
        // The attack and damage buttons are made with empty captions. Their labels are kept in the
        // row so that the text can be set once a stat block is known.
        ButtonParts attack = text_button(line, name + "_attack", "stat-roll-button attack", "");
        attack.on_click([&rolls, r] { rolls.RollAttack(r); });
        row.attack = &attack.element();
        row.attack_caption = attack.caption;
        for (int k = 0; k < StatBlockRollsCtrl::kDamagePerRow; ++k) {
            ButtonParts dmg = text_button(line, name + "_dmg_" + std::to_string(k), "stat-roll-button", "");
            // Both indexes are captured by value. The button statRoll_2_dmg_1 calls RollDamage(2,
            // 1), and it is also entry 1 of row 2's damage list.
            dmg.on_click([&rolls, r, k] { rolls.RollDamage(r, k); });
            row.damage.push_back(&dmg.element());
            row.damage_captions.push_back(dmg.caption);
        }
        row.result = &label(line, name + "_result", "stat-roll-result");
        line.hide();
        // The row is copied into the view, so this comes after its pointers are set. A push before
        // the loop over the damage buttons would store a row without them.
        sv.rows.push_back(row);
    }
    list.hide();
    // The spoken result hangs from root and not from the description, so closing the stat block
    // does not hide it. WatchNumbers hands this label to the announcer.
    sv.said = &label(root, "statRollSaid", "visually-hidden");
    // After the stat block opens or closes, and after the information reopens it.
    AlsoOnClick(root, "fullInfoBt", [&rolls] { rolls.Fill(); });
    AlsoOnClick(root, "infoPanelBt", [&rolls] { rolls.Fill(); });
}

} // namespace

// Needs the named containers and hit buttons in the tree before it runs. The hit points controller
// is made first because the damage bar and the pad both fill its view and keep references to it.
void BuildNumbers(plat::Element& root, Controllers& c, const ToolPanelsParts& tools)
{
    auto& hp = root.named<plat::Element>("controllers").add_child("hitPointsCtrl").add<HitPointsCtrl>();
    BuildDamageBar(root, hp);
    BuildPad(root, c, hp);

    // "HP 5 / 7" among the monster's figures, kept up to date after every input.
    plat::Element& stats = tools.char_info.body.named<plat::Element>("charStats");
    // The label is added to the monster's figures but starts hidden, so no empty figure shows
    // before there are hit points to give.
    hp.view.panel_hp = &label(stats, "charHitPoints", "char-stat");
    hp.view.panel_hp->element().hide();

    BuildStatBlockRolls(root, tools);
    BuildGroupInitiative(root, tools.options.body);
    BuildRollLog(root, c, tools.dice.body);
    // This comes last, which puts the legendary section at the bottom of the information body
    // among what is built here.
    BuildLegendary(root, tools.char_info.body);
}

// Has to run after BuildNumbers, which makes the controller and its label. Without the controller
// it adds nothing to the announcer.
void WatchNumbers(plat::Element& root, Announcer& announcer)
{
    // Hidden elements are searched too, so the controller is found whether or not the elements
    // above it are shown at this moment.
    if (auto* rolls = root.find_first<StatBlockRollsCtrl>(plat::Hidden::Included))
        announcer.watched.push_back({ rolls->view.said, "", "", nullptr });
}

} // namespace scene::detail
