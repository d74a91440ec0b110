/*
 * Builds the whole game scene from a small catalogue and checks it from the outside, by tapping
 * elements by name and reading what is shown, played and logged. The Game fixture builds and
 * starts the scene, runs two frames and then looks up the panel controller and the board, which
 * the tests also call directly. Both belong to the scene, so a test that wants other content drops
 * the scene and builds again, which renews the pointers. Sounds and log lines pile up in the
 * shared test services, so tests clear them before comparing a whole list.
 */
#include "scene/GameScene.h"
#include "SceneHarness.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/testing/TestServices.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

namespace {

content::ContentData SmallContent()
{
    content::ContentData c;
    // A resistance left at 0 lets the default of the monster's class apply: Orc, of class 1, ends
    // up with 1.
    auto monster = [](std::string name, std::string icon, int height, int cls, int res = 0) {
        content::MonsterSpec m;
        m.name = std::move(name);
        m.icon = std::move(icon);
        m.animation = "bob";
        m.monster_height = height;
        m.monster_class = cls;
        m.bonus_dmg_res = res;
        return m;
    };
    c.monsters.push_back(monster("Goblin", "goblin-head", 2, 0));
    c.monsters.push_back(monster("Orc", "orc-head", 3, 1));
    c.monsters.push_back(monster("Ogre", "ogre", 6, 2));
    c.monsters.push_back(monster("Odd", "odd", 9, 0, INT_MAX)); // height outside the table, RES huge
    c.monsters.push_back(monster("Plain", "plain", 3, 0));
    c.gallery_pages.push_back({ "Greenskins", { 0, 1, 2 } });
    // The catalogue has indices 0 to 4, so 99 and -1 name no monster. Entries are numbered after
    // these are dropped: Odd is galleryItem_1_0 and Plain is galleryItem_1_1, not 1_3.
    c.gallery_pages.push_back({ "Strange", { 3, 99, -1, 4 } }); // broken entries are left out
    return c;
}

struct Game : ::testing::Test, SceneHarness {
    PanelCtrl* panel = nullptr;
    MonsterManager* board = nullptr;

    // Runs once from SetUp and again in tests with other content. Those reset the scene first,
    // because make constructs the new scene before it lets go of the old one.
    void build(const content::ContentData& content)
    {
        make(content);
        scene->start();
        scene->run_frame();
        scene->run_frame();
        panel = scene->find_instance<PanelCtrl>();
        board = scene->find_instance<MonsterManager>();
    }
    void SetUp() override { build(SmallContent()); }

    // Cells count from 1, unlike catalogue indices and gallery pages, which count from 0.
    MonsterCell& cell(int n) { return *el("cell_" + std::to_string(n)).get<MonsterCell>(); }
    // Gives the live list, not a copy, so a test can clear it through this call.
    std::vector<std::string>& played() { return services.audio.played; }
};

// Reopens the info panel, as a tutorial step does after the panel's own close.
class Reopener : public plat::Component {
public:
    void Reopen() { PanelCtrl::instance->SimpleTextMsg("Again", "next page"); }
};

} // namespace

