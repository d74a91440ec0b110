// The fight around the board in the built scene: clearing the selection,
// numbered monsters, the turn order with heroes, conditions that run out, undo,
// and the stored copy that brings a fight back, also from a storage too full
// for all of it, and beside another tab of the app that took the fight.

#include "../scene/FightScene.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "fight/FightKeeper.h"
#include "fight/FightRecord.h"
#include "fight/FightState.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "prepared/TabClaim.h"
#include "scene/GameScene.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Plays a fight by tapping named elements, then compares what the screen shows, what FightKeeper
// holds in state() and history(), and the JSON in the preferences. The content built here puts one
// Goblin in cell 1 at launch and offers Goblin, Hobgoblin and Orc as gallery entries 0, 1 and 2. A
// reload is played by destroying the scene and launching again on the same services, so the stored
// text links the two runs. Dice results are queued before the tap that rolls them, and the stored
// copy is read after a frame has ended. The FightRecord tests need no scene.
content::ContentData FightContent()
{
    content::ContentData c;
    c.monsters.push_back(InitiativeMonster("Goblin", 2));
    c.monsters.push_back(InitiativeMonster("Hobgoblin", 1, 1));
    c.monsters.push_back(InitiativeMonster("Orc", 1));
    c.gallery_pages.push_back({ "Greenskins", { 0, 1, 2 } });
    return c;
}

// SetUp has already launched the app when a test body starts, so a test that wants a different
// stored fight sets the text, calls scene.reset() and launches again. The services outlive the
// scene, which is how the preferences carry over. A cell or element reference taken before the
// reset must not be used after it.
struct Fight : ::testing::Test, FightScene {
    void launch() { launch_with(FightContent()); }
    void SetUp() override { launch(); }

    // Frames and taps run to the end of their frame: the stored copy is written then.
    void frame() { full_frame(); }
    void tap(std::string_view name) { tap_to_end(name); }
    // Cells are numbered from 1 here, as in the element names, while state().cells counts from 0:
    // cell(2) and state().cells[1] are the same place on the board.
    MonsterCell& cell(int n) { return *el("cell_" + std::to_string(n)).get<MonsterCell>(); }
    std::string name_of(int n)
    {
        return el("cell_" + std::to_string(n) + "_name").get<plat::Label>()->text();
    }
    std::string notice() { return panel->notfBottomtext->text(); }
    // Gives "" when nothing is stored. FromJson refuses that text, so a test that dereferences
    // FromJson(stored()) first needs a change that has been written.
    std::string stored() { return services.prefs.get_text(FightKeeper::kSavedFightKey).value_or(""); }
    // The entry is an index on gallery page 0. With no cell selected the monster takes the first
    // empty cell; with one selected it replaces the monster there, so a test that wants a newcomer
    // must not leave a selection behind.
    void pick(int entry)
    {
        tap("galleryIcon");
        tap("galleryItem_0_" + std::to_string(entry));
        el("monsterGalleryPanel").hide();
    }
    // The names on the board, cell by cell, "-" for an empty one.
    std::string board_names()
    {
        std::string out;
        for (int n = 1; n <= 6; ++n)
            out += (out.empty() ? "" : ",") + (cell(n).element().is_shown() ? name_of(n) : std::string("-"));
        return out;
    }
    // Selects the cell, then hits until it is hidden. The loop has no other way out, so the cell
    // must hold a monster that the hits can bring down. Each tap that lands is an undo step of its
    // own; from full life one heavy hit is enough.
    void kill(int n)
    {
        tap("cell_" + std::to_string(n));
        while (cell(n).element().is_shown())
            tap("heavyHitBt");
    }
};

} // namespace

TEST_F(Fight, TheClearButtonAndATapOnTheEmptyBoardClearTheSelection)
{
    for (const char* clear : { "clearSelectionBt", "board" }) {
        // Both ways of clearing run from a fresh selection. Each must empty the board's pointer
        // and also swap the button panels back, so that no damage button stays on screen without a
        // monster to hit.
        tap("cell_1");
        ASSERT_EQ(board->selectedCell, &cell(1));
        tap(clear);
        EXPECT_EQ(board->selectedCell, nullptr) << clear;
        EXPECT_TRUE(el("diceBtsPanel").is_shown()) << clear;
        EXPECT_FALSE(el("damageBtsPanel").is_shown()) << clear;
    }
}

