// The players' view in the built scene: what the players may see after each
// change (words for life, numbered names, conditions, who fell), what they
// never see (a hidden monster, numbers unless the game master shows the
// bars), and that nothing is sent or stored until the view is used.

#include "../scene/SceneHarness.h"
#include "board/MonsterCell.h"
#include "fight/FightKeeper.h"
#include "platform/Label.h"
#include "playerview/PlayerState.h"
#include "playerview/PlayerViewCtrl.h"
#include "shell/PanelCtrl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Link = plat::PlayerChannel::Link;

content::ContentData ViewContent()
{
    content::ContentData c;
    for (const char* name : { "Goblin", "Orc" }) {
        content::MonsterSpec m = TestMonster(name);
        m.cr = 0.25f;
        c.monsters.push_back(m);
    }
    c.gallery_pages.push_back({ "Greenskins", { 0, 1 } });
    return c;
}

struct PlayerView : ::testing::Test, SceneHarness {
    void SetUp() override { start_returning(ViewContent()); }

    void tap(std::string_view name) { tap_to_end(name); }
    void pick(int entry)
    {
        tap("galleryIcon");
        tap("galleryItem_0_" + std::to_string(entry));
        el("monsterGalleryPanel").hide();
    }
    void open_view()
    {
        tap("optionsBt");
        tap("playerViewOptionsBt");
        tap("openPlayerViewBt");
        el("playerViewPanel").hide();
        el("optionsPanel").hide();
    }
    // Selects the cell and hits until it leaves the board. The loop has no limit of its own, so n
    // must be a monster that heavy hits bring down.
    void kill(int n)
    {
        tap("cell_" + std::to_string(n));
        while (el("cell_" + std::to_string(n)).is_shown())
            tap("heavyHitBt");
    }
    // With nothing published the expectation fails the test without stopping it, and a null value
    // comes back. Indexing that by key gives null again, so order() then returns an empty text.
    nlohmann::json last()
    {
        EXPECT_FALSE(services.players.published.empty());
        return services.players.published.empty() ? nlohmann::json()
                                                  : nlohmann::json::parse(services.players.published.back());
    }
    // The order as "name:life" words, the current one marked with a star.
    std::string order()
    {
        std::string out;
        // The loop walks a part of this value, so it is held by name: a temporary from last()
        // could be gone before the first step.
        nlohmann::json state = last();
        for (const auto& c : state["order"]) {
            out += (out.empty() ? "" : ",") + c["name"].get<std::string>();
            // c is const, and reading an absent key of a const object is not allowed, so an
            // optional key is asked for first.
            if (c.contains("life"))
                out += ":" + c["life"].get<std::string>();
            if (c["current"].get<bool>())
                out += "*";
        }
        return out;
    }
};

} // namespace

TEST(PlayerState, LifeInWordsAtEachBound)
{
    struct Case {
        int life;
        const char* word;
    };
    // Both sides of each border: 51 is the last Hurt and 50 the first Bloodied. At 0 the word is
    // empty text, not a null pointer, which EXPECT_STREQ would tell apart.
    for (const Case& c :
        { Case { 100, "Unhurt" }, Case { 99, "Hurt" }, Case { 51, "Hurt" }, Case { 50, "Bloodied" },
            Case { 26, "Bloodied" }, Case { 25, "Near death" }, Case { 1, "Near death" }, Case { 0, "" } })
        EXPECT_STREQ(playerview::LifeWord(c.life), c.word) << c.life;
}

TEST_F(PlayerView, NothingIsSentOrStoredUntilTheViewIsUsed)
{
    pick(0);
    tap("cell_1");
    tap("heavyHitBt");
    tap("nextRoundBt");
    tap("undoBt");
    EXPECT_TRUE(services.players.published.empty());
    EXPECT_EQ(services.players.windows, 0);
    EXPECT_TRUE(services.players.connected.empty());
    EXPECT_FALSE(services.prefs.get_text(PlayerViewCtrl::kStoredKey).has_value());
}

TEST_F(PlayerView, TheViewFollowsHitsADeathAConditionAndAnUndo)
{
    pick(0);
    open_view();
    EXPECT_EQ(services.players.windows, 1);
    EXPECT_EQ(order(), "Goblin 1:Unhurt,Goblin 2:Unhurt");
    EXPECT_EQ(last()["round"], 0);

    tap("cell_2");
    tap("heavyHitBt"); // 100 - 100 / 1: a goblin dies of one heavy hit
    // The dead leave the order and are named in "fallen" instead. Goblin 1 keeps its number though
    // it now stands alone.
    EXPECT_EQ(order(), "Goblin 1:Unhurt");
    EXPECT_EQ(last()["fallen"], nlohmann::json::array({ "Goblin 2 falls" }));
    tap("undoBt");
    EXPECT_EQ(order(), "Goblin 1:Unhurt,Goblin 2:Unhurt");
    EXPECT_TRUE(last()["fallen"].empty()) << "an undone death is no fall";

    tap("cell_1");
    tap("weakHitBt");
    EXPECT_EQ(order(), "Goblin 1:Hurt,Goblin 2:Unhurt");
    tap("infoPanelBt");
    tap("conditionBt_poisoned");
    EXPECT_EQ(last()["order"][0]["conditions"], nlohmann::json::array({ "Poisoned" }));

    el("charInfoPanel").hide();
    tap("clearSelectionBt");
    // The rolls are drawn in board order, 5 for Goblin 1 and 15 for Goblin 2. Two goblins share
    // one bonus, so the second leads the round.
    services.random.push_int(5);
    services.random.push_int(15);
    tap("nextRoundBt");
    EXPECT_EQ(last()["round"], 1);
    EXPECT_EQ(order(), "Goblin 2:Unhurt*,Goblin 1:Hurt");
    // Goes through all the messages sent so far, since a number in an earlier one would have
    // reached the players too.
    for (const std::string& text : services.players.published)
        EXPECT_EQ(text.find("percent"), std::string::npos) << "no number without the life bars: " << text;
}

