// Random play over the whole scene: seeded sequences of every operation the
// interface and the tutorials can call on the board, with the board's
// invariants checked after each step. A sequence that breaks one prints its
// seed and step, so it can be replayed.

#include "SceneHarness.h"
#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "generator/Generator.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <iostream>
#include <random>
#include <string>

namespace {

content::ContentData PropertyContent()
{
    content::ContentData c;
    // Starts from the harness's plain monster and sets just the three values that vary here.
    auto monster = [](std::string name, int cls, int res, float cr) {
        content::MonsterSpec m = TestMonster(std::move(name));
        m.monster_class = cls;
        m.bonus_dmg_res = res;
        m.cr = cr;
        return m;
    };
    // Every resistance of the damage table, a zero challenge and a resistance no
    // hit gets through.
    c.monsters.push_back(monster("Goblin", 0, 0, 0.25f));
    // The order of these calls matters: the groups and the gallery page refer to monsters by
    // position, from Goblin at 0 to Wall at 6. A monster inserted in the middle would shift the
    // later ones, and new ones belong at the end.
    c.monsters.push_back(monster("Orc", 1, 0, 0.5f));
    c.monsters.push_back(monster("Ogre", 2, 0, 2));
    c.monsters.push_back(monster("Troll", 3, 0, 5));
    c.monsters.push_back(monster("Dragon", 4, 0, 10));
    c.monsters.push_back(monster("Rat", 0, 0, 0));
    c.monsters.push_back(monster("Wall", 0, 200, 1));
    c.groups.push_back({ "Greenskins", { 0, 1, 2 }, 0 });
    c.groups.push_back({ "Big", { 3, 4, 6 }, 5 });
    c.environments.push_back({ "Hills", "treasure-map", { 0, 1 } });
    c.gallery_pages.push_back({ "All", { 0, 1, 2, 3, 4, 5, 6 } });
    return c;
}

// One launched game with its own random source. The services are declared before the scene, which
// is built over them, so they are created first and destroyed last. The three pointers are
// borrowed from the scene and live no longer than it does.
struct Play {
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
    MonsterManager* board = nullptr;
    PanelCtrl* panel = nullptr;
    Generator* generator = nullptr;
    std::mt19937 rng;

    explicit Play(unsigned seed)
        : rng(seed)
    {
        // Stored before the scene is built and started, so the launch already finds it. The
        // objects are looked up after the first frame.
        services.prefs.set_int("TimesAppWasOpened", 1);
        scene::BuildGameScene(scene, PropertyContent());
        scene.start();
        scene.run_frame();
        board = scene.find_instance<MonsterManager>();
        panel = scene.find_instance<PanelCtrl>();
        generator = scene.find_instance<Generator>();
    }

    // Gives 0 to n - 1, as both ends of the distribution are included; n must be at least 1. The
    // engine's numbers are fixed by the standard but the distribution's are not, so a seed may
    // play differently with another standard library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    Monster* any_monster()
    {
        return board->GetMonsterFromDataBase(pick(MonsterManager::GetMonsterDatabaseSize()));
    }
    // Puts the six named cells in an array, so that a drawn number from 0 to 5 can choose one.
    std::array<MonsterCell*, 6> cells() const
    {
        return { board->cell_1, board->cell_2, board->cell_3, board->cell_4, board->cell_5, board->cell_6 };
    }

