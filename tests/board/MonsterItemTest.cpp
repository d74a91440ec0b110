/*
 * Checks the gallery entry that offers a monster: what showing its panel resets, and where a pick
 * goes. A click on the entry's button reaches MonsterItem::OnClick, which fills a free cell when
 * nothing is selected and replaces the selected cell's monster otherwise.
 */
#include "BoardFixture.h"

#include "board/MonsterItem.h"

#include <gtest/gtest.h>

namespace {

// The board plus a hidden gallery panel with one entry offering the third monster.
struct Gallery : BoardFixture {
    plat::Element* panel_el = nullptr;
    MonsterItem* item = nullptr;
    plat::Button* button = nullptr;
    plat::Image* picture = nullptr;

    // The base has already filled defs, so the entry can point at one. The panel is hidden before
    // start(), so the entry is first shown by the test.
    Gallery()
    {
        panel_el = &scene.root().add_child("monsterGalleryPanel");
        auto& entry = panel_el->add_child("item");
        item = &entry.add<MonsterItem>();
        item->m = defs[2];
        button = &entry.add<plat::Button>();
        button->on_click([this] { item->OnClick(); });
        picture = &entry.add_child("icon").add<plat::Image>(defs[2]->icon);
        panel_el->hide();
        start();
    }
    void pick()
    {
        panel_el->show();
        scene.click(button->element().id());
    }
};

} // namespace

TEST(GalleryEntry, IsClickableAndUntintedEachTimeItShows)
{
    Gallery g;
    for (int time = 0; time < 2; ++time) {
        // Spoils both settings while the panel is hidden; the second round shows that the reset is
        // not a one-time step.
        g.button->set_clickable(false);
        g.picture->set_tint(plat::Color::grey());
        g.panel_el->show();
        EXPECT_TRUE(g.button->clickable()) << time;
        EXPECT_EQ(g.picture->tint(), plat::Color::white()) << time;
        g.panel_el->hide();
    }
}

TEST(GalleryEntry, APickWithoutSelectionJoinsTheBoardWithTheSummonSound)
{
    Gallery g;
    // Fills cell 2, so the pick lands in cell 3 and must also bring up the lower row.
    g.board->AddNewMonsterToGroup(g.defs[0]);
    g.played().clear();
    g.pick();
    EXPECT_EQ(g.shown_cells(), "123");
    EXPECT_TRUE(g.bot_shown());
    EXPECT_EQ(g.cells[2]->monster, g.defs[2]);
    EXPECT_EQ(g.played(), (std::vector<std::string> { "summon" }));
    EXPECT_EQ(g.board->selectedCell, nullptr);
}

TEST(GalleryEntry, APickWithSelectionReplacesSilently)
{
    Gallery g;
    g.tap(1);
    g.played().clear();
    g.pick();
    EXPECT_EQ(g.shown_cells(), "1");
    EXPECT_EQ(g.cells[0]->monster, g.defs[2]);
    EXPECT_EQ(g.board->selectedCell, g.cells[0]);
    EXPECT_TRUE(g.played().empty());
}
