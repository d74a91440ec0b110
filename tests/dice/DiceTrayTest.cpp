/*
 * Rolls dice in the tray with scripted random numbers and checks the expression, the total, the
 * die labels, the bonus and the sounds. A roll queues its number first and then calls RollDice,
 * which draws it, adds it to totalInDices and rewrites the labels. The bonus lives in the slider
 * and stays out of totalInDices; it is added only when the total is written. ResetAllMath clears
 * the dice but not the slider, so tests that run several cases on one tray set the bonus anew for
 * each.
 */
#include "dice/DiceFixture.h"

#include <gtest/gtest.h>

namespace {

// The tray writes each term as the number rolled followed by this small suffix, so the expected
// expressions are put together from these pieces.
const std::string d4 = "<size=8>(d4)</size>";
const std::string d6 = "<size=8>(d6)</size>";
const std::string d8 = "<size=8>(d8)</size>";
const std::string d20 = "<size=8>(d20)</size>";

struct Tray : ::testing::Test {
    DiceFixture f;
    // Bound to the object the fixture holds, so f has to be declared before it.
    DicesCtrl& dice = *f.dice;

    void SetUp() override { f.start(); }

    // The number must be queued before the roll, because RollDice draws it at once.
    void roll(int sides, int value)
    {
        f.random().push_int(value);
        dice.RollDice(sides);
    }
    // Moves only the slider. Tests that expect the bonus label or the total to follow without a
    // roll call UpdateBonusField or UpdateDiceSum themselves.
    void bonus(float v) { dice.bonusSlider->set_value(v); }
    std::string math() const { return dice.totalMath->text(); }
    std::string total() const { return dice.totalResult->text(); }
};

struct Roll {
    int sides;
    int value;
};

struct TrayCase {
    const char* what;
    std::vector<Roll> rolls;
    float bonus;
    std::string math;
    std::string total;
    // The dice alone, without the bonus: a 10 with a bonus of -3 has a total of "7" but a sum of
    // 10.
    int sum;
};

} // namespace

TEST_F(Tray, ExpressionAndTotal)
{
    const TrayCase cases[] = {
        { "one die, no separator", { { 6, 3 } }, 0, "3" + d6, "3", 3 },
        { "two dice", { { 6, 3 }, { 20, 17 } }, 0, "3" + d6 + " +17" + d20, "20", 20 },
        { "the same die twice", { { 8, 2 }, { 8, 7 } }, 0, "2" + d8 + " +7" + d8, "9", 9 },
        { "a negative bonus", { { 20, 10 } }, -3, "10" + d20, "7", 10 },
        { "a bonus above the dice", { { 4, 1 } }, 20, "1" + d4, "21", 1 },
        // The total adds the slider's exact value; only the label truncates.
        { "a fraction of a bonus", { { 4, 2 } }, 2.5f, "2" + d4, "4.5", 2 },
        // Odd side counts add to the sum but write no term and count no die.
        { "odd side counts", { { 7, 5 }, { 4, 3 }, { 100, 60 } }, 0, "3" + d4, "68", 68 },
    };
    for (const TrayCase& c : cases) {
        SCOPED_TRACE(c.what);
        f.played().clear();
        // The reset leaves the slider where the last case put it, so the bonus is set every time,
        // even when it is 0.
        dice.ResetAllMath();
        bonus(c.bonus);
        for (Roll r : c.rolls)
            roll(r.sides, r.value);
        EXPECT_EQ(math(), c.math);
        EXPECT_EQ(total(), c.total);
        EXPECT_EQ(dice.totalInDices, c.sum);
    }
}

