#pragma once

// The small board of the board tests with the dice controller beside it: the
// tray's labels, slider and slider panel, the four roll labels, the monster
// information fields of the panel controller and a stat-block library loaded
// from a text given before start().

#include "board/BoardFixture.h"
#include "catalogue/DataFormater.h"
#include "dice/DicesCtrl.h"

#include <gtest/gtest.h>

#include <string>

struct DiceFixture : BoardFixture {
    DicesCtrl* dice = nullptr;
    plat::Element* info = nullptr;

    explicit DiceFixture(const std::vector<MonsterDef>& monsters = { { "Goblin" }, { "Orc" }, { "Troll" } })
        : BoardFixture(monsters)
    {
        auto* sound = scene.find_instance<SoundController>();
        sound->soundDado = { "dado" };
        sound->soundPageClosed = { "pageClosed" };

        auto& e = scene.root().add_child("dice");
        dice = &e.add<DicesCtrl>();
        auto lbl = [&](plat::Element& parent, const char* name) {
            return &parent.add_child(name).add<plat::Label>();
        };
        dice->charInfoDmgDiceResult = lbl(e, "charInfoDmgDiceResult");
        dice->charInfoTestDiceResult = lbl(e, "charInfoTestDiceResult");
        dice->charDiceTestSum = lbl(e, "charDiceTestSum");
        dice->charDiceDmgSum = lbl(e, "charDiceDmgSum");
        dice->resultd4 = lbl(e, "resultd4");
        dice->resultd6 = lbl(e, "resultd6");
        dice->resultd8 = lbl(e, "resultd8");
        dice->resultd12 = lbl(e, "resultd12");
        dice->resultd20 = lbl(e, "resultd20");
        dice->bonus = lbl(e, "bonus");
        dice->bonusSliderPanel = &e.add_child("bonusSliderPanel");
        // Not in whole steps, so that a fraction of a bonus can be tried.
        dice->bonusSlider
            = &dice->bonusSliderPanel->add_child("bonusSlider").add<plat::Slider>(-10.f, 20.f, 0.f);
        dice->bonusSliderPanel->hide();
        dice->totalMath = lbl(e, "totalMath");
        dice->totalResult = lbl(e, "totalResult");

        info = &scene.root().add_child("charInfoPanel");
        info->hide();
        panel->charInfoPanel = info;
        panel->charIcon = &info->add_child("charIcon").add<plat::Image>();
        panel->charTittle = lbl(*info, "charTittle");
        panel->charCr = lbl(*info, "charCr");
        panel->charMClass = lbl(*info, "charMClass");
        panel->charArmorClass = lbl(*info, "charArmorClass");
        panel->charDmgRange = lbl(*info, "charDmgRange");
        panel->charInitBonus = lbl(*info, "charInitBonus");
        panel->charDesc = lbl(*info, "charDesc");
        panel->charDiceTestResult = lbl(*info, "charDiceTestResult");
        auto adv_button = [&](const char* name) {
            auto& b = info->add_child(name);
            b.add<plat::Image>();
            return &b.add<plat::Button>();
        };
        panel->advantageSet = adv_button("advantageSet");
        panel->disadvantageSet = adv_button("disadvantageSet");
        panel->normalSet = adv_button("normalSet");
        panel->color_advantageSet = kAdv;
        panel->color_disadvantageSet = kDisadv;
        panel->color_normalSet = kNormal;
        panel->fullstatsPanel = &info->add_child("fullstatsPanel");
        panel->fulldescPanel = &info->add_child("fulldescPanel");
        panel->fullstatsPanel->hide();
        panel->fulldescPanel->hide();
        panel->str = lbl(*panel->fullstatsPanel, "str");
        panel->dex = lbl(*panel->fullstatsPanel, "dex");
        panel->cons = lbl(*panel->fullstatsPanel, "cons");
        panel->inte = lbl(*panel->fullstatsPanel, "inte");
        panel->wis = lbl(*panel->fullstatsPanel, "wis");
        panel->cha = lbl(*panel->fullstatsPanel, "cha");
        panel->full_desc = lbl(*panel->fulldescPanel, "full_desc");

        scene.root().add_child("library").add<DataFormater>();
    }

    static constexpr plat::Color kAdv { 0, 1, 0, 1 };
    static constexpr plat::Color kDisadv { 1, 0, 0, 1 };
    static constexpr plat::Color kNormal { 0, 0, 1, 1 };

    // The stat-block text the library loads at the first frame.
    void library(std::string json)
    {
        services.resources.texts[DataFormater::resource_name] = std::move(json);
    }

    plat::testing::ScriptedRandom& random() { return services.random; }
    MonsterCell& cell(int n) { return *cells[static_cast<size_t>(n - 1)]; }
    Monster& monster(int n) { return *cell(n).monster; }
    // Selects a cell as a tap does, and forgets the click it makes.
    void select(int n)
    {
        tap(n);
        played().clear();
    }
    static std::string text(const plat::Label* label) { return label->text(); }
    const plat::Color& tint(plat::Button* b) const { return b->element().get<plat::Image>()->tint(); }
};

// The dice fixture started with cell 1 selected, and the monster it holds.
struct FirstCellSelected : ::testing::Test {
    DiceFixture f;
    MonsterCell* mc = nullptr;
    Monster* m = nullptr;

    // After the stat-block text, if the test gives one.
    void start_selected()
    {
        f.start();
        f.select(1);
        mc = &f.cell(1);
        m = mc->monster;
        ASSERT_NE(m, nullptr);
    }
};
