// The introduction and the tutorials in the built scene: the launch counter,
// the pages a press of the info buttons walks through, the listeners left on
// those buttons and the back key that ends the monster information tutorial.

#include "../scene/SceneHarness.h"
#include "board/MonsterManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Listener.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

namespace {

// The smallest content the tutorials are run with here: two monsters and one gallery page.
content::ContentData TwoMonsters()
{
    content::ContentData c;
    for (const char* name : { "Goblin", "Orc" }) {
        content::MonsterSpec m;
        m.name = name;
        m.icon = "goblin-head";
        m.animation = "bob";
        c.monsters.push_back(m);
    }
    // The numbers are positions in the monsters list filled above, so Goblin is 0 and Orc is 1.
    c.gallery_pages.push_back({ "Greenskins", { 0, 1 } });
    return c;
}

// Both pointers refer to objects in the scene that launch last made. Call launch before using
// them, and do not keep copies across a second launch in the same test.
struct Tutorials : ::testing::Test, SceneHarness {
    PanelCtrl* panel = nullptr;
    MonsterManager* board = nullptr;

    // One launch of the app; times_opened is the stored launch counter, none
    // when the key is absent.
    void launch(std::optional<int> times_opened = 1, bool start_with_info = false)
    {
        // With no value the stored entry is left alone and not erased. A test that needs the key
        // absent must start with fresh preferences, and the broken counter test relies on its raw
        // text staying in place.
        if (times_opened)
            services.prefs.set_int("TimesAppWasOpened", *times_opened);
        make(TwoMonsters());
        panel = scene->find_instance<PanelCtrl>();
        // Set between make and start, because the decision about the introduction is already made
        // when launch returns.
        panel->startWithInfoMsg = start_with_info;
        board = scene->find_instance<MonsterManager>();
        scene->start();
        scene->run_frame();
    }

    void press(std::string_view name) { tap(name); }
    void back()
    {
        scene->press_back_key();
        scene->run_frame();
    }

    std::string title() const { return panel->infoPaneltittle->text(); }
    std::string top_title() const { return panel->infoPanelToptittle->text(); }
    bool backdrop(plat::Element* p) const { return p->get<plat::Image>()->backdrop(); }

    // The run-time listeners of a button, by operation name.
    std::vector<std::string> hooked(plat::Button* button) const
    {
        using L = plat::Listener;
        // Listeners are recognised by equality with one built from the same method and the same
        // controller. The result keeps their order and duplicates, so tests can tell one close
        // from two; a listener not in this table appears as "?".
        const std::pair<const char*, L> known[] = {
            { "Intro", L::of<&PanelCtrl::IntroMessagesGo>(panel) },
            { "Main", L::of<&PanelCtrl::TutorialMainPageGo>(panel) },
            { "CharInfo", L::of<&PanelCtrl::TutorialCharInfoPageGo>(panel) },
            { "Damage", L::of<&PanelCtrl::TutorialDamageControl>(panel) },
            { "RES", L::of<&PanelCtrl::TutorialMonstersRES>(panel) },
            { "Encounter", L::of<&PanelCtrl::TutorialCreateEncounter>(panel) },
            { "Generator", L::of<&PanelCtrl::TutorialGenerator>(panel) },
            { "Close", L::of<&PanelCtrl::CloseSimpleTextMsg>(panel) },
            { "CloseTop", L::of<&PanelCtrl::CloseSimpleTextMsgTop>(panel) },
        };
        std::vector<std::string> out;
        for (const L& l : button->listeners()) {
            std::string name = "?";
            for (auto& [n, k] : known)
                if (k == l)
                    name = n;
            out.push_back(name);
        }
        return out;
    }

    // The shown blinkers, in field order.
    std::string blinkers() const
    {
        const std::pair<const char*, plat::Image*> all[] = {
            { "gallery", panel->blinkerOnGalleryIcon },
            { "generator", panel->blinkerOnGeneratorIcon },
            { "dices", panel->blinkerOnDicesIcon },
            { "nextRound", panel->blinkerOnNextRoundIcon },
            { "dmg1", panel->blinkerDmg1 },
            { "dmg2", panel->blinkerDmg2 },
            { "dmg3", panel->blinkerDmg3 },
            { "class", panel->blinkerMonsterClass },
            { "range", panel->blinkerDmgRange },
            { "dice", panel->blinkerDiceThrow },
        };
        std::string out;
        // Skips blinkers that are not set as well as hidden ones. The names come out in table
        // order with single spaces, such as "dmg1 dmg2 dmg3".
        for (auto& [name, image] : all)
            if (image && image->element().is_shown())
                out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }

