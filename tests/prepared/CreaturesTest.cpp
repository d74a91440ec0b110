// The game master's own creatures and the prepared encounters in the built
// scene, driven as the host drives it: the form, the gallery's "Your
// creatures" page and its search, the board, a reload, the file out and in,
// and an encounter saved and loaded back.

#include "../scene/FightScene.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "fight/FightKeeper.h"
#include "platform/Dropdown.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "prepared/CreaturesCtrl.h"
#include "prepared/EncountersCtrl.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

content::ContentData CreaturesContent()
{
    content::ContentData c;
    c.monsters.push_back(TestMonster("Goblin"));
    c.monsters.push_back(TestMonster("Orc"));
    c.monsters.back().icon = "orc-head";
    c.gallery_pages.push_back({ "Greenskins", { 0, 1 } });
    c.gallery_pages.push_back({ "More", { 1 } });
    return c;
}

struct Creatures : ::testing::Test, FightScene {
    // Shares its name with the namespace. creatures::Creature still works in the tests, because
    // the lookup of a name before :: passes over variables. The pointer belongs to the current
    // scene, so it must be fetched again after each launch.
    CreaturesCtrl* creatures = nullptr;

    void launch()
    {
        launch_with(CreaturesContent());
        creatures = scene->find_instance<CreaturesCtrl>();
    }
    void SetUp() override { launch(); }
    // The old scene goes first, so the new one starts from what was stored and not from anything
    // in memory. Pointers and references into the old scene, such as one from cell(), are invalid
    // afterwards.
    void reload()
    {
        scene.reset();
        launch();
    }

    // Frames and taps run to the end of their frame: the stored copies are written then.
    void frame() { full_frame(); }
    void tap(std::string_view name) { tap_to_end(name); }
    void type(std::string_view field, const std::string& text) { scene->type(el(field).id(), text); }
    std::string notice() { return panel->notfBottomtext->text(); }
    MonsterCell& cell(int n) { return *el("cell_" + std::to_string(n)).get<MonsterCell>(); }
    // The six cells from left to right, with "-" for one that is not shown, such as "Goblin,Bog
    // Hag,-,-,-,-". Comparing the whole line also catches a monster in the wrong cell.
    std::string board_names()
    {
        std::string out;
        for (int n = 1; n <= 6; ++n)
            out += (out.empty() ? "" : ",")
                + (cell(n).element().is_shown() ? text("cell_" + std::to_string(n) + "_name")
                                                : std::string("-"));
        return out;
    }

    // The form, from the gallery, with a name and the other fields as given.
    void make_creature(const std::string& name, int res_class = 0, const std::string& stat_block = {})
    {
        tap("galleryIcon");
        tap("yourCreaturesBt");
        tap("newCreatureBt");
        type("creatureName", name);
        // The fields not typed here keep the form's defaults. Later checks count on two of them, a
        // challenge of 1 and an attack bonus of 3.
        type("creatureArmorClass", "14");
        type("creatureMinDmg", "2");
        type("creatureMaxDmg", "8");
        // Chosen by its place in the list, which is also the class number that is stored: 0 is
        // basic.
        scene->choose(el("creatureResClass").id(), res_class);
        type("creatureStatBlock", stat_block);
        // A save that succeeds closes the form, so the next close button is that of the list. With
        // a name or text the rules refuse, the form would stay open.
        tap("creatureSaveBt");
        tap("yourCreaturesPanelCloseBt");
        tap("closeGalleryBt");
    }
    // The creature of a slot, picked from the gallery's "Your creatures" page.
    void pick_creature(int slot)
    {
        tap("galleryIcon");
        // The marker is out of sight while there are no creatures, so at least one must exist
        // before this is used.
        tap("yourCreaturesMarker");
        tap("ownItem_" + std::to_string(slot));
        tap("closeGalleryBt");
    }
};

} // namespace

