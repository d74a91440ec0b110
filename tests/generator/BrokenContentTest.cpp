#include "GeneratorFixture.h"

#include "generator/Enviroment.h"

#include <gtest/gtest.h>

// Content that breaks the generator's assumptions never crashes a run: what
// cannot be drawn is left out, and a board left empty says so.
TEST(GeneratorContent, BrokenEntriesPlaceNothingAndSaySo)
{
    struct Case {
        const char* what;
        std::vector<content::GroupSpec> groups;
        std::vector<Env> envs;
        std::vector<std::string> board;
        bool message;
    } cases[] = {
        { "environment without groups", { { "Orcs", { 0 }, 0 } }, { { "Hill", {} } }, {}, true },
        { "group index out of range", { { "Orcs", { 0 }, 0 } }, { { "Hill", { 5, -1 } } }, {}, true },
        { "group without members", { { "None", {}, 0 } }, { { "Hill", { 0 } } }, {}, true },
        { "members out of range", { { "None", { 9, -4 }, 0 } }, { { "Hill", { 0 } } }, {}, true },
        // Ogre alone is over budget; without a filler the phase has nothing to add.
        { "group without filler", { { "Ogres", { 1 }, -1 } }, { { "Hill", { 0 } } }, {}, true },
        { "filler out of range", { { "Ogres", { 1 }, 42 } }, { { "Hill", { 0 } } }, {}, true },
        // An empty group first, then one that works: the run changes group.
        { "empty group, then a good one", { { "None", {}, 0 }, { "Orcs", { 0 }, 0 } },
            { { "Hill", { 0, 1 } } }, { "Orc", "Orc" }, false },
    };
    for (const Case& c : cases) {
        GenScene s(MakeContent({ { "Orc", 0.5f }, { "Ogre", 5 } }, c.groups, c.envs));
        s.generate(1.0f, 0.f, { 0, 0, 0 });
        EXPECT_EQ(s.on_board(), c.board) << c.what;
        EXPECT_EQ(s.notification_shown(), c.message) << c.what;
        if (c.message) {
            EXPECT_EQ(s.notification(), Generator::kNoEnemiesText) << c.what;
        }
        EXPECT_EQ(s.played(), (std::vector<std::string> { "click" })) << c.what;
    }
}

// The selected name matches no environment: the groups taken last stay; before
// any match there are none, so the board stays empty and says so.
TEST(GeneratorContent, ANameMatchingNothingKeepsTheGroupsTakenLast)
{
    GenScene s(MakeContent({ { "Orc", 0.25f } }, { { "Orcs", { 0 }, 0 } }, { { "Hill", { 0 } } }));
    s.gen->env_selected = "Nowhere";
    s.generate(1.0f, 0.f);
    EXPECT_TRUE(s.on_board().empty());
    EXPECT_TRUE(s.notification_shown());

    s.gen->env_selected = "Hill";
    s.generate(1.0f, 0.f);
    EXPECT_EQ(s.on_board(), (std::vector<std::string>(4, "Orc")));
    s.gen->env_selected = "Nowhere";
    s.generate(1.0f, 0.f);
    EXPECT_EQ(s.on_board(), (std::vector<std::string>(4, "Orc")));
}

// An empty entry in the group list, when drawn, ends the run after the board
// was cleared, with no message and no sound. Reached by a group change it is
// an attempt that places nothing.
TEST(GeneratorContent, AnEmptyGroupEntry)
{
    GenScene s(MakeContent({ { "Ogre", 5 } }, { { "Ogres", { 0 }, -1 } }, { { "Hill", { 0 } } }));
    s.gen->enviroments.at(0)->possible_groups.push_back(nullptr);
    s.generate(1.0f, 0.f, { 1 });
    EXPECT_TRUE(s.on_board().empty());
    EXPECT_FALSE(s.notification_shown());
    EXPECT_TRUE(s.played().empty());

    std::vector<std::string> lines = s.generate(1.0f, 0.f, { 0 });
    EXPECT_EQ(Count(lines, "Party lvl is "), 3);
    EXPECT_EQ(Count(lines, "Tried to add {Ogre}"), 2);
    EXPECT_TRUE(s.notification_shown());
    EXPECT_EQ(s.played(), (std::vector<std::string> { "click" }));
}

// Without environments the dropdown has no options: the start names none, and
// a run places nothing.
TEST(GeneratorContent, NoEnvironmentsAtAll)
{
    GenScene s(MakeContent({ { "Orc", 0.5f } }, {}, {}));
    EXPECT_EQ(s.gen->env_selected, "");
    EXPECT_EQ(FirstWith(s.services.log.lines, "Env. set to: "), "Env. set to: ,0");
    s.generate(1.0f, 0.f);
    EXPECT_TRUE(s.on_board().empty());
    EXPECT_TRUE(s.notification_shown());
}
