/*
 * Runs the content builder over a small content set held in memory and checks the data, counts and
 * messages it returns. A Fixture starts out valid; a test changes its JSON where needed and then
 * calls build(), which makes the icon set and passes it on to build_content with the sources.
 * Faults come back as lines in the result's problems, so the tests look for message text rather
 * than exceptions. The last tests also go below that, to parsing a single text and loading a
 * folder of files.
 */
#include "ContentBuilder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// A small but complete content set: a variant by ref_name, a generator-only monster
// left out of the gallery on purpose, one of the app's own, a shared group, an
// aliased map picture and a link not set.
struct Fixture {
    json srd = json::parse(R"([
      {"name":"Goblin","size":"Small","type":"humanoid","armor_class":15,"dexterity":14,"challenge_rating":0.25,
       "actions":[{"name":"Scimitar","attack_bonus":4,"damage":[{"damage_dice":"1d6","damage_bonus":2}]}]},
      {"name":"Wolf","size":"Medium","type":"beast","armor_class":13,"dexterity":15,"challenge_rating":0.25,
       "actions":[{"name":"Bite","attack_bonus":4,"damage":[{"damage_dice":"2d4","damage_bonus":2}]}]},
      {"name":"Ogre","size":"Large","type":"giant","armor_class":11,"dexterity":8,"challenge_rating":2,
       "actions":[{"name":"Greatclub","attack_bonus":6,"damage":[{"damage_dice":"2d8","damage_bonus":4}]}]}
    ])");
    // "woods" exists just as an alias of "forest". Bog Light's picture and Hill's map both use it,
    // so the set has to accept an alias as a picture.
    json icons = json::parse(R"({"width":512,"height":512,
      "icons":{"goblin-head":{"body":"<path d=\"M1\"/>"},"wolf-head":{"body":"<g/>"},
               "forest":{"body":"<path/>","width":24,"height":24}},
      "aliases":{"woods":{"parent":"forest"}}})");
    // Designated initialisers have to follow the order of the fields in ContentSources. The styles
    // name bob and sway a second time inside the @media block, yet the message for an unknown
    // animation lists each motion once, in the order first met.
    builder::ContentSources sources {
        .monsters = json::parse(R"({"monsters":[
          {"id":0,"name":"Goblin","monsterClass":"BASIC","icon":"goblin-head","animation":"bob","desc":"A goblin.<br>Sneaky."},
          {"id":1,"name":"Goblin Archer","ref_name":"Goblin","monsterClass":"BASIC","icon":"goblin-head",
           "animation":"sway","max_dmg":10},
          {"id":2,"name":"Wolf","monsterClass":"AVERAGE","icon":"wolf-head","animation":"breathe",
           "monsterHeight":"MEDDIUM_2","bonus_dmg_res":2,"isUnique":true},
          {"id":3,"name":"Ogre","monsterClass":"SUPERIOR","icon":"goblin-head","animation":"pulse","isInGeneratorOnly":true},
          {"id":4,"name":"Bog Light","monsterClass":"EPIC","icon":"woods","animation":"float","type":"undead","has_stat_block":false,
           "monsterHeight":0,"armorClass":14,"bonus_init":4,"testHit_bonus":5,"min_dmg":2,"max_dmg":8,"cr":1.5}
        ]})"),
        .groups = json::parse(R"({"groups":[
          {"name":"Raiders","members":["Goblin","Goblin Archer","Ogre"],"filler":"Goblin","environments":["Forest","Hill"]},
          {"name":"Pack","members":["Wolf"],"filler":"Wolf","environments":["Forest"]}
        ]})"),
        .environments
        = json::parse(R"({"environments":[{"name":"Forest","map":"forest"},{"name":"Hill","map":"woods"}]})"),
        .gallery = json::parse(R"({"pages":[{"title":"Goblins","monsters":["Goblin","Goblin Archer"]},
                                          {"title":"Others","monsters":["Wolf","Bog Light"]}]})"),
        .links = json::parse(
            R"({"contact_form":"https://links.example/contact","social_page":"",
          "store_page":"https://store.links.example/app?hl=pt_BR","credits_page":"https://links.example/credits",
          "companion_app_page":"https://store.links.example/maps","web_site":"https://links.example/"})"),
        .credits = json::parse(R"({"entries":[{"title":"Pictures","text":"Game Icons, CC BY 3.0"}]})"),
        .interface = json::parse(R"({"icons":{"pack":"wolf-head"}})"),
        .left_out = json::parse(R"({"left_out":[{"name":"Ogre","reason":"Only met with its raiders."}]})"),
        .animations = builder::animation_names(".anim-bob { } .anim-sway{} .anim-pulse {} .anim-float {}\n"
                                               ".anim-breathe { } @media (x) { .anim-bob, .anim-sway { } }"),
    };

    // Const, so a test can build, change the sources and build again from the same Fixture.
    // Complete is the stricter coverage, which also demands that each SRD monster is on a gallery
    // page or on the left-out list.
    builder::BuildResult build(builder::SrdCoverage coverage = builder::SrdCoverage::Complete) const
    {
        // Icon problems are collected apart from the build's own, so a fault in the icon JSON
        // shows here and is not mistaken for a broken content rule.
        builder::Problems icon_problems;
        auto set = builder::IconSet::from_json(icons, icon_problems);
        EXPECT_TRUE(icon_problems.empty());
        return builder::build_content(sources, srd, set, coverage);
    }
};

