/*
 * Checks a scene's element tree: how lookups walk it, what the render batch reports to the host,
 * and how user input reaches the controls. Each test builds its own elements under the root of a
 * new scene. Lookups go depth first in the order of the children. A batch is JSON text with what
 * changed since the last one was taken, so tests often take one first to clear it. Input is sent
 * through the scene by element id, after start.
 */
#include "platform/Button.h"
#include "platform/Dropdown.h"
#include "platform/Label.h"
#include "platform/Messages.h"
#include "platform/Scene.h"
#include "platform/SceneRefs.h"
#include "platform/Slider.h"
#include "platform/TextField.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

namespace {

// The number tells the components apart, so a test can check both which ones a lookup found and in
// what order.
struct Tagged : plat::Component {
    KC_COMPONENT(Tagged, plat::Component)
    explicit Tagged(int t)
        : tag(t)
    { }
    int tag;
};

// A kind of Tagged that also answers for an interface, with the interface
// second among its bases, so that its pointer is not the component's.
struct Speaker {
    using kc_self = Speaker;
    virtual ~Speaker() = default;
    virtual int say() const = 0;
};
// Registered under its own class, its base and the interface. The Speaker part lies at another
// address than the component, so a lookup has to convert the pointer; taken over as it is, say()
// would be called on the wrong part of the object.
struct LoudTagged : Tagged, Speaker {
    KC_COMPONENT_AS(LoudTagged, Tagged, Speaker)
    LoudTagged()
        : Tagged(9)
    { }
    int say() const override { return tag * 10; }
};

std::vector<int> tags(const std::vector<Tagged*>& found)
{
    std::vector<int> out;
    for (auto* t : found)
        out.push_back(t->tag);
    return out;
}

struct Tree : ::testing::Test {
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
};

} // namespace

