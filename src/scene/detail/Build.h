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

// Every one of them, for whatever ships the pictures with the page.
inline constexpr const char* all[] = { gallery, info, generator, options, close, weak_hit, normal_hit,
    heavy_hit, dice, next_round, previous_page, next_page, page_marker, sound_on, sound_off };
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

} // namespace scene::detail
