#pragma once

// Small builders shared by the parts of the game scene. Each returns the widget
// it made; the element is reachable through it.

#include "catalogue/ContentData.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Element.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/LayoutGroup.h"

#include <string>
#include <vector>

class DicesCtrl;
class Monster;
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

// Every one of them, for whatever ships the pictures with the page.
inline constexpr const char* all[]
    = { gallery, info, generator, options, close, weak_hit, normal_hit, heavy_hit, dice, next_round,
          previous_page, next_page, page_marker, sound_on, sound_off, d4, d6, d8, d12, d20, reset_dice,
          reroll, advantage, disadvantage, normal_roll, stat_block, map, share, help, more, rotation_locked,
          rotation_free, orientation, contact, social, store, credits_page, web_site, quit, adventure };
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

// A button that shows only a picture; the title is its accessible name.
inline plat::Button& icon_button(
    plat::Element& parent, std::string name, std::string title, std::string sprite)
{
    plat::Element& e = parent.add_child(name, "icon-button");
    e.set_title(std::move(title));
    auto& button = e.add<plat::Button>();
    icon(e, name + "_icon", std::move(sprite));
    return button;
}

// A button with a caption and, when given, a picture before it.
inline plat::Button& text_button(
    plat::Element& parent, std::string name, std::string style, std::string caption, std::string sprite = {})
{
    plat::Element& e = parent.add_child(name, "text-button " + style);
    auto& button = e.add<plat::Button>();
    if (!sprite.empty())
        icon(e, name + "_icon", std::move(sprite));
    label(e, name + "_label", "caption", std::move(caption));
    return button;
}

// Builds the parts of the screen, in the order they stand in the tree.
void BuildTopBar(plat::Element& root, Controllers& c);
void BuildBoard(plat::Element& root, Controllers& c);
void BuildBottomBar(plat::Element& root, Controllers& c);
void BuildGallery(plat::Element& root, Controllers& c, const content::ContentData& content);
void BuildToolPanels(plat::Element& root, Controllers& c);
void BuildMessages(plat::Element& root, Controllers& c);
// The dice tray and the monster information fill the bodies of their tool
// panels, so they run after BuildToolPanels.
void BuildDiceTray(plat::Element& root, Controllers& c, DicesCtrl& dice);
void BuildCharInfo(plat::Element& root, Controllers& c, DicesCtrl& dice);
// The generator controller with the content's environments and groups, and the
// generator panel's body; after BuildToolPanels for the same reason.
void BuildGenerator(plat::Element& root, Controllers& c, const content::ContentData& content);

} // namespace scene::detail