TEST_F(Tree, LookupsFollowHierarchyOrderWithOrWithoutHidden)
{
    auto& holder = scene.root().add_child("holder");
    holder.add<Tagged>(0);
    auto& x = holder.add_child("x");
    x.add<Tagged>(1);
    auto& x1 = x.add_child("x1");
    x1.add<Tagged>(2);
    auto& y = holder.add_child("y");
    y.add<Tagged>(3);
    y.add<Tagged>(4);
    // Only the element with tag 2 is hidden; its parent and the next branch stay shown.
    x1.hide();

    EXPECT_EQ(tags(holder.find_all<Tagged>(plat::Hidden::Included)), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(tags(holder.find_all<Tagged>(plat::Hidden::Excluded)), (std::vector<int> { 0, 1, 3, 4 }));
    // The components tagged 0, 1, 3 and 4; asking for the common base must apply the same rule on
    // hidden elements.
    EXPECT_EQ(holder.find_all<plat::Component>(plat::Hidden::Excluded).size(), 4U)
        << "every component, as fast";
    EXPECT_EQ(x.find_first<Tagged>(plat::Hidden::Excluded)->tag, 1);
    // The element a search starts from counts too: its own tag 1 is no longer found.
    x.hide();
    EXPECT_EQ(x.find_first<Tagged>(plat::Hidden::Excluded), nullptr) << "a hidden root finds nothing shown";
    EXPECT_EQ(scene.find_instance<Tagged>()->tag, 0);
}

TEST_F(Tree, LookupsFindAComponentAsItsClassItsBasesAndItsInterface)
{
    auto& plain = scene.root().add_child("plain");
    plain.add<Tagged>(1);
    plain.add<plat::Label>();
    auto& loud = scene.root().add_child("loud");
    loud.add<LoudTagged>();

    EXPECT_EQ(plain.get<LoudTagged>(), nullptr) << "a base is not taken for the class that derives from it";
    // The label was added second, so it stands at index 1 of the components.
    EXPECT_EQ(plain.get<plat::Label>(), plain.components()[1].get());
    EXPECT_EQ(loud.get<Tagged>()->tag, 9);
    EXPECT_EQ(loud.get<LoudTagged>(), loud.components()[0].get());
    ASSERT_NE(scene.find_instance<Speaker>(), nullptr);
    EXPECT_EQ(scene.find_instance<Speaker>()->say(), 90) << "the interface's own pointer";
    // Tagged, the label and LoudTagged: the last answers to several types but is listed once.
    EXPECT_EQ(scene.root().find_all<plat::Component>(plat::Hidden::Included).size(), 3U);
}

TEST_F(Tree, ShownInHierarchyNeedsEveryAncestor)
{
    auto& a = scene.root().add_child("a");
    auto& b = a.add_child("b");
    a.hide();
    // Hiding the parent leaves the child's own flag alone, so showing the parent again is enough
    // to bring the child back.
    EXPECT_TRUE(b.is_shown());
    EXPECT_FALSE(b.is_shown_in_hierarchy());
    a.show();
    EXPECT_TRUE(b.is_shown_in_hierarchy());
}

TEST_F(Tree, RenderBatchReportsNewElementsOnceThenOnlyChanges)
{
    auto& panel = scene.root().add_child("infoPanel", "panel");
    auto& text = panel.add_child("infoPaneltext");
    // The quotes must be escaped to keep the JSON valid, while the angle brackets go through as
    // they are.
    auto& label = text.add<plat::Label>("<b>\"hi\"</b>");
    std::string first = scene.take_render_batch();
    EXPECT_NE(first.find("\"name\":\"infoPanel\""), std::string::npos);
    EXPECT_NE(first.find("\"kinds\":[\"label\"]"), std::string::npos);
    EXPECT_NE(first.find("\"text\":\"<b>\\\"hi\\\"</b>\""), std::string::npos) << first;
    // Taking a batch empties it; with nothing changed since, the next is an empty list.
    EXPECT_EQ(scene.take_render_batch(), "[]");
    label.set_text("x");
    std::string second = scene.take_render_batch();
    // The host already knows this element, so a change comes without the "new" mark.
    EXPECT_EQ(second.find("\"new\""), std::string::npos);
    EXPECT_NE(second.find("\"text\":\"x\""), std::string::npos);
}

// Children put in another order are walked in it and reported once, by id;
// an order that changes nothing, or names strangers, reports nothing.
TEST_F(Tree, ReorderedChildrenAreWalkedAndReportedInTheirNewOrder)
{
    auto& list = scene.root().add_child("list");
    auto& a = list.add_child("a");
    auto& b = list.add_child("b");
    auto& c = list.add_child("c");
    a.add<Tagged>(1);
    b.add<Tagged>(2);
    c.add<Tagged>(3);
    auto& stranger = scene.root().add_child("stranger");
    // Clears the first reports of all these elements, so that the next batch holds the reordering
    // alone.
    scene.take_render_batch();

    // The named children go to the front in the order given and the rest follow: a, b, c becomes
    // c, a, b. The stranger and the null are passed over.
    list.reorder_children({ &c, &stranger, nullptr, &a });
    EXPECT_EQ(tags(list.find_all<Tagged>(plat::Hidden::Included)), (std::vector<int> { 3, 1, 2 }));
    std::string batch = scene.take_render_batch();
    std::string order = "\"order\":[" + std::to_string(c.id()) + "," + std::to_string(a.id()) + ","
        + std::to_string(b.id()) + "]";
    EXPECT_NE(batch.find(order), std::string::npos) << batch;
    EXPECT_EQ(scene.take_render_batch(), "[]") << "reported once";

    // c and a already lead, with b behind them, so nothing moves.
    list.reorder_children({ &c, &a });
    EXPECT_EQ(scene.take_render_batch(), "[]") << "the same order again";
    // Being named in another element's list doesn't move an element there.
    EXPECT_EQ(stranger.parent(), &scene.root());
}

// What stands inside a hidden element reaches the host once it is shown,
// parents first and as it is by then; a panel never opened costs nothing.
TEST_F(Tree, RenderBatchHoldsBackWhatIsInsideAHiddenElement)
{
    auto& panel = scene.root().add_child("panel", "panel");
    auto& row = panel.add_child("row");
    auto& label = row.add_child("rowText").add<plat::Label>("first");
    auto& beside = scene.root().add_child("beside");
    // Hidden before the first batch is taken, so the host has never heard of the row or its text.
    panel.hide();
    std::string first = scene.take_render_batch();
    EXPECT_NE(first.find("\"name\":\"panel\""), std::string::npos) << "the hidden element itself is reported";
    EXPECT_NE(first.find("\"name\":\"beside\""), std::string::npos);
    EXPECT_EQ(first.find("\"name\":\"row\""), std::string::npos) << first;
    EXPECT_EQ(first.find("rowText"), std::string::npos);

    // The label changes before it was ever reported. The change is held back, and the first report
    // will carry the newest text instead of "first".
    label.set_text("changed while hidden");
    beside.hide();
    EXPECT_EQ(scene.take_render_batch().find("rowText"), std::string::npos);

    panel.show();
    std::string shown = scene.take_render_batch();
    // The panel was reported before, so it is looked up by its id. The comma ends the number:
    // without it, id 1 would also match 12.
    size_t at_panel = shown.find("\"id\":" + std::to_string(panel.id()) + ",");
    size_t at_row = shown.find("\"name\":\"row\"");
    size_t at_text = shown.find("\"name\":\"rowText\"");
    ASSERT_NE(at_row, std::string::npos) << shown;
    ASSERT_NE(at_text, std::string::npos) << shown;
    EXPECT_LT(at_panel, at_row);
    EXPECT_LT(at_row, at_text) << "a parent comes before its children";
    EXPECT_NE(shown.find("\"text\":\"changed while hidden\""), std::string::npos);
    // Searches on from just after the first match, so a second report of the row would be found.
    EXPECT_EQ(shown.find("\"name\":\"row\"", at_row + 1), std::string::npos) << "each element once";
    EXPECT_EQ(scene.take_render_batch(), "[]");

    // Hidden again, it stays reported: only its changes come.
    panel.hide();
    // The row was reported while the panel was open. From then on its label's changes are sent
    // even under a hidden parent, and without "new".
    label.set_text("again");
    std::string later = scene.take_render_batch();
    EXPECT_NE(later.find("\"text\":\"again\""), std::string::npos);
    EXPECT_EQ(later.find("\"new\""), std::string::npos);
}

// Lookups by name: the first in depth-first order under the element asked,
// whether one element bears the name or several.
TEST_F(Tree, FindsTheFirstDescendantOfANameDepthFirst)
{
    auto& a = scene.root().add_child("a");
    auto& b = scene.root().add_child("b");
    auto& in_b = b.add_child("twice");
    auto& only = b.add_child("once");
    auto& in_a = a.add_child("twice"); // created later, but first depth first
    EXPECT_EQ(scene.root().find_descendant("twice"), &in_a);
    // The search begins below b, so the earlier match under a plays no part.
    EXPECT_EQ(b.find_descendant("twice"), &in_b);
    EXPECT_EQ(scene.root().find_descendant("once"), &only);
    EXPECT_EQ(a.find_descendant("once"), nullptr) << "not under a";
    EXPECT_EQ(only.find_descendant("once"), nullptr) << "an element is not its own descendant";
    EXPECT_EQ(scene.root().find_descendant("none"), nullptr);
    // Asked through the scene, the root itself can be found, unlike the element a find_descendant
    // call starts from.
    EXPECT_EQ(scene.find_element("root"), &scene.root());
}

// A name comes as a literal (its length known as it is compiled), a pointer, a
// string or a view; a buffer's size is not its text's length, so none is taken.
static_assert(plat::Chars("cell_1").size() == 6, "a literal is measured as it is compiled");
// A 16-character buffer may hold only the six of "cell_1", and its size would pass for the length.
// The caller has to hand over a pointer or a string instead.
static_assert(!std::is_constructible_v<plat::Chars, char (&)[16]>);
static_assert(!std::is_constructible_v<msg::Arg, char (&)[16]>);

TEST_F(Tree, ANameIsTheSameWhicheverFormItComesIn)
{
    auto& e = scene.root().add_child("cell_1", "cell");
    // Longer than the text it holds: read through the pointer, the name must end at the
    // terminator, after six characters.
    char buffer[16] = "cell_1";
    const char* pointer = buffer;
    const std::string string = pointer;
    for (plat::Chars name : { plat::Chars("cell_1"), plat::Chars(pointer), plat::Chars(string),
             plat::Chars(std::string_view(string)) }) {
        EXPECT_EQ(std::string_view(name), "cell_1");
        EXPECT_EQ(scene.root().find_descendant(name), &e);
    }
    EXPECT_EQ(e.style(), "cell");
}

TEST_F(Tree, SliderAndDropdownRaiseEventsOnlyForUserChanges)
{
    auto& e = scene.root().add_child("s");
    auto& slider = e.add<plat::Slider>(1.0f, 20.0f, 1.0f);
    auto& d = scene.root().add_child("d").add<plat::Dropdown>(std::vector<std::string> { "Forest", "Swamp" });
    std::vector<float> slid;
    std::vector<int> chosen;
    slider.on_change([&](float v) { slid.push_back(v); });
    d.on_change([&](int i) { chosen.push_back(i); });
    scene.start();

    // Values set by code raise no event, so a handler that sets the control itself doesn't call
    // itself again.
    slider.set_value(5);
    d.set_value(7);
    EXPECT_TRUE(slid.empty());
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(d.value(), 1) << "a value past the options is clamped";

    // The user's 50 is cut to the top of the range, and the handler gets the 20 that was kept.
    scene.slide(e.id(), 50);
    scene.choose(d.element().id(), 0);
    // Out of range from the user is dropped: no event comes. This differs from set_value above,
    // which turned 7 into the last index, 1.
    scene.choose(d.element().id(), 9);
    EXPECT_EQ(slid, (std::vector<float> { 20.0f }));
    EXPECT_EQ(chosen, (std::vector<int> { 0 }));
}

TEST_F(Tree, ADisplayOnlySliderTakesNoUserMoveAndSaysSoToTheHost)
{
    auto& e = scene.root().add_child("life");
    auto& gauge = e.add<plat::Slider>(0.f, 100.f, 100.f, true);
    // Locks out the user only. The host is told as well, through "display" in the batch.
    gauge.set_input(plat::Slider::Input::DisplayOnly);
    int moves = 0;
    gauge.on_change([&](float) { ++moves; });
    scene.start();
    EXPECT_NE(scene.take_render_batch().find("\"display\":true"), std::string::npos);
    // The move is refused whole: the value stays at 100 and the handler isn't called.
    scene.slide(e.id(), 10);
    EXPECT_EQ(gauge.value(), 100);
    EXPECT_EQ(moves, 0);
    gauge.set_value(66);
    EXPECT_EQ(gauge.value(), 66) << "the system still sets it";
}

TEST_F(Tree, WhileAModalElementIsShownInputOutsideItIsIgnored)
{
    auto& outside = scene.root().add_child("outside");
    int outside_taps = 0, inside_taps = 0;
    outside.add<plat::Button>().on_click([&] { ++outside_taps; });
    auto& dialog = scene.root().add_child("dialog");
    // Modal from here on, as the dialog is shown. Its own descendants still take input, while its
    // sibling under the root doesn't.
    dialog.set_modal(true);
    dialog.add_child("answer").add<plat::Button>().on_click([&] { ++inside_taps; });
    scene.start();

    scene.click(outside.id());
    scene.click(dialog.find_descendant("answer")->id());
    EXPECT_EQ(outside_taps, 0);
    EXPECT_EQ(inside_taps, 1);
    // The lock hangs on the dialog being shown, so hiding it is enough; the modal flag stays set.
    dialog.hide();
    scene.click(outside.id());
    EXPECT_EQ(outside_taps, 1) << "a hidden modal element holds nothing";
}

TEST_F(Tree, ATextFieldTakesTheUsersTypingAsTypedUpToItsLengthInCharacters)
{
    auto& e = scene.root().add_child("name");
    // The last argument is the limit of six characters, which the cases below go past in one-byte
    // and in two-byte letters.
    auto& field = e.add<plat::TextField>(plat::TextField::Kind::Text, "Hero", 6);
    std::vector<std::string> typed;
    int submits = 0;
    field.on_change([&](const std::string& t) { typed.push_back(t); });
    field.on_submit([&] { ++submits; });
    scene.start();

    field.set_text("Aria");
    EXPECT_TRUE(typed.empty()) << "the system's own text raises nothing";
    using namespace std::string_literals;
    // Strings rather than character pointers, as one case holds a null character: a pointer would
    // end that text after "a". In the last case seven letters take 14 bytes, and the six that are
    // kept take 12, so a limit counted in bytes would cut too early.
    struct Case {
        std::string typed;
        std::string kept;
    } cases[] = {
        { "Bran", "Bran" },
        { "Brandon the Bold", "Brando" },
        // Nothing is dropped unseen: the reader of the text names what it cannot take.
        { "a\nb\tc", "a\nb\tc" },
        { "a\0b"s, "a\0b"s },
        // Characters, not bytes: six two-byte letters fit, the seventh does not.
        { "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
            "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9" },
    };
    for (auto& c : cases) {
        scene.type(e.id(), c.typed);
        EXPECT_EQ(field.text(), c.kept) << c.typed;
    }
    // One event for each text typed, also where the text was cut.
    EXPECT_EQ(typed.size(), std::size(cases));
    scene.submit(e.id());
    EXPECT_EQ(submits, 1);
}

TEST_F(Tree, StyleWordTurnsOnAndOffWithoutTouchingTheOthers)
{
    struct Case {
        const char* style;
        const char* word;
        bool on;
        const char* expected;
    };
    // Turning a word on twice must not double it, and taking one from the middle must leave a
    // single space: "a on b" becomes "a b". Words are compared whole, so "online" neither counts
    // as "on" nor loses its first letters.
    const Case cases[] = {
        { "chip", "on", true, "chip on" },
        { "chip on", "on", true, "chip on" },
        { "chip on", "on", false, "chip" },
        { "a on b", "on", false, "a b" },
        { "on", "on", false, "" },
        { "", "on", true, "on" },
        // A word that only begins another is not that word.
        { "chip online", "on", true, "chip online on" },
        { "chip online", "on", false, "chip online" },
    };
    auto& e = scene.root().add_child("flagged");
    for (const Case& c : cases) {
        // Replaces the style the case before left on the shared element, so the cases don't depend
        // on their order.
        e.set_style(c.style);
        plat::set_flag(&e, c.word, c.on);
        EXPECT_EQ(e.style(), c.expected) << '"' << c.style << "\" " << c.word << ' ' << c.on;
    }
    plat::set_flag(nullptr, "on", true); // a reference the scene left out is skipped
}