    // Runs an info panel tutorial from its first page to its end.
    void run_to_end(void (PanelCtrl::*start)(), int presses)
    {
        (panel->*start)();
        // The start call shows the first page, so the last of these presses ends the sequence: 2
        // presses for the RES pages, 3 for the encounter pages.
        for (int i = 0; i < presses; ++i)
            press("infoBt");
    }
};

} // namespace

TEST_F(Tutorials, TheLaunchCounterDecidesOnTheIntroductionAndCountsEveryLaunch)
{
    // Absent and 0 both count as a first launch and end as 1. A stored 41 becomes 42 whether or
    // not the introduction is forced. INT_MAX stays as it is, since adding one would overflow a
    // signed int.
    struct Case {
        std::optional<int> stored;
        bool start_with_info;
        bool intro;
        int stored_after;
    } cases[] = {
        { std::nullopt, false, true, 1 },
        { 0, false, true, 1 },
        { 1, false, false, 2 },
        { 41, false, false, 42 },
        { 41, true, true, 42 },
        { std::nullopt, true, true, 1 },
        { INT_MAX, false, false, INT_MAX },
    };
    for (const Case& c : cases) {
        // Empties the preferences, so the counter from the previous row cannot be read by a row
        // that expects no stored key.
        services.prefs = {};
        launch(c.stored, c.start_with_info);
        SCOPED_TRACE(c.stored.value_or(-1));
        EXPECT_EQ(shown("infoPanel"), c.intro);
        EXPECT_EQ(services.prefs.get_int("TimesAppWasOpened", -1), c.stored_after);
        if (c.intro) {
            EXPECT_EQ(title(), "Hello Adventurer!");
            EXPECT_EQ(panel->infoPaneltext->text(),
                "Warning! This app is not a game. It's a tool to help Tabletop RPG combats.\n\nThe goal is "
                "to "
                "simplify combat with less math and more flexibility on combat creation.");
            EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Intro" }));
            // The counter already names the next step: after the greeting is shown it is 1, and 0
            // means that no sequence is running.
            EXPECT_EQ(panel->countToReset, 1);
            EXPECT_FALSE(shown("tutorialPanel")) << "the introduction does not use the overlay";
        } else {
            EXPECT_TRUE(hooked(panel->infoBt).empty());
            EXPECT_EQ(panel->countToReset, 0);
        }
    }
}

TEST_F(Tutorials, ABrokenStoredCounterReadsAsAFirstLaunch)
{
    // A text where a number is expected. launch is called without a value so that it does not
    // overwrite this entry, and the launch then stores 1 as for a first start.
    services.prefs.set_raw("TimesAppWasOpened", "lots");
    launch(std::nullopt);
    EXPECT_EQ(title(), "Hello Adventurer!");
    EXPECT_EQ(services.prefs.get_int("TimesAppWasOpened", -1), 1);
}

TEST_F(Tutorials, OnePressOfTheFirstLaunchGreetingAsksForTheTutorial)
{
    launch(std::nullopt);
    press("infoBt");
    EXPECT_FALSE(shown("infoPanel"));
    EXPECT_TRUE(shown("yesNoPanel"));
    EXPECT_EQ(panel->yesNoPaneltittle->text(), "Tutorial");
    EXPECT_EQ(panel->yesNoPaneltext->text(), "Would you like a tutorial to teach you how to use the app?");
    // The introduction takes its own listener off the button and resets the counter before the
    // question is answered. A tutorial started by the yes button thus begins at its first step,
    // without an old listener reacting to the same press.
    EXPECT_TRUE(hooked(panel->infoBt).empty());
    EXPECT_EQ(panel->countToReset, 0);

    press("noBt");
    EXPECT_FALSE(shown("yesNoPanel"));
    EXPECT_FALSE(shown("infoPanel"));
    EXPECT_FALSE(shown("tutorialPanel"));
}

