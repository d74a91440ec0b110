// The builders that several parts of the scene share, and that the tests'
// fixtures use so that they build exactly what the app does.

#include "scene/detail/Build.h"

#include "board/MonsterCell.h"
#include "catalogue/Monster.h"
#include "msg/Messages.h"
#include "platform/Animator.h"
#include "platform/Slider.h"
#include "platform/Tween.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

#include <type_traits>

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// Monster pictures in parchment, softer than white on the dark board.
constexpr plat::Color kPictureTint { 0.93f, 0.89f, 0.80f, 1 };

} // namespace

plat::Label& label(plat::Element& parent, plat::Chars name, plat::Chars style)
{
    return parent.add_child(name, style).add<plat::Label>();
}

ButtonParts icon_button(plat::Element& parent, plat::Chars name, std::string title, plat::Chars sprite)
{
    plat::Element& e = parent.add_child(name, "icon-button");
    e.set_title(std::move(title));
    auto& button = e.add<plat::Button>();
    plat::Image& picture = icon(e, name.str() + "_icon", sprite);
    return { button, nullptr, &picture };
}

ButtonParts text_button(
    plat::Element& parent, plat::Chars name, plat::Chars style, std::string caption, plat::Chars sprite)
{
    plat::Element& e = parent.add_child(name, "text-button " + style.str());
    auto& button = e.add<plat::Button>();
    plat::Image* picture = sprite.empty() ? nullptr : &icon(e, name.str() + "_icon", sprite);
    plat::Label& text = label(e, name.str() + "_label", "caption", std::move(caption));
    return { button, &text, picture };
}

PanelParts ToolPanel(plat::Element& parent, plat::Chars name_view, plat::Chars style,
    const std::string& title, std::string close_title)
{
    const std::string name = name_view.str();
    plat::Element& panel = box(parent, name, "panel modal " + style.str());
    // A dialog named by its title: the keyboard's focus stays inside while it is open.
    panel.set_role(plat::Element::Role::Dialog);
    panel.set_title(title);
    plat::Element& header = box(panel, name + "Header", "panel-header", Dir::Row);
    label(header, name + "Title", "panel-title", title).element().set_role(plat::Element::Role::Heading2);
    icon_button(header, name + "CloseBt", std::move(close_title), icons::close).on_click([&panel] {
        panel.hide();
        SoundController::PlaySound(soundsGame::click);
    });
    plat::Element& body = box(panel, name + "Body", "panel-body");
    body.set_role(plat::Element::Role::Region);
    body.set_title(title);
    panel.hide();
    return { panel, body };
}

MonsterCell& BuildCell(plat::Element& row, int number, const Monster* first)
{
    std::string name = "cell_" + std::to_string(number);
    plat::Element& e = row.add_child(name, "cell");
    e.set_title(msg::ui::board::cell(number));
    auto& cell = e.add<MonsterCell>();
    e.add<plat::Button>().on_click([&cell] { cell.SelectThisMCell(); });

    // The starting cell shows catalogue entry 0 until its monster first changes.
    plat::Element& picture = e.add_child(name + "_picture", "cell-picture");
    picture.add<plat::Image>(first ? first->icon : std::string(), kPictureTint);
    picture.add<plat::Animator>(first ? first->animator_controller : std::string());
    MonsterCell::CellSize size
        = MonsterCell::SizeForHeight(first ? first->monsterHeight : Monster::MONSTER_HEIGHT::MEDDIUM_1);
    e.set_size(size.width, size.height);

    // The life bar shows the monster's life; only the damage buttons change it.
    // It comes before the name in the tree, though drawn under it: the cell is
    // named "Initiative 14, Goblin 2, ...", in the order its texts stand.
    plat::Element& bar = e.add_child(name + "_lifebar", "lifebar");
    bar.set_title(msg::ui::board::life());
    auto& life = bar.add<plat::Slider>(0.f, 100.f, 100.f, true);
    life.set_fill(kGoodLife);
    life.set_input(plat::Slider::Input::DisplayOnly);
    label(bar, name + "_init", "init-label");

    // The name tells apart monsters that share a picture.
    cell.name_label = &label(e, name + "_name", "cell-name", first ? first->name : std::string());
    // The conditions the monster is under, as short badges: drawn from the
    // element's title, as the cell's name already says them in words.
    e.add_child(name + "_conditions", "cell-conditions");

    // Over the picture, drawn only while the cell is selected.
    plat::Element& blink = e.add_child(name + "_blink", "cell-blink");
    blink.add<plat::Tween>().set_enabled(false);
    blink.hide();
    return cell;
}

void WirePanelReferences(plat::Element& root, PanelCtrl& panel)
{
    panel.VisitReferences([&root](plat::Chars name, auto*& field) {
        using T = std::remove_reference_t<decltype(*field)>;
        field = &root.named<T>(name);
    });
}

} // namespace scene::detail
