/*
 * Builds a scene by hand that is just large enough to run the board, and gives tests plain reads
 * of what it shows. The constructor adds the elements and wires the pointers of the panel and the
 * manager; nothing runs until start(), so a test that needs more definitions adds them before that
 * call. Tests then act through tap() or the manager's own methods and read the result back through
 * the scene, the sounds played and the log. Cells are numbered from 1 in the helpers and from 0 in
 * the array.
 */
#pragma once

// A small board: the sound controller, a panel controller with the four bottom
// bar elements, a holder of monster definitions and six of the scene's own
// cells in two rows.

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/CharHolderComponent.h"
#include "catalogue/Monster.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/LayoutGroup.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Tween.h"
#include "platform/testing/TestServices.h"
#include "scene/detail/Build.h"
#include "services/SoundController.h"
#include "shell/PanelCtrl.h"

#include <array>
#include <string>
#include <vector>

struct MonsterDef {
    std::string name;
    int res { 0 };
    Monster::MONSTER_HEIGHT height { Monster::MONSTER_HEIGHT::MEDDIUM_1 };
};

inline const plat::Color kGood { 0, 1, 0, 1 };
inline const plat::Color kMedium { 1, 1, 0, 1 };
inline const plat::Color kCritical { 1, 0, 0, 1 };

struct BoardFixture {
    // Must stay declared before the scene: the scene is built from these services, and members are
    // destroyed in reverse order, so it also goes first.
    plat::testing::TestServices services;
    plat::Scene scene { services.services() };
    PanelCtrl* panel = nullptr;
    MonsterManager* board = nullptr;
    plat::Element* holder = nullptr;
    // In the order of the add_def calls: defs[0] is the first monster handed to the constructor,
    // and later calls append.
    std::vector<Monster*> defs;
    // cells[i] is cell number i + 1, so cells[2] is the cell that tap(3), bar(3) and the digit 3
    // in shown_cells() speak of.
    std::array<MonsterCell*, 6> cells {};

    // The default monsters give a name only, so their RES is 0 and a heavy hit takes the whole
    // life of 100.
    explicit BoardFixture(const std::vector<MonsterDef>& monsters = { { "Goblin" }, { "Orc" }, { "Troll" } })
    {
        auto& sound = scene.root().add_child("sound").add<SoundController>();
        sound.soundClick = { "click" };
        sound.soundDamage1 = { "damage1" };
        sound.soundSummon = { "summon" };
        sound.soundDamage2 = { "damage2" };

        auto& panel_el = scene.root().add_child("panel");
        panel = &panel_el.add<PanelCtrl>();
        panel->infoPanelBt = &panel_el.add_child("infoPanelBt").add<plat::Button>();
        panel->generatorPanelBt = &panel_el.add_child("generatorPanelBt").add<plat::Button>();
        panel->damageBtsPanel = &panel_el.add_child("damageBtsPanel");
        panel->diceBtsPanel = &panel_el.add_child("diceBtsPanel");

        holder = &scene.root().add_child("holder");
        holder->add<CharHolderComponent>();
        for (auto& m : monsters)
            add_def(*holder, m);

        auto& board_el = scene.root().add_child("board");
        board = &board_el.add<MonsterManager>();
        board->charholdComp = holder->get<CharHolderComponent>();
        board->vidaBoa = kGood;
        board->vidaMedia = kMedium;
        board->vidaCritica = kCritical;
        auto& top = board_el.add_child("top_line");
        auto& bot = board_el.add_child("bot_line");
        board->top_line = &top.add<plat::LayoutGroup>();
        board->bot_line = &bot.add<plat::LayoutGroup>();
        // Indexed by cell number less one: rows[3] puts cell 4 in the lower row, while rows[4]
        // puts cell 5 back in the upper one.
        plat::Element* rows[] = { &top, &top, &bot, &bot, &top, &bot };
        // Rows are filled in place order 1, 2, 5 and 3, 4, 6.
        for (int i : { 0, 1, 4, 2, 3, 5 })
            cells[i] = &add_cell(*rows[i], i + 1);
        board->cell_1 = cells[0];
        board->cell_2 = cells[1];
        board->cell_3 = cells[2];
        board->cell_4 = cells[3];
        board->cell_5 = cells[4];
        board->cell_6 = cells[5];
        // Starts at 1 so that the first cell stays shown; with the lower row hidden too, a fresh
        // board reads "1".
        for (int i = 1; i < 6; ++i)
            cells[i]->element().hide();
        bot.hide();
    }

    // Texts are derived from the name, so "b" gets the icon "b-icon" and the controller "b-anim",
    // which tests compare against. Pass another definition's element as the parent to nest one.
    Monster& add_def(plat::Element& parent, const MonsterDef& def)
    {
        auto& m = parent.add_child(def.name).add<Monster>();
        m.name = def.name;
        m.icon = def.name + "-icon";
        m.animator_controller = def.name + "-anim";
        m.bonus_dmg_res = def.res;
        m.monsterHeight = def.height;
        defs.push_back(&m);
        return m;
    }

    // The scene's own cell, as the app builds it.
    MonsterCell& add_cell(plat::Element& row, int number)
    {
        return scene::detail::BuildCell(row, number, nullptr);
    }

    // The frame is part of the set-up: some components, the stat library among them, do their
    // loading in the first frame and not in the scene's start.
    void start()
    {
        scene.start();
        scene.run_frame();
    }

    // A tap on the cell, as the host delivers it.
    void tap(int cell) { scene.click(cells[static_cast<size_t>(cell - 1)]->element().id()); }

    // One digit for each shown cell, in rising order: cells 1, 3 and 4 give "134", and none gives
    // an empty string.
    std::string shown_cells() const
    {
        std::string out;
        for (int i = 0; i < 6; ++i)
            if (cells[static_cast<size_t>(i)]->element().is_shown())
                out += static_cast<char>('1' + i);
        return out;
    }
    bool top_shown() const { return board->top_line->element().is_shown(); }
    bool bot_shown() const { return board->bot_line->element().is_shown(); }
    // 1 when the damage bar and the information button are up, 0 for the dice
    // bar and the generator button, -1 for any mix.
    int bar_mode() const
    {
        bool info = panel->infoPanelBt->element().is_shown();
        bool gen = panel->generatorPanelBt->element().is_shown();
        bool dmg = panel->damageBtsPanel->is_shown();
        bool dice = panel->diceBtsPanel->is_shown();
        if (info && dmg && !gen && !dice)
            return 1;
        if (!info && !dmg && gen && dice)
            return 0;
        return -1;
    }
    // Needs both the tween enabled and its element shown. Hidden elements are searched as well, so
    // a cell that has died can still be asked.
    bool blinking(int cell) const
    {
        auto* tween
            = cells[static_cast<size_t>(cell - 1)]->element().find_first<plat::Tween>(plat::Hidden::Included);
        return tween->element().is_shown() && tween->enabled();
    }
    plat::Slider& bar(int cell) const
    {
        return *cells[static_cast<size_t>(cell - 1)]->element().find_first<plat::Slider>(
            plat::Hidden::Included);
    }
    // The live list, not a copy: tests clear it just before the step whose sounds they check.
    std::vector<std::string>& played() { return services.audio.played; }
    std::vector<std::string>& log() { return services.log.lines; }
};
