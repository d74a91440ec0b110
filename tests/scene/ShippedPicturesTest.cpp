#include "catalogue/ContentData.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"
#include "scene/GameScene.h"

#include <filesystem>
#include <gtest/gtest.h>

// Every picture the built scene names must ship with the page: a missing one is
// a broken control or monster in the browser.
TEST(ShippedPictures, EverySpriteOfTheRealSceneIsBuilt)
{
    plat::testing::TestServices services;
    plat::Scene scene(services.services());
    scene::BuildGameScene(scene, content::BuiltinContent());
    std::vector<std::string> missing;
    for (auto* image : scene.root().find_all<plat::Image>(plat::Hidden::Included)) {
        const auto& sprite = image->sprite();
        if (!sprite.empty() && !std::filesystem::exists(std::string(KC_RES_DIR) + "/pics/" + sprite + ".svg"))
            missing.push_back(image->element().name() + ": " + sprite);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}