TEST_F(Creatures, WithNothingStoredTheGalleryAndTheStorageAreAsBefore)
{
    EXPECT_EQ(panel->roster_pages.size(), 2u);
    EXPECT_FALSE(el("yourCreaturesPage").is_shown());
    EXPECT_FALSE(el("yourCreaturesMarker").is_shown());
    EXPECT_TRUE(el("yourCreaturesHint").is_shown());
    tap("galleryIcon");
    tap("nextPageBt");
    tap("nextPageBt");
    // Two steps through two pages end where they began. An empty creatures' page counted among
    // them would leave the gallery on a third page.
    EXPECT_EQ(panel->ShownRoosterPage(), 0) << "the content's pages wrap as they did";
    for (const char* key : { CreaturesCtrl::kCreaturesKey, EncountersCtrl::kEncountersKey })
        EXPECT_FALSE(services.prefs.has(key)) << key;
}

TEST_F(Creatures, AMadeCreatureJoinsTheBoardTwiceTakesAHitAndComesBackAfterAReload)
{
    make_creature("Bog Hag", 1);
    EXPECT_EQ(notice(), "Bog Hag joins your creatures");
    EXPECT_EQ(text("ownRow_0_name"), "Bog Hag");
    EXPECT_EQ(text("ownRow_0_detail"), "CR 1 \u00b7 AC 14 \u00b7 Dmg 2-8");
    EXPECT_EQ(panel->roster_pages.size(), 3u) << "the creatures' page joins the pages";
    EXPECT_EQ(MonsterManager::GetMonsterDatabaseSize(), 2) << "the catalogue stays the content's";

    // The second pick is what brings the numbers: a creature that is alone on the board has its
    // bare name.
    pick_creature(0);
    pick_creature(0);
    EXPECT_EQ(board_names(), "Goblin,Bog Hag 1,Bog Hag 2,-,-,-");
    EXPECT_EQ(cell(2).monster->armorClass, 14);
    tap("cell_2");
    tap("weakHitBt");
    EXPECT_EQ(cell(2).lifebarValue, 83) << "average: RES 1, a weak hit takes 17";
    // The monster's own rolls: a natural 10 plus its attack bonus of 3.
    services.random.push_int(10);
    tap("infoPanelBt");
    tap("reRollTestHitBt");
    EXPECT_EQ(cell(2).testhit_result, 13);

    reload();
    EXPECT_EQ(board_names(), "Goblin,Bog Hag 1,Bog Hag 2,-,-,-");
    EXPECT_EQ(cell(2).lifebarValue, 83);
    // Compares pointers: the restored cell must share the definition that the new controller
    // holds, not a copy, or a later edit might miss it.
    EXPECT_EQ(cell(2).monster, creatures->DefinitionOf(creatures->Records().at(0).id));
    EXPECT_EQ(text("ownRow_0_name"), "Bog Hag");
    EXPECT_EQ(scene->broken_invariant(), "");
    // The history comes back with the fight. The roll made after the hit is no step of its own, as
    // the first undo already names the hit. Cell 2 holds Bog Hag 1 because the Goblin has cell 1.
    tap("undoBt");
    EXPECT_EQ(notice(), "Undid: weak hit on Bog Hag 1");
    EXPECT_EQ(cell(2).lifebarValue, 100);
}

TEST_F(Creatures, AFormThatBreaksARuleSaysWhichAndKeepsNothing)
{
    tap("galleryIcon");
    tap("yourCreaturesBt");
    tap("newCreatureBt");
    std::string zhe61;
    for (int i = 0; i < 61; ++i)
        zhe61 += "\xd0\x96";
    struct Case {
        const char* field;
        // A std::string, not a plain pointer, so that a text can hold a zero byte. The case with
        // one gives its length: six bytes, the zero and five more make 12.
        std::string typed;
        const char* says;
    } cases[] = {
        { "creatureName", "", "Give the creature a name" },
        { "creatureArmorClass", "twelve", "armour class" },
        { "creatureInitBonus", "+", "initiative bonus" },
        { "creatureMaxDmg", "", "damage" },
        // Refused in words, never cut or cleaned unseen.
        { "creatureName", zhe61, "too long: 60 characters" },
        { "creatureName", "Bog\x01Hag", "U+0001 (a control character)" },
        { "creatureName", "Bog\u202eHag", "U+202E (a direction control)" },
        { "creatureStatBlock", std::string("Claws.\0Bite.", 12), "U+0000 (a control character)" },
        { "creatureStatBlock", std::string(4001, 'x'), "too long: 4000 characters" },
    };
    // A refused save leaves the form open, so the loop goes on in the same form. The good values
    // are typed again each time to repair the field that the case before it broke.
    for (const Case& k : cases) {
        type("creatureName", "Bog Hag");
        type("creatureArmorClass", "12");
        type("creatureInitBonus", "-2");
        type("creatureMaxDmg", "6");
        type("creatureStatBlock", "");
        type(k.field, k.typed);
        tap("creatureSaveBt");
        EXPECT_TRUE(el("creatureFormPanel").is_shown()) << k.field;
        EXPECT_TRUE(el("creatureProblem").is_shown()) << k.field;
        EXPECT_NE(text("creatureProblem").find(k.says), std::string::npos) << text("creatureProblem");
    }
    // Checked once after all the cases, in memory and in storage: a single creature let through
    // would show in both.
    EXPECT_EQ(creatures->Count(), 0u);
    EXPECT_FALSE(services.prefs.has(CreaturesCtrl::kCreaturesKey));
}

