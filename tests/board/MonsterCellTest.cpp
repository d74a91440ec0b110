/*
 * Checks one cell at a time: how much life each kind of hit takes at a given RES, and what the
 * cell shows for its life, height class, monster and initiative. Most tests start from OneMonster,
 * which has the first cell selected and the log empty, then hit through the manager or call the
 * cell directly. The expected damage is a base of 34, 50 or 100 divided by RES + 1, with the
 * fraction dropped. Life starts at 100, and the cell hides when it reaches 0.
 */
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

enum class Kind { Weak, Normal, Heavy };

// Goes through the manager and not the cell, so it acts on the selected cell and needs a selection
// to have any effect.
void hit(MonsterManager& board, Kind kind)
{
    switch (kind) {
    case Kind::Weak:
        board.WeakHitOnSelected();
        break;
    case Kind::Normal:
        board.NormalHitOnSelected();
        break;
    case Kind::Heavy:
        board.HardHitOnSelected();
        break;
    }
}

// A board whose first cell shows one monster of this RES, selected.
struct OneMonster : BoardFixture {
    // The tap comes after start(), and the log is cleared last, so that log()[0] and log()[1] are
    // the two lines of the first hit.
    explicit OneMonster(int res, Monster::MONSTER_HEIGHT height = Monster::MONSTER_HEIGHT::MEDDIUM_1)
        : BoardFixture({ { "m", res, height } })
    {
        start();
        tap(1);
        log().clear();
    }
    MonsterCell& cell() { return *cells[0]; }
};

} // namespace

// Whole-number division decides the counts. At RES 2 a weak hit takes 34 / 3 = 11, so nine hits
// take 99 and leave 1, and a tenth is needed. At RES 3 a normal hit takes 50 / 4 = 12: eight hits
// leave 4 and the ninth kills.
TEST(DamageModel, HitsToKillAndTheLifeLeftOneHitBefore)
{
    struct Case {
        int res;
        Kind kind;
        int per_hit, hits_to_kill, life_before_last;
    } cases[] = {
        { 0, Kind::Weak, 34, 3, 32 },
        { 0, Kind::Normal, 50, 2, 50 },
        { 0, Kind::Heavy, 100, 1, 100 },
        { 1, Kind::Weak, 17, 6, 15 },
        { 1, Kind::Normal, 25, 4, 25 },
        { 1, Kind::Heavy, 50, 2, 50 },
        { 2, Kind::Weak, 11, 10, 1 },
        { 2, Kind::Normal, 16, 7, 4 },
        { 2, Kind::Heavy, 33, 4, 1 },
        { 3, Kind::Weak, 8, 13, 4 },
        { 3, Kind::Normal, 12, 9, 4 },
        { 3, Kind::Heavy, 25, 4, 25 },
        { 4, Kind::Weak, 6, 17, 4 },
        { 4, Kind::Normal, 10, 10, 10 },
        { 4, Kind::Heavy, 20, 5, 20 },
    };
    for (auto& c : cases) {
        OneMonster b(c.res);
        int hits = 0;
        float before_last = 0;
        // The cap of 200 ends the loop if hits stop taking life, so a broken formula fails the
        // count below and does not hang the test.
        while (b.cell().element().is_shown() && hits < 200) {
            // Read before the hit, so after the loop it holds the life the killing hit met.
            before_last = b.cell().lifebarValue;
            hit(*b.board, c.kind);
            ++hits;
        }
        SCOPED_TRACE(testing::Message() << "RES " << c.res << " kind " << static_cast<int>(c.kind));
        EXPECT_EQ(hits, c.hits_to_kill);
        EXPECT_EQ(before_last, c.life_before_last);
        EXPECT_EQ(b.cell().lifebarValue, 0);
        EXPECT_EQ(b.bar(1).value(), 0);
        ASSERT_GE(b.log().size(), 2u);
        EXPECT_EQ(b.log()[0], "Dmg dealt:-" + std::to_string(c.per_hit));
        EXPECT_EQ(b.log()[1], "Life bar value: " + std::to_string(100 - c.per_hit));
        EXPECT_EQ(b.log().size(), 2u * static_cast<size_t>(hits)) << "two lines per hit";
    }
}

