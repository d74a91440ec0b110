#include "GeneratorFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

const std::string kBig = " <================";
const std::string kFill = "======================== FILLING WITH LOWEST CR ========================";

std::string Line2(const std::string& t, const std::string& lo, const std::string& hi)
{
    return "Party lvl is " + t + ". Min cr is " + lo + ".Max cr is " + hi + "<=========";
}
std::string Added(const std::string& name, const std::string& total)
{
    return "Added {" + name + "} to the group. Success. Group total cr = " + total;
}
std::string Over(const std::string& name)
{
    return "Tried to add {" + name + "} to the group, not fitting. Re roll.";
}
std::string Strong(const std::string& name)
{
    return "Tried to add {" + name + "} to the group, not fitting (Too strong). Re roll.";
}
std::string Weak(const std::string& name)
{
    return "Tried to add {" + name + "} to the group, not fitting (Too weak). Re roll.";
}

} // namespace

// The margin comes from [0, 0.5] up to level 1 and from [0, 1.5] above it,
// and keeps two decimals with ties to the even hundredth.
TEST(Generation, MarginRangeByLevelAndItsRounding)
{
    struct Case {
        float level;
        float draw;
        float range_max;
        float margin;
    } cases[] = {
        { 1.0f, 0.125f, 0.5f, 0.12f },
        { 1.0f, 0.375f, 0.5f, 0.38f },
        { 1.1f, 1.234567f, 1.5f, 1.23f },
        { 1.1f, 1.5f, 1.5f, 1.5f },
        { 0.5f, 0.0f, 0.5f, 0.0f },
    };
    for (const Case& c : cases) {
        GenScene s(MakeContent({ { "Orc", 1 } }, { { "Orcs", { 0 }, 0 } }, { { "Hill", { 0 } } }));
        s.generate(c.level, c.draw);
        ASSERT_FALSE(s.services.random.float_calls.empty());
        EXPECT_EQ(s.services.random.float_calls[0], std::make_pair(0.f, c.range_max)) << c.level;
        EXPECT_FLOAT_EQ(s.gen->margin_lvl, c.margin) << c.draw;
    }
}

// Line 2 and the first bound that moves, for one member of the given CR.
TEST(Generation, StartingBoundsAndTheirFirstMove)
{
    struct Case {
        float level, margin, cr;
        std::string line2, moved;
    } cases[] = {
        // The worked example: 12.5 tenths round to 12, not 13.
        { 3.0f, 0.75f, 2.f, Line2("3.8", "0.4", "1.2"), "Max cr INCREASED TO 1.38" + kBig },
        { 3.0f, 0.75f, 0.25f, Line2("3.8", "0.4", "1.2"), "Min cr REDUCED TO 0.34" + kBig },
        { 10.0f, 1.25f, 5.f, Line2("11.2", "1.1", "3.8"), "Max cr INCREASED TO 5.12" + kBig },
        { 3.0f, 1.5f, 0.25f, Line2("4.5", "0.4", "1.5"), "Min cr REDUCED TO 0.41" + kBig },
        // Below a target of 3 a too-strong candidate lowers the upper bound.
        { 1.0f, 0.5f, 1.f, Line2("1.5", "0.2", "0.5"), "Max cr INCREASED TO 0.25" + kBig },
    };
    for (const Case& c : cases) {
        GenScene s(MakeContent({ { "M", c.cr } }, { { "G", { 0 }, 0 } }, { { "Hill", { 0 } } }));
        Lines lines = s.generate(c.level, c.margin);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], c.line2);
        EXPECT_EQ(lines[1], "WAVE 0");
        EXPECT_EQ(lines[3], c.moved) << c.level << " + " << c.margin << ", CR " << c.cr;
    }
}

