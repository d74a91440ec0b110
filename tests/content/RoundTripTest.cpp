// The generated source, compiled: what the app reads back must be what the builder
// made from the content, byte for byte, for names and texts full of quotes,
// backslashes, line breaks and non-ASCII letters.

#include "ContentBuilder.h"

#include <gtest/gtest.h>

namespace {

// Rebuilds in memory the content that the compiled source is compared with, so both must come from
// the same input files and the same coverage setting.
builder::BuildResult build_fixture()
{
    builder::Problems problems;
    auto srd = builder::read_json_file(KC_SRD_JSON, problems);
    auto icons = builder::IconSet::from_json(builder::read_json_file(KC_ICONS_JSON, problems), problems);
    auto sources = builder::load_sources(KC_FIXTURE_DIR, problems);
    // Animations are read from the stylesheet, so they are filled in after the sources are loaded
    // and before the build uses them.
    sources.animations = builder::read_animations(KC_STYLES_CSS, problems);
    // An ASSERT cannot be used here, since it returns without a value from a function that must
    // return one. Problems of the reading steps are checked here; those of the build itself travel
    // in the result and are checked by the caller.
    EXPECT_TRUE(problems.empty());
    return builder::build_content(sources, srd, icons, builder::SrdCoverage::Partial);
}

TEST(RoundTrip, CompiledContentEqualsTheBuiltRecords)
{
    auto built = build_fixture();
    ASSERT_TRUE(built.ok()) << built.problems.front();
    // Refers into built, which therefore has to live until the last comparison.
    const auto& want = built.data;
    const auto& got = content::BuiltinContent();

    // The sizes are asserted before each loop because the loop indexes both lists by the wanted
    // size, and a shorter compiled list would be read past its end.
    ASSERT_EQ(got.monsters.size(), want.monsters.size());
    for (std::size_t i = 0; i < want.monsters.size(); ++i) {
        // Fields are compared one by one, so a field added to the record is not covered until it
        // gets a line here.
        const auto& a = got.monsters[i];
        const auto& b = want.monsters[i];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.ref_name, b.ref_name);
        EXPECT_EQ(a.has_desc, b.has_desc);
        EXPECT_EQ(a.icon, b.icon);
        EXPECT_EQ(a.animation, b.animation);
        EXPECT_EQ(a.creature_type, b.creature_type);
        EXPECT_EQ(a.monster_class, b.monster_class);
        EXPECT_EQ(a.monster_height, b.monster_height);
        EXPECT_EQ(a.bonus_dmg_res, b.bonus_dmg_res);
        EXPECT_EQ(a.is_unique, b.is_unique);
        EXPECT_EQ(a.is_in_generator_only, b.is_in_generator_only);
        EXPECT_EQ(a.has_stat_block, b.has_stat_block);
        EXPECT_EQ(a.armor_class, b.armor_class);
        EXPECT_EQ(a.bonus_init, b.bonus_init);
        EXPECT_EQ(a.test_hit_bonus, b.test_hit_bonus);
        EXPECT_EQ(a.min_dmg, b.min_dmg);
        EXPECT_EQ(a.max_dmg, b.max_dmg);
        // Exact equality on purpose: the float literal in the generated source must give back the
        // very same value, not a near one.
        EXPECT_EQ(a.cr, b.cr);
    }
    ASSERT_EQ(got.groups.size(), want.groups.size());
    for (std::size_t i = 0; i < want.groups.size(); ++i) {
        EXPECT_EQ(got.groups[i].name, want.groups[i].name);
        EXPECT_EQ(got.groups[i].members, want.groups[i].members);
        EXPECT_EQ(got.groups[i].filler, want.groups[i].filler);
    }
    ASSERT_EQ(got.environments.size(), want.environments.size());
    for (std::size_t i = 0; i < want.environments.size(); ++i) {
        EXPECT_EQ(got.environments[i].name, want.environments[i].name);
        EXPECT_EQ(got.environments[i].map, want.environments[i].map);
        EXPECT_EQ(got.environments[i].groups, want.environments[i].groups);
    }
    ASSERT_EQ(got.gallery_pages.size(), want.gallery_pages.size());
    for (std::size_t i = 0; i < want.gallery_pages.size(); ++i) {
        EXPECT_EQ(got.gallery_pages[i].title, want.gallery_pages[i].title);
        EXPECT_EQ(got.gallery_pages[i].monsters, want.gallery_pages[i].monsters);
    }
    EXPECT_EQ(got.links.contact_form, want.links.contact_form);
    EXPECT_EQ(got.links.social_page, want.links.social_page);
    EXPECT_EQ(got.links.store_page, want.links.store_page);
    EXPECT_EQ(got.links.credits_page, want.links.credits_page);
    EXPECT_EQ(got.links.companion_app_page, want.links.companion_app_page);
    EXPECT_EQ(got.links.web_site, want.links.web_site);
}

// Compares with texts written out by hand, so it also catches a mistake that the builder's records
// and the compiled ones would share.
TEST(RoundTrip, TrickyTextsSurviveAsUtf8)
{
    const auto& c = content::BuiltinContent();
    ASSERT_FALSE(c.monsters.empty());
    ASSERT_FALSE(c.gallery_pages.empty());
    // The pieces are split so that the hex escape of the last é does not take in the digit 1, and
    // the escaped question mark keeps a trigraph from forming. The é followed by a digit tries the
    // same hazard in the generated literal.
    EXPECT_EQ(c.gallery_pages[0].title,
        "Says \"hi\" \\ waves.<br>Line two\nthen a tab\there: caf\xc3\xa9, \xe2\x80\x94 and ?\?= and "
        "1\xc3\xa9"
        "1");
    EXPECT_EQ(c.environments.at(0).name, "For\xc3\xaat");
    // The check above proves just one monster, so at() is used: a missing second one throws
    // instead of reading out of range.
    EXPECT_EQ(c.monsters.at(1).name, "Moss \"Green\" Wight");
}

} // namespace
