// The bottom notification's motion as the scene plays it: the notice leaves at
// the end of its motion, a text that replaces it gets its own time, and a long
// text stays longer.

#include "SceneHarness.h"
#include "platform/Motion.h"
#include "shell/NoticeMotion.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Notice : ::testing::Test, SceneHarness {
    PanelCtrl* panel = nullptr;
    plat::Motion* motion = nullptr;

    void SetUp() override
    {
        content::ContentData c;
        c.monsters.push_back(TestMonster("Goblin"));
        c.gallery_pages.push_back({ "Greenskins", { 0 } });
        start_returning(c);
        panel = scene->find_instance<PanelCtrl>();
        motion = el("notfBottomPanel").get<plat::Motion>();
        ASSERT_NE(motion, nullptr);
    }
    // The host saw the motion's play number `play` end.
    void ended(int play) { scene->motion_ended(el("notfBottomPanel").id(), play); }
    bool up() { return shown("notfBottomPanel") && shown("notfBottomPanel2"); }
};

} // namespace

TEST_F(Notice, LeavesAtTheEndOfItsMotionAndAReplacingTextGetsItsOwnTime)
{
    panel->ShowMessageBotP("Goblin joins the fight");
    full_frame();
    ASSERT_TRUE(up());
    int first = motion->plays();
    EXPECT_FLOAT_EQ(motion->seconds(), 4.f);

    std::string long_text(120, 'x');
    panel->ShowMessageBotP(long_text);
    full_frame();
    EXPECT_GT(motion->plays(), first) << "the new text starts the motion again";
    EXPECT_FLOAT_EQ(motion->seconds(), 8.f);
    ended(first);
    EXPECT_TRUE(up()) << "the end of a play that was replaced changes nothing";

    // A text set after the last frame is read for its own time, not cut short.
    panel->ShowMessageBotP("Undid: new fight");
    int playing = motion->plays();
    ended(playing);
    EXPECT_TRUE(up());
    EXPECT_GT(motion->plays(), playing);

    ended(motion->plays());
    EXPECT_FALSE(shown("notfBottomPanel"));
    EXPECT_FALSE(shown("notfBottomPanel2"));

    // Shown again, it plays from its beginning.
    int before = motion->plays();
    PanelCtrl::ShowMessageBot("Nothing to undo");
    EXPECT_TRUE(up());
    EXPECT_GT(motion->plays(), before);
}

TEST(NoticeTime, ShortTextsStayFourSecondsLongOnesLongerUpToALimit)
{
    std::string accented;
    for (int i = 0; i < 60; ++i)
        accented += "\xc3\xa9"; // sixty characters, a hundred and twenty bytes
    struct Case {
        std::string text;
        float seconds;
    } cases[] = {
        { "", 4.f },
        { std::string(60, 'a'), 4.f },
        { accented, 4.f },
        { std::string(90, 'a'), 6.f },
        { std::string(1000, 'a'), 12.f },
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NoticeMotion::SecondsFor(c.text), c.seconds) << c.text.size();
}