TEST_F(Tutorials, TheMainTutorialWalksSevenPagesAndLeavesTheLastOneUp)
{
    launch(std::nullopt);
    press("infoBt");
    press("yesBt");
    EXPECT_FALSE(shown("yesNoPanel"));

    // The third and fourth pages share their title and blinkers, so only the counter check below
    // tells them apart.
    struct Page {
        const char* title;
        const char* blinkers;
        bool selected;
    } pages[] = {
        { "Adding Monsters", "gallery", false },
        { "Monster Functions", "generator", true },
        { "Manage Monster Life", "dmg1 dmg2 dmg3", true },
        { "Manage Monster Life", "dmg1 dmg2 dmg3", true },
        { "Random Encounter", "generator", false },
        { "Roll Initiative", "nextRound", false },
        { "Roll many dices", "dices", false },
    };
    for (size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i);
        // The yes button has already shown the first page, so the loop presses only from the
        // second page on.
        if (i > 0)
            press("infoBt");
        EXPECT_TRUE(shown("infoPanel"));
        EXPECT_EQ(title(), pages[i].title);
        EXPECT_EQ(blinkers(), pages[i].blinkers);
        EXPECT_EQ(board->selectedCell != nullptr, pages[i].selected);
        EXPECT_EQ(shown("damageBtsPanel"), pages[i].selected) << "the damage buttons it points at are up";
        EXPECT_TRUE(shown("tutorialPanel"));
        EXPECT_FALSE(backdrop(panel->infoPanel));
        // Page i leaves the counter at i + 1, from 1 on the first page to 7 on the last.
        EXPECT_EQ(panel->countToReset, static_cast<int>(i) + 1);
        // The tutorial hooks itself to the button once. A second entry would make one press
        // advance two pages.
        EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Main" }));
    }

    // The back key closes the panels behind its tiers, not the tutorial.
    press("optionsBt");
    back();
    EXPECT_FALSE(shown("optionsPanel"));
    EXPECT_EQ(panel->countToReset, 7);

    // The eighth step ends the tutorial: it clears the blinkers, the overlay, the counter and the
    // listener, but does not hide the panel.
    press("infoBt");
    EXPECT_EQ(blinkers(), "");
    EXPECT_FALSE(shown("tutorialPanel"));
    EXPECT_TRUE(backdrop(panel->infoPanel));
    EXPECT_EQ(panel->countToReset, 0);
    // hooked lists run-time listeners only. The button still closes its panel without one, as the
    // last press below shows.
    EXPECT_TRUE(hooked(panel->infoBt).empty());
    EXPECT_TRUE(shown("infoPanel")) << "the last page stays";
    EXPECT_EQ(title(), "Roll many dices");

    press("infoBt");
    EXPECT_FALSE(shown("infoPanel")) << "with no tutorial on it the button closes its panel";
}

TEST_F(Tutorials, AfterACommonEndingTheNextTutorialClosesThenShowsEachPage)
{
    launch();
    // The common ending hides the panel and the overlay, resets the counter and leaves a close on
    // the button, unlike the main tutorial, which leaves no listener and keeps its last page up.
    run_to_end(&PanelCtrl::TutorialMonstersRES, 2);
    EXPECT_FALSE(shown("infoPanel"));
    EXPECT_FALSE(shown("tutorialPanel"));
    EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Close" }));
    EXPECT_EQ(panel->countToReset, 0);

    // A plain message now closes through the close the tutorial left.
    panel->SimpleTextMsg("Note", "text");
    press("infoBt");
    EXPECT_FALSE(shown("infoPanel"));

    // Behind that close, every press closes the panel and the next page shows it again.
    panel->TutorialCreateEncounter();
    // The older close stands first in the list, so one press hides the panel and then the tutorial
    // shows it again with the next page. With the order reversed the new page would be hidden at
    // once.
    EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Close", "Encounter" }));
    // The encounter tutorial leaves the panel's backdrop on, where the main and generator
    // tutorials turn it off while they run.
    EXPECT_TRUE(backdrop(panel->infoPanel));
    for (const char* next : { "Change monster", "Delete monster" }) {
        press("infoBt");
        EXPECT_TRUE(shown("infoPanel"));
        EXPECT_EQ(title(), next);
        EXPECT_TRUE(shown("tutorialPanel"));
    }
    press("infoBt");
    EXPECT_FALSE(shown("infoPanel"));
    // The ending appends its close without regard to the one already there, so two finished
    // tutorials leave two. Hiding the panel twice has the same result as hiding it once.
    EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Close", "Close" }));

    // The RES pages keep their spaces at both ends.
    panel->TutorialMonstersRES();
    press("infoBt");
    // Six characters: the leading space, "and:" and the newline. A trimmed text would fail here.
    EXPECT_EQ(panel->infoPaneltext->text().substr(0, 6), " and:\n");
}