TEST_F(Fight, MonstersOfOneKindAreNumberedAndKeepTheirNumbers)
{
    EXPECT_EQ(board_names(), "Goblin,-,-,-,-,-") << "one of a kind has no number";
    // Three more goblins fill cells 2 to 4. The second of a kind is what gives the first its
    // number: "Goblin" turns into "Goblin 1" as soon as there is something to tell it from.
    for (int i = 0; i < 3; ++i)
        pick(0);
    EXPECT_EQ(board_names(), "Goblin 1,Goblin 2,Goblin 3,Goblin 4,-,-");
    kill(2);
    EXPECT_EQ(board_names(), "Goblin 1,-,Goblin 3,Goblin 4,-,-") << "a death renumbers nobody";
    // The freed cell 2 is filled first, so the hobgoblin lands between the goblins. Being the
    // first of its kind, it gets no number.
    pick(1);
    EXPECT_EQ(board_names(), "Goblin 1,Hobgoblin,Goblin 3,Goblin 4,-,-");
    pick(0);
    EXPECT_EQ(name_of(5), "Goblin 5") << "a new goblin takes the next number, never a freed one";
    // The selection makes the next gallery tap a replacement: the orc takes over cell 3 from
    // Goblin 3, and the gap in the goblins' numbers stays.
    tap("cell_3");
    tap("galleryIcon");
    tap("galleryItem_0_2");
    EXPECT_EQ(board_names(), "Goblin 1,Hobgoblin,Orc,Goblin 4,Goblin 5,-")
        << "a replacement renumbers nobody";
}

TEST_F(Fight, TheTurnOrderRunsRoundsAcrossADeathAndAJoin)
{
    // A hero brings a ready initiative, so three dice are enough for the three monsters. In the
    // order a monster's id is its cell number, and this first hero has id 100.
    ASSERT_TRUE(fight->AddHero("Aria", 12));
    pick(0);
    pick(1);
    EXPECT_FALSE(el("turnStrip").is_shown()) << "no order before the first initiative roll";
    // Goblin 1 rolls 15, Goblin 2 10, the hobgoblin 11: 17, 12, 12 with bonuses.
    for (int d20 : { 15, 10, 11 })
        services.random.push_int(d20);
    tap("nextRoundBt");
    ASSERT_TRUE(el("turnStrip").is_shown());
    EXPECT_EQ(el("turnRound").get<plat::Label>()->text(), "Round 1");
    auto order = [&] {
        std::string out;
        for (const fight::TurnKey& k : fight->Order())
            out += (out.empty() ? "" : " ") + std::to_string(k.id);
        return out;
    };
    // Ties at 12: the higher bonus first (Goblin 2, +2; the hobgoblin +1), heroes last.
    EXPECT_EQ(order(), "1 2 3 100");
    EXPECT_EQ(fight->state().turn->id, 1);
    EXPECT_EQ(el("turnChip_0_label").get<plat::Label>()->text(), "17 Goblin 1");

    tap("nextTurnBt");
    EXPECT_EQ(fight->state().turn->id, 2);
    // The goblin dies during its own turn. The turn must remember the place it held, so that the
    // next step goes to the hobgoblin, id 3, and not back to the top of the order.
    kill(2);
    EXPECT_EQ(order(), "1 3 100") << "the dead leave the order";
    tap("nextTurnBt");
    EXPECT_EQ(fight->state().turn->id, 3) << "the turn goes on from the dead one's place";
    // The orc takes the freed cell 2 and so the id 2 that the dead goblin had. Its roll of 20 plus
    // a bonus of 1 gives 21, ahead of Goblin 1 at 17. The turn stays with id 3, so the newcomer
    // first acts in round 2.
    services.random.push_int(20);
    pick(2);
    EXPECT_EQ(cell(2).init_result, 21) << "a monster that joins a running round rolls at once";
    EXPECT_EQ(order(), "2 1 3 100");
    tap("nextTurnBt");
    EXPECT_EQ(fight->state().turn->id, 100);
    tap("nextTurnBt");
    EXPECT_EQ(fight->state().round, 2) << "after the last, the next round from the top";
    EXPECT_EQ(fight->state().turn->id, 2);
}

TEST_F(Fight, AConditionWithADurationEndsAtTheStartOfTheMonstersTurn)
{
    services.random.push_int(10);
    tap("nextRoundBt");
    tap("cell_1");
    tap("infoPanelBt");
    // Turning a condition on gives it no end; the two taps on the up button set two rounds. Prone
    // is left without a duration, to show that the countdown passes it by.
    tap("conditionBt_poisoned");
    tap("conditionRoundsUpBt_poisoned");
    tap("conditionRoundsUpBt_poisoned");
    tap("conditionBt_prone");
    // Exhaustion has levels, so a second tap raises it instead of turning it off. The 2 in "Exh2"
    // is a level and does not count down, unlike the 2 in "Poi2", which is rounds left.
    for (int i = 0; i < 2; ++i)
        tap("conditionBt_exhaustion");
    EXPECT_EQ(el("cell_1_conditions").title(), "Poi2 \u00b7 Prn \u00b7 Exh2");
    EXPECT_NE(el("conditionBt_poisoned").style().find(" on"), std::string::npos);

    tap("nextTurnBt"); // round 2, the goblin's turn: one round left
    EXPECT_EQ(el("cell_1_conditions").title(), "Poi1 \u00b7 Prn \u00b7 Exh2");
    // With one monster in the order, each turn step starts a new round and the goblin's turn.
    // Poisoned goes from 2 to 1 to gone, and the notice appears at the step that removes it.
    tap("nextTurnBt");
    EXPECT_EQ(el("cell_1_conditions").title(), "Prn \u00b7 Exh2");
    EXPECT_EQ(notice(), "Goblin is no longer poisoned");
}

