// The monster information panel: the selected monster's picture and summary,
// its rolls with the advantage buttons and the three-step die button, and the
// full stat block under it, closed until asked for.

#include "board/MonsterManager.h"
#include "dice/DicesCtrl.h"
#include "fight/FightKeeper.h"
#include "msg/Messages.h"
#include "scene/detail/Build.h"
#include "shell/PanelCtrl.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// The advantage buttons' colours when their mode is active: green for the
// better roll, red for the worse, the accent gold for a plain one; the other
// two turn grey.
constexpr plat::Color kAdvantage { 0.42f, 0.78f, 0.45f, 1 };
constexpr plat::Color kDisadvantage { 0.92f, 0.40f, 0.33f, 1 };
constexpr plat::Color kNormal { 0.85f, 0.64f, 0.25f, 1 };

// An advantage button: its own image carries the tint, which its picture and
// frame take on.
void AdvantageButton(plat::Element& row, plat::Chars name, const std::string& caption,
    std::string_view sprite, MonsterManager& board, int mode)
{
    ButtonParts button = text_button(row, name, "adv-button", caption, sprite);
    button.element().add<plat::Image>(std::string(), plat::Color::grey());
    button.on_click([&board, mode] { board.SetAdvantageType(mode); });
}

// Who it is, and the button that puts the next monster in its place.
ButtonParts BuildSummary(plat::Element& body)
{
    plat::Element& summary = box(body, "charSummary", "char-summary", Dir::Row);
    plat::Element& picture = summary.add_child("charIcon", "char-icon");
    picture.add<plat::Image>();
    plat::Element& heading = box(summary, "charHeading", "char-heading", Dir::Column);
    label(heading, "charTittle", "char-title");
    plat::Element& cr_row = box(heading, "charCrRow", "char-cr-row", Dir::Row);
    label(cr_row, "charCrCaption", "char-cr-caption", msg::ui::info::cr());
    label(cr_row, "charCr", "char-cr");
    blinker(label(heading, "charMClass", "char-class").element(), "blinkerMonsterClass");
    // The next monster of the catalogue in this cell, from full life: away from
    // the damage buttons, where one slip swapped a wounded monster.
    ButtonParts change
        = text_button(body, "changeMonsterBt", "char-change", msg::ui::info::change(), icons::next_page);
    change.element().set_description(msg::ui::info::change_description());
    return change;
}

// What it brings to the fight.
void BuildStats(plat::Element& body)
{
    plat::Element& stats = box(body, "charStats", "char-stats", Dir::Row);
    label(stats, "charArmorClass", "char-stat");
    blinker(label(stats, "charDmgRange", "char-stat").element(), "blinkerDmgRange");
    label(stats, "charInitBonus", "char-stat");
    label(body, "charDesc", "char-desc");
}

