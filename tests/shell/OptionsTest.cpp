// The options panels of the built scene: the rotation lock and its caption,
// the orientation switch, the outgoing links, quitting and the animated emblem.

#include "../scene/SceneHarness.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"
#include "shell/PanelCtrl.h"
#include "shell/PlayAnimation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using O = plat::Orientation;

// The values go in by position, so their order must follow the fields of LinkSpec. No two are
// alike, so a button wired to the wrong link is noticed, and the query in the store address must
// arrive unchanged.
content::LinkSpec Links()
{
    return { "https://k.example/contact", "https://social.example/app", "https://store.example/app?hl=pt_BR",
        "https://k.example/credits", "https://store.example/map", "https://k.example/" };
}

struct Options : ::testing::Test, SceneHarness {
    PanelCtrl* panel = nullptr;

    // SetUp calls this for the usual case, and a test may call it again with another orientation
    // or other links. Each call makes a new scene, so panel is fetched anew, while the services
    // keep what they have recorded.
    void launch(O orientation = O::Portrait, content::LinkSpec links = Links())
    {
        services.prefs.set_int("TimesAppWasOpened", 3);
        // Set before the scene is made, so the scene finds this orientation at its start.
        services.screen.current = orientation;
        content::ContentData content;
        content.links = std::move(links);
        make(content);
        panel = scene->find_instance<PanelCtrl>();
        scene->start();
        scene->run_frame();
        press("optionsBt");
        // Drops the sounds of the start and of opening the options, so a test counts only those of
        // its own presses.
        services.audio.played.clear();
    }
    void SetUp() override { launch(); }

    void press(std::string_view name) { tap(name); }
    std::string rotation_caption() { return el("rotationBt_label").get<plat::Label>()->text(); }
    // At least one orientation must have been requested before this is called, since back() on an
    // empty list is undefined.
    O last_request() const { return services.screen.requested.back(); }
};

} // namespace

TEST_F(Options, TheRotationButtonLocksPortraitThenReleasesWithItsCaption)
{
    // The caption names what the next press will do, not the present state: Lock while the screen
    // is free, Unlock while it is held.
    EXPECT_EQ(rotation_caption(), "Lock");
    press("rotationBt");
    EXPECT_EQ(last_request(), O::Portrait);
    EXPECT_EQ(rotation_caption(), "Unlock");
    press("rotationBt");
    EXPECT_EQ(last_request(), O::AutoRotation);
    EXPECT_EQ(rotation_caption(), "Lock");
    EXPECT_EQ(services.audio.played, (std::vector<std::string> { "click", "click" }));
}

TEST_F(Options, TheOrientationSwitchGoesToPortraitFromAnythingButPortrait)
{
    struct Case {
        O at_launch;
        O asked;
    } cases[] = {
        { O::Portrait, O::LandscapeLeft },
        { O::LandscapeLeft, O::Portrait },
        { O::LandscapeRight, O::Portrait },
        { O::PortraitUpsideDown, O::Portrait },
        { O::AutoRotation, O::Portrait },
    };
    for (const Case& c : cases) {
        launch(c.at_launch);
        press("orientationBt");
        // Requests pile up over the launches of this loop, so only the last one is compared. The
        // sounds are emptied by each launch, which is why exactly one click is expected.
        EXPECT_EQ(last_request(), c.asked) << static_cast<int>(c.at_launch);
        EXPECT_EQ(services.audio.played, (std::vector<std::string> { "click" }));
    }
}

TEST_F(Options, TheOrientationSwitchLeavesTheRotationLockAlone)
{
    press("orientationBt");
    EXPECT_EQ(last_request(), O::LandscapeLeft);
    EXPECT_EQ(rotation_caption(), "Lock");
    press("orientationBt");
    EXPECT_EQ(last_request(), O::Portrait) << "it follows what the screen reported";
    // The third press turns the screen to landscape again, so the lock is tried away from
    // portrait. Had the switch counted as a lock, the rotation button would now release with
    // AutoRotation.
    press("orientationBt");
    press("rotationBt");
    EXPECT_EQ(last_request(), O::Portrait) << "still meant to follow the device, so the lock holds portrait";
    EXPECT_EQ(rotation_caption(), "Unlock");
}

TEST_F(Options, ARefusedOrientationIsNotTakenForTheScreensOwn)
{
    services.screen.refuse_orientation = true;
    press("orientationBt");
    press("orientationBt");
    // Had the refused request been taken for the screen's orientation, the second press would have
    // asked for portrait.
    EXPECT_EQ(services.screen.requested, (std::vector<O> { O::LandscapeLeft, O::LandscapeLeft }))
        << "the screen stayed in portrait, so landscape is asked again";
    press("rotationBt");
    EXPECT_EQ(rotation_caption(), "Lock") << "a refused lock is not shown as locked";
    EXPECT_EQ(panel->notfBottomtext->text(), PanelCtrl::kRotationLockRefused);
    // If the refused lock had been counted as held, this press would ask for AutoRotation.
    press("rotationBt");
    EXPECT_EQ(services.screen.requested.back(), O::Portrait) << "still offering the lock";
}