TEST_F(Tutorials, TheDamageTutorialClearsTheViewAndOpensThePanelsAgain)
{
    launch();
    // Takes the route through the options to the help page, so that there are open panels for the
    // second page to clear away.
    press("optionsBt");
    press("tutorialsBt");
    press("helpDamageBt");
    EXPECT_EQ(title(), "Damage Control");
    EXPECT_TRUE(shown("tutorialHelpPanel")) << "the first page leaves the panels";
    // The second page hides the help and options panels and selects the first cell, since its
    // blinkers point at the damage buttons.
    press("infoBt");
    EXPECT_EQ(title(), "Manage Monster Life");
    EXPECT_EQ(blinkers(), "dmg1 dmg2 dmg3");
    EXPECT_EQ(board->selectedCell, board->cell_1);
    for (const char* p : { "tutorialHelpPanel", "optionsPanel", "optionsPanel2" })
        EXPECT_FALSE(shown(p)) << p;
    press("infoBt");
    EXPECT_EQ(title(), "Monster Damage RES");
    // The ending undoes the view of the second page: the selection is dropped and the three panels
    // are opened again.
    press("infoBt");
    EXPECT_EQ(blinkers(), "");
    EXPECT_EQ(board->selectedCell, nullptr);
    for (const char* p : { "tutorialHelpPanel", "optionsPanel", "optionsPanel2" })
        EXPECT_TRUE(shown(p)) << p;
    EXPECT_FALSE(shown("infoPanel"));
    EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Close" }));
}

TEST_F(Tutorials, TheBackKeyEndsTheMonsterInformationTutorialAtAnyStep)
{
    const char* pages[] = { "Monster Class", "Dmg Range", "Monster Attacks" };
    const char* lit[] = { "class", "range", "dice" };
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // A new launch for each step, because the previous round leaves a close on the button and
        // the check below expects the tutorial's listener alone.
        launch();
        press("optionsBt");
        press("tutorialsBt");
        press("helpCharInfoBt");
        EXPECT_TRUE(shown("charInfoPanel"));
        // Starting the tutorial shows page 0, so step presses lead to the page with index step.
        for (int i = 0; i < step; ++i)
            press("infoTopBt");
        EXPECT_EQ(top_title(), pages[step]);
        EXPECT_EQ(blinkers(), lit[step]);
        EXPECT_FALSE(backdrop(panel->infoPanelTop));
        EXPECT_EQ(hooked(panel->infoTopBt), (std::vector<std::string> { "CharInfo" }));

        // Drops the clicks of the presses so far, so that the check counts only what the back key
        // causes.
        services.audio.played.clear();
        back();
        EXPECT_EQ(blinkers(), "");
        EXPECT_FALSE(shown("infoPanelTop"));
        EXPECT_FALSE(shown("tutorialPanel"));
        EXPECT_EQ(panel->countToReset, 0);
        // Ending by the back key leaves the button as the normal ending does: the tutorial's
        // listener is gone and one close remains.
        EXPECT_EQ(hooked(panel->infoTopBt), (std::vector<std::string> { "CloseTop" }));
        EXPECT_EQ(services.audio.played, (std::vector<std::string> { "click" }));
        EXPECT_TRUE(shown("charInfoPanel")) << "one tier per press";

        // Started again after being cut short, it opens on its first page, because the back key
        // reset the counter.
        panel->TutorialCharInfoPageGo();
        EXPECT_EQ(top_title(), "Monster Class");
    }
}

TEST_F(Tutorials, TheMonsterInformationTutorialEndsWithACloseOnItsButton)
{
    launch();
    panel->TutorialCharInfoPageGo();
    // There are three pages and the first is already up: two presses show the others and the third
    // ends the tutorial.
    for (int i = 0; i < 3; ++i)
        press("infoTopBt");
    EXPECT_FALSE(shown("infoPanelTop"));
    EXPECT_EQ(blinkers(), "");
    EXPECT_EQ(hooked(panel->infoTopBt), (std::vector<std::string> { "CloseTop" }));
    EXPECT_EQ(panel->countToReset, 0);
}

TEST_F(Tutorials, TheBackKeyWithTheTopPanelAndTheSecondOptionsActsOnTheTopPanelOnly)
{
    launch();
    press("optionsBt");
    press("moreBt");
    panel->TutorialCharInfoPageGo();
    services.audio.played.clear();
    back();
    EXPECT_FALSE(shown("infoPanelTop"));
    EXPECT_TRUE(shown("optionsPanel2"));
    // One click means that one tier acted on the press. optionsPanel2 waits for the second press,
    // which in turn leaves optionsPanel open.
    EXPECT_EQ(services.audio.played.size(), 1u);
    back();
    EXPECT_FALSE(shown("optionsPanel2"));
    EXPECT_TRUE(shown("optionsPanel"));
}

