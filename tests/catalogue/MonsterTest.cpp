/*
 * Checks that a Monster takes a damage resistance from its class when its content gives none, and
 * what a bare Monster starts with. The definitions are added to a scene and filled before it
 * starts, since the class default is applied by the first frame and not by start().
 */
#include "catalogue/Monster.h"
#include "platform/Scene.h"
#include "platform/testing/TestServices.h"

#include <gtest/gtest.h>

using MC = Monster::MONSTER_CLASS;

TEST(Monster, ClassDefaultResistanceBeforeTheFirstFrame)
{
    // Content wins over the class: EPIC with 1 stays 1, not 3. A number outside the enum has no
    // default, so 7 leaves 0 and -1 keeps 5.
    struct Case {
        MC cls;
        int content_res;
        int res;
    } cases[] = {
        { MC::BASIC, 0, 0 },
        { MC::AVERAGE, 0, 1 },
        { MC::SUPERIOR, 0, 2 },
        { MC::EPIC, 0, 3 },
        { MC::EPIC, 1, 1 },
        { MC::BASIC, 2, 2 },
        { MC::LEGENDARY, 0, 4 },
        { static_cast<MC>(7), 0, 0 },
        { static_cast<MC>(-1), 5, 5 },
    };
    plat::testing::TestServices services;
    plat::Scene scene(services.services());
    std::vector<Monster*> defs;
    for (auto& c : cases) {
        auto& m = scene.root().add_child("m").add<Monster>();
        m.monsterClass = c.cls;
        m.bonus_dmg_res = c.content_res;
        defs.push_back(&m);
    }
    scene.start();
    EXPECT_EQ(defs[3]->bonus_dmg_res, 0) << "not before the first frame";
    scene.run_frame();
    for (size_t i = 0; i < defs.size(); ++i)
        EXPECT_EQ(defs[i]->bonus_dmg_res, cases[i].res) << "case " << i;
}

TEST(Monster, ConstructionDefaults)
{
    Monster m;
    EXPECT_EQ(m.desc, " ... ");
    EXPECT_EQ(m.max_life(), 100);
}
