/*
 * Runs small element trees through a scene and checks which lifecycle hooks fire, and in what
 * order. Recorder components write each hook they receive into one shared journal, so the order
 * across elements can be compared as a list. Creation and visibility happen inside start or show,
 * while the first-frame and frame hooks wait for run_frame. Tasks and the back key are checked
 * against the same frame steps, with end_of_frame as a separate call that resumes waiting tasks.
 */
#include "Recorder.h"

#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

using Journal = std::vector<std::string>;

namespace {

// root
//  +- a
//  |   +- a1
//  |   +- a2 (hidden)
//  +- b
struct SmallTree : ::testing::Test {
    // The services come before the scene because members are built in declaration order and the
    // scene is built from them.
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
    Journal journal;
    plat::Element* a = nullptr;
    plat::Element* a1 = nullptr;
    plat::Element* a2 = nullptr;
    plat::Element* b = nullptr;

    void SetUp() override
    {
        // The order of the add_child calls decides the order of siblings in the journals below.
        a = &scene.root().add_child("a");
        a1 = &a->add_child("a1");
        a2 = &a->add_child("a2");
        b = &scene.root().add_child("b");
        for (auto* e : { a, a1, a2, b })
            e->add<Recorder>(journal);
        a2->hide();
    }
};

} // namespace

TEST_F(SmallTree, StartCreatesShownComponentsDepthFirst)
{
    scene.start();
    EXPECT_EQ(
        journal, (Journal { "a.create", "a.visible", "a1.create", "a1.visible", "b.create", "b.visible" }));
}

TEST_F(SmallTree, FirstFrameRunsBeforeFrameStepsAndOnlyOnce)
{
    scene.start();
    journal.clear();
    scene.run_frame();
    // The first-frame hooks finish across the whole tree before any frame hook runs, so b.first
    // precedes a.frame.
    EXPECT_EQ(journal, (Journal { "a.first", "a1.first", "b.first", "a.frame", "a1.frame", "b.frame" }));
    journal.clear();
    scene.run_frame();
    EXPECT_EQ(journal, (Journal { "a.frame", "a1.frame", "b.frame" }));
}

TEST_F(SmallTree, ShowingRunsCreationAtOnceAndFirstFrameNextFrame)
{
    scene.start();
    scene.run_frame();
    journal.clear();
    a2->show();
    EXPECT_EQ(journal, (Journal { "a2.create", "a2.visible" }));
    // The first-frame hook of a2 is still owed, which is why the scene asks for a frame; once it
    // has run, the scene no longer asks.
    EXPECT_TRUE(scene.needs_frame());
    journal.clear();
    scene.run_frame();
    EXPECT_EQ(journal, (Journal { "a2.first", "a.frame", "a1.frame", "a2.frame", "b.frame" }));
    EXPECT_FALSE(scene.needs_frame());
}

TEST_F(SmallTree, HiddenParentHoldsBackChildrenUntilShown)
{
    a->hide();
    // Showing a2 under a hidden parent changes its own state but creates nothing yet. Showing the
    // parent then creates all three in tree order.
    a2->show();
    scene.start();
    EXPECT_EQ(journal, (Journal { "b.create", "b.visible" }));
    journal.clear();
    a->show();
    EXPECT_EQ(
        journal, (Journal { "a.create", "a.visible", "a1.create", "a1.visible", "a2.create", "a2.visible" }));
}

TEST_F(SmallTree, BecomingVisibleAgainRepeatsOnlyTheVisibleStep)
{
    scene.start();
    scene.run_frame();
    journal.clear();
    a->hide();
    scene.run_frame();
    EXPECT_EQ(journal, (Journal { "b.frame" }));
    journal.clear();
    a->show();
    // a2 stays out of the journal because it is still hidden itself, whatever its parent does.
    EXPECT_EQ(journal, (Journal { "a.visible", "a1.visible" }));
}

TEST(Tasks, TaskResumesAfterEachEndOfFrame)
{
    plat::testing::TestServices services;
    plat::Scene scene(services.services());
    scene.start();
    std::vector<int> steps;
    int step = 0;
    // The first step runs inside start_task. The counter then goes to 1 and 2, which ask for
    // another wait, and to 3, which ends the task: three runs, two of them resumed by
    // end_of_frame.
    scene.start_task([&] {
        steps.push_back(step);
        return ++step < 3 ? plat::Await::EndOfFrame : plat::Await::Done;
    });
    EXPECT_EQ(steps, (std::vector<int> { 0 }));
    EXPECT_TRUE(scene.needs_frame());
    scene.run_frame();
    EXPECT_EQ(steps.size(), 1u) << "a task waits for the end of the frame, not its start";
    scene.end_of_frame();
    scene.end_of_frame();
    EXPECT_EQ(steps, (std::vector<int> { 0, 1, 2 }));
    EXPECT_FALSE(scene.has_waiting_tasks());
}

TEST(BackKey, DownOnlyDuringTheFrameAfterThePress)
{
    plat::testing::TestServices services;
    plat::Scene scene(services.services());
    struct Watcher : plat::Component {
        std::vector<bool> seen;
        void on_frame() override { seen.push_back(scene().back_key_down()); }
    };
    auto& w = scene.root().add<Watcher>();
    scene.start();
    scene.run_frame();
    scene.press_back_key();
    scene.press_back_key(); // a held key counts once
    scene.run_frame();
    scene.run_frame();
    EXPECT_EQ(w.seen, (std::vector<bool> { false, true, false }));
}
