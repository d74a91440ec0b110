// The roll log: the tray's dice, d10 and d100 among them, and the monsters'
// rolls with who rolled what, newest first, the last 50 only.

#include "dice/RollLog.h"
#include "../scene/SceneHarness.h"
#include "platform/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One Goblin with an attack bonus of 4 is enough to tell the monster's lines from those of the
// tray.
struct Log : ::testing::Test, SceneHarness {
    RollLog* log = nullptr;
    void SetUp() override
    {
        content::ContentData c;
        content::MonsterSpec goblin = TestMonster("Goblin");
        goblin.test_hit_bonus = 4;
        c.monsters.push_back(goblin);
        c.gallery_pages.push_back({ "Test", { 0 } });
        start_returning(c);
        log = scene->find_instance<RollLog>();
        ASSERT_NE(log, nullptr);
    }
};

// Each roll adds its line in front, so the attack rolled last is in row 0 and the d10 rolled first
// in row 2.
TEST_F(Log, TheTrayAndTheMonstersWriteWhoRolledWhat)
{
    EXPECT_TRUE(shown("rollLogEmpty"));
    tap_to_end("dicesBt");
    // In the order of the taps: 7 for the d10, 64 for the d100, and 13 for the Goblin's attack,
    // which is logged with its bonus as 17.
    services.random.push_ints({ 7, 64, 13 });
    tap_to_end("d10Bt");
    tap_to_end("d100Bt");
    EXPECT_EQ(text("resultd10"), "7");
    EXPECT_EQ(text("resultd100"), "64");
    EXPECT_EQ(text("totalMath"), "7<size=8>(d10)</size> +64<size=8>(d100)</size>");
    EXPECT_EQ(text("totalResult"), "71");
    tap_to_end("resetDiceBt");
    EXPECT_EQ(text("resultd10"), "") << "the reset clears the new dice too";
    EXPECT_EQ(text("resultd100"), "");
    el("dicesPanel").hide();
    tap_to_end("cell_1");
    tap_to_end("infoPanelBt");
    tap_to_end("charDiceBt");
    // Resetting the tray clears its labels but not the log, so both tray rolls are still there.
    ASSERT_EQ(log->entries().size(), 3u);
    EXPECT_EQ(text("rollLog_0"), "Goblin · attack: 17");
    EXPECT_EQ(text("rollLog_1"), "Dice tray · d100: 64");
    EXPECT_EQ(text("rollLog_2"), "Dice tray · d10: 7");
    EXPECT_FALSE(el("rollLogEmpty").is_shown());
}

// Sixty entries numbered 0 to 59 push the oldest ten out, which leaves 59 at the front and 10 at
// the back. The last row on screen, number 49, must show that same oldest entry.
TEST_F(Log, OnlyTheLastFiftyStay)
{
    for (int i = 0; i < 60; ++i)
        log->Add("Dice tray", "d6", std::to_string(i));
    ASSERT_EQ(log->entries().size(), RollLog::kMax);
    EXPECT_EQ(log->entries().front().result, "59");
    EXPECT_EQ(log->entries().back().result, "10");
    EXPECT_EQ(text("rollLog_49"), "Dice tray · d6: 10");
}

} // namespace
