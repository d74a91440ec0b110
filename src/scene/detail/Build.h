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

#include "InterfaceIcons.h"

#include <functional>
#include <string>
#include <vector>

class Announcer;
class DicesCtrl;
class EncounterDifficultyCtrl;
class FightKeeper;
class GallerySearchCtrl;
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
    FightKeeper& fight;
    std::vector<Monster*> defs;
};

// Life-bar colours, legible on the dark board and apart for colour-blind eyes
// by brightness as well as hue.
inline constexpr plat::Color kGoodLife { 0.30f, 0.72f, 0.36f, 1 };
inline constexpr plat::Color kMediumLife { 0.96f, 0.71f, 0.16f, 1 };
inline constexpr plat::Color kCriticalLife { 0.86f, 0.16f, 0.16f, 1 };

// The interface's own icons: icons::<role> is the picture id of that control
// (res/pics/<id>.svg). They are set in content/interface.json, the one place
// they are named; the content builder writes them into this header.

inline plat::Element& box(plat::Element& parent, plat::Chars name, plat::Chars style,
    plat::LayoutGroup::Direction direction = plat::LayoutGroup::Direction::Column)
{
    plat::Element& e = parent.add_child(name, style);
    e.add<plat::LayoutGroup>(direction);
    return e;
}

inline plat::Label& label(plat::Element& parent, plat::Chars name, plat::Chars style, std::string text)
{
    return parent.add_child(name, style).add<plat::Label>(std::move(text));
}
// A label whose text comes later: no empty string built and dropped at each call.
plat::Label& label(plat::Element& parent, plat::Chars name, plat::Chars style);

inline plat::Image& icon(plat::Element& parent, plat::Chars name, plat::Chars sprite)
{
    return parent.add_child(name, "icon").add<plat::Image>(sprite.str());
}

// A tutorial highlight over a control, hidden until a tutorial page points at it.
inline plat::Image& blinker(plat::Element& over, plat::Chars name)
{
    plat::Element& e = over.add_child(name, "tutorial-blinker");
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
    void on_click(plat::Callback<void()> wired) const { button.on_click(std::move(wired)); }
};

// A button that shows only a picture; the title is its accessible name.
// Names, styles and pictures are plat::Chars, so that a call with literals
// builds no strings and counts no lengths where it stands: the builders are
// called some hundreds of times.
ButtonParts icon_button(plat::Element& parent, plat::Chars name, std::string title, plat::Chars sprite);

// A button with a caption and, when given, a picture before it.
ButtonParts text_button(
    plat::Element& parent, plat::Chars name, plat::Chars style, std::string caption, plat::Chars sprite = {});

// A panel as built: the panel itself and the body its own builder fills.
struct PanelParts {
    plat::Element& panel;
    plat::Element& body;
};

// A panel with a title and a close button over a body; starts hidden.
PanelParts ToolPanel(plat::Element& parent, plat::Chars name, plat::Chars style, const std::string& title,
    std::string close_title);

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
    PanelParts options;
};

// Builds the parts of the screen, in the order they stand in the tree.
TopBarParts BuildTopBar(plat::Element& root, Controllers& c);
void BuildBoard(plat::Element& root, Controllers& c);
void BuildBottomBar(plat::Element& root, Controllers& c);
void BuildGallery(
    plat::Element& root, Controllers& c, const content::ContentData& content, const ButtonParts& opener);
// One gallery entry, named name, offering m: a pick puts m on the board as the
// board decides, closing the gallery on a replacement and saying what an add did.
// The pages and the search results are built of these.
plat::Element& BuildGalleryEntry(
    plat::Element& grid, const std::string& name, Monster& m, Controllers& c, plat::Element& gallery);
// The same once the scene runs (an entry for a creature made since), wired to
// the board and the panel controller themselves.
plat::Element& BuildGalleryEntry(plat::Element& grid, const std::string& name, Monster& m,
    MonsterManager& board, PanelCtrl& panel, plat::Element& gallery);
// The search over offered, built into the gallery before its pages.
GallerySearchCtrl& BuildGallerySearch(
    plat::Element& gallery, Controllers& c, const std::vector<Monster*>& offered);
ToolPanelsParts BuildToolPanels(plat::Element& root, Controllers& c);
void BuildMessages(plat::Element& root, Controllers& c);
// The dice tray, the monster information and the generator fill the bodies of
// their tool panels.
void BuildDiceTray(plat::Element& body, DicesCtrl& dice);
void BuildCharInfo(plat::Element& body, Controllers& c, DicesCtrl& dice, const ButtonParts& info_button);
// The encounter's difficulty: its controller and its line on the main screen.
EncounterDifficultyCtrl& BuildEncounterDifficulty(plat::Element& root);
// The generator controller with the content's environments and groups, and the
// generator panel's body, with the party size and the aim of the difficulty.
void BuildGenerator(plat::Element& root, plat::Element& body, Controllers& c,
    const content::ContentData& content, EncounterDifficultyCtrl& difficulty);

// The fight around the board: the turn strip over the board, the heroes panel
// and the conditions of the monster information panel (its body).
// The strip hands back its heroes button, which opens the heroes panel.
ButtonParts BuildTurnStrip(plat::Element& root, Controllers& c);
PanelParts BuildHeroesPanel(plat::Element& root, Controllers& c);
void BuildConditions(plat::Element& info_body, Controllers& c);

// Damage and healing by number, several targets, the hit points in the monster
// information: into the damage bar and the information panel, once both are built.
void BuildNumbers(plat::Element& root, Controllers& c, const ToolPanelsParts& tools);
// The rolls of the stat block are read out with the rest; after the announcer,
// which is handed on, as it stands last in the tree.
void WatchNumbers(plat::Element& root, Announcer& announcer);

// The game master's own creatures and the encounters prepared ahead: their
// controllers, the gallery's "Your creatures" page and its search entries, the
// panels of the creatures, of the creature form and of the encounters, with
// their openers in the gallery, the options and the generator panel. After
// the gallery, the tool panels and the generator; before the messages, which
// stand above them.
void BuildPrepared(
    plat::Element& root, Controllers& c, const content::ContentData& content, const ToolPanelsParts& tools);

// The tab claim of the fight and the panel over everything that a tab shows
// when another tab took the fight; after the messages, above them.
void BuildTabClaim(plat::Element& root);
// The players' view: its controller, its panel opened from the options, and its
// switch in the monster information panel.
void BuildPlayerView(plat::Element& root, Controllers& c, const ToolPanelsParts& tools);

// The polite live region that reads out rolls, hits, deaths, joins and
// notifications; after the references are wired, as it watches their labels.
Announcer& BuildAnnouncer(plat::Element& root, PanelCtrl& panel, DicesCtrl& dice);

// Fills every reference of the panel controller from its table, by element
// name; a missing element stops the program, naming it.
void WirePanelReferences(plat::Element& root, PanelCtrl& panel);

} // namespace scene::detail