TEST_F(Fight, EachConditionKeepsItsOwnDurationOnItsOwnMonster)
{
    // A second goblin joins so that the same condition can be set on two monsters. It also turns
    // the first into "Goblin 1", the name the undo notice below uses.
    pick(0);
    auto label = [&](const std::string& name) { return el(name).get<plat::Label>()->text(); };
    tap("cell_1");
    tap("infoPanelBt");
    EXPECT_FALSE(el("conditionRounds_poisoned").is_shown()) << "no duration for a condition that is off";
    tap("conditionBt_poisoned");
    ASSERT_TRUE(el("conditionRounds_poisoned").is_shown());
    EXPECT_EQ(label("conditionRoundsValue_poisoned"), "Until removed");
    for (int i = 0; i < 3; ++i)
        tap("conditionRoundsUpBt_poisoned");
    tap("conditionBt_prone");
    EXPECT_EQ(label("conditionRoundsValue_poisoned"), "3 rounds");
    EXPECT_EQ(label("conditionRoundsValue_prone"), "Until removed") << "a later condition takes nothing over";
    EXPECT_EQ(el("cell_1_conditions").title(), "Poi3 \u00b7 Prn");
    tap("conditionRoundsUpBt_prone");
    // Poisoned goes from 3 to 2 while prone has 1. The undo must put back the 3 and leave prone at
    // 1, so the two durations may not share a value.
    tap("conditionRoundsDownBt_poisoned");
    EXPECT_EQ(el("cell_1_conditions").title(), "Poi2 \u00b7 Prn1");
    tap("undoBt");
    EXPECT_EQ(notice(), "Undid: poisoned for 2 rounds on Goblin 1");
    EXPECT_EQ(el("cell_1_conditions").title(), "Poi3 \u00b7 Prn1");

    tap("charInfoPanelCloseBt");
    tap("cell_2");
    tap("infoPanelBt");
    EXPECT_FALSE(el("conditionRounds_poisoned").is_shown()) << "the other monster's conditions stay its own";
    tap("conditionBt_poisoned");
    EXPECT_EQ(label("conditionRoundsValue_poisoned"), "Until removed");
    EXPECT_EQ(el("cell_2_conditions").title(), "Poi");
    // 120 taps go well past the limit in both directions: up stops at 99, and down from 99 passes
    // 1 and stops at "Until removed", which is the state without a duration.
    for (int i = 0; i < 120; ++i)
        tap("conditionRoundsUpBt_poisoned");
    EXPECT_EQ(el("cell_2_conditions").title(), "Poi99") << "at most 99 rounds";
    for (int i = 0; i < 120; ++i)
        tap("conditionRoundsDownBt_poisoned");
    EXPECT_EQ(label("conditionRoundsValue_poisoned"), "Until removed") << "never below until removed";

    // The durations come back with the fight after a reload.
    scene.reset();
    launch();
    EXPECT_EQ(el("cell_1_conditions").title(), "Poi3 \u00b7 Prn1");
    tap("cell_1");
    tap("infoPanelBt");
    EXPECT_EQ(label("conditionRoundsValue_poisoned"), "3 rounds");
}

TEST_F(Fight, AStoredFightOfTheEarlierVersionLoadsWithItsDurations)
{
    // As the version that set a duration before turning a condition on wrote it.
    services.prefs.set_text(FightKeeper::kSavedFightKey,
        R"({"v":1,"state":{"cells":[{"shown":true,"monster":0,"name":"Goblin","life":66,"init":0,"number":1,)"
        R"("conditions":[{"kind":9,"level":0,"rounds":2},{"kind":10,"level":0,"rounds":0}]}],)"
        R"("numbers":{"Goblin":1},"round":0},"history":[]})");
    scene.reset();
    launch();
    EXPECT_EQ(el("cell_1_conditions").title(), "Poi2 \u00b7 Prn");
    tap("cell_1");
    tap("infoPanelBt");
    EXPECT_EQ(el("conditionRoundsValue_poisoned").get<plat::Label>()->text(), "2 rounds");
    EXPECT_EQ(el("conditionRoundsValue_prone").get<plat::Label>()->text(), "Until removed");
}