TEST_F(Game, StartsWithTheFirstCatalogueMonsterInTheFirstCell)
{
    ASSERT_EQ(MonsterManager::GetMonsterDatabaseSize(), 5);
    Monster* first = board->GetMonsterFromDataBase(0);
    EXPECT_EQ(first->name, "Goblin");
    // The cell points at the catalogue's own monster, so comparing the pointers is enough.
    EXPECT_EQ(cell(1).monster, first);
    auto& picture = *el("cell_1_picture").get<plat::Image>();
    EXPECT_EQ(picture.sprite(), "goblin-head");
    EXPECT_EQ(el("cell_1_picture").get<plat::Animator>()->controller(), "bob");
    // The cell's height follows from the monster's: 2 gives 95 here, and the Ogre's 6 gives 161 in
    // the gallery test.
    EXPECT_EQ(el("cell_1").height(), 95);
    // A monster whose content has no description gets this placeholder.
    EXPECT_EQ(board->GetMonsterFromDataBase(4)->desc, " ... ");
    EXPECT_EQ(board->GetMonsterFromDataBase(4)->id, 4);
    EXPECT_EQ(board->GetMonsterFromDataBase(1)->bonus_dmg_res, 1) << "class default applied";

    EXPECT_TRUE(shown("top_line"));
    EXPECT_FALSE(shown("bot_line"));
    for (int n = 2; n <= 6; ++n)
        EXPECT_FALSE(shown("cell_" + std::to_string(n)));
    // With no cell selected the bar shows the generator and the dice. Selecting a cell brings the
    // info and damage buttons instead.
    EXPECT_TRUE(shown("generatorPanelBt"));
    EXPECT_TRUE(shown("diceBtsPanel"));
    EXPECT_FALSE(shown("infoPanelBt"));
    EXPECT_FALSE(shown("damageBtsPanel"));
    EXPECT_EQ(PanelCtrl::instance, panel);
    // Two frames have run by now, so a request repeated on each frame would show here as a higher
    // count.
    EXPECT_EQ(services.screen.keep_awake_calls, 1);
}

TEST_F(Game, TheSceneSuppliesEveryPanelAndIconButtonsHaveANames)
{
    // Every reference of the controller's table, filled with the element of its name.
    panel->VisitReferences([&](std::string_view name, auto* field) {
        plat::Element* e = nullptr;
        // The table mixes plain elements with components. An element is taken as it is, a
        // component through the element it sits on, and a null field leaves e null so that the
        // check below reports its name.
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(field)>, plat::Element>)
            e = field;
        else if (field)
            e = &field->element();
        EXPECT_NE(e, nullptr) << name;
        EXPECT_EQ(e, scene->find_element(name)) << name;
    });
    EXPECT_EQ(panel->roster_pages.size(), 2u);
    EXPECT_EQ(panel->roster_pages_refs.size(), 2u);

    // Hidden buttons are included because the panels start closed. A label anywhere under a button
    // counts as its name; a button with only an icon needs a title.
    for (plat::Button* b : scene->root().find_all<plat::Button>(plat::Hidden::Included)) {
        bool has_caption = b->element().find_first<plat::Label>(plat::Hidden::Included) != nullptr;
        EXPECT_TRUE(has_caption || !b->element().title().empty())
            << b->element().name() << " has no accessible name";
    }
}

TEST_F(Game, TheSoundToggleSwitchesAndSaysSo)
{
    tap("optionsBt");
    ASSERT_TRUE(shown("optionsPanel"));
    auto& caption = *el("soundToggle_label").get<plat::Label>();
    EXPECT_EQ(caption.text(), "Sound: On");
    tap("soundToggle");
    EXPECT_EQ(caption.text(), "Sound: Off");
    EXPECT_FALSE(SoundController::isSoundOnNow());
    // Cleared after switching off, so only sounds made from here on count.
    played().clear();
    tap("cell_1");
    EXPECT_TRUE(played().empty());
    tap("soundToggle");
    EXPECT_EQ(caption.text(), "Sound: On");
    tap("cell_1");
    // The list covers three taps since it was cleared: the muted one, the toggle and this one. A
    // single click means that switching the sound back on plays nothing itself.
    EXPECT_EQ(played(), (std::vector<std::string> { "click" }));
}

