// The encounter's difficulty in the game scene: the line under the top bar,
// the party size on the generator panel and the generator's aim, following the
// board through whatever path changes it.

#include "board/MonsterManager.h"
#include "fight/FightKeeper.h"
#include "generator/EncounterDifficultyCtrl.h"
#include "platform/Dropdown.h"
#include "platform/Label.h"
#include "scene/SceneHarness.h"

namespace {

// Goblin is at index 0 and Ogre at 1, the positions the gallery page and the tests use. The
// goblin's challenge of 0.25 is worth 50 XP, the unit of the totals below.
content::ContentData Goblins()
{
    content::ContentData c;
    c.monsters.push_back(TestMonster("Goblin"));
    c.monsters.back().cr = 0.25f;
    c.monsters.push_back(TestMonster("Ogre"));
    c.monsters.back().cr = 2;
    c.monsters.back().monster_class = 1;
    c.gallery_pages.push_back({ "All", { 0, 1 } });
    return c;
}

struct DifficultyLine : ::testing::Test, SceneHarness {
    MonsterManager* board = nullptr;
    EncounterDifficultyCtrl* difficulty = nullptr;

    // A launch over the stored values the services hold.
    void start()
    {
        // Builds the scene again over the same services, so a second call within a test acts as a
        // relaunch that keeps the stored values. The two pointers are looked up anew each time
        // because the earlier ones belong to the previous scene.
        make(Goblins());
        scene->start();
        scene->run_frame();
        board = scene->find_instance<MonsterManager>();
        difficulty = scene->find_instance<EncounterDifficultyCtrl>();
    }
    // Four goblins, each brought by another path.
    void four_goblins()
    {
        // Needs start() first: the goblin the board starts with is the first of the four. The
        // gallery brings the second and the two direct calls the third and fourth.
        tap("galleryIcon");
        tap("galleryItem_0_0");
        tap("closeGalleryBt");
        board->AddNewMonsterToGroup(board->GetMonsterFromDataBase(0));
        board->AddNewMonsterToGroupUnrestricted(board->GetMonsterFromDataBase(0));
        // The direct calls change the board without a tap, so a frame is run before the totals are
        // read.
        scene->run_frame();
    }
};

} // namespace

TEST_F(DifficultyLine, FourGoblinsForALevelThreePartyOfFourAndOneKilled)
{
    // Stored before the launch, which reads it. No party size is stored, so the party counts as
    // four.
    services.prefs.set_float("PartyLevel", 3);
    start();
    EXPECT_EQ(difficulty->total_xp(), 50) << "the starting goblin";
    four_goblins();
    // Four goblins at 50 XP each. For this party Low reaches up to 600, so 200 is well inside it.
    EXPECT_EQ(difficulty->total_xp(), 200);
    EXPECT_EQ(difficulty->difficulty(), Difficulty::Low);
    // The two escaped bytes are the middle dot in UTF-8.
    EXPECT_EQ(text("difficultyText"), "200 XP \xC2\xB7 <color=#8fd18f>Low</color>");
    EXPECT_EQ(text("difficultyParty"), "for 4 heroes of level 3");
    // Named by what it shows (its own text), explained by its description.
    EXPECT_EQ(el("difficultyBt").title(), "");
    EXPECT_EQ(el("difficultyBt").description(), "Encounter difficulty: tap for the figures");

    tap("cell_2");
    tap("heavyHitBt");
    ASSERT_FALSE(el("cell_2").is_shown()) << "a heavy hit kills a goblin";
    // One goblin fewer: 200 - 50 = 150, and the line on screen must follow.
    EXPECT_EQ(difficulty->total_xp(), 150);
    EXPECT_EQ(text("difficultyText").substr(0, 6), "150 XP");

    tap("difficultyBt");
    EXPECT_TRUE(el("notfBottomPanel").is_shown());
    EXPECT_EQ(text("notfBottomtext"),
        "3 monsters, 150 XP; 4 heroes of level 3: Low up to 600, Moderate up to 900, High up to 1,600");
}

TEST_F(DifficultyLine, FollowsTheGeneratorsLevelAndThePartySize)
{
    start();
    four_goblins();
    EXPECT_EQ(difficulty->difficulty(), Difficulty::Low) << "200 XP is a level-1 party of four's Low";

    // The 200 XP stay the same while the party changes, so the share of each hero moves the band:
    // three heroes have about 67 each (Moderate), two have 100 (High), one has 200 (beyond High)
    // and eight have 25 (Low).
    struct Step {
        int option; // of the party-size dropdown
        ::Difficulty band;
    } steps[] = { { 2, Difficulty::Moderate }, { 1, Difficulty::High }, { 0, Difficulty::BeyondHigh },
        { 7, Difficulty::Low } };
    tap("generatorPanelBt");
    for (const Step& s : steps) {
        // Options count from 0 and sizes from 1, so option 2 means three heroes. The pick must
        // reach the stored preference as well as the difficulty.
        scene->choose(el("partySizeDropd").id(), s.option);
        scene->run_frame();
        EXPECT_EQ(difficulty->party_size(), s.option + 1);
        EXPECT_EQ(services.prefs.get_int("PartySize", 0), s.option + 1);
        EXPECT_EQ(difficulty->difficulty(), s.band) << s.option + 1 << " heroes";
    }

    // Level 2, eight heroes: Low up to 800.
    tap("sliderlvltext");
    // A position between two levels counts as a whole one: 2.4 gives level 2. The generator's aim
    // of about 400 XP is separate from the 200 XP on the board, though both are Low here.
    scene->slide(el("slider_lvl").id(), 2.4f);
    scene->run_frame();
    EXPECT_EQ(text("difficultyText"), "200 XP \xC2\xB7 <color=#8fd18f>Low</color>");
    EXPECT_EQ(text("difficultyParty"), "for 8 heroes of level 2");
    EXPECT_EQ(
        text("generatorAim"), "Aims for <color=#8fd18f>Low</color>: about 400 XP for 8 heroes of level 2");
    tap("generatorPanelCloseBt");

    // A generated encounter is followed like any other change.
    board->ResetBoard();
    scene->run_frame();
    // A reset removes the starting goblin too, so the total is 0 and the notice has its own
    // wording for an empty board.
    EXPECT_EQ(difficulty->total_xp(), 0);
    tap("difficultyBt");
    EXPECT_EQ(text("notfBottomtext").substr(0, 18), "No monsters, 0 XP;");
}

