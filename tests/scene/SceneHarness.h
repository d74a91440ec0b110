#pragma once

// The whole app's scene over the test doubles, as the host drives it: what the
// scene tests share. A test builds the scene its own way (content, stored
// values, settings before the start) and then finds elements by name and taps
// them as the host delivers a tap.

#include "catalogue/DataFormater.h"
#include "platform/Element.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A content monster with a picture and a motion that ship, rolling 1 to 6.
inline content::MonsterSpec TestMonster(std::string name)
{
    content::MonsterSpec m;
    m.name = std::move(name);
    m.icon = "goblin-head";
    m.animation = "bob";
    m.min_dmg = 1;
    m.max_dmg = 6;
    return m;
}

// The same with a challenge and a creature type, for what searches or sorts by them.
inline content::MonsterSpec TestMonster(std::string name, float cr, std::string type)
{
    content::MonsterSpec m = TestMonster(std::move(name));
    m.cr = cr;
    m.creature_type = std::move(type);
    return m;
}

struct SceneHarness {
    plat::testing::TestServices services;
    std::unique_ptr<plat::Scene> scene;

    // A new scene with the app built into it, not started yet.
    plat::Scene& make(const content::ContentData& content)
    {
        scene = std::make_unique<plat::Scene>(services.services());
        scene::BuildGameScene(*scene, content);
        return *scene;
    }

    plat::Element& el(std::string_view name)
    {
        plat::Element* e = scene->find_element(name);
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }
    bool shown(std::string_view name) { return el(name).is_shown(); }
    // What the label of that name says.
    std::string text(std::string_view name) { return el(name).get<plat::Label>()->text(); }

    // A tap as the host delivers it, followed by the frame it triggers.
    void tap(std::string_view name)
    {
        scene->click(el(name).id());
        scene->run_frame();
    }

    // The app started as a returning user opens it, its first two frames run
    // to their ends (where the fight's stored copy is written and read).
    void start_returning(const content::ContentData& content)
    {
        services.prefs.set_int("TimesAppWasOpened", 1);
        make(content);
        scene->start();
        full_frame();
        full_frame();
    }
    // The same, with these stat blocks and one gallery page of the test
    // monsters named, in that order.
    void start_with_stat_blocks(std::string blocks, std::initializer_list<const char*> names)
    {
        services.resources.texts[DataFormater::resource_name] = std::move(blocks);
        content::ContentData c;
        std::vector<int> page;
        for (const char* name : names) {
            page.push_back(static_cast<int>(c.monsters.size()));
            c.monsters.push_back(TestMonster(name));
        }
        c.gallery_pages.push_back({ "Test", std::move(page) });
        start_returning(c);
    }
    // One frame as the host runs it, its end included.
    void full_frame()
    {
        scene->run_frame();
        scene->end_of_frame();
    }
    // A tap, and the end of its frame.
    void tap_to_end(std::string_view name)
    {
        tap(name);
        scene->end_of_frame();
    }
};
