/*
 * Drives the level slider, its pop-up, the environment dropdown and the generate button of a built
 * GenScene, then checks the Generator's fields, the shown texts and sprites, the log, the sounds
 * and the stored keys PartyLevel and LastEnv. Input goes in as slides, choices and clicks on the
 * scene, so a test shows the panel first. Building a GenScene again replaces the scene but keeps
 * its services and their stored keys, and the cases about restarts and broken values rest on that.
 */
#include "GeneratorFixture.h"

#include <gtest/gtest.h>

namespace {

// Each environment holds one group and each group one monster, so the names on the board tell
// which environment a run used: Wolf for Forest, Orc for Hill, Crab for Coast. The maps differ
// too, so a sprite name identifies the choice as well.
content::ContentData ThreeEnvironments()
{
    return MakeContent({ { "Wolf", 0.25f }, { "Orc", 0.5f }, { "Crab", 0.5f } },
        { { "Wolves", { 0 }, 0 }, { "Orcs", { 1 }, 1 }, { "Crabs", { 2 }, 2 } },
        { { "Forest", { 0 }, "forest" }, { "Hill", { 1 }, "hills" }, { "Coast", { 2 }, "sea-cliff" } });
}

// Matches a whole line, anywhere in the log since it was last cleared, lines written while the
// scene started included.
bool Logged(GenScene& s, const std::string& line)
{
    auto& l = s.services.log.lines;
    return std::find(l.begin(), l.end(), line) != l.end();
}

// The generator panel is a tool panel: user input reaches it only while it is open.
void OpenPanel(GenScene& s)
{
    s.panel->generatorPanel->show();
}

// A move of the slider as the user makes it: in the open pop-up.
void SlideTo(GenScene& s, float value)
{
    // Showing the pop-up directly lets a test slide several times in a row; clicks on the level
    // field would close it at every second call.
    s.panel->generatorPanel->show();
    s.gen->slider_panel->show();
    s.scene->slide(s.gen->slider_lvl->element().id(), value);
}

} // namespace

TEST(GeneratorPanel, FirstLaunchTakesTheDefaultsAndStoresThem)
{
    GenScene s(ThreeEnvironments());
    EXPECT_FLOAT_EQ(s.gen->party_lvl, 1.f);
    EXPECT_EQ(s.gen->sliderlvltext->text(), "1.0");
    EXPECT_FLOAT_EQ(s.gen->slider_lvl->value(), 1.f);
    EXPECT_EQ(s.gen->envs_dropd->value(), 0);
    EXPECT_EQ(s.gen->env_selected, "Forest");
    EXPECT_TRUE(s.services.prefs.has("PartyLevel"));
    // The fallback -1 is neither a level nor an index in use, so a key that was never written
    // fails here.
    EXPECT_FLOAT_EQ(s.services.prefs.get_float("PartyLevel", -1), 1.f);
    EXPECT_EQ(s.services.prefs.get_int("LastEnv", -1), 0);
    EXPECT_TRUE(Logged(s, "Env. set to: Forest,0"));
    EXPECT_FALSE(s.gen->selectLabel->element().is_shown()) << "every level update hides the prompt";
    EXPECT_FALSE(s.gen->slider_panel->is_shown());
    EXPECT_EQ(s.gen->enviroments.size(), 3u);
    EXPECT_EQ(s.gen->maps_inOrder, (std::vector<std::string> { "forest", "hills", "sea-cliff" }));
    // Setting the dropdown from code raises no change event: the maps stay as built.
    EXPECT_EQ(s.gen->preview->sprite(), "treasure-map");
    EXPECT_EQ(s.gen->bg->sprite(), "treasure-map");
}

TEST(GeneratorPanel, ARestartRestoresLevelAndEnvironmentAndGenerationUsesThem)
{
    GenScene s(ThreeEnvironments());
    SlideTo(s, 4.5f);
    s.scene->choose(s.gen->envs_dropd->element().id(), 2);
    EXPECT_EQ(s.gen->sliderlvltext->text(), "4.5");

    // The pointers in s are looked up anew by build(), so the checks below read the new Generator,
    // which can know 4.5 and 2 only from the stored keys.
    s.build(ThreeEnvironments());
    EXPECT_FLOAT_EQ(s.gen->party_lvl, 4.5f);
    EXPECT_FLOAT_EQ(s.gen->slider_lvl->value(), 4.5f);
    EXPECT_EQ(s.gen->sliderlvltext->text(), "4.5");
    EXPECT_EQ(s.gen->envs_dropd->value(), 2);
    EXPECT_EQ(s.gen->env_selected, "Coast");

    // Drops the draws made so far, so that at(0) below is the first draw of this run.
    s.services.random.float_calls.clear();
    s.services.random.push_float(0.f);
    s.services.log.lines.clear();
    s.gen->Generate();
    EXPECT_EQ(s.services.random.float_calls.at(0), std::make_pair(0.f, 1.5f));
    EXPECT_EQ(FirstWith(s.services.log.lines, "Party lvl is "),
        "Party lvl is 4.5. Min cr is 0.4.Max cr is 1.5<=========");
    // Only Coast's group has the Crab, so the restored environment was used for the run and not
    // just displayed.
    EXPECT_EQ(s.on_board(), (std::vector<std::string>(6, "Crab")));
}

