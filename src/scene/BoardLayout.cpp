// The main screen: the top bar, the board with its six cells, the bottom bar.

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "fight/FightKeeper.h"
#include "msg/Messages.h"
#include "scene/detail/Build.h"
#include "services/ShareScreenShot.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// Shows a panel of the panel controller, which the scene wires after the
// control that opens it has been built.
void open(plat::Element* panel)
{
    if (panel)
        panel->show();
}

} // namespace

TopBarParts BuildTopBar(plat::Element& root, Controllers& c)
{
    plat::Element& bar = box(root, "topBar", "bar top-bar", Dir::Row);
    // The page's heading, for screen readers; the screen shows the app itself.
    label(bar, "appTitle", "visually-hidden", "Combat Companion")
        .element()
        .set_role(plat::Element::Role::Heading1);
    // The gallery wires this button when it is built: it also sets the gallery up.
    ButtonParts gallery = icon_button(bar, "galleryIcon", msg::ui::top::gallery(), icons::gallery);
    blinker(gallery.element(), "blinkerOnGalleryIcon");

    // The information button and the generator button share this place; the
    // bottom bar mode decides which one is shown.
    plat::Element& middle = box(bar, "topMiddle", "top-middle", Dir::Row);
    ButtonParts info = text_button(middle, "infoPanelBt", "top-action", msg::ui::top::info(), icons::info);
    info.on_click([&board = c.board] { board.ShowSelectedMonsterInfo(); });
    ButtonParts generator
        = text_button(middle, "generatorPanelBt", "top-action", msg::ui::top::encounter(), icons::generator);
    generator.on_click([&panel = c.panel] { open(panel.generatorPanel); });
    info.element().hide();
    // Over whichever of the two stands there.
    blinker(middle, "blinkerOnGeneratorIcon");

    // The screenshot share, found at the press: its controller sits among the
    // controllers built before the bars.
    icon_button(bar, "shareBt", msg::ui::top::share(), icons::share).on_click([&scene = root.scene()] {
        if (auto* share = scene.find_instance<ShareScreenShot>())
            share->Share();
    });

    // Always on screen: every change of the fight can be taken back, step by step.
    ButtonParts undo = icon_button(bar, "undoBt", msg::ui::top::undo(), icons::undo);
    undo.on_click([&fight = c.fight] { fight.Undo(); });
    c.fight.view.undo = &undo.button;

    icon_button(bar, "optionsBt", msg::ui::top::options(), icons::options).on_click([&panel = c.panel] {
        open(panel.optionsPanel);
    });
    return { gallery, info };
}

void BuildBoard(plat::Element& root, Controllers& c)
{
    MonsterManager& board = c.board;
    board.vidaBoa = kGoodLife;
    board.vidaMedia = kMediumLife;
    board.vidaCritica = kCriticalLife;

    const Monster* first = c.defs.empty() ? nullptr : c.defs.front();
    plat::Element& area = box(root, "board", "board", Dir::Column);
    // A tap on the empty board clears the selection, as the clear button does.
    auto& empty_tap = area.add<plat::Button>();
    empty_tap.set_role(plat::Button::Role::TapArea);
    empty_tap.on_click([&board] { board.UnselectAllMCells(); });
    plat::Element& top = area.add_child("top_line", "row");
    board.top_line = &top.add<plat::LayoutGroup>(Dir::Row);
    plat::Element& bottom = area.add_child("bot_line", "row");
    board.bot_line = &bottom.add<plat::LayoutGroup>(Dir::Row);

    // Place order in the rows: 1, 2, 5 above and 3, 4, 6 below; the fill order
    // is the cell number.
    board.cell_1 = &BuildCell(top, 1, first);
    board.cell_2 = &BuildCell(top, 2, first);
    board.cell_5 = &BuildCell(top, 5, first);
    board.cell_3 = &BuildCell(bottom, 3, first);
    board.cell_4 = &BuildCell(bottom, 4, first);
    board.cell_6 = &BuildCell(bottom, 6, first);
    auto cells = board.cells();
    for (size_t i = 0; i < cells.size(); ++i)
        c.fight.view.badges[i]
            = &cells[i]->element().named<plat::Element>(cells[i]->element().name() + "_conditions");
    for (MonsterCell* cell : { board.cell_2, board.cell_3, board.cell_4, board.cell_5, board.cell_6 })
        cell->element().hide();
    bottom.hide();
}

void BuildBottomBar(plat::Element& root, Controllers& c)
{
    plat::Element& bar = root.add_child("bottomBar", "bar bottom-bar");

    plat::Element& damage = box(bar, "damageBtsPanel", "damage-bar", Dir::Row);
    ButtonParts weak
        = text_button(damage, "weakHitBt", "damage weak", msg::ui::bottom::weak(), icons::weak_hit);
    weak.on_click(c.fight.StepOnSelected("weak hit", [&board = c.board] { board.WeakHitOnSelected(); }));
    ButtonParts normal
        = text_button(damage, "normalHitBt", "damage normal", msg::ui::bottom::normal(), icons::normal_hit);
    normal.on_click(
        c.fight.StepOnSelected("normal hit", [&board = c.board] { board.NormalHitOnSelected(); }));
    ButtonParts heavy
        = text_button(damage, "heavyHitBt", "damage heavy", msg::ui::bottom::heavy(), icons::heavy_hit);
    heavy.on_click(c.fight.StepOnSelected("heavy hit", [&board = c.board] { board.HardHitOnSelected(); }));
    // Back to the dice bar: nothing selected, as a tap on the empty board.
    ButtonParts clear = text_button(
        damage, "clearSelectionBt", "damage clear", msg::ui::bottom::clear(), icons::clear_selection);
    clear.element().set_title(msg::ui::bottom::clear_title());
    clear.on_click([&board = c.board] { board.UnselectAllMCells(); });
    blinker(weak.element(), "blinkerDmg1");
    blinker(normal.element(), "blinkerDmg2");
    blinker(heavy.element(), "blinkerDmg3");
    damage.hide();

    plat::Element& dice = box(bar, "diceBtsPanel", "dice-bar", Dir::Row);
    ButtonParts dices = text_button(dice, "dicesBt", "dice-tray", msg::ui::bottom::dice(), icons::dice);
    dices.on_click([&panel = c.panel] { open(panel.dicesPanel); });
    // A new round: every monster on the board rolls its initiative (the board's
    // RollInitForAllMC), unless the game master chose one roll per fight.
    ButtonParts next_round
        = text_button(dice, "nextRoundBt", "next-round", msg::ui::bottom::next_round(), icons::next_round);
    next_round.on_click(c.fight.Step("new round", [&fight = c.fight] { fight.NextRound(); }));
    // An empty board for the next encounter; the undo button brings the old one back.
    text_button(dice, "newFightBt", "new-fight", msg::ui::bottom::new_fight(), icons::new_fight)
        .on_click(c.fight.Step("new fight", [&fight = c.fight] {
            fight.NewFight();
            SoundController::PlaySound(soundsGame::pageClosed);
        }));
    blinker(dices.element(), "blinkerOnDicesIcon");
    blinker(next_round.element(), "blinkerOnNextRoundIcon");
}

} // namespace scene::detail
