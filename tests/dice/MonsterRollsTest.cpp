/*
 * Rolls attack, damage and initiative for monsters on the board with scripted random numbers, and
 * checks the labels, the results stored on the cell and the range of each draw. An attack stores
 * its total on the cell; the damage roll later subtracts the attack bonus from it to get the
 * natural back, and so decides between miss, critical and plain hit. That makes the order matter:
 * the damage depends on the last stored attack and on the bonus not having changed since. The
 * board's methods pass the selected cell on to DicesCtrl, and one button steps through attack,
 * damage and clear.
 */
#include "dice/DiceFixture.h"

#include <gtest/gtest.h>

namespace {

using ADV = MonsterCell::ADV_TYPE;

const std::string kMiss = "<color=#9D1313>Miss</color>";
const std::string kCritic = "<color=#5E895B>Critic</color>";

// Cell 1 holds the first definition, selected, with the numbers a case sets.
struct Rolls : FirstCellSelected {
    // Only a shortcut to the fixture's object. The base class supplies f, the selected cell mc and
    // its monster m, which the cases change directly.
    DicesCtrl& dice = *f.dice;

    void SetUp() override { start_selected(); }
    std::string text(plat::Label* l) const { return l->text(); }
    std::vector<std::string>& played() { return f.played(); }
};

// The d20s stand in the order they are drawn, which is also their order in the expression; total
// is the kept die plus the bonus.
struct HitCase {
    const char* what;
    ADV adv;
    std::vector<int> d20s;
    int bonus;
    int total;
    std::string expression;
};

// An attack is given as the total the cell would hold, natural plus bonus, so the rows write it as
// a sum such as 20 + 5. An empty list of draws means that no damage die may be rolled.
struct DmgCase {
    const char* what;
    int stored_test_hit;
    int bonus;
    int min_dmg, max_dmg;
    std::vector<int> draws;
    std::string shown;
    std::string note;
    int dmg_result;
};

} // namespace

// With advantage or disadvantage both dice are written, whichever is kept: 5 and 17 with +3 give
// 20 or 8 under the same expression. The plus is fixed text, which is why a bonus of -2 reads
// "+-2".
TEST_F(Rolls, TestHitKeepsTheDieOfTheModeAndWritesItsExpression)
{
    const HitCase cases[] = {
        { "advantage keeps the larger", ADV::HAS_ADV, { 5, 17 }, 3, 20,
            "(5 or 17)<color=#5E895B>+3</color>" },
        { "disadvantage keeps the smaller", ADV::HAS_DISADV, { 5, 17 }, 3, 8,
            "(5 or 17)<color=#5E895B>+3</color>" },
        { "dice in the order rolled", ADV::HAS_ADV, { 19, 2 }, 0, 19, "(19 or 2)<color=#5E895B>+0</color>" },
        { "one die when normal", ADV::NORMAL_ROLL, { 12 }, 4, 16, "(12<color=#5E895B>+4</color>)" },
        { "a negative bonus keeps the plus", ADV::NORMAL_ROLL, { 12 }, -2, 10,
            "(12<color=#5E895B>+-2</color>)" },
        { "a total of zero", ADV::HAS_DISADV, { 3, 20 }, -3, 0, "(3 or 20)<color=#5E895B>+-3</color>" },
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        f.random().int_calls.clear();
        played().clear();
        // Marker texts, so that an attack roll that cleared or rewrote the damage labels would be
        // noticed.
        dice.charInfoDmgDiceResult->set_text("dmg");
        dice.charDiceDmgSum->set_text("note");
        mc->adv = c.adv;
        m->testHit_bonus = c.bonus;
        for (int d : c.d20s)
            f.random().push_int(d);

        dice.RollTestHitForMInfo(mc);
        EXPECT_EQ(text(dice.charInfoTestDiceResult), std::to_string(c.total));
        EXPECT_EQ(text(dice.charDiceTestSum), c.expression);
        EXPECT_EQ(mc->testhit_result, c.total);
        EXPECT_EQ(dice.shown_result, c.total);
        // Stops the case here if the number of draws is wrong: two for advantage or disadvantage,
        // one for a normal roll.
        ASSERT_EQ(f.random().int_calls.size(), c.d20s.size());
        for (auto call : f.random().int_calls) {
            EXPECT_EQ(call.min, 1);
            EXPECT_EQ(call.max_exclusive, 21);
        }
        // Two dice still make one sound, since it belongs to the roll and not to the die.
        EXPECT_EQ(played(), std::vector<std::string> { "dado" });
        EXPECT_EQ(text(dice.charInfoDmgDiceResult), "dmg") << "the damage labels are not touched";
        EXPECT_EQ(text(dice.charDiceDmgSum), "note");
    }
}