TEST_F(Fight, ChangingTheMonsterSaysWhoBecameWhatAndIsOneUndoStep)
{
    // The second goblin gives cell 2 a numbered name. The weak hit takes its life from 100 to 66
    // and prone marks it, so the test can see both being cleared by the change and brought back by
    // the undo.
    pick(0);
    tap("cell_2");
    tap("weakHitBt");
    tap("infoPanelBt");
    tap("conditionBt_prone");
    size_t steps = fight->history().size();
    // The goblin, entry 0, becomes the next entry, Hobgoblin. New name, full life and empty
    // conditions belong to one step; as several steps, a single undo would leave a mix of the two
    // monsters.
    tap("changeMonsterBt");
    EXPECT_EQ(notice(), "Goblin 2 became Hobgoblin");
    EXPECT_EQ(name_of(2), "Hobgoblin");
    EXPECT_EQ(cell(2).lifebarValue, 100);
    EXPECT_EQ(el("cell_2_conditions").title(), "");
    EXPECT_EQ(board->selectedCell, &cell(2));
    EXPECT_EQ(fight->history().size(), steps + 1);
    tap("undoBt");
    EXPECT_EQ(notice(), "Undid: Goblin 2 became Hobgoblin");
    EXPECT_EQ(name_of(2), "Goblin 2");
    EXPECT_EQ(cell(2).lifebarValue, 66);
    EXPECT_EQ(el("cell_2_conditions").title(), "Prn");
}

TEST_F(Fight, EveryRestoredCellDrawsItsOwnMonstersPictureHeightAndMotion)
{
    // Six monsters that look alike in nothing, the first in the scene's own look.
    content::ContentData c;
    const char* anims[] = { "bob", "sway", "pulse", "float", "shiver", "breathe" };
    for (int i = 0; i < 6; ++i) {
        // Picture, motion and height all differ from monster to monster, so a cell that is
        // restored with a neighbour's look, or keeps the look of the scene's own first monster,
        // shows up in the comparison.
        content::MonsterSpec m = TestMonster("Monster " + std::to_string(i));
        m.icon = "icon-" + std::to_string(i);
        m.animation = anims[i];
        m.monster_height = i;
        c.monsters.push_back(m);
    }
    c.gallery_pages.push_back({ "All", { 0, 1, 2, 3, 4, 5 } });
    // Each cell's picture, motion and height, as "icon-2 pulse 95".
    auto looks = [&] {
        std::vector<std::string> out;
        for (int n = 1; n <= 6; ++n) {
            plat::Element& picture = el("cell_" + std::to_string(n) + "_picture");
            out.push_back(picture.get<plat::Image>()->sprite() + " "
                + picture.get<plat::Animator>()->controller() + " "
                + std::to_string(static_cast<int>(cell(n).element().height())));
        }
        return out;
    };
    // The launch in SetUp stored nothing, so this start finds no saved fight and sets up the board
    // from the new content, with monster 0 in cell 1.
    scene.reset();
    start_returning(c);
    // The board is looked up again in the new scene, because the one held before went away with
    // scene.reset().
    board = scene->find_instance<MonsterManager>();
    // Cells 2 to 6 take monsters 1 to 5; cell 1 keeps monster 0.
    for (int entry = 1; entry < 6; ++entry)
        pick(entry);
    std::vector<std::string> before = looks();
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means
    // "begins with": cell 3 must begin with "icon-2 ". Without this check, six equal pictures
    // before and after the reload would pass as well.
    for (int n = 1; n <= 6; ++n)
        ASSERT_EQ(before[static_cast<size_t>(n - 1)].rfind("icon-" + std::to_string(n - 1) + " ", 0), 0u);

    scene.reset();
    start_returning(c);
    EXPECT_EQ(looks(), before);
}

TEST_F(Fight, TenMixedStepsUndoBackToTheStart)
{
    std::string start = board_names();
    // The state also holds the number counters, the round and the turn. The names on the board
    // would not show if an undo left one of these behind.
    fight::State start_state = fight->state();
    pick(0);
    pick(1);
    tap("cell_2");
    tap("weakHitBt");
    tap("normalHitBt");
    tap("infoPanelBt");
    tap("conditionBt_stunned");
    tap("changeMonsterBt");
    tap("charInfoPanelCloseBt");
    tap("clearSelectionBt");
    services.random.push_ints({ 5, 6, 7 });
    tap("nextRoundBt");
    tap("nextTurnBt");
    // One heavy hit fells Goblin 1, so this adds one step. The ten are two joins, two hits, the
    // condition, the change of monster, the round, the turn, this kill and the new fight; opening
    // or closing panels and selecting add none.
    kill(1);
    std::string before_new_fight = board_names();
    tap("newFightBt");
    EXPECT_EQ(board_names(), "-,-,-,-,-,-");
    ASSERT_EQ(fight->history().size(), 10u);

    tap("undoBt");
    EXPECT_EQ(notice(), "Undid: new fight");
    EXPECT_EQ(board_names(), before_new_fight);
    tap("undoBt");
    EXPECT_EQ(notice(), "Undid: heavy hit on Goblin 1");
    while (!fight->history().empty())
        tap("undoBt");
    EXPECT_EQ(board_names(), start);
    EXPECT_EQ(fight->state(), start_state);
    EXPECT_FALSE(el("undoBt").get<plat::Button>()->clickable()) << "nothing left to undo";
}