TEST_F(Game, PicksFromTheGalleryFillTheBoardAndTheBackKeyClosesIt)
{
    tap("galleryIcon");
    ASSERT_TRUE(shown("monsterGalleryPanel"));
    EXPECT_EQ(el("galleryTitle").get<plat::Label>()->text(), "Add a monster");
    played().clear();
    // The name gives page and position, both from 0: the third entry of the first page is the
    // Ogre. With no cell selected it goes to the next free cell.
    tap("galleryItem_0_2");
    EXPECT_TRUE(shown("cell_2"));
    EXPECT_EQ(cell(2).monster->name, "Ogre");
    EXPECT_EQ(el("cell_2").height(), 161);
    EXPECT_EQ(el("cell_2_picture").get<plat::Image>()->sprite(), "ogre");
    EXPECT_EQ(played(), (std::vector<std::string> { "summon" }));
    EXPECT_EQ(el("notfBotGallerytext").get<plat::Label>()->text(), "Ogre joins the fight");
    EXPECT_TRUE(shown("monsterGalleryPanel")) << "an add keeps the gallery open";

    tap("nextPageBt");
    EXPECT_TRUE(shown("rosterPage_1"));
    EXPECT_FALSE(shown("rosterPage_0"));
    EXPECT_EQ(el("rosterPage_1_grid").children().size(), 2u) << "entries without a monster are left out";
    tap("galleryItem_1_0");
    EXPECT_TRUE(shown("cell_3"));
    EXPECT_TRUE(shown("bot_line"));
    // Odd's height of 9 has no entry in the table, and its cell comes out at 200 by 200.
    EXPECT_EQ(el("cell_3").width(), 200);
    EXPECT_EQ(el("cell_3").height(), 200);

    played().clear();
    scene->press_back_key();
    scene->run_frame();
    EXPECT_FALSE(shown("monsterGalleryPanel"));
    EXPECT_EQ(played(), (std::vector<std::string> { "click" }));

    // The odd monster shrugs off a heavy hit; the trace still says so.
    tap("cell_3");
    EXPECT_TRUE(shown("damageBtsPanel"));
    services.log.lines.clear();
    tap("heavyHitBt");
    EXPECT_EQ(cell(3).lifebarValue, 100);
    // Resistance of INT_MAX takes the damage down to exactly 0. It must not overflow into a
    // negative hit or one that heals, so the life stays at 100.
    EXPECT_EQ(services.log.lines, (std::vector<std::string> { "Dmg dealt:0", "Life bar value: 100" }));

    // With a cell selected the gallery replaces its monster and closes.
    tap("galleryIcon");
    EXPECT_EQ(el("galleryTitle").get<plat::Label>()->text(), "Replace the selected monster");
    // The notice of the earlier add must not still stand when the gallery opens again.
    EXPECT_FALSE(shown("notfBotGalleryPanel"));
    tap("galleryItem_1_1");
    EXPECT_EQ(cell(3).monster->name, "Plain");
    EXPECT_EQ(board->selectedCell, &cell(3));
    EXPECT_FALSE(shown("monsterGalleryPanel"));
}

TEST_F(Game, KillingTheSelectedMonsterGivesTheBarBackToTheDice)
{
    tap("cell_1");
    EXPECT_TRUE(shown("damageBtsPanel"));
    EXPECT_TRUE(shown("infoPanelBt"));
    EXPECT_TRUE(shown("cell_1_blink"));
    tap("weakHitBt");
    // Goblin has no resistance, so the hits count in full: 100 less 34 is 66, less 50 is 16. At 16
    // the bar changes to its critical fill, and the heavy hit takes the rest.
    EXPECT_EQ(el("cell_1_lifebar").get<plat::Slider>()->value(), 66);
    tap("normalHitBt");
    EXPECT_EQ(el("cell_1_lifebar").get<plat::Slider>()->value(), 16);
    EXPECT_EQ(el("cell_1_lifebar").get<plat::Slider>()->fill(), board->vidaCritica);
    tap("heavyHitBt");
    // Death hides the cell and, as it was the only monster, the line too. The selection has to go
    // with it, or the damage buttons would act on an empty cell.
    EXPECT_FALSE(shown("cell_1"));
    EXPECT_FALSE(shown("top_line"));
    EXPECT_FALSE(shown("damageBtsPanel"));
    EXPECT_TRUE(shown("diceBtsPanel"));
    EXPECT_TRUE(shown("generatorPanelBt"));
    EXPECT_EQ(board->selectedCell, nullptr);
}