// The natural is worked out as stored total minus bonus: 25 - 5 = 20 is a critical and 6 - 5 = 1 a
// miss. A critical draws the damage twice and adds both numbers, so 4 and 6 give 10.
TEST_F(Rolls, DamageIsJudgedByTheNaturalBehindTheStoredTestHit)
{
    const DmgCase cases[] = {
        { "natural 1 misses", 1 + 5, 5, 2, 8, {}, "0", kMiss, 7 },
        { "natural 20 doubles", 20 + 5, 5, 2, 8, { 4, 6 }, "10", kCritic, 10 },
        { "a plain hit leaves the note", 12 + 5, 5, 2, 8, { 5 }, "5", "earlier", 5 },
        { "natural 19 is a plain hit", 19 - 2, -2, 2, 8, { 8 }, "8", "earlier", 8 },
        { "natural 2 is a plain hit", 2, 0, 2, 8, { 2 }, "2", "earlier", 2 },
        { "equal ends, plain", 9, 0, 4, 4, { 4 }, "4", "earlier", 4 },
        { "equal ends, critical", 20, 0, 4, 4, { 4, 4 }, "8", kCritic, 8 },
        // With no test hit the stored total is 0: natural is minus the bonus.
        { "no test hit, bonus -1", 0, -1, 1, 6, {}, "0", kMiss, 7 },
        { "no test hit, bonus -20", 0, -20, 1, 6, { 6, 6 }, "12", kCritic, 12 },
        { "no test hit, bonus 3", 0, 3, 1, 6, { 2 }, "2", "earlier", 2 },
    };
    for (const DmgCase& c : cases) {
        SCOPED_TRACE(c.what);
        f.random().int_calls.clear();
        played().clear();
        mc->testhit_result = c.stored_test_hit;
        // An earlier result of 7 sits in both places. A miss writes "0" on the label but leaves
        // these two at 7, so the stored number and the label differ after it.
        mc->dmg_result = 7;
        dice.shown_result = 7;
        // A plain hit does not write the note, so this text must survive it; a miss or a critical
        // replaces it.
        dice.charDiceDmgSum->set_text("earlier");
        m->testHit_bonus = c.bonus;
        m->min_dmg = c.min_dmg;
        m->max_dmg = c.max_dmg;
        for (int d : c.draws)
            f.random().push_int(d);

        dice.RollDmgForMInfo(mc);
        EXPECT_EQ(text(dice.charInfoDmgDiceResult), c.shown);
        EXPECT_EQ(text(dice.charDiceDmgSum), c.note);
        EXPECT_EQ(mc->dmg_result, c.dmg_result);
        EXPECT_EQ(dice.shown_result, c.dmg_result);
        ASSERT_EQ(f.random().int_calls.size(), c.draws.size());
        for (auto call : f.random().int_calls) {
            // Both draws of a critical use the full range. With equal ends of 4 the draw is from 4
            // up to 5, which can only give 4.
            EXPECT_EQ(call.min, c.min_dmg);
            EXPECT_EQ(call.max_exclusive, c.max_dmg + 1);
        }
        // The sound is played even on a miss, where no die is drawn.
        EXPECT_EQ(played(), std::vector<std::string> { "dado" });
    }
}

// The ends may be stored in either order. 8 and 3 are drawn as 3 up to the exclusive 9, so that
// both 3 and 8 can come up.
TEST_F(Rolls, ABackwardsDamageRangeIsReadTheRightWayRound)
{
    m->min_dmg = 8;
    m->max_dmg = 3;
    mc->testhit_result = 10;
    f.random().push_int(5);
    dice.RollDmgForMInfo(mc);
    ASSERT_EQ(f.random().int_calls.size(), 1u);
    EXPECT_EQ(f.random().int_calls[0].min, 3);
    EXPECT_EQ(f.random().int_calls[0].max_exclusive, 9);
    EXPECT_EQ(text(dice.charInfoDmgDiceResult), "5");
}