// Kobold too weak, Dragon too strong, three Orcs, then every member rejected in
// a row and the filler tops the total up to just under the target.
TEST(Generation, WorkedExampleTracesEveryDecision)
{
    GenScene s(MakeContent({ { "Kobold", 0.25f }, { "Dragon", 2 }, { "Orc", 1 } },
        { { "Lair", { 0, 1, 2 }, 0 } }, { { "Mountain", { 0 } } }));
    Lines lines = s.generate(3.0f, 0.75f, { 0, 0, 2, 2, 2 });
    Lines expected = {
        Line2("3.8", "0.4", "1.2"),
        "WAVE 0",
        Weak("Kobold"),
        "Min cr REDUCED TO 0.34" + kBig,
        "WAVE 1",
        Strong("Dragon"),
        "Max cr INCREASED TO 2.17" + kBig,
        "WAVE 2",
        Added("Orc", "1"),
        "WAVE 3",
        Added("Orc", "2"),
        "WAVE 4",
        Added("Orc", "3"),
        "WAVE 5",
        Over("Orc"),
        "WAVE 6",
        Weak("Kobold"),
        "Min cr REDUCED TO 0.22" + kBig,
        "WAVE 7",
        Over("Dragon"),
        kFill,
        Added("Kobold", "3.25"),
        kFill,
        Added("Kobold", "3.5"),
        "Tried all monsters and didnt work. Stop.",
        "Result ----> 3.5 of possible 3.75 cr.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(s.on_board(), (Lines { "Orc", "Orc", "Orc", "Kobold", "Kobold" }));
    EXPECT_EQ(s.played(), (Lines { "click" }));
    EXPECT_FALSE(s.notification_shown());
    EXPECT_EQ(s.board->selectedCell, nullptr);
}

// Only the first attempt of every third run since launch is a boss attempt.
TEST(Generation, BossAttemptsOnRunsThreeSixAndNine)
{
    GenScene s(MakeContent({ { "Imp", 0.25f } }, { { "Imps", { 0 }, 0 } }, { { "Hill", { 0 } } }));
    for (int run = 1; run <= 9; ++run) {
        Lines lines = s.generate(1.0f, 0.f);
        bool boss = run % 3 == 0;
        ASSERT_FALSE(lines.empty());
        if (boss) {
            EXPECT_EQ(lines[0], "Max cr INCREASED TO 1.00" + kBig) << "run " << run;
            EXPECT_EQ(lines[1], Line2("1.0", "0.1", "1.0")) << "run " << run;
        } else {
            EXPECT_EQ(lines[0], Line2("1.0", "0.1", "0.3")) << "run " << run;
        }
        EXPECT_EQ(Count(lines, "Max cr INCREASED"), boss ? 1 : 0) << "run " << run;
        EXPECT_EQ(s.on_board().size(), 4u) << "four imps make the target of 1";
    }
}

// One member above the whole target: rejected in wave 0, which already tried
// every member, so the filler tops up; never up to the target exactly.
TEST(Generation, OneMemberOverBudgetGoesToTheFiller)
{
    GenScene s(MakeContent(
        { { "Ogre", 2 }, { "Goblin", 0.25f } }, { { "Ogres", { 0 }, 1 } }, { { "Hill", { 0 } } }));
    Lines lines = s.generate(1.0f, 0.f);
    Lines expected = {
        Line2("1.0", "0.1", "0.3"),
        "WAVE 0",
        Over("Ogre"),
        kFill,
        Added("Goblin", "0.25"),
        kFill,
        Added("Goblin", "0.5"),
        kFill,
        Added("Goblin", "0.75"),
        "Tried all monsters and didnt work. Stop.",
        "Result ----> 0.75 of possible 1 cr.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(s.on_board(), (Lines { "Goblin", "Goblin", "Goblin" }));
}

// The remaining budget drops below the lower bound, which goes to 0, so CR 0
// monsters fit and add nothing; a full board ends the waves at once.
TEST(Generation, LowerBoundDroppedAndFullBoardStops)
{
    GenScene s(MakeContent({ { "Orc", 1 }, { "Imp", 0.5f }, { "Cat", 0 } }, { { "Mix", { 0, 1, 2 }, 2 } },
        { { "Hill", { 0 } } }));
    Lines lines = s.generate(3.0f, 0.75f, { 0, 0, 0, 0, 1, 2, 2 });
    Lines expected = {
        Line2("3.8", "0.4", "1.2"),
        "WAVE 0",
        Added("Orc", "1"),
        "WAVE 1",
        Added("Orc", "2"),
        "WAVE 2",
        Added("Orc", "3"),
        "WAVE 3",
        Added("Imp", "3.5"),
        "WAVE 4",
        "Min cr removed",
        Added("Cat", "3.5"),
        "WAVE 5",
        Added("Cat", "3.5"),
        "Result ----> 3.5 of possible 3.75 cr.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(s.on_board(), (Lines { "Orc", "Orc", "Orc", "Imp", "Cat", "Cat" }));
    EXPECT_FALSE(s.board->HasAvaliableCell());
}

// A CR 0 member is always too weak while the lower bound stands, so its group
// places nothing and the run changes group; the next group's boss attempt
// places a candidate that meets the target exactly.
TEST(Generation, ZeroCrGroupChangesGroupAndExactTargetFits)
{
    GenScene s(MakeContent({ { "Cat", 0 }, { "Orc", 1 } }, { { "Cats", { 0 }, 0 }, { "Orcs", { 1 }, 1 } },
        { { "Hill", { 0, 1 } } }));
    Lines lines = s.generate(1.0f, 0.f, { 0, 0, 0 });
    Lines expected = {
        Line2("1.0", "0.1", "0.3"),
        "WAVE 0",
        Weak("Cat"),
        "Min cr REDUCED TO 0.09" + kBig,
        "Tried all monsters and didnt work. Stop.",
        "Result ----> 0 of possible 1 cr.",
        "CHANGED SELECTED GROUP IN ENVIRMENT",
        "Max cr INCREASED TO 1.00" + kBig,
        Line2("1.0", "0.1", "1.0"),
        "WAVE 0",
        Added("Orc", "1"),
        "Result ----> 1 of possible 1 cr.",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(s.on_board(), (Lines { "Orc" }));
    EXPECT_FALSE(s.notification_shown());
    EXPECT_EQ(s.played(), (Lines { "click" }));
}

// At most ten candidates per attempt. With ten members the tenth wave tries the
// last of them and the filler phase still runs; with eleven it does not.
TEST(Generation, TenWaveLimit)
{
    for (int members : { 10, 11 }) {
        std::vector<Mon> mons;
        content::GroupSpec group { "Weaklings", {}, 0 };
        for (int i = 0; i < members; ++i) {
            mons.push_back({ "W" + std::to_string(i), 0.5f });
            group.members.push_back(i);
        }
        GenScene s(MakeContent(mons, { group }, { { "Hill", { 0 } } }));
        Lines lines = s.generate(20.0f, 0.f);
        Lines first(
            lines.begin(), std::find(lines.begin(), lines.end(), "Result ----> 0 of possible 20 cr.") + 1);
        EXPECT_EQ(Count(first, "WAVE "), 10) << members;
        EXPECT_EQ(Count(first, "Tried to add"), 10) << members;
        EXPECT_EQ(FirstWith(first, "WAVE 9"), "WAVE 9");
        EXPECT_EQ(Count(first, "Tried all monsters and didnt work. Stop."), members == 10 ? 1 : 0) << members;
        EXPECT_TRUE(s.on_board().empty());
    }
}

// Three groups that place nothing, filler included: every group once from the
// drawn one on, then the drawn one again as a boss attempt; the board stays
// empty and says so.
TEST(Generation, ThreeFailingGroupsGiveFourAttempts)
{
    GenScene s(MakeContent({ { "GiantA", 5 }, { "GiantB", 5 }, { "GiantC", 5 }, { "Rat", 0.125f } },
        { { "A", { 0 }, 3 }, { "B", { 1 }, 3 }, { "C", { 2 }, 3 } }, { { "Peaks", { 0, 1, 2 } } }));
    Lines lines = s.generate(1.0f, 0.f, { 1 });
    EXPECT_EQ(Count(lines, "Party lvl is "), 4);
    EXPECT_EQ(Count(lines, "CHANGED SELECTED GROUP IN ENVIRMENT"), 3);
    EXPECT_EQ(Count(lines, "USED ALL GROUPS"), 1);
    EXPECT_EQ(Count(lines, "Max cr INCREASED TO 1.00"), 3) << "the attempts after a group change";
    EXPECT_EQ(Count(lines, "Result ----> 0 of possible 1 cr."), 4);
    Lines tried;
    for (const std::string& l : lines)
        if (l.rfind("Tried to add {", 0) == 0)
            tried.push_back(l);
    EXPECT_EQ(tried, (Lines { Over("GiantB"), Over("GiantC"), Over("GiantA"), Over("GiantB") }));
    EXPECT_EQ(lines.back(), "USED ALL GROUPS");
    EXPECT_TRUE(s.on_board().empty());
    EXPECT_TRUE(s.notification_shown());
    EXPECT_EQ(s.notification(), "The party of heroes didn't encounter enemies ...");
    EXPECT_EQ(s.played(), (Lines { "click" }));

    // The next run starts the count afresh: four attempts again.
    Lines again = s.generate(1.0f, 0.f, { 0 });
    EXPECT_EQ(Count(again, "Party lvl is "), 4);
}

// A run clears what the board held before it.
TEST(Generation, ARunClearsTheBoardFirst)
{
    GenScene s(MakeContent({ { "Orc", 1 }, { "Wolf", 0.25f } },
        { { "Orcs", { 0 }, 0 }, { "Wolves", { 1 }, 1 } }, { { "Hill", { 0 } }, { "Forest", { 1 } } }));
    s.generate(3.0f, 0.f);
    EXPECT_EQ(s.on_board(), (Lines { "Orc", "Orc", "Orc" }));
    s.gen->env_selected = "Forest";
    s.generate(1.0f, 0.f);
    EXPECT_EQ(s.on_board(), (Lines { "Wolf", "Wolf", "Wolf", "Wolf" }));
}