std::string all_problems(const builder::BuildResult& r)
{
    std::string out;
    for (const auto& p : r.problems)
        out += p + "\n";
    return out;
}

TEST(ContentBuilder, BuildsTheFixture)
{
    Fixture f;
    auto r = f.build();
    // A failed ASSERT ends the test here, so the indexing below does not run on a failed build,
    // and the messages show why it failed.
    ASSERT_TRUE(r.ok()) << all_problems(r);
    const auto& d = r.data;
    ASSERT_EQ(d.monsters.size(), 5u);

    const auto& goblin = d.monsters[0];
    EXPECT_TRUE(goblin.has_desc);
    // The entry curates no numbers, so these come from the SRD record: armor class 15 as it
    // stands, dexterity 14 as +2, and 1d6+2 as 1+2=3 up to 6+2=8.
    EXPECT_EQ(goblin.armor_class, 15);
    EXPECT_EQ(goblin.bonus_init, 2);
    EXPECT_EQ(goblin.test_hit_bonus, 4);
    EXPECT_EQ(goblin.min_dmg, 3);
    EXPECT_EQ(goblin.max_dmg, 8);
    EXPECT_FLOAT_EQ(goblin.cr, 0.25f);
    // Without a monsterHeight the size decides: Small gives 1 here, and Large gives the Ogre 5.
    EXPECT_EQ(goblin.monster_height, 1);
    EXPECT_EQ(goblin.creature_type, "humanoid");
    EXPECT_TRUE(goblin.has_stat_block);

    const auto& archer = d.monsters[1];
    EXPECT_EQ(archer.ref_name, "Goblin");
    EXPECT_EQ(archer.test_hit_bonus, 4) << "numbers come from the ref_name's stat block";
    EXPECT_EQ(archer.min_dmg, 3);
    EXPECT_EQ(archer.max_dmg, 10) << "a curated number overrides the derived one";
    EXPECT_FALSE(archer.has_desc) << "no desc: the definition keeps its default";
    EXPECT_EQ(archer.creature_type, "humanoid") << "the type comes from the ref_name's stat block";

    const auto& wolf = d.monsters[2];
    // The class becomes its position in BASIC, AVERAGE, SUPERIOR, EPIC, LEGENDARY, counted from 0.
    EXPECT_EQ(wolf.monster_class, 1);
    // The height comes from the entry's MEDDIUM_2, not from the record's size Medium.
    EXPECT_EQ(wolf.monster_height, 4);
    EXPECT_EQ(wolf.bonus_dmg_res, 2);
    EXPECT_TRUE(wolf.is_unique);
    EXPECT_EQ(wolf.creature_type, "beast");
    EXPECT_EQ(d.monsters[3].monster_height, 5);
    EXPECT_TRUE(d.monsters[3].is_in_generator_only);

    // No SRD record stands behind this one, so its numbers and type come from the entry itself,
    // and leaving out its cr or type is a problem.
    const auto& own = d.monsters[4];
    EXPECT_FALSE(own.has_stat_block);
    EXPECT_EQ(own.monster_class, 3);
    // A height may be given as a number as well as a name, and 0 counts as given rather than
    // missing.
    EXPECT_EQ(own.monster_height, 0);
    EXPECT_EQ(own.armor_class, 14);
    EXPECT_EQ(own.max_dmg, 8);
    EXPECT_FLOAT_EQ(own.cr, 1.5f);
    EXPECT_EQ(own.creature_type, "undead");

    ASSERT_EQ(d.groups.size(), 2u);
    // Names turn into positions in d.monsters: Goblin 0, Goblin Archer 1, Ogre 3. Being
    // generator-only keeps Ogre off the gallery but not out of a group.
    EXPECT_EQ(d.groups[0].members, (std::vector<int> { 0, 1, 3 }));
    EXPECT_EQ(d.groups[0].filler, 0);
    EXPECT_EQ(d.groups[1].filler, 2);
    ASSERT_EQ(d.environments.size(), 2u);
    EXPECT_EQ(d.environments[0].name, "Forest");
    // Environments do not list groups in the source; the builder turns the groups' own lists
    // round. Both groups name Forest and Raiders alone names Hill, which gives {0, 1} and {0}.
    EXPECT_EQ(d.environments[0].groups, (std::vector<int> { 0, 1 }));
    // The alias is kept as written, not replaced by its parent.
    EXPECT_EQ(d.environments[1].map, "woods");
    EXPECT_EQ(d.environments[1].groups, (std::vector<int> { 0 }));
    ASSERT_EQ(d.gallery_pages.size(), 2u);
    EXPECT_EQ(d.gallery_pages[1].title, "Others");
    EXPECT_EQ(d.gallery_pages[1].monsters, (std::vector<int> { 2, 4 }));
    EXPECT_EQ(d.links.store_page, "https://store.links.example/app?hl=pt_BR");
    EXPECT_EQ(d.links.social_page, "") << "an empty address is a link not set";
    EXPECT_EQ(r.credits["entries"][0]["title"], "Pictures");
}