TEST_F(Game, MessageButtonsCloseBeforeRunTimeListenersRun)
{
    // This is about plain messages: the first launch's introduction goes first,
    // or its question would hold every tap.
    panel->infoBt->remove_all_listeners();
    panel->countToReset = 0;
    auto& reopener = scene->root().add<Reopener>();
    panel->SimpleTextMsg("First", "page");
    tap("infoBt");
    EXPECT_FALSE(shown("infoPanel")) << "the scene's close";

    panel->SimpleTextMsg("First", "page");
    // A listener is a method together with its object, and the same pair made again later counts
    // as equal when it is removed.
    panel->infoBt->add_listener(plat::Listener::of<&Reopener::Reopen>(&reopener));
    tap("infoBt");
    EXPECT_TRUE(shown("infoPanel")) << "closed, then shown again by the run-time listener";
    EXPECT_EQ(panel->infoPaneltittle->text(), "Again");

    // The tap now runs the scene's close, then Reopen, then this close, so the panel ends hidden.
    // In the other order it would end shown.
    panel->infoBt->add_listener(plat::Listener::of<&PanelCtrl::CloseSimpleTextMsg>(panel));
    tap("infoBt");
    EXPECT_FALSE(shown("infoPanel")) << "run-time listeners in the order added";

    panel->infoBt->add_listener(plat::Listener::of<&Reopener::Reopen>(&reopener));
    // The list was Reopen, close, Reopen. Both copies of Reopen go and the close alone is left.
    panel->infoBt->remove_listener(plat::Listener::of<&Reopener::Reopen>(&reopener));
    panel->SimpleTextMsg("First", "page");
    tap("infoBt");
    EXPECT_FALSE(shown("infoPanel")) << "removing a pair removes every copy";

    panel->YesNoMsg("Tutorial", "Would you like a tutorial to teach you how to use the app?");
    tap("noBt");
    EXPECT_FALSE(shown("yesNoPanel"));
    panel->YesNoMsg("Tutorial", "again");
    tap("yesBt");
    EXPECT_FALSE(shown("yesNoPanel"));

    PanelCtrl::ShowMessageBot("The party of heroes didn't encounter enemies ...");
    EXPECT_TRUE(shown("notfBottomPanel"));
    // The notice is made of two elements, and a tap on the first has to take both away.
    tap("notfBottomPanel");
    EXPECT_FALSE(shown("notfBottomPanel"));
    EXPECT_FALSE(shown("notfBottomPanel2"));
}

TEST_F(Game, ContentWithoutMonstersStillRuns)
{
    // SetUp has already built a scene with the small catalogue; it goes before the empty one is
    // made.
    scene.reset();
    build(content::ContentData {});
    EXPECT_EQ(MonsterManager::GetMonsterDatabaseSize(), 0);
    EXPECT_FALSE(cell(1).HasMonster());
    EXPECT_TRUE(shown("cell_1"));
    // Each of these taps would reach for a monster or a page that does not exist: select, hit,
    // open the gallery, page both ways. They have to pass without effect, and the back key must
    // still close the gallery.
    tap("cell_1");
    tap("heavyHitBt");
    tap("galleryIcon");
    tap("nextPageBt");
    tap("prevPageBt");
    scene->press_back_key();
    scene->run_frame();
    EXPECT_FALSE(shown("monsterGalleryPanel"));
    EXPECT_TRUE(panel->roster_pages.empty());
}

TEST_F(Game, ContentWithoutGalleryPagesOffersEveryMonster)
{
    content::ContentData content = SmallContent();
    content.gallery_pages.clear();
    // Orc is kept for the generator, so four of the five monsters are offered. Without pages of
    // its own the gallery puts them on a single one.
    content.monsters[1].is_in_generator_only = true;
    scene.reset();
    build(content);
    ASSERT_EQ(panel->roster_pages.size(), 1u);
    EXPECT_EQ(el("rosterPage_0_grid").children().size(), 4u);
    EXPECT_FALSE(shown("galleryNav")) << "one page needs no paging";
}