// The result is the d20 plus the bonus, and it may be negative: 2 - 4 shows "-2". Only an exact 0,
// as from 1 - 1, leaves the field empty, although 0 is still stored in init_result.
TEST_F(Rolls, InitiativeShowsOnTheCellAndZeroLeavesItEmpty)
{
    m->bonus_init = 3;
    f.random().push_int(5);
    dice.RollInitForM(mc);
    EXPECT_EQ(mc->init_result, 8);
    EXPECT_EQ(mc->init_field->text(), "8");
    EXPECT_EQ(played(), std::vector<std::string> { "dado" });

    m->bonus_init = -1;
    f.random().push_int(1);
    dice.RollInitForM(mc);
    EXPECT_EQ(mc->init_result, 0);
    EXPECT_EQ(mc->init_field->text(), "");

    m->bonus_init = -4;
    f.random().push_int(2);
    dice.RollInitForM(mc);
    EXPECT_EQ(mc->init_field->text(), "-2");
}

TEST_F(Rolls, NextRoundRollsEveryCellWithAMonsterInOrder)
{
    f.board->UnselectAllMCells();
    f.board->AddNewMonsterToGroup(f.defs[1]); // cell 2
    f.board->AddNewMonsterToGroup(f.defs[2]); // cell 3
    // A hidden cell that still holds its monster takes part in the round. If it were skipped, the
    // 12 would go to cell 3 and every later cell would be off by one.
    f.cell(2).HideCell(); // hidden, still holding its monster
    // With no bonus, each result equals the number drawn and shows which cell took it.
    for (Monster* d : f.defs)
        d->bonus_init = 0;
    played().clear();
    f.random().int_calls.clear();
    f.random().push_ints({ 11, 12, 13 });

    f.board->RollInitForAllMC();
    EXPECT_EQ(f.cell(1).init_field->text(), "11");
    EXPECT_EQ(f.cell(2).init_result, 12);
    EXPECT_EQ(f.cell(3).init_field->text(), "13");
    EXPECT_EQ(f.random().int_calls.size(), 3u) << "cells without a monster roll nothing";
    EXPECT_EQ(played(), std::vector<std::string>(3, "dado"));
}

// The first press rolls the attack, the second the damage and the third clears the labels without
// drawing. The 10 gives 12 with the bonus of 2, the 4 is the damage, and the 15 waits for the
// fourth press, which shows 17.
TEST_F(Rolls, DieButtonCyclesTestHitDamageClear)
{
    m->testHit_bonus = 2;
    m->min_dmg = 1;
    m->max_dmg = 6;
    f.random().push_ints({ 10, 4, 15, 3 });

    f.board->Effe3BtClick();
    EXPECT_EQ(text(dice.charInfoTestDiceResult), "12");
    EXPECT_EQ(text(dice.charInfoDmgDiceResult), "");
    f.board->Effe3BtClick();
    EXPECT_EQ(text(dice.charInfoDmgDiceResult), "4");
    f.board->Effe3BtClick();
    for (auto* l : { dice.charInfoDmgDiceResult, dice.charInfoTestDiceResult, dice.charDiceTestSum,
             dice.charDiceDmgSum })
        EXPECT_EQ(text(l), "") << l->element().name();
    EXPECT_EQ(dice.shown_result, 0);
    EXPECT_EQ(mc->testhit_result, 12) << "clearing the labels keeps what the cell stored";
    EXPECT_EQ(mc->dmg_result, 4);

    // The cycle starts again, and the re-roll buttons do not move it.
    f.board->Effe3BtClick();
    EXPECT_EQ(text(dice.charInfoTestDiceResult), "17");
    // This takes the 3, the last scripted number, and the cycle still stands at damage. The damage
    // drawn next comes out as 1, the low end of the range.
    f.board->ReRollTestHit();
    f.board->Effe3BtClick();
    EXPECT_EQ(text(dice.charInfoDmgDiceResult), "1") << "the second press after a re-roll is the damage";
    // Four presses that rolled and one re-roll; the press that cleared the labels is silent.
    EXPECT_EQ(played(), std::vector<std::string>(5, "dado"));
}