TEST_F(Fight, AReloadInTheMiddleOfAFightBringsBackEveryField)
{
    // The hero goes in before the roll, and the reload must bring her back too, although heroes
    // have a stored record of their own beside the fight's.
    ASSERT_TRUE(fight->AddHero("Aria", 14));
    pick(0);
    pick(2);
    services.random.push_ints({ 9, 4, 12 });
    tap("nextRoundBt");
    tap("cell_2");
    tap("weakHitBt");
    tap("infoPanelBt");
    tap("conditionBt_grappled");
    tap("charInfoPanelCloseBt");
    tap("nextTurnBt");
    fight::State before = fight->state();
    std::string names = board_names();
    size_t steps = fight->history().size();

    // The last tap ran to the end of its frame, so the stored copy already holds the turn step.
    // What follows can come from the preferences alone, since the old scene is gone.
    scene.reset();
    launch();
    EXPECT_EQ(fight->state(), before);
    EXPECT_EQ(board_names(), names);
    EXPECT_EQ(cell(2).lifebarValue, 66);
    EXPECT_EQ(cell(2).init_result, before.cells[1].initiative);
    EXPECT_EQ(el("cell_2_conditions").title(), "Gra");
    EXPECT_EQ(fight->history().size(), steps);
    EXPECT_EQ(fight->heroes().size(), 1u);
    // This count is kept beside the cells, so restoring has to bring it up to date as well: two
    // goblins and an orc make 3.
    EXPECT_EQ(board->cellsBeingUsed, 3);
    EXPECT_EQ(scene->broken_invariant(), "");
    tap("undoBt");
    EXPECT_EQ(notice(), "Undid: turn step") << "the history came back too";
}

TEST_F(Fight, AnUnreadableStoredFightIsKeptAsideAndTheAppStartsFresh)
{
    // The JSON breaks off after "state":, so it cannot be parsed. The text must move to the other
    // key unchanged and leave the first one, and the board starts as on a first launch.
    services.prefs.set_text(FightKeeper::kSavedFightKey, "{\"v\":1,\"state\":");
    scene.reset();
    launch();
    EXPECT_EQ(board_names(), "Goblin,-,-,-,-,-");
    EXPECT_EQ(services.prefs.get_text(FightKeeper::kUnreadableFightKey), "{\"v\":1,\"state\":");
    EXPECT_FALSE(services.prefs.get_text(FightKeeper::kSavedFightKey).has_value());
    EXPECT_NE(notice().find("could not be read"), std::string::npos);
}

TEST_F(Fight, AFreshStartStoresNothingUntilTheFightChanges)
{
    EXPECT_FALSE(services.prefs.get_text(FightKeeper::kSavedFightKey).has_value());
    tap("cell_1");
    frame();
    EXPECT_FALSE(services.prefs.get_text(FightKeeper::kSavedFightKey).has_value())
        << "a selection is no change";
    EXPECT_FALSE(services.prefs.has(TabClaim::kClaimKey)) << "a tab claims the fight at its first change";
    tap("weakHitBt");
    EXPECT_TRUE(services.prefs.get_text(FightKeeper::kSavedFightKey).has_value());
    EXPECT_TRUE(services.prefs.has(TabClaim::kClaimKey));
}

TEST_F(Fight, ACountAtItsTopGivesTheNextMonsterTheLowestFreeNumber)
{
    fight::Saved saved;
    // The counter stands at INT_MAX, where one more would overflow. Number 1 is on the board, so
    // the next two goblins get 2 and 3, the lowest that are free.
    saved.state.cells[0] = { true, 0, "Goblin", 100, 0, 1, {}, {} };
    saved.state.numbers = { { "Goblin", INT_MAX } };
    services.prefs.set_text(FightKeeper::kSavedFightKey, fight::ToJson(saved));
    scene.reset();
    launch();
    pick(0);
    pick(0);
    EXPECT_EQ(board_names(), "Goblin 1,Goblin 2,Goblin 3,-,-,-");
    EXPECT_EQ(fight->state().numbers.at("Goblin"), INT_MAX) << "no wrap past the top";
    EXPECT_EQ(scene->broken_invariant(), "");
}

