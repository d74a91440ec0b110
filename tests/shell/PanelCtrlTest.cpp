/*
 * Tests PanelCtrl alone in a small scene: its shared instance, the back key, the message panels
 * and the notifications. Shell creates the panels hidden, wires them to the controller and starts
 * the scene, but leaves the first frame to the tests, because the instance is published in that
 * frame and not by the start. The tests then open panels, directly or through the controller, and
 * read the result from the panels' visibility, the label texts and the sounds recorded by the test
 * audio service.
 */
#include "shell/PanelCtrl.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "services/SoundController.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A panel controller with every panel it switches; all panels start hidden.
struct Shell : ::testing::Test {
    plat::testing::TestServices services;
    // Built from services, so it must be declared after it. Members are destroyed in reverse
    // order, so the scene is gone before the services it was given.
    plat::Scene scene { services.services() };
    PanelCtrl* panel = nullptr;
    // Pointers to elements that live in the scene, keyed by name so that the tests can open panels
    // from a table.
    std::map<std::string, plat::Element*> panels;

    void SetUp() override
    {
        auto& sound = scene.root().add_child("sound").add<SoundController>();
        // Closing by the back key is heard as this clip; the tests count its entries in the played
        // list.
        sound.soundClick = { "click" };
        auto& e = scene.root().add_child("panelCtrl");
        panel = &e.add<PanelCtrl>();
        // Creates a panel, hides it and records it under its name. Parts made with add_child, such
        // as the inner notification panels, are not recorded and so never appear in shown().
        auto add = [&](const char* name) -> plat::Element& {
            auto& p = scene.root().add_child(name);
            p.hide();
            panels[name] = &p;
            return p;
        };
        panel->charInfoPanel = &add("charInfoPanel");
        panel->dicesPanel = &add("dicesPanel");
        panel->optionsPanel = &add("optionsPanel");
        panel->optionsPanel2 = &add("optionsPanel2");
        panel->monsterGalleryPanel = &add("monsterGalleryPanel");
        panel->generatorPanel = &add("generatorPanel");
        panel->infoPanel = &add("infoPanel");
        panel->infoPaneltittle = &panel->infoPanel->add_child("infoPaneltittle").add<plat::Label>();
        panel->infoPaneltext = &panel->infoPanel->add_child("infoPaneltext").add<plat::Label>();
        panel->infoBt = &panel->infoPanel->add_child("infoBt").add<plat::Button>();
        panel->infoPanelTop = &add("infoPanelTop");
        panel->infoPanelToptittle = &panel->infoPanelTop->add_child("t").add<plat::Label>();
        panel->infoPanelToptext = &panel->infoPanelTop->add_child("x").add<plat::Label>();
        panel->infoTopBt = &panel->infoPanelTop->add_child("b").add<plat::Button>();
        panel->yesNoPanel = &add("yesNoPanel");
        panel->yesNoPaneltittle = &panel->yesNoPanel->add_child("t").add<plat::Label>();
        panel->yesNoPaneltext = &panel->yesNoPanel->add_child("x").add<plat::Label>();
        panel->yesBt = &panel->yesNoPanel->add_child("yes").add<plat::Button>();
        panel->noBt = &panel->yesNoPanel->add_child("no").add<plat::Button>();
        // The two buttons begin hidden so that a test can tell whether YesNoMsg shows them itself.
        panel->yesBt->element().hide();
        panel->noBt->element().hide();
        panel->notfBottomPanel = &add("notfBottomPanel");
        panel->notfBottomPanel2 = &panel->notfBottomPanel->add_child("notfBottomPanel2");
        panel->notfBottomPanel2->hide();
        panel->notfBottomtext = &panel->notfBottomPanel2->add_child("notfBottomtext").add<plat::Label>();
        panel->notfBotGalleryPanel = &add("notfBotGalleryPanel");
        panel->notfBotGalleryPanel2 = &panel->notfBotGalleryPanel->add_child("notfBotGalleryPanel2");
        panel->notfBotGallerytext
            = &panel->notfBotGalleryPanel2->add_child("notfBotGallerytext").add<plat::Label>();
        // Deliberately no frame here: the launch test checks what holds between the start and the
        // first frame.
        scene.start();
    }

    // Names of the recorded panels that are up, joined by single spaces. The map sorts by name, so
    // expected strings must be alphabetical: "infoPanel notfBottomPanel yesNoPanel".
    std::string shown() const
    {
        std::string out;
        for (auto& [name, e] : panels)
            if (e->is_shown())
                out += (out.empty() ? "" : " ") + name;
        return out;
    }
    // Runs a frame after the press, so that the reaction to the key is complete before a test
    // looks at the panels.
    void back()
    {
        scene.press_back_key();
        scene.run_frame();
    }
    int clicks() const { return static_cast<int>(services.audio.played.size()); }
};

} // namespace

TEST_F(Shell, LaunchPublishesTheInstanceAndKeepsTheScreenAwake)
{
    // Before the first frame there is no instance, and the static call must then return without
    // showing anything.
    PanelCtrl::ShowMessageBot("too early");
    EXPECT_EQ(PanelCtrl::instance, nullptr);
    EXPECT_FALSE(panel->notfBottomPanel->is_shown());
    scene.run_frame();
    EXPECT_EQ(PanelCtrl::instance, panel);
    EXPECT_EQ(services.screen.keep_awake_calls, 1);
    PanelCtrl::ShowMessageBot("The party of heroes didn't encounter enemies ...");
    EXPECT_TRUE(panel->notfBottomPanel->is_shown());
    EXPECT_TRUE(panel->notfBottomPanel2->is_shown());
    EXPECT_EQ(panel->notfBottomtext->text(), "The party of heroes didn't encounter enemies ...");
}