// A die's own label holds only its last number, here 7 after 2 and 7 on the d8, while the
// expression keeps both.
TEST_F(Tray, DieLabelsShowTheLatestRollOfTheirDie)
{
    roll(8, 2);
    roll(8, 7);
    roll(12, 11);
    EXPECT_EQ(math(), "2" + d8 + " +7" + d8 + " +11<size=8>(d12)</size>")
        << "the first die after creation has no plus";
    EXPECT_EQ(dice.resultd8->text(), "7");
    EXPECT_EQ(dice.resultd12->text(), "11");
    EXPECT_EQ(dice.resultd4->text(), "");
    // A 9-sided die has no label of its own, so the labels of the other dice must stay as they
    // were.
    roll(9, 9);
    EXPECT_EQ(dice.resultd8->text(), "7") << "an odd die writes no label";
    EXPECT_EQ(dice.resultd20->text(), "");
}

// The upper end of the draw is exclusive, so a d4 asks for 1 up to 5 to be able to give a 4. The 3
// in the list shows that a die without a label is drawn and heard in the same way.
TEST_F(Tray, EveryDieIsDrawnFromOneToItsSidesAndRattles)
{
    for (int sides : { 4, 6, 8, 12, 20, 3 })
        dice.RollDice(sides);
    ASSERT_EQ(f.random().int_calls.size(), 6u);
    int i = 0;
    for (int sides : { 4, 6, 8, 12, 20, 3 }) {
        EXPECT_EQ(f.random().int_calls[i].min, 1);
        EXPECT_EQ(f.random().int_calls[i].max_exclusive, sides + 1);
        ++i;
    }
    EXPECT_EQ(f.played(), std::vector<std::string>(6, "dado"));
}

TEST_F(Tray, ResetClearsTheDiceButKeepsTheBonus)
{
    bonus(5);
    dice.UpdateBonusField();
    dice.ToogleBonusSlider();
    roll(6, 4);
    roll(20, 20);
    // The two rolls have each left a "dado" in the list; it is emptied so that only the sound of
    // the reset is compared.
    f.played().clear();

    dice.ResetAllMath();
    EXPECT_EQ(f.played(), std::vector<std::string> { "pageClosed" });
    for (auto* label : { dice.resultd4, dice.resultd6, dice.resultd8, dice.resultd12, dice.resultd20,
             dice.totalResult, dice.totalMath })
        EXPECT_EQ(label->text(), "") << label->element().name();
    EXPECT_EQ(dice.totalInDices, 0);
    EXPECT_EQ(dice.bonus->text(), "+5");
    EXPECT_EQ(dice.bonusSlider->value(), 5);
    EXPECT_TRUE(dice.bonusSliderPanel->is_shown());

    // The bonus alone until a die is rolled; the next die starts a new expression.
    dice.UpdateDiceSum();
    // With the dice at 0 the total is the slider's 5; the 6 rolled next makes it 11.
    EXPECT_EQ(total(), "5");
    roll(12, 6);
    EXPECT_EQ(math(), "6<size=8>(d12)</size>");
    EXPECT_EQ(total(), "11");
}

// The sign is chosen after the fraction is cut off. 2.7 becomes 2 and gets a plus, while 0.9 and
// -0.9 both become 0 and get no sign.
TEST_F(Tray, BonusLabelTruncatesTowardZero)
{
    const std::pair<float, const char*> cases[] = {
        { 0, "0" },
        { 1, "+1" },
        { 20, "+20" },
        { -3, "-3" },
        { 0.9f, "0" },
        { -0.9f, "0" },
        { 2.7f, "+2" },
        { -2.7f, "-2" },
    };
    for (auto [value, text] : cases) {
        bonus(value);
        dice.UpdateBonusField();
        EXPECT_EQ(dice.bonus->text(), text) << value;
    }
    EXPECT_EQ(total(), "") << "the bonus label leaves the total alone";
}

// The panel starts hidden and each call turns it over, without a sound.
TEST_F(Tray, BonusSliderPanelFlips)
{
    EXPECT_FALSE(dice.bonusSliderPanel->is_shown());
    dice.ToogleBonusSlider();
    EXPECT_TRUE(dice.bonusSliderPanel->is_shown());
    dice.ToogleBonusSlider();
    EXPECT_FALSE(dice.bonusSliderPanel->is_shown());
    EXPECT_TRUE(f.played().empty());
}