TEST_F(Fight, AMonsterOfTheSavedFightThatIsGoneIsToldOnceInItsOwnWords)
{
    const fight::Cell goblin { true, 0, "Goblin", 100, 0, 1, {}, {} };
    const fight::Cell dragon { true, 41, "Ancient Dragon", 80, 0, 1, {}, {} };
    // The dragon's index 41 lies past the three monsters of the content, while the hag has no
    // index, just a text in the last field. The notice uses different words for the two, and a mix
    // of them gets a sentence that fits both.
    const fight::Cell hag { true, -1, "Bog Hag", 50, 0, 1, {}, "gone1" };
    struct Case {
        std::vector<fight::Cell> gone;
        const char* says;
    } cases[] = {
        { { hag }, "A creature of the saved fight is no longer there; it left the board" },
        { { dragon }, "A monster of the saved fight is not in this version of the app; it left the board" },
        { { dragon, dragon },
            "2 monsters of the saved fight are not in this version of the app; they left the board" },
        { { hag, dragon }, "2 monsters of the saved fight are no longer there; they left the board" },
    };
    for (const Case& k : cases) {
        fight::Saved saved;
        saved.state.cells[0] = goblin;
        for (size_t i = 0; i < k.gone.size(); ++i)
            saved.state.cells[i + 1] = k.gone[i];
        services.prefs.set_text(FightKeeper::kSavedFightKey, fight::ToJson(saved));
        scene.reset();
        launch();
        EXPECT_EQ(notice(), k.says);
        EXPECT_EQ(board_names(), "Goblin,-,-,-,-,-");
        // These frames let the fight be stored without the lost monsters. The second launch then
        // reads a board with the goblin alone and has nothing to tell.
        frame();
        frame();
        scene.reset();
        launch();
        EXPECT_EQ(notice(), "") << "told once: " << k.says;
        EXPECT_EQ(board_names(), "Goblin,-,-,-,-,-");
    }
}

TEST_F(Fight, AHeroNameThatWouldShowAsAnotherIsRefusedInWords)
{
    EXPECT_FALSE(fight->AddHero("Ar\u202eia", 12));
    EXPECT_EQ(notice(), "The name holds a character it cannot have: U+202E (a direction control).");
    EXPECT_FALSE(fight->AddHero("Ar\tia", 12)) << "a tab the field once dropped unseen";
    EXPECT_TRUE(fight->heroes().empty());
    // A refused name must not reach the heroes' record either, so the check goes to the
    // preferences and not just to the list in memory.
    EXPECT_FALSE(services.prefs.get_text(FightKeeper::kHeroesKey).has_value());
}

TEST(FightRecord, AStoredHistoryBringsBackAsManyStepsAsTheAppKeeps)
{
    fight::Saved saved;
    // Of the steps 0 to 149, those from 50 on come back, which is 100 steps. Cutting from the
    // wrong end would take away the steps an undo needs first.
    for (int i = 0; i < 150; ++i)
        saved.history.push_back({ "step " + std::to_string(i), {} });
    auto back = fight::FromJson(fight::ToJson(saved));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->history.size(), FightKeeper::kMaxHistory);
    EXPECT_EQ(back->history.front().label, "step 50") << "the oldest are the ones left out";
    EXPECT_EQ(back->history.back().label, "step 149");
}

TEST(FightRecord, StoredTextsThatAreNotAFightAreRefused)
{
    // The refused texts fail as a whole: empty, not an object, another version, or a state that is
    // missing or a list. With version 1 and an object as state, the record is read, however poor
    // its fields are.
    struct Case {
        const char* text;
        bool read;
    } cases[] = {
        { "", false },
        { "[]", false },
        { "{\"v\":2,\"state\":{}}", false },
        { "{\"v\":1}", false },
        { "{\"v\":1,\"state\":[]}", false },
        { "{\"v\":1,\"state\":{}}", true },
        // Wrong types inside a record read as absent, never as a crash.
        { "{\"v\":1,\"state\":{\"cells\":[{\"shown\":\"yes\",\"life\":\"full\",\"conditions\":[{\"kind\":99},7]}],"
          "\"numbers\":{\"Goblin\":\"x\"},\"round\":-4,\"turn\":3},\"history\":[1,{\"label\":2}]}",
            true },
    };
    for (auto& c : cases) {
        auto saved = fight::FromJson(c.text);
        EXPECT_EQ(saved.has_value(), c.read) << c.text;
        // Both texts that are read must end in the same defaults: "yes" is not true, round -4
        // becomes 0, and neither 1 nor a label of 2 makes a history step.
        if (saved) {
            EXPECT_FALSE(saved->state.cells[0].shown) << c.text;
            EXPECT_EQ(saved->state.round, 0) << c.text;
            EXPECT_TRUE(saved->history.empty()) << c.text;
        }
    }
}

TEST(FightRecord, AFightSurvivesItsOwnText)
{
    fight::Saved saved;
    // The fields differ from their defaults where they can, and one condition has rounds while the
    // other has a level, so a field that is dropped or swapped in the text breaks the comparison.
    saved.state.cells[2] = { true, 7, "Goblin", 34, 15, 3,
        { { conditions::Kind::Poisoned, 0, 2 }, { conditions::Kind::Exhaustion, 4, 0 } }, {} };
    saved.state.numbers = { { "Goblin", 3 } };
    saved.state.round = 4;
    saved.state.turn = fight::TurnKey { 3, 15, 2, 2 };
    saved.history.push_back({ "heavy hit on Goblin 3", saved.state });
    auto back = fight::FromJson(fight::ToJson(saved));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->state, saved.state);
    ASSERT_EQ(back->history.size(), 1u);
    EXPECT_EQ(back->history[0].label, "heavy hit on Goblin 3");
}