// Its rolls.
void BuildRolls(plat::Element& body, PanelCtrl& panel, MonsterManager& board, DicesCtrl& dice)
{
    plat::Element& rolls = box(body, "charRolls", "char-rolls", Dir::Column);
    plat::Element& modes = box(rolls, "charAdvRow", "char-adv-row", Dir::Row);
    AdvantageButton(modes, "advantageSet", msg::ui::info::advantage(), icons::advantage, board, 0);
    AdvantageButton(modes, "disadvantageSet", msg::ui::info::disadvantage(), icons::disadvantage, board, 1);
    AdvantageButton(modes, "normalSet", msg::ui::info::normal(), icons::normal_roll, board, 2);
    panel.color_advantageSet = kAdvantage;
    panel.color_disadvantageSet = kDisadvantage;
    panel.color_normalSet = kNormal;

    plat::Element& roll_row = box(rolls, "charRollRow", "char-roll-row", Dir::Row);
    // One button for the whole turn: attack, then damage, then clear.
    ButtonParts die
        = text_button(roll_row, "charDiceBt", "char-dice-button", msg::ui::info::roll(), icons::d20);
    die.element().set_title(msg::ui::info::roll_title());
    die.on_click([&board] { board.Effe3BtClick(); });
    blinker(die.element(), "blinkerDiceThrow");

    // The attack and the damage, each its result, its note and a re-roll. The
    // attack's note also shows the bare bonus until the monster rolls: the panel
    // rewrites it from the cell each time it opens, so it never keeps another
    // monster's bonus.
    struct RollBox {
        std::string_view name;
        std::string (*caption)();
        std::string_view result;
        plat::Label* DicesCtrl::*result_label;
        std::string_view note;
        plat::Label* DicesCtrl::*note_label;
        std::string_view reroll;
        std::string (*reroll_title)();
        void (MonsterManager::*roll)();
    };
    static const RollBox kBoxes[] = {
        { "charHitBox", msg::ui::info::attack, "charInfoTestDiceResult", &DicesCtrl::charInfoTestDiceResult,
            "charDiceTestSum", &DicesCtrl::charDiceTestSum, "reRollTestHitBt", msg::ui::info::reroll_attack,
            &MonsterManager::ReRollTestHit },
        { "charDmgBox", msg::ui::info::damage, "charInfoDmgDiceResult", &DicesCtrl::charInfoDmgDiceResult,
            "charDiceDmgSum", &DicesCtrl::charDiceDmgSum, "reRollDmgBt", msg::ui::info::reroll_damage,
            &MonsterManager::ReRollDmg },
    };
    for (const RollBox& kind : kBoxes) {
        plat::Element& roll_box = box(roll_row, kind.name, "char-roll-box", Dir::Column);
        label(roll_box, std::string(kind.name) + "Caption", "char-roll-caption", kind.caption());
        dice.*kind.result_label = &label(roll_box, kind.result, "char-roll-result");
        dice.*kind.note_label = &label(roll_box, kind.note, "char-roll-note");
        ButtonParts reroll
            = text_button(roll_box, kind.reroll, "char-reroll", msg::ui::info::reroll(), icons::reroll);
        reroll.element().set_title(kind.reroll_title());
        reroll.on_click([&board, roll = kind.roll] { (board.*roll)(); });
    }
}

// The full stat block: scores, then senses, traits and actions, closed.
plat::Element& BuildStatBlock(plat::Element& body, MonsterManager& board)
{
    text_button(body, "fullInfoBt", "char-full-button", msg::ui::info::full_stat_block(), icons::stat_block)
        .on_click([&board] { board.ToogleSelectedMonsterFullInfo(); });
    plat::Element& scores = box(body, "fullstatsPanel", "full-stats", Dir::Grid);
    label(scores, "str", "ability");
    label(scores, "dex", "ability");
    label(scores, "cons", "ability");
    label(scores, "inte", "ability");
    label(scores, "wis", "ability");
    label(scores, "cha", "ability");
    plat::Element& desc = box(body, "fulldescPanel", "full-desc-panel");
    label(desc, "full_desc", "full-desc");
    scores.hide();
    desc.hide();
    return desc;
}

} // namespace

void BuildCharInfo(plat::Element& body, Controllers& c, DicesCtrl& dice, const ButtonParts& info_button)
{
    MonsterManager& board = c.board;
    ButtonParts change = BuildSummary(body);
    BuildStats(body);
    BuildRolls(body, c.panel, board, dice);
    plat::Element& desc = BuildStatBlock(body, board);

    // A stat block left open belongs to the monster shown before: when the
    // information opens again, the block is closed and reopened for this one.
    info_button.on_click([&board, &desc] {
        if (desc.is_shown()) {
            board.ToogleSelectedMonsterFullInfo();
            board.ToogleSelectedMonsterFullInfo();
        }
    });
    // The panel then shows the monster that took the place, as if opened for it.
    change.on_click([&board, &desc, &fight = c.fight] {
        fight.ChangeSelectedMonster();
        board.ShowSelectedMonsterInfo();
        if (desc.is_shown()) {
            board.ToogleSelectedMonsterFullInfo();
            board.ToogleSelectedMonsterFullInfo();
        }
    });
}

} // namespace scene::detail