TEST_F(Creatures, ANameInAnotherScriptIsKeptWholeUpToItsLengthInCharacters)
{
    std::string zhe31;
    for (int i = 0; i < 31; ++i)
        zhe31 += "\xd0\x96";
    make_creature(zhe31);
    ASSERT_EQ(creatures->Count(), 1u);
    // The 31 letters take 62 bytes, so a limit of 60 counted in bytes would have refused or cut
    // the name.
    EXPECT_EQ(creatures->Records()[0].name, zhe31);
}

TEST_F(Creatures, AnEditedCreatureChangesOnTheBoardAndKeepsItsLife)
{
    make_creature("Bog Hag");
    pick_creature(0);
    pick_creature(0);
    tap("cell_2");
    // Takes the creature in cell 2 from 100 to 66, so that a life set anew by the edit would be
    // noticed.
    tap("weakHitBt");
    tap("galleryIcon");
    tap("yourCreaturesBt");
    tap("ownRow_0_edit");
    EXPECT_EQ(el("creatureName").get<plat::TextField>()->text(), "Bog Hag");
    EXPECT_EQ(el("creatureArmorClass").get<plat::TextField>()->text(), "14");
    type("creatureName", "Moor Hag");
    scene->choose(el("creaturePicture").id(), 0);
    tap("creatureSaveBt");
    EXPECT_EQ(board_names(), "Goblin,Moor Hag 1,Moor Hag 2,-,-,-") << "renamed, they keep their numbers";
    EXPECT_EQ(cell(2).lifebarValue, 66);
    EXPECT_EQ(creatures->Count(), 1u) << "an edit is no new creature";
    // The gallery's page has to follow the edit as well as the board.
    EXPECT_EQ(text("ownItem_0_name"), "Moor Hag");
}

TEST_F(Creatures, ADeletedCreatureLeavesTheListsAndAfterAReloadTheBoard)
{
    make_creature("Bog Hag");
    pick_creature(0);
    tap("galleryIcon");
    tap("yourCreaturesBt");
    tap("ownRow_0_edit");
    tap("creatureDeleteBt");
    EXPECT_EQ(text("creatureDeleteBt_label"), "Tap again");
    EXPECT_EQ(creatures->Count(), 1u) << "the first press only asks";
    // The second press in a row does the deleting; the label changed to "Tap again" after the
    // first.
    tap("creatureDeleteBt");
    EXPECT_EQ(creatures->Count(), 0u);
    EXPECT_FALSE(el("ownRow_0").is_shown());
    EXPECT_EQ(panel->roster_pages.size(), 2u) << "an empty page leaves the pages";
    EXPECT_EQ(board_names(), "Goblin,Bog Hag,-,-,-,-") << "this fight keeps it";

    // The stored fight still names the deleted creature by its id. With no definition to be found
    // for it the cell is left empty and a notice says so, while the Goblin stays.
    reload();
    EXPECT_EQ(board_names(), "Goblin,-,-,-,-,-");
    EXPECT_NE(notice().find("no longer there"), std::string::npos);
    EXPECT_EQ(scene->broken_invariant(), "");
}

TEST_F(Creatures, TheSearchFindsACreatureAndItsPickIsAGalleryPick)
{
    make_creature("Bog Hag");
    tap("galleryIcon");
    // Small letters find "Bog Hag", so the search does not mind the case. Goblin and Orc do not
    // contain the word, which leaves a count of 1.
    type("searchField", "hag");
    EXPECT_TRUE(el("ownSearchItem_0").is_shown());
    EXPECT_EQ(text("searchSummary"), "1 monster");
    tap("ownSearchItem_0");
    EXPECT_EQ(board_names(), "Goblin,Bog Hag,-,-,-,-");
}