TEST_F(DifficultyLine, PartySizeIsRestoredAndABrokenOneIsLeftAsStored)
{
    services.prefs.set_int("PartySize", 6);
    start();
    EXPECT_EQ(difficulty->party_size(), 6);
    // The dropdown's value is the size less one, so six heroes show as 5.
    EXPECT_EQ(el("partySizeDropd").get<plat::Dropdown>()->value(), 5);

    struct Case {
        const char* stored;
        int reads_back; // what the store still holds afterwards, 99 for unreadable
    } cases[] = { { "0", 0 }, { "9", 9 }, { "-3", -3 }, { "lots", 99 }, { "", 99 } };
    for (const Case& c : cases) {
        // Written as raw text, so that values which are not numbers can be stored too. The first
        // three are numbers outside 1 to 8; for text that can't be read as one, get_int gives back
        // its default, 99, which no case stores.
        services.prefs.set_raw("PartySize", c.stored);
        start();
        // The launch falls back to four heroes without writing that back, so the stored value
        // remains as it was.
        EXPECT_EQ(difficulty->party_size(), 4) << '"' << c.stored << '"';
        EXPECT_EQ(el("partySizeDropd").get<plat::Dropdown>()->value(), 3);
        EXPECT_EQ(services.prefs.get_int("PartySize", 99), c.reads_back) << "not overwritten";
    }

    // A refused size leaves the earlier one in place instead of being moved to the nearest limit.
    difficulty->SetPartySize(0);
    difficulty->SetPartySize(9);
    EXPECT_EQ(difficulty->party_size(), 4) << "sizes outside 1 to 8 are refused";
}

TEST_F(DifficultyLine, TheHeroesOfTheTurnOrderAreThePartyUntilASizeIsPicked)
{
    start();
    FightKeeper* fight = scene->find_instance<FightKeeper>();
    for (const char* hero : { "Aria", "Bram", "Cato" })
        ASSERT_TRUE(fight->AddHero(hero, 10));
    scene->run_frame();
    // With no size picked, the party follows the number of heroes in the turn order: three here,
    // and two after one is removed.
    EXPECT_EQ(difficulty->party_size(), 3);
    EXPECT_EQ(text("difficultyParty"), "for 3 heroes of level 1");
    EXPECT_EQ(el("partySizeDropd").get<plat::Dropdown>()->value(), 2);
    EXPECT_EQ(services.prefs.get_int("PartySize", 0), 0) << "the heroes' number is not a stored choice";
    fight->RemoveHero(0);
    scene->run_frame();
    EXPECT_EQ(text("difficultyParty"), "for 2 heroes of level 1");

    tap("generatorPanelBt");
    scene->choose(el("partySizeDropd").id(), 5);
    scene->run_frame();
    // There are three heroes again, but option 5 picked a party of six, and from then on the turn
    // order no longer decides the size.
    ASSERT_TRUE(fight->AddHero("Dara", 10));
    scene->run_frame();
    EXPECT_EQ(text("difficultyParty"), "for 6 heroes of level 1") << "a picked size wins over the heroes";

    // The pick is kept across a launch; a broken stored size counts as none.
    start();
    EXPECT_EQ(difficulty->party_size(), 6);
    // Makes the stored pick unreadable. The next launch then goes back to the heroes, which are
    // stored separately and number three: the two left after the removal, and Dara.
    services.prefs.set_raw("PartySize", "lots");
    start();
    EXPECT_EQ(difficulty->party_size(), 3) << "the three heroes stored";
}

TEST_F(DifficultyLine, AnUnchangedBoardChangesNothingAndAsksForNoFrame)
{
    start();
    four_goblins();
    // Frames as the host runs them, each ended once drawn, until the scene has
    // nothing left to do.
    for (int i = 0; i < 3; ++i) {
        scene->run_frame();
        scene->end_of_frame();
    }
    // The batch is taken and dropped, so drawing left over from the setup does not count against
    // the frame measured next.
    scene->take_render_batch();
    scene->run_frame();
    scene->end_of_frame();
    // After a frame with no input and no change to the board, nothing may be marked as changed and
    // no further frame asked for. A difficulty line that marked a change in each frame would fail
    // here.
    EXPECT_FALSE(scene->has_changes());
    EXPECT_FALSE(scene->needs_frame());
}