// The numbers are used in order: a natural 20, two damage dice of 3 for the critical, a natural 5,
// and one damage die of 2. The bonus is 0, so each stored total is the natural itself.
TEST_F(Rolls, RerollDamageAfterACriticalKeepsItsNote)
{
    m->testHit_bonus = 0;
    m->min_dmg = 1;
    m->max_dmg = 6;
    f.random().push_ints({ 20, 3, 3, 5, 2 });
    f.board->ReRollTestHit();
    f.board->RollDMGForMC();
    EXPECT_EQ(text(dice.charInfoDmgDiceResult), "6");
    EXPECT_EQ(text(dice.charDiceDmgSum), kCritic);
    f.board->ReRollTestHit(); // a natural 5
    f.board->ReRollDmg();
    EXPECT_EQ(text(dice.charInfoDmgDiceResult), "2");
    EXPECT_EQ(text(dice.charDiceDmgSum), kCritic) << "a plain hit leaves the earlier note";
}

// Damage alone decides what is shown. When it is 0 the cell counts as not rolled, and the label
// shows a dot and no attack, even with an attack of 15 stored. With any other damage both numbers
// are written, a 0 attack included.
TEST_F(Rolls, LoadShowsTheStoredResultsAndRestartsTheButton)
{
    struct Case {
        int dmg, test_hit;
        std::string dmg_text, test_text;
        bool logged;
    };
    const Case cases[] = {
        { 0, 15, ".", "", false },
        { 0, 0, ".", "", false },
        { 7, 15, "7", "15", true },
        { 7, 0, "7", "0", true },
        { -2, -5, "-2", "-5", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dmg) + "/" + std::to_string(c.test_hit));
        // Old text in all four labels shows that the load writes or empties every one of them and
        // leaves nothing from the previous cell.
        for (auto* l : { dice.charInfoDmgDiceResult, dice.charInfoTestDiceResult, dice.charDiceTestSum,
                 dice.charDiceDmgSum })
            l->set_text("stale");
        mc->dmg_result = c.dmg;
        mc->testhit_result = c.test_hit;
        f.log().clear();

        dice.LoadCellDiceResult(mc);
        EXPECT_EQ(text(dice.charInfoDmgDiceResult), c.dmg_text);
        EXPECT_EQ(text(dice.charInfoTestDiceResult), c.test_text);
        EXPECT_EQ(text(dice.charDiceTestSum), "") << "the expression is not restored";
        EXPECT_EQ(text(dice.charDiceDmgSum), "");
        EXPECT_EQ(dice.shown_result, c.dmg);
        if (c.logged)
            EXPECT_EQ(
                f.log(), std::vector<std::string> { "loaded d20 = " + std::to_string(c.dmg) + " on cell" });
        else
            EXPECT_TRUE(f.log().empty());
    }

    // Half way through the cycle, a load starts it again at the test hit.
    f.random().push_ints({ 9, 9 });
    f.board->Effe3BtClick();
    // The press before has left the cycle at damage. The load must set it back, so the next press
    // takes the second 9 as an attack; otherwise it would have been drawn as damage.
    dice.LoadCellDiceResult(mc);
    f.board->Effe3BtClick();
    EXPECT_EQ(mc->testhit_result, 9 + m->testHit_bonus);
    // The last case left a damage of -2 on the cell, and the load wrote it on the label. An attack
    // roll does not touch that label, so it still stands.
    EXPECT_EQ(text(dice.charInfoDmgDiceResult), "-2") << "no damage was rolled";
}

// With nothing selected the board has no cell to pass on, so each call must return before it draws
// a number, plays a sound or changes a label.
TEST_F(Rolls, ForwardersDoNothingWithoutASelectedCell)
{
    f.board->UnselectAllMCells();
    played().clear();
    f.board->Effe3BtClick();
    f.board->ReRollTestHit();
    f.board->ReRollDmg();
    f.board->RollDMGForMC();
    f.board->SetAdvantageType(0);
    EXPECT_TRUE(f.random().int_calls.empty());
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(text(dice.charInfoTestDiceResult), "");
    // mc still points to the cell that was selected before, which is how the test can see that its
    // mode was not changed.
    EXPECT_EQ(mc->adv, ADV::NORMAL_ROLL);
}
