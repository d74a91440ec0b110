// What the game master prepares ahead: their own creatures (the gallery's
// "Your creatures" page and search entries, the panel that lists them, the
// form that makes and changes one) and the encounters saved from the board,
// with the export and import of both as one file.

#include "board/GallerySearchCtrl.h"
#include "board/MonsterManager.h"
#include "board/RoosterPage.h"
#include "catalogue/Monster.h"
#include "generator/EncounterDifficulty.h"
#include "msg/Messages.h"
#include "platform/Dropdown.h"
#include "platform/Scene.h"
#include "platform/TextField.h"
#include "prepared/CreatureFormCtrl.h"
#include "prepared/CreatureRecord.h"
#include "prepared/CreaturesCtrl.h"
#include "prepared/EncountersCtrl.h"
#include "prepared/PreparedTransferCtrl.h"
#include "scene/detail/Build.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

#include <algorithm>

namespace scene::detail {

namespace {

using Dir = plat::LayoutGroup::Direction;

// The pictures a creature may show: those of the content's monsters, each once, sorted.
std::vector<std::string> MonsterPictures(const content::ContentData& content)
{
    // The result is empty when no monster names a picture. Its order also becomes the order of the
    // options in the form's picture list.
    std::vector<std::string> out;
    for (const content::MonsterSpec& m : content.monsters)
        if (!m.icon.empty())
            out.push_back(m.icon);
    // The sort has to come before unique, which drops only equal neighbours. The pictures orc,
    // bat, orc become bat, orc, orc and then bat, orc; unsorted, both orcs would stay.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The shared action of the panel openers, so each of them shows its panel and gives the same
// click.
void Open(plat::Element& panel)
{
    panel.show();
    SoundController::PlaySound(soundsGame::click);
}

// A caption over a field, and the field's element, in a column of their own.
plat::Element& Field(plat::Element& parent, const std::string& name, const std::string& caption)
{
    // The name creatureName gives the column creatureNameRow, the caption creatureNameCaption and
    // the element creatureName.
    plat::Element& cell = box(parent, name + "Row", "form-field", Dir::Column);
    label(cell, name + "Caption", "form-caption", caption);
    // The element comes back bare, and the caller adds the one control it needs. The caption is
    // set as its title too, so the control carries the same words as the label above it.
    plat::Element& e = cell.add_child(name, "form-input");
    e.set_title(caption);
    return e;
}

// Puts a text field into a captioned cell. The limit comes before the placeholder here, the
// reverse of the field's own order, so that the placeholder can be left out.
plat::TextField& TextInput(plat::Element& parent, const std::string& name, const std::string& caption,
    plat::TextField::Kind kind, std::size_t max_length, std::string placeholder = {})
{
    return Field(parent, name, caption).add<plat::TextField>(kind, std::move(placeholder), max_length);
}

// Puts a dropdown into a captioned cell. The order of the options matters to callers that treat an
// option's number as an index into their own list.
plat::Dropdown& Choice(plat::Element& parent, const std::string& name, const std::string& caption,
    std::vector<std::string> options)
{
    return Field(parent, name, caption).add<plat::Dropdown>(std::move(options));
}

// The export and the import of the one file of creatures and encounters, in
// both panels: export<part>Bt and import<part>Bt.
void FileButtons(plat::Element& body, const std::string& part, PreparedTransferCtrl& transfer)
{
    // The part keeps the names apart between the two panels: "Creatures" gives filesCreatures,
    // exportCreaturesBt and importCreaturesBt. Both panels call the same transfer controller, so
    // either one handles the whole file.
    plat::Element& files = box(body, "files" + part, "prepared-actions", Dir::Row);
    ButtonParts exporting = text_button(
        files, "export" + part + "Bt", "toggle", msg::ui::files::export_caption(), icons::export_file);
    exporting.element().set_title(msg::ui::files::export_title());
    exporting.on_click([&transfer] { transfer.Export(); });
    ButtonParts importing = text_button(
        files, "import" + part + "Bt", "toggle", msg::ui::files::import_caption(), icons::import_file);
    importing.element().set_title(msg::ui::files::import_title());
    importing.on_click([&transfer] { transfer.Import(); });
}

// Holds references to elements that the tree owns. A copy of it refers to the same elements, which
// is why a callback can keep one by value after the builder has returned.
struct GalleryParts {
    plat::Element& gallery;
    plat::Element& page_grid;
    plat::Element& search_grid;
};

// The gallery's "Your creatures" page, after the content's pages, and its
// marker; the creatures' controller puts them among the pages while there is
// a creature to show.
GalleryParts BuildCreaturePage(plat::Element& root, PanelCtrl& panel, CreaturesCtrl& creatures)
{
    // The gallery, its pages, the markers and the search must already be in the tree, since all of
    // them are looked up by name here.
    plat::Element& gallery = root.named<plat::Element>("monsterGalleryPanel");
    plat::Element& pages = root.named<plat::Element>("galleryPages");
    plat::Element& page = box(pages, "yourCreaturesPage", "roster-page");
    page.add<RoosterPage>().page_tittle = msg::ui::creatures::title();
    label(page, "yourCreaturesPage_title", "page-title", msg::ui::creatures::title());
    plat::Element& grid = box(page, "yourCreaturesPage_grid", "grid", Dir::Grid);
    // The page and its marker both start hidden and are not yet in the panel's list of pages;
    // list_page below is what adds or removes them.
    page.hide();
    creatures.view.page = &page;

    plat::Element& marker
        = root.named<plat::Element>("pageMarkers").add_child("yourCreaturesMarker", "page-marker");
    marker.set_title(msg::ui::creatures::title());
    creatures.view.marker = &marker.add<plat::Image>(icons::page_marker, panel.unselectedRosterColor);
    // Lets the creatures' controller list or unlist the page without knowing the panel. The page
    // and the marker are read from the view at the time of the call, so both must be set by then.
    creatures.view.list_page = [&creatures, &panel](bool listed) {
        return panel.ListRoosterPage(creatures.view.page, creatures.view.marker, listed);
    };
    // The page's position is looked up at each click, because it can change as pages are listed
    // and unlisted. Found at index 6, it leads to GoToRoosterPage(6); when the page is not listed,
    // the click does nothing.
    marker.add<plat::Button>().on_click([&panel, &page] {
        auto& all = panel.roster_pages;
        auto at = std::find(all.begin(), all.end(), &page);
        if (at != all.end())
            panel.GoToRoosterPage(static_cast<std::int32_t>(at - all.begin()));
    });
    marker.hide();
    creatures.view.search = root.named<plat::Element>("gallerySearch").get<GallerySearchCtrl>();
    return { gallery, grid, root.named<plat::Element>("searchGrid") };
}

// The panel of the creatures: making one, the list with a button to change
// each, and the file of creatures and encounters.
plat::Element& BuildCreaturesPanel(plat::Element& root, CreaturesCtrl& creatures, CreatureFormCtrl& form,
    PreparedTransferCtrl& transfer, plat::Element*& list)
{
    // Returns the panel and hands back the list through the pointer reference, because the rows
    // are added later by the slot builder and not here.
    PanelParts parts = ToolPanel(root, "yourCreaturesPanel", "creatures more", msg::ui::creatures::title(),
        msg::ui::creatures::close());
    plat::Element& actions = box(parts.body, "yourCreaturesActions", "prepared-actions", Dir::Row);
    text_button(actions, "newCreatureBt", "toggle", msg::ui::creatures::new_creature(), icons::your_creatures)
        .on_click([&form] {
            form.New();
            SoundController::PlaySound(soundsGame::click);
        });
    creatures.view.count = &label(parts.body, "yourCreaturesCount", "prepared-count");
    creatures.view.empty_hint
        = &label(parts.body, "yourCreaturesHint", "prepared-hint", msg::ui::creatures::hint()).element();
    // The list starts empty and sits between the hint and the file buttons, so rows added to it
    // later keep that place.
    list = &box(parts.body, "yourCreaturesList", "prepared-list", Dir::Column);
    FileButtons(parts.body, "Creatures", transfer);
    return parts.panel;
}

// The form's figures, in a grid.
void BuildCreatureNumbers(plat::Element& body, CreatureFormCtrl::View& v)
{
    plat::Element& numbers = box(body, "creatureNumbers", "form-grid", Dir::Grid);
    std::vector<std::string> challenges;
    // The captions are made in the order of Challenges(), one for each value, so option i stands
    // for challenge i. Sorting or skipping here would break that match.
    for (float cr : creatures::Challenges())
        challenges.push_back(ChallengeText(cr));
    v.challenge = &Choice(numbers, "creatureChallenge", msg::ui::form::challenge(), std::move(challenges));
    v.armor_class = &TextInput(
        numbers, "creatureArmorClass", msg::ui::form::armor_class(), plat::TextField::Kind::Number, 3);
    // The two bonuses are text fields, while armor class, damage and hit points are number fields.
    // Their contents have to be read as text.
    v.bonus_init = &TextInput(
        numbers, "creatureInitBonus", msg::ui::form::init_bonus(), plat::TextField::Kind::Text, 4);
    v.test_hit = &TextInput(
        numbers, "creatureAttackBonus", msg::ui::form::attack_bonus(), plat::TextField::Kind::Text, 4);
    v.min_dmg = &TextInput(
        numbers, "creatureMinDmg", msg::ui::form::least_damage(), plat::TextField::Kind::Number, 4);
    v.max_dmg = &TextInput(
        numbers, "creatureMaxDmg", msg::ui::form::most_damage(), plat::TextField::Kind::Number, 4);
    v.hit_points = &TextInput(
        numbers, "creatureHitPoints", msg::ui::form::hit_points(), plat::TextField::Kind::Number, 4);
}

// Delete and Save.
void BuildCreatureFormButtons(plat::Element& body, CreatureFormCtrl& form)
{
    CreatureFormCtrl::View& v = form.view;
    plat::Element& buttons = box(body, "creatureFormButtons", "prepared-actions", Dir::Row);
    ButtonParts remove = text_button(
        buttons, "creatureDeleteBt", "toggle danger", msg::ui::form::delete_caption(), icons::delete_item);
    remove.element().set_title(msg::ui::form::delete_title());
    remove.on_click([&form] { form.Delete(); });
    v.delete_button = &remove.element();
    // The caption is kept apart from the button, so the words on it can change without rebuilding
    // it.
    v.delete_caption = remove.caption;
    text_button(buttons, "creatureSaveBt", "toggle primary", msg::ui::form::save(), icons::save_board)
        .on_click([&form] { form.Save(); });
}

// Fills the form's view from top to bottom in the order the fields appear. The pictures must be
// final by now, because the picture options are made from them once.
plat::Element& BuildCreatureForm(
    plat::Element& root, CreatureFormCtrl& form, const std::vector<std::string>& pictures)
{
    PanelParts parts = ToolPanel(
        root, "creatureFormPanel", "creature-form more", msg::ui::form::title(), msg::ui::form::close());
    CreatureFormCtrl::View& v = form.view;
    v.panel = &parts.panel;
    // The title is found by name, which relies on ToolPanel naming its label after the panel with
    // "Title" added. Renaming the panel means changing this string as well.
    v.title = &root.named<plat::Label>("creatureFormPanelTitle");
    plat::Element& body = parts.body;

    // Room past the rules' lengths: a text over them reaches the rule, which
    // refuses it in words, and the page's own limit counts UTF-16 units, two
    // for some characters.
    constexpr std::size_t room = 2;
    v.name = &TextInput(
        body, "creatureName", msg::ui::form::name(), plat::TextField::Kind::Text, creatures::kMaxName * room);
    BuildCreatureNumbers(body, v);
    std::vector<std::string> classes;
    // The options run from class 0 to kClassCount - 1 in order, so the chosen option's number is
    // the class number.
    for (int k = 0; k < creatures::kClassCount; ++k)
        classes.push_back(CreatureFormCtrl::ClassOption(k));
    v.res_class = &Choice(body, "creatureResClass", msg::ui::form::res_class(), std::move(classes));

    plat::Element& picture_row = box(body, "creaturePictureRow", "form-picture", Dir::Row);
    // Drawn as the monster information draws a monster's picture.
    plat::Element& preview = picture_row.add_child("creaturePreview", "char-icon");
    v.preview = &preview.add<plat::Image>();
    std::vector<std::string> names;
    // One option is made for each picture, in the same order, so option 2 is pictures[2]. Leaving
    // a picture out here would shift every later choice to the wrong one.
    for (const std::string& id : pictures)
        names.push_back(CreatureFormCtrl::PictureOption(id));
    v.picture = &Choice(picture_row, "creaturePicture", msg::ui::form::picture(), std::move(names));
    // The preview follows the choice at once, before anything is saved. The handler receives the
    // option's number, not the picture's id.
    v.picture->on_change([&form](int option) { form.ShowPicture(option); });

    v.stat_block
        = &TextInput(body, "creatureStatBlock", msg::ui::form::stat_block(), plat::TextField::Kind::Multiline,
            creatures::kMaxStatBlock * room, msg::ui::form::stat_block_placeholder());

    plat::Label& problem = label(body, "creatureProblem", "form-problem");
    // The status role lets assistive technology announce the problem when its text changes,
    // without moving the focus from the field being filled in.
    problem.element().set_role(plat::Element::Role::Status);
    problem.element().hide();
    v.problem = &problem;

    BuildCreatureFormButtons(body, form);
    // Submitting the name saves the form just as the Save button does.
    v.name->on_submit([&form] { form.Save(); });
    return parts.panel;
}

// Builds the saving row once, then leaves a callback with which the controller makes list rows as
// it needs them.
plat::Element& BuildEncountersPanel(
    plat::Element& root, EncountersCtrl& encounters, PreparedTransferCtrl& transfer)
{
    PanelParts parts = ToolPanel(root, "encountersPanel", "encounters more", msg::ui::encounters::title(),
        msg::ui::encounters::close());
    EncountersCtrl::View& v = encounters.view;
    plat::Element& body = parts.body;
    label(body, "encountersHint", "prepared-hint", msg::ui::encounters::hint());
    plat::Element& save_row = box(body, "encounterSaveRow", "prepared-actions wrap", Dir::Row);
    plat::Element& name = save_row.add_child("encounterName", "form-input");
    name.set_title(msg::ui::encounters::name_title());
    v.name = &name.add<plat::TextField>(
        plat::TextField::Kind::Text, msg::ui::encounters::name_placeholder(), prepared::kMaxEncounterName);
    // Submitting the name and pressing the button beside it both save the board.
    v.name->on_submit([&encounters] { encounters.SaveBoard(); });
    text_button(
        save_row, "saveEncounterBt", "toggle primary", msg::ui::encounters::save_board(), icons::save_board)
        .on_click([&encounters] { encounters.SaveBoard(); });
    ButtonParts keep = text_button(body, "keepLifeBt", "toggle", msg::ui::encounters::keep_life());
    keep.element().set_description(msg::ui::encounters::keep_life_description());
    keep.on_click([&encounters] { encounters.ToggleKeepLife(); });
    // The button and its caption are both handed over, so the controller can show the state of the
    // switch and change its words.
    v.keep_toggle = &keep.element();
    v.keep_caption = keep.caption;
    v.count = &label(body, "encountersCount", "prepared-count");
    v.empty_hint
        = &label(body, "encountersEmptyHint", "prepared-hint", msg::ui::encounters::empty_hint()).element();
    plat::Element& list = box(body, "encountersList", "prepared-list", Dir::Column);
    // Runs later, when the controller asks for a row. The list is an element of the tree, so the
    // reference to it stays good after this function returns. The handlers keep the index given
    // here, so row i has to show encounter i for as long as it is used.
    encounters.build_row = [&list, &encounters](int index) {
        std::string name = "encounterRow_" + std::to_string(index);
        EncountersCtrl::RowView row;
        row.row = &box(list, name, "encounter-row", Dir::Column);
        plat::Element& top = box(*row.row, name + "_top", "encounter-row-top", Dir::Row);
        plat::Element& field = top.add_child(name + "_name", "form-input");
        // Rows count from 0 in the code and from 1 for the reader, so the row encounterRow_0 is
        // titled with number 1.
        field.set_title(msg::ui::encounters::row_name_title(index + 1));
        row.name = &field.add<plat::TextField>(plat::TextField::Kind::Text,
            msg::ui::encounters::row_name_placeholder(), prepared::kMaxEncounterName);
        // The field renames the encounter as its text changes, so there is no separate button for
        // keeping a new name.
        row.name->on_change(
            [&encounters, index](const std::string& text) { encounters.Rename(index, text); });
        ButtonParts load = text_button(top, name + "_load", "toggle primary", msg::ui::encounters::load());
        load.on_click([&encounters, index] { encounters.Load(index); });
        row.load_button = &load.element();
        ButtonParts remove
            = text_button(top, name + "_delete", "toggle danger", msg::ui::encounters::delete_caption());
        remove.on_click([&encounters, index] { encounters.Delete(index); });
        row.delete_button = &remove.element();
        row.delete_caption = remove.caption;
        row.summary = &label(*row.row, name + "_summary", "encounter-summary");
        // The row is only a set of pointers and is returned by value, while its elements stay in
        // the list.
        return row;
    };
    FileButtons(body, "Encounters", transfer);
    return parts.panel;
}

// One creature's entries: on its page and among the search results, wired
// as any gallery entry, and its row in the list with the button that opens
// it in the form.
void WireCreatureSlots(CreaturesCtrl& creatures, CreatureFormCtrl& form, MonsterManager& board,
    PanelCtrl& panel, const GalleryParts& gallery, plat::Element* list)
{
    // The gallery parts and the list pointer are captured by value, because they are parameters of
    // this function and end with it. The controllers are captured by reference and must outlive
    // the callback. The list must not be null when a slot is built.
    creatures.build_slot = [&board, &panel, gallery, list, &creatures, &form](Monster& m, int slot) {
        CreaturesCtrl::SlotView v;
        std::string page_name = "ownItem_" + std::to_string(slot);
        v.page_entry = &BuildGalleryEntry(gallery.page_grid, page_name, m, board, panel, gallery.gallery);
        // The picture and the caption are found by name, which relies on BuildGalleryEntry adding
        // "_icon" and "_name" to the name it is given.
        v.page_picture = &v.page_entry->named<plat::Image>(page_name + "_icon");
        v.page_caption = &v.page_entry->named<plat::Label>(page_name + "_name");
        // The search entry needs its own prefix, since the same slot already has an entry on the
        // page: slot 3 has ownItem_3, ownSearchItem_3 and ownRow_3.
        std::string search_name = "ownSearchItem_" + std::to_string(slot);
        v.search_entry
            = &BuildGalleryEntry(gallery.search_grid, search_name, m, board, panel, gallery.gallery);
        v.search_picture = &v.search_entry->named<plat::Image>(search_name + "_icon");
        v.search_caption = &v.search_entry->named<plat::Label>(search_name + "_name");
        // Only the search entry gets a challenge label; the page entry is left as the gallery
        // builds it.
        v.search_challenge = &label(*v.search_entry, search_name + "_cr", "caption challenge");
        // The search entry starts hidden, so a new creature does not appear among the results
        // before a search shows it.
        v.search_entry->hide();

        std::string row_name = "ownRow_" + std::to_string(slot);
        v.row = &box(*list, row_name, "creature-row", Dir::Row);
        v.row_picture = &icon(*v.row, row_name + "_icon", m.icon);
        plat::Element& words = box(*v.row, row_name + "_words", "creature-row-words", Dir::Column);
        v.row_name = &label(words, row_name + "_name", "creature-row-name");
        v.row_detail = &label(words, row_name + "_detail", "creature-row-detail");
        ButtonParts edit
            = text_button(*v.row, row_name + "_edit", "toggle", msg::ui::creatures::edit(), icons::edit);
        edit.on_click([&creatures, &form, slot] {
            // The record is looked up at the click, so the button opens whatever creature the slot
            // holds then. An empty slot gives null, and the click passes without opening the form
            // or making a sound.
            if (const creatures::Creature* record = creatures.RecordAt(slot)) {
                // The form is given the record's id and not the slot number, so it does not depend
                // on the creature keeping its place in the list.
                form.Edit(record->id);
                SoundController::PlaySound(soundsGame::click);
            }
        });
        v.edit_button = &edit.element();
        return v;
    };
}

} // namespace

// Builds in the order the parts need each other: controllers, pictures, panels, the slot builder
// and then the openers. The elements it looks up by name, such as the gallery and its header
// button, must exist before the call.
void BuildPrepared(
    plat::Element& root, Controllers& c, const content::ContentData& content, const ToolPanelsParts& tools)
{
    PanelCtrl& panel = c.panel;
    MonsterManager& board = c.board;
    plat::Element& controllers = root.named<plat::Element>("controllers");
    // All four controllers are made before any panel, because the panels' handlers hold references
    // to several of them. The creatures panel alone needs the creatures, the form and the
    // transfer.
    auto& creatures = controllers.add_child("creaturesCtrl").add<CreaturesCtrl>();
    auto& encounters = controllers.add_child("encountersCtrl").add<EncountersCtrl>();
    auto& form = controllers.add_child("creatureFormCtrl").add<CreatureFormCtrl>();
    auto& transfer = controllers.add_child("preparedTransferCtrl").add<PreparedTransferCtrl>();

    // Set before the form is built, since the form turns this same list into its picture options.
    creatures.pictures = MonsterPictures(content);
    // The first monster's picture is preferred, then the first of the sorted pictures, then an
    // empty string. If the first monster has none and the others use wolf and bat, the fallback is
    // bat. The emptiness check comes first because front() needs at least one monster.
    creatures.fallback_picture = !content.monsters.empty() && !content.monsters.front().icon.empty()
        ? content.monsters.front().icon
        : (creatures.pictures.empty() ? std::string() : creatures.pictures.front());
    // Shown, so that the definitions take part in the lifecycle, and outside the
    // catalogue's holder; the host draws no element of the "data" style.
    creatures.view.holder = &root.add_child("creatureData", "data");

    GalleryParts gallery = BuildCreaturePage(root, panel, creatures);
    // Null only until BuildCreaturesPanel fills it in. WireCreatureSlots copies the pointer, so it
    // has to run after that call.
    plat::Element* list = nullptr;
    plat::Element& creatures_panel = BuildCreaturesPanel(root, creatures, form, transfer, list);
    // The form gets the stored pictures and not a fresh list, so the controller and the dropdown
    // agree on the numbering.
    plat::Element& form_panel = BuildCreatureForm(root, form, creatures.pictures);
    plat::Element& encounters_panel = BuildEncountersPanel(root, encounters, transfer);

    WireCreatureSlots(creatures, form, board, panel, gallery, list);

    // The openers: the gallery's header, the options and the generator panel.
    root.named<plat::Button>("yourCreaturesBt").on_click([&creatures_panel] { Open(creatures_panel); });
    // One handler serves both openers of the encounters. It captures the panel element by
    // reference, so each button can hold its own copy.
    auto open_encounters = [&encounters_panel] { Open(encounters_panel); };
    text_button(tools.options.body, "encountersOptionsBt", "toggle", msg::ui::options::encounters(),
        icons::encounters)
        .on_click(open_encounters);
    text_button(tools.generator.body, "encountersGeneratorBt", "toggle", msg::ui::generator::prepared(),
        icons::encounters)
        .on_click(open_encounters);
    // A loaded encounter is seen on the board: the panels over it close.
    encounters.view.close_on_load
        = { &encounters_panel, &tools.options.panel, &tools.generator.panel, &gallery.gallery };

    // The back key closes the form before the list, and either before the gallery.
    panel.stackedPanels.push_back(&creatures_panel);
    // The form follows the list because it opens over it, from the new button or from a row's edit
    // button.
    panel.stackedPanels.push_back(&form_panel);
    panel.stackedPanels.push_back(&encounters_panel);
}

} // namespace scene::detail
