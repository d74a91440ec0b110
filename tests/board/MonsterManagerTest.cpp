/*
 * Checks the manager that owns the board: the catalogue it gathers from the holder, which cell an
 * added monster takes, when rows show and hide, and how the selection steers hits, picks, the
 * blink and the bottom bar. Tests call the manager as the controls would and read cells, rows and
 * sounds through BoardFixture. A new monster takes the lowest free cell. An add, a kill or a reset
 * leaves nothing selected, while a replacement keeps the selection.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

namespace {

// Adds the first definition until the shown cells read `shown` (a prefix 1..n).
void fill_to(BoardFixture& b, const std::string& shown)
{
    // Also stops when no cell is free, so an impossible target fails the check below and does not
    // loop for ever.
    while (b.shown_cells() != shown && b.board->HasAvaliableCell())
        b.board->AddNewMonsterToGroup(b.defs[0]);
    // Gives the newly shown cells a frame before the test taps or hits them.
    b.scene.run_frame();
    ASSERT_EQ(b.shown_cells(), shown);
}

// One heavy hit is enough because these monsters have RES 0. The tap is needed first, since hits
// act on the selected cell.
void kill(BoardFixture& b, int cell)
{
    b.tap(cell);
    b.board->HardHitOnSelected();
}

} // namespace

// The holder's own definition comes first, and one nested under another definition is found too.
// The hidden entry takes no index, so "c" follows "a" directly.
TEST(Catalogue, ActiveDefinitionsUnderTheHolderInHierarchyOrder)
{
    BoardFixture b(std::vector<MonsterDef> {});
    // Added directly and not with add_def, so it is missing from defs.
    auto& own = b.holder->add<Monster>();
    own.name = "own";
    b.add_def(*b.holder, { "a" });
    b.add_def(*b.holder, { "hidden" }).element().hide();
    auto& c = b.add_def(*b.holder, { "c" });
    b.add_def(c.element(), { "d" });
    b.start();

    std::vector<std::string> names;
    for (int i = 0; i < MonsterManager::GetMonsterDatabaseSize(); ++i)
        names.push_back(b.board->GetMonsterFromDataBase(i)->name);
    EXPECT_EQ(names, (std::vector<std::string> { "own", "a", "c", "d" }))
        << "inactive skipped, indexes close up";
    // An index at the size or below 0 gives null, so the valid range is 0 to size - 1.
    EXPECT_EQ(b.board->GetMonsterFromDataBase(MonsterManager::GetMonsterDatabaseSize()), nullptr);
    EXPECT_EQ(b.board->GetMonsterFromDataBase(-1), nullptr);
    EXPECT_EQ(b.cells[0]->monster, &own) << "the first cell takes entry 0";
}

// The size is read through the class and not through a board, so the catalogue is shared by all
// scenes. The second start must replace the three entries of the first scene, not add to them,
// even though that scene is still alive.
TEST(Catalogue, ANewSceneReplacesItAndAnEndedSceneLeavesNone)
{
    {
        // The inner block ends both scenes before the last check, which expects an empty
        // catalogue.
        BoardFixture first({ { "a" }, { "b" }, { "c" } });
        first.start();
        EXPECT_EQ(MonsterManager::GetMonsterDatabaseSize(), 3);
        BoardFixture second({ { "x" } });
        second.start();
        EXPECT_EQ(MonsterManager::GetMonsterDatabaseSize(), 1);
        EXPECT_EQ(second.board->GetMonsterFromDataBase(0)->name, "x");
    }
    EXPECT_EQ(MonsterManager::GetMonsterDatabaseSize(), 0);
}

// No frame runs between the adds, so cells, rows and the count must be right as soon as each call
// returns. The lower row appears with cell 3, and cell 5 goes back to the upper one.
TEST(Board, AddsFillCellsInOrderAndShowTheLowerRow)
{
    BoardFixture b;
    b.start();
    EXPECT_EQ(b.shown_cells(), "1");
    EXPECT_EQ(b.board->cellsBeingUsed, 1);
    EXPECT_EQ(b.bar_mode(), 0);

    struct Step {
        const char* shown;
        bool bot;
    } steps[] = { { "12", false }, { "123", true }, { "1234", true }, { "12345", true }, { "123456", true } };
    for (auto& s : steps) {
        b.played().clear();
        b.board->AddNewMonsterToGroup(b.defs[2]);
        EXPECT_EQ(b.shown_cells(), s.shown);
        EXPECT_TRUE(b.top_shown());
        EXPECT_EQ(b.bot_shown(), s.bot) << s.shown;
        EXPECT_EQ(b.played(), (std::vector<std::string> { "summon" }));
        EXPECT_EQ(b.board->selectedCell, nullptr);
        EXPECT_EQ(b.bar_mode(), 0);
    }
    EXPECT_EQ(b.cells[5]->monster, b.defs[2]);
    EXPECT_EQ(b.board->cellsBeingUsed, 6);
    EXPECT_FALSE(b.board->HasAvaliableCell());

    b.played().clear();
    b.board->AddNewMonsterToGroup(b.defs[1]);
    b.board->AddNewMonsterToGroupUnrestricted(b.defs[1]);
    // Nothing is selected, so this too turns into an add, and the full board refuses it.
    b.board->ChangeCharOnSelected(b.defs[1]);
    EXPECT_TRUE(b.played().empty()) << "a full board takes nothing and stays silent";
    EXPECT_EQ(b.board->cellsBeingUsed, 6);
    // Nothing is checked after it: the call only has to return when given null.
    b.board->AddNewMonsterToGroup(nullptr);
}

// Takes the next free cell just as the ordinary add does; only the summon sound is left out.
TEST(Board, TheGeneratorsAddIsSilent)
{
    BoardFixture b;
    b.start();
    b.board->AddNewMonsterToGroupUnrestricted(b.defs[1]);
    EXPECT_EQ(b.shown_cells(), "12");
    EXPECT_EQ(b.cells[1]->monster, b.defs[1]);
    EXPECT_TRUE(b.played().empty());
}

// The upper row holds cells 1, 2 and 5, the lower one 3, 4 and 6. Killing 1, 5 and 2 on a full
// board empties the upper row and hides it; the next add takes cell 1 and must show the row again,
// giving "1346".
TEST(Board, DeathsFreeCellsAndEmptyRowsHide)
{
    struct Case {
        const char* before;
        std::vector<int> kills;
        const char* after;
        bool top, bot;
        const char* after_next_add;
    } cases[] = {
        { "1234", { 2 }, "134", true, true, "1234" },
        { "123", { 3 }, "12", true, false, "123" },
        { "123", { 3, 1, 2 }, "", false, false, "1" },
        { "123456", { 1, 5, 2 }, "346", false, true, "1346" },
    };
    for (auto& c : cases) {
        BoardFixture b;
        b.start();
        fill_to(b, c.before);
        for (int cell : c.kills)
            kill(b, cell);
        EXPECT_EQ(b.shown_cells(), c.after) << c.before;
        EXPECT_EQ(b.top_shown(), c.top) << c.before;
        EXPECT_EQ(b.bot_shown(), c.bot) << c.before;
        // The running count must match a fresh count of the cells after each series of deaths.
        EXPECT_EQ(b.board->cellsBeingUsed, b.board->GetNumberofCellsInUse());
        b.board->AddNewMonsterToGroup(b.defs[1]);
        EXPECT_EQ(b.shown_cells(), c.after_next_add) << c.before;
        EXPECT_TRUE(b.top_shown()) << "the cell refilled has its row shown";
    }
}

// Exactly two sounds are expected, the click of the tap and then the hit's own, so clearing the
// selection must add none.
TEST(Board, AKillingHeavyHitClearsTheSelectionBeforeItsSound)
{
    BoardFixture b;
    b.start();
    fill_to(b, "12");
    b.played().clear();
    kill(b, 2);
    EXPECT_EQ(b.played(), (std::vector<std::string> { "click", "damage1" }));
    EXPECT_EQ(b.board->selectedCell, nullptr);
    EXPECT_EQ(b.bar_mode(), 0);
    EXPECT_FALSE(b.blinking(2));
    EXPECT_EQ(b.bar(2).value(), 0);
    EXPECT_TRUE(b.cells[1]->HasMonster()) << "a dead cell keeps its monster reference";
}

// Unlike a death, a reset leaves both rows up although they hold no shown cell. The next add
// starts again at cell 1.
TEST(Board, ResetHidesEveryCellButKeepsTheRows)
{
    BoardFixture b;
    b.start();
    fill_to(b, "123");
    b.tap(3);
    b.board->ResetBoard();
    EXPECT_EQ(b.board->GetNumberofCellsInUse(), 0);
    EXPECT_EQ(b.board->cellsBeingUsed, 0);
    EXPECT_TRUE(b.board->HasAvaliableCell());
    EXPECT_EQ(b.board->selectedCell, nullptr);
    EXPECT_EQ(b.bar_mode(), 0);
    EXPECT_TRUE(b.top_shown());
    EXPECT_TRUE(b.bot_shown());
    b.board->AddNewMonsterToGroupUnrestricted(b.defs[1]);
    EXPECT_EQ(b.shown_cells(), "1");
    EXPECT_EQ(b.cells[0]->monster, b.defs[1]);
}

TEST(Board, SelectionDrivesTheBlinkAndTheBottomBar)
{
    BoardFixture b;
    b.start();
    fill_to(b, "12");
    b.played().clear();

    b.tap(1);
    EXPECT_EQ(b.board->selectedCell, b.cells[0]);
    EXPECT_EQ(b.bar_mode(), 1);
    EXPECT_TRUE(b.blinking(1));
    EXPECT_EQ(b.played(), (std::vector<std::string> { "click" }));

    b.tap(2);
    EXPECT_EQ(b.board->selectedCell, b.cells[1]);
    EXPECT_TRUE(b.blinking(2));
    EXPECT_FALSE(b.blinking(1));

    // Only 0 and 1 are modes of the bar; another value must leave it as it is. The same values are
    // tried again below with the bar at 0, since one state alone would not tell "ignored" from
    // "taken as 1".
    for (int odd : { 2, -1 }) {
        b.panel->SetBotBtPanel(odd);
        EXPECT_EQ(b.bar_mode(), 1) << odd;
    }

    b.board->UnselectAllMCells();
    EXPECT_EQ(b.board->selectedCell, nullptr);
    EXPECT_EQ(b.bar_mode(), 0);
    EXPECT_FALSE(b.blinking(2));
    for (int odd : { 2, -1 }) {
        b.panel->SetBotBtPanel(odd);
        EXPECT_EQ(b.bar_mode(), 0) << odd;
    }

    b.board->SelectCellForTutorial();
    EXPECT_EQ(b.board->selectedCell, b.cells[0]);
    EXPECT_TRUE(b.blinking(1));
}

TEST(Board, APickReplacesTheSelectedMonsterOrAddsOne)
{
    BoardFixture b;
    b.start();
    b.tap(1);
    // Takes the life to 66, so the return to 100 below can be seen.
    b.board->WeakHitOnSelected();
    b.played().clear();

    b.board->ChangeCharOnSelected(b.defs[2]);
    EXPECT_EQ(b.cells[0]->monster, b.defs[2]);
    EXPECT_EQ(b.cells[0]->lifebarValue, 100);
    EXPECT_EQ(b.bar(1).value(), 100);
    EXPECT_EQ(b.bar(1).fill(), kGood);
    EXPECT_EQ(b.board->selectedCell, b.cells[0]);
    EXPECT_TRUE(b.blinking(1));
    EXPECT_EQ(b.bar_mode(), 1);
    EXPECT_TRUE(b.played().empty()) << "a replacement is not a summon";
    EXPECT_EQ(b.shown_cells(), "1");

    b.board->UnselectAllMCells();
    b.board->ChangeCharOnSelected(b.defs[1]);
    EXPECT_EQ(b.shown_cells(), "12");
    EXPECT_EQ(b.cells[1]->monster, b.defs[1]);
    EXPECT_EQ(b.board->selectedCell, nullptr);
    EXPECT_EQ(b.played(), (std::vector<std::string> { "summon" }));
}

// Each cell counts its own place in the catalogue, and a pick does not move it. With three entries
// the place goes 0, 1, 2, 0, 1, so after picking entry 2 the first step still shows entry 1.
TEST(Board, NextMonsterFollowsTheCellsOwnCursor)
{
    BoardFixture b;
    b.start();
    b.board->NextCharOnSelected();
    EXPECT_EQ(b.cells[0]->monster, b.defs[0]) << "nothing selected, nothing cycles";

    b.tap(1);
    b.board->ChangeCharOnSelected(b.defs[2]);
    // A leftover roll that cycling must clear, as any change of monster does.
    b.cells[0]->dmg_result = 7;
    std::vector<Monster*> seen;
    for (int i = 0; i < 4; ++i) {
        b.board->NextCharOnSelected();
        seen.push_back(b.cells[0]->monster);
    }
    EXPECT_EQ(seen, (std::vector<Monster*> { b.defs[1], b.defs[2], b.defs[0], b.defs[1] }))
        << "entry 1 first whatever the cell showed, then round to 0";
    EXPECT_EQ(b.cells[0]->dmg_result, 0);
    EXPECT_EQ(b.board->selectedCell, b.cells[0]);
}

// The first cell is shown and has a monster, so only the missing selection can stop the hits;
// neither a sound nor a log line may come from them.
TEST(Board, HitsWithoutASelectionDoNothing)
{
    BoardFixture b;
    b.start();
    b.board->WeakHitOnSelected();
    b.board->NormalHitOnSelected();
    b.board->HardHitOnSelected();
    EXPECT_TRUE(b.played().empty());
    EXPECT_TRUE(b.log().empty());
    EXPECT_EQ(b.cells[0]->lifebarValue, 100);
}

// The first cell is still shown without a monster and can be tapped. A hit on it must log nothing
// and must not hide it, and cycling through no entries must leave it blank.
TEST(Board, AnEmptyCatalogueLeavesTheFirstCellBlankAndHitsHarmless)
{
    BoardFixture b(std::vector<MonsterDef> {});
    b.start();
    EXPECT_EQ(MonsterManager::GetMonsterDatabaseSize(), 0);
    EXPECT_FALSE(b.cells[0]->HasMonster());
    b.tap(1);
    b.board->HardHitOnSelected();
    b.board->NextCharOnSelected();
    EXPECT_TRUE(b.log().empty());
    EXPECT_EQ(b.shown_cells(), "1");
    EXPECT_FALSE(b.cells[0]->HasMonster());
}
