// The gallery's search and its page markers in the game scene, driven as the
// host drives them: typing into the field, tapping chips, entries and markers.

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/Monster.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "scene/SceneHarness.h"
#include "shell/PanelCtrl.h"

namespace {

// Pages name monsters by their position in c.monsters, the number noted after each line, so a
// monster inserted in the middle shifts the pages and the indices the tests expect. The challenges
// and types are spread so that a band, a type and a text each cut the list differently.
content::ContentData SearchContent()
{
    content::ContentData c;
    auto monster = [&c](std::string name, float cr, std::string type) {
        c.monsters.push_back(TestMonster(std::move(name), cr, std::move(type)));
    };
    monster("Goblin", 0.25f, "humanoid"); // 0
    monster("Hobgoblin", 0.5f, "humanoid"); // 1
    monster("Ogre", 2, "giant"); // 2
    monster("Ghoul", 1, "undead"); // 3
    monster("Goblin Boss", 1, "humanoid"); // 4
    monster("Lich", 21, "undead"); // 5
    monster("Goblin Hero", 3, "humanoid"); // 6: generator only, off the gallery
    c.monsters.back().is_in_generator_only = true;
    c.gallery_pages.push_back({ "Greenskins", { 0, 1, 4 } });
    c.gallery_pages.push_back({ "Big", { 2 } });
    c.gallery_pages.push_back({ "Dead", { 3, 5, 3 } }); // a monster twice on the pages is one result
    return c;
}

// Each test starts with the gallery open on its first page and one monster already in cell 1. The
// two pointers belong to the scene and are valid only as long as it lives.
struct Search : ::testing::Test, SceneHarness {
    MonsterManager* board = nullptr;
    PanelCtrl* panel = nullptr;

    void SetUp() override
    {
        make(SearchContent());
        scene->start();
        scene->run_frame();
        board = scene->find_instance<MonsterManager>();
        panel = scene->find_instance<PanelCtrl>();
        tap("galleryIcon");
    }