TEST_F(Shell, BackKeyClosesOneTierPerPressWithOneClick)
{
    // The rows fix the tiers. infoPanelTop closes before optionsPanel2, and optionsPanel2 before
    // optionsPanel. charInfoPanel and dicesPanel go together, as do the gallery, the generator and
    // optionsPanel. infoPanel, yesNoPanel and the bottom notification are not closed by the key.
    struct Case {
        std::vector<const char*> open;
        std::vector<std::string> after_each_press; // panels still shown
        // Counts presses that closed something, not panels closed: three panels in one tier make
        // one click, and a press with nothing to close makes none.
        int clicks;
    } cases[] = {
        { { "optionsPanel", "optionsPanel2" }, { "optionsPanel", "" }, 2 },
        { { "charInfoPanel", "dicesPanel" }, { "" }, 1 },
        { { "monsterGalleryPanel", "generatorPanel", "optionsPanel" }, { "" }, 1 },
        { { "infoPanelTop", "optionsPanel2" }, { "optionsPanel2", "" }, 2 },
        { { "infoPanel", "yesNoPanel", "notfBottomPanel", "dicesPanel" },
            { "infoPanel notfBottomPanel yesNoPanel", "infoPanel notfBottomPanel yesNoPanel" }, 1 },
        { {}, { "", "" }, 0 },
    };
    scene.run_frame();
    for (auto& c : cases) {
        // The scene is shared by the rows, so panels left open by the row before, such as
        // infoPanel, are hidden first.
        for (auto& [name, e] : panels)
            e->hide();
        services.audio.played.clear();
        for (const char* name : c.open)
            panels[name]->show();
        scene.run_frame();
        EXPECT_EQ(clicks(), 0) << "no press, nothing closes";
        for (size_t press = 0; press < c.after_each_press.size(); ++press) {
            back();
            EXPECT_EQ(shown(), c.after_each_press[press]) << c.open.size() << " open, press " << press;
        }
        EXPECT_EQ(clicks(), c.clicks);
        for (auto& clip : services.audio.played)
            EXPECT_EQ(clip, "click");
    }
}

TEST_F(Shell, MessagePanelsShowTheirPartsAndANewMessageReplacesTheTexts)
{
    scene.run_frame();
    // Hidden beforehand to show that SimpleTextMsg brings up the text and the button as well as
    // the panel around them.
    panel->infoPaneltext->element().hide();
    panel->infoBt->element().hide();
    panel->SimpleTextMsg("First", "one");
    // Sent while the first message is still open: the texts are replaced and the first message is
    // not kept for later.
    panel->SimpleTextMsg("Second", "two");
    EXPECT_TRUE(panel->infoPanel->is_shown());
    EXPECT_TRUE(panel->infoPaneltext->element().is_shown());
    EXPECT_TRUE(panel->infoBt->element().is_shown());
    EXPECT_EQ(panel->infoPaneltittle->text(), "Second");
    EXPECT_EQ(panel->infoPaneltext->text(), "two");
    panel->CloseSimpleTextMsg();
    EXPECT_FALSE(panel->infoPanel->is_shown());
    EXPECT_TRUE(panel->infoBt->element().is_shown()) << "closing leaves the parts for the next message";
    EXPECT_EQ(panel->infoPaneltext->text(), "two");

    panel->SimpleTextMsgTop("Top", "<color=#5E895B>text</color>");
    EXPECT_TRUE(panel->infoPanelTop->is_shown());
    EXPECT_EQ(panel->infoPanelToptext->text(), "<color=#5E895B>text</color>");
    panel->CloseSimpleTextMsgTop();
    EXPECT_FALSE(panel->infoPanelTop->is_shown());

    panel->YesNoMsg("Tutorial", "Would you like a tutorial to teach you how to use the app?");
    EXPECT_TRUE(panel->yesNoPanel->is_shown());
    EXPECT_TRUE(panel->yesBt->element().is_shown());
    EXPECT_TRUE(panel->noBt->element().is_shown());
    EXPECT_EQ(panel->yesNoPaneltittle->text(), "Tutorial");
}

TEST_F(Shell, NotificationsReplaceWithoutQueueing)
{
    scene.run_frame();
    panel->ShowMessageBotP("first");
    panel->ShowMessageBotP("second");
    EXPECT_EQ(panel->notfBottomtext->text(), "second");
    // Hides the outer and the inner panel. ShowMessageBotP must therefore show both again for the
    // next notification.
    panel->HideMessageBotP();
    EXPECT_FALSE(panel->notfBottomPanel->is_shown());
    EXPECT_FALSE(panel->notfBottomPanel2->is_shown());

    panel->ShowMessageGalleryBot("Goblin joins the fight");
    EXPECT_TRUE(panel->notfBotGalleryPanel->is_shown());
    EXPECT_TRUE(panel->notfBotGalleryPanel2->is_shown());
    EXPECT_EQ(panel->notfBotGallerytext->text(), "Goblin joins the fight");
    EXPECT_FALSE(panel->notfBottomPanel->is_shown()) << "the twins are separate";
}

TEST_F(Shell, AnEndedSceneLeavesNoInstance)
{
    scene.run_frame();
    {
        plat::testing::TestServices other_services;
        plat::Scene other(other_services.services());
        // The second controller takes over the shared pointer in its first frame, although the
        // first one is still alive.
        auto& other_panel = other.root().add<PanelCtrl>();
        other.start();
        other.run_frame();
        EXPECT_EQ(PanelCtrl::instance, &other_panel);
    }
    // The end of the scope destroys the second scene and clears the pointer. It does not go back
    // to the first controller, so the static call below finds no instance and must do nothing.
    EXPECT_EQ(PanelCtrl::instance, nullptr);
    PanelCtrl::ShowMessageBot("nobody listens");
}
