// The game scene in another language, from the resources the build writes:
// the texts whose numbers, plurals or content names a translation must carry.

#include "BuiltResources.h"
#include "board/GallerySearchCtrl.h"
#include "board/MonsterManager.h"
#include "generator/Generator.h"
#include "msg/Messages.h"
#include "platform/Dropdown.h"
#include "platform/Label.h"
#include "scene/SceneHarness.h"

namespace {

// Each test goes through the fixture in the same order: use() picks the language and number forms,
// start() builds and runs the scene, and only then are texts read. Reversing the first two would
// build captions in the language of the moment.
struct ShellLanguages : ::testing::Test, SceneHarness {
    // The language as the host hands it over, with the number form of
    // Portuguese and Spanish: a point between thousands, a decimal comma.
    void use(const std::string& tag)
    {
        // A fatal assertion inside UseLanguage leaves only that function. The wrapper makes use()
        // return as well, so no number forms are installed over a language that failed to load.
        ASSERT_NO_FATAL_FAILURE(UseLanguage(tag));
        msg::UseForms({ [](double v) {
                           auto whole = static_cast<long long>(v);
                           std::string digits = std::to_string(whole);
                           // Points go in from the right, so earlier positions stay valid. 1600
                           // has four digits, so the loop starts at 1 and gives 1.600; 200 starts
                           // at 0 and gets none.
                           for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
                               digits.insert(static_cast<size_t>(at), ".");
                           // One decimal is kept, rounded by adding 0.5 before the cut: for 2.5
                           // the rest 0.5 becomes 5.5, cut to 5, which gives 2,5.
                           if (v != static_cast<double>(whole))
                               digits += "," + std::to_string(static_cast<int>((v - whole) * 10 + 0.5));
                           return digits;
                       },
            [](double v) { return v == 1 ? std::string("one") : std::string("other"); }, {} });
    }
    void TearDown() override
    {
        // Forms and language are set through free functions and outlast the fixture, so both are
        // put back for the next test.
        msg::UseForms({});
        msg::UseEnglish();
    }
    void start(const content::ContentData& content)
    {
        make(content);
        scene->start();
        scene->run_frame();
    }
};

content::ContentData Content()
{
    content::ContentData c;
    auto monster = [&c](std::string name, float cr, std::string type) {
        c.monsters.push_back(TestMonster(std::move(name), cr, std::move(type)));
    };
    monster("Goblin", 0.25f, "humanoid");
    monster("Goblin Boss", 1, "humanoid");
    monster("Ghoul", 1, "undead");
    monster("Ogre", 2, "giant");
    c.groups.push_back({ "Goblins", { 0 }, 0 });
    c.environments.push_back({ "Forest", "forest", { 0 } });
    c.environments.push_back({ "Glade", "forest", { 0 } }); // a name the table does not know
    c.gallery_pages.push_back({ "Undead", { 0, 1, 2, 3 } });
    return c;
}

} // namespace

TEST_F(ShellLanguages, TheDifficultyLineAndItsFiguresInSpanish)
{
    use("es");
    services.prefs.set_float("PartyLevel", 3);
    start(Content());
    auto& board = *scene->find_instance<MonsterManager>();
    // Three additions make the four monsters of the expected text, so one already stands on the
    // board. Their 200 PX come to 50 each.
    for (int i = 0; i < 3; ++i)
        board.AddNewMonsterToGroup(board.GetMonsterFromDataBase(0));
    scene->run_frame();
    EXPECT_EQ(text("difficultyText"), "200 PX \xC2\xB7 <color=#8fd18f>Baja</color>");
    EXPECT_EQ(text("difficultyParty"), "para 4 héroes de nivel 3");
    tap("difficultyBt");
    // The limits are for the whole party of four: 150, 225 and 400 a hero give 600, 900 and 1600.
    // The last also shows the thousands point.
    EXPECT_EQ(text("notfBottomtext"),
        "4 monstruos, 200 PX; 4 héroes de nivel 3: Baja hasta 600, Moderada hasta 900, Alta hasta 1.600");
}

TEST_F(ShellLanguages, TheSearchCountsAndTheContentsNamesInPortuguese)
{
    use("pt-BR");
    start(Content());
    tap("galleryIcon");
    EXPECT_EQ(text("rosterPage_0_title"), "Mortos-vivos");
    // After the scene's own first option, any type.
    const auto& types = el("searchType").get<plat::Dropdown>()->options();
    // Four monsters give three types, as the two humanoids share one option.
    EXPECT_EQ(std::vector<std::string>(types.begin() + 1, types.end()),
        (std::vector<std::string> { "Gigante", "Humanoide", "Morto-vivo" }));
    struct Case {
        const char* typed;
        const char* summary;
    };
    // The rows cover plural, singular and none: "gob" is in Goblin and Goblin Boss, "ogre" in one
    // name, "zzz" in none.
    for (const Case& c : { Case { "gob", "2 monstros" }, Case { "ogre", "1 monstro" },
             Case { "zzz", "Nenhum monstro encontrado" } }) {
        scene->type(el("searchField").id(), c.typed);
        scene->run_frame();
        EXPECT_EQ(text("searchSummary"), c.summary) << c.typed;
    }
}

TEST_F(ShellLanguages, TheGeneratorsLevelAndEnvironmentsInPortugueseStillFindTheirGroups)
{
    use("pt-BR");
    services.prefs.set_float("PartyLevel", 2.5f);
    start(Content());
    auto& gen = *scene->find_instance<Generator>();
    EXPECT_EQ(text("sliderlvltext"), "2,5");
    EXPECT_EQ(gen.envs_dropd->options(), (std::vector<std::string> { "Floresta", "Glade" }));
    for (int env : { 0, 1 }) {
        gen.envs_dropd->set_value(env);
        gen.SetDropDownEnv();
        // The random values are queued afresh in each pass, right before the draw, so both
        // environments are generated from the same ones.
        services.random.push_float(0);
        services.random.push_ints({ 0 });
        gen.Generate();
        EXPECT_TRUE(el("cell_1").is_shown()) << gen.envs_dropd->options()[static_cast<size_t>(env)];
    }
}