TEST_F(Creatures, ACreaturesOwnStatBlockShowsAsPlainText)
{
    make_creature("Bog Hag", 0, "Claws.\n<color=red>Hex</color> <b>5</b> <BR>");
    make_creature("Plain Hag");
    pick_creature(0);
    pick_creature(1);
    tap("cell_2");
    tap("infoPanelBt");
    tap("fullInfoBt");
    std::string block = text("full_desc");
    // A word joiner, U+2060, is put after the "<" where the label would otherwise take the words
    // for a tag. It is added when the text is shown: typed into the form, that character would be
    // refused.
    EXPECT_EQ(block, "Claws.\n<\u2060color=red>Hex<\u2060/color> <b>5</b> <\u2060BR>")
        << "no tag of it formats";
    // The form asks for no ability scores, so a dash stands in their place. The colour tag here is
    // the library's own and is left whole.
    EXPECT_EQ(text("str"), "<color=#fffffff>str:</color> -");
    tap("fullInfoBt");
    tap("charInfoPanelCloseBt");
    tap("cell_3");
    tap("infoPanelBt");
    tap("fullInfoBt");
    EXPECT_NE(text("full_desc").find("This monster is a variation of a known monster"), std::string::npos)
        << "without a text of its own, the library's notice";
}

TEST_F(Creatures, UnreadableStoredListsAreKeptAsideAndTheAppStarts)
{
    struct Case {
        const char* key;
        const char* aside;
        const char* text;
        size_t creatures; // the good records, which the key keeps
        const char* says;
    } cases[] = {
        { CreaturesCtrl::kCreaturesKey, CreaturesCtrl::kUnreadableCreaturesKey, "{\"v\":1,\"creatures\":", 0,
            "Your creatures could not be read" },
        { CreaturesCtrl::kCreaturesKey, CreaturesCtrl::kUnreadableCreaturesKey,
            "{\"v\":1,\"creatures\":[{\"id\":\"a1\",\"name\":\"Hag\",\"challenge\":1,\"armorClass\":12,"
            "\"initiativeBonus\":0,\"attackBonus\":3,\"damage\":[1,6],\"resistanceClass\":\"basic\","
            "\"picture\":\"goblin-head\"},{\"id\":1}]}",
            1, "Some of your creatures could not be read" },
        { EncountersCtrl::kEncountersKey, EncountersCtrl::kUnreadableEncountersKey, "[1,2", 0,
            "Your encounters could not be read" },
    };
    for (const Case& k : cases) {
        services.prefs.set_text(k.key, k.text);
        reload();
        EXPECT_EQ(creatures->Count(), k.creatures) << k.text;
        // The whole text is set aside, not just the bad record, so the good ones of the second
        // case are in both places.
        EXPECT_EQ(services.prefs.get_text(k.aside), k.text);
        // With nothing readable the key goes away altogether; with one good record it stays and
        // holds that one.
        EXPECT_EQ(services.prefs.has(k.key), k.creatures > 0) << k.text;
        EXPECT_NE(notice().find(k.says), std::string::npos) << notice();
        EXPECT_EQ(board_names(), "Goblin,-,-,-,-,-");
        // Told once: the next launch finds only what could be read.
        reload();
        EXPECT_EQ(notice(), "") << k.text;
        EXPECT_EQ(creatures->Count(), k.creatures) << k.text;
        // The good record of the second case would otherwise still be counted when the next case
        // expects 0.
        services.prefs.remove(k.key);
        // Each case finds the first place aside free.
        services.prefs.remove(k.aside);
    }
}