// The edges of the same division. RES 33 still gives 34 / 34 = 1, but RES 34 gives 34 / 35, which
// drops to 0, and the hit is logged all the same. INT_MAX has no int above it, so adding 1 to it
// as an int would overflow. Negative values count as RES 0.
TEST(DamageModel, OddResistancesNeverCrashAndStillLog)
{
    struct Case {
        int res;
        Kind kind;
        float life_after;
        const char* dealt;
    } cases[] = {
        { 33, Kind::Weak, 99, "Dmg dealt:-1" },
        { 34, Kind::Weak, 100, "Dmg dealt:0" },
        { 50, Kind::Normal, 100, "Dmg dealt:0" },
        { 99, Kind::Heavy, 99, "Dmg dealt:-1" },
        { 100, Kind::Heavy, 100, "Dmg dealt:0" },
        { INT_MAX, Kind::Heavy, 100, "Dmg dealt:0" },
        { -1, Kind::Weak, 66, "Dmg dealt:-34" }, // broken content: no resistance
        { INT_MIN, Kind::Normal, 50, "Dmg dealt:-50" },
    };
    for (auto& c : cases) {
        OneMonster b(c.res);
        hit(*b.board, c.kind);
        EXPECT_EQ(b.cell().lifebarValue, c.life_after) << c.res;
        ASSERT_EQ(b.log().size(), 2u);
        EXPECT_EQ(b.log()[0], c.dealt) << c.res;
        EXPECT_EQ(b.log()[1], "Life bar value: " + std::to_string(static_cast<int>(c.life_after)));
        EXPECT_TRUE(b.cell().element().is_shown());
    }
}

// Weak and normal together leave 100 - 34 - 50 = 16. The next weak hit reaches 16 - 34 = -18,
// which is what the log shows, while the cell and its bar hold 0.
TEST(DamageModel, MixedHitsAndTheOvershootThatIsLoggedBeforeTheClamp)
{
    OneMonster b(0);
    b.board->WeakHitOnSelected();
    b.board->NormalHitOnSelected();
    EXPECT_EQ(b.cell().lifebarValue, 16);
    EXPECT_EQ(b.bar(1).value(), 16);
    b.board->WeakHitOnSelected();
    EXPECT_EQ(b.log().back(), "Life bar value: -18");
    EXPECT_EQ(b.cell().lifebarValue, 0);
    EXPECT_FALSE(b.cell().element().is_shown());
}

// The limits belong to the lower band: good is above 50, medium runs from above 20 up to and
// including 50, and critical is 20 or less.
TEST(MonsterCellLook, LifeBarColourBoundaries)
{
    struct Case {
        float life;
        plat::Color colour;
    } cases[] = {
        { 100, kGood },
        { 51, kGood },
        { 50, kMedium },
        { 21, kMedium },
        { 20, kCritical },
        { 1, kCritical },
        { 0, kCritical },
    };
    OneMonster b(0);
    for (auto& c : cases) {
        // Setting the value alone does not go through a hit, so the colour has to be asked for.
        b.cell().lifebarValue = c.life;
        b.cell().TweakLifeBarColor();
        EXPECT_EQ(b.bar(1).fill(), c.colour) << c.life;
    }
}

