// The fight in the game master's language, with the resources the build
// writes: what a hit says and what its undo says, while the saved fight keeps
// the step's name in English; the players' words; the names of steps; counts.

#include "../BuiltResources.h"
#include "../scene/SceneHarness.h"
#include "board/MonsterCell.h"
#include "catalogue/DataFormater.h"
#include "fight/FightKeeper.h"
#include "fight/StepNames.h"
#include "platform/Label.h"
#include "platform/Messages.h"
#include "platform/TextField.h"
#include "playerview/PlayerState.h"

#include "msg/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that the fight speaks the chosen language on screen while its saved record stays in
// English. A step is stored under an English name and translated when it is shown, so a saved
// fight can be read in whatever language comes next. The first test takes this whole path in a
// running scene, from the typed amount to the undo notice. The others set a language and call the
// text functions directly, for the players' page, step names and counts. UseLanguage comes first
// in each test, before anything that produces text.
struct Languages : ::testing::Test, SceneHarness {
    // Language and plural forms are set through free functions, not held by the fixture, so they
    // would stay in force for the next test if they were not put back here.
    void TearDown() override
    {
        msg::UseEnglish();
        msg::UseForms({});
    }

    // Two goblins of 7 hit points, "Goblin 1" and "Goblin 2".
    void StartWithTwoGoblins()
    {
        content::ContentData c;
        c.monsters.push_back(TestMonster("Goblin"));
        c.gallery_pages.push_back({ "Test", { 0 } });
        // The hit points come from this text resource, not from the content, so it must be in
        // place before the start. Of "7 (2d6)" the 7 becomes the full life. The first goblin is
        // there at the start and the gallery adds the second.
        services.resources.texts[DataFormater::resource_name]
            = R"js({"df":[{"name":"Goblin","hitPointes":"7 (2d6)"}]})js";
        start_returning(c);
        tap_to_end("galleryIcon");
        tap_to_end("galleryItem_0_0");
        el("monsterGalleryPanel").hide();
    }
    // Hits cell 2, "Goblin 2", through the number pad. The text is typed as a user would, so it
    // may carry a damage type after the number.
    void enter(const std::string& amount)
    {
        tap_to_end("cell_2");
        tap_to_end("damagePadBt");
        el("padAmount").get<plat::TextField>()->user_set_text(amount);
        tap_to_end("padDamageBt");
    }
    std::string notice() { return el("notfBottomtext").get<plat::Label>()->text(); }
    std::string stored() { return services.prefs.get_text(FightKeeper::kSavedFightKey).value_or(""); }
};

TEST_F(Languages, AHitAndItsUndoAreSaidInPortugueseAndTheSavedFightStaysInEnglish)
{
    UseLanguage("pt-BR");
    StartWithTwoGoblins();
    // 7 less 4 leaves 3. The word "fogo" is recognised as fire, so the step is named "4 fire on
    // Goblin 2".
    enter("4 fogo"); // the type typed in the language
    EXPECT_EQ(notice(), "Goblin 2 sofre 4 de fogo, PV 3 / 7");
    FightKeeper* fight = scene->find_instance<FightKeeper>();
    EXPECT_EQ(fight->history().back().label, "4 fire on Goblin 2");
    EXPECT_NE(stored().find("4 fire on Goblin 2"), std::string::npos) << stored();
    EXPECT_EQ(stored().find("fogo"), std::string::npos) << "no word of the language is stored";

    // 9 is more than the 3 left, so life stops at 0 and the goblin dies. The undo notice still
    // names the full 9, the amount entered.
    enter("9");
    EXPECT_EQ(notice(), "Goblin 2 sofre 9, PV 0 / 7, e morre");
    tap_to_end("undoBt");
    EXPECT_EQ(notice(), "Desfeito: 9 em Goblin 2");
    tap_to_end("undoBt");
    EXPECT_EQ(notice(), "Desfeito: 4 de fogo em Goblin 2");
}

