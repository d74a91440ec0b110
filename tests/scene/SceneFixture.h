#pragma once

// The whole game scene built from a test's content and driven as the host
// drives it: an input, then the frame it triggers.

#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

struct SceneFixture : ::testing::Test {
    plat::testing::TestServices services;
    std::unique_ptr<plat::Scene> scene;

    // A fresh scene over the same services, so stored preferences carry over
    // as they do across launches.
    void build(const content::ContentData& content)
    {
        scene = std::make_unique<plat::Scene>(services.services());
        scene::BuildGameScene(*scene, content);
        scene->start();
        scene->run_frame();
    }
    plat::Element& el(std::string_view name)
    {
        plat::Element* e = scene->find_element(name);
        EXPECT_NE(e, nullptr) << name;
        return *e;
    }
    void tap(std::string_view name)
    {
        scene->click(el(name).id());
        scene->run_frame();
    }
    std::string text(std::string_view label) { return el(label).get<plat::Label>()->text(); }
};