    // Every operation a control or a tutorial step can reach, by the name a
    // failure gives.
    void step()
    {
        using Op = std::pair<const char*, void (*)(Play&)>;
        // The lambdas capture nothing and so convert to plain function pointers, which lets one
        // static table serve every Play. The position in the table is what the random number
        // selects: adding, removing or moving an entry changes what each seed plays. "tap" goes
        // through a click on the scene, while "select hidden" calls the cell directly, whether it
        // is shown or not.
        static const Op ops[] = {
            { "add", [](Play& p) { p.board->AddNewMonsterToGroup(p.any_monster()); } },
            { "pick", [](Play& p) { p.board->ChangeCharOnSelected(p.any_monster()); } },
            { "weak", [](Play& p) { p.board->WeakHitOnSelected(); } },
            { "normal", [](Play& p) { p.board->NormalHitOnSelected(); } },
            { "heavy", [](Play& p) { p.board->HardHitOnSelected(); } },
            { "cycle", [](Play& p) { p.board->NextCharOnSelected(); } },
            { "tap",
                [](Play& p) { p.scene.click(p.cells()[static_cast<size_t>(p.pick(6))]->element().id()); } },
            { "select hidden",
                [](Play& p) { p.cells()[static_cast<size_t>(p.pick(6))]->SelectThisMCell(); } },
            { "tutorial select", [](Play& p) { p.board->SelectCellForTutorial(); } },
            { "unselect", [](Play& p) { p.board->UnselectAllMCells(); } },
            { "reset", [](Play& p) { p.board->ResetBoard(); } },
            { "generate",
                [](Play& p) {
                    // Queues forty whole numbers from 0 to 2 and one fraction from 0 to 0.99 in
                    // the test random service. They are drawn from the seeded source, so a replay
                    // queues the same ones.
                    for (int i = 0; i < 40; ++i)
                        p.services.random.push_int(p.pick(3));
                    p.services.random.push_float(static_cast<float>(p.pick(100)) / 100.f);
                    p.generator->Generate();
                } },
            { "main tutorial", [](Play& p) { p.panel->TutorialMainPageGo(); } },
            { "damage tutorial", [](Play& p) { p.panel->TutorialDamageControl(); } },
            { "info tutorial", [](Play& p) { p.panel->TutorialCharInfoPageGo(); } },
            { "back key", [](Play& p) { p.scene.press_back_key(); } },
            { "info", [](Play& p) { p.board->ShowSelectedMonsterInfo(); } },
        };
        // All operations are equally likely. Some draw further numbers while they run, so a step
        // can't be replayed alone: the sequence has to run from its start.
        const Op& op = ops[static_cast<size_t>(pick(static_cast<int>(std::size(ops))))];
        last = op.first;
        op.second(*this);
        // Lets the scene finish a frame before the invariants are looked at.
        scene.run_frame();
    }

    // The board's invariants, as one line naming what broke, or empty.
    std::string broken() const
    {
        int shown = 0;
        for (MonsterCell* cell : cells()) {
            // Hidden cells are neither counted nor checked, so whatever life value they hold is
            // allowed.
            if (!cell->element().is_shown())
                continue;
            ++shown;
            // Zero is a breach too: a monster without life must have left the board, not stand
            // there as a shown cell.
            if (cell->lifebarValue < 1 || cell->lifebarValue > 100)
                return "a shown cell has life " + std::to_string(cell->lifebarValue);
        }
        if (board->cellsBeingUsed != shown)
            return "cellsBeingUsed " + std::to_string(board->cellsBeingUsed) + " with "
                + std::to_string(shown) + " cells shown";
        // No selection at all is valid; a selection that points to a hidden cell is not.
        if (board->selectedCell && !board->selectedCell->element().is_shown())
            return "the selected cell is hidden";
        bool info = panel->infoPanelBt->element().is_shown();
        bool damage = panel->damageBtsPanel->is_shown();
        bool generator_bt = panel->generatorPanelBt->element().is_shown();
        bool dice = panel->diceBtsPanel->is_shown();
        bool selected = board->selectedCell != nullptr;
        // Info and damage must be shown exactly when a cell is selected, the generator button and
        // the dice exactly when none is. That is why the first pair is tested with != and the
        // second with ==. With a cell selected, visible dice make the last comparison true and
        // report the fault.
        if (info != selected || damage != selected || generator_bt == selected || dice == selected)
            return std::string("the bottom bar does not follow the selection (")
                + (selected ? "selected" : "none") + ")";
        return {};
    }

    std::string last;
};

} // namespace

TEST(BoardProperties, RandomPlayKeepsTheBoardConsistent)
{
    // 40 sequences of 250 steps make 10,000 operations when nothing fails.
    constexpr unsigned kSequences = 40;
    constexpr int kSteps = 250;
    long checked = 0;
    for (unsigned seed = 1; seed <= kSequences; ++seed) {
        // A new game for each seed, so a failure depends on its own sequence and not on the ones
        // before it.
        Play play(seed);
        ASSERT_EQ(play.broken(), "") << "at start, seed " << seed;
        for (int i = 0; i < kSteps; ++i) {
            play.step();
            ++checked;
            std::string fault = play.broken();
            ASSERT_EQ(fault, "") << "seed " << seed << ", step " << i << " (" << play.last << ")";
            // The scene's own self-check is asked after the same step and must stay silent as
            // well, which holds the two sets of checks against each other on valid boards.
            ASSERT_EQ(play.scene.broken_invariant(), "") << "the self-check agrees, seed " << seed;
        }
    }
    std::cout << "board properties: " << checked << " operations checked in " << kSequences << " sequences\n";
}

TEST(BoardProperties, TheSelfCheckNamesABrokenCount)
{
    Play play(1);
    // The board starts with one cell shown, so a count of 3 is false. No frame is run in between,
    // and the self-check sees the value just as it was set.
    play.board->cellsBeingUsed = 3;
    EXPECT_EQ(play.scene.broken_invariant(), "monsterManager: cellsBeingUsed is 3 with 1 cells shown");
}