// The field shows the slider's value with one decimal; the level is that value
// to a tenth, ties to even in single precision.
TEST(GeneratorPanel, SliderValuesToTheTenth)
{
    // A null field leaves the shown text unchecked. In single precision 2.35 times ten is 23.5 and
    // goes to the even 24, level 2.4; 2.45 gives 24.5 and also goes to 24; 2.25 gives 22.5 and
    // goes to 22, level 2.2.
    struct Case {
        float value;
        const char* field;
        float level;
    } cases[] = {
        { 2.25f, "2.2", 2.2f }, { 2.35f, nullptr, 2.4f }, { 2.45f, nullptr, 2.4f }, { 4.f, "4.0", 4.f },
        { 3.5f, "3.5", 3.5f }, { 19.96f, "20.0", 20.f },
        { 25.f, "20.0", 20.f }, // clamped by the slider's range
    };
    // One scene serves all rows, so each slide starts from the level the row before left.
    GenScene s(ThreeEnvironments());
    for (const Case& c : cases) {
        SlideTo(s, c.value);
        if (c.field) {
            EXPECT_EQ(s.gen->sliderlvltext->text(), c.field) << c.value;
        }
        EXPECT_FLOAT_EQ(s.gen->party_lvl, c.level) << c.value;
        EXPECT_FLOAT_EQ(s.services.prefs.get_float("PartyLevel", -1), c.level) << c.value;
    }
}

TEST(GeneratorPanel, ChoosingAnEnvironmentLogsStoresAndShowsItsMap)
{
    GenScene s(ThreeEnvironments());
    OpenPanel(s);
    // The start has already logged an environment line; with the log emptied, the choice must
    // write exactly one.
    s.services.log.lines.clear();
    s.scene->choose(s.gen->envs_dropd->element().id(), 1);
    EXPECT_EQ(s.services.log.lines, (std::vector<std::string> { "Env. set to: Hill,1" }));
    EXPECT_EQ(s.gen->env_selected, "Hill");
    EXPECT_EQ(s.services.prefs.get_int("LastEnv", -1), 1);
    EXPECT_EQ(s.gen->preview->sprite(), "hills");
    EXPECT_EQ(s.gen->bg->sprite(), "hills");
}

TEST(GeneratorPanel, TheLevelFieldTogglesThePopUpWithAClick)
{
    GenScene s(ThreeEnvironments());
    OpenPanel(s);
    s.played().clear();
    plat::Element& field = s.el("sliderlvltext");
    s.scene->click(field.id());
    EXPECT_TRUE(s.gen->slider_panel->is_shown());
    s.scene->click(field.id());
    EXPECT_FALSE(s.gen->slider_panel->is_shown());
    EXPECT_EQ(s.played(), (std::vector<std::string> { "click", "click" }));
}

TEST(GeneratorPanel, TheGenerateButtonFillsTheBoardAndClosesThePanel)
{
    GenScene s(ThreeEnvironments());
    OpenPanel(s);
    // Emptied so that the one click below is the only sound of the whole run, filling the board
    // included.
    s.played().clear();
    s.scene->click(s.el("generateBt").id());
    EXPECT_EQ(s.on_board(), (std::vector<std::string>(4, "Wolf")));
    EXPECT_FALSE(s.panel->generatorPanel->is_shown());
    EXPECT_EQ(s.played(), (std::vector<std::string> { "click" }));
}

// Stored values that no longer fit read as the first launch's choice, or as
// the nearest level the slider offers; the start writes the value it took.
TEST(GeneratorPanel, BrokenStoredValues)
{
    // The two keys are judged separately: "-3" becomes level 1 while the "2" beside it is kept.
    // With three environments, "7" and "-2" are out of range and give 0.
    struct Case {
        const char* level_text;
        const char* env_text;
        float level;
        int env;
    } cases[] = {
        { "abc", "x", 1.f, 0 },
        { "nan", "7", 1.f, 0 },
        { "99", "-2", 20.f, 0 },
        { "-3", "2", 1.f, 2 },
        { "7.25", "1", 7.2f, 1 },
    };
    for (const Case& c : cases) {
        GenScene s(ThreeEnvironments());
        s.services.prefs.set_raw("PartyLevel", c.level_text);
        s.services.prefs.set_raw("LastEnv", c.env_text);
        // The first build stored valid defaults; the raw texts replaced them, and only this second
        // build reads them.
        s.build(ThreeEnvironments());
        EXPECT_FLOAT_EQ(s.gen->party_lvl, c.level) << c.level_text;
        EXPECT_EQ(s.gen->envs_dropd->value(), c.env) << c.env_text;
        EXPECT_EQ(s.gen->env_selected, ThreeEnvironments().environments[static_cast<size_t>(c.env)].name);
        EXPECT_EQ(s.services.prefs.get_int("LastEnv", -1), c.env) << c.env_text;
        EXPECT_FLOAT_EQ(s.services.prefs.get_float("PartyLevel", -1), c.level) << c.level_text;
    }
}
