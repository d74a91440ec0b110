/*
 * Turns SRD JSON records into the flat records of the stat panel and checks both their shape and
 * their wording. A shared helper first requires the complete set of keys with the right types; the
 * tests then compare single texts for a full record, a sparse one and badly shaped ones. The last
 * test covers the library, which gathers the converted records in a list under one key.
 */
#include "StatBlock.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// The spellings, such as hitPointes and inte, are the keys themselves, so they must match the
// produced record letter for letter.
const char* const stat_keys[] = { "name", "actions", "ac", "cha", "cha_mod", "con", "con_mod", "challenge",
    "dex", "dex_mod", "hitPointes", "inte", "inte_mod", "languages", "str", "str_mod", "senses", "skills",
    "speed", "traits", "wis", "wis_mod", "meta", "legend_actions", "dmg_imun", "dmg_res", "dmg_vuln",
    "cond_imun", "saves" };
// These six hold integers; the modifiers beside them are texts such as "(+5)".
const char* const score_keys[] = { "str", "dex", "con", "inte", "wis", "cha" };

bool is_score(const std::string& key)
{
    for (const char* s : score_keys)
        if (key == s)
            return true;
    return false;
}

// Every key the panel reads is there with the type the reader expects, whatever
// the SRD record held.
void expect_complete(const json& r, const std::string& what)
{
    // A failed ASSERT leaves this helper only, and the calling test goes on with its own checks.
    ASSERT_TRUE(r.is_object()) << what;
    // Together with the lookups below this makes the match exact: an extra key fails here, a
    // missing one there.
    EXPECT_EQ(r.size(), std::size(stat_keys)) << what;
    for (const char* key : stat_keys) {
        // Must come before the access, because indexing a const json object with a missing key is
        // undefined.
        ASSERT_TRUE(r.contains(key)) << what << ": " << key;
        if (is_score(key))
            EXPECT_TRUE(r[key].is_number_integer()) << what << ": " << key;
        else
            EXPECT_TRUE(r[key].is_string()) << what << ": " << key;
    }
}

TEST(StatBlock, TurnsAnSrdRecordIntoPanelText)
{
    json srd = json::parse(R"({
      "name":"Test Horror","size":"Large","type":"aberration","subtype":"shapechanger","alignment":"lawful evil",
      "armor_class":17,"hit_points":135,"hit_dice":"18d10",
      "speed":{"walk":"10 ft.","swim":"40 ft.","fly":"60 ft.","hover":true},
      "strength":21,"dexterity":9,"constitution":15,"intelligence":18,"wisdom":10,"charisma":3,
      "proficiencies":[{"name":"Saving Throw: CON","value":6},{"name":"Skill: History","value":12},
                       {"name":"Skill: Perception","value":10}],
      "damage_immunities":["poison","bludgeoning, piercing, and slashing from nonmagical attacks"],
      "senses":{"passive_perception":20,"truesight":"30 ft.","darkvision":"120 ft."},
      "languages":"Deep Speech, telepathy 120 ft.","challenge_rating":0.25,
      "special_abilities":[{"name":"Amphibious","desc":"It breathes air and water."}],
      "actions":[{"name":"Multiattack","desc":"Three tentacles."},{"name":"Tentacle","desc":"Hit: 12 (2d6 + 5)."}],
      "reactions":[{"name":"Parry","desc":"Adds 2 to its AC."}],
      "legendary_actions":[{"name":"Detect","desc":"A Perception check."},{"name":"Tail","desc":"A tail attack."}]
    })");
    json r = builder::stat_block(srd);
    expect_complete(r, "full record");
    EXPECT_EQ(r["name"], "Test Horror");
    EXPECT_EQ(r["meta"], "Large aberration (shapechanger), lawful evil");
    EXPECT_EQ(r["ac"], "17");
    EXPECT_EQ(r["hitPointes"], "135 (18d10)");
    EXPECT_EQ(r["challenge"], "1/4");
    // Walking comes first and without its name, although the JSON library keeps object keys sorted
    // and would put fly first. Hover is not a speed of its own but a note on flying.
    EXPECT_EQ(r["speed"], "10 ft., fly 60 ft. (hover), swim 40 ft.");
    // Passive Perception is moved to the end, after the senses that have a distance.
    EXPECT_EQ(r["senses"], "darkvision 120 ft., truesight 30 ft., passive Perception 20");
    // Skills and saving throws share one list in the record and are told apart by the prefix of
    // the name, so the Constitution save is absent here.
    EXPECT_EQ(r["skills"], "History +12, Perception +10");
    EXPECT_EQ(r["str"], 21);
    EXPECT_EQ(r["str_mod"], "(+5)");
    EXPECT_EQ(r["dex_mod"], "(-1)");
    EXPECT_EQ(r["wis_mod"], "(+0)");
    // Charisma 3 is 7 below 10, and half of that rounds down to -4.
    EXPECT_EQ(r["cha_mod"], "(-4)");
    // Each entry starts with a line break, the first one included, while an empty list gives an
    // empty text.
    EXPECT_EQ(r["traits"], "\nAmphibious. It breathes air and water.");
    // Reactions have no key of their own; they follow the actions with a mark after the name.
    EXPECT_EQ(r["actions"],
        "\nMultiattack. Three tentacles.\nTentacle. Hit: 12 (2d6 + 5).\nParry (Reaction). Adds 2 to its AC.");
    EXPECT_EQ(r["legend_actions"], "\nDetect. A Perception check.\nTail. A tail attack.");
    // An entry that contains commas itself switches the separator to a semicolon, so that the
    // entries stay distinguishable. Plain entries are joined with commas, as "fire, cold" in a
    // later test.
    EXPECT_EQ(r["dmg_imun"], "poison; bludgeoning, piercing, and slashing from nonmagical attacks");
    EXPECT_EQ(r["languages"], "Deep Speech, telepathy 120 ft.");
}

