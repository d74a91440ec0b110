// The turn order as the game master reads it: a round cut short says who had
// not acted, one initiative roll per fight when chosen, conditions that count
// rounds by the round counter, whose turn it is on the board, and chips that
// select their monster.

#include "../scene/FightScene.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "fight/Conditions.h"
#include "fight/FightKeeper.h"
#include "fight/FightState.h"
#include "platform/Label.h"
#include "platform/Reveal.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

content::ContentData TurnContent()
{
    content::ContentData c;
    c.monsters.push_back(InitiativeMonster("Goblin", 2));
    c.monsters.push_back(InitiativeMonster("Hobgoblin", 1));
    c.gallery_pages.push_back({ "Greenskins", { 0, 1 } });
    return c;
}

struct Turns : ::testing::Test, FightScene {
    void launch() { launch_with(TurnContent()); }
    void SetUp() override { launch(); }

    void tap(std::string_view name) { tap_to_end(name); }
    MonsterCell& cell(int n) { return *el("cell_" + std::to_string(n)).get<MonsterCell>(); }
    std::string notice() { return panel->notfBottomtext->text(); }
    bool has_style(std::string_view name, const std::string& word)
    {
        return (" " + el(name).style() + " ").find(" " + word + " ") != std::string::npos;
    }
    // Goblin 1, Goblin 2 and the hobgoblin with Aria (initiative 12): in the
    // first round Goblin 1 (15 + 2), Goblin 2 (10 + 2), the hobgoblin (11 + 1), Aria.
    void three_monsters_and_a_hero()
    {
        ASSERT_TRUE(fight->AddHero("Aria", 12));
        tap("galleryIcon");
        tap("galleryItem_0_0");
        tap("galleryItem_0_1");
        el("monsterGalleryPanel").hide();
        services.random.push_ints({ 15, 10, 11 });
        tap("nextRoundBt");
    }
};

} // namespace

TEST_F(Turns, NextRoundInTheMiddleOfARoundSaysWhoHadNotActedAndOneUndoTakesItBack)
{
    three_monsters_and_a_hero();
    tap("nextTurnBt");
    ASSERT_EQ(fight->state().turn->id, 2);
    services.random.push_ints({ 1, 2, 3 });
    tap("nextRoundBt");
    EXPECT_EQ(fight->state().round, 2);
    EXPECT_EQ(cell(1).init_result, 3) << "the button still rolls every monster";
    EXPECT_EQ(
        notice(), "Round 2: initiative rolled again; Hobgoblin and Aria had not acted. Undo to go back");

    tap("undoBt");
    EXPECT_EQ(fight->state().round, 1);
    EXPECT_EQ(fight->state().turn->id, 2);
    EXPECT_EQ(cell(1).init_result, 17);

    // At the last creature's turn the round is over: nothing to say.
    tap("nextTurnBt");
    tap("nextTurnBt");
    ASSERT_EQ(fight->state().turn->id, 100);
    services.random.push_ints({ 4, 5, 6 });
    tap("nextRoundBt");
    EXPECT_EQ(notice(), "Undid: new round");
}

TEST_F(Turns, OneRollPerFightKeepsTheOrderAndIsStoredOnlyOnceChosen)
{
    three_monsters_and_a_hero();
    EXPECT_FALSE(services.prefs.has(FightKeeper::kInitiativeKey)) << "nothing stored until chosen";
    tap("optionsBt");
    tap("initiativeOptionBt");
    EXPECT_EQ(el("initiativeOptionBt_label").get<plat::Label>()->text(), "Initiative: once per fight");
    EXPECT_EQ(services.prefs.get_int(FightKeeper::kInitiativeKey, 0), 1);

    tap("nextTurnBt");
    size_t rolls = services.random.int_calls.size();
    tap("nextRoundBt");
    EXPECT_EQ(services.random.int_calls.size(), rolls) << "no roll after the fight's first";
    EXPECT_EQ(fight->state().round, 2);
    EXPECT_EQ(fight->state().turn->id, 1) << "the next round in the order rolled";
    EXPECT_EQ(notice(), "Round 2: Hobgoblin and Aria had not acted. Undo to go back");

    // A new fight's first press rolls again; the choice outlives a reload.
    tap("newFightBt");
    tap("galleryIcon");
    tap("galleryItem_0_1");
    el("monsterGalleryPanel").hide();
    services.random.push_int(9);
    tap("nextRoundBt");
    EXPECT_EQ(cell(1).init_result, 10);
    scene.reset();
    launch();
    EXPECT_EQ(el("initiativeOptionBt_label").get<plat::Label>()->text(), "Initiative: once per fight");
}