TEST_F(Game, EachCellNamesTheMonsterItShows)
{
    auto name = [&](int n) { return el("cell_" + std::to_string(n) + "_name").get<plat::Label>()->text(); };
    EXPECT_EQ(name(1), "Goblin");
    // Adds through the board itself, so the name has to be set by the add and not by the gallery's
    // pick.
    board->AddNewMonsterToGroup(board->GetMonsterFromDataBase(2));
    EXPECT_EQ(name(2), "Ogre") << "a cell first shown by an add names its monster";
    tap("cell_1");
    // Works on the selected cell, hence the tap before it, and moves from index 0 to index 1.
    board->NextCharOnSelected();
    EXPECT_EQ(name(1), "Orc");
    EXPECT_EQ(cell(1).init_field->text(), "") << "the initiative label stays the one under the life bar";
}

TEST_F(Game, AQuestionHoldsEveryTapUnderItUntilItIsAnswered)
{
    panel->YesNoMsg("Tutorial", "Would you like a tutorial to teach you how to use the app?");
    // A tap is sent straight to the element's id, so nothing drawn on top could catch it. The open
    // question itself has to hold it back.
    for (const char* under : { "galleryIcon", "cell_1", "optionsBt" })
        tap(under);
    EXPECT_FALSE(shown("monsterGalleryPanel"));
    EXPECT_FALSE(shown("optionsPanel"));
    EXPECT_EQ(board->selectedCell, nullptr);
    tap("noBt");
    EXPECT_FALSE(shown("yesNoPanel"));
    tap("galleryIcon");
    EXPECT_TRUE(shown("monsterGalleryPanel")) << "answered, the screen takes taps again";
}

TEST_F(Game, TheMonsterPanelCyclesTheSelectedMonsterThroughTheCatalogue)
{
    tap("cell_1");
    EXPECT_EQ(el("damageBtsPanel").find_descendant("changeMonsterBt"), nullptr)
        << "away from the damage buttons";
    tap("infoPanelBt");
    // Looks at the holders too, as the button is on screen only while the monster panel is open.
    ASSERT_TRUE(el("changeMonsterBt").is_shown_in_hierarchy());
    tap("changeMonsterBt");
    // Goes through the catalogue by index, from Goblin at 0 to Orc at 1, and has to refresh both
    // the cell's name and the open panel.
    EXPECT_EQ(cell(1).monster, board->GetMonsterFromDataBase(1));
    EXPECT_EQ(board->selectedCell, &cell(1)) << "cycling keeps the selection";
    EXPECT_EQ(el("cell_1_name").get<plat::Label>()->text(), "Orc");
    EXPECT_EQ(el("charTittle").get<plat::Label>()->text(), "Orc") << "the panel shows the new monster";
}

TEST_F(Game, ATutorialSelectsTheFirstMonsterStillOnTheBoard)
{
    tap("galleryIcon");
    tap("galleryItem_0_1");
    tap("galleryItem_0_2");
    // Adding leaves the gallery open, so it is closed before the board is used. Goblin, Orc and
    // Ogre now stand in cells 1 to 3.
    scene->press_back_key();
    scene->run_frame();
    tap("cell_1");
    tap("heavyHitBt");
    ASSERT_FALSE(shown("cell_1"));
    board->SelectCellForTutorial();
    // Cell 1 lost its Goblin to one heavy hit, so the search for a monster has to go past it to
    // the Orc in cell 2.
    EXPECT_EQ(board->selectedCell, &cell(2));
    board->ResetBoard();
    board->SelectCellForTutorial();
    EXPECT_EQ(board->selectedCell, nullptr) << "an empty board has nothing to select";
    // With nothing to select, the bar keeps the buttons it shows without a selection.
    EXPECT_TRUE(shown("generatorPanelBt"));
}