TEST_F(Creatures, AnExportImportedIntoAnEmptyStorageBringsEverythingBack)
{
    make_creature("Bog Hag", 2);
    pick_creature(0);
    tap("optionsBt");
    tap("encountersOptionsBt");
    type("encounterName", "Ford");
    tap("saveEncounterBt");
    tap("exportEncountersBt");
    ASSERT_EQ(services.transfer.saved.size(), 1u);
    EXPECT_EQ(services.transfer.saved[0].file_name, "combat-companion-prepared.json");
    std::string file = services.transfer.saved[0].text;

    // Plays a new device. The saved fight has to go as well, as it would still name the creature
    // by its id.
    services.prefs.remove(CreaturesCtrl::kCreaturesKey);
    services.prefs.remove(EncountersCtrl::kEncountersKey);
    services.prefs.remove(FightKeeper::kSavedFightKey);
    reload();
    ASSERT_EQ(creatures->Count(), 0u);
    tap("optionsBt");
    tap("encountersOptionsBt");
    tap("importEncountersBt");
    // Answers the file request that the import button has just opened, and must return true:
    // without a waiting request there would be nothing to import into.
    ASSERT_TRUE(services.transfer.deliver(file));
    EXPECT_EQ(notice(), "Imported 1 creature and 1 encounter");
    ASSERT_EQ(creatures->Count(), 1u);
    EXPECT_EQ(creatures->Records()[0].name, "Bog Hag");
    EXPECT_EQ(creatures->Records()[0].monster_class, 2);
    EXPECT_TRUE(services.prefs.has(CreaturesCtrl::kCreaturesKey));
    // The encounter names its creature by id, so this works because the import keeps the ids of
    // the file. Loading also closes the panel, which is why it is opened again below.
    tap("encounterRow_0_load");
    EXPECT_EQ(board_names(), "Goblin,Bog Hag,-,-,-,-") << "the encounter finds the imported creature";

    // The same file again replaces what it brought, adding nothing.
    tap("optionsBt");
    tap("encountersOptionsBt");
    tap("importEncountersBt");
    ASSERT_TRUE(services.transfer.deliver(file));
    // The file's creature has the same id and the same content as the one here, so it is no second
    // creature.
    EXPECT_EQ(creatures->Count(), 1u);
    EXPECT_EQ(scene->find_instance<EncountersCtrl>()->encounters().size(), 1u);
}

TEST_F(Creatures, AnOldBackupImportedAgainKeepsTheLaterEditBesideIt)
{
    make_creature("Bog Hag");
    tap("galleryIcon");
    tap("yourCreaturesBt");
    tap("exportCreaturesBt");
    ASSERT_EQ(services.transfer.saved.size(), 1u);
    std::string backup = services.transfer.saved[0].text;
    // A copy, as the controller's own record must change through Update, which checks it and
    // returns an empty text when it is taken.
    creatures::Creature edited = creatures->Records().at(0);
    edited.armor_class = 17;
    ASSERT_EQ(creatures->Update(edited), "");

    tap("importCreaturesBt");
    ASSERT_TRUE(services.transfer.deliver(backup));
    EXPECT_EQ(notice(),
        "Imported 1 creature and 0 encounters. Yours differed, so both are kept: the imported one is Bog Hag (2)");
    // The same id with different content is a conflict: 14 in the file against 17 here. The
    // imported one becomes a record of its own with "(2)" after its name.
    ASSERT_EQ(creatures->Count(), 2u);
    EXPECT_EQ(creatures->Find(edited.id)->armor_class, 17) << "the later edit stays";
    EXPECT_EQ(creatures->Records()[1].name, "Bog Hag (2)");
    EXPECT_EQ(creatures->Records()[1].armor_class, 14);
}