TEST_F(Turns, TheCurrentMonsterIsMarkedOnTheBoardAndEachChipSelectsItsOwn)
{
    three_monsters_and_a_hero();
    auto marked = [&] {
        std::string out;
        for (int n = 1; n <= 6; ++n)
            if (has_style("cell_" + std::to_string(n), "turn"))
                out += std::to_string(n);
        return out;
    };
    EXPECT_EQ(marked(), "1");
    EXPECT_NE(el("cell_1").title().find("current turn"), std::string::npos);
    tap("nextTurnBt");
    EXPECT_EQ(marked(), "2");
    tap("nextTurnBt");
    tap("nextTurnBt");
    EXPECT_EQ(marked(), "") << "a hero's turn marks no cell";

    // The strip scrolls: each new turn brings its chip into view, once.
    int reveals = el("turnChip_0").get<plat::Reveal>()->reveals();
    tap("nextTurnBt");
    EXPECT_EQ(el("turnChip_0").get<plat::Reveal>()->reveals(), reveals + 1);
    tap("cell_2");
    EXPECT_EQ(el("turnChip_0").get<plat::Reveal>()->reveals(), reveals + 1);

    // Chips in order: Goblin 1, Goblin 2, the hobgoblin, Aria.
    tap("turnChip_2");
    EXPECT_EQ(board->selectedCell, &cell(3));
    EXPECT_TRUE(shown("damageBtsPanel"));
    EXPECT_TRUE(has_style("turnChip_3", "hero"));
    EXPECT_FALSE(has_style("turnChip_2", "hero"));
    EXPECT_NE(el("turnChip_3").title().find("hero"), std::string::npos);
    tap("turnChip_3");
    EXPECT_TRUE(shown("heroesPanel"));
    EXPECT_EQ(board->selectedCell, &cell(3)) << "a hero's chip selects no monster";
}

// Rounds left after the start of a turn in round `at`, for a duration of
// `rounds` counted last in round `since`; -1 when it ended there.
TEST(ConditionRounds, CountTheRoundsTheCounterMovedOnNotTheTurns)
{
    struct Case {
        const char* what;
        int rounds, since, at, left;
    } cases[] = {
        { "the turn of the round it was set in counts nothing", 2, 3, 3, 2 },
        { "the next round counts one", 2, 3, 4, 1 },
        { "a round without a turn of its own still counts", 2, 3, 5, -1 },
        { "a turn again in the same round counts nothing", 1, 4, 4, 1 },
        { "until removed never ends", 0, 1, 9, 0 },
    };
    for (const Case& c : cases) {
        conditions::List list { { conditions::Kind::Poisoned, 0, c.rounds, c.since } };
        std::vector<conditions::Kind> ended = conditions::StartOfTurn(list, c.at);
        if (c.left < 0) {
            EXPECT_EQ(ended.size(), 1u) << c.what;
            EXPECT_TRUE(list.empty()) << c.what;
        } else {
            ASSERT_EQ(list.size(), 1u) << c.what;
            EXPECT_EQ(list[0].rounds, c.left) << c.what;
        }
    }
}

TEST(ConditionRounds, TheRoundLastCountedIsStoredAndAnOlderRecordCountsFromItsRound)
{
    fight::Saved saved;
    saved.state.round = 5;
    saved.state.cells[0] = { true, 0, "Goblin", 100, 12, 1, { { conditions::Kind::Prone, 0, 3, 4 } }, {} };
    auto back = fight::FromJson(fight::ToJson(saved));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->state.cells[0].conditions[0].since, 4);

    auto older = fight::FromJson("{\"v\":1,\"state\":{\"round\":5,\"cells\":[{\"shown\":true,\"monster\":0,"
                                 "\"name\":\"Goblin\",\"conditions\":[{\"kind\":10,\"rounds\":3}]}]}}");
    ASSERT_TRUE(older.has_value());
    ASSERT_EQ(older->state.cells[0].conditions.size(), 1u);
    EXPECT_EQ(older->state.cells[0].conditions[0].since, 5);
}