// Each case starts from a fresh valid Fixture, does one kind of damage and expects one message
// among the problems. Further messages are allowed, since one change can break several rules:
// naming monster 1 "Goblin" also leaves Raiders with an unknown member "Goblin Archer".
TEST(ContentBuilder, ReportsEachBrokenRule)
{
    struct Case {
        const char* what;
        std::function<void(Fixture&)> damage;
        // Searched for as a part of the joined output, so many rows leave out the file name or the
        // end of a message.
        const char* expected;
    };
    // The return type json& matters: without it the lambda would return a copy, the change would
    // be lost and the Fixture would stay valid.
    auto monster = [](Fixture& f, int i) -> json& { return f.sources.monsters["monsters"][i]; };
    // Some rows rely on the fixture's numbers: a curated cr of 0 replaces Goblin's derived 0.25,
    // which makes the filler worth nothing, and a curated max_dmg of 2 falls below the minimum of
    // 3 derived from 1d6+2.
    const Case cases[] = {
        { "unknown group member", [](Fixture& f) { f.sources.groups["groups"][0]["members"][1] = "Goblim"; },
            R"(groups.json: group "Raiders": member "Goblim" is not in the catalogue)" },
        { "unknown filler", [](Fixture& f) { f.sources.groups["groups"][1]["filler"] = "Nobody"; },
            R"(groups.json: group "Pack": filler "Nobody" is not in the catalogue)" },
        { "filler worth nothing", [&](Fixture& f) { monster(f, 0)["cr"] = 0; },
            R"(group "Raiders": filler "Goblin" has challenge 0)" },
        { "group without members",
            [](Fixture& f) { f.sources.groups["groups"][1]["members"] = json::array(); },
            R"(group "Pack": has no members)" },
        { "group in an unknown environment",
            [](Fixture& f) { f.sources.groups["groups"][1]["environments"][0] = "Marsh"; },
            R"(group "Pack": environment "Marsh" is not in environments.json)" },
        { "environment nobody meets",
            [](Fixture& f) { f.sources.groups["groups"][0]["environments"] = { "Forest" }; },
            R"(environments.json: environment "Hill": no group is met there)" },
        { "environment without a map",
            [](Fixture& f) { f.sources.environments["environments"][0].erase("map"); },
            R"(environments.json: environment "Forest": has no map)" },
        { "map picture missing",
            [](Fixture& f) { f.sources.environments["environments"][1]["map"] = "ocean"; },
            R"(environments.json: environment "Hill": map picture "ocean" is not in the icon set)" },
        { "two environments of one name",
            [](Fixture& f) { f.sources.environments["environments"][1]["name"] = "Forest"; },
            R"(environment "Forest": the name is already used by environment 0)" },
        { "min above max", [&](Fixture& f) { monster(f, 1)["max_dmg"] = 2; },
            R"(monsters.json: monster 1 "Goblin Archer": min_dmg 3 is above max_dmg 2)" },
        { "min above max, both curated", [&](Fixture& f) { monster(f, 4)["min_dmg"] = 9; },
            R"(monster 4 "Bog Light": min_dmg 9 is above max_dmg 8)" },
        { "stat block missing under ref_name", [&](Fixture& f) { monster(f, 1)["ref_name"] = "Goblinn"; },
            R"(monster 1 "Goblin Archer": no stat block named "Goblinn" in the SRD (its ref_name))" },
        { "stat block missing under name",
            [&](Fixture& f) {
                // The new name goes into the group and the gallery as well, so that neither
                // reports an unknown monster beside the missing stat block.
                monster(f, 2)["name"] = "Warg";
                f.sources.groups["groups"][1]["members"][0] = "Warg";
                f.sources.groups["groups"][1]["filler"] = "Warg";
                f.sources.gallery["pages"][1]["monsters"][0] = "Warg";
            },
            R"(monster 2 "Warg": no stat block named "Warg" in the SRD; set "has_stat_block": false)" },
        { "own monster shadowed by an SRD record", [&](Fixture& f) { monster(f, 4)["name"] = "Ogre"; },
            R"("has_stat_block" is false but the SRD has a record named "Ogre")" },
        { "own monster without its numbers", [&](Fixture& f) { monster(f, 4).erase("cr"); },
            R"(monster 4 "Bog Light": "cr" is missing)" },
        { "picture missing", [&](Fixture& f) { monster(f, 2)["icon"] = "wolf"; },
            R"(monster 2 "Wolf": picture "wolf" is not in the icon set)" },
        { "two monsters of one name", [&](Fixture& f) { monster(f, 1)["name"] = "Goblin"; },
            R"(monster 1 "Goblin": the name is already used by monster 0)" },
        { "id out of step", [&](Fixture& f) { monster(f, 2)["id"] = 7; },
            R"(monster 2 "Wolf": "id" is 7 but the entry stands at index 2)" },
        { "unknown animation", [&](Fixture& f) { monster(f, 0)["animation"] = "spin"; },
            R"(animation "spin" must be one of the motions of the page's styles (bob, sway, pulse, float, breathe))" },
        { "unknown class", [&](Fixture& f) { monster(f, 0)["monsterClass"] = "HEROIC"; },
            R"("monsterClass" must be one of BASIC, AVERAGE, SUPERIOR, EPIC, LEGENDARY, not "HEROIC")" },
        { "height out of range", [&](Fixture& f) { monster(f, 0)["monsterHeight"] = 7; },
            R"("monsterHeight" must be one of TINY, SMALL_1)" },
        { "misspelt key", [&](Fixture& f) { monster(f, 0)["isUniqe"] = true; },
            R"(monster 0 "Goblin": unknown key "isUniqe")" },
        { "wrong type", [&](Fixture& f) { monster(f, 0)["cr"] = "1/4"; },
            R"(monster 0 "Goblin": "cr" must be a number)" },
        { "negative resistance", [&](Fixture& f) { monster(f, 0)["bonus_dmg_res"] = -1; },
            R"("bonus_dmg_res" must be 0 or more)" },
        { "entry that is not an object", [&](Fixture& f) { monster(f, 3) = 5; },
            "monsters.json: monster 3: is not a JSON object" },
        { "generator-only monster in the gallery",
            [](Fixture& f) { f.sources.gallery["pages"][1]["monsters"].push_back("Ogre"); },
            R"(gallery.json: page "Others": monster "Ogre" is generator-only)" },
        { "unknown monster in the gallery",
            [](Fixture& f) { f.sources.gallery["pages"][0]["monsters"].push_back("Dragon"); },
            R"(gallery.json: page "Goblins": monster "Dragon" is not in the catalogue)" },
        { "monster on no page", [](Fixture& f) { f.sources.gallery["pages"][1]["monsters"].erase(0); },
            R"(gallery.json: monster "Wolf" is on no page)" },
        { "monster on two pages",
            [](Fixture& f) { f.sources.gallery["pages"][1]["monsters"].push_back("Goblin"); },
            R"(page "Others": monster "Goblin" is already on page "Goblins")" },
        { "page too full",
            [](Fixture& f) {
                // The page already has 2 monsters, so 11 more make 13, one above the limit of 12.
                // Repeating one name is enough, as the count is of entries.
                for (int i = 0; i < 11; ++i)
                    f.sources.gallery["pages"][0]["monsters"].push_back("Goblin");
            },
            R"(page "Goblins": has 13 monsters; a page holds at most 12)" },
        { "link that is not https",
            [](Fixture& f) { f.sources.links["store_page"] = "http://store.example"; },
            R"(links.json: "store_page" must be empty (not set) or an https:// address)" },
        { "link of blanks", [](Fixture& f) { f.sources.links["social_page"] = " "; },
            R"(links.json: "social_page" must be empty (not set) or an https:// address)" },
        { "link missing", [](Fixture& f) { f.sources.links.erase("web_site"); },
            R"(links.json: "web_site" is missing)" },
        { "no credits", [](Fixture& f) { f.sources.credits["entries"] = json::array(); },
            "credits.json: \"entries\" is empty" },
        { "interface picture not in the set",
            [](Fixture& f) { f.sources.interface["icons"]["options"] = "cog"; },
            "interface.json: picture cog is not in the icon set" },
        { "root that is not an object", [](Fixture& f) { f.sources.groups = json::array(); },
            "groups.json: is not a JSON object" },
        { "list that is not a list", [](Fixture& f) { f.sources.gallery["pages"] = "all"; },
            R"(gallery.json: "pages" must be a list)" },
        { "empty catalogue", [](Fixture& f) { f.sources.monsters["monsters"] = json::array(); },
            "monsters.json: the catalogue is empty" },
        { "own monster without a type", [&](Fixture& f) { monster(f, 4).erase("type"); },
            R"(monster 4 "Bog Light": "type" is missing)" },
        { "own monster of no creature type", [&](Fixture& f) { monster(f, 4)["type"] = "Undead"; },
            R"(monster 4 "Bog Light": "type" must be one of aberration, beast, celestial, construct, dragon, elemental, fey, fiend, giant, humanoid, monstrosity, ooze, plant, undead, not "Undead")" },
        { "type set beside a stat block", [&](Fixture& f) { monster(f, 0)["type"] = "fey"; },
            R"(monster 0 "Goblin": "type" comes from the stat block)" },
        { "stat block of no creature type", [](Fixture& f) { f.srd[1]["type"] = "vermin"; },
            R"(monster 2 "Wolf": the stat block's type "vermin" is none of aberration, beast)" },
        { "SRD monster not in the catalogue",
            [](Fixture& f) {
                // Each inner pair begins with a string, so the library builds an object from the
                // braces and appends it to the list as one record.
                f.srd.push_back({ { "name", "Bat" }, { "type", "beast" } });
            },
            R"(monsters.json: SRD monster "Bat" is not in the catalogue; add it, or list it in left_out.json)" },
        { "generator-only SRD monster not left out",
            [](Fixture& f) { f.sources.left_out["left_out"] = json::array(); },
            R"(gallery.json: SRD monster "Ogre" is generator-only; put it on a page, or list it in left_out.json)" },
        { "left out without a reason", [](Fixture& f) { f.sources.left_out["left_out"][0]["reason"] = ""; },
            R"(left_out.json: entry "Ogre": "reason" is empty)" },
        { "left out but reachable",
            [](Fixture& f) {
                // The reason is filled in so that the one fault is the clash: Goblin is in the
                // catalogue and on a page, and cannot be left out as well.
                f.sources.left_out["left_out"].push_back({ { "name", "Goblin" }, { "reason", "x" } });
            },
            R"(left_out.json: "Goblin" is in the catalogue and on a gallery page; take it off the list)" },
        { "left out twice",
            [](Fixture& f) { f.sources.left_out["left_out"].push_back(f.sources.left_out["left_out"][0]); },
            R"(left_out.json: entry "Ogre": is listed twice)" },
        { "left out but not in the SRD",
            [](Fixture& f) {
                f.sources.left_out["left_out"].push_back({ { "name", "Orc" }, { "reason", "x" } });
            },
            R"(left_out.json: entry "Orc": there is no SRD monster of this name)" },
    };
    for (const auto& c : cases) {
        Fixture f;
        c.damage(f);
        auto r = f.build();
        std::string all = all_problems(r);
        EXPECT_NE(all.find(c.expected), std::string::npos)
            << c.what << "\nexpected: " << c.expected << "\ngot:\n"
            << all;
        // Checked on the single problems, because all_problems adds line ends of its own. It
        // covers the extra messages of a case too, not just the expected one.
        for (const auto& p : r.problems)
            EXPECT_EQ(p.find('\n'), std::string::npos) << c.what << ": one line per problem";
    }
}

