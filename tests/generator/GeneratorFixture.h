#pragma once

// The real game scene built from a small content of our own: monsters with the
// challenge ratings a case needs, their groups and environments. The random
// source is scripted, so a case names every draw of a run.

#include "board/MonsterCell.h"
#include "board/MonsterManager.h"
#include "catalogue/ContentData.h"
#include "catalogue/Monster.h"
#include "generator/Generator.h"
#include "platform/Dropdown.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"
#include "shell/PanelCtrl.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mon {
    std::string name;
    float cr;
};

struct Env {
    std::string name;
    std::vector<int> groups;
    std::string map { "forest" };
};

inline content::ContentData MakeContent(const std::vector<Mon>& monsters,
    const std::vector<content::GroupSpec>& groups, const std::vector<Env>& envs)
{
    content::ContentData c;
    for (const Mon& m : monsters) {
        content::MonsterSpec entry;
        entry.name = m.name;
        entry.icon = "goblin-head";
        entry.animation = "bob";
        entry.cr = m.cr;
        c.monsters.push_back(entry);
    }
    c.groups = groups;
    for (const Env& e : envs)
        c.environments.push_back({ e.name, e.map, e.groups });
    c.gallery_pages.push_back({ "All", { 0 } });
    return c;
}

struct GenScene {
    plat::testing::TestServices services;
    std::unique_ptr<plat::Scene> scene;
    Generator* gen = nullptr;
    MonsterManager* board = nullptr;
    PanelCtrl* panel = nullptr;

    explicit GenScene(const content::ContentData& content) { build(content); }

    // A fresh scene over the same services: a restart that keeps the stored keys.
    void build(const content::ContentData& content)
    {
        gen = nullptr;
        board = nullptr;
        panel = nullptr;
        scene.reset();
        scene = std::make_unique<plat::Scene>(services.services());
        scene::BuildGameScene(*scene, content);
        scene->start();
        scene->run_frame();
        gen = scene->find_instance<Generator>();
        board = scene->find_instance<MonsterManager>();
        panel = scene->find_instance<PanelCtrl>();
    }

    // One run: the margin draw, then the group draw and the members' random
    // picks in order. Returns the log lines the run wrote.
    std::vector<std::string> generate(
        float party_lvl, float margin_draw, std::initializer_list<int> ints = { 0 })
    {
        gen->party_lvl = party_lvl;
        services.random.push_float(margin_draw);
        services.random.push_ints(ints);
        size_t mark = services.log.lines.size();
        services.audio.played.clear();
        gen->Generate();
        return { services.log.lines.begin() + static_cast<long>(mark), services.log.lines.end() };
    }

    // The monsters standing on the board, in cell order.
    std::vector<std::string> on_board() const
    {
        std::vector<std::string> out;
        for (MonsterCell* c :
            { board->cell_1, board->cell_2, board->cell_3, board->cell_4, board->cell_5, board->cell_6 })
            if (c->element().is_shown())
                out.push_back(c->monster ? c->monster->name : "?");
        return out;
    }

    plat::Element& el(std::string_view name) const { return *scene->find_element(name); }
    bool notification_shown() const { return panel->notfBottomPanel->is_shown(); }
    std::string notification() const { return panel->notfBottomtext->text(); }
    std::vector<std::string>& played() { return services.audio.played; }
};

inline long Count(const std::vector<std::string>& lines, const std::string& prefix)
{
    return std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

inline std::string FirstWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            return l;
    return "(none)";
}
