// The main screen: the top bar, the board with its six cells, the bottom bar.

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "platform/Animator.h"
#include "platform/Slider.h"
#include "platform/Tween.h"
#include "scene/detail/Build.h"
#include "services/ShareScreenShot.h"
#include "shell/PanelCtrl.h"

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// Life-bar colours, legible on the dark board and apart for colour-blind eyes
// by brightness as well as hue.
constexpr plat::Color kGoodLife { 0.30f, 0.72f, 0.36f, 1 };
constexpr plat::Color kMediumLife { 0.96f, 0.71f, 0.16f, 1 };
constexpr plat::Color kCriticalLife { 0.86f, 0.16f, 0.16f, 1 };
// Monster pictures in parchment, softer than white on the dark board.
constexpr plat::Color kPictureTint { 0.93f, 0.89f, 0.80f, 1 };

// Shows a panel of the panel controller that may be built after the control
// that opens it.
void open(plat::Element* panel)
{
    if (panel)
        panel->show();
}

MonsterCell& BuildCell(plat::Element& row, int number, const Monster* first)
{
    std::string name = "cell_" + std::to_string(number);
    plat::Element& e = row.add_child(name, "cell");
    e.set_title("Monster " + std::to_string(number));
    auto& cell = e.add<MonsterCell>();
    e.add<plat::Button>().on_click([&cell] { cell.SelectThisMCell(); });

    // The starting cell shows catalogue entry 0 until its monster first changes.
    plat::Element& picture = e.add_child(name + "_picture", "cell-picture");
    picture.add<plat::Image>(first ? first->icon : std::string(), kPictureTint);
    picture.add<plat::Animator>(first ? first->animator_controller : std::string());
    MonsterCell::CellSize size
        = MonsterCell::SizeForHeight(first ? first->monsterHeight : Monster::MONSTER_HEIGHT::MEDDIUM_1);
    e.set_size(size.width, size.height);

    // The name tells apart monsters that share a picture.
    label(e, name + "_name", "cell-name", first ? first->name : std::string());

    // The life bar shows the monster's life; only the damage buttons change it.
    plat::Element& bar = e.add_child(name + "_lifebar", "lifebar");
    bar.set_title("Life");
    auto& life = bar.add<plat::Slider>(0.f, 100.f, 100.f, true);
    life.set_fill(kGoodLife);
    life.set_input(plat::Slider::Input::DisplayOnly);
    label(bar, name + "_init", "init-label");

    // Over the picture, drawn only while the cell is selected.
    plat::Element& blink = e.add_child(name + "_blink", "cell-blink");
    blink.add<plat::Tween>().set_enabled(false);
    blink.hide();
    return cell;
}

} // namespace

void BuildTopBar(plat::Element& root, Controllers& c)
{
    plat::Element& bar = box(root, "topBar", "bar top-bar", Dir::Row);
    // The gallery wires this button when it is built: it also sets the gallery up.
    auto& gallery = icon_button(bar, "galleryIcon", "Monster gallery", icons::gallery);
    c.panel.blinkerOnGalleryIcon = &blinker(gallery.element(), "blinkerOnGalleryIcon");

    // The information button and the generator button share this place; the
    // bottom bar mode decides which one is shown.
    plat::Element& middle = box(bar, "topMiddle", "top-middle", Dir::Row);
    auto& info = text_button(middle, "infoPanelBt", "top-action", "Monster info", icons::info);
    info.on_click([&board = c.board] { board.ShowSelectedMonsterInfo(); });
    auto& generator = text_button(middle, "generatorPanelBt", "top-action", "Encounter", icons::generator);
    generator.on_click([&panel = c.panel] { open(panel.generatorPanel); });
    info.element().hide();
    c.panel.infoPanelBt = &info;
    c.panel.generatorPanelBt = &generator;
    // Over whichever of the two stands there.
    c.panel.blinkerOnGeneratorIcon = &blinker(middle, "blinkerOnGeneratorIcon");

    // The screenshot share, found at the press: its controller sits among the
    // controllers built before the bars.
    icon_button(bar, "shareBt", "Share a screenshot", icons::share).on_click([&scene = root.scene()] {
        if (auto* share = scene.find_instance<ShareScreenShot>())
            share->Share();
    });

    auto& options = icon_button(bar, "optionsBt", "Options", icons::options);
    options.on_click([&panel = c.panel] { open(panel.optionsPanel); });
}

void BuildBoard(plat::Element& root, Controllers& c)
{
    MonsterManager& board = c.board;
    board.vidaBoa = kGoodLife;
    board.vidaMedia = kMediumLife;
    board.vidaCritica = kCriticalLife;

    const Monster* first = c.defs.empty() ? nullptr : c.defs.front();
    plat::Element& area = box(root, "board", "board", Dir::Column);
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
    for (MonsterCell* cell : { board.cell_2, board.cell_3, board.cell_4, board.cell_5, board.cell_6 })
        cell->element().hide();
    bottom.hide();
}

void BuildBottomBar(plat::Element& root, Controllers& c)
{
    plat::Element& bar = root.add_child("bottomBar", "bar bottom-bar");

    plat::Element& damage = box(bar, "damageBtsPanel", "damage-bar", Dir::Row);
    auto& weak = text_button(damage, "weakHitBt", "damage weak", "Weak", icons::weak_hit);
    weak.on_click([&board = c.board] { board.WeakHitOnSelected(); });
    auto& normal = text_button(damage, "normalHitBt", "damage normal", "Normal", icons::normal_hit);
    normal.on_click([&board = c.board] { board.NormalHitOnSelected(); });
    auto& heavy = text_button(damage, "heavyHitBt", "damage heavy", "Heavy", icons::heavy_hit);
    heavy.on_click([&board = c.board] { board.HardHitOnSelected(); });
    // The selected cell shows the next monster of the catalogue, from full life.
    auto& next = text_button(damage, "nextMonsterBt", "damage cycle", "Next", icons::next_page);
    next.element().set_title("Next monster");
    next.on_click([&board = c.board] { board.NextCharOnSelected(); });
    c.panel.blinkerDmg1 = &blinker(weak.element(), "blinkerDmg1");
    c.panel.blinkerDmg2 = &blinker(normal.element(), "blinkerDmg2");
    c.panel.blinkerDmg3 = &blinker(heavy.element(), "blinkerDmg3");
    damage.hide();

    plat::Element& dice = box(bar, "diceBtsPanel", "dice-bar", Dir::Row);
    auto& dices = text_button(dice, "dicesBt", "dice-tray", "Dice", icons::dice);
    dices.on_click([&panel = c.panel] { open(panel.dicesPanel); });
    // A new round: every monster on the board rolls its initiative.
    auto& next_round = text_button(dice, "nextRoundBt", "next-round", "Next round", icons::next_round);
    next_round.on_click([&board = c.board] { board.RollInitForAllMC(); });
    c.panel.blinkerOnDicesIcon = &blinker(dices.element(), "blinkerOnDicesIcon");
    c.panel.blinkerOnNextRoundIcon = &blinker(next_round.element(), "blinkerOnNextRoundIcon");

    c.panel.damageBtsPanel = &damage;
    c.panel.diceBtsPanel = &dice;
}

} // namespace scene::detail