TEST(ContentBuilder, CountsHowMuchOfTheSrdIsOffered)
{
    Fixture f;
    auto complete = f.build();
    ASSERT_TRUE(complete.ok()) << all_problems(complete);
    // The three SRD records split into 2 on gallery pages and 1 left out, Ogre. Goblin Archer and
    // Bog Light are in the catalogue but are no SRD records, so they do not count.
    EXPECT_EQ(complete.srd.monsters, 3u);
    EXPECT_EQ(complete.srd.reachable, 2u) << "Goblin and Wolf; Goblin Archer is a variant";
    EXPECT_EQ(complete.srd.left_out, 1u);

    // A fixture over the full data set offers a few monsters and is not held to
    // the rest.
    f.srd.push_back({ { "name", "Bat" }, { "type", "beast" } });
    // Ogre now has no excuse and Bat is not in the catalogue. Under Complete either would be a
    // problem; under Partial the build passes and gives 4 records, 2 reachable and 0 left out.
    f.sources.left_out["left_out"] = json::array();
    auto partial = f.build(builder::SrdCoverage::Partial);
    ASSERT_TRUE(partial.ok()) << all_problems(partial);
    EXPECT_EQ(partial.srd.monsters, 4u);
    EXPECT_EQ(partial.srd.reachable, 2u);
    EXPECT_EQ(partial.srd.left_out, 0u);
}

