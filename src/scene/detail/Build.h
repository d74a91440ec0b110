#pragma once

// Small builders shared by the parts of the game scene, and the tests' fixtures.
// Each hands back what it built: a widget, or a struct of the parts that its
// callers wire to.

#include "catalogue/ContentData.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/LayoutGroup.h"

#include <functional>
#include <string>
#include <vector>

class DicesCtrl;
class Monster;
class MonsterCell;
class MonsterManager;
class PanelCtrl;
class SoundController;

namespace scene::detail {

// The controllers every part wires its controls to, and the monster
// definitions in content order (a content index is a catalogue index).
// Lives only while the scene is built: controls capture the controllers, never this.
struct Controllers {
    PanelCtrl& panel;
    MonsterManager& board;
    SoundController& sound;
    std::vector<Monster*> defs;
};

// Life-bar colours, legible on the dark board and apart for colour-blind eyes
// by brightness as well as hue.
inline constexpr plat::Color kGoodLife { 0.30f, 0.72f, 0.36f, 1 };
inline constexpr plat::Color kMediumLife { 0.96f, 0.71f, 0.16f, 1 };
inline constexpr plat::Color kCriticalLife { 0.86f, 0.16f, 0.16f, 1 };

// Picture ids of the interface's own icons (res/pics/<id>.svg).
namespace icons {
inline constexpr const char* gallery = "spell-book";
inline constexpr const char* info = "magnifying-glass";
inline constexpr const char* generator = "dice-fire";
inline constexpr const char* options = "cog";
inline constexpr const char* close = "cancel";
inline constexpr const char* weak_hit = "knife-thrust";
inline constexpr const char* normal_hit = "broadsword";
inline constexpr const char* heavy_hit = "crossed-swords";
inline constexpr const char* dice = "rolling-dices";
inline constexpr const char* next_round = "hourglass";
inline constexpr const char* previous_page = "previous-button";
inline constexpr const char* next_page = "next-button";
inline constexpr const char* page_marker = "plain-circle";
inline constexpr const char* sound_on = "speaker";
inline constexpr const char* sound_off = "speaker-off";
// The dice tray and the monster rolls.
inline constexpr const char* d4 = "d4";
inline constexpr const char* d6 = "dice-six-faces-six";
inline constexpr const char* d8 = "dice-eight-faces-eight";
inline constexpr const char* d12 = "d12";
inline constexpr const char* d20 = "dice-twenty-faces-twenty";
inline constexpr const char* reset_dice = "broom";
inline constexpr const char* reroll = "anticlockwise-rotation";
inline constexpr const char* advantage = "thumb-up";
inline constexpr const char* disadvantage = "thumb-down";
inline constexpr const char* normal_roll = "scales";
inline constexpr const char* stat_block = "scroll-unfurled";
// The generator panel's map until an environment is picked.
inline constexpr const char* map = "treasure-map";
// The share button, the tutorials' help, the options and the links.
inline constexpr const char* share = "share";
inline constexpr const char* help = "help";
inline constexpr const char* more = "hamburger-menu";
inline constexpr const char* rotation_locked = "padlock";
inline constexpr const char* rotation_free = "padlock-open";
inline constexpr const char* orientation = "smartphone";
inline constexpr const char* contact = "envelope";
inline constexpr const char* social = "chat-bubble";
inline constexpr const char* store = "shop";
inline constexpr const char* credits_page = "quill";
inline constexpr const char* web_site = "world";
inline constexpr const char* quit = "exit-door";
inline constexpr const char* adventure = "scroll-quill";

} // namespace icons

inline plat::Element& box(plat::Element& parent, std::string name, std::string style,
    plat::LayoutGroup::Direction direction = plat::LayoutGroup::Direction::Column)
{
    plat::Element& e = parent.add_child(std::move(name), std::move(style));
    e.add<plat::LayoutGroup>(direction);
    return e;
}

inline plat::Label& label(plat::Element& parent, std::string name, std::string style, std::string text = {})
{
    return parent.add_child(std::move(name), std::move(style)).add<plat::Label>(std::move(text));
}

inline plat::Image& icon(plat::Element& parent, std::string name, std::string sprite)
{
    return parent.add_child(std::move(name), "icon").add<plat::Image>(std::move(sprite));
}

// A tutorial highlight over a control, hidden until a tutorial page points at it.
inline plat::Image& blinker(plat::Element& over, std::string name)
{
    plat::Element& e = over.add_child(std::move(name), "tutorial-blinker");
    auto& image = e.add<plat::Image>();
    e.hide();
    return image;
}

// A button as built: the button, its caption when it has one and its picture
// when it has one.
struct ButtonParts {
    plat::Button& button;
    plat::Label* caption { nullptr };
    plat::Image* picture { nullptr };

    plat::Element& element() const { return button.element(); }
    void on_click(std::function<void()> wired) const { button.on_click(std::move(wired)); }
};

// A button that shows only a picture; the title is its accessible name.
ButtonParts icon_button(
    plat::Element& parent, const std::string& name, std::string title, std::string sprite);

// A button with a caption and, when given, a picture before it.
ButtonParts text_button(plat::Element& parent, const std::string& name, const std::string& style,
    std::string caption, std::string sprite = {});

// A panel as built: the panel itself and the body its own builder fills.
struct PanelParts {
    plat::Element& panel;
    plat::Element& body;
};

// A panel with a title and a close button over a body; starts hidden.
PanelParts ToolPanel(plat::Element& parent, const std::string& name, const std::string& style,
    const std::string& title, const std::string& close_title);

// One board cell, named cell_<number>, as the board and its tests use it: the
// picture with its animator, the name, the life bar with the initiative label
// and the hidden blink element. It shows first (the monster the starting cell
// shows until its monster first changes), or nothing.
MonsterCell& BuildCell(plat::Element& row, int number, const Monster* first);

// The parts of the screen that other parts wire to.
struct TopBarParts {
    ButtonParts gallery;
    ButtonParts info;
};
struct ToolPanelsParts {
    PanelParts dice;
    PanelParts generator;
    PanelParts char_info;
};

// Builds the parts of the screen, in the order they stand in the tree.
TopBarParts BuildTopBar(plat::Element& root, Controllers& c);
void BuildBoard(plat::Element& root, Controllers& c);
void BuildBottomBar(plat::Element& root, Controllers& c);
void BuildGallery(
    plat::Element& root, Controllers& c, const content::ContentData& content, const ButtonParts& opener);
ToolPanelsParts BuildToolPanels(plat::Element& root, Controllers& c);
void BuildMessages(plat::Element& root, Controllers& c);
// The dice tray, the monster information and the generator fill the bodies of
// their tool panels.
void BuildDiceTray(plat::Element& body, DicesCtrl& dice);
void BuildCharInfo(plat::Element& body, Controllers& c, DicesCtrl& dice, const ButtonParts& info_button);
// The generator controller with the content's environments and groups, and the
// generator panel's body.
void BuildGenerator(
    plat::Element& root, plat::Element& body, Controllers& c, const content::ContentData& content);

// Fills every reference of the panel controller from its table, by element
// name; a missing element stops the program, naming it.
void WirePanelReferences(plat::Element& root, PanelCtrl& panel);

} // namespace scene::detail