TEST_F(Creatures, AFileThatCannotBeTakenChangesNothing)
{
    make_creature("Bog Hag");
    // The exact text, to show that a refused file does not even cause the list to be written anew.
    std::string stored = *services.prefs.get_text(CreaturesCtrl::kCreaturesKey);
    using Failure = plat::FileTransfer::Picked::Failure;
    struct Case {
        const char* what;
        // A function and not a result, because the file may arrive only after the loop has pressed
        // the import button.
        std::function<bool()> deliver;
        const char* says;
    } cases[] = {
        { "not JSON", [&] { return services.transfer.deliver("{\"format\":"); }, "not a file of creatures" },
        { "one bad creature",
            [&] {
                // The first creature in this file is good, yet the count must stay at 1: a file is
                // taken whole or not at all.
                return services.transfer.deliver(
                    "{\"format\":\"combat-companion-prepared\",\"v\":1,\"creatures\":[{\"id\":\"b\",\"name\":\"Ok\","
                    "\"challenge\":1,\"armorClass\":1,\"initiativeBonus\":0,\"attackBonus\":0,\"damage\":[1,1],"
                    "\"resistanceClass\":\"basic\",\"picture\":\"goblin-head\"},{\"id\":\"c\"}]}");
            },
            "Creature 2" },
        { "too large", [&] { return services.transfer.deliver_failure(Failure::TooLarge); }, "larger" },
        { "unreadable", [&] { return services.transfer.deliver_failure(Failure::Unreadable); },
            "could not be read" },
    };
    for (const Case& k : cases) {
        tap("galleryIcon");
        tap("yourCreaturesBt");
        tap("importCreaturesBt");
        ASSERT_TRUE(k.deliver()) << k.what;
        EXPECT_NE(notice().find("The file was not imported"), std::string::npos) << k.what;
        EXPECT_NE(notice().find(k.says), std::string::npos) << k.what << ": " << notice();
        EXPECT_EQ(creatures->Count(), 1u) << k.what;
        EXPECT_EQ(services.prefs.get_text(CreaturesCtrl::kCreaturesKey), stored) << k.what;
        tap("yourCreaturesPanelCloseBt");
        tap("closeGalleryBt");
    }
}

TEST_F(Creatures, AnEncounterLoadsInPlaceOfTheBoardOneUndoAway)
{
    make_creature("Bog Hag");
    pick_creature(0);
    tap("galleryIcon");
    // The creature's pick left the gallery on another page, so the first page is brought back
    // before its second entry, the Orc, is tapped.
    tap("rosterMarker_0");
    tap("galleryItem_0_1");
    tap("closeGalleryBt");
    tap("cell_3");
    tap("normalHitBt");
    tap("optionsBt");
    tap("encountersOptionsBt");
    // Makes the save keep life and conditions too, here the 50 that the Orc has left after a
    // normal hit.
    tap("keepLifeBt");
    type("encounterName", "Ford");
    tap("saveEncounterBt");
    EXPECT_EQ(notice(), "Ford is saved");
    EXPECT_EQ(text("encounterRow_0_summary"), "Goblin, Bog Hag, Orc \u00b7 life and conditions kept");
    tap("encountersPanelCloseBt");
    tap("optionsPanelCloseBt");
    tap("clearSelectionBt");
    // Empties the board, so the encounter and its undo can be told apart from the fight it was
    // saved from.
    tap("newFightBt");
    EXPECT_EQ(board_names(), "-,-,-,-,-,-");

    tap("optionsBt");
    tap("encountersOptionsBt");
    tap("encounterRow_0_load");
    EXPECT_EQ(board_names(), "Goblin,Bog Hag,Orc,-,-,-");
    EXPECT_EQ(cell(3).lifebarValue, 50) << "the life it was saved with";
    EXPECT_FALSE(el("encountersPanel").is_shown()) << "the board is in view";
    EXPECT_EQ(scene->broken_invariant(), "");
    // Three monsters arrived, but one undo takes them all away again: the load is a single step.
    tap("undoBt");
    EXPECT_EQ(notice(), "Undid: encounter Ford");
    EXPECT_EQ(board_names(), "-,-,-,-,-,-");

    // Renamed, then deleted with the second press.
    tap("optionsBt");
    tap("encountersOptionsBt");
    // The new name holds as soon as it is typed; there is no button to confirm it.
    type("encounterRow_0_name", "The ford");
    EXPECT_EQ(scene->find_instance<EncountersCtrl>()->encounters()[0].name, "The ford");
    tap("encounterRow_0_delete");
    tap("encounterRow_0_delete");
    EXPECT_TRUE(scene->find_instance<EncountersCtrl>()->encounters().empty());
    // Deleting the last encounter removes the key and does not leave an empty list in its place.
    EXPECT_FALSE(services.prefs.has(EncountersCtrl::kEncountersKey));
}

TEST_F(Creatures, AnEncounterWhoseCreatureWasDeletedLoadsWithoutIt)
{
    make_creature("Bog Hag");
    pick_creature(0);
    tap("optionsBt");
    tap("encountersOptionsBt");
    tap("saveEncounterBt");
    EXPECT_EQ(notice(), "Encounter 1 is saved") << "a save without a name takes the next number";
    // Deleted through the controller, so the encounters panel stays open for the load that
    // follows.
    creatures->Delete(creatures->Records().at(0).id);
    tap("encounterRow_0_load");
    EXPECT_EQ(board_names(), "Goblin,-,-,-,-,-");
    // A monster whose id finds nothing is left out and counted, and the rest of the encounter
    // still loads.
    EXPECT_EQ(notice(), "Encounter 1 is on the board; 1 of its monsters is no longer known");
}