TEST_F(Languages, ThePlayersReadTheirPageInTheLanguage)
{
    UseLanguage("pt-BR");
    playerview::View view;
    view.round = 2;
    playerview::Creature orc { "m1", "Orc", "orc-head", false, false, 40,
        { { conditions::Kind::Poisoned } } };
    view.order.push_back(orc);
    // The orc goes in a second time with other values, so one page shows a life of 40 and of 100,
    // and a condition without and with a level. The quotes in the searched texts make sure that a
    // whole JSON string matches.
    orc.conditions = { { conditions::Kind::Exhaustion, 2 } };
    orc.life = 100;
    view.order.push_back(orc);
    view.fallen.push_back({ "m2", "Goblin 2", "goblin-head", false, false, 0, {} });
    std::string json = playerview::ToJson(view);
    for (const char* said :
        { "\"Sangrando\"", "\"Envenenado\"", "\"Ileso\"", "\"Exaustão 2\"", "\"Goblin 2 cai\"" })
        EXPECT_NE(json.find(said), std::string::npos) << said << " in " << json;
}

TEST_F(Languages, TheNamesOfUndoStepsAreSaidInSpanish)
{
    UseLanguage("es");
    struct Case {
        const char* stored;
        const char* said;
    };
    const Case cases[] = {
        { "new round", "nuevo asalto" }, { "heavy hit on Goblin 2", "golpe fuerte a Goblin 2" },
        { "weak hit on 3 monsters", "golpe débil a 3 monstruos" },
        { "poisoned for 1 round on Goblin 1", "envenenado durante 1 asalto en Goblin 1" },
        { "poisoned for 2 rounds on Goblin 1", "envenenado durante 2 asaltos en Goblin 1" },
        { "prone off the board", "derribado quitado de todo el tablero" },
        { "8 fire on 3 monsters", "8 de fuego a 3 monstruos" },
        { "healing of 5 on Ogre on the Hill", "curación de 5 a Ogre on the Hill" },
        { "Goblin 2 became Hobgoblin", "Goblin 2 pasó a ser Hobgoblin" },
        { "encounter Ambush at the ford", "encuentro Ambush at the ford" },
        { "step 50", "step 50" }, // a name it does not know stays as it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(fight::StepText(c.stored), c.said) << c.stored;
    msg::UseEnglish();
    for (const Case& c : cases)
        EXPECT_EQ(fight::StepText(c.stored), c.stored) << "English shows the stored name";
}

TEST_F(Languages, ImportAndExportCountsTakeTheirPluralInSpanish)
{
    UseLanguage("es");
    // Each count picks its own form, so one sentence can hold a singular and a plural. Zero has a
    // sentence of its own, without a figure.
    EXPECT_EQ(msg::prepared::imported(1, 3), "Importado: 1 criatura y 3 encuentros");
    EXPECT_EQ(msg::prepared::imported(2, 1), "Importado: 2 criaturas y 1 encuentro");
    EXPECT_EQ(msg::prepared::imported_renamed(2, "Bog Hag (2), Ford (2)"),
        "Los tuyos eran distintos, así que se guardan los dos: los importados son Bog Hag (2), Ford (2)");
    EXPECT_EQ(msg::prepared::encounter_count(0), "Ningún encuentro guardado");
    msg::UseEnglish();
    EXPECT_EQ(msg::prepared::imported(1, 3), "Imported 1 creature and 3 encounters");
}

TEST_F(Languages, NoneIsSaidInThePluralInPortuguese)
{
    UseLanguage("pt-BR");
    // The browser's plural rule of Portuguese: "one" for 0 and 1.
    msg::UseForms({ nullptr, [](double v) { return std::string(v < 2 ? "one" : "other"); }, nullptr });
    EXPECT_EQ(msg::prepared::imported(1, 0), "Importado: 1 criatura e 0 encontros");
    EXPECT_EQ(msg::prepared::creature_count(0), "0 criaturas");
    EXPECT_EQ(msg::prepared::creature_count(1), "1 criatura");
}

} // namespace