TEST(StatBlock, KeepsSavesResistancesVulnerabilitiesAndConditionImmunities)
{
    json r = builder::stat_block(json::parse(R"({"name":"Golem",
      "proficiencies":[{"name":"Saving Throw: DEX","value":6},{"name":"Skill: Stealth","value":4},
                       {"name":"Saving Throw: WIS","value":-1}],
      "damage_resistances":["cold","bludgeoning, piercing, and slashing from nonmagical attacks"],
      "damage_vulnerabilities":["fire"],
      "condition_immunities":[{"name":"Charmed"},{"name":"Poisoned"}]})"));
    expect_complete(r, "golem");
    // The ability is rewritten from DEX to Dex, and a negative value keeps its own sign with no
    // plus before it.
    EXPECT_EQ(r["saves"], "Dex +6, Wis -1");
    EXPECT_EQ(r["skills"], "Stealth +4");
    EXPECT_EQ(r["dmg_res"], "cold; bludgeoning, piercing, and slashing from nonmagical attacks");
    EXPECT_EQ(r["dmg_vuln"], "fire");
    EXPECT_EQ(r["cond_imun"], "Charmed, Poisoned");
}

TEST(StatBlock, EmptyListsGiveEmptyTexts)
{
    json r = builder::stat_block(
        json::parse(R"({"name":"Rat","size":"Tiny","type":"beast","alignment":"unaligned",
        "proficiencies":[],"damage_immunities":["fire","cold"],"senses":{"passive_perception":10},"speed":{"walk":"20 ft."}})"));
    expect_complete(r, "plain record");
    EXPECT_EQ(r["skills"], "");
    EXPECT_EQ(r["traits"], "");
    EXPECT_EQ(r["legend_actions"], "");
    EXPECT_EQ(r["dmg_imun"], "fire, cold");
    EXPECT_EQ(r["senses"], "passive Perception 10");
    EXPECT_EQ(r["speed"], "20 ft.");
    // With no subtype the brackets are left out along with it.
    EXPECT_EQ(r["meta"], "Tiny beast, unaligned");
}

TEST(StatBlock, OddRecordsStillGiveCompleteRecords)
{
    // The second record gives wrong types to fields that are present, which must be handled like
    // missing ones.
    const char* odd[] = {
        R"({})",
        R"({"name":7,"strength":"high","speed":["30 ft."],"senses":null,"actions":{"name":"x"},
            "proficiencies":[1,{"name":"Skill: Stealth","value":"6"}],"damage_immunities":[null,{"name":"acid"}]})",
    };
    for (const char* text : odd) {
        json r = builder::stat_block(json::parse(text));
        expect_complete(r, text);
        // Both the absent strength and the text "high" fall back to 10, the score whose modifier
        // is 0.
        EXPECT_EQ(r["str"], 10) << text;
    }
}

TEST(StatBlock, LibraryKeepsSrdOrderAndSkipsNonRecords)
{
    // Two entries share the name B and both are kept, so names are not unique in the library; the
    // number 3 is skipped, leaving three records.
    json lib
        = builder::stat_library(json::parse(R"([{"name":"B"},3,{"name":"A"},{"name":"B","strength":1}])"));
    // Checked first because indexing a non-const json object would quietly insert the missing key.
    ASSERT_TRUE(lib.contains("df"));
    ASSERT_EQ(lib["df"].size(), 3u);
    EXPECT_EQ(lib["df"][0]["name"], "B");
    EXPECT_EQ(lib["df"][1]["name"], "A");
    EXPECT_EQ(lib["df"][2]["str"], 1);
    EXPECT_EQ(builder::stat_library(json::object())["df"].size(), 0u);
}

} // namespace