TEST_F(Creatures, TheBackKeyClosesTheFormThenTheListThenTheGallery)
{
    tap("galleryIcon");
    tap("yourCreaturesBt");
    tap("newCreatureBt");
    // The order in which they lie on top of each other. Checking that each is still open before
    // its press proves that one press closes one panel.
    for (const char* open : { "creatureFormPanel", "yourCreaturesPanel", "monsterGalleryPanel" }) {
        ASSERT_TRUE(el(open).is_shown()) << open;
        scene->press_back_key();
        frame();
        EXPECT_FALSE(el(open).is_shown()) << open;
    }
}

TEST_F(Creatures, ListsOfTwoTabsAreMergedByIdWhenWritten)
{
    // No id is set, though a creature without one breaks the rules: Create gives it one before the
    // record is kept.
    creatures::Creature hag;
    hag.name = "Bog Hag";
    hag.icon = "goblin-head";
    hag.min_dmg = 1;
    hag.max_dmg = 4;
    ASSERT_EQ(creatures->Create(hag), "");
    // The other tab adds one to the stored list, from its own copy.
    std::vector<creatures::Creature> theirs = creatures->Records();
    creatures::Creature imp = hag;
    // A copy of the hag has the hag's id, and a merge by id would take the two for one creature.
    imp.id = "other-tab-imp";
    imp.name = "Imp";
    theirs.push_back(imp);
    // Storage now holds Bog Hag and Imp, while this tab still knows Bog Hag alone.
    services.prefs.set_text(CreaturesCtrl::kCreaturesKey, prepared::CreaturesToJson(theirs));

    // This tab, not yet told, makes another: the other tab's stays.
    creatures::Creature wolf = hag;
    wolf.name = "Wolf";
    // Create has to read the stored list again before writing. Writing this tab's own list would
    // drop the Imp without a word.
    ASSERT_EQ(creatures->Create(wolf), "");
    std::set<std::string> names;
    for (const creatures::Creature& c : creatures->Records())
        names.insert(c.name);
    // A set, since the order after a merge is not part of the rule.
    EXPECT_EQ(names, std::set<std::string>({ "Bog Hag", "Imp", "Wolf" }));
    reload();
    EXPECT_EQ(creatures->Count(), 3u);
}

TEST_F(Creatures, ACreaturesHitPointsCountForDamageByNumberAndComeBackAfterAReload)
{
    // A number out of range and a word that is no number get the same sentence.
    for (const char* bad : { "-5", "many" }) {
        tap("galleryIcon");
        tap("yourCreaturesBt");
        tap("newCreatureBt");
        type("creatureName", "Ogre Mage");
        type("creatureHitPoints", bad);
        tap("creatureSaveBt");
        EXPECT_EQ(text("creatureProblem"), "The hit points are a whole number from 1 to 9999, or left empty.")
            << bad;
        // The refused save left the form and both panels under it open, so they are put away by
        // hand before the gallery is opened again.
        el("creatureFormPanel").hide();
        el("yourCreaturesPanel").hide();
        el("monsterGalleryPanel").hide();
    }
    tap("galleryIcon");
    tap("yourCreaturesBt");
    tap("newCreatureBt");
    type("creatureName", "Ogre Mage");
    type("creatureHitPoints", "30");
    tap("creatureSaveBt");
    tap("yourCreaturesPanelCloseBt");
    tap("closeGalleryBt");
    // Done before the first look at the record, so the 30 is read back from storage.
    reload();
    EXPECT_EQ(creatures->Records().at(0).hit_points, 30);
    pick_creature(0);
    tap("cell_2");
    tap("damagePadBt");
    el("padAmount").get<plat::TextField>()->user_set_text("12");
    tap("padDamageBt");
    EXPECT_EQ(notice(), "Ogre Mage takes 12, HP 18 / 30");
    // The life bar stays a percentage: 18 of 30 hit points are left, and 18 * 100 / 30 is 60.
    EXPECT_EQ(cell(2).lifebarValue, 60);
}