TEST_F(Tutorials, TheGeneratorTutorialDropsEarlierClosesAndLeavesExactlyOne)
{
    launch();
    // Two finished tutorials put two closes on the button, which gives the generator tutorial
    // something to remove.
    run_to_end(&PanelCtrl::TutorialMonstersRES, 2);
    run_to_end(&PanelCtrl::TutorialCreateEncounter, 3);
    ASSERT_EQ(hooked(panel->infoBt).size(), 2u);
    // A selected cell and an open options panel, both of which the first page has to clear before
    // its blinker can point at the generator button.
    press("cell_1");
    press("optionsBt");

    panel->TutorialGenerator();
    // This tutorial replaces the listeners on the button instead of adding to them. No close runs
    // ahead of its pages, and its ending leaves exactly one.
    EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Generator" }));
    EXPECT_EQ(board->selectedCell, nullptr);
    EXPECT_TRUE(shown("generatorPanelBt")) << "the button the page points at";
    EXPECT_EQ(blinkers(), "generator");
    EXPECT_FALSE(backdrop(panel->infoPanel));
    EXPECT_FALSE(shown("optionsPanel"));
    // Only the first of the four pages has a blinker. It goes out on the first press and stays out
    // for the others.
    for (const char* next : { "Party stats", "Party level & Env", "Enemies" }) {
        press("infoBt");
        EXPECT_TRUE(shown("infoPanel"));
        EXPECT_EQ(title(), next);
        EXPECT_EQ(blinkers(), "");
    }
    press("infoBt");
    EXPECT_FALSE(shown("infoPanel"));
    EXPECT_TRUE(backdrop(panel->infoPanel));
    EXPECT_EQ(hooked(panel->infoBt), (std::vector<std::string> { "Close" }));
    // The ending opens the three help and options panels, although this test itself had opened
    // only the options.
    for (const char* p : { "tutorialHelpPanel", "optionsPanel", "optionsPanel2" })
        EXPECT_TRUE(shown(p)) << p;
}

TEST_F(Tutorials, ACounterLeftOutsideASequencesStepsDoesNothing)
{
    using Op = void (PanelCtrl::*)();
    // The counters lie outside the steps in use. The main tutorial uses 0 to 7, seven pages and
    // the ending, so 8 is the first value beyond it; the generator uses 0 to 4, so 5 is beyond it,
    // and -1 lies below.
    struct Case {
        const char* name;
        Op op;
        int counter;
    } cases[] = {
        { "encounter", &PanelCtrl::TutorialCreateEncounter, 5 },
        { "main", &PanelCtrl::TutorialMainPageGo, 8 },
        { "char info", &PanelCtrl::TutorialCharInfoPageGo, 4 },
        { "damage", &PanelCtrl::TutorialDamageControl, 4 },
        { "res", &PanelCtrl::TutorialMonstersRES, 3 },
        { "generator", &PanelCtrl::TutorialGenerator, 5 },
        { "negative", &PanelCtrl::TutorialGenerator, -1 },
    };
    // One launch serves all the rows, because a call with such a counter must leave no panel,
    // listener or counter change behind for the next row.
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set by hand, since pressing the buttons returns the counter to 0 at the end of a
        // sequence.
        panel->countToReset = c.counter;
        (panel->*c.op)();
        EXPECT_EQ(panel->countToReset, c.counter);
        EXPECT_FALSE(shown("infoPanel"));
        EXPECT_FALSE(shown("infoPanelTop"));
        EXPECT_FALSE(shown("tutorialPanel"));
        // No listener may be added either, or later presses would keep calling a sequence that has
        // no step to show.
        EXPECT_TRUE(hooked(panel->infoBt).empty());
        EXPECT_TRUE(hooked(panel->infoTopBt).empty());
    }
    // The introduction instead starts over.
    panel->countToReset = 5;
    // With a counter it has no step for, the introduction resets it to 0 and shows nothing,
    // neither the greeting nor the question. The next call can then begin at the first step.
    panel->IntroMessagesGo();
    EXPECT_EQ(panel->countToReset, 0);
    EXPECT_FALSE(shown("infoPanel"));
    EXPECT_FALSE(shown("yesNoPanel"));
}