TEST(ContentBuilder, BrokenFilesAreMessagesNotCrashes)
{
    builder::Problems problems;
    // The text breaks off inside the first entry. The parser answers with null and adds one
    // problem that begins with the file name it was given.
    json doc = builder::parse_json(R"({"monsters": [ {"id":0,)", "monsters.json", problems);
    EXPECT_TRUE(doc.is_null());
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 tries a match at the very start alone, so comparing with 0 tests for a
    // prefix.
    EXPECT_EQ(problems[0].rfind("monsters.json: not valid JSON: ", 0), 0u) << problems[0];

    // A content set whose files all failed to load builds to nothing but messages.
    Fixture f;
    // Resets the sources in one go, as after a load where no file could be read; the SRD becomes
    // an object where a list is needed.
    f.sources = {};
    f.srd = json::object();
    auto r = f.build();
    EXPECT_FALSE(r.ok());
    EXPECT_NE(all_problems(r).find("srd: the SRD data set is not a list"), std::string::npos);
}

TEST(ContentBuilder, LoadsAFolderNamingEachBadFile)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir
        = std::filesystem::temp_directory_path() / ("content_builder_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary that ends with the statement, so the file is flushed and closed
    // before the folder is loaded.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
    write("monsters.json", R"({"monsters":[]})");
    // The two faults are of different kinds: this file exists but cannot be parsed, and links.json
    // is not written at all.
    write("groups.json", "{ not json");
    write("environments.json", R"({"environments":[]})");
    write("gallery.json", R"({"pages":[]})");
    write("credits.json", R"({"entries":[]})");
    write("interface.json", R"({"icons":{}})");
    write("left_out.json", R"({"left_out":[]})");
    builder::Problems problems;
    auto sources = builder::load_sources(dir, problems);
    // Removed straight after loading and before the checks, so a failed ASSERT cannot leave the
    // folder behind.
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(sources.monsters.is_object());
    // One bad file leaves its own source null and does not stop the others from loading.
    EXPECT_TRUE(sources.groups.is_null());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].rfind("groups.json: not valid JSON", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("links.json: cannot be read", 0), 0u) << problems[1];
}

} // namespace