// A known class sets only the height and leaves the width 0; a value outside the classes falls
// back to 200 by 200.
TEST(MonsterCellLook, CellHeightFollowsTheHeightClass)
{
    using H = Monster::MONSTER_HEIGHT;
    struct Case {
        H height;
        float w, h;
    } cases[] = {
        { H::TINY, 0, 56 },
        { H::SMALL_1, 0, 86 },
        { H::SMALL_2, 0, 95 },
        { H::MEDDIUM_1, 0, 111 },
        { H::MEDDIUM_2, 0, 131 },
        { H::BIG, 0, 141 },
        { H::HUGE, 0, 161 },
        { static_cast<H>(7), 200, 200 },
        { static_cast<H>(-1), 200, 200 },
    };
    OneMonster b(0);
    for (auto& c : cases) {
        // The definition is edited in place and handed over again, so a change to the monster
        // already shown must still read the height afresh.
        b.defs[0]->monsterHeight = c.height;
        b.cell().ChangeMonsterTo(b.defs[0]);
        EXPECT_EQ(b.cell().element().width(), c.w) << static_cast<int>(c.height);
        EXPECT_EQ(b.cell().element().height(), c.h) << static_cast<int>(c.height);
    }
}

// Every field is first moved off its starting value, the life to 50 by a normal hit, so a field
// that the change forgets to clear shows up.
TEST(MonsterCellLook, AChangeShowsTheMonsterFromAClearedStart)
{
    BoardFixture b({ { "a" }, { "b" } });
    b.start();
    MonsterCell& cell = *b.cells[0];
    EXPECT_EQ(cell.monster, b.defs[0]);
    b.tap(1);
    b.board->NormalHitOnSelected();
    cell.SetInitiativeOFMC(14);
    cell.dmg_result = 5;
    cell.testhit_result = 17;
    cell.SetAdvantageType(MonsterCell::ADV_TYPE::HAS_ADV);
    ASSERT_EQ(cell.init_field->text(), "14");

    cell.ChangeMonsterTo(b.defs[1]);
    EXPECT_EQ(cell.lifebarValue, 100);
    EXPECT_EQ(b.bar(1).fill(), kGood);
    EXPECT_EQ(cell.init_field->text(), "");
    EXPECT_EQ(cell.init_result, 0);
    EXPECT_EQ(cell.dmg_result, 0);
    EXPECT_EQ(cell.testhit_result, 0);
    EXPECT_EQ(cell.adv, MonsterCell::ADV_TYPE::NORMAL_ROLL);
    auto& picture = *cell.element().find_first<plat::Animator>(plat::Hidden::Included);
    EXPECT_EQ(picture.controller(), "b-anim");
    EXPECT_EQ(picture.element().get<plat::Image>()->sprite(), "b-icon");

    cell.ChangeMonsterTo(nullptr);
    EXPECT_EQ(cell.monster, b.defs[1]) << "a cell never loses its monster";
}

// Initiative 0 leaves the label blank, yet the stored result is still 0; negative values are shown
// with their sign.
TEST(MonsterCellLook, InitiativeLabelText)
{
    OneMonster b(0);
    struct Case {
        int initiative;
        const char* text;
    } cases[] = { { 7, "7" }, { -2, "-2" }, { 0, "" }, { 23, "23" } };
    for (auto& c : cases) {
        b.cell().SetInitiativeOFMC(c.initiative);
        EXPECT_EQ(b.cell().init_field->text(), c.text);
        EXPECT_EQ(b.cell().init_result, c.initiative);
    }
}

// Cell 2 is hidden while start() runs its frame, so it is filled before the first frame in which
// it is shown. That frame must not put the default monster or old roll values back.
TEST(MonsterCellLook, ACellFilledBeforeItsFirstFrameKeepsItsMonster)
{
    BoardFixture b;
    b.start();
    b.board->AddNewMonsterToGroup(b.defs[2]);
    b.scene.run_frame();
    EXPECT_EQ(b.cells[1]->monster, b.defs[2]);
    EXPECT_EQ(b.cells[1]->init_field->text(), "");
    EXPECT_EQ(b.cells[1]->adv, MonsterCell::ADV_TYPE::NORMAL_ROLL);
}
