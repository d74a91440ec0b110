/*
 * Checks which listeners a button calls on a click, in what order, and when changes to them count.
 * Handlers from on_click run before those from add_listener, and a removal matches a method
 * together with its object. The fixture puts one button and two controllers on an element; all of
 * them write to one journal, which each test compares with the calls it expects. A click calls the
 * listeners that were there when it began.
 */
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

namespace {

// Both pointers are set by the fixture before any click; the methods use them without a check.
struct Ctrl : plat::Component {
    std::vector<std::string>* journal = nullptr;
    plat::Button* button = nullptr;
    void First() { journal->push_back("first"); }
    void Second() { journal->push_back("second"); }
    void RemoveSelf()
    {
        journal->push_back("remove-self");
        button->remove_listener(plat::Listener::of<&Ctrl::RemoveSelf>(this));
    }
    void AddSecond()
    {
        journal->push_back("add-second");
        // Each run adds one more copy, so a third click in the test below would call Second twice.
        button->add_listener(plat::Listener::of<&Ctrl::Second>(this));
    }
};

struct Clicks : ::testing::Test {
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
    std::vector<std::string> journal;
    plat::Button* button = nullptr;
    Ctrl* ctrl = nullptr;
    Ctrl* other = nullptr;

    void SetUp() override
    {
        auto& e = scene.root().add_child("bt");
        button = &e.add<plat::Button>();
        ctrl = &e.add<Ctrl>();
        // A second object of the same class, to show that removing a method for one object leaves
        // it in place for the other.
        other = &e.add<Ctrl>();
        for (auto* c : { ctrl, other }) {
            c->journal = &journal;
            c->button = button;
        }
        button->on_click([this] { journal.push_back("wired"); });
        scene.start();
    }

    std::vector<std::string> click()
    {
        // Cleared first, so the result holds the calls of this click alone.
        journal.clear();
        scene.click(button->element().id());
        return journal;
    }
};

using L = plat::Listener;
using Calls = std::vector<std::string>;

} // namespace

TEST_F(Clicks, WiredListenersRunFirstThenRunTimeOnesInOrderAdded)
{
    button->add_listener(L::of<&Ctrl::Second>(ctrl));
    button->add_listener(L::of<&Ctrl::First>(ctrl));
    // The same pair added again is kept as a second entry and called twice.
    button->add_listener(L::of<&Ctrl::Second>(ctrl));
    EXPECT_EQ(click(), (Calls { "wired", "second", "first", "second" }));
}

TEST_F(Clicks, RemovingAPairRemovesEveryCopyOfThatPairOnly)
{
    button->add_listener(L::of<&Ctrl::First>(ctrl));
    button->add_listener(L::of<&Ctrl::First>(other));
    button->add_listener(L::of<&Ctrl::Second>(ctrl));
    button->add_listener(L::of<&Ctrl::First>(ctrl));
    button->remove_listener(L::of<&Ctrl::First>(ctrl));
    // Four entries less both copies of the pair leave two. The wired handler isn't counted here,
    // though the click still calls it.
    EXPECT_EQ(button->listeners().size(), 2u);
    EXPECT_EQ(click(), (Calls { "wired", "first", "second" }));
}

TEST_F(Clicks, RemoveAllKeepsSceneWiredListeners)
{
    button->add_listener(L::of<&Ctrl::First>(ctrl));
    button->remove_all_listeners();
    EXPECT_EQ(click(), (Calls { "wired" }));
}

TEST_F(Clicks, ListenerChangesDuringAClickTakeEffectFromTheNextClick)
{
    button->add_listener(L::of<&Ctrl::RemoveSelf>(ctrl));
    button->add_listener(L::of<&Ctrl::AddSecond>(ctrl));
    button->add_listener(L::of<&Ctrl::First>(ctrl));
    // The first listener drops out while the click runs, yet the one after it isn't skipped.
    EXPECT_EQ(click(), (Calls { "wired", "remove-self", "add-second", "first" }));
    EXPECT_EQ(click(), (Calls { "wired", "add-second", "first", "second" }));
}

TEST_F(Clicks, UnclickableOrHiddenButtonIgnoresTaps)
{
    button->add_listener(L::of<&Ctrl::First>(ctrl));
    button->set_clickable(false);
    EXPECT_TRUE(click().empty());
    // Clickable again, so that hiding alone has to stop the next tap.
    button->set_clickable(true);
    button->element().hide();
    EXPECT_TRUE(click().empty());
}

// A wired handler that wires more while it runs (the list grows and moves
// under it) keeps running, and the new ones answer from the next click on.
TEST_F(Clicks, HandlersWiredDuringAClickAnswerFromTheNextClick)
{
    int added = 0;
    button->on_click([this, &added] {
        for (int i = 0; i < 8; ++i)
            button->on_click([this, n = added++] { journal.push_back("new " + std::to_string(n)); });
        journal.push_back("wiring");
    });
    EXPECT_EQ(click(), (Calls { "wired", "wiring" }));
    Calls second = click();
    // The wired one, "wiring" and the eight from the first click. This click wires eight more,
    // "new 8" to "new 15", which stay silent until a third.
    ASSERT_EQ(second.size(), 10u);
    EXPECT_EQ(second[1], "wiring");
    EXPECT_EQ(second[2], "new 0");
    EXPECT_EQ(second[9], "new 7");
}