TEST(FightRecord, AHeroNameThatIsNotUtf8StillSaves)
{
    // The bytes 0xff and 0xfe never occur in UTF-8, and JSON text has to be valid Unicode. The
    // name may come back altered; what counts is that the hero and the initiative of 12 do.
    std::string text = fight::HeroesToJson({ { "Ar\xff\xfe", 12 } });
    auto back = fight::HeroesFromJson(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].initiative, 12);
}

TEST_F(Fight, AnUnreadableHeroesRecordIsKeptAsideToldOnceAndNeverWrittenOver)
{
    const std::string broken = "[{\"name\":\"Aria\",\"init\":";
    services.prefs.set_raw(FightKeeper::kHeroesKey, broken);
    scene.reset();
    launch();
    EXPECT_EQ(notice(), "The heroes could not be read; they were kept aside");
    // Adding a hero writes the heroes' record anew. The broken text has to lie under its own key
    // by then, or this write would destroy it.
    ASSERT_TRUE(fight->AddHero("Bran", 11));
    EXPECT_EQ(services.prefs.get_text(std::string(FightKeeper::kHeroesKey) + ".unreadable"), broken);
    EXPECT_EQ(fight::HeroesFromJson(services.prefs.get_text(FightKeeper::kHeroesKey).value_or("")),
        std::vector<fight::Hero>({ { "Bran", 11 } }));
    panel->HideMessageBotP();
    scene.reset();
    launch();
    EXPECT_EQ(notice(), "") << "told once";
    EXPECT_EQ(fight->heroes().size(), 1u);
}

TEST_F(Fight, AFullStorageKeepsTheStateAndTheNewestStepsAndSaysSo)
{
    tap("nextRoundBt");
    for (int i = 0; i < 30; ++i)
        tap("nextTurnBt");
    fight::Saved whole = *fight::FromJson(stored());
    // The new round and 30 turn steps make 31.
    ASSERT_EQ(whole.history.size(), 31u);
    std::size_t state_only = fight::ToJson({ whole.state, {} }).size();
    // Room for the state and about a third of the history, the rest of storage as it stands.
    services.prefs.quota
        = services.prefs.used() - stored().size() + state_only + (stored().size() - state_only) / 3;
    tap("cell_1");
    tap("weakHitBt");

    fight::Saved kept = *fight::FromJson(stored());
    EXPECT_EQ(kept.state, fight->state()) << "the state is stored first";
    EXPECT_GT(kept.history.size(), 5u);
    EXPECT_LT(kept.history.size(), 20u);
    EXPECT_EQ(kept.history.back().label, "weak hit on Goblin") << "the newest steps stay";
    EXPECT_EQ(fight->history().size(), kept.history.size()) << "undo reaches as far as a reload would";
    EXPECT_EQ(notice(), FightRecord::kShorterHistory);

    panel->HideMessageBotP();
    tap("weakHitBt");
    EXPECT_FALSE(shown("notfBottomPanel")) << "told once";
    fight::State last_stored = fight->state();
    EXPECT_EQ(fight::FromJson(stored())->state, last_stored);

    // Not even the state fits: this fight will not survive a reload, and that is said.
    services.prefs.quota = 1;
    std::size_t steps = fight->history().size();
    // The write fails and leaves the earlier copy as it was. That is why the launch below returns
    // to last_stored, the fight before this hit, while the running session still has the hit and
    // its undo step.
    tap("weakHitBt");
    EXPECT_EQ(notice(), "This browser keeps no more: the fight cannot be saved for a reload");
    EXPECT_EQ(fight->history().size(), steps + 1) << "the session keeps its undo history";
    services.prefs.quota = 0;
    scene.reset();
    launch();
    EXPECT_EQ(fight->state(), last_stored);
}