TEST_F(PlayerView, AHiddenMonsterIsInNoMessageNotEvenItsTurnOrItsFall)
{
    pick(0);
    tap("cell_2");
    tap("infoPanelBt");
    tap("hiddenFromPlayersBt");
    EXPECT_NE(el("hiddenFromPlayersBt").style().find("on"), std::string::npos);
    el("charInfoPanel").hide();
    tap("clearSelectionBt");
    // Hiding has to come before this: a view opened earlier would already have sent Goblin 2, and
    // the search through all messages below would find it.
    open_view();
    services.random.push_int(5);
    services.random.push_int(15);
    tap("nextRoundBt"); // Goblin 2 acts first
    ASSERT_EQ(last()["round"], 1);
    EXPECT_EQ(order(), "Goblin 1:Unhurt");
    EXPECT_TRUE(last()["current"].is_null()) << "the turn of a hidden monster marks nobody";
    kill(2);
    for (const std::string& text : services.players.published)
        EXPECT_EQ(text.find("Goblin 2"), std::string::npos) << text;
    EXPECT_TRUE(last()["fallen"].empty());
}

TEST_F(PlayerView, LifeBarsShowThePercentOnlyOnceChosen)
{
    open_view();
    tap("cell_1");
    tap("weakHitBt");
    EXPECT_FALSE(last()["order"][0].contains("percent"));
    tap("optionsBt");
    tap("playerViewOptionsBt");
    tap("showLifeBarsBt");
    // The switch itself sends the fight again, as no hit lies between the two checks. One weak hit
    // left 66 of 100.
    EXPECT_EQ(last()["order"][0]["percent"], 66);
    EXPECT_TRUE(last()["bars"].get<bool>());
}

TEST_F(PlayerView, APlayerWindowThatAsksGetsTheFightAndTheViewGoesOn)
{
    ASSERT_TRUE(services.players.listener.asked);
    // Plays the part of a player window that has just opened. The callback is there from the
    // start, before the game master has touched the view.
    services.players.listener.asked();
    EXPECT_EQ(order(), "Goblin:Unhurt");
    size_t sent = services.players.published.size();
    tap("cell_1");
    EXPECT_EQ(services.players.published.size(), sent) << "a selection changes nothing the players see";
    tap("weakHitBt");
    EXPECT_EQ(order(), "Goblin:Hurt");
}

TEST_F(PlayerView, ASharedRoomShowsItsCodeAndComesBackAfterAReload)
{
    tap("optionsBt");
    tap("playerViewOptionsBt");
    tap("sharePlayerViewBt");
    EXPECT_EQ(services.players.connected, "s1");
    EXPECT_FALSE(el("playerViewQr").is_shown()) << "no link before the relay names the room";
    services.players.listener.link(Link::Online, "room1", "ABC234");
    EXPECT_EQ(el("playerViewCode").get<plat::Label>()->text(), "Code ABC234");
    EXPECT_EQ(el("playerViewLink").get<plat::Label>()->text(), "play.html#room=room1");
    EXPECT_TRUE(el("playerViewQr").is_shown());
    EXPECT_EQ(services.players.qr, "play.html#room=room1 as player-view-qr-room1");
    EXPECT_FALSE(services.players.published.empty()) << "the relay gets the state as soon as it is there";

    // A reload takes the room up again: the players' links keep working.
    services.players = {};
    // The preferences outlive the scene, so the s1 of the new connection comes from the stored
    // record; nobody taps the share button again.
    scene.reset();
    start_returning(ViewContent());
    full_frame();
    EXPECT_EQ(services.players.connected, "s1");
    EXPECT_FALSE(services.players.published.empty());

    tap("optionsBt");
    tap("playerViewOptionsBt");
    tap("stopSharingBt");
    EXPECT_TRUE(services.players.connected.empty());
    // The record itself stays after sharing stops, but it no longer holds s1.
    EXPECT_EQ(services.prefs.get_text(PlayerViewCtrl::kStoredKey)->find("s1"), std::string::npos);
}

TEST_F(PlayerView, AnUnreadableRecordIsKeptAsideAndTheViewStartsFresh)
{
    // Cut off in the middle, so it cannot be parsed. The scene already running has done its
    // reading; the one started below meets this text.
    services.prefs.set_text(PlayerViewCtrl::kStoredKey, "{\"bars\":");
    scene.reset();
    start_returning(ViewContent());
    EXPECT_EQ(services.prefs.get_text(PlayerViewCtrl::kUnreadableKey), "{\"bars\":");
    EXPECT_FALSE(services.prefs.get_text(PlayerViewCtrl::kStoredKey).has_value());
    EXPECT_NE(PanelCtrl::instance->notfBottomtext->text().find("could not be read"), std::string::npos);
    EXPECT_TRUE(services.players.connected.empty());
}