    // On screen: the element and all that hold it shown.
    bool visible(std::string_view name) { return el(name).is_shown_in_hierarchy(); }
    // Replaces the field's whole text instead of adding to it, so an empty string clears the
    // field. The frame run afterwards brings the results up to date before a test reads them.
    void type(const std::string& text)
    {
        scene->type(el("searchField").id(), text);
        scene->run_frame();
    }
    // The names of the results shown, in their order.
    std::vector<std::string> results()
    {
        std::vector<std::string> out;
        // Entries that are not on screen are skipped, so the list holds what a user sees. A title
        // starts with the monster's name and a comma, and the cut at the first comma means test
        // names must not contain one.
        for (auto& child : el("searchGrid").children())
            if (child->is_shown_in_hierarchy())
                out.push_back(child->title().substr(0, child->title().find(',')));
        return out;
    }
    // The result entry showing name.
    std::string result(const std::string& name)
    {
        // The comma belongs to the match: without it "Goblin" would also accept the entry of
        // "Goblin Boss". The element name returned serves for tapping and, with "_cr" added, for
        // reading the entry's challenge label. Hidden entries are not skipped here, so call it
        // while the monster is among the results.
        for (auto& child : el("searchGrid").children())
            if (child->title().rfind(name + ",", 0) == 0)
                return child->name();
        ADD_FAILURE() << "no result entry for " << name;
        return {};
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(Search, TypingListsTheGalleryMonstersByNameInPlaceOfThePage)
{
    EXPECT_TRUE(visible("rosterPage_0"));
    EXPECT_FALSE(visible("searchResults"));
    type("gob");
    // The text may stand anywhere in a name, which is how "gob" finds Hobgoblin. Goblin Hero
    // matches too but is marked generator only.
    EXPECT_EQ(results(), (Names { "Goblin", "Goblin Boss", "Hobgoblin" }))
        << "name order, generator-only left out";
    EXPECT_EQ(text("searchSummary"), "3 monsters");
    EXPECT_FALSE(visible("galleryPages"));
    EXPECT_FALSE(visible("galleryNav"));
    EXPECT_TRUE(visible("searchClearBt"));
    EXPECT_EQ(text(result("Goblin Boss") + "_cr"), "CR 1");
    EXPECT_EQ(text(result("Goblin") + "_cr"), "CR 1/4");

    // The words are looked for separately: "Goblin Boss" does not contain "gob bo" as one piece,
    // but it has both "gob" and "bo". Goblin and Hobgoblin lack "bo" and drop out.
    type("gob bo");
    EXPECT_EQ(results(), (Names { "Goblin Boss" }));
    EXPECT_EQ(text("searchSummary"), "1 monster");
    type("xyz");
    EXPECT_EQ(results(), Names {});
    EXPECT_EQ(text("searchSummary"), "No monster matches");
    // Upper case finds the same monster, as case does not count. Page "Dead" lists index 3 twice,
    // yet one entry comes out.
    type("GHOUL");
    EXPECT_EQ(results(), (Names { "Ghoul" })) << "listed once though it stands twice on the pages";
}

TEST_F(Search, TheExactNameLeadsThenNamesStartingWithTheWords)
{
    type("goblin");
    EXPECT_EQ(results(), (Names { "Goblin", "Goblin Boss", "Hobgoblin" }));
    // Another search in between changes the list, so the next one has to build its order anew and
    // not keep what was there.
    type("ghoul");
    type("gob");
    EXPECT_EQ(results(), (Names { "Goblin", "Goblin Boss", "Hobgoblin" }));
    // Only Ogre starts with "o", so it goes ahead of Ghoul although it comes later in the
    // alphabet. Lich has no "o" and is missing.
    type("o");
    EXPECT_EQ(results(), (Names { "Ogre", "Ghoul", "Goblin", "Goblin Boss", "Hobgoblin" }))
        << "a name that starts with the text first, then the rest by name";
    type("");
    type("o");
    EXPECT_EQ(results(), (Names { "Ogre", "Ghoul", "Goblin", "Goblin Boss", "Hobgoblin" }))
        << "the same order after the search was cleared";
}

TEST_F(Search, QuickFiltersAloneListTheirWholeBandAndType)
{
    tap("searchBand_0");
    // The band includes its upper end: Ghoul and Goblin Boss at 1 are listed with Goblin at 1/4
    // and Hobgoblin at 1/2. No text is needed for a filter to open the results.
    EXPECT_EQ(results(), (Names { "Ghoul", "Goblin", "Goblin Boss", "Hobgoblin" }));
    EXPECT_EQ(el("searchBand_0").style(), "chip on");
    EXPECT_EQ(el("searchBand_0").title(), "Challenge 0-1, on");
    tap("searchBand_1");
    EXPECT_EQ(results(), (Names { "Ogre" })) << "one band at a time";
    EXPECT_EQ(el("searchBand_0").style(), "chip");
    tap("searchBand_1");
    EXPECT_FALSE(visible("searchResults")) << "the same chip again lifts the filter";
    EXPECT_TRUE(visible("rosterPage_0"));

    auto& types = *el("searchType").get<plat::Dropdown>();
    // The choices come from the content's types, each once, capitalised and sorted after "Any
    // type". The numbers passed to choose are positions in this list, so 3 is Undead and 0 lifts
    // the filter.
    EXPECT_EQ(types.options(), (Names { "Any type", "Giant", "Humanoid", "Undead" }));
    scene->choose(el("searchType").id(), 3);
    scene->run_frame();
    EXPECT_EQ(results(), (Names { "Ghoul", "Lich" }));
    // Band, type and text narrow the list together. Undead leaves Ghoul and Lich, band 4 keeps
    // only Lich at 21, and "gh" then leaves nothing because Lich does not contain it.
    tap("searchBand_4");
    EXPECT_EQ(results(), (Names { "Lich" }));
    type("gh");
    EXPECT_EQ(results(), Names {});
    type("");
    EXPECT_EQ(results(), (Names { "Lich" })) << "an empty field with a filter on keeps the filter's list";
}

TEST_F(Search, APickIsTheGallerysPick)
{
    type("ogre");
    // Drops the sounds of earlier taps, since the whole list is compared below: the pick must play
    // "summon" and nothing else.
    services.audio.played.clear();
    tap(result("Ogre"));
    // Cell 1 is taken from the start, so the added monster lands in cell 2.
    EXPECT_TRUE(el("cell_2").is_shown());
    EXPECT_EQ(el("cell_2").get<MonsterCell>()->monster->name, "Ogre");
    EXPECT_EQ(services.audio.played, (std::vector<std::string> { "summon" }));
    EXPECT_EQ(text("notfBotGallerytext"), "Ogre joins the fight");
    EXPECT_TRUE(visible("monsterGalleryPanel")) << "an add keeps the gallery and the results open";
    EXPECT_EQ(results(), (Names { "Ogre" }));

    // With a cell selected the pick replaces its monster and closes the gallery.
    tap("closeGalleryBt");
    tap("cell_1");
    tap("galleryIcon");
    type("lich");
    tap(result("Lich"));
    EXPECT_EQ(el("cell_1").get<MonsterCell>()->monster->name, "Lich");
    EXPECT_EQ(board->selectedCell, el("cell_1").get<MonsterCell>());
    EXPECT_FALSE(el("monsterGalleryPanel").is_shown());
}

TEST_F(Search, ClearingReturnsToThePageThatWasShown)
{
    // Leaves the first page, so that coming back to the page shown before can be told from
    // starting over at page 0.
    tap("nextPageBt");
    ASSERT_TRUE(visible("rosterPage_1"));
    type("gh");
    EXPECT_FALSE(visible("rosterPage_1"));
    type("");
    EXPECT_TRUE(visible("rosterPage_1"));
    EXPECT_FALSE(visible("rosterPage_0"));
    EXPECT_TRUE(visible("galleryNav"));
    EXPECT_FALSE(visible("searchResults"));
    EXPECT_FALSE(visible("searchClearBt"));

    type("gh");
    tap("searchBand_0");
    // No frame is run after this choice; the tap on the next line runs it. That one tap has to
    // reset text, type and band together.
    scene->choose(el("searchType").id(), 3);
    tap("searchClearBt");
    EXPECT_TRUE(visible("rosterPage_1"));
    EXPECT_EQ(el("searchField").get<plat::TextField>()->text(), "");
    EXPECT_EQ(el("searchType").get<plat::Dropdown>()->value(), 0);
    EXPECT_EQ(el("searchBand_0").style(), "chip");

    // The gallery opens without a search, on the page shown last.
    type("gh");
    // The gallery is closed with "gh" still in the field, so the empty field after reopening shows
    // that the search was dropped and not merely hidden.
    tap("closeGalleryBt");
    tap("galleryIcon");
    EXPECT_EQ(el("searchField").get<plat::TextField>()->text(), "");
    EXPECT_TRUE(visible("rosterPage_1"));
    EXPECT_FALSE(visible("searchResults"));
}

TEST_F(Search, AMarkerTapOpensItsPageAndTheMarkersFollow)
{
    const plat::Color unselected = panel->unselectedRosterColor;
    // Markers are held in page order, so a page's index finds its marker. The tint tells the
    // state: white for the page shown, the controller's own unselected colour for the others.
    auto marker = [&](int p) { return panel->roster_pages_refs[static_cast<size_t>(p)]->tint(); };
    tap("rosterMarker_2");
    EXPECT_TRUE(visible("rosterPage_2"));
    EXPECT_FALSE(visible("rosterPage_0"));
    EXPECT_EQ(marker(2), plat::Color::white());
    EXPECT_EQ(marker(0), unselected);
    EXPECT_EQ(el("rosterMarker_2").title(), "Page 3: Dead");
    // Page 2 is the last of three, so the next page wraps round to page 0.
    tap("nextPageBt");
    EXPECT_TRUE(visible("rosterPage_0")) << "paging goes on from the page the marker opened";
    EXPECT_EQ(marker(0), plat::Color::white());
    EXPECT_EQ(marker(2), unselected);

    // With three pages the valid indices are 0 to 2. These two calls try the first index past the
    // end and the one before the start, and neither may move the page or the markers.
    panel->GoToRoosterPage(3);
    panel->GoToRoosterPage(-1);
    EXPECT_TRUE(visible("rosterPage_0")) << "an index without a page does nothing";
    EXPECT_EQ(marker(0), plat::Color::white());
}