TEST_F(Options, EachLinkOpensItsAddressAndNothingElse)
{
    press("moreBt");
    // Emptied after the second panel is open, so the check after the loop covers the link buttons
    // alone: they play nothing.
    services.audio.played.clear();
    struct Case {
        const char* button;
        const char* url;
    } cases[] = {
        { "contactBt", "https://k.example/contact" },
        { "socialBt", "https://social.example/app" },
        { "storeBt", "https://store.example/app?hl=pt_BR" },
        { "creditsPageBt", "https://k.example/credits" },
        { "companionBt", "https://store.example/map" },
        { "webSiteBt", "https://k.example/" },
    };
    for (const Case& c : cases) {
        services.browser.opened.clear();
        press(c.button);
        EXPECT_EQ(services.browser.opened, (std::vector<std::string> { c.url })) << c.button;
    }
    EXPECT_TRUE(services.audio.played.empty());

    services.browser.opened.clear();
    // These two are called directly and lead to the same address as the button pressed after them.
    // With creditsBt opening no address, that makes the three expected.
    panel->TavinCreditsPage();
    panel->BreloCreditsPage();
    press("creditsBt");
    press("creditsMoreBt");
    EXPECT_EQ(services.browser.opened, std::vector<std::string>(3, "https://k.example/credits"));
    EXPECT_EQ(services.browser.quits, 0);
    press("quitBt");
    EXPECT_EQ(services.browser.quits, 1);
}

TEST_F(Options, AnAddressLeftEmptyOpensNothingAndItsControlIsNotShown)
{
    content::LinkSpec links;
    // The only address filled in, so storeBt is the one link control that stays visible.
    links.store_page = "https://store.example/app";
    launch(O::Portrait, links);
    // Called directly, as their buttons are hidden: the methods have to refuse an empty address by
    // themselves.
    panel->ContactMeForm();
    panel->WebSitePage();
    EXPECT_TRUE(services.browser.opened.empty());
    for (const char* name :
        { "contactBt", "socialBt", "creditsPageBt", "companionBt", "webSiteBt", "creditsMoreBt" })
        EXPECT_FALSE(el(name).is_shown()) << name;
    EXPECT_TRUE(el("storeBt").is_shown());
}

TEST_F(Options, QuitSaysHowWhenTheBrowserKeepsTheTabOpen)
{
    services.browser.refuse_quit = true;
    press("moreBt");
    press("quitBt");
    // The attempt is counted even though it is refused; the notice below is what the user sees of
    // it.
    EXPECT_EQ(services.browser.quits, 1);
    EXPECT_TRUE(el("notfBottomPanel").is_shown());
    EXPECT_EQ(panel->notfBottomtext->text(), PanelCtrl::kQuitRefused);
}

TEST_F(Options, ALockUndoneLaterShowsTheScreenFollowingAgain)
{
    press("rotationBt");
    ASSERT_EQ(rotation_caption(), "Unlock");
    // Called directly, in place of a refusal that arrives after the lock had first been accepted.
    // It must undo the caption and the lock behind it.
    panel->OrientationLockRefused();
    EXPECT_EQ(rotation_caption(), "Lock");
    EXPECT_EQ(panel->notfBottomtext->text(), PanelCtrl::kRotationLockRefused);
    press("rotationBt");
    EXPECT_EQ(last_request(), O::Portrait) << "the next press locks again";
}

TEST_F(Options, TheBackKeyClosesThePanelsOverTheOptionsFirstOnePerPress)
{
    press("creditsBt");
    press("tutorialsBt");
    ASSERT_TRUE(el("creditsPanel").is_shown());
    ASSERT_TRUE(el("tutorialHelpPanel").is_shown());
    // Each row is the state after one more press: the options panel first, then the credits, with
    // an empty string for a closed one. The third column is not read. The tutorials, opened last,
    // are closed by the first press and so have no name here.
    const char* order[][3]
        = { { "optionsPanel", "creditsPanel", "" }, { "optionsPanel", "", "" }, { "", "", "" } };
    for (auto& still : order) {
        scene->press_back_key();
        scene->run_frame();
        EXPECT_EQ(el("tutorialHelpPanel").is_shown(), false);
        EXPECT_EQ(el("creditsPanel").is_shown(), std::string(still[1]) == "creditsPanel");
        EXPECT_EQ(el("optionsPanel").is_shown(), std::string(still[0]) == "optionsPanel");
    }
}

TEST_F(Options, OpeningTheSecondPanelReplaysItsEmblem)
{
    auto* animator = el("moreEmblem").get<plat::Animator>();
    // Stops the test here if the emblem has no animator, as the counts below read through this
    // pointer.
    ASSERT_NE(animator, nullptr);
    press("moreBt");
    EXPECT_TRUE(el("optionsPanel2").is_shown());
    // A count of 1 also shows that nothing had played the emblem while its panel was still closed.
    EXPECT_EQ(animator->plays(), 1);
    press("optionsPanel2CloseBt");
    press("moreBt");
    // Closing and opening again adds one play, so the animation is tied to each opening and not
    // just to the first.
    EXPECT_EQ(animator->plays(), 2);

    // Without an animator on its element it plays nothing and does not trip.
    auto& bare = scene->root().add_child("bare").add<PlayAnimation>();
    bare.PlayAnim();
}