TEST_F(Fight, ATabThatAnotherTookTheFightFromStepsBackAndWritesNothingOverIt)
{
    tap("cell_1");
    tap("weakHitBt");
    EXPECT_FALSE(shown("tabClaimPanel"));
    // Another tab opens the app: it claims the fight and plays on.
    services.prefs.set_text(TabClaim::kClaimKey, "tab-2");
    ASSERT_TRUE(services.tabs.changed(TabClaim::kClaimKey));
    full_frame();
    EXPECT_TRUE(shown("tabClaimPanel"));
    EXPECT_EQ(el("tabClaimTitle").get<plat::Label>()->text(), "This fight is open in another tab");
    fight::Saved theirs = *fight::FromJson(stored());
    // A life of 70 is neither the 66 this tab had after its hit nor the 100 an undo would give, so
    // it shows later whose fight was loaded.
    theirs.state.cells[0].life = 70;
    services.prefs.set_text(FightKeeper::kSavedFightKey, fight::ToJson(theirs));
    std::string newer = stored();

    // Taps here reach nothing under the panel, and nothing is written.
    tap("weakHitBt");
    EXPECT_EQ(stored(), newer);
    // A change that does come (an undo from a key) writes nothing over the newer fight either.
    fight->Undo();
    full_frame();
    EXPECT_EQ(stored(), newer);

    // Taking over puts this tab's claim back and reads the stored fight again. The undo made under
    // the panel is dropped with the rest of this tab's old state.
    tap("takeOverBt");
    EXPECT_FALSE(shown("tabClaimPanel"));
    EXPECT_EQ(services.prefs.get_text(TabClaim::kClaimKey), "tab-1");
    EXPECT_EQ(fight->state().cells[0].life, 70) << "this tab goes on with the newer fight";
    EXPECT_EQ(fight->history().size(), theirs.history.size()) << "with its history, and no step of its own";
    tap("cell_1");
    tap("weakHitBt");
    EXPECT_LT(fight::FromJson(stored())->state.cells[0].life, 70);
}

// Each control names its step where it is wired; a change no control names is
// named by what it shows. A control that changes nothing makes no step.
TEST_F(Fight, EachStepIsNamedForTheControlThatMadeIt)
{
    struct Case {
        std::vector<const char*> taps;
        const char* label; // nullptr: no step
    };
    pick(0);
    ASSERT_EQ(fight->history().size(), 1u);
    EXPECT_EQ(fight->history().back().label, "Goblin 2 joined");
    services.random.push_ints({ 15, 5 });
    // The cases run in order on one fight, and later ones rely on the selection, the open panel
    // and the condition left by earlier ones. In a case with several taps the last one makes the
    // step; those before it lead there and must add none.
    const Case cases[] = {
        { { "nextRoundBt" }, "new round" },
        { { "cell_2", "weakHitBt" }, "weak hit on Goblin 2" },
        { { "normalHitBt" }, "normal hit on Goblin 2" },
        { { "infoPanelBt", "conditionBt_stunned" }, "stunned on Goblin 2" },
        { { "conditionRoundsUpBt_stunned" }, "stunned for 1 round on Goblin 2" },
        { { "conditionRoundsDownBt_stunned" }, "stunned until removed on Goblin 2" },
        { { "nextTurnBt" }, "turn step" },
        { { "nextTurnBt" }, "turn step" },
        // Round 2: "until removed" is as short as it gets.
        { { "conditionRoundsDownBt_stunned" }, nullptr },
        { { "conditionBt_stunned" }, "stunned off Goblin 2" },
        { { "changeMonsterBt" }, "Goblin 2 became Hobgoblin" },
        { { "charInfoPanelCloseBt", "cell_1", "heavyHitBt" }, "heavy hit on Goblin 1" },
        { { "clearSelectionBt", "newFightBt" }, "new fight" },
    };
    for (const Case& c : cases) {
        size_t steps = fight->history().size();
        for (const char* name : c.taps)
            tap(name);
        std::string at = c.taps.back();
        if (!c.label) {
            EXPECT_EQ(fight->history().size(), steps) << at;
            continue;
        }
        ASSERT_EQ(fight->history().size(), steps + 1) << at;
        EXPECT_EQ(fight->history().back().label, c.label) << at;
    }
}

// Typing a search changes nothing of the fight; a change the board made
// between inputs (a roll landing) is not taken for the next input's.
TEST_F(Fight, ASearchMakesNoStepAndAChangeBetweenInputsIsNoneOfTheNext)
{
    tap("cell_1");
    tap("weakHitBt");
    int hit = fight->state().cells[0].life;
    // Sets the life from 66 to 60 without a tap, as a change from the board itself would. The
    // state follows it, but no step is made.
    cell(1).RestoreLife(60);
    tap("galleryIcon");
    scene->type(el("searchField").id(), "gob");
    full_frame();
    EXPECT_EQ(fight->history().size(), 1u) << "the search and the change between inputs make no step";
    EXPECT_EQ(fight->state().cells[0].life, 60);

    el("monsterGalleryPanel").hide();
    tap("cell_1");
    tap("heavyHitBt");
    tap("undoBt");
    EXPECT_EQ(static_cast<int>(cell(1).lifebarValue), 60) << "the heavy hit is undone to the life it met";
    // This undoes the weak hit, whose step holds the life from before it, 100. The 60 set in
    // between had no step and so is no stop on the way back.
    tap("undoBt");
    EXPECT_EQ(static_cast<int>(cell(1).lifebarValue), 100);
    EXPECT_NE(hit, 60);
}
